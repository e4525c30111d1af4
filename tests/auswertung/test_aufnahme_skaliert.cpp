// Snapshots on a real screen, once as it is and once scaled by two
// (QT_SCALE_FACTOR=2): the picture keeps the screen's own pixels, title bar
// and frame as drawn, and the crop grows with the window's content.
#include "Aufnahme.h"
#include "fenster.h"
#include "schirm.h"
#include "skriptdialoge.h"
#include "vordergrund.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <memory>

using namespace kelmo;

namespace {

// The window's outer rectangle as the X server has it, in its own pixels:
// the client area from xwininfo plus the frame from _NET_FRAME_EXTENTS.
struct XRahmen {
    QSize aussen;
    int oben = -1;  // rows of title bar and frame above the client area
};

QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

XRahmen XRahmenVon(const QWidget& w)
{
    const QString id = QString::number(w.winId());
    const QString info = Ausgabe(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto rand = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                          .match(Ausgabe(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    const auto zahl = [&info](const char* feld) {
        return QRegularExpression(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(feld))).match(info).captured(1).toInt();
    };
    XRahmen r;
    if (!rand.hasMatch())
        return r;
    const auto extent = [&rand](int i) { return rand.captured(i).toInt(); };
    r.aussen = QSize(zahl("Width") + extent(1) + extent(2), zahl("Height") + extent(3) + extent(4));
    r.oben = extent(3);
    return r;
}

bool IstRot(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

QWidget* Flaeche(QWidget* eltern, const QColor& farbe)
{
    auto* w = eltern ? new QWidget(eltern) : new QWidget;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

}  // namespace

class TestAufnahmeSkaliert : public QObject {
    Q_OBJECT
private slots:
    void bildInBildschirmpixeln();
};

void TestAufnahmeSkaliert::bildInBildschirmpixeln()
{
    QTemporaryDir ordner;
    SkriptDialoge dialoge;
    std::unique_ptr<QWidget> fenster(Flaeche(nullptr, Qt::red));
    SetzeAussenGroesse(fenster.get(), 500, 400);
    fenster->show();
    QVERIFY(InDenVordergrund(fenster.get()));
    QVERIFY(!test::GezeichnetAufDemSchirm(fenster.get()).isNull());  // the client area red on the screen
    const qreal faktor = fenster->devicePixelRatioF();
    XRahmen x;
    QTRY_VERIFY((x = XRahmenVon(*fenster)).oben > 0);  // framed, as the X server tells

    // A blue button near the bottom, and the crop of a detail window: the
    // rows above the button, counted from the top of the title bar. The
    // title bar keeps its rows, the client area grows with the window, so
    // the picture ends above the button as it does at scale 1.
    QWidget* knopf = Flaeche(fenster.get(), Qt::blue);
    knopf->setGeometry(100, 300, 200, 40);
    knopf->show();
    QVERIFY(!test::GezeichnetAufDemSchirm(knopf).isNull());
    const auto crop = static_cast<std::uint16_t>(fenster->frameGeometry().height() - knopf->y() - 16);
    const int zeilen = x.oben + qRound((knopf->y() + 16 - x.oben) * faktor);

    const QString name = ordner.filePath(QStringLiteral("KELMO.jpg"));
    QVERIFY(AufnahmeSpeichern(fenster.get(), crop, name));
    QVERIFY(dialoge.aufrufe.isEmpty());
    const QImage bild(name, "JPG");
    QCOMPARE(bild.size(), QSize(x.aussen.width(), zeilen));
    const int mitte = qRound(200 * faktor);  // through the button's column
    QVERIFY(!IstRot(bild.pixelColor(mitte, x.oben - 3)));  // the title bar
    QVERIFY(IstRot(bild.pixelColor(mitte, x.oben + 3)));   // the client area right below it
    for (int y = bild.height() - 3; y < bild.height(); ++y)  // no edge of the button
        QVERIFY2(IstRot(bild.pixelColor(mitte, y)), qPrintable(bild.pixelColor(mitte, y).name()));
}

QTEST_MAIN(TestAufnahmeSkaliert)
#include "test_aufnahme_skaliert.moc"
