// The signals of a run through the standard library's <csignal>: a handler
// may only set a flag there. What it gives up against the Linux
// implementation: a wait of the writer for a stream (a FIFO no reader has
// opened, a pipe nobody empties) goes on until the stream moves; the run
// stops at its next step after that.
#include "Signale.h"

#include <atomic>
#include <csignal>

namespace kelmo {

namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
void (*g_gemerkt)(int) = nullptr;

extern "C" void abbrechen(int signal)
{
    int keins = 0;
    g_signal.compare_exchange_strong(keins, signal);
    if (g_gemerkt)
        g_gemerkt(signal);
}

}  // namespace

void LaufSignaleEinrichten(void (*gemerkt)(int))
{
    g_signal = 0;
    g_gemerkt = gemerkt;
#ifdef SIGPIPE  // where the system has it
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::signal(SIGINT, abbrechen);
    std::signal(SIGTERM, abbrechen);
}

int AbbruchSignal() { return g_signal; }

void LaufSignaleAufheben()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_gemerkt = nullptr;
    g_signal = 0;
}

}  // namespace kelmo
