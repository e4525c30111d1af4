// Records and data files for tests: a record's bytes, a file of given
// bytes, a file's bytes, also under a name that is no UTF-8.
#pragma once

#include "kelmoGLOBAL.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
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

// A file by its name's very bytes (Latin-1 "M\xfcller.dat", say), which
// Qt's file classes cannot name: written whole, read back (nothing when it
// is not there), and the name as Qt's file dialogs give it (each byte that
// is no UTF-8 as U+FFFD).
[[nodiscard]] inline bool SchreibeRoh(const QByteArray& pfad, const QByteArray& inhalt)
{
    std::FILE* f = std::fopen(pfad.constData(), "wb");
    return f && std::fwrite(inhalt.constData(), 1, std::size_t(inhalt.size()), f) == std::size_t(inhalt.size())
        && std::fclose(f) == 0;
}

inline std::optional<QByteArray> LiesRoh(const QByteArray& pfad)
{
    std::FILE* f = std::fopen(pfad.constData(), "rb");
    if (!f)
        return std::nullopt;
    QByteArray inhalt;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;)
        inhalt.append(puffer, qsizetype(n));
    std::fclose(f);
    return inhalt;
}

inline QString WieQt(const QByteArray& pfad) { return QFile::decodeName(pfad); }

// The names in a folder as their bytes, sorted (Qt's listing would show
// each such name as another file's, and leave it out as a file).
inline QList<QByteArray> NamenIm(const QByteArray& ordner)
{
    QList<QByteArray> namen;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator(ordner.toStdString(), fehler))
        namen << QByteArray::fromStdString(e.path().filename().native());
    std::sort(namen.begin(), namen.end());
    return namen;
}

}  // namespace kelmo::test
