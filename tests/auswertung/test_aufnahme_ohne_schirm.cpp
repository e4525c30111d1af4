// Where the screen's pixels cannot be read (the offscreen platform), the
// window draws itself, so the snapshot still shows its content.
#include "Aufnahme.h"
#include "fenster.h"
#include "skriptdialoge.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;

// Saves a plain red window with AufnahmeSpeichern, then checks that no dialog came up, that the
// JPG and the pixmap left in Image1 share the cropped size, and that the JPG is red.
class TestAufnahmeOhneSchirm : public QObject {
    Q_OBJECT
private slots:
    void fensterZeichnetSichSelbst();
};

void TestAufnahmeOhneSchirm::fensterZeichnetSichSelbst()
{
    QTemporaryDir ordner;
    SkriptDialoge dialoge;
    QWidget fenster;
    SetzeAussenGroesse(&fenster, 752, 362);
    QPalette rot = fenster.palette();
    rot.setColor(QPalette::Window, Qt::red);
    fenster.setPalette(rot);
    fenster.setAutoFillBackground(true);
    // AufnahmeSpeichern is not handed this label, so it can reach it only through the window; the
    // pixmap check below depends on it.
    auto* image1 = new QLabel(&fenster);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->hide();
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));

    const QString name = ordner.filePath(QStringLiteral("KELMO-1Ziele.jpg"));
    QVERIFY(AufnahmeSpeichern(&fenster, 81, name));
    QVERIFY(dialoge.aufrufe.isEmpty());
    const QImage bild(name, "JPG");
    // The 81 rows come off the outer height: a 752 x 362 frame gives 752 x 281.
    const QSize soll(fenster.frameGeometry().width(), fenster.frameGeometry().height() - 81);
    QCOMPARE(bild.size(), soll);
    QCOMPARE(image1->pixmap().size(), soll);
    // Two opposite corners and the centre, so a partly drawn picture fails too; the colour limits
    // leave room for JPG loss.
    for (const QPoint p : {QPoint(5, 5), QPoint(soll.width() / 2, soll.height() / 2), QPoint(soll.width() - 5, soll.height() - 5)}) {
        const QColor c = bild.pixelColor(p);
        QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
    }
}

QTEST_MAIN(TestAufnahmeOhneSchirm)
#include "test_aufnahme_ohne_schirm.moc"
