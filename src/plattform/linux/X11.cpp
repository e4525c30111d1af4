/*
 * Queries the X server over Qt's own connection, waiting for each reply; a failed request gives a
 * null or empty result.
 */
#include "X11.h"

#include <QGuiApplication>
#include <cstring>

namespace kelmo {

xcb_connection_t* X11Verbindung()
{
    // Null before the application object exists and on platforms other than X11, such as Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* c, const char* name)
{
    const XAntwort<xcb_intern_atom_reply_t> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(std::strlen(name)), name), nullptr), &std::free);
    return a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<QMargins> X11Rahmen(xcb_connection_t* c, xcb_window_t fenster)
{
    // Asked once, then kept for the whole run, even if that first request failed.
    static const xcb_atom_t name = X11Atom(c, "_NET_FRAME_EXTENTS");
    const XAntwort<xcb_get_property_reply_t> wert(
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, name, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Four 32-bit values make 16 bytes; an unset property fails here, before l[3] is read.
    if (!wert || wert->format != 32 || xcb_get_property_value_length(wert.get()) != 16)
        return std::nullopt;
    const auto* l = static_cast<const quint32*>(xcb_get_property_value(wert.get()));
    // QMargins takes left, top, right, bottom: 4, 6, 30, 8 becomes QMargins(4, 30, 6, 8).
    return QMargins(int(l[0]), int(l[2]), int(l[1]), int(l[3]));  // left, right, top, bottom
}

std::optional<QRect> X11Innen(xcb_connection_t* c, xcb_window_t fenster)
{
    const XAntwort<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, fenster), nullptr),
                                                 &std::free);
    if (!geo)
        return std::nullopt;
    // The geometry's own x and y are relative to the parent, often the window manager's frame, so
    // the origin is translated to the root.
    const XAntwort<xcb_translate_coordinates_reply_t> ort(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, fenster, geo->root, 0, 0), nullptr),
        &std::free);
    if (!ort)
        return std::nullopt;
    return QRect(ort->dst_x, ort->dst_y, geo->width, geo->height);
}

}  // namespace kelmo
