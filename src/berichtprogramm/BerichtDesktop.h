// The desktop mode of KELMOBericht: started without arguments, it asks for
// the files with dialogs and shows what was written.
#pragma once

#include <QStringList>

namespace kelmo::bericht {

// Creates its own application object and runs to the end, the report's
// dialogs or (`vergleich`) the comparison's; returns the program's exit
// status.
int DesktopLauf(int argc, char** argv, bool vergleich = false);

// The dialogs of the desktop mode, once the application object is set up:
// data files, summary only or not (several files), PDF name, CSV or not and
// its name, progress, and the closing message with "&PDF öffnen", which
// hands the PDF to the desktop's viewer. Cancelling any dialog ends without
// writing. Returns the exit status: 0 written or cancelled, 1 some inputs
// unreadable, 2 an output could not be written.
int DesktopAblauf();

// The same dialogs once the data files are chosen (`dateien`, not empty),
// for a program that knows them already.
int BerichtFuerDateien(const QStringList& dateien);

}  // namespace kelmo::bericht
