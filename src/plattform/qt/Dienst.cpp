// The network program's needs through Qt Network and the standard library.
// What it gives up against the Linux implementation: the end by a signal is
// noticed within a tenth of a second instead of at once (the standard
// library lets a signal handler only set a flag, which is looked at);
// standard output is never taken for a terminal (no QR code drawn there);
// a connection is not ended from outside (SockelBeenden does nothing: the
// server library's own time limit for an idle connection remains); and no
// routing table is read (no interface of the default route).
#include "Dienst.h"

#include "Intern.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace kelmo {

namespace fs = std::filesystem;

namespace {

// The servers whose sockets were handed out, by socket; the server keeps
// its socket open until SockelSchliessen.
QHash<qintptr, QTcpServer*>& lauscher()
{
    static QHash<qintptr, QTcpServer*> alle;
    return alle;
}

std::atomic<bool> endeVerlangt{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void endsignal(int) { endeVerlangt.store(true); }

constexpr auto Nachsehen = std::chrono::milliseconds(100);

}  // namespace

int Lauschen(const std::string& adresse, int port, int& fehler, int& gebunden, bool& ipv6)
{
    QHostAddress ort;
    if (!ort.setAddress(QString::fromStdString(adresse)) || !ort.scopeId().isEmpty()) {
        fehler = EINVAL;
        return -1;
    }
    ipv6 = ort.protocol() == QAbstractSocket::IPv6Protocol;
    auto* server = new QTcpServer;
    // Never accepting itself: the socket is handed to the caller's server
    // library, which accepts on it.
    if (!server->listen(ort, static_cast<quint16>(port))) {
        switch (server->serverError()) {
        case QAbstractSocket::AddressInUseError:
            fehler = EADDRINUSE;
            break;
        case QAbstractSocket::SocketAddressNotAvailableError:
            fehler = EADDRNOTAVAIL;
            break;
        case QAbstractSocket::SocketAccessError:
            fehler = EACCES;
            break;
        default:
            fehler = EIO;
            break;
        }
        delete server;
        return -1;
    }
    server->pauseAccepting();
    gebunden = server->serverPort();
    const qintptr sockel = server->socketDescriptor();
    lauscher().insert(sockel, server);
    return static_cast<int>(sockel);
}

void SockelSchliessen(int sockel)
{
    if (QTcpServer* server = lauscher().take(sockel))
        delete server;  // closes the socket
}

void SockelBeenden(int) {}

std::string StandardrouteSchnittstelle() { return {}; }

std::string AdresseAlsText(const void* adresse)
{
    if (!adresse)
        return "?";
    const QHostAddress a(static_cast<const sockaddr*>(adresse));
    return a.isNull() ? std::string("?") : a.toString().toStdString();
}

int EndsignalLeitung()
{
    std::signal(SIGINT, endsignal);
    std::signal(SIGTERM, endsignal);
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return 0;
}

void AufEndsignalWarten(int)
{
    while (!endeVerlangt.load())
        std::this_thread::sleep_for(Nachsehen);
}

void EndsignalBeobachten(int, QObject* kontext, std::function<void()> beiEnde)
{
    auto* uhr = new QTimer(kontext);
    QObject::connect(uhr, &QTimer::timeout, kontext, [uhr, beiEnde = std::move(beiEnde)] {
        if (!endeVerlangt.load())
            return;
        uhr->stop();
        beiEnde();
    });
    uhr->start(Nachsehen);
}

bool AusgabeIstTerminal() { return false; }

bool NameBelegt(const std::string& pfad)
{
    std::error_code ec;
    return fs::symlink_status(PfadVon(pfad), ec).type() != fs::file_type::not_found;
}

bool PrivatSchreiben(const std::string& name, const std::string& inhalt, int& fehler)
{
    return PrivatAusgeben(name, inhalt, fehler);
}

std::optional<std::string> PrivatLesen(const std::string& name, std::size_t hoechstens, int& fehler)
{
    std::error_code ec;
    const fs::path pfad = PfadVon(name);
    const fs::file_status st = fs::symlink_status(pfad, ec);
    if (ec) {
        fehler = FehlernummerVon(ec);
        return std::nullopt;
    }
    if (fs::is_symlink(st) || !fs::is_regular_file(st)) {
        fehler = fs::is_symlink(st) ? ELOOP : EINVAL;
        return std::nullopt;
    }
    const auto groesse = fs::file_size(pfad, ec);
    if (ec || groesse > hoechstens) {
        fehler = ec ? FehlernummerVon(ec) : EFBIG;
        return std::nullopt;
    }
    const fs::perms fremde = fs::perms::group_all | fs::perms::others_all;
    if ((st.permissions() & fremde) != fs::perms::none) {
        fs::permissions(pfad, fremde, fs::perm_options::remove, ec);
        if (ec) {
            fehler = FehlernummerVon(ec);
            return std::nullopt;
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!datei) {
        fehler = OeffnenFehler(name, false);
        return std::nullopt;
    }
    std::string inhalt(hoechstens + 1, '\0');
    inhalt.resize(std::fread(inhalt.data(), 1, inhalt.size(), datei.get()));
    if (std::ferror(datei.get()) || inhalt.size() > hoechstens) {
        fehler = inhalt.size() > hoechstens ? EFBIG : EIO;
        return std::nullopt;
    }
    fehler = 0;
    return inhalt;
}

}  // namespace kelmo
