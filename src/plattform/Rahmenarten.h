// What both implementations of the placement (Fenstersystem.h) share: the
// frames window managers gave, per kind of window, the centred place of an
// outer frame, and how a frame is put there.
#pragma once

#include <QGuiApplication>
#include <QHash>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kelmo {

// The frames per kind of window: a window whose size the user may change
// gets a grip at the bottom edge, a message box of fixed size none, so one
// frame for all windows of a program would size a page after a message box
// wrongly, and it would be resized while shown.
inline QHash<int, QMargins>& BekannteRahmen()
{
    static QHash<int, QMargins> rahmen;
    return rahmen;
}

inline int RahmenArt(const QWidget* fenster)
{
    return int(fenster->windowType()) * 2 + (fenster->minimumSize() == fenster->maximumSize() ? 1 : 0);
}

// Before the window manager has framed a window of this kind: the frame of
// another kind, which is right at least on the sides and the top.
inline QMargins VermuteterRahmen(const QWidget* fenster)
{
    const QHash<int, QMargins>& bekannt = BekannteRahmen();
    const auto art = bekannt.constFind(RahmenArt(fenster));
    if (art != bekannt.cend())
        return *art;
    return bekannt.isEmpty() ? QMargins() : *bekannt.cbegin();
}

// The top-left corner of an outer frame of the size `aussen` centred on the
// window's screen.
inline QPoint ZentrierteEcke(const QWidget* fenster, QSize aussen)
{
    const QScreen* bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return fenster->pos();
    const QRect flaeche = bildschirm->geometry();
    return {flaeche.x() + (flaeche.width() - aussen.width()) / 2, flaeche.y() + (flaeche.height() - aussen.height()) / 2};
}

// Puts the window's outer frame at `oben`. On mapping, the toolkit hands over
// the widget's rectangle as a client position, unless the native window
// already has it: before the window is shown both get the size now and start
// at the frame's corner.
inline void RahmenNach(QWidget* fenster, QWindow* w, QPoint oben)
{
    if (!w->isVisible()) {
        fenster->move(oben - (fenster->geometry().topLeft() - fenster->pos()));
        if (w->size() != fenster->size())
            w->resize(fenster->size());
    }
    w->setFramePosition(oben);
}

}  // namespace kelmo
