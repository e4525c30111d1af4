/*
 * Builds the German wording that the report shows for file names, counts, system errors and
 * progress. The functions keep no state of their own and can be called in any order. A name goes
 * through Lesbar() before InAnfuehrung() sets it in quotation marks, and numbers are formatted
 * with a German locale, whatever the user's own is.
 */
#include "Meldungen.h"

#include "Dateien.h"

#include <QLocale>

namespace kelmo::bericht {

QString Lesbar(const QString& name)
{
    QString text;
    text.reserve(name.size());
    // Going by code points rather than UTF-16 units lets a character outside the basic plane be
    // classified and copied whole. Doubling the backslash keeps the result unambiguous: a real
    // line break shows as \n, a name that spells a backslash and an n as \\n.
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category art = QChar::category(c);
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c == 0x1b)
            text += QStringLiteral("\\e");
        else if (art == QChar::Other_Control || art == QChar::Other_Format || art == QChar::Separator_Line
                 || art == QChar::Separator_Paragraph || art == QChar::Other_Surrogate
                 || art == QChar::Other_NotAssigned)
            text += (c <= 0xff ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                + QString::number(c, 16).toUpper().rightJustified(c <= 0xff ? 2 : 4, u'0');
        else
            text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QString InAnfuehrung(const QString& name)
{
    return QStringLiteral("„%1“").arg(Lesbar(name));
}

QString PersonenText(qint64 anzahl)
{
    const QString zahl = QLocale(QLocale::German).toString(anzahl);
    // Zero takes the plural: "0 Personen".
    return anzahl == 1 ? QStringLiteral("%1 Person").arg(zahl) : QStringLiteral("%1 Personen").arg(zahl);
}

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
    // There is no default label, so a compiler can warn when Fehlerart gains a value; this case
    // leaves the switch for the system's own description.
    case Fehlerart::Andere:
        break;
    }
    return QStringLiteral("Systemfehler: %1").arg(QString::fromLocal8Bit(Fehlerbeschreibung(fehler)));
}

QString FortschrittText(Phase phase, int erledigt, int gesamt)
{
    const QLocale deutsch(QLocale::German);
    switch (phase) {
    case Phase::Lesen:
        return QStringLiteral("Datei %1 von %2 gelesen").arg(deutsch.toString(erledigt), deutsch.toString(gesamt));
    case Phase::Setzen:
        return QStringLiteral("Bericht wird gesetzt");
    case Phase::Zeichnen:
        break;
    }
    return QStringLiteral("Seiten von %1 der %2 Personen geschrieben").arg(deutsch.toString(erledigt), deutsch.toString(gesamt));
}

}  // namespace kelmo::bericht
