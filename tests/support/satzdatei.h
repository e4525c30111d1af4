// Records and data files for tests: a record's bytes, a file of given
// bytes, a file's bytes.
#pragma once

#include "kelmoGLOBAL.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kelmo::test {

inline QByteArray SatzBytes(const TAntwortSatz& satz)
{
    return QByteArray(reinterpret_cast<const char*>(&satz), sizeof satz);
}

// A record with every answer `antwort` and part 1 closed unless told.
inline TAntwortSatz SatzMit(std::int32_t antwort, std::uint8_t teil1 = 1, std::uint8_t teil2 = 0)
{
    TAntwortSatz satz{};
    std::fill(std::begin(satz.Antwort), std::end(satz.Antwort), antwort);
    satz.Teil1Fertig = teil1;
    satz.Teil2Fertig = teil2;
    return satz;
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
