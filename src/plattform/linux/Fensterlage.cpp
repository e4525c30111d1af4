#include "Fenstersystem.h"

#include "Rahmenarten.h"
#include "X11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace kelmo {

namespace {

// Kinds of window whose frame was asked for and never announced: a window
// manager that does not answer is not asked again for them.
QSet<int> unbeantwortet;

xcb_window_t wurzelVon(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether a window manager runs: it announces itself on the root window.
// Without one nobody frames a window, and nobody would answer a request.
bool fensterverwalterDa(xcb_connection_t* c)
{
    static const xcb_atom_t name = X11Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const XAntwort<xcb_get_property_reply_t> wert(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wurzelVon(c), name, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return wert && wert->format == 32 && xcb_get_property_value_length(wert.get()) == 4;
}

// Whether the window manager says it answers a request for the frame (it
// lists what it supports on the root window).
bool rahmenAnfrageUnterstuetzt(xcb_connection_t* c)
{
    static const xcb_atom_t liste = X11Atom(c, "_NET_SUPPORTED");
    static const xcb_atom_t anfrage = X11Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // 1024 atoms: far more than any window manager lists.
    const XAntwort<xcb_get_property_reply_t> wert(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wurzelVon(c), liste, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    if (!wert || wert->format != 32)
        return false;
    const auto* atome = static_cast<const xcb_atom_t*>(xcb_get_property_value(wert.get()));
    const int anzahl = xcb_get_property_value_length(wert.get()) / 4;
    return std::find(atome, atome + anzahl, anfrage) != atome + anzahl;
}

class Zentrierer;

// The X server's notices about our windows, as the toolkit receives them:
// the frame the window manager announces (PropertyNotify of
// _NET_FRAME_EXTENTS), the window's place (ConfigureNotify) and its mapping.
// Each goes to the window's Zentrierer; nothing is asked for in between.
class Rahmenhorcher : public QAbstractNativeEventFilter {
public:
    static Rahmenhorcher& instanz()
    {
        static Rahmenhorcher* horcher = [] {
            auto* h = new Rahmenhorcher;  // lives as long as the program
            QCoreApplication::instance()->installNativeEventFilter(h);
            return h;
        }();
        return *horcher;
    }

    void melde(xcb_window_t kennung, Zentrierer* z) { m_fenster.insert(kennung, z); }
    void vergiss(const Zentrierer* z)
    {
        for (auto it = m_fenster.begin(); it != m_fenster.end();)
            it = it.value() == z ? m_fenster.erase(it) : std::next(it);
    }

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override;

private:
    QHash<xcb_window_t, Zentrierer*> m_fenster;
};

// Centres the outer frame of a top-level window on the screen at every
// show. The window is moved once before its native window exists: from then
// on the toolkit gives positions to the window manager as the frame's
// top-left corner, and the window manager puts the frame there itself
// (moved only after that, the client area goes there and the frame stands
// 20 pixels higher). The position and the client size are set before the
// window is mapped, from the frame the window manager announced for this
// kind of window; for the first window of a kind the frame is asked for and
// the mapping waits for the answer, while the event loop runs. Afterwards
// the window is placed again only when a notice of the X server shows the
// frame other than assumed or elsewhere than sent.
class Zentrierer : public QObject {
public:
    // aussen: the fixed outer size; empty: the window sizes itself while it
    // is shown and calls ZentriereAufSchirm then.
    Zentrierer(QWidget* fenster, QSize aussen) : QObject(fenster), m_fenster(fenster), m_aussen(aussen)
    {
        if (m_aussen.isValid()) {
            fenster->installEventFilter(this);
            passeAn(VermuteterRahmen(fenster));
        }
        if (!fenster->testAttribute(Qt::WA_WState_Created))
            fenster->move(zielOben(aussen.isValid() ? aussen : fenster->size()));
    }

    ~Zentrierer() override
    {
        if (m_kennung)
            Rahmenhorcher::instanz().vergiss(this);
    }

    void zeigen()
    {
        if (!m_fenster->windowHandle())
            return;
        // Without a window manager the window shows at once, centred by its
        // client area (no frame known) or by the frame one gave before.
        xcb_connection_t* c = X11Verbindung();
        if (c && !fensterverwalterDa(c))
            c = nullptr;
        if (c) {
            const auto kennung = xcb_window_t(m_fenster->winId());
            if (kennung != m_kennung) {
                Rahmenhorcher::instanz().vergiss(this);
                Rahmenhorcher::instanz().melde(kennung, this);
                m_kennung = kennung;
            }
            const int art = RahmenArt(m_fenster);
            if (!BekannteRahmen().contains(art) && !warteAufRahmen(c, art))
                return;  // closed while it waited
        }
        m_rahmen = VermuteterRahmen(m_fenster);
        m_stand = false;
        m_korrekturen = 0;
        m_seitZeigen.start();
        platziere(zielOben(aussen()));
    }

    // The window changed its size while shown: placed anew, and corrected
    // on the notices as after the first showing.
    void nachpruefen()
    {
        if (!m_fenster->isVisible())
            return;
        m_stand = false;
        m_korrekturen = 0;
        m_seitZeigen.start();
        platziere(zielOben(aussen()));
    }

    // A notice of the X server about this window. Acted on once the toolkit
    // has handled the notice itself, and once for several in a row.
    void gemeldet(bool rahmen, std::optional<bool> abgebildet)
    {
        if (abgebildet)
            m_abgebildet = *abgebildet;
        if (rahmen && m_halt) {
            m_halt->quit();
            return;
        }
        if (!m_geplant) {
            m_geplant = true;
            QMetaObject::invokeMethod(this, &Zentrierer::pruefe, Qt::QueuedConnection);
        }
    }

    // Whether a notice tells a fixed-size window a size it no longer has.
    // The X server tells each size it was given, in order, and the toolkit
    // skips a told size only when the next notice is already waiting: on a
    // busy machine it handles the old one alone and resizes the shown window
    // to the size it had before (a message box: first the toolkit's size,
    // then its own). Such a window takes no size from the window manager, so
    // a differing size can only be an old one.
    bool alteGroesse(QSize gemeldet) const
    {
        if (m_fenster->minimumSize() != m_fenster->maximumSize())
            return false;
        return gemeldet != m_fenster->size() * m_fenster->devicePixelRatio();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Show comes after the native window was made, before it is mapped.
        if (e->type() == QEvent::Show)
            zeigen();
        return false;
    }

private:
    // Asks the window manager for the frame it will give the window, and
    // holds the mapping until the answer is announced: the event loop runs
    // meanwhile, without user input, which waits for the window. A window
    // manager that does not say it answers is not asked.
    // Returns false when the window was destroyed meanwhile.
    bool warteAufRahmen(xcb_connection_t* c, int art)
    {
        if (unbeantwortet.contains(art) || !rahmenAnfrageUnterstuetzt(c))
            return true;
        if (const auto rahmen = X11Rahmen(c, m_kennung)) {
            BekannteRahmen().insert(art, *rahmen);
            return true;
        }
        xcb_client_message_event_t bitte{};
        bitte.response_type = XCB_CLIENT_MESSAGE;
        bitte.format = 32;
        bitte.window = m_kennung;
        bitte.type = X11Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(c, 0, wurzelVon(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&bitte));
        xcb_flush(c);
        QEventLoop schleife;
        // 2 s: openbox answers within 2 ms, within tens of ms under load;
        // a window manager that never answers costs this once per kind.
        QTimer::singleShot(2000, &schleife, &QEventLoop::quit);
        const QPointer<QWidget> fenster(m_fenster);
        m_halt = &schleife;
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
        if (!fenster)
            return false;
        m_halt = nullptr;
        if (const auto rahmen = X11Rahmen(c, m_kennung))
            BekannteRahmen().insert(art, *rahmen);
        else
            unbeantwortet.insert(art);
        return true;
    }

    QSize aussen() const { return m_aussen.isValid() ? m_aussen : m_fenster->size().grownBy(m_rahmen); }

    QPoint zielOben(QSize aussen) const { return ZentrierteEcke(m_fenster, aussen); }

    void passeAn(const QMargins& rahmen)
    {
        const QSize innen = m_aussen.shrunkBy(rahmen);
        if (m_fenster->size() != innen)
            m_fenster->resize(innen);
    }

    // Size first, then the position: a resize hands the toolkit's idea of
    // the position to the window manager again, the frame position follows.
    void platziere(QPoint oben)
    {
        if (m_aussen.isValid())
            passeAn(m_rahmen);
        QWindow* w = m_fenster->windowHandle();
        if (!w)
            return;
        RahmenNach(m_fenster, w, oben);
        m_gesendet = oben;
    }

    QPoint rahmenEcke() const { return {m_rahmen.left(), m_rahmen.top()}; }

    // The frame as the X server has it now, after a notice: the client's
    // place on the root window and the frame extents the window manager
    // announced. Placed again where it differs from what was sent.
    void pruefe()
    {
        m_geplant = false;
        xcb_connection_t* c = X11Verbindung();
        if (!c || !m_abgebildet || !m_fenster->isVisible() || !m_fenster->windowHandle())
            return;
        const auto rahmen = X11Rahmen(c, m_kennung);
        const auto innen = X11Innen(c, m_kennung);
        if (!rahmen || !innen)
            return;  // not framed yet: its frame will be announced
        const QRect ist = innen->marginsAdded(*rahmen);
        if (*rahmen != m_rahmen) {
            // Another frame than assumed: the client size changes with it.
            m_rahmen = *rahmen;
            BekannteRahmen().insert(RahmenArt(m_fenster), *rahmen);
            m_stand = false;
            platziere(zielOben(aussen()));
            return;
        }
        const QPoint ziel = zielOben(aussen());
        if (ist == QRect(ziel, aussen())) {
            m_stand = true;
            return;
        }
        // Where the toolkit gave the position as the client's, the frame
        // stands higher (or lower) by the title bar: asked for that much the
        // other way.
        const QPoint versatz = ist.topLeft() - m_gesendet;
        const bool vomWerkzeug = versatz == -rahmenEcke() || versatz == rahmenEcke();
        // Moved after it stood right, not the way the toolkit's requests go
        // astray, or later than those come: the user's doing.
        if (m_stand && (!vomWerkzeug || m_seitZeigen.elapsed() > NachwacheMs))
            return;
        // A window manager that keeps the frame elsewhere is not fought.
        if (++m_korrekturen > HoechstensKorrekturen)
            return;
        platziere(vomWerkzeug ? ziel - versatz : ziel);
    }

    QWidget* m_fenster;
    QSize m_aussen;
    QMargins m_rahmen;
    QPoint m_gesendet;
    xcb_window_t m_kennung = 0;
    QEventLoop* m_halt = nullptr;  // the mapping waits for the frame
    // How long after showing a move the toolkit's way is still corrected:
    // its late requests come within a second of showing.
    static constexpr qint64 NachwacheMs = 1500;
    // Corrections per showing: two suffice for any window manager that
    // follows requests (one for the frame, one for a stray toolkit move).
    static constexpr int HoechstensKorrekturen = 4;
    QElapsedTimer m_seitZeigen;
    int m_korrekturen = 0;
    bool m_abgebildet = false;
    bool m_stand = false;    // stood right since the last showing
    bool m_geplant = false;  // a check is on its way
};

bool Rahmenhorcher::nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*)
{
    if (art != "xcb_generic_event_t" || m_fenster.isEmpty())
        return false;
    auto* ereignis = static_cast<xcb_generic_event_t*>(nachricht);
    switch (ereignis->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(ereignis);
        static const xcb_atom_t rahmen = X11Atom(X11Verbindung(), "_NET_FRAME_EXTENTS");
        if (e->atom == rahmen)
            if (Zentrierer* z = m_fenster.value(e->window))
                z->gemeldet(true, std::nullopt);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(ereignis);
        if (Zentrierer* z = m_fenster.value(e->window)) {
            if (z->alteGroesse(QSize(e->width, e->height)))
                return true;  // not handed to the toolkit
            z->gemeldet(false, std::nullopt);
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        if (Zentrierer* z = m_fenster.value(reinterpret_cast<const xcb_map_notify_event_t*>(ereignis)->window))
            z->gemeldet(false, true);
        break;
    case XCB_UNMAP_NOTIFY:
        if (Zentrierer* z = m_fenster.value(reinterpret_cast<const xcb_unmap_notify_event_t*>(ereignis)->window))
            z->gemeldet(false, false);
        break;
    default:
        break;
    }
    return false;
}

Zentrierer* zentriererVon(QWidget* fenster)
{
    for (QObject* kind : fenster->children())
        if (auto* z = dynamic_cast<Zentrierer*>(kind))
            return z;
    return nullptr;
}

}  // namespace

void SetzeAussenGroesse(QWidget* fenster, int breite, int hoehe)
{
    new Zentrierer(fenster, QSize(breite, hoehe));
}

void BereiteZentrierenVor(QWidget* fenster)
{
    if (!zentriererVon(fenster))
        new Zentrierer(fenster, QSize());
}

void ZentriereNachGroessenaenderung(QWidget* fenster)
{
    if (Zentrierer* zentrierer = zentriererVon(fenster))
        zentrierer->nachpruefen();
}

void ZentriereAufSchirm(QWidget* fenster)
{
    Zentrierer* zentrierer = zentriererVon(fenster);
    if (!zentrierer)
        zentrierer = new Zentrierer(fenster, QSize());
    zentrierer->zeigen();
}

}  // namespace kelmo
