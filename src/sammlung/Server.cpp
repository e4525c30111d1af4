/*
 * Runs the questionnaire's web server on libmicrohttpd: it matches the key in the path, collects
 * the posted form fields, lets Sammlung look up or store the answers, and sends back a page or a
 * redirect. The library calls zugriff repeatedly for one request: the first call creates the
 * Anfrage and may answer early, later ones pass body data through the post processor to feld, and
 * the call without data chooses the page. When the request ends, fertig deletes the Anfrage and
 * lowers m_laufend, the count beenden waits on. Beside this, Wache runs a thread of its own that
 * the callbacks keep informed and that ends connections whose request is overdue. The watch must
 * therefore exist before the daemon starts and until it has stopped.
 */
#include "Server.h"

#include "Meldungen.h"
#include "Seiten.h"
#include "Dienst.h"
#include "bewertung.h"

#include <QList>
#include <QPair>
#include <QUrl>

#include <microhttpd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace kelmo::sammlung {

namespace {

// In bytes, summed over the pieces feld receives: 1024 is still accepted, 1025 is refused.
constexpr std::size_t GroessterWert = 1024;   // one field's value
// The 33rd field makes feld refuse the whole body.
constexpr int MeisteFelder = 32;              // fields in one form
// How long beenden waits for running requests before it stops the daemon regardless.
constexpr auto LaengsteRuhe = std::chrono::seconds(5);
// Name of the cookie that carries the participant's key: anmelden sets it, startseite looks it up.
const char* const Keks = "kelmo";

// What the handler answers.
struct Antwort {
    unsigned status = MHD_HTTP_OK;
    QByteArray inhalt;
    QByteArray art = "text/html; charset=utf-8";
    // Further headers, added after the fixed ones in senden: Location, Allow or Set-Cookie.
    QList<QPair<QByteArray, QByteArray>> kopf;
    // Left empty, antworten writes no log line.
    QString abgewiesen;  // the reason for the coach's log, for a refused request
    // The style sheet and the icon may be kept by the browser; pages, which
    // hold answers and keys, never.
    bool behaltbar = false;
};

// `sammlung`: the collection's path ("/KEY/"), for the page's style sheet.
Antwort fehler(const QString& sammlung, unsigned status, const QString& titel, const QString& text,
               const QString& grund, const QString& zurueck = QString(), const QString& zurueckText = QString())
{
    Antwort a;
    a.status = status;
    a.inhalt = Fehlerseite(sammlung, titel, text, zurueck, zurueckText);
    a.abgewiesen = grund;
    return a;
}

// Status 303 makes the browser fetch the target with GET, also after a POST, so reloading the page
// it lands on does not send the form again.
Antwort weiterleiten(const QString& ziel)
{
    Antwort a;
    a.status = MHD_HTTP_SEE_OTHER;
    // The slash is exempt from the encoding, so the path keeps its parts; other special characters
    // become %XX and the header stays plain ASCII.
    a.kopf << qMakePair(QByteArray("Location"), QUrl::toPercentEncoding(ziel, "/"));
    // A body with a link for clients that do not follow the redirect on their own.
    a.inhalt = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Weiter</title></head><body>"
               "<p><a href=\"" + Html(ziel).toUtf8() + "\">Weiter</a></p></body></html>\n";
    return a;
}

// The form's fields in the order sent.
using Felder = QList<QPair<QByteArray, QByteArray>>;

}  // namespace

// State of one request between the calls of zugriff. It hangs on the library's per-request
// pointer, is created in the first call of zugriff and deleted in fertig.
struct Server::Anfrage {
    // Set once m_laufend has been raised for this request, so that fertig lowers the count just
    // for requests that were counted.
    bool gezaehlt = false;
    // Owned here. Stays null for GET and HEAD and for requests refused before their body is read.
    MHD_PostProcessor* formular = nullptr;
    Felder felder;
    // Body bytes received so far. A chunked body announces no length, so the limit has to be
    // checked again while reading.
    std::size_t groesse = 0;
    QString mangel;  // why the body is refused, or empty
    std::optional<Antwort> frueh;  // answered before the body was read
    // Once set, a response is queued; zugriff then just discards further data and must not queue
    // another.
    bool beantwortet = false;
    ~Anfrage()
    {
        if (formular)
            MHD_destroy_post_processor(formular);
    }
};

// The library drops a connection that is silent for the time limit, but not
// one that sends a byte now and then: the watch gives each request the time
// limit from its first line (a connection's first request, and the next one
// on a kept connection, the time limit and a second from the connection or
// the last answer) and ends the connection of a request not complete by then.
// A request complete and being answered has no limit here.
struct Server::Wache {
    using Uhr = std::chrono::steady_clock;
    // What the watch knows of one connection. The socket number is borrowed: the library closes
    // the socket, the watch merely ends the traffic on it.
    struct Verbindung {
        int sockel = -1;
        // Time from which wachen ends the connection; time_point::max() while a complete request
        // is being answered.
        Uhr::time_point frist;
        // Also decides whether the end is logged: a connection that was just idle goes without a
        // line.
        bool begonnen = false;  // the request's first line has come
        // The entry stays in the map until the library reports the connection closed; this mark
        // keeps wachen from ending and logging it again every 200 ms.
        bool beendet = false;
    };

    Wache(Sammlung& sammlung, std::chrono::seconds zeitlimit) : m_sammlung(sammlung), m_zeitlimit(zeitlimit)
    {
        // Started in the constructor's body, when the mutex, the flag and the map the thread uses
        // are already constructed.
        m_faden = std::thread([this] { wachen(); });
    }
    ~Wache()
    {
        {
            // The flag changes under the mutex, so the thread cannot miss it between testing the
            // condition and going to sleep. The block releases the lock before join, because the
            // thread needs the mutex to leave its wait.
            std::lock_guard sperre(m_mutex);
            m_ende = true;
        }
        m_wecker.notify_all();
        // The thread uses the other members, so it must have ended before they are destroyed.
        m_faden.join();
    }

