#include "KELMOAusw.h"

#include "fenster.h"

namespace kelmo {

Tkelmoauswfrm::Tkelmoauswfrm(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("KELMO Selvaron: Auswertung Vandrik QXT"));
    SetzeAussenGroesse(this, 808, 609);
}

}  // namespace kelmo
