#include "SichereAusgabe.h"

#include "Posix.h"
#include "Signale.h"
#include "Stromname.h"
#include "Verweisweg.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <csignal>
#include <pthread.h>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmo {

namespace {

// Larger writes go straight to the file; smaller ones are gathered first.
constexpr std::size_t PufferGroesse = 64 * 1024;
constexpr char Praefix[] = ".kelmo-";
constexpr std::size_t ZufallsLaenge = 8;
constexpr char Zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Where a file system keeps no locks, a hidden file older than this is
// taken for a leftover of a killed save.
constexpr std::time_t VerwaistNach = 60;

std::string ordnerVon(const std::string& pfad)
{
    const auto pos = pfad.find_last_of('/');
    if (pos == std::string::npos)
        return ".";
    if (pos == 0)
        return "/";
    return pfad.substr(0, pos);
}

// A hidden name in `ordner` that is not in use yet, as far as one can tell;
// O_EXCL or linkat decides.
std::string verborgenerName(const std::string& ordner)
{
    // The name need not be secret, only unused.
    static thread_local std::minstd_rand zufall(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
    std::string name = ordner + "/" + Praefix;
    for (std::size_t i = 0; i < ZufallsLaenge; ++i)
        name += Zeichen[zufall() % (sizeof Zeichen - 1)];
    return name;
}

bool istVerborgenerName(const char* name)
{
    const std::size_t praefix = sizeof Praefix - 1;
    if (std::strncmp(name, Praefix, praefix) != 0 || std::strlen(name) != praefix + ZufallsLaenge)
        return false;
    return std::strspn(name + praefix, Zeichen) == ZufallsLaenge;
}

// A save holds a lock on its file for as long as the file has a hidden
// name, and the lock goes with the process: a hidden file nobody holds is a
// leftover of a save that was killed. Open file description locks, so that
// no other descriptor of the process can give the lock up.
bool sperren(int fd)
{
    struct flock sperre{};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &sperre) == 0;
}

// Removes the hidden files of this user in `ordner` that saves killed at the
// moment of replacing a file left behind: those no save holds, or where the
// file system keeps no locks, those older than `grenze`.
void verwaisteEntfernen(const std::string& ordner, std::time_t grenze)
{
    DIR* d = ::opendir(ordner.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        struct stat st{};
        if (!istVerborgenerName(e->d_name) || ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct flock sperre{};
        sperre.l_type = F_RDLCK;
        sperre.l_whence = SEEK_SET;
        const bool frei = ::fcntl(fd, F_OFD_SETLK, &sperre) == 0;
        const bool ohneSperren = !frei && errno != EAGAIN && errno != EACCES;
        struct stat offen{};
        // Still the file looked at, not one a save has just put there.
        if ((frei || (ohneSperren && st.st_mtime < grenze)) && ::fstat(fd, &offen) == 0 && offen.st_ino == st.st_ino
            && offen.st_dev == st.st_dev)
            ::unlinkat(::dirfd(d), e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// Once per folder and process: a run that writes many files into one folder
// (the PDFs per person) looks for leftovers once.
void einmalAufraeumen(const std::string& ordner)
{
    static std::mutex schutz;  // saves of several threads (KELMOSammlung)
    static std::set<std::pair<dev_t, ino_t>> aufgeraeumt;
    struct stat st{};
    if (::stat(ordner.c_str(), &st) != 0)
        return;
    if (const std::lock_guard gesperrt(schutz); !aufgeraeumt.insert({st.st_dev, st.st_ino}).second)
        return;
    verwaisteEntfernen(ordner, std::time(nullptr) - VerwaistNach);
}

// Every signal the process can hold back waits while a file has a hidden
// name, so that none ends the program before the name is given up again;
// only SIGKILL (and a crash) cannot wait, whose leftover the next save in
// that folder removes.
class SignaleZurueck {
public:
    SignaleZurueck()
    {
        sigset_t alle;
        ::sigfillset(&alle);
        ::pthread_sigmask(SIG_BLOCK, &alle, &m_alt);
    }
    ~SignaleZurueck() { ::pthread_sigmask(SIG_SETMASK, &m_alt, nullptr); }
    SignaleZurueck(const SignaleZurueck&) = delete;
    SignaleZurueck& operator=(const SignaleZurueck&) = delete;

private:
    sigset_t m_alt;
};

// Why the existing file (or link) `ziel` cannot be replaced by a rename,
// as errno, or 0: another user's file in a sticky folder for anyone but the
// folder's owner and root, a file or folder marked immutable or append-only
// (chattr +i, +a; root too), a name something is mounted on. Asked as the
// output is opened and again before the name is taken.
int ersetzenVerwehrt(const std::string& ziel)
{
    struct statx datei{}, ordner{};
    if (::statx(AT_FDCWD, ziel.c_str(), AT_SYMLINK_NOFOLLOW, STATX_UID, &datei) != 0
        || ::statx(AT_FDCWD, ordnerVon(ziel).c_str(), 0, STATX_UID | STATX_MODE, &ordner) != 0)
        return 0;  // nothing there to replace, or nothing to tell: the rename says
    const auto markiert = [](const struct statx& st, std::uint64_t merkmal) {
        return (st.stx_attributes_mask & st.stx_attributes & merkmal) != 0;
    };
    if (markiert(datei, STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND) || markiert(ordner, STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND))
        return EPERM;
    if (markiert(datei, STATX_ATTR_MOUNT_ROOT))
        return EBUSY;
    const uid_t ich = ::geteuid();
    if (ich != 0 && datei.stx_uid != ich && (ordner.stx_mode & S_ISVTX) && ordner.stx_uid != ich)
        return EPERM;
    return 0;
}

// A new hidden file in `ordner` that only its user may read or write, held
// (see sperren) where the file system keeps locks. It gets its final
// permissions only as it takes the target's name.
int neueBenannteDatei(const std::string& ordner, std::string& name)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = verborgenerName(ordner);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0 || !sperren(fd))
            return fd;
        // Taken for a leftover before the lock was there: another name.
        struct stat offen{}, benannt{};
        if (::fstat(fd, &offen) == 0 && ::lstat(name.c_str(), &benannt) == 0 && offen.st_ino == benannt.st_ino
            && offen.st_dev == benannt.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The permissions a new file of this user gets (0666 less the umask), read
// from /proc: umask() would change them for every thread of the program for
// a moment. Without /proc it is changed, to the strictest, and back.
mode_t NeueDateiRechte()
{
    mode_t maske = 0;
    bool gelesen = false;
    if (const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char text[4096];
        std::size_t laenge = 0;
        for (ssize_t n = 0; laenge < sizeof text - 1; laenge += static_cast<std::size_t>(n)) {
            n = ::read(fd, text + laenge, sizeof text - 1 - laenge);
            if (n < 0 && errno == EINTR) {
                n = 0;
                continue;
            }
            if (n <= 0)
                break;
        }
        ::close(fd);
        text[laenge] = '\0';
        if (const char* zeile = std::strstr(text, "\nUmask:")) {
            char* ende = nullptr;
            const long wert = std::strtol(zeile + 7, &ende, 8);
            gelesen = ende != zeile + 7 && wert >= 0 && wert <= 0777;
            maske = static_cast<mode_t>(wert);
        }
    }
    if (!gelesen) {
        maske = ::umask(0777);
        ::umask(maske);
    }
    return 0666 & ~maske;
}

// Writing into a pipe whose reader has gone raises SIGPIPE, which would end
// the program before the failure could be told: the signal is held back for
// the write, and one the write raised is taken off again.
class OhneSigpipe {
public:
    OhneSigpipe()
    {
        ::sigemptyset(&m_pipe);
        ::sigaddset(&m_pipe, SIGPIPE);
        sigset_t anstehend;
        ::sigpending(&anstehend);
        m_schonAnstehend = ::sigismember(&anstehend, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_alt);
    }
    ~OhneSigpipe()
    {
        sigset_t anstehend;
        if (!m_schonAnstehend && ::sigpending(&anstehend) == 0 && ::sigismember(&anstehend, SIGPIPE) == 1) {
            const timespec sofort{};
            while (::sigtimedwait(&m_pipe, nullptr, &sofort) < 0 && errno == EINTR) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &m_alt, nullptr);
    }
    OhneSigpipe(const OhneSigpipe&) = delete;
    OhneSigpipe& operator=(const OhneSigpipe&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_alt;
    bool m_schonAnstehend = false;
};

}  // namespace

bool AllesSchreiben(int fd, const void* daten, std::size_t anzahl, std::uint64_t* gezaehlt)
{
    const auto* quelle = static_cast<const unsigned char*>(daten);
    std::size_t geschrieben = 0;
    while (geschrieben < anzahl) {
        if (AbbruchSignal() != 0) {
            errno = EINTR;
            return false;
        }
        const ssize_t n = ::write(fd, quelle + geschrieben, anzahl - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        geschrieben += static_cast<std::size_t>(n);
        if (gezaehlt)
            *gezaehlt += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::optional<std::string> VerweisenFolgen(const std::string& name, int& fehler)
{
    struct stat st{};  // of the link met last
    const auto istVerweis = [&st](const std::string& pfad) {
        return ::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    };
    const auto inhalt = [&st](const std::string& pfad, const std::string& ordner,
                              int& fehler) -> std::optional<std::string> {
        struct stat ost{};
        if (::stat(ordner.c_str(), &ost) != 0) {
            fehler = errno;
            return std::nullopt;
        }
        // Somebody else's link in a folder everyone may write could point
        // anywhere: the kernel's rule for such links, whatever it is set to.
        const bool geteilt = (ost.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
        if (geteilt && st.st_uid != ::geteuid() && st.st_uid != ost.st_uid) {
            fehler = EACCES;
            return std::nullopt;
        }
        std::string ziel(PATH_MAX, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= ziel.size()) {
            fehler = n < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        ziel.resize(static_cast<std::size_t>(n));
        return ziel;
    };
    return VerweisenFolgenMit(name, fehler, istVerweis, inhalt);
}

void VerwaisteEntfernen(const std::string& ordner)
{
    verwaisteEntfernen(ordner, std::numeric_limits<std::time_t>::max());
}

struct SichereAusgabe::Innen {
    bool oeffnen(const std::string& name, Verweis verweis, Strom strom);
    bool schreiben(const void* daten, std::size_t anzahl);
    bool sichern();
    bool abschliessen();
    void verwerfen();
    bool scheitern(Schritt schritt, int fehler);
    bool ausgeben(const void* daten, std::size_t anzahl);
    bool pufferLeeren();
    bool dateiAnlegen(const struct stat* alt);
    bool namenGeben();

    int m_fd = -1;
    bool m_strom = false;
    bool m_offen = false;
    bool m_gesichert = false;  // on disk, only the name to take
    std::uint64_t m_ausgegeben = 0;
    std::string m_ziel;
    std::string m_temporaer;  // the hidden name of a named temporary file
    mode_t m_rechte = 0;         // a named one's permissions once it takes the target's name
    bool m_alteRechte = false;   // those of the file it replaces: they must be given
    std::vector<unsigned char> m_puffer;
    Schritt m_schritt = Schritt::Fertig;
    int m_fehler = 0;
};

bool SichereAusgabe::Innen::scheitern(Schritt schritt, int fehler)
{
    if (fehler == EINTR && AbbruchSignal() != 0)
        schritt = Schritt::Abgebrochen;
    if (m_schritt == Schritt::Fertig) {
        m_schritt = schritt;
        m_fehler = fehler;
    }
    verwerfen();
    return false;
}

void SichereAusgabe::Innen::verwerfen()
{
    m_puffer.clear();
    m_puffer.shrink_to_fit();
    // The hidden name goes while the file is still held.
    if (!m_temporaer.empty())
        ::unlink(m_temporaer.c_str());
    m_temporaer.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_offen = false;
    m_gesichert = false;
}

bool SichereAusgabe::Innen::oeffnen(const std::string& name, Verweis verweis, Strom strom)
{
    verwerfen();
    m_schritt = Schritt::Fertig;
    m_fehler = 0;
    m_strom = false;
    m_ausgegeben = 0;
    m_ziel = name;
    if (name.empty())
        return scheitern(Schritt::KeineDatei, ENOENT);

    // Every link on the way is judged; a link of the name itself is
    // followed (Folgen) or replaced itself (Ersetzen).
    if (StromNummer(name) < 0) {
        int fehler = 0;
        const auto ziel = AusgabezielMit(name, verweis == Verweis::Ersetzen, fehler, VerweisenFolgen);
        if (!ziel)
            return scheitern(Schritt::Verweis, fehler);
        m_ziel = *ziel;
    }
    if (const int geerbt = StromNummer(m_ziel); geerbt >= 0) {
        if (strom == Strom::Ablehnen)
            return scheitern(Schritt::KeineDatei, EINVAL);
        // Only a descriptor the program was started with: all those it opens
        // itself close on exec, such as another output's temporary file.
        const int merkmale = ::fcntl(geerbt, F_GETFD);
        if (merkmale < 0 || (geerbt > STDERR_FILENO && (merkmale & FD_CLOEXEC)))
            return scheitern(Schritt::Anlegen, EBADF);
        // A copy of the inherited descriptor: its offset and append mode
        // are the ones the caller's shell set up.
        const int fd = ::fcntl(geerbt, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return scheitern(Schritt::Anlegen, errno);
        const int modus = ::fcntl(fd, F_GETFL);
        if (modus < 0 || (modus & O_ACCMODE) == O_RDONLY) {
            ::close(fd);
            return scheitern(Schritt::Anlegen, EBADF);
        }
        m_fd = fd;
        m_strom = m_offen = true;
        return true;
    }

    struct stat alt{};
    const bool vorhanden = ::lstat(m_ziel.c_str(), &alt) == 0;
    if (vorhanden && !S_ISREG(alt.st_mode) && !S_ISLNK(alt.st_mode)) {
        // Never renamed over: a folder, a device, a pipe.
        if (strom == Strom::Ablehnen || !(S_ISFIFO(alt.st_mode) || S_ISCHR(alt.st_mode)))
            return scheitern(Schritt::KeineDatei, S_ISDIR(alt.st_mode) ? EISDIR : EINVAL);
        // A FIFO waits here for its reader, as long as the run goes on.
        int fd = -1;
        do
            fd = ::open(m_ziel.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
        while (fd < 0 && errno == EINTR && AbbruchSignal() == 0);
        if (fd < 0)
            return scheitern(Schritt::Anlegen, errno);
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
            ::close(fd);
            return scheitern(Schritt::KeineDatei, EINVAL);
        }
        m_fd = fd;
        m_strom = m_offen = true;
        return true;
    }
    if (vorhanden)
        if (const int fehler = ersetzenVerwehrt(m_ziel))
            return scheitern(Schritt::Umbenennen, fehler);
    return dateiAnlegen(vorhanden && S_ISREG(alt.st_mode) && verweis == Verweis::Folgen ? &alt : nullptr);
}

bool SichereAusgabe::Innen::dateiAnlegen(const struct stat* alt)
{
    const std::string ordner = ordnerVon(m_ziel);
    einmalAufraeumen(ordner);
    // An unnamed file: a save killed at any moment leaves nothing behind.
    // It takes its name through /proc, without which it could take none.
    if (::access("/proc/self/fd", X_OK) == 0)
        m_fd = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    else
        errno = EOPNOTSUPP;
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        m_fd = neueBenannteDatei(ordner, m_temporaer);
        if (m_fd < 0)
            m_temporaer.clear();
    }
    if (m_fd < 0)
        return scheitern(Schritt::Anlegen, errno);
    m_offen = true;
    if (alt && (alt->st_uid != ::geteuid() || alt->st_gid != ::getegid()))
        (void)::fchown(m_fd, alt->st_uid, alt->st_gid);  // only root may, and only root needs to
    if (!m_temporaer.empty()) {
        // Others may find a named file: it keeps only its user's permissions
        // until it takes the name (namenGeben).
        m_alteRechte = alt != nullptr;
        m_rechte = alt ? alt->st_mode & 07777 : NeueDateiRechte();
    } else if (alt) {
        struct stat neu{};
        // Only a change of the permissions is asked for: a file system that
        // keeps none refuses every change, but needs none either.
        if (::fstat(m_fd, &neu) != 0
            || ((neu.st_mode & 07777) != (alt->st_mode & 07777) && ::fchmod(m_fd, alt->st_mode & 07777) != 0))
            return scheitern(Schritt::Rechte, errno);
    }
    m_puffer.reserve(PufferGroesse);
    return true;
}

bool SichereAusgabe::Innen::ausgeben(const void* daten, std::size_t anzahl)
{
    std::optional<OhneSigpipe> abwehr;
    if (m_strom)
        abwehr.emplace();
    if (!AllesSchreiben(m_fd, daten, anzahl, &m_ausgegeben))
        return scheitern(Schritt::Schreiben, errno);
    return true;
}

bool SichereAusgabe::Innen::pufferLeeren()
{
    if (!m_puffer.empty() && !ausgeben(m_puffer.data(), m_puffer.size()))
        return false;
    m_puffer.clear();
    return true;
}

bool SichereAusgabe::Innen::schreiben(const void* daten, std::size_t anzahl)
{
    if (!m_offen)
        return false;
    m_gesichert = false;
    if (m_puffer.size() + anzahl > PufferGroesse && !pufferLeeren())
        return false;
    if (anzahl >= PufferGroesse)
        return ausgeben(daten, anzahl);
    const auto* quelle = static_cast<const unsigned char*>(daten);
    m_puffer.insert(m_puffer.end(), quelle, quelle + anzahl);
    return true;
}

bool SichereAusgabe::Innen::namenGeben()
{
    // The file stays open, and so held, until it has its name.
    if (!m_temporaer.empty()) {
        // A file system that keeps no permissions refuses every change: a new
        // file then keeps what it shows, which it had from the start.
        struct stat jetzt{};
        if (::fstat(m_fd, &jetzt) != 0
            || ((jetzt.st_mode & 07777) != m_rechte && ::fchmod(m_fd, m_rechte) != 0 && m_alteRechte))
            return scheitern(Schritt::Rechte, errno);
        const SignaleZurueck warten;
        if (::rename(m_temporaer.c_str(), m_ziel.c_str()) != 0)
            return scheitern(Schritt::Umbenennen, errno);
        m_temporaer.clear();
        return true;
    }
    // The unnamed file gets the name straight away where it is free, else a
    // hidden one first, which then replaces the old file in one step.
    const std::string eigenes = "/proc/self/fd/" + std::to_string(m_fd);
    if (::linkat(AT_FDCWD, eigenes.c_str(), AT_FDCWD, m_ziel.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return scheitern(Schritt::Umbenennen, errno);
    const std::string ordner = ordnerVon(m_ziel);
    sperren(m_fd);  // where the file system keeps no locks, the age tells
    const SignaleZurueck warten;
    for (int versuch = 0; versuch < 100; ++versuch) {
        const std::string verborgen = verborgenerName(ordner);
        if (::linkat(AT_FDCWD, eigenes.c_str(), AT_FDCWD, verborgen.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return scheitern(Schritt::Umbenennen, errno);
        }
        m_temporaer = verborgen;  // removed again should the rename fail
        if (::rename(verborgen.c_str(), m_ziel.c_str()) != 0)
            return scheitern(Schritt::Umbenennen, errno);
        m_temporaer.clear();
        return true;
    }
    return scheitern(Schritt::Umbenennen, EEXIST);
}

bool SichereAusgabe::Innen::sichern()
{
    if (!m_offen)
        return false;
    if (m_strom || m_gesichert)
        return true;
    // On disk before it takes the name: a crash never leaves a cut file.
    if (!pufferLeeren())
        return false;
    if (::fsync(m_fd) != 0)
        return scheitern(Schritt::Schreiben, errno);
    // Asked again (it was when opened): said now rather than when the name
    // is taken.
    if (const int fehler = ersetzenVerwehrt(m_ziel))
        return scheitern(Schritt::Umbenennen, fehler);
    m_gesichert = true;
    return true;
}

bool SichereAusgabe::Innen::abschliessen()
{
    if (!m_offen)
        return false;
    if (m_strom) {
        if (!pufferLeeren())
            return false;
        const int fd = m_fd;
        m_fd = -1;
        m_offen = false;
        return ::close(fd) == 0 || errno == EINTR || scheitern(Schritt::Schreiben, errno);
    }
    if (!sichern() || !namenGeben())
        return false;
    verwerfen();
    const int ordner = ::open(ordnerVon(m_ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

SichereAusgabe::SichereAusgabe() : d(std::make_unique<Innen>()) {}

SichereAusgabe::~SichereAusgabe() { d->verwerfen(); }

bool SichereAusgabe::oeffnen(const std::string& name, Verweis verweis, Strom strom)
{
    return d->oeffnen(name, verweis, strom);
}

bool SichereAusgabe::schreiben(const void* daten, std::size_t anzahl) { return d->schreiben(daten, anzahl); }

bool SichereAusgabe::sichern() { return d->sichern(); }

bool SichereAusgabe::abschliessen() { return d->abschliessen(); }

void SichereAusgabe::verwerfen() { d->verwerfen(); }

bool SichereAusgabe::istStrom() const { return d->m_strom; }

SichereAusgabe::Schritt SichereAusgabe::schritt() const { return d->m_schritt; }

int SichereAusgabe::fehler() const { return d->m_fehler; }

std::uint64_t SichereAusgabe::ausgegeben() const { return d->m_ausgegeben; }

const std::string& SichereAusgabe::ziel() const { return d->m_ziel; }

}  // namespace kelmo