    void verbunden(MHD_Connection* v, int sockel)
    {
        std::lock_guard sperre(m_mutex);
        // The extra second leaves a silent connection to the library's own timeout: with a limit
        // of 30 s the library acts after 30 s, the watch after 31 s.
        m_verbindungen[v] = Verbindung{sockel, Uhr::now() + m_zeitlimit + std::chrono::seconds(1)};
    }
    void anfrageBeginnt(MHD_Connection* v)
    {
        std::lock_guard sperre(m_mutex);
        if (auto it = m_verbindungen.find(v); it != m_verbindungen.end()) {
            // Replaces the idle deadline with a fixed one. Bytes arriving later do not move it,
            // which is what limits a request sent very slowly.
            it->second.frist = Uhr::now() + m_zeitlimit;
            it->second.begonnen = true;
        }
    }
    // Called by zugriff once the whole body is in, before the page is built or answers are stored,
    // so slow work on the server's side does not cost the participant the connection.
    void anfrageVollstaendig(MHD_Connection* v)
    {
        std::lock_guard sperre(m_mutex);
        if (auto it = m_verbindungen.find(v); it != m_verbindungen.end())
            it->second.frist = Uhr::time_point::max();
    }
    // Called from fertig, also when a request was broken off. It turns the connection back into an
    // idle one, with the same deadline as a new connection.
    void beantwortet(MHD_Connection* v)
    {
        std::lock_guard sperre(m_mutex);
        if (auto it = m_verbindungen.find(v); it != m_verbindungen.end()) {
            it->second.frist = Uhr::now() + m_zeitlimit + std::chrono::seconds(1);
            it->second.begonnen = false;
        }
    }
    // Called before the library closes the socket: from then on the watch
    // never touches it, so a number the system hands out again is safe.
    void getrennt(MHD_Connection* v)
    {
        // wachen holds this mutex while it calls SockelBeenden, so the removal waits for it and
        // the library closes the socket afterwards.
        std::lock_guard sperre(m_mutex);
        m_verbindungen.erase(v);
    }

private:
    // Thread body: about five times a second it looks through the connections and ends the overdue
    // ones.
    void wachen()
    {
        std::unique_lock sperre(m_mutex);
        // The wait gives up the mutex while sleeping, so the callbacks can update the map. It
        // returns false when 200 ms have passed without m_ende, which starts one round; a deadline
        // is thus noticed up to about 200 ms late.
        while (!m_wecker.wait_for(sperre, std::chrono::milliseconds(200), [this] { return m_ende; })) {
            const auto jetzt = Uhr::now();
            // Addresses collected under the lock and logged after it is released.
            QStringList getrennt;
            for (auto& [v, verbindung] : m_verbindungen) {
                if (verbindung.beendet || jetzt < verbindung.frist)
                    continue;
                verbindung.beendet = true;
                SockelBeenden(verbindung.sockel);
                if (verbindung.begonnen) {
                    // Asked while the mutex is held: as long as the entry is in the map, getrennt
                    // has not run for this connection and the handle is still valid.
                    const MHD_ConnectionInfo* info = MHD_get_connection_info(v, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
                    getrennt << QString::fromStdString(AdresseAlsText(info ? info->client_addr : nullptr));
                }
            }
            // Logging runs without the mutex, so that no connection's thread has to wait in a
            // callback for melden. The loop over the map is finished, so changes to it do no harm
            // here.
            sperre.unlock();
            for (const QString& wer : getrennt)
                m_sammlung.melden(Ereignis::Art::Abgewiesen,
                                  QStringLiteral("Verbindung von %1 getrennt: Anfrage nicht binnen %2 s vollständig")
                                      .arg(wer)
                                      .arg(m_zeitlimit.count()));
            // wait_for expects the mutex to be held when it is called again.
            sperre.lock();
        }
    }

    Sammlung& m_sammlung;
    const std::chrono::seconds m_zeitlimit;
    std::mutex m_mutex;
    std::condition_variable m_wecker;
    // Guarded by m_mutex, like the map below.
    bool m_ende = false;
    // Filled by verbunden and emptied by getrennt; the other callbacks ignore a connection that is
    // not in it.
    std::unordered_map<MHD_Connection*, Verbindung> m_verbindungen;
    std::thread m_faden;
};

// The functions the library calls back. Their cls is the Server given to MHD_start_daemon, except
// in feld, where it is the Anfrage given to the post processor.
struct ServerRueckrufe {
    // Receives the form piece by piece: a long value arrives in several calls with rising offset.
    // Returning MHD_NO stops the post processor, and the reason in mangel later becomes the error
    // page.
    static MHD_Result feld(void* cls, MHD_ValueKind, const char* name, const char*, const char*, const char*,
                           const char* daten, uint64_t versatz, size_t anzahl)
    {
        auto* anfrage = static_cast<Server::Anfrage*>(cls);
        // The first reason stays; nothing is stored after it.
        if (!anfrage->mangel.isEmpty())
            return MHD_NO;
        // Offset 0 marks the start of a new field. Fields with the same name are kept as separate
        // entries, so the page handlers can recognise duplicates.
        if (versatz == 0) {
            if (anfrage->felder.size() >= MeisteFelder) {
                anfrage->mangel = QStringLiteral("zu viele Felder");
                return MHD_NO;
            }
            anfrage->felder << qMakePair(QByteArray(name), QByteArray());
        }
        QByteArray& wert = anfrage->felder.last().second;
        // Checked before appending, so the value never grows beyond the limit: after a piece of
        // 1000 bytes, another of 500 is refused because 1500 exceeds 1024. A piece that continues
        // a value must also carry the name of the last field.
        if (anfrage->felder.last().first != name || wert.size() + anzahl > GroessterWert) {
            anfrage->mangel = QStringLiteral("Feld zu lang");
            return MHD_NO;
        }
        wert.append(daten, static_cast<qsizetype>(anzahl));
        return MHD_YES;
    }

