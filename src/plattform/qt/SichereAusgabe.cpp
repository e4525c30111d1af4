// The safe writer through QSaveFile and the standard library's
// <filesystem>. It keeps the Linux writer's rules where Qt and the standard
// library can:
// - a file is written by QSaveFile under a hidden name beside the target
//   (".kelmo-" and eight letters or digits), flushed to disk (QSaveFile
//   does not tell when that fails), and then takes the target's name in one
//   step (std::filesystem::rename), which replaces a link of that name
//   itself; an earlier file stays as it was until then.
//   The hidden name is taken first, for a moment, by an empty file that only
//   its user may read or write, so that QSaveFile gives its temporary file
//   those permissions from the start (it takes those of the file it
//   replaces); the file gets its final ones just before it takes the
//   target's name.
//   Where the system has unnamed files, Qt writes into one until the commit,
//   so a save killed meanwhile leaves nothing; elsewhere Qt's own temporary
//   name (the hidden name and ".XXXXXX") stays behind, as does the hidden
//   name itself when the save is killed between the commit and the rename.
//   Qt keeps no locks that would tell a save under way: the first save
//   into a folder removes such leftovers of this user older than a minute,
//   VerwaisteEntfernen all of them.
// - an earlier file's permissions are kept, not its owner; the folder's
//   entry is not flushed to disk after the rename.
// - links on the way in a sticky folder that everyone may write are not
//   followed at all: Qt and the standard library tell no owner of a link.
// - "/dev/fd/N" is any descriptor of that number, also one the program
//   opened itself; a file marked immutable or append-only is found out only
//   when it is to take its name.
// - FIFOs and character devices are written into; SIGPIPE is ignored for
//   the moment of a write into a stream.
#include "SichereAusgabe.h"

#include "Intern.h"
#include "Signale.h"
#include "Stromname.h"
#include "Verweisweg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>
#include <vector>

namespace kelmo {

namespace fs = std::filesystem;

namespace {

// Larger writes go straight to the file; smaller ones are gathered first.
constexpr std::size_t PufferGroesse = 64 * 1024;
constexpr char Praefix[] = ".kelmo-";
// A hidden file older than this is a leftover of a killed save.
constexpr auto VerwaistNach = std::chrono::seconds(60);
constexpr char Zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string ordnerVon(const std::string& pfad)
{
    const auto pos = pfad.find_last_of('/');
    if (pos == std::string::npos)
        return ".";
    if (pos == 0)
        return "/";
    return pfad.substr(0, pos);
}

// A hidden name in `ordner` that is not in use, as far as one can tell.
std::string verborgenerName(const std::string& ordner)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        std::string name = ordner + "/" + Praefix;
        for (int i = 0; i < 8; ++i)
            name += Zeichen[QRandomGenerator::global()->bounded(int(sizeof Zeichen - 1))];
        std::error_code ec;
        if (fs::symlink_status(PfadVon(name), ec).type() == fs::file_type::not_found)
            return name;
    }
    return {};
}

// The hidden names of this writer, and Qt's temporary names made of them.
bool istVerborgenerName(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^\\.kelmo-[A-Za-z0-9]{8}(\\.[A-Za-z0-9]{6})?$"));
    return muster.match(name).hasMatch();
}

// The error of a failed write or commit: Qt tells a full disk; the C
// library's errno is taken where it has one; else EIO.
int schreibFehler(const QFileDevice& datei, int errnoDanach)
{
    if (datei.error() == QFileDevice::ResourceError)
        return ENOSPC;
    return errnoDanach != 0 ? errnoDanach : EIO;
}

// SIGPIPE ignored for the moment of a write into a stream, so that a
// reader that has gone is a failure to tell (EPIPE), not the program's end.
class OhneSigpipe {
public:
#ifdef SIGPIPE
    OhneSigpipe() : m_alt(std::signal(SIGPIPE, SIG_IGN)) {}
    ~OhneSigpipe()
    {
        if (m_alt != SIG_ERR)
            std::signal(SIGPIPE, m_alt);
    }

private:
    void (*m_alt)(int);
#endif
};

}  // namespace

