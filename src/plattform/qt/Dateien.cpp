// The file system through the standard library (<filesystem>, <cstdio>) and
// Qt's file classes, for systems without POSIX. What it cannot tell is said
// where it matters: no device and inode numbers (a file is known by its
// canonical path, so hard links of one file are two files; the same file is
// still told by std::filesystem::equivalent), no flush to disk of a file
// written in place, no terminal told; the standard channels are looked at
// in /dev/fd where a system has it.
#include "Dateien.h"

#include "Intern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace kelmo {

namespace fs = std::filesystem;

namespace {

using Datei = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::optional<Dateistand> standAus(const std::string& name, int& fehler)
{
    std::error_code ec;
    const fs::path pfad = PfadVon(name);
    const fs::file_status st = fs::status(pfad, ec);
    if (ec) {
        fehler = FehlernummerVon(ec);
        return std::nullopt;
    }
    Dateistand stand;
    stand.art = fs::is_regular_file(st) ? Dateistand::Art::Datei
        : fs::is_directory(st)          ? Dateistand::Art::Ordner
                                        : Dateistand::Art::Anderes;
    if (stand.art == Dateistand::Art::Datei) {
        const auto groesse = fs::file_size(pfad, ec);
        stand.groesse = ec ? 0 : static_cast<std::int64_t>(groesse);
    }
    // The read-only state from the permission bits, so that it holds for
    // every user, root included.
    stand.schreibbits = (st.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write))
        != fs::perms::none;
    const auto namen = fs::hard_link_count(pfad, ec);
    stand.namen = ec ? 1 : static_cast<std::uint64_t>(namen);
    const auto geaendert = fs::last_write_time(pfad, ec);
    if (!ec) {
        const auto seit = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::file_clock::to_sys(geaendert).time_since_epoch());
        const auto sekunden = std::chrono::floor<std::chrono::seconds>(seit);
        stand.geaendert = sekunden.count();
        stand.geaendertNs = static_cast<std::int32_t>((seit - sekunden).count());
    }
    const fs::path kanonisch = fs::canonical(pfad, ec);
    stand.kennung.pfad = ec ? fs::absolute(pfad, ec).string() : kanonisch.string();
    return stand;
}

}  // namespace

int FehlernummerVon(const std::error_code& fehler)
{
    const std::error_condition allgemein = fehler.default_error_condition();
    if (allgemein.category() == std::generic_category() && allgemein.value() != 0)
        return allgemein.value();
    return EIO;
}

int OeffnenFehler(const std::string& name, bool neu)
{
    std::error_code ec;
    const fs::path pfad = PfadVon(name);
    const fs::file_status st = fs::status(pfad, ec);
    if (ec && !(neu && st.type() == fs::file_type::not_found))
        return FehlernummerVon(ec);
    if (neu) {
        const fs::path ordner = pfad.has_parent_path() ? pfad.parent_path() : fs::path(".");
        const fs::file_status ost = fs::status(ordner, ec);
        if (ec)
            return FehlernummerVon(ec);
        if (!fs::is_directory(ost))
            return ENOTDIR;
        if (!DarfSchreiben(ordner.string()))
            return EACCES;
        return EIO;
    }
    return fs::is_directory(st) ? EISDIR : EACCES;
}

std::optional<DateiKennung> KennungVon(const std::string& name)
{
    std::error_code ec;
    if (name.empty())
        return std::nullopt;
    const fs::path kanonisch = fs::canonical(PfadVon(name), ec);
    if (ec)
        return std::nullopt;
    return DateiKennung{0, 0, kanonisch.string()};
}

bool DieselbeDatei(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(PfadVon(a), PfadVon(b), ec) && !ec;
}

std::optional<Dateistand> StandVon(const std::string& name, int& fehler) { return standAus(name, fehler); }

std::optional<Dateistand> StandDerStandardausgabe()
{
    // Where the system names the descriptors (Linux, the BSDs, macOS); the
    // name of a pipe or socket there leads nowhere, so no file matches it.
    int fehler = 0;
    return QFileInfo(QStringLiteral("/dev/fd")).isDir() ? standAus("/dev/stdout", fehler) : std::nullopt;
}

