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