namespace {

// Removes the hidden files of this user in `ordner` that killed saves left,
// those last changed before `grenze`.
void verwaisteEntfernen(const std::string& ordner, fs::file_time_type grenze)
{
    int fehler = 0;
    for (const std::string& name : OrdnerInhalt(ordner, fehler)) {
        const std::string pfad = ordner + "/" + name;
        std::error_code ec;
        if (!istVerborgenerName(QString::fromLatin1(name)) || !fs::is_regular_file(fs::symlink_status(PfadVon(pfad), ec))
            || ec || QFileInfo(QtName(pfad)).ownerId() != EigeneNutzerkennung())
            continue;
        const auto geaendert = fs::last_write_time(PfadVon(pfad), ec);
        if (!ec && geaendert < grenze)
            fs::remove(PfadVon(pfad), ec);
    }
}

// Once per folder and process: a run that writes many files into one folder
// (the PDFs per person) looks for leftovers once.
void einmalAufraeumen(const std::string& ordner)
{
    static std::mutex schutz;  // saves of several threads (KELMOSammlung)
    static std::set<std::string> aufgeraeumt;
    int fehler = 0;
    const auto echt = EchterPfad(ordner, fehler);
    if (!echt)
        return;
    if (const std::lock_guard gesperrt(schutz); !aufgeraeumt.insert(*echt).second)
        return;
    verwaisteEntfernen(ordner, fs::file_time_type::clock::now() - VerwaistNach);
}

}  // namespace

unsigned EigeneNutzerkennung()
{
    static const unsigned kennung = [] {
        QTemporaryFile probe(QDir::tempPath() + QStringLiteral("/kelmo-XXXXXX"));
        return probe.open() ? QFileInfo(probe.fileName()).ownerId() : std::numeric_limits<unsigned>::max() - 3;
    }();
    return kennung;
}

std::optional<std::string> VerweisenFolgen(const std::string& name, int& fehler)
{
    const auto istVerweis = [](const std::string& pfad) {
        std::error_code ec;
        return fs::is_symlink(fs::symlink_status(PfadVon(pfad), ec)) && !ec;
    };
    const auto inhalt = [](const std::string& pfad, const std::string& ordner,
                           int& fehler) -> std::optional<std::string> {
        std::error_code ec;
        const fs::perms rechte = fs::status(PfadVon(ordner), ec).permissions();
        if (ec) {
            fehler = FehlernummerVon(ec);
            return std::nullopt;
        }
        // In a folder everyone may write, a link could have been laid by
        // anybody, and nothing here tells whose it is.
        if ((rechte & fs::perms::sticky_bit) != fs::perms::none && (rechte & fs::perms::others_write) != fs::perms::none) {
            fehler = EACCES;
            return std::nullopt;
        }
        const fs::path ziel = fs::read_symlink(PfadVon(pfad), ec);
        if (ec || ziel.empty()) {
            fehler = ec ? FehlernummerVon(ec) : ENOENT;
            return std::nullopt;
        }
        return ziel.string();
    };
    return VerweisenFolgenMit(name, fehler, istVerweis, inhalt);
}

void VerwaisteEntfernen(const std::string& ordner) { verwaisteEntfernen(ordner, fs::file_time_type::max()); }

