// The file system as the programs need it beyond Qt's own file classes:
// file names as bytes, which file a name means, what a file is and its first
// bytes, a folder's names, writing a file in place, a temporary file nobody
// else sees, the program's own path, and the system's errors. The safe writer is in SichereAusgabe.h. One
// implementation per platform (linux: POSIX; qt: Qt alone), chosen when the
// build is configured.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFileDevice;
class QString;

namespace kelmo {

// A file name is bytes; the programs carry it as text. DateinameText reads
// the bytes as UTF-8 and keeps each byte that is not part of valid UTF-8 as
// the lone surrogate U+DC80 + byte (what Python calls "surrogateescape");
// DateinameBytes gives the bytes back, so that DateinameBytes(DateinameText(b))
// is b for every name and the file named is the file opened. Every name
// between the system and the programs' text goes through these two (the
// command line's arguments, folder listings, every name handed to the
// system); Qt's own conversion would turn each such byte into U+FFFD and so
// name another file. Text with a lone surrogate of another kind, which no
// name gives, has U+FFFD's bytes there.
QString DateinameText(std::string_view bytes);
std::string DateinameBytes(const QString& name);
// A path as Qt's own classes give it (a file dialog's choice, where each
// byte that is no UTF-8 has become U+FFFD) as DateinameText would have made
// it: each part holding U+FFFD is looked up in its folder among the names
// that Qt shows alike. nullopt when several files there look alike to Qt,
// so that its name cannot tell which one was meant; a part found nowhere (a
// name still to be written) stays as it is.
std::optional<QString> DateinameAusQt(const QString& name);

// The most bytes the name of one entry of a folder may have (NAME_MAX of the
// file systems in use).
constexpr std::size_t LaengsterDateiname = 255;

// The byte (0x80..0xFF) a lone surrogate of DateinameText stands for, or -1
// for every other character; the second half of a surrogate pair is a part
// of its character, no byte. For showing such a name as \xFC.
constexpr int GetragenesByte(char16_t zeichen)
{
    return zeichen >= 0xDC80 && zeichen <= 0xDCFF ? zeichen - 0xDC00 : -1;
}

// A file as the system tells files apart: its device and inode, or where a
// system has no such numbers its canonical path.
struct DateiKennung {
    std::uint64_t geraet = 0, knoten = 0;
    std::string pfad;
    auto operator<=>(const DateiKennung&) const = default;
};

// The file a name means, after following links; nullopt when there is none
// (or it cannot be looked at).
std::optional<DateiKennung> KennungVon(const std::string& name);

// Both names exist and mean the same file, however they are spelt: another
// path, a link, a hard link.
bool DieselbeDatei(const std::string& a, const std::string& b);

// What the system tells about a file, links followed.
struct Dateistand {
    // A regular file, a folder, or anything else (a device, a FIFO, ...).
    enum class Art { Datei, Ordner, Anderes };
    Art art = Art::Anderes;
    std::int64_t groesse = 0;
    DateiKennung kennung;
    std::int64_t geaendert = 0;  // its last change, seconds since the epoch
    std::int32_t geaendertNs = 0;  // and the nanoseconds of that second, to order files changed in one
    bool schreibbits = false;    // any write permission bit is set
    std::uint64_t namen = 1;     // its hard links
};

// nullopt with `fehler` (errno) set when the name cannot be looked at.
std::optional<Dateistand> StandVon(const std::string& name, int& fehler);
// What standard output is (a file it was redirected into, a pipe, a
// terminal); nullopt when it cannot be told.
std::optional<Dateistand> StandDerStandardausgabe();

// The first bytes of a file. It is opened without waiting for a writer
// (should the name be a FIFO) and never as a controlling terminal, for
// reading, or for reading and writing (`schreibend`), so that a file the
// user may not write is refused as the program would refuse it later.
struct Dateianfang {
    int fehler = 0;  // opening or looking at the opened file failed: nothing else is set
    std::optional<Dateistand> stand;   // of the file opened
    std::vector<unsigned char> bytes;  // up to `hoechstens`, read from a regular file only
    int lesefehler = 0;                // reading failed
    int schliessfehler = 0;            // closing failed
};
Dateianfang DateianfangLesen(const std::string& name, bool schreibend, std::size_t hoechstens);

// The names in the folder `ordner` (without "." and ".."), in the order the
// system lists them; empty with `fehler` set when it cannot be read.
std::vector<std::string> OrdnerInhalt(const std::string& ordner, int& fehler);

// Makes the folder `name` (with the permissions any new folder of this user
// gets); false with `fehler` set.
bool OrdnerAnlegen(const std::string& name, int& fehler);

// The absolute path of an existing file or folder with every link, "." and
// ".." resolved; nullopt with `fehler` set.
std::optional<std::string> EchterPfad(const std::string& name, int& fehler);

// Whether the running user may write the file `name`, by its permissions
// for the effective user (root included).
bool DarfSchreiben(const std::string& name);

// Writes `daten` into the existing file `name` itself, cut to their length
// and flushed to disk, only while it is the regular file `kennung` (a link
// of that name is not followed). False when anything of that fails.
bool ImOrtSchreiben(const std::string& name, const DateiKennung& kennung, const void* daten, std::size_t anzahl);

// A file in the temporary folder that no other program finds by its name
// and that leaves nothing behind: on Linux unnamed from the start, elsewhere
// removed when closed.
class Zwischendatei {
public:
    Zwischendatei();
    ~Zwischendatei();
    Zwischendatei(const Zwischendatei&) = delete;
    Zwischendatei& operator=(const Zwischendatei&) = delete;

