// The answer record and its data file, and the state the windows of the
// questionnaire and of the evaluation share within their program.
#pragma once

#include "Dateien.h"
#include "katalog.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelmo {

constexpr std::int32_t KeineAntwort = -1;

// One questionnaire, byte for byte as in the data file: little-endian, no gaps.
struct TAntwortSatz {
    std::uint8_t Reserve[44];            // never interpreted, carried through
    std::int32_t Antwort[AnzahlAussagen];  // statement n at index n - 1
    std::uint8_t Teil1Fertig;            // any non-zero value counts as set
    std::uint8_t Teil2Fertig;
    std::uint8_t Rest[2];                // never interpreted, carried through
};

constexpr std::size_t SatzGroesse = 264;
static_assert(sizeof(TAntwortSatz) == SatzGroesse);
static_assert(offsetof(TAntwortSatz, Antwort) == 44);
static_assert(offsetof(TAntwortSatz, Teil1Fertig) == 260);
static_assert(offsetof(TAntwortSatz, Teil2Fertig) == 261);
static_assert(offsetof(TAntwortSatz, Rest) == 262);
// The record is copied to and from the file as it lies in memory.
static_assert(std::endian::native == std::endian::little);

// The one record of a program; all zero at start.
extern TAntwortSatz Daten;

// Answer of statement n (1..54).
inline std::int32_t& AntwortVon(int n) { return Daten.Antwort[n - 1]; }

// Window flags shared by the windows of one program.
extern bool ErsterStart;
extern bool GrafikenSpeichern;
extern std::string Kurzname;

// How a record file is read.
enum class Leseregel {
    // The questionnaire and the evaluation: the file is opened for reading
    // and writing, so a file without any write permission bit is refused; a
    // longer file is read as its first 264 bytes.
    Fortsetzen,
    // The report: opened for reading only, exactly 264 bytes; a folder, FIFO
    // or device is never opened.
    NurLesen
};

// What reading a record file found.
struct Lesebefund {
    enum class Art { Gelesen, Systemfehler, Ordner, KeineGewoehnlicheDatei, FalscheGroesse, OhneSchreibrecht };
    Art art = Art::Systemfehler;
    int fehler = 0;              // errno for Systemfehler
    std::int64_t groesse = 0;    // the file's size (FalscheGroesse)
    DateiKennung kennung;        // of the file actually read
    std::int64_t geaendert = 0;  // its last change, seconds since the epoch
    explicit operator bool() const { return art == Art::Gelesen; }
};

// Reads the record of file `datei` into `satz`, which is left exactly as it
// was unless the read succeeds. Takes no lock: other programs stay free to
// use the file.
Lesebefund SatzLesen(const std::string& datei, TAntwortSatz& satz, Leseregel regel);

// A value no program writes: an answer outside -1..4 (`aussage` 1..54) or a
// part flag that is neither 0 nor 1 (`aussage` 0, `teil` 1 or 2).
struct Schaden {
    int aussage = 0;
    int teil = 0;
    std::int64_t wert = 0;
};

// Every damaged value in file order (the answers, then the flags), and the
// first of them, or nullopt for a sound record.
std::vector<Schaden> SchaedenIn(const TAntwortSatz& satz);
std::optional<Schaden> SchadenIn(const TAntwortSatz& satz);
// What the questionnaire keeps of a damaged record: an answer outside -1..4
// counts as unanswered (KeineAntwort), a part flag other than 0 as set (1).
// Reserve and Rest stay as they are.
void SchaedenBeheben(TAntwortSatz& satz);

// Reads the first 264 bytes of an existing file into Daten. On failure
// Daten is left exactly as it was. A file without any write permission bit
// counts as unreadable, as the file is meant to be opened for writing too.
bool DatenLesen(const std::string& Dateiname);
// What the questionnaire and the evaluation tell the user when the chosen
// data file cannot be read.
inline constexpr const char* TextNichtOeffnen = "Datei lässt sich nicht öffnen";

// Writes Daten as the file's one record. The previous file, if any, is only
// replaced once the new record is safely on disk. A file without any write
// permission bit, or one the running user may not write, is refused and left
// untouched. A link is followed to the file it names, which is created if it
// does not exist yet - but not somebody else's link in a folder that
// everyone may write and that has the sticky bit (see VerweisenFolgen). The record goes into the existing file itself where
// every name must see it (several hard links) or where replacing the file is
// refused but writing it is not (a folder the user may not write, a sticky
// folder, a file system that keeps no permissions).
bool DatenSchreiben(const std::string& Dateiname);
// The same for any record: DatenSchreiben writes Daten this way.
bool SatzSchreiben(const std::string& Dateiname, const TAntwortSatz& satz);

// A new questionnaire: every answer unanswered.
void AlleUnbeantwortet();
// A new questionnaire as a record of its own: every answer unanswered,
// every other byte zero.
TAntwortSatz NeuerFragebogen();

// How many statements hold one of the five answers.
int AnzahlBeantwortet(const TAntwortSatz& satz);

// What closing the statement page of part `teil` (1 or 2) stores, however
// it is closed: the part's flag set to 1 and its 27 answers (row k at
// index k - 1: an answer index 0..4, or KeineAntwort); nothing else of the
// record changes.
void TeilSpeichern(TAntwortSatz& satz, int teil, const std::array<std::int32_t, AussagenProTeil>& antworten);

}  // namespace kelmo
