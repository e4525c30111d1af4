// The keyboard focus as the program itself moves it.
#pragma once

class QWidget;

namespace kelmo {

// Moves the focus to ziel as a step of the program's own (the first focus
// of a window, Enter moving on, a part done) and has its window draw the
// focus frame as after Tab: Qt shows it only once Tab was pressed, and an
// Enter on a control that shows no frame surprises.
void TastaturFokus(QWidget* ziel);

}  // namespace kelmo
