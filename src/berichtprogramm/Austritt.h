// KELMOBericht's exit status, the command line's and the desktop mode's
// alike; --help lists them.
#pragma once

#include "Berichtslauf.h"

namespace kelmo::bericht {

enum Austritt { AllesGut = 0, EingabenUnlesbar = 1, Bedienfehler = 2 };

// The status of a run that was not cancelled: 2 when an output could not be
// written, 1 when inputs were left out, none was readable or (`einseitig`)
// people of one round only are not in the comparison, else 0.
inline Austritt AustrittNach(const Lauf& lauf, bool einseitig = false)
{
    if (lauf.ergebnis == Ergebnis::AusgabeFehler)
        return Bedienfehler;
    return lauf.gelesen == 0 || !lauf.fehlerhaft.isEmpty() || einseitig ? EingabenUnlesbar : AllesGut;
}

}  // namespace kelmo::bericht
