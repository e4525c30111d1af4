#include "Durchlauf.h"

#include "Ausgaben.h"
#include "Meldungen.h"
#include "PdfBericht.h"

namespace kelmo::bericht {

namespace {

// Paints the PDF into `pdf`, named `name`. False with the reason set in
// `lauf` when cancelled or failed.
bool pdfMalen(Laufinhalt& inhalt, Ausgabe& pdf, const QString& name, Takt& takt, Rueckmeldung* rueckmeldung, Lauf& lauf)
{
    QString fehler;
    // Pages are set (and a group's painted) first, then each person's pages
    // count as one step.
    const int seiten = inhalt.gezaehlteSeiten();
    int gezeichnet = 0;
    const Fortgang fortgang{
        [&]() {
            return gezeichnet == 0 ? takt.frage(Phase::Setzen, 0, 0) : takt.frage(Phase::Zeichnen, gezeichnet, seiten);
        },
        [&]() { ++gezeichnet; }};
    if (!inhalt.pdfSchreiben(&pdf, fortgang, fehler)) {
        if (rueckmeldung && rueckmeldung->abgebrochen())
            lauf.abgebrochen();
        else
            lauf.ausgabeGescheitert(pdf.fehlerText().isEmpty()
                                        ? QStringLiteral("%1 %2 ließ sich nicht schreiben: %3")
                                              .arg(inhalt.pdfWas(), InAnfuehrung(name), fehler)
                                        : pdf.fehlerText());
        return false;
    }
    if (seiten > 0 && !takt.frage(Phase::Zeichnen, gezeichnet, seiten)) {
        lauf.abgebrochen();
        return false;
    }
    return true;
}

}  // namespace

Lauf Durchlaufen(const Laufziele& ziele, Laufinhalt& inhalt, Rueckmeldung* rueckmeldung)
{
    Lauf lauf;
    if (ziele.pdf.isEmpty() && ziele.csv.isEmpty() && ziele.jePerson.isEmpty())
        return lauf.ausgabeGescheitert(QStringLiteral("Weder ein Bericht noch eine Tabelle ist verlangt."));
    const QStringList eingaben = inhalt.eingaben(lauf);
    Ausgaben ausgaben;
    if (!ausgaben.oeffnen(ziele.pdf, ziele.csv, eingaben, lauf, ziele.schluessel))
        return lauf;
    if (!ziele.jePerson.isEmpty())
        if (const auto grund = JePersonOrdnerAbgelehnt(ziele.jePerson))
            return lauf.ausgabeGescheitert(*grund);
    const auto abgebrochen = [rueckmeldung]() { return rueckmeldung && rueckmeldung->abgebrochen(); };

    Takt takt(rueckmeldung);
    ausgaben.tabelleBeginnen(inhalt.tabellenKopf());
    const int schritte = inhalt.schritte();
    for (int i = 0; i < schritte; ++i) {
        inhalt.lesen(i, lauf);
        if (!takt.frage(Phase::Lesen, i + 1, schritte))
            return lauf.abgebrochen();
    }
    lauf.gelesen = inhalt.gelesen();
    if (!lauf.fehlerhaft.isEmpty() || lauf.gelesen == 0)
        lauf.ergebnis = Ergebnis::EingabenFehlerhaft;
    // Nothing readable: no empty report replaces an earlier one.
    if (lauf.gelesen == 0)
        return lauf;
    inhalt.ordnen(ausgaben);
    // Every output is checked before anything is painted.
    QStringList einzelne;
    if (!ziele.jePerson.isEmpty())
        if (const auto grund = JePersonNamen(ziele.jePerson, inhalt.gedruckt(), eingaben,
                                             {ziele.pdf, ziele.csv, ziele.schluessel}, einzelne))
            return lauf.ausgabeGescheitert(*grund);

    if (ausgaben.pdf && !pdfMalen(inhalt, *ausgaben.pdf, ziele.pdf, takt, rueckmeldung, lauf))
        return lauf;
    // A signal that came during the last page still counts.
    if (abgebrochen())
        return lauf.abgebrochen();

    // The report and the table on disk first; then the PDFs per person,
    // each named when complete; the report, the table and the key take
    // their names last, so a failure or a cancel before keeps the earlier ones.
    if (!ausgaben.sichern(lauf))
        return lauf;
    const auto malen = [&inhalt](const auto& ziel, const auto& fertig, const Fortgang& fortgang, QString& fehler) {
        return inhalt.jePersonSchreiben(ziel, fertig, fortgang, fehler);
    };
    if (!ziele.jePerson.isEmpty() && !JePersonSchreiben(ziele.jePerson, einzelne, malen, takt, rueckmeldung, lauf))
        return lauf;
    if (abgebrochen())
        return lauf.abgebrochen();
    ausgaben.uebergeben(lauf);
    return lauf;
}

}  // namespace kelmo::bericht
