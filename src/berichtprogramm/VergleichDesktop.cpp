// The comparison from the menu ("KELMO-Vergleich"): the data files of the
// first round, then those of the second, then the same save dialogs,
// progress and closing message as the report.
#include "BerichtDesktop.h"

#include "DesktopSchritte.h"
#include "Meldungen.h"
#include "Vergleich.h"
#include "anwendung.h"
#include "dialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace kelmo::bericht {

namespace {

// The files of one round; several files stand for their folder.
QStringList RundeWaehlen(const QString& titel, const QString& ordner)
{
    DateiWahl wahl;
    wahl.titel = titel;
    wahl.ordner = ordner;
    wahl.nurVorhandene = true;
    wahl.filter = QStringLiteral("KELMO-Dateien (*.dat);;Alle Dateien (*)");
    return Dialoge::aktuell().OeffnenMehrere(nullptr, wahl);
}

// What stands for a round where a name is derived from it: a single file,
// or the folder of several.
QString RundeAls(const QStringList& dateien)
{
    return dateien.size() == 1 ? dateien.front() : QFileInfo(dateien.front()).absolutePath();
}

QString EinseitigeListe(const Paarung& paarung)
{
    QStringList zeilen;
    for (const QString& name : paarung.nurVorher)
        zeilen << QStringLiteral("nur vorher: %1").arg(Lesbar(name));
    for (const QString& name : paarung.nurNachher)
        zeilen << QStringLiteral("nur nachher: %1").arg(Lesbar(name));
    constexpr qsizetype Hoechstens = 8;
    if (zeilen.size() > Hoechstens) {
        const qsizetype weitere = zeilen.size() - Hoechstens;
        zeilen.resize(Hoechstens);
        zeilen << QStringLiteral("… und %1 weitere").arg(QLocale().toString(weitere));
    }
    return zeilen.join(QLatin1Char('\n'));
}

}  // namespace

int VergleichDesktopAblauf()
{
    const QStringList vorher = RundeWaehlen(
        QStringLiteral("Vorher: erste Runde wählen – eine Datendatei oder alle einer Gruppe"),
        Startordner());
    if (vorher.isEmpty())
        return 0;
    // The second round usually lies beside the first.
    const QString nebenan = QFileInfo(QFileInfo(vorher.front()).absolutePath()).absolutePath();
    const QStringList nachher = RundeWaehlen(
        QStringLiteral("Nachher: zweite Runde wählen – eine Datendatei oder alle einer Gruppe"),
        nebenan);
    if (nachher.isEmpty())
        return 0;

    const Paarung paarung = vorher.size() == 1 && nachher.size() == 1 ? PaareBilden(vorher.front(), nachher.front())
                                                                      : PaareAusDateien(vorher, nachher);
    if (!paarung.fehler.isEmpty()) {
        Dialoge::aktuell().Fehler(nullptr, paarung.fehler);
        return 2;
    }
    if (paarung.paare.isEmpty()) {
        Dialoge::aktuell().Fehler(nullptr, QStringLiteral("Keine Person kommt in beiden Runden vor (gleicher "
                                                          "Dateiname); es wurde nichts geschrieben.\n\n")
                                               + EinseitigeListe(paarung));
        return 1;
    }

    VergleichAuftrag auftrag;
    if (paarung.paare.size() > 1) {
        const int anonym = AnonymFragen(QStringLiteral("der Vergleich"));
        if (anonym == mrCancel)
            return 0;
        auftrag.anonym = anonym == mrYes;
    }
    QStringList eingaben;
    for (const Paar& paar : paarung.paare)
        eingaben << paar.vorher << paar.nachher;
    const std::optional<Ziele> ziele = ZieleWaehlen(eingaben, StandardVergleichName(RundeAls(vorher), RundeAls(nachher)));
    if (!ziele)
        return 0;
    auftrag.paare = paarung.paare;
    auftrag.pdf = ziele->pdf;
    auftrag.csv = ziele->csv;
    const Lauf lauf = MitFortschritt(QStringLiteral("Der Vergleich wird erstellt …"),
                                     [&auftrag](Rueckmeldung* r) { return VergleichErstellen(auftrag, r); });
    const bool einseitig = !paarung.nurVorher.isEmpty() || !paarung.nurNachher.isEmpty();
    const QString inhalt = lauf.gelesen < 2
                               ? QStringLiteral("Vorher und nachher für eine Person")
                               : QStringLiteral("Gruppe und Einzelseiten, vorher und nachher, für %1")
                                     .arg(PersonenText(lauf.gelesen));
    const QString hinweis = einseitig ? QStringLiteral("Nur in einer Runde und darum nicht im Vergleich:\n")
                                            + EinseitigeListe(paarung)
                                      : QString();
    return Abschliessen(lauf, *ziele, QStringLiteral("Der Vergleich ist geschrieben"), inhalt, hinweis, einseitig);
}

}  // namespace kelmo::bericht
