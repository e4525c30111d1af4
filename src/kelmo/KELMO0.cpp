#include "KELMO0.h"

#include "fenster.h"

namespace kelmo {

Tkelmo0frm::Tkelmo0frm(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("KELMO Selvaron Vandrik QXT"));
    SetzeAussenGroesse(this, 748, 468);
}

}  // namespace kelmo
