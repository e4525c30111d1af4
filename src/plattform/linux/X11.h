// The X server as the windows' placement, the key path and the window
// snapshots read it: one place for the connection, atoms and frames.
#pragma once

#include <QMargins>
#include <QRect>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

class QWidget;

namespace kelmo {

// A reply of the X server, freed with the C library as xcb asks.
template <typename T>
using XAntwort = std::unique_ptr<T, decltype(&std::free)>;

// The toolkit's X connection; nullptr on any other platform.
xcb_connection_t* X11Verbindung();
xcb_atom_t X11Atom(xcb_connection_t* c, const char* name);

// _NET_FRAME_EXTENTS of a window, once the window manager has set it.
std::optional<QMargins> X11Rahmen(xcb_connection_t* c, xcb_window_t fenster);

// The window's client area on the root window, as the X server has it.
std::optional<QRect> X11Innen(xcb_connection_t* c, xcb_window_t fenster);

}  // namespace kelmo
