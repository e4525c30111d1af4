#include "kelmoGLOBAL.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmo {

TAntwortSatz Daten{};
bool ErsterStart = false;
bool GrafikenSpeichern = false;
std::string Kurzname;

namespace {

// The read-only state is taken from the permission bits, so that it holds
// for every user, root included.
bool ohneSchreibrecht(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Reads until `anzahl` bytes or the end of the file; false on an error.
bool allesLesen(int fd, unsigned char* ziel, std::size_t anzahl, std::size_t& gelesen)
{
    gelesen = 0;
    while (gelesen < anzahl) {
        ssize_t n = ::read(fd, ziel + gelesen, anzahl - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        gelesen += static_cast<std::size_t>(n);
    }
    return true;
}

bool allesSchreiben(int fd, const unsigned char* quelle, std::size_t anzahl)
{
    std::size_t geschrieben = 0;
    while (geschrieben < anzahl) {
        ssize_t n = ::write(fd, quelle + geschrieben, anzahl - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ordnerVon(const std::string& pfad)
{
    const auto pos = pfad.find_last_of('/');
    if (pos == std::string::npos)
        return ".";
    if (pos == 0)
        return "/";
    return pfad.substr(0, pos);
}

// The file a save goes to: links are followed to the name they give, also
// when no file of that name exists yet, so the links stay. False for a loop.
bool verweisZiel(const std::string& name, std::string& ziel)
{
    ziel = name;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat st{};
        if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string inhalt(PATH_MAX, '\0');
        const ssize_t n = ::readlink(ziel.c_str(), inhalt.data(), inhalt.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= inhalt.size())
            return false;
        inhalt.resize(static_cast<std::size_t>(n));
        ziel = inhalt.front() == '/' ? inhalt : ordnerVon(ziel) + "/" + inhalt;
    }
    return false;
}

// A new file under a name nobody uses, in `ordner`, with the permissions
// any new file of this user gets.
int neueTemporaereDatei(const std::string& ordner, std::string& name)
{
    static constexpr char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The name need not be secret, only unused: O_EXCL decides.
    static std::minstd_rand zufall(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = ordner + "/.kelmo-";
        for (int i = 0; i < 8; ++i)
            name += zeichen[zufall() % (sizeof zeichen - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

enum class Schritt { Fertig, Anlegen, Rechte, Schreiben, Umbenennen };

struct Ausgang {
    Schritt schritt;  // the step that failed, or Fertig
    int fehler = 0;   // its errno
};

// The safe way to a new file content: a temporary file beside the target,
// written and flushed, then renamed over the target's name. `alt` is the
// file being replaced, whose owner and permissions the new one keeps.
Ausgang ueberTemporaereDatei(const std::string& ziel, const void* daten, std::size_t anzahl,
                             const struct stat* alt)
{
    std::string temporaer;
    const int fd = neueTemporaereDatei(ordnerVon(ziel), temporaer);
    if (fd < 0)
        return {Schritt::Anlegen, errno};
    Ausgang aus{Schritt::Fertig};
    const auto scheitern = [&aus](Schritt s) {
        if (aus.schritt == Schritt::Fertig)
            aus = {s, errno};
    };
    if (alt) {
        if (alt->st_uid != ::geteuid() || alt->st_gid != ::getegid())
            (void)::fchown(fd, alt->st_uid, alt->st_gid);  // only root may, and only root needs to
        struct stat neu{};
        // Only a change of the permissions is asked for: a file system that
        // keeps none refuses every change, but needs none either.
        if (::fstat(fd, &neu) != 0 || ((neu.st_mode & 07777) != (alt->st_mode & 07777)
                                       && ::fchmod(fd, alt->st_mode & 07777) != 0))
            scheitern(Schritt::Rechte);
    }
    if (aus.schritt == Schritt::Fertig
        && (!allesSchreiben(fd, static_cast<const unsigned char*>(daten), anzahl) || ::fsync(fd) != 0))
        scheitern(Schritt::Schreiben);
    if (::close(fd) != 0)
        scheitern(Schritt::Schreiben);
    if (aus.schritt == Schritt::Fertig && ::rename(temporaer.c_str(), ziel.c_str()) != 0)
        scheitern(Schritt::Umbenennen);
    if (aus.schritt != Schritt::Fertig) {
        ::unlink(temporaer.c_str());
        return aus;
    }
    const int ordner = ::open(ordnerVon(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return aus;
}

// Replacing the file was refused for a reason that does not keep the user
// from writing the file itself.
bool ersetzenVersperrt(const Ausgang& aus)
{
    switch (aus.schritt) {
    case Schritt::Rechte:
        return true;
    case Schritt::Anlegen:     // a folder the user may not write
    case Schritt::Umbenennen:  // a sticky folder and a file of somebody else
        return aus.fehler == EACCES || aus.fehler == EPERM;
    default:
        return false;
    }
}

// The record written into the existing file itself, which is then cut to
// the record's length. `alt` is what the file was when it was checked.
bool imOrtSchreiben(const std::string& ziel, const struct stat& alt)
{
    const int fd = ::open(ziel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == alt.st_dev && st.st_ino == alt.st_ino;
    ok = ok && allesSchreiben(fd, reinterpret_cast<const unsigned char*>(&Daten), SatzGroesse);
    ok = ok && ::ftruncate(fd, static_cast<off_t>(SatzGroesse)) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

namespace {

Lesebefund befundAus(const struct stat& st, Lesebefund::Art art)
{
    Lesebefund b;
    b.art = art;
    b.groesse = static_cast<std::int64_t>(st.st_size);
    b.kennung = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    b.geaendert = static_cast<std::int64_t>(st.st_mtime);
    return b;
}

Lesebefund systemfehler(int fehler)
{
    Lesebefund b;
    b.fehler = fehler;
    return b;
}

// Whatever a name refers to, looked at without opening it.
std::optional<Lesebefund> keineDatei(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return befundAus(st, Lesebefund::Art::Ordner);
    if (!S_ISREG(st.st_mode))
        return befundAus(st, Lesebefund::Art::KeineGewoehnlicheDatei);
    return std::nullopt;
}

}  // namespace

Lesebefund SatzLesen(const std::string& datei, TAntwortSatz& satz, Leseregel regel)
{
    if (datei.empty())
        return systemfehler(ENOENT);
    const bool nurLesen = regel == Leseregel::NurLesen;
    struct stat vorher{};
    if (nurLesen) {
        // Opening alone can have effects on a device or a FIFO (a writer
        // waiting on the other end): such a name is not opened at all.
        if (::stat(datei.c_str(), &vorher) != 0)
            return systemfehler(errno);
        if (auto b = keineDatei(vorher))
            return *b;
    }
    // O_NONBLOCK: should the name have become a FIFO meanwhile, opening it
    // does not wait for a writer.
    const int fd = ::open(datei.c_str(), (nurLesen ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int fehler = errno;
        struct stat st{};
        if (::stat(datei.c_str(), &st) == 0) {
            if (auto b = keineDatei(st))
                return *b;
            if (!nurLesen && ohneSchreibrecht(st))
                return befundAus(st, Lesebefund::Art::OhneSchreibrecht);
        }
        return systemfehler(fehler);
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int fehler = errno;
        ::close(fd);
        return systemfehler(fehler);
    }
    Lesebefund b = befundAus(st, Lesebefund::Art::Gelesen);
    if (auto keine = keineDatei(st))
        b = *keine;
    else if (nurLesen && (st.st_dev != vorher.st_dev || st.st_ino != vorher.st_ino))
        b.art = Lesebefund::Art::KeineGewoehnlicheDatei;  // replaced between look and open
    else if (!nurLesen && ohneSchreibrecht(st))
        b.art = Lesebefund::Art::OhneSchreibrecht;
    else if (st.st_size < static_cast<off_t>(SatzGroesse) || (nurLesen && st.st_size != static_cast<off_t>(SatzGroesse)))
        b.art = Lesebefund::Art::FalscheGroesse;

    // One byte more than a record is asked for, to see a file that grew.
    unsigned char puffer[SatzGroesse + 1];
    if (b) {
        const std::size_t anzahl = nurLesen ? SatzGroesse + 1 : SatzGroesse;
        std::size_t gelesen = 0;
        if (!allesLesen(fd, puffer, anzahl, gelesen)) {
            b.art = Lesebefund::Art::Systemfehler;
            b.fehler = errno;
        } else if (gelesen != SatzGroesse) {
            b.art = Lesebefund::Art::FalscheGroesse;
            b.groesse = static_cast<std::int64_t>(gelesen);
        }
    }
    if (::close(fd) != 0 && b) {
        b.art = Lesebefund::Art::Systemfehler;
        b.fehler = errno;
    }
    if (b)
        std::memcpy(&satz, puffer, SatzGroesse);
    return b;
}

std::optional<Schaden> SchadenIn(const TAntwortSatz& satz)
{
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const std::int32_t a = satz.Antwort[n - 1];
        if (a < KeineAntwort || a > 4)
            return Schaden{n, 0, a};
    }
    const std::uint8_t teile[] = {satz.Teil1Fertig, satz.Teil2Fertig};
    for (int t = 1; t <= 2; ++t)
        if (teile[t - 1] > 1)
            return Schaden{0, t, teile[t - 1]};
    return std::nullopt;
}

bool DatenLesen(const std::string& Dateiname)
{
    return static_cast<bool>(SatzLesen(Dateiname, Daten, Leseregel::Fortsetzen));
}

bool DatenSchreiben(const std::string& Dateiname)
{
    std::string ziel;
    if (Dateiname.empty() || !verweisZiel(Dateiname, ziel))
        return false;

    struct stat alt{};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    if (vorhanden) {
        if (!S_ISREG(alt.st_mode) || ohneSchreibrecht(alt))
            return false;
        // A file this user may not write is not replaced either, though the
        // folder would allow it.
        if (::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0)
            return false;
        // Every name of the file is to see the new answers.
        if (alt.st_nlink > 1)
            return imOrtSchreiben(ziel, alt);
    }

    // The new record goes to a temporary file beside the old one and then
    // takes its place in one step, so a failure never costs the old file.
    const Ausgang aus = ueberTemporaereDatei(ziel, &Daten, SatzGroesse, vorhanden ? &alt : nullptr);
    if (vorhanden && ersetzenVersperrt(aus))
        return imOrtSchreiben(ziel, alt);
    return aus.schritt == Schritt::Fertig;
}

Schreibergebnis DateiErsetzen(const std::string& name, const void* daten, std::size_t anzahl)
{
    struct stat st{};
    if (name.empty() || (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)))
        return Schreibergebnis::NichtAngelegt;
    switch (ueberTemporaereDatei(name, daten, anzahl, nullptr).schritt) {
    case Schritt::Fertig:
        return Schreibergebnis::Geschrieben;
    case Schritt::Schreiben:
        return Schreibergebnis::NichtGeschrieben;
    default:
        return Schreibergebnis::NichtAngelegt;
    }
}

void AlleUnbeantwortet()
{
    for (auto& a : Daten.Antwort)
        a = KeineAntwort;
}

}  // namespace kelmo
