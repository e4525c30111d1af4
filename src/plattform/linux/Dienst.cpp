/*
 * Turns end signals into a readable pipe, keeps files readable by their owner alone, opens
 * listening sockets and finds the interface of the default route. The signal handler writes a byte
 * into the pipe made by EndsignalLeitung, which must therefore run first; its reading end is then
 * waited on or watched from the Qt event loop. The private files are checked and restricted
 * through an open descriptor before content is written or read. System errors are saved from errno
 * before the descriptor is closed.
 */
#include "Dienst.h"

#include "Routen.h"
#include "SichereAusgabe.h"

#include <QObject>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <net/route.h>
#include <sstream>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmo {

namespace {

// Kept here because a signal handler receives nothing but the signal number; it is set before the
// handlers are installed.
int schreibEnde = -1;

void endsignal(int)
{
    // The interrupted code may be about to read errno, which write could change.
    const int gesichert = errno;
    const char b = 1;
    (void)!::write(schreibEnde, &b, 1);
    errno = gesichert;
}

}  // namespace

int EndsignalLeitung()
{
    int enden[2];
    // Without O_NONBLOCK a full pipe would hold up the signal handler. A byte dropped then changes
    // nothing, since one waiting byte already wakes the reader.
    if (::pipe2(enden, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    schreibEnde = enden[1];
    // The reading end blocks: the command line waits on it.
    ::fcntl(enden[0], F_SETFL, 0);
    struct sigaction sa{};
    sa.sa_handler = endsignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return enden[0];
}

void AufEndsignalWarten(int leitung)
{
    char b = 0;
    while (::read(leitung, &b, 1) < 0 && errno == EINTR) {
    }
}

void EndsignalBeobachten(int leitung, QObject* kontext, std::function<void()> beiEnde)
{
    if (leitung < 0)
        return;
    auto* melder = new QSocketNotifier(leitung, QSocketNotifier::Read, kontext);
    QObject::connect(melder, &QSocketNotifier::activated, kontext, [melder, beiEnde = std::move(beiEnde)] {
        // The byte is not read, so the descriptor stays readable and the notifier would fire again
        // and again; switched off, it calls beiEnde once.
        melder->setEnabled(false);
        beiEnde();
    });
}

bool AusgabeIstTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

bool NameBelegt(const std::string& pfad)
{
    struct stat st{};
    // Errors other than ENOENT count as taken, and so does a link that leads nowhere, as lstat
    // looks at the link itself.
    return ::lstat(pfad.c_str(), &st) == 0 || errno != ENOENT;
}

bool PrivatSchreiben(const std::string& name, const std::string& inhalt, int& fehler)
{
    // The process's mask stays as it is: other threads' new files take it.
    // The file of that name is made the user's alone first (a new empty
    // one where there is none), and the writer gives its unnamed copy the
    // permissions of the file it replaces before the first byte is written.
    struct stat st{};
    // unlink removes the link itself and leaves its target alone.
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(name.c_str()) != 0) {
        fehler = errno;
        return false;
    }
    bool angelegt = true;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        angelegt = false;
        fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        fehler = errno;
        return false;
    }
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        ok = false;
        errno = EINVAL;
    }
    // Takes away the rights of group and others and keeps the owner's: 0644 becomes 0600, 0755
    // becomes 0700.
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    fehler = ok ? 0 : errno;
    ::close(fd);
    if (ok) {
        // Followed, not replaced: the name is now a file of the user's, no
        // link, whose permissions pass to the copy.
        SichereAusgabe aus;
        ok = aus.oeffnen(name, SichereAusgabe::Verweis::Folgen, SichereAusgabe::Strom::Ablehnen)
            && aus.schreiben(inhalt.data(), inhalt.size()) && aus.abschliessen();
        fehler = ok ? 0 : aus.fehler();
    }
    // Only a name created by this call is removed again; a file that was there before stays.
    if (!ok && angelegt)
        ::unlink(name.c_str());
    return ok;
}

std::optional<std::string> PrivatLesen(const std::string& name, std::size_t hoechstens, int& fehler)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return std::nullopt;
    }
    std::string inhalt;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > hoechstens)) {
        ok = false;
        errno = S_ISREG(st.st_mode) ? EFBIG : EINVAL;
    }
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    if (ok) {
        char puffer[4096];
        ssize_t n = 0;
        // The limit is checked again for each piece, because the file may have grown since fstat
        // gave its size.
        while ((n = ::read(fd, puffer, sizeof puffer)) != 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ok = false;
            else if (inhalt.size() + static_cast<std::size_t>(n) > hoechstens) {
                ok = false;
                errno = EFBIG;
            }
            if (!ok)
                break;
            inhalt.append(puffer, static_cast<std::size_t>(n));
        }
    }
    fehler = ok ? 0 : errno;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return inhalt;
}

