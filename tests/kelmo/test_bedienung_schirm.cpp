// On a real screen: the focus frame where the program itself moves the
// focus, and the mouse wheel over answer boxes.
#include "hilfe.h"

#include "Antwortbox.h"
#include "KELMO1.h"
#include "bitbtn.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>

using namespace kelmo;

namespace {

// The widget as the screen shows it.
QImage AufDemSchirm(QWidget* w)
{
    QTest::qWait(150);  // let the window system draw it
    const QPoint ecke = w->mapToGlobal(QPoint(0, 0));
    return w->screen()->grabWindow(0, ecke.x(), ecke.y(), w->width(), w->height()).toImage();
}

// Compares the look of the focused widget with its look after the user
// walks away with Tab and back with Shift+Tab, the keyboard's own way to
// reach it; and checks that this look differs from the one without the
// frame, so that equal pictures mean the frame is there.
void WieNachTab(QWidget* w, bool vorwaerts = true)
{
    QCOMPARE(QApplication::focusWidget(), w);
    const QImage gesehen = AufDemSchirm(w);
    QWidget* fenster = w->window();
    QTest::keyClick(fenster, vorwaerts ? Qt::Key_Backtab : Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), vorwaerts ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w);
    const QImage nachTab = AufDemSchirm(w);
    fenster->setAttribute(Qt::WA_KeyboardFocusChange, false);
    w->update();
    const QImage ohneRahmen = AufDemSchirm(w);
    fenster->setAttribute(Qt::WA_KeyboardFocusChange);
    w->update();
    QVERIFY2(ohneRahmen != nachTab, qPrintable(w->objectName()));
    QVERIFY2(gesehen == nachTab, qPrintable(w->objectName()));
}

// Turns the mouse wheel one notch down per step over the middle of w,
// through the X server, as a real wheel does.
void DreheRad(QWidget* w, int schritte)
{
    const QPoint mitte = w->mapToGlobal(w->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(mitte.x()), QString::number(mitte.y()),
                                QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(schritte),
                                QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("5")}),
             0);
    QTest::qWait(300);
}

}  // namespace

class TestBedienungSchirm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setCursorFlashTime(0);  // a steady text cursor in the pictures
    }
    void init() { DatenZuruecksetzen(); }

    void fokusrahmenWillkommen();
    void fokusrahmenSeite();
    void mausrad();
};

void TestBedienungSchirm::fokusrahmenWillkommen()
{
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    // The first focus, on "Teil 1".
    WieNachTab(fenster->findChild<QWidget*>(QStringLiteral("button1")));

    // A part finished after a mouse click on "Teil 1": the focus moves on to
    // "Teil 2" with its frame.
    fenster->setAttribute(Qt::WA_KeyboardFocusChange, false);
    BeiModalemFenster([](QWidget* seite) { QTest::keyClick(seite, Qt::Key_Escape); });
    fenster->findChild<TBitBtn*>(QStringLiteral("button1"))->click();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    WieNachTab(fenster->findChild<QWidget*>(QStringLiteral("button2")));

    // Both parts finished: on to "B&eenden".
    fenster->setAttribute(Qt::WA_KeyboardFocusChange, false);
    BeiModalemFenster([](QWidget* seite) { QTest::keyClick(seite, Qt::Key_Escape); });
    fenster->findChild<TBitBtn*>(QStringLiteral("button2"))->click();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    WieNachTab(fenster->findChild<QWidget*>(QStringLiteral("BitBtn1")));
    OhneNachfrage = true;
}

void TestBedienungSchirm::fokusrahmenSeite()
{
    Daten = NeuerSatz();
    Tkelmo1frm seite(nullptr);
    seite.show();
    QVERIFY(QTest::qWaitForWindowActive(&seite));
    // Enter walks from box to box and on to "Abbrechen", each with its frame.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WieNachTab(seite.findChild<QWidget*>(QStringLiteral("ComboBox2")));
    for (int k = 2; k <= 27; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WieNachTab(seite.findChild<QWidget*>(QStringLiteral("BitBtn2")), false);
}

void TestBedienungSchirm::mausrad()
{
    Daten = NeuerSatz();
    AntwortVon(3) = 2;
    Tkelmo1frm seite(nullptr);
    seite.show();
    QVERIFY(QTest::qWaitForWindowActive(&seite));
    auto box = [&](int k) { return seite.findChild<TAntwortBox*>(QStringLiteral("ComboBox%1").arg(k)); };
    QCOMPARE(QApplication::focusWidget(), box(1));

    // Over boxes without the focus, answered or not, the wheel changes nothing
    // and takes no focus.
    DreheRad(box(2), 2);
    DreheRad(box(3), 2);
    QCOMPARE(box(2)->ItemIndex(), -1);
    QCOMPARE(box(3)->ItemIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), box(1));
    // The box the user is working in still follows the wheel.
    DreheRad(box(1), 2);
    QCOMPARE(box(1)->ItemIndex(), 1);

    seite.close();
    QCOMPARE(AntwortVon(2), -1);
    QCOMPARE(AntwortVon(3), 2);
}

QTEST_MAIN(TestBedienungSchirm)
#include "test_bedienung_schirm.moc"