    // Runs as soon as the request line is read, before the headers are complete, so slowly sent
    // headers count against the time limit too. The result becomes the request's pointer in
    // zugriff; null is how zugriff recognises its first call.
    static void* anfang(void* cls, const char*, MHD_Connection* verbindung)
    {
        static_cast<Server*>(cls)->m_wache->anfrageBeginnt(verbindung);
        return nullptr;
    }

    static void verbindung(void* cls, MHD_Connection* verbindung, void**, MHD_ConnectionNotificationCode art)
    {
        Server::Wache& wache = *static_cast<Server*>(cls)->m_wache;
        if (art == MHD_CONNECTION_NOTIFY_STARTED) {
            // The watch needs the socket number because it ends the connection from its own
            // thread.
            const MHD_ConnectionInfo* info = MHD_get_connection_info(verbindung, MHD_CONNECTION_INFO_CONNECTION_FD);
            wache.verbunden(verbindung, info ? info->connect_fd : -1);
        } else {
            wache.getrennt(verbindung);
        }
    }

    // Runs at the end of a request, whether it was answered or broken off, and is the one place
    // that deletes the Anfrage.
    static void fertig(void* cls, MHD_Connection* verbindung, void** anfrageZeiger, MHD_RequestTerminationCode)
    {
        auto* server = static_cast<Server*>(cls);
        // Comes before the test for null: a request broken off before zugriff ran has no Anfrage,
        // yet its connection still needs the idle deadline.
        server->m_wache->beantwortet(verbindung);
        auto* anfrage = static_cast<Server::Anfrage*>(*anfrageZeiger);
        *anfrageZeiger = nullptr;
        if (!anfrage)
            return;
        if (anfrage->gezaehlt) {
            std::lock_guard sperre(server->m_mutex);
            // The last running request wakes beenden.
            if (--server->m_laufend == 0)
                server->m_ruhe.notify_all();
        }
        delete anfrage;
    }

