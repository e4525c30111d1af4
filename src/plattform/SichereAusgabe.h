// The one way every program writes an output file: the data file, the
// evaluation's pictures and the report's PDF and CSV. Part of the platform's
// file interface: the rules below are those of the Linux implementation;
// the Qt one keeps what Qt's own file classes can (see its source).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelmo {

// The file a name leads to when its links are followed the way the kernel
// guards the last one in shared folders: a link in a sticky folder that
// everyone may write is followed only when it belongs to the running user or
// to the folder's owner - every link on the way alike, the name's last part,
// a folder in it and each link met in what a link names. The name as it
// stands when it holds no link; a path without links, up to a part that
// does not exist yet, when it does; "/proc/self/fd/N" for a name that leads
// to one of the process's descriptors (//dev/stdout, a link to /dev/fd/1).
// nullopt with `fehler` set (EACCES for a link not to be followed, ELOOP,
// ...) otherwise.
std::optional<std::string> VerweisenFolgen(const std::string& name, int& fehler);

// Removes what saves killed at the moment of replacing a file left in
// `ordner`: their hidden ".kelmo-" files (of this user) that no save under
// way holds; where the file system keeps no locks, all of them, so only for
// a folder into which nothing else is being saved then. Every save does this
// once per folder and process by itself (there, without locks, for files
// older than a minute).
void VerwaisteEntfernen(const std::string& ordner);

// Writes an output so that it either appears whole or not at all: into an
// unnamed temporary file beside the target (a hidden ".kelmo-" file where
// the file system has no unnamed ones, which only its user may read until it
// takes the name), flushed to disk, which then takes the name in one step. Until then, and after any failure, an earlier file
// of that name stays as it was and nothing of the new one is left.
class SichereAusgabe {
public:
    // Folgen: a link is followed to its target (data file, report outputs),
    // by the rule of VerweisenFolgen; Ersetzen: a link of that name is itself
    // replaced (pictures), the links on the way to it judged by that rule.
    enum class Verweis { Folgen, Ersetzen };
    // Schreiben: a FIFO, a character device, "/dev/stdout", "/dev/stderr",
    // "/dev/fd/N", "/proc/self/fd/N" (also spelt otherwise, or through a
    // link) and "-" (standard output) are written into as a stream - nothing
    // is renamed over them, and an inherited descriptor keeps its offset and
    // append mode; a descriptor only when the program was started with it,
    // never one it opened itself; Ablehnen: such a name is refused ("-" is
    // then an ordinary file name). A file no rename may replace (another
    // user's in a sticky folder, one marked immutable or append-only or in
    // such a folder, a name something is mounted on) is refused as it is
    // opened (Umbenennen), so that no output of a run takes its name while
    // another cannot take its own.
    enum class Strom { Schreiben, Ablehnen };
    // The step that failed: creating the temporary file, giving it the old
    // file's owner and permissions, writing or flushing, taking the name,
    // a link not to be followed, a name that is no file to be written, or
    // a wait for a stream (opening, writing) given up as the run was
    // cancelled (see Signale.h).
    enum class Schritt { Fertig, Anlegen, Rechte, Schreiben, Umbenennen, Verweis, KeineDatei, Abgebrochen };

    SichereAusgabe();
    ~SichereAusgabe();  // an output not committed is discarded
    SichereAusgabe(const SichereAusgabe&) = delete;
    SichereAusgabe& operator=(const SichereAusgabe&) = delete;

    bool oeffnen(const std::string& name, Verweis verweis, Strom strom);
    // Every write is checked; after the first failure nothing more is written.
    // A pipe whose reader has gone is a failure (EPIPE), not the end of the
    // program.
    bool schreiben(const void* daten, std::size_t anzahl);
    // Files: every byte written and flushed to disk, under no name yet, so
    // that what can fail has failed before any output of a run takes its
    // name; streams: nothing to do. Once called, abschliessen() only names
    // the file.
    bool sichern();
    // Files: sichern() where it was not called, then the name in one step;
    // streams: flushed.
    bool abschliessen();
    void verwerfen();

    bool istStrom() const;
    Schritt schritt() const;
    // The system's error (errno) of the step that failed.
    int fehler() const;
    // The bytes the system took so far: a stream that failed got this many.
    std::uint64_t ausgegeben() const;
    // The file the output goes to, after links.
    const std::string& ziel() const;

private:
    // The state of an output, as the implementation keeps it.
    struct Innen;
    std::unique_ptr<Innen> d;
};

}  // namespace kelmo
