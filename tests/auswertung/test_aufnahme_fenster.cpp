// Snapshots of the evaluation's own windows on a real screen (Xvfb with
// openbox): written on "S&chließen" after "&Ja" at start, beside the data
// file, and never after "&Nein".
#include "KELMOAusw.h"
#include "KELMOauswdetail.h"
#include "Kelmoauswmenu.h"
#include "katalog.h"
#include "bitbtn.h"
#include "gauge.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"
#include "schirm.h"
#include "skriptdialoge.h"
#include "vordergrund.h"

#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <map>

using namespace kelmo;

namespace {

// A data file with every statement answered `antwort`; Daten is cleared
// again afterwards, as at program start.
QString SchreibeDaten(const QString& pfad, std::int32_t antwort)
{
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = antwort;
    if (!test::SchreibeSatz(pfad, Daten))
        qFatal("cannot write %s", qPrintable(pfad));
    std::memset(&Daten, 0, sizeof Daten);
    return pfad;
}

// Waits until the screen shows the chart's nine bars as the chart draws them.
bool DiagrammGezeichnet(Tkelmoauswfrm& w)
{
    QChart* chart = w.Chart1->chart();
    for (int i = 0; i < AnzahlBereiche; ++i) {
        const QPointF szene = chart->mapToScene(chart->mapToPosition(QPointF(i, 2), w.Series1));
        if (!test::WarteBisGezeichnet(w.Chart1->viewport(), w.Chart1->mapFromScene(szene)))
            return false;
    }
    return true;
}

QStringList Bilder(const QString& ordner) { return QDir(ordner).entryList({QStringLiteral("*.jpg")}, QDir::Files); }

bool IstRot(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

// Starts the overview on the data file, answers the snapshot question and
// waits until the window is on the screen at its size, active, and its
// chart drawn.
bool Starte(Tkelmoauswfrm& w, SkriptDialoge& d, const QString& datei, int antwort)
{
    d.dateien << datei;
    d.fragen << antwort;
    w.show();
    if (!QTest::qWaitFor([&] { return !ErsterStart && d.aufrufe.size() >= 2; }))
        return false;
    if (!InDenVordergrund(&w))
        return false;
    if (!QTest::qWaitFor([&] { return w.windowHandle()->frameGeometry().size() == QSize(808, 609); }))
        return false;
    return DiagrammGezeichnet(w);
}

// What one detail window looked like while it was open.
struct Detailfenster {
    QSize aussen;
    QPoint innen;  // client area within the outer rectangle
    QPoint gauge1; // centre of Gauge1, client coordinates
    bool bereit = false;  // active, at its size, its bars drawn on the screen
};

// Opens the detail menu from the overview and, in it, each category in
// turn; every detail window is closed with "S&chließen", or, with
// `mitTitelleiste`, the way the title bar's close box does. Then the menu
// is closed.
std::map<int, Detailfenster> AlleKategorien(Tkelmoauswfrm& w, bool mitTitelleiste = false)
{
    std::map<int, Detailfenster> fenster;
    BeiModalemFenster([&](QWidget* m) {
        auto* menu = qobject_cast<Tkelmoauswmenufrm*>(m);
        if (!menu)
            return;
        for (int c = 1; c <= AnzahlBereiche; ++c) {
            BeiModalemFenster(
                [&, c](QWidget* f) {
                    auto* detail = qobject_cast<Tkelmoauswdetailfrm*>(f);
                    if (!detail)
                        return;
                    Detailfenster& d = fenster[c];
                    const int hoehe = c == 7 ? 375 : 362;
                    d.bereit = InDenVordergrund(detail)
                        && QTest::qWaitFor([&] { return detail->windowHandle()->frameGeometry().size() == QSize(752, hoehe); });
                    for (TGauge* g : detail->Gauge)
                        d.bereit = d.bereit && test::WarteBisGezeichnet(g, g->rect().center() + QPoint(40, 0));
                    d.aussen = detail->windowHandle()->frameGeometry().size();
                    d.innen = QPoint(detail->windowHandle()->frameMargins().left(),
                                     detail->windowHandle()->frameMargins().top());
                    d.gauge1 = detail->Gauge[0]->geometry().center();
                    if (mitTitelleiste)
                        detail->close();
                    else
                        QTest::mouseClick(detail->BitBtn1, Qt::LeftButton);
                },
                menu);
            QTest::mouseClick(menu->button[static_cast<std::size_t>(c - 1)], Qt::LeftButton);
        }
        QTest::mouseClick(menu->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(w.detail, Qt::LeftButton);
    return fenster;
}

QString Detailbild(int c) { return QString::fromStdString(Kurzname) + QString::fromUtf8(BereichNr(c).Bildendung); }

}  // namespace

class TestAufnahmeFenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uebersichtBeimSchliessen();
    void uebersichtOrdnerFehlt();
    void zehnBilderBeiJa();
    void keinBildBeiNein();
    void keinBildOhneSchliessenKnopf();

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
};

void TestAufnahmeFenster::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestAufnahmeFenster::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(m_ordner->isValid());
    std::memset(&Daten, 0, sizeof Daten);
    ErsterStart = false;
    GrafikenSpeichern = false;
    Kurzname.clear();
}

void TestAufnahmeFenster::cleanup()
{
    m_ordner.reset();
}

void TestAufnahmeFenster::uebersichtBeimSchliessen()
{
    SkriptDialoge d;
    const QString datei = SchreibeDaten(m_ordner->filePath(QStringLiteral("KELMO.dat")), 4);
    Tkelmoauswfrm w;
    QVERIFY(Starte(w, d, datei, mrYes));
    QVERIFY(Bilder(m_ordner->path()).isEmpty());

    QTest::mouseClick(w.button_ende, Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(d.arten(), (QStringList{QStringLiteral("Oeffnen"), QStringLiteral("Frage")}));
    QCOMPARE(Bilder(m_ordner->path()), QStringList{QStringLiteral("KELMO.jpg")});
    const QImage bild(m_ordner->filePath(QStringLiteral("KELMO.jpg")), "JPG");
    QCOMPARE(bild.size(), QSize(808, 529));
    QCOMPARE(w.Image1->pixmap().size(), QSize(808, 529));
}

void TestAufnahmeFenster::uebersichtOrdnerFehlt()
{
    // The data file's folder vanishes while the overview is open: the
    // message names the picture, the window stays, and a second press
    // writes once the folder is back.
    SkriptDialoge d;
    const QString ordner = m_ordner->filePath(QStringLiteral("daten"));
    QVERIFY(QDir().mkdir(ordner));
    const QString datei = SchreibeDaten(ordner + QStringLiteral("/KELMO.dat"), 2);
    Tkelmoauswfrm w;
    QVERIFY(Starte(w, d, datei, mrYes));
    QVERIFY(QDir(ordner).removeRecursively());

    QTest::mouseClick(w.button_ende, Qt::LeftButton);
    QCOMPARE(d.arten().size(), 3);
    QCOMPARE(d.aufrufe[2].art, QStringLiteral("Fehler"));
    QCOMPARE(d.aufrufe[2].text, QStringLiteral("Datei %1/KELMO.jpg kann nicht erstellt werden.").arg(ordner));
    QVERIFY(w.isVisible());  // a close would have hidden it at once

    QVERIFY(QDir().mkdir(ordner));
    QTest::mouseClick(w.button_ende, Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(d.arten().size(), 3);
    QCOMPARE(QImage(ordner + QStringLiteral("/KELMO.jpg"), "JPG").size(), QSize(808, 529));
}

void TestAufnahmeFenster::zehnBilderBeiJa()
{
    SkriptDialoge d;
    // Every answer "fast immer": every gauge is a full red bar.
    const QString datei = SchreibeDaten(m_ordner->filePath(QStringLiteral("Probe.dat")), 4);
    Tkelmoauswfrm w;
    QVERIFY(Starte(w, d, datei, mrYes));
    QCOMPARE(QString::fromStdString(Kurzname), QStringLiteral("Probe"));
    const auto fenster = AlleKategorien(w);
    // The picture is what the screen shows: the menu is gone from it once
    // the chart shows whole again, as a person's next click would find it.
    QVERIFY(InDenVordergrund(&w));
    QVERIFY(DiagrammGezeichnet(w));
    QTest::mouseClick(w.button_ende, Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());

    QStringList soll{QStringLiteral("Probe.jpg")};
    for (int c = 1; c <= AnzahlBereiche; ++c)
        soll << Detailbild(c);
    soll.sort();
    QCOMPARE(Bilder(m_ordner->path()), soll);
    QCOMPARE(QImage(m_ordner->filePath(QStringLiteral("Probe.jpg")), "JPG").size(), QSize(808, 529));

    // Outer width, and the rows above "S&chließen" plus 16.
    const std::map<int, int> hoehe{{1, 281}, {2, 273}, {3, 273}, {4, 273}, {5, 281},
                                   {6, 273}, {7, 281}, {8, 273}, {9, 281}};
    for (int c = 1; c <= AnzahlBereiche; ++c) {
        const Detailfenster& f = fenster.at(c);
        QVERIFY2(f.bereit, qPrintable(QString::number(c)));
        const QImage bild(m_ordner->filePath(Detailbild(c)), "JPG");
        QCOMPARE(bild.size(), QSize(752, hoehe.at(c)));
        const QColor balken = bild.pixelColor(f.innen + f.gauge1 + QPoint(40, 0));
        QVERIFY2(IstRot(balken), qPrintable(QStringLiteral("category %1: %2").arg(c).arg(balken.name())));
    }
}

void TestAufnahmeFenster::keinBildBeiNein()
{
    SkriptDialoge d;
    const QString datei = SchreibeDaten(m_ordner->filePath(QStringLiteral("KELMO.dat")), 1);
    Tkelmoauswfrm w;
    QVERIFY(Starte(w, d, datei, mrNo));
    const auto fenster = AlleKategorien(w);
    QCOMPARE(fenster.size(), std::size_t(AnzahlBereiche));
    QTest::mouseClick(w.button_ende, Qt::LeftButton);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{QStringLiteral("KELMO.dat")});
    QCOMPARE(d.arten(), (QStringList{QStringLiteral("Oeffnen"), QStringLiteral("Frage")}));
}

void TestAufnahmeFenster::keinBildOhneSchliessenKnopf()
{
    // "&Ja" at start, but every window is closed by its title bar.
    SkriptDialoge d;
    const QString datei = SchreibeDaten(m_ordner->filePath(QStringLiteral("KELMO.dat")), 1);
    Tkelmoauswfrm w;
    QVERIFY(Starte(w, d, datei, mrYes));
    const auto fenster = AlleKategorien(w, true);
    QCOMPARE(fenster.size(), std::size_t(AnzahlBereiche));
    w.close();
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{QStringLiteral("KELMO.dat")});
}

QTEST_MAIN(TestAufnahmeFenster)
#include "test_aufnahme_fenster.moc"
