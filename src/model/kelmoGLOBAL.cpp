#include "kelmoGLOBAL.h"

#include "ausgabe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

// Replacing the file was refused for a reason that does not keep the user
// from writing the file itself.
bool ersetzenVersperrt(const SichereAusgabe& aus)
{
    switch (aus.schritt()) {
    case SichereAusgabe::Schritt::Rechte:
        return true;
    case SichereAusgabe::Schritt::Anlegen:     // a folder the user may not write
    case SichereAusgabe::Schritt::Umbenennen:  // a sticky folder and a file of somebody else
        return aus.fehler() == EACCES || aus.fehler() == EPERM;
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
    ok = ok && AllesSchreiben(fd, &Daten, SatzGroesse);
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
    int fehler = 0;
    const auto gefolgt = Dateiname.empty() ? std::nullopt : VerweisenFolgen(Dateiname, fehler);
    if (!gefolgt)
        return false;
    const std::string& ziel = *gefolgt;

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
    SichereAusgabe aus;
    if (aus.oeffnen(ziel, SichereAusgabe::Verweis::Folgen, SichereAusgabe::Strom::Ablehnen)
        && aus.schreiben(&Daten, SatzGroesse) && aus.abschliessen())
        return true;
    return vorhanden && ersetzenVersperrt(aus) && imOrtSchreiben(ziel, alt);
}

Schreibergebnis DateiErsetzen(const std::string& name, const void* daten, std::size_t anzahl)
{
    SichereAusgabe aus;
    if (!aus.oeffnen(name, SichereAusgabe::Verweis::Ersetzen, SichereAusgabe::Strom::Ablehnen))
        return Schreibergebnis::NichtAngelegt;
    if (aus.schreiben(daten, anzahl) && aus.abschliessen())
        return Schreibergebnis::Geschrieben;
    return aus.schritt() == SichereAusgabe::Schritt::Schreiben ? Schreibergebnis::NichtGeschrieben
                                                               : Schreibergebnis::NichtAngelegt;
}

void AlleUnbeantwortet()
{
    for (auto& a : Daten.Antwort)
        a = KeineAntwort;
}

}  // namespace kelmo