    static MHD_Result zugriff(void* cls, MHD_Connection* verbindung, const char* url, const char* methode,
                              const char*, const char* daten, size_t* datenGroesse, void** anfrageZeiger);
};

namespace {

// Builds the response with the headers common to all answers and queues it. MHD_NO tells the
// library to close the connection.
MHD_Result senden(MHD_Connection* verbindung, const Antwort& a, bool tls)
{
    // The library sends after this function has returned, when the Antwort may be gone, so it must
    // make its own copy of the content.
    MHD_Response* antwort = MHD_create_response_from_buffer(static_cast<size_t>(a.inhalt.size()),
                                                            const_cast<char*>(a.inhalt.constData()),
                                                            MHD_RESPMEM_MUST_COPY);
    if (!antwort)
        return MHD_NO;
    MHD_add_response_header(antwort, "Content-Type", a.art.constData());
    // Allows styles, images and form targets from this server and nothing else. Scripts and inline
    // styles are blocked by the browser, so whatever a page needs for its look has to be in
    // stil.css.
    MHD_add_response_header(antwort, "Content-Security-Policy",
                            "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
                            "frame-ancestors 'none'; base-uri 'none'");
    MHD_add_response_header(antwort, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(antwort, "Referrer-Policy", "no-referrer");
    MHD_add_response_header(antwort, "X-Frame-Options", "DENY");
    // With no-cache the browser may store the content but has to ask before using it again;
    // no-store forbids keeping it at all.
    MHD_add_response_header(antwort, "Cache-Control", a.behaltbar ? "no-cache" : "no-store");
    // Browsers ignore this header over plain HTTP. 86400 seconds are one day.
    if (tls)
        MHD_add_response_header(antwort, "Strict-Transport-Security", "max-age=86400");
    for (const auto& [name, wert] : a.kopf)
        MHD_add_response_header(antwort, name.constData(), wert.constData());
    const MHD_Result ergebnis = MHD_queue_response(verbindung, a.status, antwort);
    // Gives up this function's own reference; the queued response holds another until it is sent.
    MHD_destroy_response(antwort);
    return ergebnis;
}

// The client's address as text, for the log and for Sammlung::anmelden.
QString vonWo(MHD_Connection* verbindung)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(verbindung, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return QString::fromStdString(AdresseAlsText(info ? info->client_addr : nullptr));
}

// Sends the answer; a refused request gets its line in the coach's log.
MHD_Result antworten(Sammlung& sammlung, MHD_Connection* verbindung, const Antwort& a, bool tls)
{
    // Address and reason are filled in by a single arg call, so a %1 that happens to be in the
    // reason is not replaced.
    if (!a.abgewiesen.isEmpty())
        sammlung.melden(Ereignis::Art::Abgewiesen,
                        QStringLiteral("abgewiesen (%1) von %2: %3").arg(a.status).arg(vonWo(verbindung), a.abgewiesen));
    return senden(verbindung, a, tls);
}

// The path's parts after the collection's key; nullopt when the key is not
// the collection's (compared in a time independent of the guess).
std::optional<QList<QByteArray>> teileNachSchluessel(const QByteArray& pfad, const QByteArray& schluessel,
                                                     bool& mitSchraegstrich)
{
    if (!pfad.startsWith('/'))
        return std::nullopt;
    // "/KEY/p/TOKEN/" splits into KEY, p, TOKEN and an empty part; without the key and the empty
    // end, p and TOKEN remain. split gives at least one part, so first() is valid even for "/".
    QList<QByteArray> teile = pfad.mid(1).split('/');
    if (!GleichOhneZeitspur(teile.first(), schluessel))
        return std::nullopt;
    teile.removeFirst();
    // Tells "/KEY" (false) from "/KEY/" (true), which both yield an empty list; zugriff redirects
    // the first to the second. It is set just when the key matches.
    mitSchraegstrich = !teile.isEmpty();
    // Drops a single empty part at the end: "/KEY//" keeps one empty part and so matches no page.
    if (mitSchraegstrich && teile.last().isEmpty())
        teile.removeLast();
    return teile;
}

// Accepts exactly one digit within von to bis. With 1 to 2, "2" gives 2, while "3", "02", "+1" and
// empty text give nullopt.
std::optional<int> zahl(const QByteArray& text, int von, int bis)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    const int z = text[0] - '0';
    return z >= von && z <= bis ? std::optional(z) : std::nullopt;
}

}  // namespace

Server::Server(Sammlung& sammlung) : m_sammlung(sammlung) {}

// beenden returns at once if the server was not started or has already been stopped.
Server::~Server() { beenden(); }

// Opens the port, starts the watch, then the daemon. On false, `fehler` holds the explanation for
// the user and no daemon is running.
bool Server::starten(const Serverwahl& wahl, QString& fehler)
{
    // Without a certificate the server speaks plain HTTP. m_tls later also decides the scheme of
    // addresses, the Secure mark of the cookie and the HSTS header.
    m_tls = !wahl.zertifikat.isEmpty();
    if (m_tls && MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) {
        fehler = QStringLiteral("Diese libmicrohttpd kann kein HTTPS.");
        return false;
    }
    int systemfehler = 0;
    bool ipv6 = false;
    // The listening socket is opened here rather than by the library, so that the system's error
    // number is known and the usual causes get an explanation of their own.
    const int sockel = Lauschen(wahl.adresse.toStdString(), wahl.port, systemfehler, m_port, ipv6);
    if (sockel < 0) {
        if (systemfehler == EINVAL)
            fehler = QStringLiteral("%1 ist keine IP-Adresse.").arg(bericht::InAnfuehrung(wahl.adresse));
        else if (systemfehler == EADDRINUSE)
            fehler = QStringLiteral("Port %1 ist schon belegt; --port wählt einen anderen (0: einen freien).").arg(wahl.port);
        else if (systemfehler == EADDRNOTAVAIL)
            fehler = QStringLiteral("%1 ist keine Adresse dieses Rechners.").arg(bericht::InAnfuehrung(wahl.adresse));
        else if (systemfehler == EACCES)
            fehler = QStringLiteral("Port %1 darf nur der Systemverwalter öffnen; bitte einen Port ab 1024 wählen.").arg(wahl.port);
        else
            fehler = QStringLiteral("Auf %1, Port %2 lässt sich nicht lauschen: %3.")
                         .arg(bericht::InAnfuehrung(wahl.adresse))
                         .arg(wahl.port)
                         .arg(bericht::SystemfehlerText(systemfehler));
        return false;
    }
    // Must exist before the daemon starts: the first connection may arrive at once, and its
    // callbacks use m_wache without a test.
    m_wache = std::make_unique<Wache>(m_sammlung, std::chrono::seconds(wahl.zeitlimit));
    // The library takes certificate and key as zero-terminated text. Kept in members, the buffers
    // outlive this function.
    m_zertifikat = wahl.zertifikat + '\0';
    m_privatSchluessel = wahl.privatSchluessel + '\0';
    // A thread per connection: a page sent waits for its data file to reach
    // the disk, and no other participant's page waits behind it.
    unsigned int flaggen = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC;
    // The library has to be told the address family of the socket it is given.
    if (ipv6)
        flaggen |= MHD_USE_IPv6;
    if (m_tls)
        flaggen |= MHD_USE_TLS;
    // The argument list of MHD_start_daemon is fixed when compiled, so the options that depend on
    // TLS go in as an array, which is empty without TLS.
    MHD_OptionItem tlsWahl[] = {
        {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(m_zertifikat.constData())},
        {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(m_privatSchluessel.constData())},
        {MHD_OPTION_END, 0, nullptr}};
    MHD_OptionItem ohneTls[] = {{MHD_OPTION_END, 0, nullptr}};
    // With a listening socket given, the port argument 0 has no effect. The casts are needed: the
    // function reads its variable arguments by the type each option prescribes, and an int in
    // place of a size_t would be misread. The connection timeout is the same limit the watch uses.
    m_daemon = MHD_start_daemon(
        flaggen, 0, nullptr, nullptr, &ServerRueckrufe::zugriff, this,
        MHD_OPTION_LISTEN_SOCKET, sockel,
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(wahl.verbindungen),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(wahl.jeAdresse),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(wahl.zeitlimit),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(32 * 1024),
        MHD_OPTION_STRICT_FOR_CLIENT, 1,
        MHD_OPTION_NOTIFY_COMPLETED, &ServerRueckrufe::fertig, this,
        MHD_OPTION_NOTIFY_CONNECTION, &ServerRueckrufe::verbindung, this,
        MHD_OPTION_URI_LOG_CALLBACK, &ServerRueckrufe::anfang, this,
        MHD_OPTION_ARRAY, m_tls ? tlsWahl : ohneTls,
        MHD_OPTION_END);
    // Takes back the steps above. m_daemon is null, so beenden has nothing to do afterwards.
    if (!m_daemon) {
        SockelSchliessen(sockel);
        m_wache.reset();
        fehler = m_tls ? QStringLiteral("Der Server lässt sich nicht starten; passen Zertifikat und Schlüssel zusammen?")
                       : QStringLiteral("Der Server lässt sich nicht starten.");
        return false;
    }
    return true;
}

QString Server::teilnehmerAdresse(const QString& rechner) const
{
    const QString wirt = rechner.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(rechner) : rechner;
    return QStringLiteral("%1://%2:%3/%4/")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), wirt)
        .arg(m_port)
        .arg(QString::fromLatin1(m_sammlung.schluessel().sammlung));
}

