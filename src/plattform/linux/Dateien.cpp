/*
 * Looks up, reads, lists and rewrites files by direct system calls and hands the results back in
 * the program's own types. Lookups by name, by descriptor and by content share the two conversions
 * from struct stat, so their identities can be compared. Failures come back as an empty or false
 * result or in a field for them, often with the errno value. A Zwischendatei must be opened before
 * its device or a reading stream can be had, and leeren comes before zumLesen, which sees the file
 * and not the buffer in front of it.
 */
#include "Dateien.h"

#include "Posix.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmo {

namespace {

DateiKennung kennungAus(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), {}};
}

Dateistand standAus(const struct stat& st)
{
    Dateistand stand;
    stand.art = S_ISREG(st.st_mode) ? Dateistand::Art::Datei
        : S_ISDIR(st.st_mode)       ? Dateistand::Art::Ordner
                                    : Dateistand::Art::Anderes;
    stand.groesse = static_cast<std::int64_t>(st.st_size);
    stand.kennung = kennungAus(st);
    stand.geaendert = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stand.geaendertNs = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
    // The read-only state is taken from the permission bits, so that it
    // holds for every user, root included.
    stand.schreibbits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    stand.namen = static_cast<std::uint64_t>(st.st_nlink);
    return stand;
}

// Reads until `anzahl` bytes or the end of the file; false on an error.
bool allesLesen(int fd, unsigned char* ziel, std::size_t anzahl, std::size_t& gelesen)
{
    gelesen = 0;
    // One read may return less than asked. With `anzahl` 4096 and a file of 1000 bytes, the first
    // read gives 1000 and the second 0, so the result is true with `gelesen` at 1000. On false,
    // errno is still that of the failed read.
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

}  // namespace

std::optional<DateiKennung> KennungVon(const std::string& name)
{
    struct stat st{};
    if (name.empty() || ::stat(name.c_str(), &st) != 0)
        return std::nullopt;
    return kennungAus(st);
}

bool DieselbeDatei(const std::string& a, const std::string& b)
{
    const auto ka = KennungVon(a);
    // Without the test of `ka`, two names that both lead nowhere would compare equal, as nullopt
    // equals nullopt.
    return ka && ka == KennungVon(b);
}

std::optional<Dateistand> StandVon(const std::string& name, int& fehler)
{
    struct stat st{};
    if (::stat(name.c_str(), &st) != 0) {
        fehler = errno;
        return std::nullopt;
    }
    return standAus(st);
}

std::optional<Dateistand> StandDerStandardausgabe()
{
    struct stat st{};
    if (::fstat(STDOUT_FILENO, &st) != 0)
        return std::nullopt;
    return standAus(st);
}

Dateianfang DateianfangLesen(const std::string& name, bool schreibend, std::size_t hoechstens)
{
    Dateianfang anfang;
    // O_NONBLOCK: should the name have become a FIFO meanwhile, opening it
    // does not wait for a writer.
    const int fd = ::open(name.c_str(), (schreibend ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        anfang.fehler = errno;
        return anfang;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        anfang.fehler = errno;
        ::close(fd);
        return anfang;
    }
    anfang.stand = standAus(st);
    if (S_ISREG(st.st_mode)) {
        anfang.bytes.resize(hoechstens);
        std::size_t gelesen = 0;
        // After a read error the bytes that came before it are kept, and the error stands beside
        // them.
        if (!allesLesen(fd, anfang.bytes.data(), hoechstens, gelesen))
            anfang.lesefehler = errno;
        anfang.bytes.resize(gelesen);
    }
    if (::close(fd) != 0)
        anfang.schliessfehler = errno;
    return anfang;
}

std::vector<std::string> OrdnerInhalt(const std::string& ordner, int& fehler)
{
    std::vector<std::string> namen;
    DIR* d = ::opendir(ordner.c_str());
    if (!d) {
        fehler = errno;
        return namen;
    }
    // readdir returns null at the end as well as on an error, and only errno tells them apart. It
    // is cleared before each call, since storing a name may have changed it.
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            namen.emplace_back(e->d_name);
        errno = 0;
    }
    fehler = errno;
    ::closedir(d);
    // A list broken off by an error is not handed out in part; empty with `fehler` 0 means an
    // empty folder.
    if (fehler != 0)
        namen.clear();
    return namen;
}

bool OrdnerAnlegen(const std::string& name, int& fehler)
{
    if (::mkdir(name.c_str(), 0777) == 0)
        return true;
    fehler = errno;
    return false;
}

std::optional<std::string> EchterPfad(const std::string& name, int& fehler)
{
    char* pfad = ::realpath(name.c_str(), nullptr);
    if (!pfad) {
        fehler = errno;
        return std::nullopt;
    }
    std::string ergebnis(pfad);
    std::free(pfad);
    return ergebnis;
}

