// The first drawing of a window whose start sequence opens a modal dialog
// at once: the dialog comes first.
#pragma once

#include <functional>

class QWidget;

namespace kelmo {

// Holds back drawing the shown window `fenster` until a modal dialog in
// front of it is on the screen (or gone again), or until ZeichnenFreigeben.
// The dialog then reaches the screen without waiting for the window behind
// it, which is drawn right after it. `vorDemZeichnen` runs once, just
// before the window is drawn: for parts the window needs only once it is
// drawn. Called again while the window is held back, nothing changes.
void ZeichnenAufschieben(QWidget* fenster, std::function<void()> vorDemZeichnen = {});

// Lets the window be drawn now if it is still held back (the dialog did
// not come, or came and went before the event loop turned); nothing
// otherwise.
void ZeichnenFreigeben(QWidget* fenster);

}  // namespace kelmo
