#include "Aufnahme.h"

namespace kelmo {

bool AufnahmeSpeichern(QWidget*, std::uint16_t, const QString&)
{
    // Not written yet: nothing is captured.
    return true;
}

}  // namespace kelmo
