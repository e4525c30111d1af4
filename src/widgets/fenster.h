// Building blocks of the fixed-layout windows: fonts, text boxes, the logo
// and the footer notice, and the width a caption needs. Their placement on
// the screen: Fenstersystem.h.
#pragma once

#include "Fenstersystem.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kelmo {

// "Arial" and "MS Sans Serif" at a pixel height.
QFont SchriftArial(int pixel, bool fett = false);
QFont SchriftSansSerif(int pixel);

// The one-line footer notice of every window.
QString Fusszeile();

// A text box at a fixed place. Fixed size with word wrap (cut at its
// height), or, with rect of zero size, sized to its one line of text.
QLabel* NeuesTextfeld(QWidget* eltern, const QString& name, const QString& text, const QRect& rect,
                      const QFont& schrift, bool umbruch = true);
// The footer notice at (x, y), Arial 12 pixels, sized to its text: now, or
// with jetztMessen false by the caller (adjustSize) before it is first drawn,
// for a window drawn only after a dialog (measuring loads the font).
QLabel* NeueFusszeile(QWidget* eltern, const QString& name, int x, int y, bool jetztMessen = true);
// Registers the pictures and icons; safe to call more than once.
void LadeRessourcen();
// The logo picture scaled proportionally into the box, drawn at its
// top-left. It is decoded when the box is first drawn.
QLabel* NeuesLogo(QWidget* eltern, const QRect& box);

// A window with a white background instead of the style's window colour.
void WeisserHintergrund(QWidget* fenster);

// The outer width a window needs for the window manager to show the whole
// caption beside its icon and buttons.
int TitelleistenBreite(const QString& titel);

}  // namespace kelmo
