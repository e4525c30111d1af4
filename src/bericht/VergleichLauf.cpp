// One comparison run: reading the pairs, the group figures, and the outputs.
#include "Vergleich.h"

#include "Anonym.h"
#include "Ausgaben.h"
#include "Meldungen.h"
#include "Dateien.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace kelmo::bericht {

QString StandardVergleichName(const QString& vorher, const QString& nachher)
{
    const QFileInfo info(Standort(nachher));
    const QString datei = QStringLiteral("KELMO-Vergleich.pdf");
    QString name = info.path() == QLatin1String(".") ? datei : info.dir().filePath(datei);
    while (DieselbeDatei(name, vorher) || DieselbeDatei(name, nachher) || IstOrdner(name))
        name += QStringLiteral(".pdf");
    return name;
}

Lauf VergleichErstellen(const VergleichAuftrag& auftrag, Rueckmeldung* rueckmeldung)
{
    Lauf lauf;
    if (auftrag.pdf.isEmpty() && auftrag.csv.isEmpty() && auftrag.jePerson.isEmpty())
        return lauf.ausgabeGescheitert(QStringLiteral("Weder ein Bericht noch eine Tabelle ist verlangt."));
    QStringList eingaben;
    for (const Paar& paar : auftrag.paare)
        eingaben << paar.vorher << paar.nachher;
    Ausgaben ausgaben;
    if (!ausgaben.oeffnen(auftrag.pdf, auftrag.csv, eingaben, lauf, auftrag.anonym ? auftrag.schluessel : QString()))
        return lauf;
    if (!auftrag.jePerson.isEmpty())
        if (const auto grund = JePersonOrdnerAbgelehnt(auftrag.jePerson))
            return lauf.ausgabeGescheitert(*grund);
    std::unique_ptr<Ausgabe>& pdf = ausgaben.pdf;
    ausgaben.tabelleBeginnen(VergleichCsvKopf(auftrag.trennzeichen));

    Takt takt(rueckmeldung);
    const int anzahl = static_cast<int>(auftrag.paare.size());
    QList<PersonVergleich> vergleiche;
    Gruppenvergleich gruppe;
    for (int i = 0; i < anzahl; ++i) {
        const Paar& paar = auftrag.paare[i];
        Person vorher, nachher;
        const auto grundVorher = PersonLesen(paar.vorher, vorher, auftrag.beschaedigteEinbeziehen);
        const auto grundNachher = PersonLesen(paar.nachher, nachher, auftrag.beschaedigteEinbeziehen);
        if (grundVorher)
            lauf.fehlerhaft.append({paar.vorher, *grundVorher});
        if (grundNachher)
            lauf.fehlerhaft.append({paar.nachher, *grundNachher});
        if (!grundVorher && !grundNachher && vorher.kennung == nachher.kennung) {
            // One file cannot be both rounds.
            lauf.fehlerhaft.append(
                {paar.nachher, QStringLiteral("dieselbe Datei wie vorher, %1").arg(InAnfuehrung(paar.vorher))});
        } else if (!grundVorher && !grundNachher) {
            vergleiche.append(Vergleichen(paar.name, vorher, nachher));
            if (!auftrag.nurVollstaendige || vergleiche.back().vollstaendig())
                gruppe.hinzu(vergleiche.back());
        }
        if (!takt.frage(Phase::Lesen, i + 1, anzahl))
            return lauf.abgebrochen();
    }
    lauf.gelesen = static_cast<int>(vergleiche.size());
    if (!lauf.fehlerhaft.isEmpty() || lauf.gelesen == 0)
        lauf.ergebnis = Ergebnis::EingabenFehlerhaft;
    if (lauf.gelesen == 0)
        return lauf;
    // Each person called as on the pages; anonymous ones numbered in a
    // random order, never that of the names. Then the table's rows.
    QStringList namen;
    for (const PersonVergleich& v : vergleiche)
        namen << v.name;
    namen = EindeutigeNamen(namen);
    for (int i = 0; i < static_cast<int>(vergleiche.size()); ++i) {
        PersonVergleich& v = vergleiche[i];
        v.name = v.vorher.name = v.nachher.name = namen[i];
    }
    if (auftrag.anonym)
        vergleiche = Gemischt(std::move(vergleiche));
    ausgaben.schluesselBeginnen(SchluesselKopf(auftrag.trennzeichen, true));
    for (int i = 0; i < static_cast<int>(vergleiche.size()); ++i) {
        const PersonVergleich& v = vergleiche[i];
        ausgaben.tabelle(VergleichCsvZeile(v, auftrag.trennzeichen, auftrag.anonym ? i + 1 : 0));
        ausgaben.schluesselZeile(
            SchluesselZeile(i + 1, v.name, {v.vorher.datei, v.nachher.datei}, auftrag.trennzeichen));
    }
    // Every output is checked before anything is painted.
    QStringList einzelne;
    if (!auftrag.jePerson.isEmpty()) {
        QStringList gedruckt;
        for (int i = 0; i < vergleiche.size(); ++i)
            gedruckt << PersonName(vergleiche[i].nachher, i, auftrag.anonym);
        if (const auto grund = JePersonNamen(auftrag.jePerson, gedruckt, eingaben,
                                             {auftrag.pdf, auftrag.csv, auftrag.anonym ? auftrag.schluessel : QString()},
                                             einzelne))
            return lauf.ausgabeGescheitert(*grund);
    }

    if (pdf) {
        QString fehler;
        const int seiten = static_cast<int>(vergleiche.size());
        int gezeichnet = 0;
        const Fortgang fortgang{
            [&]() { return takt.frage(gezeichnet == 0 ? Phase::Setzen : Phase::Zeichnen, gezeichnet, seiten); },
            [&]() { ++gezeichnet; }};
        const VergleichForm form{auftrag.anonym, auftrag.nurVollstaendige, auftrag.nurVorher, auftrag.nurNachher,
                                 auftrag.seminar};
        if (!VergleichPdfSchreiben(pdf.get(), vergleiche, gruppe, form, fortgang, fehler)) {
            if (rueckmeldung && rueckmeldung->abgebrochen())
                return lauf.abgebrochen();
            return lauf.ausgabeGescheitert(pdf->fehlerText().isEmpty()
                                               ? QStringLiteral("Der Vergleich %1 ließ sich nicht schreiben: %2")
                                                     .arg(InAnfuehrung(auftrag.pdf), fehler)
                                               : pdf->fehlerText());
        }
        if (!takt.frage(Phase::Zeichnen, gezeichnet, seiten))
            return lauf.abgebrochen();
    }
    if (rueckmeldung && rueckmeldung->abgebrochen())
        return lauf.abgebrochen();

    // As in the report: the comparison and the table on disk first, then
    // the PDFs per person, each named when complete, then the first two.
    if (!ausgaben.sichern(lauf))
        return lauf;
    const VergleichForm einzeln{auftrag.anonym, auftrag.nurVollstaendige, {}, {}, auftrag.seminar};
    const auto malen = [&](const auto& ziel, const auto& fertig, const Fortgang& fortgang, QString& fehler) {
        return VergleichJePersonSchreiben(vergleiche, einzeln, ziel, fertig, fortgang, fehler);
    };
    if (!auftrag.jePerson.isEmpty() && !JePersonSchreiben(auftrag.jePerson, einzelne, malen, takt, rueckmeldung, lauf))
        return lauf;
    if (rueckmeldung && rueckmeldung->abgebrochen())
        return lauf.abgebrochen();
    ausgaben.uebergeben(lauf);
    return lauf;
}

}  // namespace kelmo::bericht
