// Helpers for the fixed-layout windows: fonts, text boxes, the logo, the
// footer notice and outer window sizes that include the window frame.
#pragma once

#include <QFont>
#include <QPixmap>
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
// The footer notice at (x, y), Arial 12 pixels, sized to its text.
QLabel* NeueFusszeile(QWidget* eltern, const QString& name, int x, int y);
// The logo picture, 400 x 334 pixels, decoded by libjpeg.
QPixmap LogoBild();
// Registers the pictures and icons; safe to call more than once.
void LadeRessourcen();
// The logo picture scaled proportionally into the box, drawn at its top-left.
QLabel* NeuesLogo(QWidget* eltern, const QRect& box);

// A window with a white background instead of the style's window colour.
void WeisserHintergrund(QWidget* fenster);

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
