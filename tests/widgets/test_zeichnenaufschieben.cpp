// A window whose first drawing waits for the modal dialog in front of it:
// the dialog is shown first, then the window is drawn in full, on the
// screen, whichever of the two the window system reports first.
#include "zeichnenaufschieben.h"
#include "skriptdialoge.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace kelmo;

namespace {

// White all over: a window nobody drew shows black on the test display.
class WeissesFenster : public QWidget {
public:
    WeissesFenster()
    {
        setAutoFillBackground(true);
        QPalette farben = palette();
        farben.setColor(QPalette::Window, Qt::white);
        setPalette(farben);
        resize(300, 200);
    }
};

QColor aufDemSchirm(QWidget* w, QPoint punkt)
{
    const QPoint ecke = w->mapToGlobal(punkt);
    return w->screen()->grabWindow(0, ecke.x(), ecke.y(), 1, 1).toImage().pixelColor(0, 0);
}

}  // namespace

class TestZeichnenAufschieben : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void nachDemDialog();
    void freigegebenNachdemGezeigt();
    void eigeneSperreBleibt();
};

void TestZeichnenAufschieben::nachDemDialog()
{
    WeissesFenster fenster;
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"), QMessageBox::Ok,
                      &fenster);
    int vorher = 0;
    bool dialogSchonDa = false;
    fenster.show();
    ZeichnenAufschieben(&fenster, [&] {
        ++vorher;
        dialogSchonDa = frage.isVisible();
    });
    ZeichnenAufschieben(&fenster, [&] { vorher += 100; });  // held already: changes nothing
    QVERIFY(!fenster.updatesEnabled());
    BeiModalemFenster([&](QWidget* dialog) {
        // Drawn while the dialog is open.
        QTRY_COMPARE(vorher, 1);
        QTRY_COMPARE(aufDemSchirm(&fenster, {5, 5}), QColor(Qt::white));
        dialog->close();
    });
    frage.exec();
    QVERIFY(dialogSchonDa);
    QVERIFY(fenster.updatesEnabled());
    ZeichnenFreigeben(&fenster);  // released already: nothing happens
    QCOMPARE(vorher, 1);
}

void TestZeichnenAufschieben::freigegebenNachdemGezeigt()
{
    // The window system reports the window shown while it is held back, and
    // no dialog comes: released by hand, it is drawn all the same.
    WeissesFenster fenster;
    int vorher = 0;
    fenster.show();
    ZeichnenAufschieben(&fenster, [&] { ++vorher; });
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(vorher, 0);
    ZeichnenFreigeben(&fenster);
    QCOMPARE(vorher, 1);
    QVERIFY(fenster.updatesEnabled());
    QTRY_COMPARE(aufDemSchirm(&fenster, {5, 5}), QColor(Qt::white));
    QTRY_COMPARE(aufDemSchirm(&fenster, {295, 195}), QColor(Qt::white));
}

void TestZeichnenAufschieben::eigeneSperreBleibt()
{
    // Drawing its owner turned off stays off.
    QWidget fenster;
    fenster.setUpdatesEnabled(false);
    int vorher = 0;
    ZeichnenAufschieben(&fenster, [&] { ++vorher; });
    ZeichnenFreigeben(&fenster);
    QCOMPARE(vorher, 1);
    QVERIFY(!fenster.updatesEnabled());
}

QTEST_MAIN(TestZeichnenAufschieben)
#include "test_zeichnenaufschieben.moc"
