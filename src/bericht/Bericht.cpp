#include "Bericht.h"

#include "Anonym.h"
#include "Ausgaben.h"
#include "Dateien.h"
#include "PdfBericht.h"
#include "Personen.h"
#include "SichereAusgabe.h"
#include "Tabelle.h"
#include "Takt.h"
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
    const QFileInfo erste(Standort(eingaben.first()));
    // A folder is a group: its report stands beside it.
    const QString datei = eingaben.size() == 1 && !IstOrdner(erste.filePath())
                              ? erste.completeBaseName() + QStringLiteral(".pdf")
                              : QStringLiteral("KELMO-Gruppe.pdf");
    QString name = erste.path() == QLatin1String(".") ? datei : erste.dir().filePath(datei);
    // A data file that already carries the name must never be replaced.
    while (eingaben.contains(name))
        name += QStringLiteral(".pdf");
    return name;
}

namespace {

// Where writing `name` would land: the existing file after links, or for a
// name not there yet the absolute path its links lead to.
struct Ziel {
    std::optional<DateiKennung> kennung;
    std::string pfad;
};

Ziel zielVon(const QString& name)
{
    Ziel ziel;
    const std::string bytes = DateinameBytes(name);
    ziel.kennung = KennungVon(bytes);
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
    return a.kennung ? a.kennung == b.kennung : !b.kennung && a.pfad == b.pfad;
}

// One PDF per person in the folder `auftrag.jePerson` (made if missing),
// "<Name>.pdf", each refused as every output is and written through the
// same safe writer, one after the other; those written are listed in
// `lauf.jePerson`. Returns the reason of a failure, or an empty reason when
// cancelled.
std::optional<QString> jePersonSchreiben(const Auftrag& auftrag, const QList<Person>& personen, Takt& takt, Lauf& lauf)
{
    int systemfehler = 0;
    const std::string ordner = DateinameBytes(auftrag.jePerson);
    const auto stand = StandVon(ordner, systemfehler);
    if (stand && stand->art != Dateistand::Art::Ordner)
        return QStringLiteral("%1 ist kein Ordner.").arg(InAnfuehrung(auftrag.jePerson));
    if (!stand && !OrdnerAnlegen(ordner, systemfehler))
        return QStringLiteral("Der Ordner %1 lässt sich nicht anlegen: %2")
            .arg(InAnfuehrung(auftrag.jePerson), SystemfehlerText(systemfehler));
    const PdfForm form{false, auftrag.anonym, auftrag.nurVollstaendige};
    // The names first, each checked before anything is written.
    QStringList namen;
    for (int i = 0; i < personen.size(); ++i) {
        const QDir jePerson(auftrag.jePerson);
        const QString basis = PersonenDateiname(PersonName(personen[i], i, auftrag.anonym));
        const QString datei = jePerson.filePath(FreierDateiname(
            basis.isEmpty() ? QStringLiteral("(ohne Namen)") : basis, QStringLiteral("pdf"),
            [&](const QString& name) { return namen.contains(jePerson.filePath(name)); }));
        if (const auto grund = AusgabeAbgelehnt(datei, auftrag.eingaben))
            return grund;
        namen << datei;
    }
    std::unique_ptr<Ausgabe> aktuell;
    QString fehler;
    int gezeichnet = 0;
    const Fortgang fortgang{[&]() { return takt.frage(Phase::Zeichnen, gezeichnet, static_cast<int>(personen.size())); },
                            {}};
    const bool gut = PdfJePersonSchreiben(
        personen, form,
        [&](int i, const QString&) -> QIODevice* {
            aktuell = std::make_unique<Ausgabe>(namen[i]);
            if (aktuell->oeffnen())
                return aktuell.get();
            fehler = aktuell->fehlerText();
            return nullptr;
        },
        [&](int i) {
            if (!aktuell->uebergeben()) {
                fehler = aktuell->fehlerText();
                return false;
            }
            lauf.jePerson << namen[i];
            ++gezeichnet;
            return true;
        },
        fortgang, fehler);
    if (gut)
        return std::nullopt;
    if (aktuell && !aktuell->fehlerText().isEmpty())
        return aktuell->fehlerText();
    if (fehler.isEmpty())
        return QString();  // cancelled
    return QStringLiteral("Der Bericht %1 ließ sich nicht schreiben: %2").arg(InAnfuehrung(namen[gezeichnet]), fehler);
}

}  // namespace

bool DieselbeAusgabe(const QString& a, const QString& b)
{
    return a != QLatin1String("-") && b != QLatin1String("-") && gleichesZiel(zielVon(a), zielVon(b));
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
    if (ausgabe == QLatin1String("-"))
        return std::nullopt;
    const Ziel ziel = zielVon(ausgabe);
    for (const QString& eingabe : eingaben)
        if (gleichesZiel(ziel, zielVon(eingabe)))
            return QStringLiteral("%1 ist eine der Datendateien und wird nicht überschrieben.").arg(InAnfuehrung(ausgabe));
    if (!andereAusgabe.isEmpty() && andereAusgabe != QLatin1String("-") && gleichesZiel(ziel, zielVon(andereAusgabe)))
        return QStringLiteral("%1 und %2 sind dieselbe Datei; Bericht und Tabelle brauchen je eine eigene.")
            .arg(InAnfuehrung(ausgabe), InAnfuehrung(andereAusgabe));
    int fehler = 0;
    if (const auto stand = StandVon(DateinameBytes(ausgabe), fehler)) {
        if (stand->art == Dateistand::Art::Ordner)
            return QStringLiteral("%1 ist ein Ordner.").arg(InAnfuehrung(ausgabe));
        // A data file given where an output belongs, e.g. a data file named
        // "--pdf" expanded by the shell before another one.
        if (stand->art == Dateistand::Art::Datei && stand->groesse == static_cast<std::int64_t>(SatzGroesse))
            return QStringLiteral("%1 hat %2 Byte wie eine KELMO-Datendatei und wird nicht überschrieben.")
                .arg(InAnfuehrung(ausgabe))
                .arg(SatzGroesse);
    }
    return std::nullopt;
}

Lauf Erstelle(const Auftrag& gegeben, Rueckmeldung* rueckmeldung)
{
    Lauf lauf;
    if (gegeben.pdf.isEmpty() && gegeben.csv.isEmpty() && gegeben.jePerson.isEmpty())
        return lauf.ausgabeGescheitert(QStringLiteral("Weder ein Bericht noch eine Tabelle ist verlangt."));
    Auftrag auftrag = gegeben;
    auftrag.eingaben = EingabenMitOrdnern(gegeben.eingaben, lauf.fehlerhaft);
    Ausgaben ausgaben;
    if (const auto grund = AusgabenOeffnen(auftrag.pdf, auftrag.csv, auftrag.eingaben, ausgaben,
                                           auftrag.anonym ? auftrag.schluessel : QString()))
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
        const PdfForm form{auftrag.nurGruppe, auftrag.anonym, auftrag.nurVollstaendige, auftrag.sortierung};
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

    if (const auto grund = ausgaben.uebergeben())
        return lauf.ausgabeGescheitert(*grund);
    if (!auftrag.jePerson.isEmpty()) {
        if (const auto grund = jePersonSchreiben(auftrag, personen, takt, lauf)) {
            if (rueckmeldung && rueckmeldung->abgebrochen())
                return lauf.abgebrochen();
            return lauf.ausgabeGescheitert(*grund);
        }
    }
    return lauf;
}

}  // namespace kelmo::bericht