Dateianfang DateianfangLesen(const std::string& name, bool schreibend, std::size_t hoechstens)
{
    Dateianfang anfang;
    int fehler = 0;
    anfang.stand = standAus(name, fehler);
    if (!anfang.stand) {
        anfang.fehler = fehler;
        return anfang;
    }
    // Only a regular file is opened: opening a FIFO would wait for a
    // writer, opening a device can act on it. (Without a look at the opened
    // file itself, a name replaced between the look and the open is not
    // told.)
    if (anfang.stand->art != Dateistand::Art::Datei)
        return anfang;
    Datei datei(std::fopen(name.c_str(), schreibend ? "r+b" : "rb"), &std::fclose);
    if (!datei) {
        anfang.stand.reset();
        anfang.fehler = OeffnenFehler(name, false);
        return anfang;
    }
    anfang.bytes.resize(hoechstens);
    const std::size_t gelesen = std::fread(anfang.bytes.data(), 1, hoechstens, datei.get());
    if (std::ferror(datei.get()))
        anfang.lesefehler = EIO;
    anfang.bytes.resize(gelesen);
    if (std::fclose(datei.release()) != 0)
        anfang.schliessfehler = EIO;
    return anfang;
}

std::vector<std::string> OrdnerInhalt(const std::string& ordner, int& fehler)
{
    std::vector<std::string> namen;
    std::error_code ec;
    for (fs::directory_iterator e(PfadVon(ordner), ec), ende; !ec && e != ende; e.increment(ec))
        namen.push_back(e->path().filename().string());
    if (ec) {
        fehler = FehlernummerVon(ec);
        namen.clear();
    }
    return namen;
}

bool OrdnerAnlegen(const std::string& name, int& fehler)
{
    std::error_code ec;
    if (fs::create_directory(PfadVon(name), ec))
        return true;
    fehler = ec ? FehlernummerVon(ec) : EEXIST;
    return false;
}

std::optional<std::string> EchterPfad(const std::string& name, int& fehler)
{
    std::error_code ec;
    const fs::path pfad = fs::canonical(PfadVon(name), ec);
    if (ec) {
        fehler = FehlernummerVon(ec);
        return std::nullopt;
    }
    return pfad.string();
}

bool DarfSchreiben(const std::string& name)
{
    // A regular file is opened for writing, without a change, which asks
    // the system itself; anything else is judged by Qt by its permissions.
    std::error_code ec;
    if (fs::is_regular_file(fs::status(PfadVon(name), ec)) && !ec)
        return Datei(std::fopen(name.c_str(), "r+b"), &std::fclose) != nullptr;
    return QFileInfo(QtName(name)).isWritable();
}

bool ImOrtSchreiben(const std::string& name, const DateiKennung& kennung, const void* daten, std::size_t anzahl)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(PfadVon(name), ec)) || ec)
        return false;
    int fehler = 0;
    const auto stand = standAus(name, fehler);
    if (!stand || stand->art != Dateistand::Art::Datei || stand->kennung != kennung)
        return false;
    // Opened without cutting it, and cut to the new length after the write.
    // Neither Qt nor the standard library flushes a file of its own to disk.
    Datei datei(std::fopen(name.c_str(), "r+b"), &std::fclose);
    if (!datei)
        return false;
    bool ok = std::fwrite(daten, 1, anzahl, datei.get()) == anzahl;
    ok = (std::fclose(datei.release()) == 0) && ok;
    if (ok)
        fs::resize_file(PfadVon(name), anzahl, ec);
    return ok && !ec;
}

namespace {

// A temporary file that remembers why its first write failed.
class MerkendeDatei : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    int fehler = 0;
    void merken() { fehler = fehler ? fehler : error() == QFileDevice::ResourceError ? ENOSPC : errno ? errno : EIO; }

protected:
    qint64 writeData(const char* daten, qint64 anzahl) override
    {
        const qint64 n = QTemporaryFile::writeData(daten, anzahl);
        if (n < 0)
            merken();
        return n;
    }
};

}  // namespace

struct Zwischendatei::Innen {
    MerkendeDatei datei{QtName(Zwischendatei::ordner()) + QStringLiteral("/KELMOBericht-XXXXXX")};
};