// Stops in stages: no new connections, a short wait for running requests, then the daemon, and the
// watch last. A second call does nothing.
void Server::beenden()
{
    if (!m_daemon)
        return;
    // Quiescing stops the accepting of connections and hands the listening socket back, which is
    // then ours to close.
    SockelSchliessen(MHD_quiesce_daemon(m_daemon));
    {
        std::unique_lock sperre(m_mutex);
        // m_laufend counts requests, not connections, so a browser that merely keeps its
        // connection open does not delay the end.
        m_ruhe.wait_for(sperre, LaengsteRuhe, [this] { return m_laufend == 0; });
    }
    // Closes the connections that are left and waits for their threads. Their callbacks still
    // reach the watch, so m_wache may be released just after this.
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    m_wache.reset();
}

namespace {

// Everything the handler needs to answer one request.
struct Kontext {
    Sammlung& sammlung;
    // Completed on the way: startseite and teilnehmerSeite enter the participant's path once the
    // key has proved known.
    Wege wege;
    QString sammlungsPfad;
    bool tls;
};

// "/KEY/" and TOKEN give "/KEY/p/TOKEN/"; callers append "teil/1/1" or "fertig" directly, relying
// on the slash at the end.
QString teilnehmerPfad(const QString& sammlungsPfad, const QByteArray& schluessel)
{
    return sammlungsPfad + QStringLiteral("p/") + QString::fromLatin1(schluessel) + QLatin1Char('/');
}

// Serves both the plain first page and its repetition after a refused name; a non-empty `mangel`
// turns it into status 400 with a log line.
Antwort startseite(Kontext& k, MHD_Connection* verbindung, const QString& eingabe = QString(),
                   const QString& mangel = QString())
{
    std::optional<QString> bisher;
    // A missing cookie, or one whose key is not found, is no error: the page simply offers nobody
    // to go on with.
    if (const char* keks = MHD_lookup_connection_value(verbindung, MHD_COOKIE_KIND, Keks)) {
        if (auto t = k.sammlung.finden(QByteArray(keks))) {
            bisher = k.sammlung.satzVon(*t).first;
            k.wege.teilnehmer = teilnehmerPfad(k.sammlungsPfad, QByteArray(keks));
        }
    }
    Antwort a;
    a.inhalt = Startseite(k.wege, eingabe, mangel, bisher);
    if (!mangel.isEmpty()) {
        a.status = MHD_HTTP_BAD_REQUEST;
        a.abgewiesen = QStringLiteral("Name abgelehnt: %1").arg(mangel);
    }
    return a;
}

// Creates a participant from the name form, then sends the browser to the first page of questions
// with the new key in both path and cookie.
Antwort anmelden(Kontext& k, MHD_Connection* verbindung, const Felder& felder)
{
    if (felder.size() != 1 || felder.first().first != "name")
        return fehler(k.sammlungsPfad, MHD_HTTP_BAD_REQUEST, QStringLiteral("Formular nicht verstanden"),
                      QStringLiteral("Dieses Formular enthält Felder, die hier nicht hingehören."),
                      QStringLiteral("unbekannte Felder bei der Anmeldung"), k.sammlungsPfad,
                      QStringLiteral("Zur Anmeldung"));
    const QString name = QString::fromUtf8(felder.first().second);
    // fromUtf8 replaces invalid bytes, so the text encoded again differs from what was sent: a
    // lone byte FF comes back as the three bytes of U+FFFD. The damaged input is not shown again.
    if (name.toUtf8() != felder.first().second)
        return startseite(k, verbindung, QString(), QStringLiteral("Der Name ist kein gültiger Text (UTF-8)."));
    QString mangel;
    Sammlung::Abweisung art = Sammlung::Abweisung::Name;
    const auto anmeldung = k.sammlung.anmelden(name, vonWo(verbindung), mangel, art);
    if (!anmeldung) {
        // Each kind of refusal has its own status; Schreibfehler leaves the switch and becomes the
        // 500 below it.
        switch (art) {
        case Sammlung::Abweisung::Name:
            // The typed name goes back into the form so that it can be corrected.
            return startseite(k, verbindung, name, mangel);
        case Sammlung::Abweisung::VonHierGenug:
            return fehler(k.sammlungsPfad, MHD_HTTP_TOO_MANY_REQUESTS, QStringLiteral("Keine weitere Anmeldung"),
                          mangel, QStringLiteral("Anmeldung: Höchstzahl neuer Personen von dieser Adresse erreicht (%1)")
                                      .arg(k.sammlung.grenzen().jeAdresse),
                          k.sammlungsPfad, QStringLiteral("Zum Anfang"));
        case Sammlung::Abweisung::Voll:
            return fehler(k.sammlungsPfad, MHD_HTTP_FORBIDDEN, QStringLiteral("Keine weitere Anmeldung"), mangel,
                          QStringLiteral("Anmeldung: Höchstzahl der Personen erreicht (%1)").arg(k.sammlung.grenzen().personen),
                          k.sammlungsPfad, QStringLiteral("Zum Anfang"));
        case Sammlung::Abweisung::Schreibfehler:
            break;
        }
        return fehler(k.sammlungsPfad, MHD_HTTP_INTERNAL_SERVER_ERROR, QStringLiteral("Nicht gespeichert"), mangel, mangel);
    }
    const QString ziel = teilnehmerPfad(k.sammlungsPfad, anmeldung->schluessel);
    Antwort a = weiterleiten(ziel + QStringLiteral("teil/1/1"));
    // Path confines the cookie to this collection. Max-Age is 30 days (30 times 86400 s). HttpOnly
    // hides it from scripts, and SameSite=Lax keeps it out of forms posted from other sites.
    QByteArray keks = QByteArray(Keks) + '=' + anmeldung->schluessel + "; Path=" + k.sammlungsPfad.toLatin1()
        + "; Max-Age=2592000; HttpOnly; SameSite=Lax";
    // Over plain HTTP a Secure cookie would not come back, so the mark depends on TLS.
    if (k.tls)
        keks += "; Secure";
    a.kopf << qMakePair(QByteArray("Set-Cookie"), keks);
    return a;
}

// Checks the whole form before anything is stored: one field that does not belong refuses the
// page, and speichern is not reached.
Antwort fragenseiteSenden(Kontext& k, Teilnehmer& t, int teil, int seite, const Felder& felder)
{
    const QString hier = k.wege.teilnehmer + QStringLiteral("teil/%1/%2").arg(teil).arg(seite);
    const auto abgelehnt = [&](const QString& grund) {
        return fehler(k.sammlungsPfad, MHD_HTTP_BAD_REQUEST, QStringLiteral("Formular nicht verstanden"),
                      QStringLiteral("Diese Seite wurde nicht gespeichert: Das Formular enthält etwas, das hier "
                                     "nicht hingehört."),
                      grund, hier, QStringLiteral("Zur Seite"));
    };
    std::array<std::int32_t, AussagenProSeite> antworten;
    // Statements without a field keep this value, so a page may be sent with gaps.
    antworten.fill(KeineAntwort);
    std::array<bool, AussagenProSeite> gesehen{};
    QByteArray formular;
    // Applies when the form names no action.
    Richtung richtung = Richtung::Weiter;
    bool richtungGesehen = false;
    // The fields are numbered through the questionnaire, the arrays from 0: with nine statements a
    // page starting at 10 accepts a10 to a18, and a18 lands at index 8.
    const int erste = ErsteAussage(teil, seite);
    for (const auto& [name, wert] : felder) {
        // A second or an empty "f" fits no branch and is refused as an unknown field. A missing
        // one leaves `formular` empty, which speichern gets to judge.
        if (name == "f" && formular.isEmpty() && !wert.isEmpty()) {
            formular = wert;
        } else if (name == "aktion" && !richtungGesehen) {
            // A second "aktion" is refused as unknown, since the name is too long for the answer
            // branch. Going back is refused on the first page of part 1, which the redirect below
            // relies on.
            richtungGesehen = true;
            if (wert == "weiter")
                richtung = Richtung::Weiter;
            else if (wert == "zurueck" && (teil > 1 || seite > 1))
                richtung = Richtung::Zurueck;
            else
                return abgelehnt(QStringLiteral("unbekannte Aktion"));
        } else if (name.startsWith('a') && name.size() <= 3) {
            bool ok = false;
            const int n = name.mid(1).toInt(&ok);
            // The range is tested before gesehen is indexed, otherwise n - erste could lie outside
            // the array. Duplicates go by number, so "a7" and "a07" are the same statement.
            if (!ok || n < erste || n >= erste + AussagenProSeite || gesehen[n - erste])
                return abgelehnt(QStringLiteral("Aussage %1 gehört nicht auf Teil %2, Seite %3")
                                     .arg(bericht::Lesbar(QString::fromUtf8(name.mid(1))))
                                     .arg(teil)
                                     .arg(seite));
            // The five steps are sent as the digits 0 to 4.
            const auto stufe = zahl(wert, 0, AnzahlStufen - 1);
            if (!stufe)
                return abgelehnt(QStringLiteral("Antwort außerhalb der fünf Stufen bei Aussage %1").arg(n));
            gesehen[n - erste] = true;
            antworten[n - erste] = *stufe;
        } else {
            return abgelehnt(QStringLiteral("unbekanntes Feld %1").arg(bericht::InAnfuehrung(QString::fromUtf8(name))));
        }
    }
    // Just Gespeichert goes on to a redirect; the other results leave the participant on an error
    // page.
    switch (k.sammlung.speichern(t, teil, seite, formular, antworten, richtung)) {
    case Sammlung::Ergebnis::FormularUngueltig:
        return fehler(k.sammlungsPfad, MHD_HTTP_CONFLICT, QStringLiteral("Formular nicht mehr gültig"),
                      QStringLiteral("Diese Seite war schon abgeschickt oder ist veraltet (etwa aus einem zweiten "
                                     "Fenster); sie wurde nicht gespeichert. Bitte öffnen Sie sie neu."),
                      QStringLiteral("abgeschicktes oder fremdes Formular"), hier, QStringLiteral("Seite neu öffnen"));
    case Sammlung::Ergebnis::Schreibfehler:
        return fehler(k.sammlungsPfad, MHD_HTTP_INTERNAL_SERVER_ERROR, QStringLiteral("Nicht gespeichert"),
                      QStringLiteral("Ihre Antworten ließen sich nicht speichern. Bitte sagen Sie der Seminarleitung "
                                     "Bescheid und schicken Sie die Seite danach noch einmal."),
                      QStringLiteral("Schreibfehler"));
    case Sammlung::Ergebnis::Gespeichert:
        break;
    }
    // Back from page 1 can only mean part 2 here, so it leads to the last page of part 1.
    if (richtung == Richtung::Zurueck)
        return seite > 1 ? weiterleiten(k.wege.teilnehmer + QStringLiteral("teil/%1/%2").arg(teil).arg(seite - 1))
                         : weiterleiten(k.wege.teilnehmer + QStringLiteral("teil/1/%1").arg(SeitenProTeil));
    if (seite < SeitenProTeil)
        return weiterleiten(k.wege.teilnehmer + QStringLiteral("teil/%1/%2").arg(teil).arg(seite + 1));
    // After the last page of part 1 comes part 2, after that of part 2 the end page.
    return weiterleiten(k.wege.teilnehmer + (teil == 1 ? QStringLiteral("teil/2/1") : QStringLiteral("fertig")));
}

Antwort teilnehmerSeite(Kontext& k, const QList<QByteArray>& teile, bool post, const Felder& felder)
{
    // teile: "p", key, then "" / "teil", N, S / "fertig"
    const QByteArray schluessel = teile.value(1);
    // The key in the path alone decides whose questionnaire this is; the cookie is not consulted.
    // The shared pointer keeps the participant alive while the request is answered.
    const std::shared_ptr<Teilnehmer> t = k.sammlung.finden(schluessel);
    if (!t)
        return fehler(k.sammlungsPfad, MHD_HTTP_NOT_FOUND, QStringLiteral("Link nicht gültig"),
                      QStringLiteral("Zu diesem Link gibt es keinen Fragebogen. Bitte prüfen Sie, ob er vollständig ist."),
                      QStringLiteral("unbekannter Weitermachen-Schlüssel"), k.sammlungsPfad, QStringLiteral("Neu beginnen"));
    k.wege.teilnehmer = teilnehmerPfad(k.sammlungsPfad, schluessel);
    k.wege.lesezeichen = k.wege.lesezeichen + k.wege.teilnehmer.mid(1);
    const QList<QByteArray> rest = teile.mid(2);
    if (rest.isEmpty() && !post) {
        // The bare link leads to where the participant left off, or to the end page when
        // fortsetzung names no further page.
        const auto weiter = k.sammlung.fortsetzung(*t);
        return weiterleiten(k.wege.teilnehmer
                            + (weiter ? QStringLiteral("teil/%1/%2").arg(weiter->first).arg(weiter->second)
                                      : QStringLiteral("fertig")));
    }
    if (rest.size() == 1 && rest[0] == "fertig" && !post) {
        const auto [name, satz] = k.sammlung.satzVon(*t);
        std::optional<std::array<double, AnzahlBereiche>> prozent;
        // Without this setting `prozent` stays empty and the page shows no percentages.
        if (k.sammlung.ergebnisZeigen) {
            const auto summen = SummenVon(satz);
            prozent.emplace();
            for (int i = 0; i < AnzahlBereiche; ++i)
                (*prozent)[i] = ProzentAus(summen[i]);
        }
        Antwort a;
        a.inhalt = Dankeseite(k.wege, name, satz, prozent);
        return a;
    }
    // The form is posted to the address its page was read from, so both share this check. A POST
    // to the bare link or to "fertig" fails it and gets the 404.
    const auto teil = rest.size() == 3 && rest[0] == "teil" ? zahl(rest[1], 1, 2) : std::nullopt;
    const auto seite = teil ? zahl(rest[2], 1, SeitenProTeil) : std::nullopt;
    if (!teil || !seite)
        return fehler(k.sammlungsPfad, MHD_HTTP_NOT_FOUND, QStringLiteral("Seite nicht gefunden"),
                      QStringLiteral("Diese Seite gibt es im Fragebogen nicht."),
                      QStringLiteral("unbekannte Seite"), k.wege.teilnehmer, QStringLiteral("Zum Fragebogen"));
    if (post)
        return fragenseiteSenden(k, *t, *teil, *seite, felder);
    QString grund;
    // Besides name and answers, ansehen supplies the form value for the page; a posted page brings
    // its value back in "f" for speichern to check.
    const auto ansicht = k.sammlung.ansehen(*t, *teil, *seite, grund);
    if (!ansicht)
        return fehler(k.sammlungsPfad, MHD_HTTP_INTERNAL_SERVER_ERROR, QStringLiteral("Nicht lesbar"), grund, grund);
    Antwort a;
    a.inhalt = Fragenseite(k.wege, ansicht->name, *teil, *seite, ansicht->satz, ansicht->formular);
    return a;
}

}  // namespace

