// Anonymous outputs: people are numbered in a random order, never in the
// order of the inputs (which is mostly alphabetical and would give every
// name away to anyone with the list of participants), and the coach alone
// may keep the key from "Person n" back to the name and the file.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelmo::bericht {

// A permutation of 0 .. anzahl - 1 drawn from the system's random source.
// From three on it is never the identity, so no anonymous numbering ever
// follows the inputs; two people are in either order by chance alone.
std::vector<int> Zufallsreihenfolge(int anzahl);

// The list in such an order.
template <typename T>
QList<T> Gemischt(QList<T> liste)
{
    QList<T> gemischt;
    gemischt.reserve(liste.size());
    for (int i : Zufallsreihenfolge(static_cast<int>(liste.size())))
        gemischt.append(std::move(liste[i]));
    return gemischt;
}

// The key as a table, in the normal table's quoting and separator: a header
// row ("Person", "Name", then "Datei", or "Datei vorher" and "Datei
// nachher" for a comparison), then a row per person, "Person n" first.
QByteArray SchluesselKopf(QChar trenner, bool vergleich);
QByteArray SchluesselZeile(int nummer, const QString& name, const QStringList& dateien, QChar trenner);

}  // namespace kelmo::bericht
