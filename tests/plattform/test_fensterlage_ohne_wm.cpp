// On an X server without a window manager nobody frames a window, nor
// answers a request for its frame: a window shows at once, centred by its
// client area. A window manager that lists the request and never answers is
// waited for once per kind of window, with the event loop running meanwhile.
// Runs on a display of its own, without a window manager.
#include "Fenstersystem.h"
#include "X11.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace kelmo;

namespace {

// A second client of the X server: it sees what the program sends to the
// root window, and plays a window manager's announcement on it.
class Beobachter {
public:
    Beobachter() : m_c(xcb_connect(nullptr, nullptr))
    {
        m_wurzel = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const quint32 maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_wurzel, XCB_CW_EVENT_MASK, &maske);
        m_anfrage = X11Atom(m_c, "_NET_REQUEST_FRAME_EXTENTS");
    }
    ~Beobachter() { xcb_disconnect(m_c); }

    // A window manager that lists the request for the frame (and is never
    // going to answer it).
    void kuendigeAn()
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_wurzel, X11Atom(m_c, "_NET_SUPPORTING_WM_CHECK"),
                            XCB_ATOM_WINDOW, 32, 1, &m_wurzel);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_wurzel, X11Atom(m_c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            1, &m_anfrage);
        synchron(m_c);
    }

    // Requests for a frame the program has sent so far: everything it sent
    // is carried out once its own round trip returns, and the notices of it
    // reach this client before the answer to a later round trip.
    int anfragen()
    {
        synchron(X11Verbindung());
        synchron(m_c);
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE
                && reinterpret_cast<xcb_client_message_event_t*>(e)->type == m_anfrage)
                ++m_anfragen;
            std::free(e);
        }
        return m_anfragen;
    }

private:
    static void synchron(xcb_connection_t* c)
    {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    xcb_connection_t* m_c;
    xcb_window_t m_wurzel = 0;
    xcb_atom_t m_anfrage = 0;
    int m_anfragen = 0;
};

// Whether the X server shows the window now, and where its client area is.
bool abgebildet(QWidget* w)
{
    xcb_connection_t* c = X11Verbindung();
    const XAntwort<xcb_get_window_attributes_reply_t> art(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(w->winId())), nullptr),
        &std::free);
    return art && art->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect mitte(QSize groesse)
{
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    return {(schirm.width() - groesse.width()) / 2, (schirm.height() - groesse.height()) / 2, groesse.width(),
            groesse.height()};
}

}  // namespace

class TestFensterlageOhneWm : public QObject {
    Q_OBJECT
private slots:
    void zeigtSofort();
    void stummerFensterverwalterEinmalGefragt();
};

// show() returns with the window mapped and its client area centred, and no
// request for a frame went out.
void TestFensterlageOhneWm::zeigtSofort()
{
    QVERIFY(X11Verbindung());
    Beobachter beobachter;
    for (const QSize aussen : {QSize(748, 468), QSize(808, 609)}) {
        QWidget fenster;
        SetzeAussenGroesse(&fenster, aussen.width(), aussen.height());
        fenster.show();
        QVERIFY(abgebildet(&fenster));
        QCOMPARE(X11Innen(X11Verbindung(), xcb_window_t(fenster.winId())), mitte(aussen));
    }
    QCOMPARE(beobachter.anfragen(), 0);
}

// Asked once for the first dialog; it shows when the wait ends, the event
// loop ran meanwhile, and the next dialog shows at once without a request.
void TestFensterlageOhneWm::stummerFensterverwalterEinmalGefragt()
{
    Beobachter beobachter;
    beobachter.kuendigeAn();
    for (int oeffnung = 1; oeffnung <= 3; ++oeffnung) {
        QDialog fenster;
        SetzeAussenGroesse(&fenster, 417, 484);
        bool schleifeLief = false;
        QTimer::singleShot(0, &fenster, [&] { schleifeLief = true; });
        fenster.show();
        QVERIFY(abgebildet(&fenster));
        QCOMPARE(X11Innen(X11Verbindung(), xcb_window_t(fenster.winId())), mitte(QSize(417, 484)));
        QCOMPARE(beobachter.anfragen(), 1);
        if (oeffnung == 1)
            QVERIFY2(schleifeLief, "the event loop stood still while the window waited for its frame");
    }
}

QTEST_MAIN(TestFensterlageOhneWm)
#include "test_fensterlage_ohne_wm.moc"
