// The HTTP(S) server of a collection, on libmicrohttpd: its own threads
// answer the participants; every request is bounded in size and time, and
// connections are limited per address and in total.
#pragma once

#include "Sammlung.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>

struct MHD_Daemon;

namespace kelmo::sammlung {

struct Serverwahl {
    QString adresse = QStringLiteral("0.0.0.0");  // where to listen; the default: every interface
    int port = 8080;                               // 0: any free port
    int verbindungen = 256;                        // at most, in total
    int jeAdresse = 16;                            // at most from one address
    int zeitlimit = 10;                            // seconds a client may take to send a request
    QByteArray zertifikat, privatSchluessel;       // PEM: HTTPS when both are given
};

// Largest form body accepted; a page's form is well below 1 KB.
constexpr std::size_t GroessterInhalt = 8 * 1024;

class Server {
public:
    explicit Server(Sammlung& sammlung);
    ~Server();  // stops, as beenden() does

    // Listens and answers from now on. False with the reason in German
    // (the port in use, an address that is not this computer's, …).
    bool starten(const Serverwahl& wahl, QString& fehler);

    // The address participants open, e.g. "http://192.168.1.5:8080/KEY/":
    // `rechner` is the host to put in it.
    QString teilnehmerAdresse(const QString& rechner) const;
    int port() const { return m_port; }
    bool verschluesselt() const { return m_tls; }

    // Takes no new connection, waits until the requests in flight are
    // answered (at most a few seconds for a client that does not read),
    // then stops. Every data file written so far is complete.
    void beenden();

private:
    struct Anfrage;
    struct Wache;
    friend struct ServerRueckrufe;

    Sammlung& m_sammlung;
    MHD_Daemon* m_daemon = nullptr;
    int m_port = 0;
    bool m_tls = false;
    QByteArray m_zertifikat, m_privatSchluessel;  // libmicrohttpd reads them while it runs

    std::mutex m_mutex;
    std::condition_variable m_ruhe;
    int m_laufend = 0;  // requests in flight

    std::unique_ptr<Wache> m_wache;  // ends connections whose request takes too long
};

}  // namespace kelmo::sammlung
