#include "Bericht.h"

#include "Meldungen.h"
#include "PdfBericht.h"
#include "Personen.h"
#include "Tabelle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace kelmo::bericht {

void Rueckmeldung::abbrechen()
{
    m_abgebrochen = true;
}

bool Rueckmeldung::abgebrochen() const
{
    return m_abgebrochen;
}

QString StandardPdfName(const QStringList& eingaben)
{
    if (eingaben.isEmpty())
        return QString();
    const QFileInfo erste(eingaben.first());
    const QString datei = eingaben.size() == 1 ? erste.completeBaseName() + QStringLiteral(".pdf")
                                               : QStringLiteral("KELMO-Gruppe.pdf");
    QString name = erste.path() == QLatin1String(".") ? datei : erste.dir().filePath(datei);
    // A data file that already carries the name must never be replaced.
    while (eingaben.contains(name))
        name += QStringLiteral(".pdf");
    return name;
}

namespace {

// The same file, also through another name or a hard link.
bool dieselbeDatei(const QString& a, const struct stat& b)
{
    struct stat st{};
    return ::stat(QFile::encodeName(a).constData(), &st) == 0 && st.st_dev == b.st_dev && st.st_ino == b.st_ino;
}

// Opens an output; its content appears under the name only on commit().
std::unique_ptr<QSaveFile> oeffne(const QString& name, QString& fehler)
{
    if (QFileInfo(name).isDir()) {
        fehler = QStringLiteral("%1 ist ein Ordner.").arg(InAnfuehrung(name));
        return nullptr;
    }
    auto datei = std::make_unique<QSaveFile>(name);
    if (!datei->open(QIODevice::WriteOnly)) {
        fehler = QStringLiteral("%1 lässt sich nicht schreiben: %2")
                     .arg(InAnfuehrung(QDir::toNativeSeparators(name)), datei->errorString());
        return nullptr;
    }
    return datei;
}

// Keeps a progress dialog alive and lets "Abbrechen" through, without
// spending the run on events.
class Takt {
public:
    Takt(Rueckmeldung* rueckmeldung, int gesamt)
        : m_rueckmeldung(rueckmeldung), m_gesamt(gesamt)
    {
        m_uhr.start();
    }
    // False once the user has cancelled.
    bool schritt()
    {
        m_erledigt = std::min(m_erledigt + 1, m_gesamt);
        if (!m_rueckmeldung)
            return true;
        if (m_erledigt == 1 || m_erledigt == m_gesamt || m_uhr.hasExpired(40)) {
            m_uhr.restart();
            emit m_rueckmeldung->fortschritt(m_erledigt, m_gesamt);
            QCoreApplication::processEvents();
        }
        return !m_rueckmeldung->abgebrochen();
    }
    // Asked often between steps: keeps the dialog alive, false once cancelled.
    bool weiter()
    {
        if (!m_rueckmeldung)
            return true;
        if (m_uhr.hasExpired(40)) {
            m_uhr.restart();
            emit m_rueckmeldung->fortschritt(m_erledigt, m_gesamt);
            QCoreApplication::processEvents();
        }
        return !m_rueckmeldung->abgebrochen();
    }
    // The steps left out (unreadable files, people without pages) are done.
    bool fertig()
    {
        m_erledigt = m_gesamt - 1;
        return schritt();
    }

private:
    Rueckmeldung* m_rueckmeldung;
    int m_gesamt;
    int m_erledigt = 0;
    QElapsedTimer m_uhr;
};

}  // namespace

