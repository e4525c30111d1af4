#include "Befehlszeile.h"
#include "BerichtDesktop.h"

int main(int argc, char* argv[])
{
    // Without arguments the program was started from the menu.
    if (argc <= 1)
        return kelmo::bericht::DesktopLauf(argc, argv);
    return kelmo::bericht::BefehlszeileLauf(argc, argv);
}