    // The temporary folder, for the file and for messages: the bytes TMPDIR
    // holds (as every file name, they need not be UTF-8), or "/tmp" where it
    // is not set; a folder that is not there is named all the same.
    static std::string ordner();
    // In ordner(). False with `fehler` (errno, or 0 when the system gives
    // none) set.
    bool oeffnen(int& fehler);
    // For reading and writing; null until opened.
    QFileDevice* geraet() const;
    // geraet()->flush(), telling why it failed as schreibfehler() does.
    bool leeren();
    // The system's error (errno) of the first write into it that failed (a
    // full temporary folder, say), or 0.
    int schreibfehler() const;
    // A reading of its own through the C library, from the start, for
    // libraries that read a FILE; the caller closes it. Null on failure.
    std::FILE* zumLesen();

private:
    struct Innen;
    std::unique_ptr<Innen> d;
};

// Standard input, output and error open: each of the descriptors 0, 1 and
// 2 that was closed by whoever started the program is opened on the null
// device, so that no file the program opens later takes its number (a
// diagnostic would land in a report, a read from standard input in a data
// file). Called first in every main, before anything opens a file; false
// when a closed one cannot be opened, and then the program must not run.
bool StandardkanaeleOeffnen();

// The path of the running program's executable, whatever argv[0] says;
// empty with `fehler` set when the system does not tell it.
std::string EigenesProgramm(char** argv, int& fehler);

// Hands the run over to `programm` with the arguments `argv` (argv[0]
// included). On Linux the process becomes that program, with the same
// process id, and this returns only on failure (nullopt, `fehler` set);
// elsewhere the program runs with this program's standard channels and its
// exit status is returned.
std::optional<int> ProgrammUebergeben(const std::string& programm, char** argv, int& fehler);

// Standard error is a terminal whose current line can be drawn again
// ("\r" and the erase-line sequence ESC [ K).
bool FortschrittszeileMoeglich();

// What a system error (errno) means for the user.
enum class Fehlerart {
    Fehlt, KeineBerechtigung, PfadteilKeinOrdner, ZuVieleVerweise, NameZuLang, KeinPlatz, KontingentErschoepft,
    ZuGross, NurLesbaresDateisystem, IstOrdner, EinAusgabe, KeinKanal, LeserFort, Andere
};
Fehlerart FehlerartVon(int fehler);
// The system's own description of an error.
std::string Fehlerbeschreibung(int fehler);

}  // namespace kelmo
