#include "Bericht.h"

#include "Anonym.h"
#include "Ausgaben.h"
#include "Dateien.h"
#include "Meldungen.h"
#include "PdfBericht.h"
#include "Personen.h"
#include "SichereAusgabe.h"
#include "Tabelle.h"
#include "kelmoGLOBAL.h"
#include "personendatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>

namespace kelmo::bericht {

namespace {

// An earlier report: a file that begins as a PDF does.
bool fruehererBericht(const QString& name)
{
    const Dateianfang anfang = DateianfangLesen(DateinameBytes(name), false, 5);
    const std::string_view pdf("%PDF-");
    return anfang.stand && anfang.stand->art == Dateistand::Art::Datei
        && std::equal(pdf.begin(), pdf.end(), anfang.bytes.begin(), anfang.bytes.end());
}

// `name` is one of the inputs, however it is spelt.
bool unterDenEingaben(const QString& name, const QStringList& eingaben)
{
    const std::string bytes = DateinameBytes(name);
    return std::any_of(eingaben.cbegin(), eingaben.cend(), [&](const QString& eingabe) {
        return eingabe == name || kelmo::DieselbeDatei(DateinameBytes(eingabe), bytes);
    });
}

}  // namespace

QString StandardPdfName(const QStringList& eingaben)
{
    if (eingaben.isEmpty())
        return QString();
    const QFileInfo erste(Standort(eingaben.first()));
    // A folder is a group: its report stands beside it.
    const QString datei = eingaben.size() == 1 && !IstOrdner(erste.filePath())
                              ? erste.completeBaseName() + QStringLiteral(".pdf")
                              : QStringLiteral("KELMO-Gruppe.pdf");
    QString name = erste.path() == QLatin1String(".") ? datei : erste.dir().filePath(datei);
    // A data file that already carries the name must never be replaced; an
    // earlier report of it, given again by a run over ./kurs/*, is.
    while (unterDenEingaben(name, eingaben) && !fruehererBericht(name))
        name += QStringLiteral(".pdf");
    return name;
}

QStringList OhneFruehererBericht(const QStringList& eingaben, const QString& pdf)
{
    if (!fruehererBericht(pdf))
        return eingaben;
    QStringList uebrig;
    for (const QString& eingabe : eingaben)
        if (!unterDenEingaben(pdf, {eingabe}))
            uebrig << eingabe;
    return uebrig;
}

namespace {

// Where writing `name` would land: the existing file after links, or for a
// name not there yet the absolute path its links lead to; for "-" the file
// standard output is.
struct Ziel {
    std::optional<DateiKennung> kennung;
    std::string pfad;
    bool standardausgabe = false;  // "-", or a name for what standard output is
};

Ziel zielVon(const QString& name, const std::optional<Dateistand>& standard)
{
    Ziel ziel;
    if (name == QLatin1String("-")) {
        ziel.kennung = standard ? std::optional(standard->kennung) : std::nullopt;
        ziel.standardausgabe = true;
        return ziel;
    }
    const std::string bytes = DateinameBytes(name);
    ziel.kennung = KennungVon(bytes);
    ziel.standardausgabe = ziel.kennung && standard && *ziel.kennung == standard->kennung;
    if (!ziel.kennung) {
        int fehler = 0;
        const std::string gefolgt = VerweisenFolgen(bytes, fehler).value_or(bytes);
        const std::size_t schnitt = gefolgt.rfind('/');
        const std::string ordner = schnitt == std::string::npos ? "." : gefolgt.substr(0, std::max<std::size_t>(schnitt, 1));
        const std::string datei = schnitt == std::string::npos ? gefolgt : gefolgt.substr(schnitt + 1);
        if (const auto echt = EchterPfad(ordner, fehler))
            ziel.pfad = *echt + "/" + datei;
        else
            ziel.pfad = gefolgt.starts_with('/') ? gefolgt : EchterPfad(".", fehler).value_or("") + "/" + gefolgt;
    }
    return ziel;
}

bool gleichesZiel(const Ziel& a, const Ziel& b)
{
    if (a.standardausgabe && b.standardausgabe)
        return true;
    return a.kennung ? a.kennung == b.kennung : !b.kennung && !a.pfad.empty() && a.pfad == b.pfad;
}

// The inputs' targets, looked up once for the many outputs of a run.
class Eingabeziele {
public:
    Eingabeziele(const QStringList& eingaben, const std::optional<Dateistand>& standard)
    {
        for (const QString& eingabe : eingaben)
            m_ziele.append({eingabe, zielVon(eingabe, standard)});
    }
    // The input `ziel` is, or nothing.
    const QString* welche(const Ziel& ziel) const
    {
        for (const auto& [name, eingabe] : m_ziele)
            if (gleichesZiel(ziel, eingabe))
                return &name;
        return nullptr;
    }

private:
    QList<std::pair<QString, Ziel>> m_ziele;
};

std::optional<QString> abgelehnt(const QString& ausgabe, const Eingabeziele& eingaben, const QString& andereAusgabe,
                                 const std::optional<Dateistand>& standard)
{
    const Ziel ziel = zielVon(ausgabe, standard);
    const bool strich = ausgabe == QLatin1String("-");
    if (const QString* eingabe = eingaben.welche(ziel))
        return strich ? QStringLiteral("Die Standardausgabe führt in die Datendatei %1 und wird nicht beschrieben.")
                            .arg(InAnfuehrung(*eingabe))
                      : QStringLiteral("%1 ist eine der Datendateien und wird nicht überschrieben.").arg(InAnfuehrung(ausgabe));
    if (!andereAusgabe.isEmpty()) {
        const Ziel anderes = zielVon(andereAusgabe, standard);
        if (gleichesZiel(ziel, anderes))
            return ziel.standardausgabe || anderes.standardausgabe
                ? QStringLiteral("Nur eine Ausgabe kann auf die Standardausgabe.")
                : QStringLiteral("%1 und %2 sind dieselbe Datei; jede Ausgabe braucht eine eigene.")
                      .arg(InAnfuehrung(ausgabe), InAnfuehrung(andereAusgabe));
    }
    int fehler = 0;
    const auto stand = strich ? standard : StandVon(DateinameBytes(ausgabe), fehler);
    if (stand && stand->art == Dateistand::Art::Ordner)
        return QStringLiteral("%1 ist ein Ordner.").arg(InAnfuehrung(ausgabe));
    // A data file given where an output belongs, e.g. a data file named
    // "--pdf" expanded by the shell before another one.
    if (stand && stand->art == Dateistand::Art::Datei && stand->groesse == static_cast<std::int64_t>(SatzGroesse))
        return strich ? QStringLiteral("Die Standardausgabe führt in eine Datei von %1 Byte wie eine KELMO-Datendatei "
                                       "und wird nicht beschrieben.").arg(SatzGroesse)
                      : QStringLiteral("%1 hat %2 Byte wie eine KELMO-Datendatei und wird nicht überschrieben.")
                            .arg(InAnfuehrung(ausgabe))
                            .arg(SatzGroesse);
    return std::nullopt;
}

}  // namespace

std::optional<QString> JePersonOrdnerAbgelehnt(const QString& ordner)
{
    int fehler = 0;
    const auto stand = StandVon(DateinameBytes(ordner), fehler);
    if (stand && stand->art != Dateistand::Art::Ordner)
        return QStringLiteral("%1 ist kein Ordner.").arg(InAnfuehrung(ordner));
    return std::nullopt;
}

std::optional<QString> JePersonNamen(const QString& ordnerName, const QStringList& gedruckt,
                                     const QStringList& eingabeDateien, const QStringList& andere,
                                     QStringList& namen)
{
    const auto standard = StandDerStandardausgabe();
    const Eingabeziele eingaben(eingabeDateien, standard);
    const Eingabeziele keine({}, standard);
    const QDir ordner(ordnerName);
    const QStringList dateinamen = FreieDateinamen(gedruckt, QStringLiteral("pdf"));
    for (const QString& dateiname : dateinamen) {
        const QString datei = ordner.filePath(dateiname);
        if (const auto grund = abgelehnt(datei, eingaben, QString(), standard))
            return grund;
        for (const QString& ausgabe : andere)
            if (!ausgabe.isEmpty())
                if (const auto grund = abgelehnt(datei, keine, ausgabe, standard))
                    return grund;
        int fehler = 0;
        if (const auto stand = StandVon(DateinameBytes(datei), fehler); stand && stand->art != Dateistand::Art::Datei)
            return QStringLiteral("%1 ist keine Datei, die geschrieben werden kann.").arg(InAnfuehrung(datei));
        namen << datei;
    }
    return std::nullopt;
}

bool JePersonSchreiben(const QString& ordnerName, const QStringList& namen, const JePersonMaler& malen, Takt& takt,
                       Rueckmeldung* rueckmeldung, Lauf& lauf)
{
    int systemfehler = 0;
    const std::string ordner = DateinameBytes(ordnerName);
    if (!StandVon(ordner, systemfehler) && !OrdnerAnlegen(ordner, systemfehler)) {
        lauf.ausgabeGescheitert(QStringLiteral("Der Ordner %1 lässt sich nicht anlegen: %2")
                                    .arg(InAnfuehrung(ordnerName), SystemfehlerText(systemfehler)));
        return false;
    }
    std::unique_ptr<Ausgabe> aktuell;
    QString grund;
    int gezeichnet = 0;
    const Fortgang fortgang{[&]() { return takt.frage(Phase::JePerson, gezeichnet, static_cast<int>(namen.size())); },
                            {}};
    const bool gut = malen(
        [&](int i, const QString&) -> QIODevice* {
            aktuell = std::make_unique<Ausgabe>(namen[i], SichereAusgabe::Strom::Ablehnen);
            return aktuell->oeffnen() ? aktuell.get() : nullptr;
        },
        [&](int i) {
            if (!aktuell->uebergeben())
                return false;
            lauf.jePerson << namen[i];
            ++gezeichnet;
            // Cancelled while this one was finished: it is written, the next is not begun.
            return !(rueckmeldung && rueckmeldung->abgebrochen());
        },
        fortgang, grund);
    if (gut)
        return true;
    if ((rueckmeldung && rueckmeldung->abgebrochen()) || (aktuell && aktuell->abgebrochen()))
        lauf.abgebrochen();
    else if (aktuell && !aktuell->fehlerText().isEmpty())
        lauf.ausgabeGescheitert(aktuell->fehlerText());
    else
        lauf.ausgabeGescheitert(QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2")
                                    .arg(InAnfuehrung(namen[gezeichnet]), grund));
    return false;
}

bool DieselbeAusgabe(const QString& a, const QString& b)
{
    const auto standard = StandDerStandardausgabe();
    return gleichesZiel(zielVon(a, standard), zielVon(b, standard));
}

QStringList EingabenMitOrdnern(const QStringList& eingaben, QList<Fehlerhaft>& fehlerhaft)
{
    QStringList dateien;
    for (const QString& eingabe : eingaben) {
        int systemfehler = 0;
        const auto stand = StandVon(DateinameBytes(eingabe), systemfehler);
        if (!stand || stand->art != Dateistand::Art::Ordner) {
            dateien << eingabe;
            continue;
        }
        QString fehler;
        const QStringList inhalt = DatendateienIm(eingabe, fehler);
        if (inhalt.isEmpty())
            fehlerhaft.append({eingabe, QStringLiteral("ein Ordner ohne Datendatei (*.dat)")});
        dateien << inhalt;
    }
    return dateien;
}

std::optional<QString> AusgabeAbgelehnt(const QString& ausgabe, const QStringList& eingaben,
                                        const QString& andereAusgabe)
{
    const auto standard = StandDerStandardausgabe();
    return abgelehnt(ausgabe, Eingabeziele(eingaben, standard), andereAusgabe, standard);
}

Lauf Erstelle(const Auftrag& gegeben, Rueckmeldung* rueckmeldung)
{
    Lauf lauf;
    if (gegeben.pdf.isEmpty() && gegeben.csv.isEmpty() && gegeben.jePerson.isEmpty())
        return lauf.ausgabeGescheitert(QStringLiteral("Weder ein Bericht noch eine Tabelle ist verlangt."));
    Auftrag auftrag = gegeben;
    auftrag.eingaben = EingabenMitOrdnern(gegeben.eingaben, lauf.fehlerhaft);
    Ausgaben ausgaben;
    if (!ausgaben.oeffnen(auftrag.pdf, auftrag.csv, auftrag.eingaben, lauf, auftrag.anonym ? auftrag.schluessel : QString()))
        return lauf;
    if (!auftrag.jePerson.isEmpty())
        if (const auto grund = JePersonOrdnerAbgelehnt(auftrag.jePerson))
            return lauf.ausgabeGescheitert(*grund);
    std::unique_ptr<Ausgabe>& pdf = ausgaben.pdf;

    Takt takt(rueckmeldung);
    const int anzahl = static_cast<int>(auftrag.eingaben.size());
    QList<Person> personen;
    Gruppe gruppe;
    ausgaben.tabelleBeginnen(CsvKopf(auftrag.trennzeichen));
    std::map<DateiKennung, QString> gelesen;
    for (int i = 0; i < anzahl; ++i) {
        const QString& eingabe = auftrag.eingaben[i];
        Person person;
        if (const auto grund = PersonLesen(eingabe, person, auftrag.beschaedigteEinbeziehen)) {
            lauf.fehlerhaft.append({eingabe, *grund});
        } else if (const auto schon = gelesen.find(person.kennung); schon != gelesen.end()) {
            lauf.doppelt.append({eingabe, schon->second});
        } else {
            gelesen.emplace(person.kennung, eingabe);
            gruppe.hinzu(person);
            personen.append(std::move(person));
        }
        if (!takt.frage(Phase::Lesen, i + 1, anzahl))
            return lauf.abgebrochen();
    }
    lauf.gelesen = gruppe.personen;
    if (!lauf.fehlerhaft.isEmpty() || lauf.gelesen == 0)
        lauf.ergebnis = Ergebnis::EingabenFehlerhaft;
    // Nothing readable: no empty report replaces an earlier one.
    if (lauf.gelesen == 0)
        return lauf;
    // The table's rows once every name is known: each person called as on
    // the pages; anonymous ones numbered in a random order, the same in
    // every output of the run.
    EindeutigeNamen(personen);
    if (auftrag.anonym)
        personen = Gemischt(std::move(personen));
    ausgaben.schluesselBeginnen(SchluesselKopf(auftrag.trennzeichen, false));
    for (int i = 0; i < static_cast<int>(personen.size()); ++i) {
        ausgaben.tabelle(CsvZeile(personen[i], auftrag.trennzeichen, auftrag.anonym ? i + 1 : 0));
        ausgaben.schluesselZeile(SchluesselZeile(i + 1, personen[i].name, {personen[i].datei}, auftrag.trennzeichen));
    }
    // Every output is checked before anything is painted.
    QStringList einzelne;
    if (!auftrag.jePerson.isEmpty()) {
        QStringList gedruckt;
        for (int i = 0; i < personen.size(); ++i)
            gedruckt << PersonName(personen[i], i, auftrag.anonym);
        if (const auto grund = JePersonNamen(auftrag.jePerson, gedruckt, auftrag.eingaben,
                                             {auftrag.pdf, auftrag.csv, auftrag.anonym ? auftrag.schluessel : QString()},
                                             einzelne))
            return lauf.ausgabeGescheitert(*grund);
    }

    if (pdf) {
        QString fehler;
        // Pages are set (and the group's painted) first, then each person's
        // pages count as one step.
        const int mitSeiten = personen.size() == 1 ? 1 : auftrag.nurGruppe ? 0 : static_cast<int>(personen.size());
        int gezeichnet = 0;
        const Fortgang fortgang{
            [&]() {
                return gezeichnet == 0 ? takt.frage(Phase::Setzen, 0, 0)
                                       : takt.frage(Phase::Zeichnen, gezeichnet, mitSeiten);
            },
            [&]() { ++gezeichnet; }};
        PdfForm form{auftrag.nurGruppe, auftrag.anonym, auftrag.nurVollstaendige, auftrag.sortierung};
        form.arbeitsblatt = auftrag.arbeitsblatt;
        form.seminar = auftrag.seminar;
        if (!PdfSchreiben(pdf.get(), personen, form, fortgang, fehler)) {
            if (rueckmeldung && rueckmeldung->abgebrochen())
                return lauf.abgebrochen();
            return lauf.ausgabeGescheitert(pdf->fehlerText().isEmpty()
                                               ? QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2")
                                                     .arg(InAnfuehrung(auftrag.pdf), fehler)
                                               : pdf->fehlerText());
        }
        if (mitSeiten > 0 && !takt.frage(Phase::Zeichnen, gezeichnet, mitSeiten))
            return lauf.abgebrochen();
    }
    // A signal that came during the last page still counts.
    if (rueckmeldung && rueckmeldung->abgebrochen())
        return lauf.abgebrochen();

    // Report and table on disk first; then the PDFs per person, each named
    // when complete; the report and the table take their names last, so a
    // failure or a cancel before keeps the earlier ones.
    if (!ausgaben.sichern(lauf))
        return lauf;
    PdfForm einzeln{false, auftrag.anonym, auftrag.nurVollstaendige};
    einzeln.arbeitsblatt = auftrag.arbeitsblatt;
    einzeln.seminar = auftrag.seminar;
    const auto malen = [&](const auto& ziel, const auto& fertig, const Fortgang& fortgang, QString& fehler) {
        return PdfJePersonSchreiben(personen, einzeln, ziel, fertig, fortgang, fehler);
    };
    if (!auftrag.jePerson.isEmpty() && !JePersonSchreiben(auftrag.jePerson, einzelne, malen, takt, rueckmeldung, lauf))
        return lauf;
    if (rueckmeldung && rueckmeldung->abgebrochen())
        return lauf.abgebrochen();
    ausgaben.uebergeben(lauf);
    return lauf;
}

}  // namespace kelmo::bericht
