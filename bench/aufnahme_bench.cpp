// Snapshot benchmark: the overview snapshot (screen capture, JPEG encoding,
// writing the file) against the reference encoder `cjpeg -quality 90 -dct
// float` on the same pixels. Needs an X display with a window manager.
//   aufnahme_bench CJPEG [RUNS]
#include "Aufnahme.h"
#include "anwendung.h"
#include "fenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Stands in for the overview: about as busy as the chart.
class Probefenster : public QWidget {
public:
    Probefenster()
    {
        auto* bild = new QLabel(this);
        bild->setObjectName(QStringLiteral("Image1"));
        bild->hide();
        kelmo::SetzeAussenGroesse(this, 808, 609);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient verlauf(0, 0, width(), height());
        verlauf.setColorAt(0, QColor(255, 251, 240));
        verlauf.setColorAt(1, QColor(200, 200, 230));
        p.fillRect(rect(), verlauf);
        for (int k = 0; k < 9; ++k)
            p.fillRect(60 + k * 80, 450 - k * 40, 60, 40 + k * 40, QColor(0, 0, 128));
        p.setFont(kelmo::SchriftArial(15, true));
        p.drawText(300, 30, QStringLiteral("KELMO-Auswertung"));
    }
};

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CJPEG [RUNS]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    kelmo::RichteAnwendungEin(app, QStringLiteral("KELMO Auswertung Vandrik-QXT"), QStringLiteral("KELMOAuswertung"));
    const QString cjpeg = QString::fromLocal8Bit(argv[1]);
    const int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    Probefenster fenster;
    fenster.show();
    fenster.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenster))
        return 1;
    QTest::qWait(300);  // the window manager has drawn the frame

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("KELMO.jpg"));
    std::vector<double> eigen;
    for (int i = 0; i <= laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        if (!kelmo::AufnahmeSpeichern(&fenster, 80, datei))
            return 1;
        if (i > 0)  // the first run warms up
            eigen.push_back(uhr.nsecsElapsed() / 1e6);
    }

    // The same pixels as a PPM for the reference encoder.
    const QImage bild = fenster.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage()
                            .convertToFormat(QImage::Format_RGB888);
    const QString ppm = ordner.filePath(QStringLiteral("bild.ppm"));
    bild.save(ppm, "PPM");
    std::vector<double> referenz;
    for (int i = 0; i <= laeufe; ++i) {
        QProcess prozess;
        prozess.setStandardOutputFile(ordner.filePath(QStringLiteral("ref.jpg")));
        QElapsedTimer uhr;
        uhr.start();
        prozess.start(cjpeg, {QStringLiteral("-quality"), QStringLiteral("90"), QStringLiteral("-dct"),
                              QStringLiteral("float"), ppm});
        if (!prozess.waitForFinished() || prozess.exitCode() != 0)
            return 1;
        if (i > 0)
            referenz.push_back(uhr.nsecsElapsed() / 1e6);
    }

    const double a = median(eigen), r = median(referenz);
    std::printf("overview snapshot %dx%d: %.1f ms (capture, encode, write) against cjpeg %.1f ms, ratio %.2f\n",
                bild.width(), bild.height(), a, r, a / r);
    return 0;
}
