#include "kelmoGLOBAL.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

bool allesLesen(int fd, unsigned char* ziel, std::size_t anzahl)
{
    std::size_t gelesen = 0;
    while (gelesen < anzahl) {
        ssize_t n = ::read(fd, ziel + gelesen, anzahl - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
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

bool DatenLesen(const std::string& Dateiname)
{
    if (Dateiname.empty())
        return false;
    // No lock is taken: other programs stay free to use the file.
    const int fd = ::open(Dateiname.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !ohneSchreibrecht(st);
    unsigned char puffer[SatzGroesse];
    ok = ok && allesLesen(fd, puffer, SatzGroesse);
    ok = (::close(fd) == 0) && ok;
    if (ok)
        std::memcpy(&Daten, puffer, SatzGroesse);
    return ok;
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
