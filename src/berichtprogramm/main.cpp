#include "Befehlszeile.h"
#include "BerichtDesktop.h"

#include <cstring>

int main(int argc, char* argv[])
{
    // Without arguments the program was started from the menu.
    if (argc <= 1)
        return kelmo::bericht::DesktopLauf(argc, argv);
    // The menu's "KELMO-Vergleich": the comparison's dialogs.
    if (argc == 2 && std::strcmp(argv[1], "--vergleich") == 0)
        return kelmo::bericht::DesktopLauf(argc, argv, true);
    return kelmo::bericht::BefehlszeileLauf(argc, argv);
}
