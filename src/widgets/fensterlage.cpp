#include "fensterlage.h"

#include "x11.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace kelmo {

namespace {

// The frames the window manager gave, per kind of window: it gives a window
// whose size the user may change a grip at the bottom edge, a message box of
// fixed size none, so one frame for all windows of a program would size a
// page after a message box wrongly, and it would be resized while shown.
QHash<int, QMargins> bekannteRahmen;

int rahmenArt(const QWidget* fenster)
{
    return int(fenster->windowType()) * 2 + (fenster->minimumSize() == fenster->maximumSize() ? 1 : 0);
}

// Before the window manager has framed a window of this kind: the frame of
// another kind, which is right at least on the sides and the top.
QMargins vermuteterRahmen(const QWidget* fenster)
{
    const auto bekannt = bekannteRahmen.constFind(rahmenArt(fenster));
    if (bekannt != bekannteRahmen.cend())
        return *bekannt;
    return bekannteRahmen.isEmpty() ? QMargins() : *bekannteRahmen.cbegin();
}

// Whether a window manager runs: it announces itself on the root window.
// Without one nobody frames a window, and nobody would answer a request.
bool fensterverwalterDa(xcb_connection_t* c)
{
    static const xcb_atom_t name = X11Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const XAntwort<xcb_get_property_reply_t> wert(
        xcb_get_property_reply(c, xcb_get_property(c, 0, wurzel, name, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    return wert && wert->format == 32 && xcb_get_property_value_length(wert.get()) == 4;
}

// Kinds of window whose frame was asked for and never announced: a window
// manager that does not answer is not asked again for them.
QSet<int> unbeantwortet;

// Asks the window manager for the frame it will give the window, before the
// window is mapped, and waits a moment for the answer (at most 300 ms: a
// window manager under load answers within a few ms, openbox within 2).
std::optional<QMargins> erfrageRahmen(xcb_connection_t* c, xcb_window_t fenster, int art)
{
    if (unbeantwortet.contains(art))
        return std::nullopt;
    const XAntwort<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, fenster), nullptr),
                                                 &std::free);
    if (!geo)
        return std::nullopt;
    xcb_client_message_event_t bitte{};
    bitte.response_type = XCB_CLIENT_MESSAGE;
    bitte.format = 32;
    bitte.window = fenster;
    bitte.type = X11Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, geo->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&bitte));
    xcb_flush(c);
    QElapsedTimer uhr;
    uhr.start();
    do {
        if (const auto rahmen = X11Rahmen(c, fenster))
            return rahmen;
        QThread::msleep(2);
    } while (uhr.elapsed() < 300);
    unbeantwortet.insert(art);
    return std::nullopt;
}

// Centres the outer frame of a top-level window on the screen at every
// show. The window is moved once before its native window exists: from then
// on the toolkit gives positions to the window manager as the frame's
// top-left corner, and the window manager puts the frame there itself
// (moved only after that, the client area goes there and the frame stands
// 20 pixels higher). The position and the client size are set before the
// window is mapped, from the frame the window manager announced. Afterwards
// the frame is checked as the X server has it and, where it stands
// elsewhere (a frame other than assumed, a request of the toolkit's own),
// placed again.
class Zentrierer : public QObject {
public:
    // aussen: the fixed outer size; empty: the window sizes itself while it
    // is shown and calls ZentriereAufSchirm then.
    Zentrierer(QWidget* fenster, QSize aussen) : QObject(fenster), m_fenster(fenster), m_aussen(aussen)
    {
        if (m_aussen.isValid()) {
            fenster->installEventFilter(this);
            passeAn(vermuteterRahmen(fenster));
        }
        if (!fenster->testAttribute(Qt::WA_WState_Created))
            fenster->move(zielOben(aussen.isValid() ? aussen : fenster->size()));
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
        const int art = rahmenArt(m_fenster);
        if (!bekannteRahmen.contains(art) && c) {
            if (const auto rahmen = erfrageRahmen(c, xcb_window_t(m_fenster->winId()), art))
                bekannteRahmen.insert(art, *rahmen);
        }
        m_rahmen = vermuteterRahmen(m_fenster);
        platziere(zielOben(aussen()));
        m_vorKorrektur.reset();
        m_zuletzt.reset();
        if (c)
            beginnePruefung();
    }

    // Checks the frame on the X server again and places it anew through the
    // same corrections as after the first showing.
    void nachpruefen()
    {
        xcb_connection_t* c = X11Verbindung();
        if (c && fensterverwalterDa(c) && m_fenster->isVisible())
            beginnePruefung();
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
    QSize aussen() const { return m_aussen.isValid() ? m_aussen : m_fenster->size().grownBy(m_rahmen); }

    QPoint zielOben(QSize aussen) const
    {
        QScreen* bildschirm = m_fenster->screen() ? m_fenster->screen() : QGuiApplication::primaryScreen();
        if (!bildschirm)
            return m_fenster->pos();
        const QRect flaeche = bildschirm->geometry();
        return {flaeche.x() + (flaeche.width() - aussen.width()) / 2,
                flaeche.y() + (flaeche.height() - aussen.height()) / 2};
    }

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
        if (!w->isVisible()) {
            // On mapping, the toolkit hands over the widget's rectangle as a
            // client position, unless the native window already has it: both
            // get the size now and start at the frame's corner.
            m_fenster->move(oben - (m_fenster->geometry().topLeft() - m_fenster->pos()));
            if (w->size() != m_fenster->size())
                w->resize(m_fenster->size());
        }
        w->setFramePosition(oben);
        m_gesendet = oben;
    }

