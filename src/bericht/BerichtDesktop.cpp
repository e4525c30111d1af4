/*
 * Writes one line to standard error and returns status 2.
 */
#include "BerichtDesktop.h"

#include <cstdio>

int DesktopLauf(int, char**)
{
    std::fprintf(stderr, "KELMOBericht: der Desktop-Modus ist noch nicht eingebaut.\n");
    return 2;
}
