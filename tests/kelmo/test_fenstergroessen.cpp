// Under a real window manager the three windows have their outer sizes,
// frame and title bar included, as a screenshot of the screen shows them.
#include "hilfe.h"

#include "KELMO1.h"
#include "KELMO2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

using namespace kelmo;

namespace {

// The outer rectangle of the one window on the otherwise black screen, as
// found in a screenshot along the lines through the window's centre.
QRect AufDemSchirm(QWidget* fenster)
{
    QScreen* schirm = fenster->screen();
    const QImage bild = schirm->grabWindow(0).toImage();
    const QPoint mitte = fenster->frameGeometry().center();
    const auto schwarz = [&](int x, int y) { return (bild.pixel(x, y) & 0xffffff) == 0; };
    // From the screen's edges inwards to the first pixel of the window.
    int links = 0, rechts = bild.width() - 1, oben = 0, unten = bild.height() - 1;
    while (links < mitte.x() && schwarz(links, mitte.y()))
        ++links;
    while (rechts > mitte.x() && schwarz(rechts, mitte.y()))
        --rechts;
    while (oben < mitte.y() && schwarz(mitte.x(), oben))
        ++oben;
    while (unten > mitte.y() && schwarz(mitte.x(), unten))
        --unten;
    return QRect(QPoint(links, oben), QPoint(rechts, unten));
}

bool PruefeGroesse(QWidget* fenster, QSize aussen)
{
    if (!QTest::qWaitFor([&] { return fenster->frameGeometry().size() == aussen; }, 5000)) {
        qWarning() << "frame" << fenster->frameGeometry() << "expected" << aussen;
        return false;
    }
    // The window manager draws the frame a moment after the window is mapped.
    QRect gesehen;
    const bool gezeichnet = QTest::qWaitFor([&] { return (gesehen = AufDemSchirm(fenster)).size() == aussen; }, 20000);
    if (!gezeichnet || fenster->frameGeometry().height() <= fenster->height()) {
        qWarning() << "on screen" << gesehen << "expected" << aussen;
        return false;
    }
    return true;
}

}  // namespace

class TestFenstergroessen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void fenster();
};

void TestFenstergroessen::fenster()
{
    DatenZuruecksetzen();
    SkriptDialoge dialoge;
    auto willkommen = StarteWillkommen(dialoge, mrYes);
    QVERIFY(PruefeGroesse(willkommen.get(), QSize(748, 468)));

    for (int teil : {1, 2}) {
        bool geprueft = false;
        BeiModalemFenster([&](QWidget* seite) {
            willkommen->hide();  // the page alone on the screen
            geprueft = PruefeGroesse(seite, teil == 1 ? QSize(808, 797) : QSize(808, 763));
            seite->close();
        });
        const QString knopf = teil == 1 ? QStringLiteral("button1") : QStringLiteral("button2");
        willkommen->findChild<QAbstractButton*>(knopf)->click();
        QVERIFY2(geprueft, teil == 1 ? "part 1 page" : "part 2 page");
        willkommen->show();
    }
}

QTEST_MAIN(TestFenstergroessen)
#include "test_fenstergroessen.moc"