bool PrivatAusgeben(const std::string& name, const std::string& inhalt, int& fehler)
{
    // A folder, a device, a pipe of that name stays.
    std::error_code ec;
    const fs::file_status da = fs::symlink_status(PfadVon(name), ec);
    if (!ec && fs::exists(da) && !fs::is_regular_file(da) && !fs::is_symlink(da)) {
        fehler = EINVAL;
        return false;
    }
    // The hidden name is taken first by an empty file only its user may
    // read; QSaveFile keeps the permissions of the file it replaces, from
    // its first byte on.
    const std::string verborgen = verborgenerName(ordnerVon(name));
    QFile platz(QtName(verborgen));
    if (verborgen.empty()
        || !platz.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        fehler = verborgen.empty() ? EEXIST : OeffnenFehler(verborgen, true);
        return false;
    }
    platz.close();
    QSaveFile datei(QtName(verborgen));
    errno = 0;
    const bool geschrieben = datei.open(QIODevice::WriteOnly)
        && datei.write(inhalt.data(), static_cast<qint64>(inhalt.size())) == static_cast<qint64>(inhalt.size())
        && datei.flush() && datei.error() == QFileDevice::NoError && datei.commit();
    if (geschrieben)
        fs::rename(PfadVon(verborgen), PfadVon(name), ec);
    if (!geschrieben || ec) {
        fehler = ec ? FehlernummerVon(ec) : schreibFehler(datei, errno);
        fs::remove(PfadVon(verborgen), ec);
        return false;
    }
    fehler = 0;
    return true;
}

struct SichereAusgabe::Innen {
    bool oeffnen(const std::string& name, Verweis verweis, Strom strom);
    bool schreiben(const void* daten, std::size_t anzahl);
    bool abschliessen();
    void verwerfen();
    bool scheitern(Schritt schritt, int fehler);
    bool stromOeffnen(const std::string& pfad);
    bool dateiAnlegen(std::optional<fs::perms> alt);
    bool ausgeben(const void* daten, std::size_t anzahl);
    bool pufferLeeren();
    bool sichern();
    QFileDevice* geraet() const { return m_datei ? static_cast<QFileDevice*>(m_datei.get()) : m_strom.get(); }

    std::vector<char> m_puffer;  // small writes gathered, as Qt's own buffer is small
    std::unique_ptr<QSaveFile> m_datei;
    std::unique_ptr<QFile> m_strom;
    std::string m_verborgen;       // the hidden name the file is written under
    bool m_verborgenDa = false;    // that name is taken (for a moment by the empty file; committed, not yet renamed)
    fs::perms m_rechte{};          // the file's permissions once it takes the target's name
    bool m_alteRechte = false;     // those of the file it replaces: they must be given
    bool m_gesichert = false;      // committed: only the rename is left
    std::uint64_t m_ausgegeben = 0;
    bool m_istStrom = false;
    bool m_offen = false;
    std::string m_ziel;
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
    if (m_datei)
        m_datei->cancelWriting();
    m_datei.reset();
    m_strom.reset();
    if (m_verborgenDa) {
        std::error_code ec;
        fs::remove(PfadVon(m_verborgen), ec);
    }
    m_verborgenDa = false;
    m_gesichert = false;
    m_verborgen.clear();
    m_offen = false;
}

