// The overview chart on a real screen (Xvfb with openbox): its cream
// background reaches the panel's bevel on every side.
#include "KELMOAusw.h"
#include "kelmoGLOBAL.h"
#include "schirm.h"
#include "skriptdialoge.h"
#include "vordergrund.h"

#include <QApplication>
#include <QChartView>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;

class TestUebersichtSchirm : public QObject {
    Q_OBJECT
private slots:
    void cremeBisZumRand();
};

void TestUebersichtSchirm::cremeBisZumRand()
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("KELMO.dat"));
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(QFile::encodeName(datei).toStdString()));

    SkriptDialoge d;
    d.dateien << datei;
    d.fragen << mrNo;
    Tkelmoauswfrm w;
    w.show();
    QTRY_VERIFY(!ErsterStart && d.aufrufe.size() == 2);
    QVERIFY(InDenVordergrund(&w));

    // The chart as the screen shows it, once it is drawn there.
    const QImage bild = test::GezeichnetAufDemSchirm(w.Chart1);
    QVERIFY(!bild.isNull());
    // Inside the one-pixel bevel, a band of 5 pixels along all four sides
    // is cream (the grey one was 7 to 9 wide); axis labels, grid lines and
    // the footer line keep clear of it.
    const QColor creme(255, 251, 240);
    const int rahmen = 1, band = 5;
    int falsch = 0;
    QString erstes;
    for (int y = rahmen; y < bild.height() - rahmen; ++y) {
        for (int x = rahmen; x < bild.width() - rahmen; ++x) {
            const bool imBand = x < rahmen + band || y < rahmen + band || x >= bild.width() - rahmen - band
                                || y >= bild.height() - rahmen - band;
            if (imBand && bild.pixelColor(x, y) != creme) {
                if (falsch++ == 0)
                    erstes = QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(bild.pixelColor(x, y).name());
            }
        }
    }
    QVERIFY2(falsch == 0, qPrintable(QStringLiteral("%1 pixels not cream, first at %2").arg(falsch).arg(erstes)));
    // The bevel itself is still there, not cream.
    QVERIFY(bild.pixelColor(0, bild.height() / 2) != creme);
    QVERIFY(bild.pixelColor(bild.width() - 1, bild.height() / 2) != creme);
}

QTEST_MAIN(TestUebersichtSchirm)
#include "test_uebersicht_schirm.moc"
