// The command line of KELMOBericht: options, messages and exit status.
#pragma once

#include "Austritt.h"
#include "Bericht.h"
#include "Vergleich.h"

#include <QStringList>

class QTextStream;

namespace kelmo::bericht {

struct Aufruf {
    enum class Art { Erstellen, Vergleichen, Hilfe, Version, Fehler };
    Art art = Art::Fehler;
    Auftrag auftrag;
    VergleichAuftrag vergleich;   // --vergleich: the pairs and the outputs
    QStringList nurVorher;        // people found in one round only
    QStringList nurNachher;
    bool leise = false;
    QString meldung;  // Hilfe, Version or the error, ready to print
    QString logo;     // --logo: the picture to read for the seminar's logo
};

// Reads the arguments, the program's name first, each as DateinameText
// made it of argv. Needs an application object for the German texts of the
// parser.
Aufruf BefehlszeileLesen(const QStringList& argumente);

// The whole command-line run: sets up the application without a display,
// parses, writes the outputs; returns the exit status.
int BefehlszeileLauf(int argc, char** argv);

}  // namespace kelmo::bericht
