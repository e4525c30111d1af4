/*
 * Turns file names into text that can be shown and builds the messages around them. Lesbar walks a
 * name one code point at a time and escapes what would not show plainly; InAnfuehrung quotes its
 * result. UnklareWahlText does no escaping itself and inserts its names as they come.
 */
#include "namensanzeige.h"

#include "Dateien.h"

namespace kelmo {

QString Lesbar(const QString& name)
{
    const auto hex = [](char32_t wert, int stellen) {
        return QString::number(wert, 16).toUpper().rightJustified(stellen, u'0');
    };
    QString text;
    text.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t teil = name[i].unicode();
        char32_t c = teil;
        if (QChar::isHighSurrogate(teil) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(teil, name[++i].unicode());
        } else if (const int byte = GetragenesByte(teil); byte >= 0) {
            // A byte of the file name that is no UTF-8.
            text += QStringLiteral("\\x") + hex(char32_t(byte), 2);
            continue;
        }
        const QChar::Category art = QChar::category(c);
        // Doubling keeps names apart: a typed backslash followed by n gives \\n, a real line break
        // \n.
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
        else if (c < 0x20 || c == 0x7f)
            text += QStringLiteral("\\x") + hex(c, 2);
        else if (art == QChar::Other_Control || art == QChar::Other_Format || art == QChar::Separator_Line
                 || art == QChar::Separator_Paragraph || art == QChar::Other_Surrogate
                 || art == QChar::Other_PrivateUse || art == QChar::Other_NotAssigned
                 || (art == QChar::Separator_Space && c != u' '))
            text += c <= 0xffff ? QStringLiteral("\\u") + hex(c, 4) : QStringLiteral("\\U") + hex(c, 8);
        else
            text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QString InAnfuehrung(const QString& name)
{
    return QStringLiteral("„%1“").arg(Lesbar(name));
}

QString UnklareWahlText(const QStringList& namen, const QString& was, const QString& ausweg)
{
    // One arg call with three texts fills all places in a single pass, so a %1 or %3 inside a file
    // name is not replaced.
    return QStringLiteral("Der Dateiauswahl-Dialog zeigt mehrere %1 als %2, weil ihre Namen kein UTF-8 sind, "
                          "und kann sie nicht unterscheiden. Bitte die %1 umbenennen%3.")
        .arg(was, namen.join(QStringLiteral(", ")), ausweg);
}

}  // namespace kelmo
