/*
 * Decides from the arguments whether the desktop mode is meant, and hands this process over to a
 * separate executable, looked up beside the running program and then in a folder relative to it.
 */
#include "Fenstermodus.h"

#include "Dateien.h"
#include "Meldungen.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace kelmo::bericht {

bool IstFenstermodus(int argc, char** argv)
{
    return argc <= 1 || (argc == 2 && std::strcmp(argv[1], "--vergleich") == 0);
}

int FenstermodusStarten(char** argv)
{
    // The folder of this very program, whatever argv[0] says.
    int fehler = 0;
    std::string ordner = EigenesProgramm(argv, fehler);
    ordner.resize(ordner.rfind('/') == std::string::npos ? 0 : ordner.rfind('/'));
    if (ordner.empty() && fehler == 0)
        fehler = ENOENT;

    // Without its own folder the program looks nowhere else (not in "/").
    std::string programm = KELMO_FENSTERMODUS_NAME;
    for (const char* ort : {"/", "/" KELMO_FENSTERMODUS_RELATIV "/"}) {
        if (ordner.empty())
            break;
        programm = ordner + ort + KELMO_FENSTERMODUS_NAME;
        if (const auto status = ProgrammUebergeben(programm, argv, fehler))
            return *status;
        // Only a missing file leads on to the second place; another error, such as no permission
        // to run it, ends the search and is the one reported.
        if (fehler != ENOENT)
            break;
    }
    std::fprintf(stderr, "KELMOBericht: Der Fenstermodus %s lässt sich nicht starten: %s\n",
                 qPrintable(InAnfuehrung(DateinameText(programm))),
                 qPrintable(SystemfehlerText(fehler)));
    return 1;
}

}  // namespace kelmo::bericht
