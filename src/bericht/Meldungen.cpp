#include "Meldungen.h"

#include <QLocale>

namespace kelmo::bericht {

QString Lesbar(const QString& name)
{
    QString text;
    text.reserve(name.size());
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
    return anzahl == 1 ? QStringLiteral("%1 Person").arg(zahl) : QStringLiteral("%1 Personen").arg(zahl);
}

}  // namespace kelmo::bericht
