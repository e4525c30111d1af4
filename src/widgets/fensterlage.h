// Window placement: the outer size with the window manager's frame, and the
// frame centred on the screen, learnt from the window system.
#pragma once

class QWidget;

namespace kelmo {

// Gives a top-level window the outer size (frame and title bar included)
// and centres its outer frame on the screen whenever it is shown. The frame
// is asked of the window manager before the first window is mapped; on X11
// the frame's place is checked afterwards and set right where needed.
void SetzeAussenGroesse(QWidget* fenster, int breite, int hoehe);

// For a window that sizes itself while it is shown (a message box): call
// BereiteZentrierenVor in its constructor, before its native window exists,
// and ZentriereAufSchirm from its show handling once its size is set
// (before the window is mapped). Its outer frame is then centred as above.
void BereiteZentrierenVor(QWidget* fenster);
void ZentriereAufSchirm(QWidget* fenster);
// After such a window changed its size while shown: its frame is checked
// on the screen again and moved back to the centre.
void ZentriereNachGroessenaenderung(QWidget* fenster);

}  // namespace kelmo
