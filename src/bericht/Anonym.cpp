/*
 * Draws the random order behind an anonymous numbering and formats the key table that leads from a
 * number back to the name and files. Header and rows share separator, CRLF ending and UTF-8, so
 * their bytes can simply be written one after the other.
 */
#include "Anonym.h"

#include "Personen.h"
#include "Tabelle.h"

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

namespace kelmo::bericht {

std::vector<int> Zufallsreihenfolge(int anzahl)
{
    // A negative count gives an empty order; cast unchecked, it would become a huge size.
    std::vector<int> reihe(static_cast<std::size_t>(std::max(anzahl, 0)));
    std::iota(reihe.begin(), reihe.end(), 0);
    if (reihe.size() < 2)
        return reihe;
    // Drawn again when it came out as the inputs' order (1 in n! times).
    do
        std::shuffle(reihe.begin(), reihe.end(), *QRandomGenerator::system());
    while (reihe.size() >= 3 && std::is_sorted(reihe.begin(), reihe.end()));
    return reihe;
}

QByteArray SchluesselKopf(QChar trenner, bool vergleich)
{
    QStringList felder{QStringLiteral("Person"), QStringLiteral("Name")};
    if (vergleich)
        felder << QStringLiteral("Datei vorher") << QStringLiteral("Datei nachher");
    else
        felder << QStringLiteral("Datei");
    return (felder.join(trenner) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray SchluesselZeile(int nummer, const QString& name, const QStringList& dateien, QChar trenner)
{
    // The name is free text and may contain the separator, so it goes through CsvFeld.
    QStringList felder{AnonymerName(nummer), CsvFeld(name, trenner)};
    for (const QString& datei : dateien)
        felder << CsvDatei(datei, trenner);
    return (felder.join(trenner) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace kelmo::bericht
