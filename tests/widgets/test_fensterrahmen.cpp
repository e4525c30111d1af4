// Outer window sizes include the frame the window manager draws, and
// windows open centred on the screen.
#include "fenster.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace kelmo;

class TestFensterrahmen : public QObject {
    Q_OBJECT
private slots:
    void aussenGroesse_data();
    void aussenGroesse();
};

void TestFensterrahmen::aussenGroesse_data()
{
    QTest::addColumn<QSize>("aussen");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("main window 748 x 468") << QSize(748, 468) << false;
    QTest::newRow("modal page 808 x 797") << QSize(808, 797) << true;
    QTest::newRow("detail 752 x 375") << QSize(752, 375) << true;
}

void TestFensterrahmen::aussenGroesse()
{
    QFETCH(QSize, aussen);
    QFETCH(bool, dialog);
    QWidget haupt;
    SetzeAussenGroesse(&haupt, 748, 468);
    haupt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&haupt));
    QWidget* fenster = &haupt;
    QDialog d(&haupt);
    if (dialog) {
        SetzeAussenGroesse(&d, aussen.width(), aussen.height());
        d.open();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        fenster = &d;
    }
    QTRY_COMPARE(fenster->frameGeometry().size(), aussen);
    QVERIFY(fenster->frameGeometry().height() > fenster->height());  // a real frame
    const QRect schirm = fenster->screen()->geometry();
    QTRY_VERIFY(qAbs(fenster->frameGeometry().center().x() - schirm.center().x()) <= 1);
    QTRY_VERIFY2(qAbs(fenster->frameGeometry().center().y() - schirm.center().y()) <= 1, qPrintable(QStringLiteral("%1 %2").arg(fenster->frameGeometry().y()).arg(fenster->windowHandle()->frameMargins().top())));
}

QTEST_MAIN(TestFensterrahmen)
#include "test_fensterrahmen.moc"