bool DarfSchreiben(const std::string& name)
{
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ImOrtSchreiben(const std::string& name, const DateiKennung& kennung, const void* daten, std::size_t anzahl)
{
    // No O_TRUNC: the content must stay untouched until the descriptor has proved to be the
    // regular file with the expected identity.
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && kennungAus(st) == kennung;
    ok = ok && AllesSchreiben(fd, daten, anzahl);
    // Cut only after writing: 100 new bytes over 300 old ones leave the last 200 to be dropped
    // here.
    ok = ok && ::ftruncate(fd, static_cast<off_t>(anzahl)) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

namespace {

// A file that remembers why a write failed, which QFile tells only as text.
class MerkendeDatei : public QFile {
public:
    int fehler = 0;
    // The first reason is kept. With errno at 0 it becomes EIO, so that a failure does not look
    // like none.
    void merken() { fehler = fehler ? fehler : errno ? errno : EIO; }

protected:
    qint64 writeData(const char* daten, qint64 anzahl) override
    {
        const qint64 n = QFile::writeData(daten, anzahl);
        if (n < 0)
            merken();
        return n;
    }
};

}  // namespace

struct Zwischendatei::Innen {
    MerkendeDatei datei;
};

Zwischendatei::Zwischendatei() : d(std::make_unique<Innen>()) {}

Zwischendatei::~Zwischendatei() = default;

std::string Zwischendatei::ordner()
{
    // Not QDir::tempPath(): it turns a byte that is no UTF-8 into U+FFFD,
    // and a folder that is not there into an empty name.
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir && *tmpdir ? std::string(tmpdir) : std::string("/tmp");
}

bool Zwischendatei::oeffnen(int& fehler)
{
    // A file without a name: nothing is left behind whatever happens to the
    // process.
    const QByteArray ordner = QByteArray::fromStdString(Zwischendatei::ordner());
    int fd = ::open(ordner.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These errors can mean that O_TMPFILE is not supported; then a named file is made and its
    // name removed at once. Others, such as a missing folder, are reported.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        QByteArray muster = ordner + "/KELMOBericht-XXXXXX";
        fd = ::mkostemp(muster.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(muster.constData());
    }
    if (fd < 0) {
        fehler = errno;
        return false;
    }
    // On success the QFile owns the descriptor and closes it. On failure it is still ours, and
    // `fehler` 0 means only that no system error is known.
    if (!d->datei.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fehler = 0;
        return false;
    }
    return true;
}

QFileDevice* Zwischendatei::geraet() const { return d->datei.isOpen() ? &d->datei : nullptr; }

bool Zwischendatei::leeren()
{
    if (d->datei.flush())
        return true;
    // flush writes the buffer without going through writeData, so its failure is noted here.
    d->datei.merken();
    return false;
}

int Zwischendatei::schreibfehler() const { return d->datei.fehler; }

std::FILE* Zwischendatei::zumLesen()
{
    // A duplicate, so that closing the stream leaves the QFile's descriptor open. Both share one
    // file position: rewind moves it for the QFile too, so writing has to be finished before.
    const int kopie = d->datei.isOpen() ? ::fcntl(d->datei.handle(), F_DUPFD_CLOEXEC, 0) : -1;
    std::FILE* lesen = kopie >= 0 ? ::fdopen(kopie, "rb") : nullptr;
    if (!lesen && kopie >= 0)
        ::close(kopie);
    if (lesen)
        std::rewind(lesen);
    return lesen;
}

bool StandardkanaeleOeffnen()
{
    // A number left closed would go to the next file opened, and output meant for stdout or stderr
    // would end up in it. The order must be ascending: with 0 open and 1 closed, open returns 1.
    for (int nummer = STDIN_FILENO; nummer <= STDERR_FILENO; ++nummer) {
        if (::fcntl(nummer, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number, which is this one: those below are open.
        const int fd = ::open("/dev/null", nummer == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (fd != nummer) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
    }
    return true;
}

std::string EigenesProgramm(char**, int& fehler)
{
    std::string pfad(4096, '\0');
    const ssize_t laenge = ::readlink("/proc/self/exe", pfad.data(), pfad.size() - 1);
    fehler = laenge > 0 ? 0 : errno;
    pfad.resize(laenge > 0 ? static_cast<std::size_t>(laenge) : 0);
    // An empty path comes with an error even where readlink set none.
    if (pfad.empty() && fehler == 0)
        fehler = ENOENT;
    return pfad;
}

std::optional<int> ProgrammUebergeben(const std::string& programm, char** argv, int& fehler)
{
    ::execv(programm.c_str(), argv);
    // Reached only if execv failed; on success the new program has replaced this one.
    fehler = errno;
    return std::nullopt;
}

bool FortschrittszeileMoeglich() { return ::isatty(STDERR_FILENO); }

}  // namespace kelmo
