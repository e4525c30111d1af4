// The parts of the window system's interface that are not placement or the
// key path: the outer rectangle, the screen's presence and the start's work.
#include "Fenstersystem.h"

#include "X11.h"

#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <thread>

namespace kelmo {

// The outer rectangle as the X server has it: the window's place and size
// and the frame the window manager put around it. Qt's rectangle is in
// logical pixels and, on a scaled screen, its frame widths are rounded to
// them.
std::optional<Aussenrechteck> AussenrechteckVon(QWidget* fenster)
{
    xcb_connection_t* c = X11Verbindung();
    if (!c)
        return std::nullopt;
    const auto kennung = static_cast<xcb_window_t>(fenster->winId());
    const auto innen = X11Innen(c, kennung);
    if (!innen)
        return std::nullopt;
    const QMargins rahmen = X11Rahmen(c, kennung).value_or(QMargins());
    return Aussenrechteck{innen->marginsAdded(rahmen), rahmen.top()};
}

bool AnzeigeVorhanden()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;  // the caller chose a platform and knows what it does
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Reading the font configuration (tens of files) and the font caches is the
// largest piece of work before the first window that does not need the
// screen: it runs on the second core while the toolkit connects to the
// screen. The toolkit later uses that same configuration.
struct Startvorbereitung::Innen {
    std::jthread schriften{[] {
        // Numbers in the configuration are read in a locale of this thread's
        // own: the toolkit sets the program's locale meanwhile.
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (c)
            uselocale(c);
        FcInit();
        if (c) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(c);
        }
    }};
};

Startvorbereitung::Startvorbereitung() : d(std::make_unique<Innen>()) {}

Startvorbereitung::~Startvorbereitung() = default;

void Startvorbereitung::abwarten()
{
    if (d->schriften.joinable())
        d->schriften.join();
}

}  // namespace kelmo
