/*
 * Turns a person's name into a one-line file name and numbers it until the caller's check reports
 * it free.
 */
#include "personendatei.h"

namespace kelmo {

QString PersonenDateiname(const QString& name)
{
    QString basis = name;
    for (QChar& c : basis)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return basis.trimmed();
}

QString FreierDateiname(const QString& basis, const QString& endung,
                        const std::function<bool(const QString&)>& belegt)
{
    QString name = basis + QLatin1Char('.') + endung;
    // Counting starts at 2 because the plain name is tried first; the loop ends only when belegt
    // returns false.
    for (int n = 2; belegt(name); ++n)
        name = QStringLiteral("%1 (%2).%3").arg(basis).arg(n).arg(endung);
    return name;
}

}  // namespace kelmo
