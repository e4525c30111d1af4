// The signals of a run that writes outputs (the report's command line):
// Ctrl+C (SIGINT) and SIGTERM ask the run to stop, which it does between
// two steps, and a closed reader of an output or of the messages is a
// failed write rather than the end of the program (SIGPIPE). One
// implementation per platform, chosen when the build is configured.
#pragma once

namespace kelmo {

// From now on SIGINT and SIGTERM mark the run as cancelled (the first one
// counts) and call `gemerkt` with the signal, inside the signal handler, so
// it may only do what is safe there (set an atomic flag). A wait of the safe
// writer for a stream (a FIFO no reader has opened, a pipe nobody empties)
// ends within milliseconds once the run is cancelled, whenever the signal
// came. SIGPIPE is ignored for good. Called by the thread that writes the
// outputs.
void LaufSignaleEinrichten(void (*gemerkt)(int signal) = nullptr);

// The signal that cancelled the run (SIGINT, SIGTERM), or 0.
int AbbruchSignal();

// SIGINT and SIGTERM end the program again as by default; the mark is
// cleared.
void LaufSignaleAufheben();

}  // namespace kelmo
