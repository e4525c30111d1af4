/*
 * Both functions copy the text into a new string in one pass from left to right, keeping blanks as
 * they are; the first only adds characters, the second shortens.
 */
#include "textumbruch.h"

namespace kelmo {

QString Umbrechbar(const QString& text)
{
    // A zero-width space is a place where a line may break; it is invisible.
    constexpr QChar bruch(0x200b);
    constexpr int laengstesStueck = 30;
    QString ergebnis;
    ergebnis.reserve(text.size() + text.size() / 8);
    int seitBruch = 0;
    for (const QChar z : text) {
        // Tested before z is added: a run of 30 gets no break, a 31st character gets one in front.
        if (seitBruch >= laengstesStueck && !z.isSpace()) {
            ergebnis += bruch;
            seitBruch = 0;
        }
        ergebnis += z;
        seitBruch = z.isSpace() ? 0 : seitBruch + 1;
        if (z == QLatin1Char('/') || z == QLatin1Char('\\')) {
            ergebnis += bruch;
            seitBruch = 0;
        }
    }
    return ergebnis;
}

QString OhneUeberlaenge(const QString& text, int hoechstens)
{
    // At least 3 leaves one character on each side of the ellipsis.
    hoechstens = qMax(hoechstens, 3);
    QString ergebnis;
    int anfang = 0;
    while (anfang < text.size()) {
        int ende = anfang;
        const bool leer = text.at(anfang).isSpace();
        while (ende < text.size() && text.at(ende).isSpace() == leer)
            ++ende;
        const QStringView stueck = QStringView(text).mid(anfang, ende - anfang);
        if (!leer && stueck.size() > hoechstens) {
            // The ellipsis counts too: for 10, 4 in front and 5 behind; the end gets the odd one.
            const int vorn = (hoechstens - 1) / 2;
            const int hinten = hoechstens - 1 - vorn;
            ergebnis += stueck.left(vorn);
            ergebnis += QChar(0x2026);
            ergebnis += stueck.right(hinten);
        } else {
            ergebnis += stueck;
        }
        anfang = ende;
    }
    return ergebnis;
}

}  // namespace kelmo
