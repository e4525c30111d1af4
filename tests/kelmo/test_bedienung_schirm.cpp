// On a real screen: the focus frame where the program itself moves the
// focus, and the mouse wheel over answer boxes.
#include "hilfe.h"

#include "Antwortbox.h"
#include "KELMO1.h"
#include "bitbtn.h"
#include "schirm.h"

#include <QApplication>
#include <QProcess>
#include <QWheelEvent>
#include <set>

using namespace kelmo;

namespace {

// The widget as the screen shows it, once it is drawn there.
QImage AufDemSchirm(QWidget* w)
{
    const QImage bild = test::GezeichnetAufDemSchirm(w);
    if (bild.isNull())
        qWarning() << w->objectName() << "is not drawn on the screen";
    return bild;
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

// Counts the wheel notches that reach a widget or a part of it.
class Radzaehler : public QObject {
public:
    explicit Radzaehler(QWidget* ziel) : m_ziel(ziel) { qApp->installEventFilter(this); }
    ~Radzaehler() override { qApp->removeEventFilter(this); }
    int Anzahl() const { return static_cast<int>(m_zeiten.size()); }

protected:
    // A notch ignored by the widget under the pointer goes on to its
    // parents: counted once, by its time.
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::Wheel && objekt->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objekt);
            if (w == m_ziel || m_ziel->isAncestorOf(w))
                m_zeiten.insert(static_cast<QWheelEvent*>(e)->timestamp());
        }
        return false;
    }

private:
    QWidget* m_ziel;
    std::set<quint64> m_zeiten;
};

// Turns the mouse wheel one notch down per step over the middle of w,
// through the X server, as a real wheel does, and waits until the program
// has handled every notch.
void DreheRad(QWidget* w, int schritte)
{
    Radzaehler zaehler(w);
    const QPoint mitte = w->mapToGlobal(w->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(mitte.x()), QString::number(mitte.y()),
                                QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(schritte),
                                QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("5")}),
             0);
    QVERIFY2(QTest::qWaitFor([&] { return zaehler.Anzahl() == schritte; }, test::SchirmGeduld),
             qPrintable(QStringLiteral("%1 of %2 notches arrived").arg(zaehler.Anzahl()).arg(schritte)));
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
