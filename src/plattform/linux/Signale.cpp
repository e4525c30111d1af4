#include "Signale.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <unistd.h>

namespace kelmo {

namespace {

std::atomic<int> g_signal{0};
void (*g_gemerkt)(int) = nullptr;
// Wakes the writing thread again and again once the run is cancelled: a
// blocking call that began just before the signal came (after its caller
// last looked at the mark) returns EINTR within one period all the same.
timer_t g_wecker{};
bool g_weckerDa = false;
constexpr long WeckAbstandNs = 5'000'000;
// Wakes only: its default would be to be ignored, which interrupts nothing.
constexpr int WeckSignal = SIGURG;

void abbrechen(int signal)
{
    const int gesichert = errno;
    int keins = 0;
    g_signal.compare_exchange_strong(keins, signal);
    if (g_gemerkt)
        g_gemerkt(signal);
    if (g_weckerDa) {
        const itimerspec takt{{0, WeckAbstandNs}, {0, WeckAbstandNs}};
        ::timer_settime(g_wecker, 0, &takt, nullptr);
    }
    errno = gesichert;
}

void wecken(int) {}

void setzen(int signal, void (*handler)(int))
{
    struct sigaction sa{};
    sa.sa_handler = handler;
    ::sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR
    ::sigaction(signal, &sa, nullptr);
}

}  // namespace

void LaufSignaleEinrichten(void (*gemerkt)(int))
{
    g_signal = 0;
    g_gemerkt = gemerkt;
    std::signal(SIGPIPE, SIG_IGN);
    setzen(WeckSignal, wecken);
    if (!g_weckerDa) {
        sigevent ziel{};
        ziel.sigev_notify = SIGEV_THREAD_ID;
        ziel.sigev_signo = WeckSignal;
        ziel._sigev_un._tid = ::gettid();  // sigev_notify_thread_id, which glibc 2.36 does not name
        g_weckerDa = ::timer_create(CLOCK_MONOTONIC, &ziel, &g_wecker) == 0;
    }
    setzen(SIGINT, abbrechen);
    setzen(SIGTERM, abbrechen);
}

int AbbruchSignal()
{
    return g_signal;
}

void LaufSignaleAufheben()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (g_weckerDa) {
        const itimerspec aus{};
        ::timer_settime(g_wecker, 0, &aus, nullptr);
    }
    g_gemerkt = nullptr;
    g_signal = 0;
}

}  // namespace kelmo
