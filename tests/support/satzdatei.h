// Records and data files for tests: a record's bytes, a file of given
// bytes, a file's bytes.
#pragma once

#include "kelmoGLOBAL.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace kelmo::test {

inline QByteArray SatzBytes(const TAntwortSatz& satz)
{
    return QByteArray(reinterpret_cast<const char*>(&satz), sizeof satz);
}

using Antworten = std::array<std::int32_t, AnzahlAussagen>;

inline Antworten Alle(std::int32_t antwort)
{
    Antworten a;
    a.fill(antwort);
    return a;
}

// A record of these answers and part flags, the rest zero.
inline TAntwortSatz SatzAus(const Antworten& antworten, std::uint8_t teil1 = 0, std::uint8_t teil2 = 0)
{
    TAntwortSatz satz{};
    std::copy(antworten.begin(), antworten.end(), std::begin(satz.Antwort));
    satz.Teil1Fertig = teil1;
    satz.Teil2Fertig = teil2;
    return satz;
}

// A record with every answer `antwort`.
inline TAntwortSatz SatzMit(std::int32_t antwort, std::uint8_t teil1 = 0, std::uint8_t teil2 = 0)
{
    return SatzAus(Alle(antwort), teil1, teil2);
}

// Recognisable bytes: each one its offset times 7.
inline QByteArray Muster(int laenge)
{
    QByteArray b(laenge, '\0');
    for (int i = 0; i < laenge; ++i)
        b[i] = char((i * 7) & 0xff);
    return b;
}

// Writes `inhalt` as the whole file `pfad`; false when it could not.
[[nodiscard]] inline bool SchreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size() && f.flush();
}

[[nodiscard]] inline bool SchreibeSatz(const QString& pfad, const TAntwortSatz& satz)
{
    return SchreibeDatei(pfad, SatzBytes(satz));
}

// The file's bytes; empty when it cannot be read.
inline QByteArray LiesDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace kelmo::test
