// How KELMOBericht hands its desktop mode to the program that holds it.
// The desktop mode needs Qt Widgets, the command line does not: keeping the
// dialogs in their own executable spares every command-line run the loading
// of Qt Widgets and what it pulls in.
#pragma once

namespace kelmo::bericht {

// True for the arguments that mean the desktop mode: none (started from the
// menu), or --vergleich alone (the menu's "KELMO-Vergleich").
bool IstFenstermodus(int argc, char** argv);

// Replaces this process by the desktop program with the same arguments
// (argv[0] included, so the windows keep the program's name and class) and
// the same process id. Looks beside this program first (the build tree),
// then in the installed libexec folder. Returns only on failure, with the
// exit status 1 after a message on standard error.
int FenstermodusStarten(char** argv);

}  // namespace kelmo::bericht