Lauf Erstelle(const Auftrag& auftrag, Rueckmeldung* rueckmeldung)
{
    Lauf lauf;
    const auto ausgabeFehler = [&lauf](const QString& text) {
        lauf.ergebnis = Ergebnis::AusgabeFehler;
        lauf.ausgabeFehler = text;
        return lauf;
    };
    const bool csvAusgabe = !auftrag.csv.isEmpty() && auftrag.csv != QLatin1String("-");
    const bool aufStandardausgabe = auftrag.csv == QLatin1String("-");
    if (auftrag.pdf.isEmpty() && auftrag.csv.isEmpty())
        return ausgabeFehler(QStringLiteral("Weder ein Bericht noch eine Tabelle ist verlangt."));

    // An output must never replace a data file, nor the other output.
    QStringList ausgaben;
    if (!auftrag.pdf.isEmpty())
        ausgaben << auftrag.pdf;
    if (csvAusgabe)
        ausgaben << auftrag.csv;
    for (const QString& ausgabe : ausgaben) {
        struct stat st{};
        if (::stat(QFile::encodeName(ausgabe).constData(), &st) != 0)
            continue;
        for (const QString& eingabe : auftrag.eingaben)
            if (dieselbeDatei(eingabe, st))
                return ausgabeFehler(QStringLiteral("%1 ist eine der Datendateien und wird nicht überschrieben.")
                                         .arg(InAnfuehrung(ausgabe)));
    }
    if (ausgaben.size() == 2
        && QFileInfo(auftrag.pdf).absoluteFilePath() == QFileInfo(auftrag.csv).absoluteFilePath())
        return ausgabeFehler(QStringLiteral("Bericht und Tabelle können nicht in dieselbe Datei %1.")
                                 .arg(InAnfuehrung(auftrag.pdf)));

    // Both outputs are opened first: a target that cannot be written is
    // named before thousands of files are read.
    QString fehler;
    std::unique_ptr<QSaveFile> pdf, csv;
    if (!auftrag.pdf.isEmpty() && !(pdf = oeffne(auftrag.pdf, fehler)))
        return ausgabeFehler(fehler);
    if (csvAusgabe && !(csv = oeffne(auftrag.csv, fehler)))
        return ausgabeFehler(fehler);
    QByteArray csvPuffer;  // standard output gets the table only when all is done
    const auto tabelle = [&](const QByteArray& zeile) {
        if (csv)
            csv->write(zeile);
        else if (aufStandardausgabe)
            csvPuffer += zeile;
    };
    const auto abbruch = [&lauf]() {
        lauf.ergebnis = Ergebnis::Abgebrochen;
        return lauf;
    };

    const int schritte = auftrag.eingaben.size() * (pdf ? 2 : 1);
    Takt takt(rueckmeldung, schritte);
    QList<Person> personen;
    Gruppe gruppe;
    // A file starts with the UTF-8 mark, so spreadsheet programs that
    // would guess another encoding keep the umlauts; a pipe gets none.
    if (csv)
        csv->write("\xEF\xBB\xBF");
    tabelle(CsvKopf(auftrag.trennzeichen));
    for (const QString& eingabe : auftrag.eingaben) {
        Person person;
        if (const auto grund = PersonLesen(eingabe, person)) {
            lauf.fehlerhaft.append({eingabe, *grund});
        } else {
            // Numbered as the report numbers them: readable people in input order.
            tabelle(CsvZeile(person, auftrag.trennzeichen, auftrag.anonym ? gruppe.personen + 1 : 0));
            gruppe.hinzu(person);
            if (pdf)
                personen.append(std::move(person));
        }
        if (!takt.schritt())
            return abbruch();
    }
    lauf.gelesen = gruppe.personen;
    if (!lauf.fehlerhaft.isEmpty() || lauf.gelesen == 0)
        lauf.ergebnis = Ergebnis::EingabenFehlerhaft;
    // Nothing readable: no empty report replaces an earlier one.
    if (lauf.gelesen == 0)
        return lauf;

    if (pdf) {
        // A person's pages count as one step each.
        const Fortgang fortgang{[&takt]() { return takt.weiter(); }, [&takt]() { takt.schritt(); }};
        const PdfForm form{auftrag.nurGruppe, auftrag.anonym, auftrag.nurVollstaendige};
        if (!PdfSchreiben(pdf.get(), personen, form, fortgang, fehler)) {
            if (rueckmeldung && rueckmeldung->abgebrochen())
                return abbruch();
            return ausgabeFehler(QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2")
                                     .arg(InAnfuehrung(auftrag.pdf), fehler));
        }
        if (!takt.fertig())
            return abbruch();
    }

    // Both rendered: now, and only now, they take their names.
    if (pdf && !pdf->commit())
        return ausgabeFehler(QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2")
                                 .arg(InAnfuehrung(auftrag.pdf), pdf->errorString()));
    if (csv && !csv->commit())
        return ausgabeFehler(QStringLiteral("Die Tabelle %1 ließ sich nicht schreiben: %2")
                                 .arg(InAnfuehrung(auftrag.csv), csv->errorString()));
    if (aufStandardausgabe) {
        QFile aus;
        if (!aus.open(stdout, QIODevice::WriteOnly) || aus.write(csvPuffer) != csvPuffer.size() || !aus.flush())
            return ausgabeFehler(QStringLiteral("Die Tabelle ließ sich nicht auf die Standardausgabe schreiben."));
    }
    return lauf;
}

}  // namespace kelmo::bericht
