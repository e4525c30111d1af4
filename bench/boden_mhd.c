/* The floor of the collection's benchmark: the least program with the same
 * server library in the same threading mode, answering every request with
 * one fixed page. Prints its port, then serves until SIGTERM.
 *   boden_mhd */
#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

/* The main thread blocks the termination signals, starts the server and then sleeps in sigwait,
   while antworten runs on the pool's threads and queues the page for each request. The threads
   share only this constant array, so no lock is needed. */
static const char seite[] = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Boden</title>"
                            "</head><body><p>Eine feste Seite.</p></body></html>\n";

static enum MHD_Result antworten(void* cls, struct MHD_Connection* verbindung, const char* url, const char* methode,
                                 const char* version, const char* daten, size_t* groesse, void** anfrage)
{
    (void)cls; (void)url; (void)methode; (void)version; (void)daten;
    /* The library calls the handler several times per request. The first call only marks the
       request as seen; the marker just has to be non-NULL and is never dereferenced. */
    if (*anfrage == NULL) {
        *anfrage = verbindung;
        return MHD_YES;
    }
    /* Setting the size to 0 reports the uploaded piece as consumed; the answer is queued in the
       later call that brings no data. */
    if (*groesse != 0) {
        *groesse = 0;
        return MHD_YES;
    }
    /* The length leaves out the terminating NUL. The persistent mode makes the library use the
       static array without copying or freeing it. */
    struct MHD_Response* antwort =
        MHD_create_response_from_buffer(sizeof seite - 1, (void*)seite, MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(antwort, "Content-Type", "text/html; charset=utf-8");
    enum MHD_Result r = MHD_queue_response(verbindung, MHD_HTTP_OK, antwort);
    /* The queued response holds its own reference, so this gives up only the handler's. */
    MHD_destroy_response(antwort);
    return r;
}

int main(void)
{
    sigset_t ende;
    sigemptyset(&ende);
    sigaddset(&ende, SIGTERM);
    sigaddset(&ende, SIGINT);
    pthread_sigmask(SIG_BLOCK, &ende, NULL);
    /* 127.0.0.1 only, any free port. */
    struct sockaddr_in ort;
    memset(&ort, 0, sizeof ort);
    ort.sin_family = AF_INET;
    ort.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    /* A thread per connection, as KELMOSammlung runs it. */
    struct MHD_Daemon* d = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD
                                                | MHD_USE_POLL | MHD_USE_ITC,
                                            0, NULL, NULL, antworten, NULL, MHD_OPTION_SOCK_ADDR, &ort,
                                            MHD_OPTION_CONNECTION_LIMIT, 1000u, MHD_OPTION_END);
    if (!d)
        return 1;
    printf("%u\n", MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port);
    fflush(stdout);
    int sig = 0;
    sigwait(&ende, &sig);
    MHD_stop_daemon(d);
    return 0;
}