std::string Zwischendatei::ordner()
{
    // Not QDir::tempPath(): for a folder that is not there it gives an
    // empty name, and the file would go to "/".
    const QByteArray tmpdir = qgetenv("TMPDIR");
    return tmpdir.isEmpty() ? std::string("/tmp") : tmpdir.toStdString();
}

Zwischendatei::Zwischendatei() : d(std::make_unique<Innen>()) {}

Zwischendatei::~Zwischendatei() = default;

bool Zwischendatei::oeffnen(int& fehler)
{
    // Removed when closed; where the system has unnamed files, Qt makes
    // one, which gets a name only once it is read through the C library.
    if (d->datei.open())
        return true;
    fehler = OeffnenFehler(ordner() + "/KELMOBericht", true);
    return false;
}

QFileDevice* Zwischendatei::geraet() const { return d->datei.isOpen() ? &d->datei : nullptr; }

bool Zwischendatei::leeren()
{
    if (d->datei.flush())
        return true;
    d->datei.merken();
    return false;
}

int Zwischendatei::schreibfehler() const { return d->datei.fehler; }

std::FILE* Zwischendatei::zumLesen()
{
    if (!d->datei.isOpen() || !d->datei.flush())
        return nullptr;
    return std::fopen(QFile::encodeName(d->datei.fileName()).constData(), "rb");
}

bool StandardkanaeleOeffnen()
{
    // Systems with descriptors show the open ones in /dev/fd (Linux, the
    // BSDs, macOS); elsewhere there is none to look at.
    if (!QFileInfo(QStringLiteral("/dev/fd")).isDir())
        return true;
    for (int nummer = 0; nummer <= 2; ++nummer) {
        if (QFileInfo::exists(QStringLiteral("/dev/fd/%1").arg(nummer)))
            continue;
        // A new file takes the lowest free number, which is this one: those
        // below are open. It stays open as long as the program runs.
        if (!std::fopen("/dev/null", nummer == 0 ? "rb" : "wb")
            || !QFileInfo::exists(QStringLiteral("/dev/fd/%1").arg(nummer)))
            return false;
    }
    return true;
}

namespace {

// Qt tells the program's path and starts programs through the application
// object; before the program has one, one is made for the moment.
template <typename F>
auto MitAnwendung(char** argv, F&& f)
{
    if (QCoreApplication::instance())
        return f();
    int argc = 1;
    char* nurName[] = {argv[0], nullptr};
    QCoreApplication anwendung(argc, nurName);
    return f();
}

}  // namespace

std::string EigenesProgramm(char** argv, int& fehler)
{
    const QString pfad = MitAnwendung(argv, [] { return QCoreApplication::applicationFilePath(); });
    fehler = pfad.isEmpty() ? ENOENT : 0;
    return DateinameBytes(pfad);
}

std::optional<int> ProgrammUebergeben(const std::string& programm, char** argv, int& fehler)
{
    const QFileInfo info(QtName(programm));
    if (!info.exists()) {
        fehler = ENOENT;
        return std::nullopt;
    }
    if (!info.isFile() || !info.isExecutable()) {
        fehler = EACCES;
        return std::nullopt;
    }
    QStringList argumente;
    for (char** a = argv + 1; *a; ++a)
        argumente << QString::fromLocal8Bit(*a);
    return MitAnwendung(argv, [&]() -> std::optional<int> {
        // Another process with this one's standard channels: its exit
        // status becomes this program's.
        QProcess lauf;
        lauf.setProcessChannelMode(QProcess::ForwardedChannels);
        lauf.setInputChannelMode(QProcess::ForwardedInputChannel);
        lauf.start(info.filePath(), argumente);
        if (!lauf.waitForStarted(-1)) {
            fehler = EACCES;
            return std::nullopt;
        }
        lauf.waitForFinished(-1);
        return lauf.exitStatus() == QProcess::NormalExit ? lauf.exitCode() : 1;
    });
}

// Qt has no look at the terminal: no progress line is drawn.
bool FortschrittszeileMoeglich() { return false; }

}  // namespace kelmo
