/*
 * Turns the names in a job into a list of people and feeds it to the run that writes the outputs.
 * Erstelle() wraps the job in a Berichtinhalt and hands it to Durchlaufen(). There eingaben() must
 * come first, as it fills the list that schritte() and lesen() work on; lesen() then collects one
 * person per readable file, and ordnen() fixes names and order before the output methods use them.
 * The free functions settle the default PDF name and deal with folders and earlier reports among
 * the inputs.
 */
#include "Bericht.h"

#include "Anonym.h"
#include "Ausgaben.h"
#include "Dateien.h"
#include "Durchlauf.h"
#include "PdfBericht.h"
#include "Personen.h"
#include "Tabelle.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace kelmo::bericht {

namespace {

// An earlier report: a file that begins as a PDF does.
bool fruehererBericht(const QString& name)
{
    // Five bytes are enough for the mark. The comparison takes both ends, so a shorter file, even
    // an empty one, does not match.
    const Dateianfang anfang = DateianfangLesen(DateinameBytes(name), false, 5);
    const std::string_view pdf("%PDF-");
    return anfang.stand && anfang.stand->art == Dateistand::Art::Datei
        && std::equal(pdf.begin(), pdf.end(), anfang.bytes.begin(), anfang.bytes.end());
}

// `name` is one of the inputs, however it is spelt.
bool unterDenEingaben(const QString& name, const QStringList& eingaben)
{
    // Equal spelling settles it without a look at the files.
    return std::any_of(eingaben.cbegin(), eingaben.cend(),
                       [&](const QString& eingabe) { return eingabe == name || DieselbeDatei(eingabe, name); });
}

}  // namespace

QString StandardPdfName(const QStringList& eingaben)
{
    // Also guards first() below, which needs a non-empty list.
    if (eingaben.isEmpty())
        return QString();
    // Only the last extension goes: "kurs.a.dat" gives "kurs.a.pdf".
    const QFileInfo erste(Standort(eingaben.first()));
    // A folder is a group: its report stands beside it.
    const QString datei = eingaben.size() == 1 && !IstOrdner(erste.filePath())
                              ? erste.completeBaseName() + QStringLiteral(".pdf")
                              : QStringLiteral("KELMO-Gruppe.pdf");
    // A bare name stays bare instead of gaining "./". If the single input is a data file called
    // "a.pdf", the first choice "a.pdf" collides with it and the loop makes "a.pdf.pdf".
    QString name = erste.path() == QLatin1String(".") ? datei : erste.dir().filePath(datei);
    // A data file that already carries the name must never be replaced; an
    // earlier report of it, given again by a run over ./kurs/*, is.
    while (unterDenEingaben(name, eingaben) && !fruehererBericht(name))
        name += QStringLiteral(".pdf");
    return name;
}

QStringList OhneFruehererBericht(const QStringList& eingaben, const QString& pdf)
{
    // A PDF name that is really a data file stays among the inputs.
    if (!fruehererBericht(pdf))
        return eingaben;
    QStringList uebrig;
    for (const QString& eingabe : eingaben)
        if (!unterDenEingaben(pdf, {eingabe}))
            uebrig << eingabe;
    return uebrig;
}

QStringList EingabenMitOrdnern(const QStringList& eingaben, QList<Fehlerhaft>& fehlerhaft)
{
    QStringList dateien;
    for (const QString& eingabe : eingaben) {
        int systemfehler = 0;
        const auto stand = StandVon(DateinameBytes(eingabe), systemfehler);
        // A name without a state is passed on like a file, so that reading it later gives the
        // reason.
        if (!stand || stand->art != Dateistand::Art::Ordner) {
            dateien << eingabe;
            continue;
        }
        QString fehler;
        const QStringList inhalt = DatendateienIm(eingabe, fehler);
        if (inhalt.isEmpty())
            fehlerhaft.append({eingabe, QStringLiteral("ein Ordner ohne Datendatei (*.dat)")});
        // The files take the folder's place, which keeps the order of the inputs.
        dateien << inhalt;
    }
    return dateien;
}

namespace {

// The report's part of a run: its people, read one file at a time.
class Berichtinhalt : public Laufinhalt {
public:
    explicit Berichtinhalt(const Auftrag& auftrag)
        : m_auftrag(auftrag)
    {
    }

