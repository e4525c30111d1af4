#include "Kelmoauswmenu.h"

#include "fenster.h"

namespace kelmo {

Tkelmoauswmenufrm::Tkelmoauswmenufrm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("KELMO Einzelauswertung Vandrik QXT"));
    SetzeAussenGroesse(this, 417, 484);
}

}  // namespace kelmo