int Lauschen(const std::string& adresse, int port, int& fehler, int& gebunden, bool& ipv6)
{
    sockaddr_storage ort{};
    socklen_t laenge = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&ort);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&ort);
    // Only numeric addresses are taken: a host name such as localhost ends in EINVAL. `v4` and
    // `v6` look at the same memory, and the family set here decides which view holds.
    if (::inet_pton(AF_INET, adresse.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        laenge = sizeof *v4;
        ipv6 = false;
    } else if (::inet_pton(AF_INET6, adresse.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        laenge = sizeof *v6;
        ipv6 = true;
    } else {
        fehler = EINVAL;
        return -1;
    }
    const int fd = ::socket(ort.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fehler = errno;
        return -1;
    }
    const int ja = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    // Keeps a socket on :: from taking IPv4 connections too, so that an IPv4 socket can have the
    // same port.
    if (ipv6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &ja, sizeof ja);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ort), laenge) != 0 || ::listen(fd, 128) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&ort), &laenge) != 0) {
        fehler = errno;
        ::close(fd);
        return -1;
    }
    // getsockname has put the bound address into `ort`, so with `port` 0 this is the number the
    // system chose.
    gebunden = ntohs(ipv6 ? v6->sin6_port : v4->sin_port);
    return fd;
}

void SockelSchliessen(int sockel)
{
    if (sockel >= 0)
        ::close(sockel);
}

void SockelBeenden(int sockel)
{
    // shutdown wakes a thread blocked on the socket but keeps its number in use. SockelSchliessen
    // frees the number for reuse, so it belongs after the last use.
    if (sockel >= 0)
        ::shutdown(sockel, SHUT_RDWR);
}

std::string StandardrouteAus(std::string_view tabelle)
{
    std::istringstream zeilen{std::string(tabelle)};
    std::string zeile, beste;
    unsigned long besteMetrik = std::numeric_limits<unsigned long>::max();
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT,
    // the numbers in hex but the metric; the first line names the columns.
    std::getline(zeilen, zeile);
    while (std::getline(zeilen, zeile)) {
        std::istringstream felder(zeile);
        std::string name, ziel, weg, flaggen, zaehler, benutzt, metrik, maske;
        if (!(felder >> name >> ziel >> weg >> flaggen >> zaehler >> benutzt >> metrik >> maske))
            continue;
        const auto zahl = [](const std::string& text, int basis, unsigned long& wert) {
            char* ende = nullptr;
            wert = std::strtoul(text.c_str(), &ende, basis);
            return !text.empty() && *ende == '\0';
        };
        unsigned long z = 0, m = 0, f = 0, me = 0;
        if (!zahl(ziel, 16, z) || !zahl(maske, 16, m) || !zahl(flaggen, 16, f) || !zahl(metrik, 10, me))
            continue;
        // A default route has destination and mask 0. With wlan0 at metric 600 before eth0 at 100,
        // both up, eth0 replaces wlan0; at equal metrics the earlier line stays. Without a match
        // the result is empty.
        if (z != 0 || m != 0 || !(f & RTF_UP) || (f & RTF_REJECT) || me >= besteMetrik)
            continue;
        beste = name;
        besteMetrik = me;
    }
    return beste;
}

std::string StandardrouteSchnittstelle()
{
    std::ifstream datei("/proc/net/route");
    std::string tabelle;
    // A laptop's table has a few lines; a router's could be long.
    char puffer[4096];
    // The last, short piece makes read fail but still shows in gcount: 5000 bytes come as 4096 and
    // 904, then 0 ends the loop.
    while (datei.read(puffer, sizeof puffer) || datei.gcount() > 0) {
        tabelle.append(puffer, static_cast<std::size_t>(datei.gcount()));
        if (tabelle.size() > 4 * 1024 * 1024)
            break;
    }
    return StandardrouteAus(tabelle);
}

std::string AdresseAlsText(const void* adresse)
{
    // Stays as it is for null and for a family other than the two below.
    char text[INET6_ADDRSTRLEN] = "?";
    const auto* sa = static_cast<const sockaddr*>(adresse);
    if (!sa)
        return text;
    if (sa->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
    else if (sa->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text, sizeof text);
    return text;
}

}  // namespace kelmo
