// Every key typed reaches the window that has the focus when the program
// comes to it, however far behind a busy program is.
#pragma once

namespace kelmo {

// On X11: keys the toolkit would drop because a modal window came up after
// they were typed - typed ahead while the window was being built, or
// before the window manager gave it the focus - reach the modal window,
// in the order typed. Call once the application object exists; safe to
// call again; does nothing on other platforms.
void LeiteTastenZumModalenFenster();

}  // namespace kelmo
