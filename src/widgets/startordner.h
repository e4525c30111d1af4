// The folder the open dialogs start in.
#pragma once

#include <QString>

namespace kelmo {

// Preset folder of the open dialogs: "vandrik-qxt" in the home folder if it
// exists, else the home folder.
QString Startordner();

}  // namespace kelmo
