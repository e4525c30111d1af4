// The desktop mode of KELMOBericht, started by KELMOBericht itself (with its
// own arguments) when it is run without arguments or with --vergleich alone.
#include "Austritt.h"
#include "BerichtDesktop.h"
#include "Dateien.h"
#include "Fenstermodus.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!kelmo::StandardkanaeleOeffnen())
        return kelmo::bericht::Bedienfehler;
    if (!kelmo::bericht::IstFenstermodus(argc, argv)) {
        std::fprintf(stderr, "KELMOBericht: Der Fenstermodus nimmt keine Argumente außer --vergleich.\n");
        return kelmo::bericht::Bedienfehler;
    }
    return kelmo::bericht::DesktopLauf(argc, argv, argc == 2);
}
