/*
 * Turns counts, errno values, progress and the remains of a failed run into short German texts.
 * The text functions depend on their arguments alone and keep nothing between calls, and the
 * numbers they print go through a German QLocale, so 2000 reads "2.000". QtMeldungenLesbar() is
 * the exception: it changes how the whole process prints Qt's messages and keeps the handler that
 * was there before, to pass the messages on.
 */
#include "Meldungen.h"

#include "Dateien.h"

#include <QLocale>
#include <QStringList>

namespace kelmo::bericht {

// Exactly 1 takes the singular, so 0 gives "0 Personen".
QString PersonenText(qint64 anzahl)
{
    const QString zahl = QLocale(QLocale::German).toString(anzahl);
    return anzahl == 1 ? QStringLiteral("%1 Person").arg(zahl) : QStringLiteral("%1 Personen").arg(zahl);
}

QString DateienText(qint64 anzahl)
{
    const QString zahl = QLocale(QLocale::German).toString(anzahl);
    return anzahl == 1 ? QStringLiteral("%1 Datei").arg(zahl) : QStringLiteral("%1 Dateien").arg(zahl);
}

void QtMeldungenLesbar()
{
    // Static because Qt takes a plain function pointer, so the lambda can't capture the earlier
    // handler. Install it once per process: a second call would store this very lambda as the
    // earlier handler, and it would then call itself without end.
    static QtMessageHandler weiter = nullptr;
    weiter = qInstallMessageHandler([](QtMsgType art, const QMessageLogContext& ort, const QString& text) {
        if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
            weiter(art, ort, Lesbar(text));
    });
}

// Collects up to three kinds of remains and joins them with "; ". With none of them the list stays
// empty, and so does the text, which callers can test for.
QString TeilweiseGeschrieben(const Lauf& lauf, const QString& jePerson)
{
    const QLocale deutsch(QLocale::German);
    QStringList teile;
    // Compares the PDFs written with the people read: 12 of 12 gives "sind alle 12", 1 of 12 "ist
    // nur 1 der 12", 4 of 12 "sind nur 4 der 12".
    if (const qsizetype n = lauf.jePerson.size(); n > 0) {
        const QString wie = n == lauf.gelesen ? QStringLiteral("sind alle %1").arg(deutsch.toString(n))
            : n == 1 ? QStringLiteral("ist nur 1 der %1").arg(deutsch.toString(lauf.gelesen))
                     : QStringLiteral("sind nur %1 der %2").arg(deutsch.toString(n), deutsch.toString(lauf.gelesen));
        // Both values go in with one arg() call, so a "%1" inside the folder's name stays as it
        // is; chained calls would replace it.
        teile << QStringLiteral("geschrieben %1 Berichte je Person in %2").arg(wie, InAnfuehrung(jePerson));
    }
    const auto wer = [](const QString& name) {
        return name == QLatin1String("-") ? QStringLiteral("die Standardausgabe") : InAnfuehrung(name);
    };
    if (!lauf.teilweise.isEmpty())
        teile << QStringLiteral("%1 hat nur einen Teil bekommen").arg(wer(lauf.teilweise));
    for (const QString& name : lauf.schonGeschrieben)
        teile << (name == QLatin1String("-") ? QStringLiteral("die Standardausgabe hat alles bekommen")
                                              : QStringLiteral("%1 ist ganz geschrieben").arg(wer(name)));
    return teile.join(QStringLiteral("; "));
}

// Sorts the errno value into a Fehlerart first, so several numbers can share one wording. The
// switch has no default, which lets a compiler warn when a new Fehlerart has no text here.
QString SystemfehlerText(int fehler)
{
    switch (FehlerartVon(fehler)) {
    case Fehlerart::Fehlt:
        return QStringLiteral("nicht vorhanden");
    case Fehlerart::KeineBerechtigung:
        return QStringLiteral("keine Berechtigung");
    case Fehlerart::PfadteilKeinOrdner:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case Fehlerart::ZuVieleVerweise:
        return QStringLiteral("zu viele symbolische Verknüpfungen");
    case Fehlerart::NameZuLang:
        return QStringLiteral("Name zu lang");
    case Fehlerart::KeinPlatz:
        return QStringLiteral("kein Platz mehr auf dem Datenträger");
    case Fehlerart::KontingentErschoepft:
        return QStringLiteral("Speicherkontingent erschöpft");
    case Fehlerart::ZuGross:
        return QStringLiteral("Datei zu groß");
    case Fehlerart::NurLesbaresDateisystem:
        return QStringLiteral("schreibgeschütztes Dateisystem");
    case Fehlerart::IstOrdner:
        return QStringLiteral("ist ein Ordner");
    case Fehlerart::EinAusgabe:
        return QStringLiteral("Ein-/Ausgabefehler");
    case Fehlerart::KeinKanal:
        // /dev/fd/N names only what the caller opened for writing.
        return QStringLiteral("kein beim Aufruf zum Schreiben geöffneter Kanal");
    case Fehlerart::LeserFort:
        return QStringLiteral("der Leser hat die Verbindung beendet");
    case Fehlerart::Andere:
        break;
    }
    // Reached through Fehlerart::Andere: the system's own description stands in, decoded from the
    // local 8-bit encoding.
    return QStringLiteral("Systemfehler: %1").arg(QString::fromLocal8Bit(Fehlerbeschreibung(fehler)));
}

// Setting the pages has no count, so `erledigt` and `gesamt` are ignored there; Durchlaufen()'s
// painting step passes 0 and 0 for it.
QString FortschrittText(Phase phase, int erledigt, int gesamt)
{
    const QLocale deutsch(QLocale::German);
    switch (phase) {
    case Phase::Lesen:
        return QStringLiteral("Datei %1 von %2 gelesen").arg(deutsch.toString(erledigt), deutsch.toString(gesamt));
    case Phase::Setzen:
        return QStringLiteral("Bericht wird gesetzt");
    case Phase::JePerson:
        return QStringLiteral("Berichte je Person: %1 von %2 geschrieben")
            .arg(deutsch.toString(erledigt), deutsch.toString(gesamt));
    case Phase::Zeichnen:
        break;
    }
    // Zeichnen leaves the switch to end here, so the function returns a text for any value of
    // `phase`.
    return QStringLiteral("Seiten von %1 der %2 Personen geschrieben").arg(deutsch.toString(erledigt), deutsch.toString(gesamt));
}

}  // namespace kelmo::bericht
