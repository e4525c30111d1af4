#include "Fenstermodus.h"

#include "Meldungen.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace kelmo::bericht {

bool IstFenstermodus(int argc, char** argv)
{
    return argc <= 1 || (argc == 2 && std::strcmp(argv[1], "--vergleich") == 0);
}

int FenstermodusStarten(char** argv)
{
    // The folder of this very program, whatever argv[0] says.
    std::string ordner(4096, '\0');
    const ssize_t laenge = readlink("/proc/self/exe", ordner.data(), ordner.size() - 1);
    int fehler = laenge > 0 ? ENOENT : errno;
    ordner.resize(laenge > 0 ? static_cast<size_t>(laenge) : 0);
    ordner.resize(ordner.rfind('/') == std::string::npos ? 0 : ordner.rfind('/'));

    // Without its own folder the program looks nowhere else (not in "/").
    std::string programm = KELMO_FENSTERMODUS_NAME;
    for (const char* ort : {"/", "/" KELMO_FENSTERMODUS_RELATIV "/"}) {
        if (ordner.empty())
            break;
        programm = ordner + ort + KELMO_FENSTERMODUS_NAME;
        execv(programm.c_str(), argv);
        fehler = errno;
        if (fehler != ENOENT)
            break;
    }
    std::fprintf(stderr, "KELMOBericht: Der Fenstermodus %s lässt sich nicht starten: %s\n",
                 qPrintable(InAnfuehrung(QString::fromLocal8Bit(programm))),
                 qPrintable(SystemfehlerText(fehler)));
    return 1;
}

}  // namespace kelmo::bericht