// Works in three stages: the first call decides whether the request is acceptable at all, calls
// with data collect the body, and the call with size 0 after that produces the answer.
MHD_Result ServerRueckrufe::zugriff(void* cls, MHD_Connection* verbindung, const char* url, const char* methode,
                                    const char*, const char* daten, size_t* datenGroesse, void** anfrageZeiger)
{
    auto* server = static_cast<Server*>(cls);
    auto* anfrage = static_cast<Server::Anfrage*>(*anfrageZeiger);
    const bool post = std::strcmp(methode, MHD_HTTP_METHOD_POST) == 0;
    // HEAD runs through the same code as GET; the library leaves out the body.
    const bool lesen = std::strcmp(methode, MHD_HTTP_METHOD_GET) == 0 || std::strcmp(methode, MHD_HTTP_METHOD_HEAD) == 0;
    Sammlung& sammlung = server->m_sammlung;
    const QByteArray& schluessel = sammlung.schluessel().sammlung;
    const QString sammlungsPfad = QStringLiteral("/%1/").arg(QString::fromLatin1(schluessel));

    if (!anfrage) {
        anfrage = new Server::Anfrage;
        *anfrageZeiger = anfrage;
        {
            // Connections have threads of their own, so the shared count needs the mutex.
            std::lock_guard sperre(server->m_mutex);
            ++server->m_laufend;
            anfrage->gezaehlt = true;
        }
        bool schraeg = false;
        const auto teile = teileNachSchluessel(QByteArray(url), schluessel, schraeg);
        if (!teile) {
            // Without the key: the same short answer for every path.
            Antwort a;
            a.status = MHD_HTTP_NOT_FOUND;
            a.art = "text/plain; charset=utf-8";
            a.inhalt = "Nicht gefunden\n";
            a.abgewiesen = QStringLiteral("Adresse ohne den Schlüssel der Sammlung");
            anfrage->frueh = a;
        } else if (!post && !lesen) {
            anfrage->frueh = fehler(sammlungsPfad, MHD_HTTP_METHOD_NOT_ALLOWED, QStringLiteral("Nicht erlaubt"),
                                    QStringLiteral("Diese Art von Anfrage beantwortet der Fragebogen nicht."),
                                    QStringLiteral("Methode %1").arg(bericht::InAnfuehrung(QString::fromLatin1(methode))));
            // HTTP requires the permitted methods to be listed with status 405.
            anfrage->frueh->kopf << qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD, POST"));
        } else if (post) {
            const char* laenge = MHD_lookup_connection_value(verbindung, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            // Refuses a body announced as too large before reading it. Without a Content-Length
            // the limit is enforced on the bytes as they arrive.
            if (laenge && std::strtoull(laenge, nullptr, 10) > GroessterInhalt) {
                anfrage->frueh = fehler(sammlungsPfad, MHD_HTTP_CONTENT_TOO_LARGE, QStringLiteral("Zu groß"),
                                        QStringLiteral("Dieses Formular ist viel größer als eine Fragebogenseite; es wurde "
                                                       "nicht gespeichert."),
                                        QStringLiteral("Inhalt zu groß (%1 Byte)").arg(QString::fromLatin1(laenge)));
            } else {
                // Returns null when the content type is not one of the form encodings; that is the
                // 415 below.
                anfrage->formular = MHD_create_post_processor(verbindung, 1024, &ServerRueckrufe::feld, anfrage);
                if (!anfrage->formular)
                    anfrage->frueh = fehler(sammlungsPfad, MHD_HTTP_UNSUPPORTED_MEDIA_TYPE, QStringLiteral("Formular nicht verstanden"),
                                            QStringLiteral("Dieses Formular kommt nicht von einer Fragebogenseite."),
                                            QStringLiteral("kein Formular"));
            }
        }
        // Returning without an answer asks the library to go on: it calls again with body data, or
        // with size 0 when there is none.
        if (!anfrage->frueh)
            return MHD_YES;
        // Answered at once: a body that is not wanted is not read.
        anfrage->beantwortet = true;
        return antworten(sammlung, verbindung, *anfrage->frueh, server->m_tls);
    }

    // Body data that still arrives after an early answer is reported as consumed and dropped.
    if (anfrage->beantwortet) {
        *datenGroesse = 0;
        return MHD_YES;
    }
    if (*datenGroesse != 0) {
        // After a fault the rest is taken in but no longer parsed, so that the explanation can
        // still be sent once the body has ended.
        if (anfrage->mangel.isEmpty()) {
            // Counted before parsing. When feld has stopped the post processor with its own
            // reason, that reason is kept instead of the general one.
            anfrage->groesse += *datenGroesse;
            if (anfrage->groesse > GroessterInhalt)
                anfrage->mangel = QStringLiteral("Inhalt zu groß");
            else if (MHD_post_process(anfrage->formular, daten, *datenGroesse) != MHD_YES && anfrage->mangel.isEmpty())
                anfrage->mangel = QStringLiteral("Formular unlesbar");
        }
        *datenGroesse = 0;
        return MHD_YES;
    }

    // All of the request is here: what follows (a page built, a file flushed)
    // is the server's time, not the client's.
    server->m_wache->anfrageVollstaendig(verbindung);
    Antwort a;
    if (!anfrage->mangel.isEmpty()) {
        // The text itself tells the two cases apart, so it has to match the one set while reading,
        // or the status becomes 400 instead of 413.
        const bool zuGross = anfrage->mangel == QStringLiteral("Inhalt zu groß");
        a = fehler(sammlungsPfad, zuGross ? MHD_HTTP_CONTENT_TOO_LARGE : MHD_HTTP_BAD_REQUEST,
                   zuGross ? QStringLiteral("Zu groß") : QStringLiteral("Formular nicht verstanden"),
                   QStringLiteral("Dieses Formular kommt nicht von einer Fragebogenseite; es wurde nicht gespeichert."),
                   anfrage->mangel);
    } else {
        bool schraeg = false;
        // The first call has already matched the key of this same path and answered early
        // otherwise, so the optional holds a value.
        const QList<QByteArray> teile = *teileNachSchluessel(QByteArray(url), schluessel, schraeg);
        Kontext k{sammlung, Wege{sammlungsPfad, QString(), server->teilnehmerAdresse(QString())}, sammlungsPfad,
                  server->m_tls};
        // The bookmark shows the host the participant used.
        const char* wirt = MHD_lookup_connection_value(verbindung, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
        k.wege.lesezeichen = QStringLiteral("%1://%2/")
                                 .arg(server->m_tls ? QStringLiteral("https") : QStringLiteral("http"),
                                      wirt ? QString::fromLatin1(wirt).left(255) : QStringLiteral("localhost"));
        // "/KEY" is sent on to "/KEY/", so the first page has a single address and lies within the
        // cookie's path.
        if (!schraeg && !post)
            a = weiterleiten(sammlungsPfad);
        else if (teile.isEmpty() && !post)
            a = startseite(k, verbindung);
        else if (teile.size() == 1 && teile[0] == "stil.css" && !post) {
            a.art = "text/css; charset=utf-8";
            a.inhalt = Stil();
            a.behaltbar = true;
        } else if (teile.size() == 1 && teile[0] == "symbol.png" && !post) {
            a.art = "image/png";
            a.inhalt = Symbol();
            a.behaltbar = true;
        } else if (teile.size() == 1 && teile[0] == "anmelden" && post)
            a = anmelden(k, verbindung, anfrage->felder);
        else if (teile.size() >= 2 && teile[0] == "p")
            a = teilnehmerSeite(k, teile, post, anfrage->felder);
        else
            a = fehler(sammlungsPfad, MHD_HTTP_NOT_FOUND, QStringLiteral("Seite nicht gefunden"),
                       QStringLiteral("Diese Seite gibt es im Fragebogen nicht."), QStringLiteral("unbekannte Seite"),
                       sammlungsPfad, QStringLiteral("Zum Anfang"));
    }
    // Set before sending, so a further call for this request cannot queue a second response.
    anfrage->beantwortet = true;
    return antworten(sammlung, verbindung, a, server->m_tls);
}

}  // namespace kelmo::sammlung
