#include "kelmoGLOBAL.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

mode_t neueDateiRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return static_cast<mode_t>(0666 & ~maske);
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
    if (Dateiname.empty())
        return false;

    // Write through a link to the file it names, so the link stays.
    std::string ziel = Dateiname;
    struct stat lst{};
    if (::lstat(ziel.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char echt[PATH_MAX];
        if (::realpath(ziel.c_str(), echt) != nullptr)
            ziel = echt;
    }

    struct stat alt{};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    if (vorhanden && (!S_ISREG(alt.st_mode) || ohneSchreibrecht(alt)))
        return false;

    // The new record goes to a temporary file beside the old one and then
    // takes its place in one step, so a failure never costs the old file.
    std::string vorlage = ordnerVon(ziel) + "/.kelmo-XXXXXX";
    int fd = ::mkstemp(vorlage.data());
    if (fd < 0)
        return false;
    const mode_t rechte = vorhanden ? (alt.st_mode & 07777) : neueDateiRechte();
    bool ok = ::fchmod(fd, rechte) == 0;
    if (ok && vorhanden && (alt.st_uid != ::geteuid() || alt.st_gid != ::getegid())) {
        // Best effort: keep the owner when root saves somebody else's file.
        if (::fchown(fd, alt.st_uid, alt.st_gid) == 0)
            ok = ::fchmod(fd, rechte) == 0;
    }
    ok = ok && allesSchreiben(fd, reinterpret_cast<const unsigned char*>(&Daten), SatzGroesse);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(vorlage.c_str(), ziel.c_str()) == 0;
    if (!ok) {
        ::unlink(vorlage.c_str());
        return false;
    }
    const int ordner = ::open(ordnerVon(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

void AlleUnbeantwortet()
{
    for (auto& a : Daten.Antwort)
        a = KeineAntwort;
}

}  // namespace kelmo