    // The frame as the X server has it: the client's place on the root
    // window and the frame extents the window manager announced.
    static std::optional<QRect> x11Aussen(xcb_connection_t* c, xcb_window_t fenster, QMargins* rahmen)
    {
        // Only a window the window manager has framed and shown: while it
        // is being managed, the frame may still stand elsewhere.
        const XAntwort<xcb_get_window_attributes_reply_t> art(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, fenster), nullptr), &std::free);
        if (!art || art->map_state != XCB_MAP_STATE_VIEWABLE)
            return std::nullopt;
        const auto extents = X11Rahmen(c, fenster);
        if (!extents)
            return std::nullopt;
        const auto innen = X11Innen(c, fenster);
        if (!innen)
            return std::nullopt;
        *rahmen = *extents;
        return innen->marginsAdded(*extents);
    }

    // Checks the frame from now on until it stood right for a while; a
    // check already on its way is not doubled.
    void beginnePruefung()
    {
        m_ruhig = 0;
        m_versuche = 1000;  // 10 s of checks: a window manager slowed down by load is done by then
        m_nachwache = false;
        m_seitZeigen.start();
        if (!m_geplant)
            planePruefung();
    }

    void planePruefung()
    {
        m_geplant = true;
        // Every 10 ms while the window manager places the window (a frame
        // seen at once), every 100 ms while a window that stood right is watched.
        QTimer::singleShot(m_nachwache ? 100 : 10, this, &Zentrierer::pruefe);
    }

    QPoint rahmenEcke() const { return {m_rahmen.left(), m_rahmen.top()}; }

    void pruefe()
    {
        m_geplant = false;
        xcb_connection_t* c = X11Verbindung();
        if (!c || !m_fenster->isVisible() || !m_fenster->windowHandle())
            return;
        QMargins rahmen;
        const auto ist = x11Aussen(c, xcb_window_t(m_fenster->winId()), &rahmen);
        if (ist) {
            if (rahmen != m_rahmen) {
                // Another frame than assumed: the client size changes with it.
                m_rahmen = rahmen;
                bekannteRahmen.insert(rahmenArt(m_fenster), rahmen);
                platziere(zielOben(aussen()));
                m_vorKorrektur = ist;
                m_korrekturUhr.start();
                m_ruhig = 0;
            } else if (*ist == QRect(zielOben(aussen()), aussen())) {
                // Right three times in a row, and a while after the last
                // request of ours: nothing is still on its way. Then watched
                // more slowly for a while, for a late request of the toolkit.
                // (1 s: longer than the window manager takes for a request under load.)
                if (++m_ruhig >= 3 && (!m_vorKorrektur || m_korrekturUhr.elapsed() > 1000)) {
                    if (m_seitZeigen.elapsed() > NachwacheMs)
                        return;
                    m_nachwache = true;
                }
            } else if (m_nachwache && ist->topLeft() != zielOben(aussen()) - rahmenEcke()) {
                // Moved after it stood right, not the way the toolkit's
                // requests go astray: the user's doing.
                return;
            } else {
                m_ruhig = 0;
                m_nachwache = false;
                // Placed again once the window manager is done with it: the
                // frame stands the same on two checks in a row, and the last
                // request of ours has been carried out (changed the frame, or
                // had 500 ms, more than the window manager takes, to do so).
                const bool steht = m_zuletzt && *ist == *m_zuletzt;
                const bool ausgefuehrt =
                    !m_vorKorrektur || *ist != *m_vorKorrektur || m_korrekturUhr.elapsed() > 500;
                if (steht && ausgefuehrt) {
                    // The target is sent, corrected only by the frame's own
                    // offset: a frame caught while the window manager is
                    // still placing it must not send the window elsewhere.
                    // Where the toolkit gave the position as the client's,
                    // the frame stands higher by the title bar: ask for that
                    // much lower.
                    const QPoint versatz = ist->topLeft() - m_gesendet;
                    const QPoint rand = rahmenEcke();
                    const QPoint ziel = zielOben(aussen());
                    platziere(versatz == -rand || versatz == rand ? ziel - versatz : ziel);
                    m_vorKorrektur = ist;
                    m_korrekturUhr.start();
                }
            }
        }
        m_zuletzt = ist;
        if (--m_versuche > 0)
            planePruefung();
    }

    QWidget* m_fenster;
    QSize m_aussen;
    QMargins m_rahmen;
    QPoint m_gesendet;
    // How long after showing a window that stood right is still watched: the
    // toolkit's late requests come within a second of showing.
    static constexpr qint64 NachwacheMs = 1500;

    std::optional<QRect> m_vorKorrektur;
    std::optional<QRect> m_zuletzt;  // the frame at the check before
    QElapsedTimer m_korrekturUhr;
    QElapsedTimer m_seitZeigen;
    bool m_nachwache = false;  // stood right; watched slowly for a late move
    int m_ruhig = 0;
    int m_versuche = 0;
    bool m_geplant = false;  // a check is on its way
};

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
