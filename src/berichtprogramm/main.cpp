#include "Befehlszeile.h"
#include "Dateien.h"
#include "Fenstermodus.h"

int main(int argc, char* argv[])
{
    if (!kelmo::StandardkanaeleOeffnen())
        return kelmo::bericht::Bedienfehler;
    // Without arguments the program was started from the menu; the menu's
    // "KELMO-Vergleich" starts it with --vergleich alone. Both are the
    // desktop mode, its own executable, so that a command-line run never
    // loads Qt Widgets.
    if (kelmo::bericht::IstFenstermodus(argc, argv))
        return kelmo::bericht::FenstermodusStarten(argv);
    return kelmo::bericht::BefehlszeileLauf(argc, argv);
}