bool SichereAusgabe::Innen::stromOeffnen(const std::string& pfad)
{
    // Opened through the C library to append: no cut, and no seek that a
    // pipe would refuse. Should the name have become a regular file
    // meanwhile, nothing has been written into it.
    std::FILE* f = std::fopen(pfad.c_str(), "ab");
    if (!f)
        return scheitern(Schritt::Anlegen, errno != 0 ? errno : EIO);
    std::setvbuf(f, nullptr, _IONBF, 0);  // every write reaches the system at once, and is counted
    m_strom = std::make_unique<QFile>();
    if (!m_strom->open(f, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        std::fclose(f);
        return scheitern(Schritt::Anlegen, EBADF);
    }
    if (!m_strom->isSequential())
        return scheitern(Schritt::KeineDatei, EINVAL);
    m_istStrom = m_offen = true;
    return true;
}

bool SichereAusgabe::Innen::oeffnen(const std::string& name, Verweis verweis, Strom strom)
{
    verwerfen();
    m_schritt = Schritt::Fertig;
    m_fehler = 0;
    m_istStrom = false;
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
    // Any descriptor of that number: Qt does not tell one the program was
    // started with from one it opened itself.
    if (const int geerbt = StromNummer(m_ziel); geerbt >= 0) {
        if (strom == Strom::Ablehnen)
            return scheitern(Schritt::KeineDatei, EINVAL);
        // The inherited descriptor itself: its offset and append mode are
        // the ones the caller's shell set up.
        m_strom = std::make_unique<QFile>();
        if (!m_strom->open(geerbt, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return scheitern(Schritt::Anlegen, EBADF);
        m_istStrom = m_offen = true;
        return true;
    }

    std::error_code ec;
    const fs::file_status alt = fs::symlink_status(PfadVon(m_ziel), ec);
    const bool vorhanden = !ec && fs::exists(alt);
    if (vorhanden && !fs::is_regular_file(alt) && !fs::is_symlink(alt)) {
        // Never renamed over: a folder, a device, a pipe.
        const bool stromArt = fs::is_fifo(alt) || fs::is_character_file(alt);
        if (strom == Strom::Ablehnen || !stromArt)
            return scheitern(Schritt::KeineDatei, fs::is_directory(alt) ? EISDIR : EINVAL);
        return stromOeffnen(m_ziel);
    }
    std::optional<fs::perms> rechte;
    if (vorhanden && fs::is_regular_file(alt) && verweis == Verweis::Folgen)
        rechte = alt.permissions();
    return dateiAnlegen(rechte);
}

bool SichereAusgabe::Innen::dateiAnlegen(std::optional<fs::perms> alt)
{
    einmalAufraeumen(ordnerVon(m_ziel));
    m_verborgen = verborgenerName(ordnerVon(m_ziel));
    if (m_verborgen.empty())
        return scheitern(Schritt::Anlegen, EEXIST);
    // Qt names a file by text: a folder whose name is no UTF-8 it cannot name.
    if (QFile::encodeName(QtName(m_verborgen)).toStdString() != m_verborgen)
        return scheitern(Schritt::Anlegen, EILSEQ);
    // The empty file tells the permissions a new file of this user gets
    // (nothing is in it while others may read it), then keeps only its
    // user's.
    QFile platz(QtName(m_verborgen));
    if (!platz.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return scheitern(Schritt::Anlegen, OeffnenFehler(m_verborgen, true));
    m_verborgenDa = true;
    platz.close();
    std::error_code ec;
    m_alteRechte = alt.has_value();
    m_rechte = alt ? *alt : fs::status(PfadVon(m_verborgen), ec).permissions() & fs::perms::mask;
    fs::permissions(PfadVon(m_verborgen), fs::perms::owner_read | fs::perms::owner_write, ec);
    m_datei = std::make_unique<QSaveFile>(QtName(m_verborgen));
    if (!m_datei->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return scheitern(Schritt::Anlegen, OeffnenFehler(m_verborgen, true));
    // Its permissions taken, the empty file goes: the commit names the
    // temporary file so, and a save killed before leaves no hidden file.
    fs::remove(PfadVon(m_verborgen), ec);
    m_verborgenDa = false;
    m_offen = true;
    m_puffer.reserve(PufferGroesse);
    return true;
}

bool SichereAusgabe::Innen::ausgeben(const void* daten, std::size_t anzahl)
{
    if (AbbruchSignal() != 0)
        return scheitern(Schritt::Schreiben, EINTR);
    std::optional<OhneSigpipe> abwehr;
    if (m_istStrom)
        abwehr.emplace();
    errno = 0;
    QFileDevice* g = geraet();
    const qint64 n = g->write(static_cast<const char*>(daten), static_cast<qint64>(anzahl));
    if (n > 0)
        m_ausgegeben += static_cast<std::uint64_t>(n);
    if (n != static_cast<qint64>(anzahl) || g->error() != QFileDevice::NoError)
        return scheitern(Schritt::Schreiben, schreibFehler(*g, errno));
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
    if (!m_offen || m_gesichert)
        return false;
    if (m_puffer.size() + anzahl > PufferGroesse && !pufferLeeren())
        return false;
    if (anzahl >= PufferGroesse)
        return ausgeben(daten, anzahl);
    const auto* quelle = static_cast<const char*>(daten);
    m_puffer.insert(m_puffer.end(), quelle, quelle + anzahl);
    return true;
}

bool SichereAusgabe::Innen::sichern()
{
    if (!m_offen)
        return false;
    if (m_istStrom || m_gesichert)
        return true;
    if (!pufferLeeren())
        return false;
    // QSaveFile (Qt 6.4) commits even when writing out its buffer failed,
    // a full disk included: the buffer is written out first and checked.
    errno = 0;
    if (!m_datei->flush() || m_datei->error() != QFileDevice::NoError)
        return scheitern(Schritt::Schreiben, schreibFehler(*m_datei, errno));
    // Another user's file in a sticky folder can only be replaced by the
    // folder's owner (or root): said now rather than when the name is taken.
    const unsigned ich = EigeneNutzerkennung();
    const QFileInfo alt(QtName(m_ziel));
    std::error_code ec;
    const fs::perms ordner = fs::status(PfadVon(ordnerVon(m_ziel)), ec).permissions();
    if (ich != 0 && !ec && alt.exists() && alt.ownerId() != ich && (ordner & fs::perms::sticky_bit) != fs::perms::none
        && QFileInfo(QtName(ordnerVon(m_ziel))).ownerId() != ich)
        return scheitern(Schritt::Umbenennen, EPERM);
    // On disk under the hidden name.
    if (!m_datei->commit()) {
        const bool umbenennen = m_datei->error() == QFileDevice::RenameError;
        return scheitern(umbenennen ? Schritt::Umbenennen : Schritt::Schreiben,
                         umbenennen ? OeffnenFehler(m_verborgen, true) : schreibFehler(*m_datei, errno));
    }
    m_datei.reset();
    m_verborgenDa = m_gesichert = true;
    return true;
}

bool SichereAusgabe::Innen::abschliessen()
{
    if (!m_offen)
        return false;
    if (m_istStrom) {
        if (!pufferLeeren())
            return false;
        OhneSigpipe abwehr;
        errno = 0;
        const bool ok = m_strom->flush();
        const int fehler = schreibFehler(*m_strom, errno);
        m_strom.reset();
        m_offen = false;
        return ok || scheitern(Schritt::Schreiben, fehler);
    }
    // Then the final permissions and the target's name in one step. A file
    // system that keeps no permissions refuses every change: a new file then
    // keeps what it shows.
    if (!sichern())
        return false;
    std::error_code ec;
    const fs::perms jetzt = fs::status(PfadVon(m_verborgen), ec).permissions() & fs::perms::mask;
    if (!ec && jetzt != m_rechte)
        fs::permissions(PfadVon(m_verborgen), m_rechte, ec);
    if (ec && m_alteRechte)
        return scheitern(Schritt::Rechte, FehlernummerVon(ec));
    ec.clear();
    fs::rename(PfadVon(m_verborgen), PfadVon(m_ziel), ec);
    if (ec)
        return scheitern(Schritt::Umbenennen, FehlernummerVon(ec));
    m_verborgenDa = false;
    verwerfen();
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

bool SichereAusgabe::istStrom() const { return d->m_istStrom; }

SichereAusgabe::Schritt SichereAusgabe::schritt() const { return d->m_schritt; }

int SichereAusgabe::fehler() const { return d->m_fehler; }

std::uint64_t SichereAusgabe::ausgegeben() const { return d->m_ausgegeben; }

const std::string& SichereAusgabe::ziel() const { return d->m_ziel; }

}  // namespace kelmo
