// The window system as the programs need it beyond Qt: a top-level window
// placed by its outer frame, every typed key reaching the window that has the
// focus, a window's outer rectangle for a snapshot, whether there is a
// screen at all, and the work a start can do before the screen is reached.
// One implementation per platform (linux: X11 through xcb, fontconfig; qt:
// Qt alone), chosen when the build is configured.
#pragma once

#include <QRect>
#include <memory>
#include <optional>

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

// Every key typed reaches the window that has the focus when the program
// comes to it, however far behind a busy program is: on X11, keys the
// toolkit would drop because a modal window came up after they were typed -
// typed ahead while the window was being built, or before the window manager
// gave it the focus - reach the modal window, in the order typed. Call once
// the application object exists; safe to call again; does nothing where the
// platform has no such path.
void LeiteTastenZumModalenFenster();

// A window's outer rectangle, title bar and frame included, in the screen's
// own pixels, and the rows of frame and title bar above its client area, as
// the window system has them; nullopt where it tells no more than Qt's own
// frame geometry.
struct Aussenrechteck {
    QRect rechteck;
    int oben = 0;
};
std::optional<Aussenrechteck> AussenrechteckVon(QWidget* fenster);

// True when there is a screen to show windows on, as far as can be told
// before the toolkit starts (on Linux: DISPLAY or WAYLAND_DISPLAY is set, or
// a Qt platform is chosen).
bool AnzeigeVorhanden();

// Work that needs no screen, started on a second thread while the toolkit
// connects to the screen (on Linux: the font configuration), and done before
// the first window asks for a font: call abwarten() then.
class Startvorbereitung {
public:
    Startvorbereitung();
    ~Startvorbereitung();
    Startvorbereitung(const Startvorbereitung&) = delete;
    Startvorbereitung& operator=(const Startvorbereitung&) = delete;
    void abwarten();

private:
    struct Innen;
    std::unique_ptr<Innen> d;
};

}  // namespace kelmo
