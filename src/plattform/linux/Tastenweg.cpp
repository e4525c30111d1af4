#include "Fenstersystem.h"

#include "X11.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QWindow>

#include <algorithm>


namespace kelmo {

namespace {

QWindow* fensterMitKennung(xcb_window_t kennung)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && xcb_window_t(w->winId()) == kennung)
            return w;
    return nullptr;
}

// Whether the X window is still one of this program's: X sends a client
// events only for its own windows, so one it no longer knows is gone.
bool nochDa(xcb_window_t kennung)
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && xcb_window_t(w->winId()) == kennung)
            return true;
    return false;
}

// The window a key goes to whose window is gone (Esc closed a page, the
// next key was typed right behind it): the modal window, else the one
// that has the focus; null while none has it (the window manager has not
// yet focused the next one).
QWindow* nachfolger()
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && modal->handle())
        return modal;
    QWindow* fokus = QGuiApplication::focusWindow();
    return fokus && fokus->handle() ? fokus : nullptr;
}

// Whether the modal window keeps input from w: it is not w itself, nor
// one of its own transient windows (the drop-down list of a box on it), nor
// a pop-up (a file name completion list), which the toolkit never blocks.
bool blockiert(const QWindow* w, const QWindow* modal)
{
    if (w->type() == Qt::Popup || w->type() == Qt::ToolTip)
        return false;
    for (const QWindow* p = w; p; p = p->transientParent())
        if (p == modal)
            return false;
    return true;
}

// Marks a key event this program sent to itself (a padding byte, which the
// X server passes on unchanged).
constexpr quint8 Eigene = 0x4b;

// The toolkit turns all X events at hand into key events for the window
// that had the focus then, and only afterwards delivers them. A key that
// opens a modal window (Enter on "Teil 1") thus leaves the keys typed after
// it addressed to the window below, which the modal window now blocks, and
// the toolkit drops them. So does a key typed after a modal window appeared
// and before the window manager focused it, which takes a while on a busy
// machine.
//
// Here the toolkit gets a key only once the one before it was delivered;
// later keys wait in typing order and then go round the X server one at a
// time, sent by the program to itself, so each is addressed when its turn
// comes. A key for a blocked window goes round addressed to the modal
// window, after a focus notice for it, from which the toolkit takes the
// modal window as focused. A key whose window is gone by its turn goes to
// the window that has the focus then, and waits for one to get it; sent to
// the gone window it would never come back, and every later key would
// wait behind it. Keys sent round carry their modifier state with them,
// which the toolkit uses for such keys.
class Tastenweg : public QObject, public QAbstractNativeEventFilter {
public:
    Tastenweg()
    {
        qApp->installEventFilter(this);
        // Idle: whatever was handed to the toolkit has been delivered, or
        // dropped after all.
        if (auto* verteiler = QAbstractEventDispatcher::instance())
            connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, this, &Tastenweg::zugestellt);
    }

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        if (art != "xcb_generic_event_t")
            return false;
        auto* ereignis = static_cast<xcb_generic_event_t*>(nachricht);
        const auto typ = ereignis->response_type & 0x7f;
        if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE)
            return false;
        const auto& taste = *reinterpret_cast<const xcb_key_press_event_t*>(ereignis);
        if ((ereignis->response_type & 0x80) && taste.pad0 == Eigene) {
            // The key whose turn it is, back from its way round.
            m_unterwegs = false;
        } else if (m_unterwegs || m_offen || !m_wartend.isEmpty()) {
            m_wartend.append(taste);
            return true;
        }

        if (!nochDa(taste.event)) {
            // Its window went while the key waited or went round.
            m_wartend.prepend(taste);
            zugestellt();
            return true;
        }
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal && modal->handle() && taste.event != xcb_window_t(modal->winId())) {
            QWindow* fenster = fensterMitKennung(taste.event);
            if (fenster && blockiert(fenster, modal) && senden(taste, xcb_window_t(modal->winId())))
                return true;
        }
        m_offen = true;
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A shortcut's key is never delivered itself: its override question is.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease
             || e->type() == QEvent::ShortcutOverride)
            && e->spontaneous())
            zugestellt();
        return false;
    }

private:
    // The key handed on was delivered: the next waiting one goes round, to
    // its own window or, where that is gone, to the one with the focus. With
    // none focused it waits; the next idle moment, after the window
    // manager's focus notice, looks again.
    void zugestellt()
    {
        m_offen = false;
        if (m_unterwegs || m_wartend.isEmpty())
            return;
        xcb_window_t ziel = XCB_NONE;
        bool fokusMelden = false;
        if (!nochDa(m_wartend.first().event)) {
            if (QWindow* neu = nachfolger()) {
                ziel = xcb_window_t(neu->winId());
                fokusMelden = neu != QGuiApplication::focusWindow();
            } else {
                // Without a window manager nobody may focus one: a key typed
                // later into one of this program's windows shows where the
                // keyboard is.
                const auto spaeter = std::find_if(m_wartend.cbegin(), m_wartend.cend(),
                                                  [](const xcb_key_press_event_t& t) { return nochDa(t.event); });
                if (spaeter == m_wartend.cend())
                    return;
                ziel = spaeter->event;
                fokusMelden = true;
            }
        }
        if (!senden(m_wartend.takeFirst(), ziel, fokusMelden))
            m_wartend.clear();  // the connection is gone: nothing is delivered any more
    }

    // Sends the key round; to the window `neu` where that is set, after a
    // focus notice for it where `fokusMelden`.
    bool senden(xcb_key_press_event_t taste, xcb_window_t neu, bool fokusMelden = true)
    {
        xcb_connection_t* c = X11Verbindung();
        if (!c)
            return false;
        if (neu != XCB_NONE && !fokusMelden) {
            taste.event = neu;
            taste.child = XCB_NONE;
        } else if (neu != XCB_NONE) {
            xcb_focus_in_event_t fokus{};
            fokus.response_type = XCB_FOCUS_IN;
            fokus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
            fokus.event = neu;
            fokus.mode = XCB_NOTIFY_MODE_NORMAL;
            // No event mask: delivered to the client that made the window, this one.
            xcb_send_event(c, 0, neu, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&fokus));
            taste.event = neu;
            taste.child = XCB_NONE;
        }
        taste.response_type &= 0x7f;
        taste.pad0 = Eigene;
        xcb_send_event(c, 0, taste.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&taste));
        xcb_flush(c);
        m_unterwegs = true;
        return true;
    }

    QList<xcb_key_press_event_t> m_wartend;  // keys typed, in order, not yet handed on
    bool m_unterwegs = false;  // one key is on its way round
    bool m_offen = false;      // a key handed to the toolkit and not yet delivered
};

}  // namespace

void LeiteTastenZumModalenFenster()
{
    static Tastenweg* weg = nullptr;
    if (weg || !X11Verbindung())
        return;
    weg = new Tastenweg;
    weg->setParent(qApp);
    QCoreApplication::instance()->installNativeEventFilter(weg);
}

}  // namespace kelmo