    QStringList eingaben(Lauf& lauf) override
    {
        m_eingaben = EingabenMitOrdnern(m_auftrag.eingaben, lauf.fehlerhaft);
        return m_eingaben;
    }
    QByteArray tabellenKopf() const override { return CsvKopf(m_auftrag.trennzeichen); }
    int schritte() const override { return static_cast<int>(m_eingaben.size()); }
    void lesen(int schritt, Lauf& lauf) override
    {
        const QString& eingabe = m_eingaben[schritt];
        Person person;
        // The identity is looked up only after a successful read, and only accepted files are
        // remembered. A damaged file named twice is therefore listed twice as faulty, never as a
        // duplicate.
        if (const auto grund = PersonLesen(eingabe, person, m_auftrag.beschaedigteEinbeziehen)) {
            lauf.fehlerhaft.append({eingabe, *grund});
        } else if (const auto schon = m_gelesen.find(person.kennung); schon != m_gelesen.end()) {
            lauf.doppelt.append({eingabe, schon->second});
        } else {
            // Must precede the move, which may empty `person`.
            m_gelesen.emplace(person.kennung, eingabe);
            m_personen.append(std::move(person));
        }
    }
    int gelesen() const override { return static_cast<int>(m_personen.size()); }
    void ordnen(Ausgaben& ausgaben) override
    {
        // The same numbers in every output of the run.
        EindeutigeNamen(m_personen);
        // Mixing has to come before the loop, because the position becomes the number: index 0 is
        // person 1 in table and key alike. Nothing may reorder the list afterwards.
        if (m_auftrag.anonym)
            m_personen = Gemischt(std::move(m_personen));
        const QChar trenner = m_auftrag.trennzeichen;
        ausgaben.schluesselBeginnen(SchluesselKopf(trenner, false));
        for (int i = 0; i < static_cast<int>(m_personen.size()); ++i) {
            const Person& person = m_personen[i];
            // 0 stands for a run with names.
            ausgaben.tabelle(CsvZeile(person, trenner, m_auftrag.anonym ? i + 1 : 0));
            ausgaben.schluesselZeile(SchluesselZeile(i + 1, person.name, {person.datei}, trenner));
        }
    }
    QStringList gedruckt() const override
    {
        QStringList namen;
        for (int i = 0; i < static_cast<int>(m_personen.size()); ++i)
            namen << PersonName(m_personen[i], i, m_auftrag.anonym);
        return namen;
    }
    QString pdfWas() const override { return QStringLiteral("Der Bericht"); }
    int gezaehlteSeiten() const override
    {
        // A single person counts as 1 even with `nurGruppe`; twelve people give 12, or 0 with it.
        return m_personen.size() == 1 ? 1 : m_auftrag.nurGruppe ? 0 : static_cast<int>(m_personen.size());
    }
    bool pdfSchreiben(QIODevice* ziel, const Fortgang& fortgang, QString& fehler) override
    {
        return PdfSchreiben(ziel, m_personen, form(m_auftrag.nurGruppe), fortgang, fehler);
    }
    bool jePersonSchreiben(const std::function<QIODevice*(int index, const QString& name)>& ziel,
                           const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                           QString& fehler) override
    {
        // `nurGruppe` is dropped here, since these PDFs are each about one person.
        return PdfJePersonSchreiben(m_personen, form(false), ziel, fertig, fortgang, fehler);
    }

private:
    PdfForm form(bool nurGruppe) const
    {
        PdfForm form;
        form.nurGruppe = nurGruppe;
        form.anonym = m_auftrag.anonym;
        form.nurVollstaendige = m_auftrag.nurVollstaendige;
        form.sortierung = m_auftrag.sortierung;
        form.arbeitsblatt = m_auftrag.arbeitsblatt;
        form.seminar = m_auftrag.seminar;
        return form;
    }

    // Only a reference: the job must outlive this object, as it does in Erstelle().
    const Auftrag& m_auftrag;
    QStringList m_eingaben;
    QList<Person> m_personen;
    std::map<DateiKennung, QString> m_gelesen;  // the files read, under the name first given
};

}  // namespace

Lauf Erstelle(const Auftrag& auftrag, Rueckmeldung* rueckmeldung)
{
    Berichtinhalt inhalt(auftrag);
    // Without `anonym` the key's name is passed on empty, which asks for no key even if the job
    // names one.
    return Durchlaufen({auftrag.pdf, auftrag.csv, auftrag.anonym ? auftrag.schluessel : QString(), auftrag.jePerson},
                       inhalt, rueckmeldung);
}

}  // namespace kelmo::bericht
