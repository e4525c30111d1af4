// The category detail windows on a real screen (Xvfb with openbox): outer
// size, the bars as drawn, and the snapshot that "S&chließen" writes.
// With KELMO_BILDORDNER set, the windows as seen are also saved there as PNG.
#include "KELMOauswdetail.h"
#include "bitbtn.h"
#include "gauge.h"
#include "kelmoGLOBAL.h"
#include "schirm.h"
#include "skriptdialoge.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kelmo;

namespace {

// Shows the window and waits until it has its outer size, is active, and
// the screen shows its bars as they draw themselves.
bool Zeige(Tkelmoauswdetailfrm& d, int hoehe)
{
    d.show();
    if (!QTest::qWaitForWindowActive(&d))
        return false;
    if (!QTest::qWaitFor([&] { return d.frameGeometry().size() == QSize(752, hoehe); }))
        return false;
    for (TGauge* g : d.Gauge)
        if (test::GezeichnetAufDemSchirm(g).isNull())
            return false;
    return true;
}

QImage Bildschirm(const QWidget& w)
{
    const QRect r = w.frameGeometry();
    return w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

QString BildName(int c) { return QStringLiteral("KELMO") + QString::fromUtf8(BereichNr(c).Bildendung); }

}  // namespace

class TestEinzelauswertungSchirm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fensterWieGezeichnet_data();
    void fensterWieGezeichnet();
    void schliessenSchreibtBild_data();
    void schliessenSchreibtBild();
    void titelleisteSchreibtNichts();
    void bildNachVergroessern();
    void bildNichtErstellbar();

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
    QStringList Dateien() const { return QDir(m_ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

void TestEinzelauswertungSchirm::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestEinzelauswertungSchirm::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(m_ordner->isValid());
    AlleUnbeantwortet();
    GrafikenSpeichern = true;
    Kurzname = "KELMO";
}

void TestEinzelauswertungSchirm::cleanup()
{
    m_ordner.reset();
}

void TestEinzelauswertungSchirm::fensterWieGezeichnet_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("hoehe");
    QTest::newRow("category 1") << 1 << 362;
    QTest::newRow("category 7") << 7 << 375;
}

void TestEinzelauswertungSchirm::fensterWieGezeichnet()
{
    QFETCH(int, c);
    QFETCH(int, hoehe);
    // Rows 1 to 6 answered -1, 0, 1, 2, 3, 4: empty bar up to a full one.
    const auto aussagen = AussagenVon(c);
    for (int k = 0; k < 6; ++k)
        AntwortVon(aussagen[std::size_t(k)]) = k - 1;
    Tkelmoauswdetailfrm d(c, nullptr, m_ordner->path());
    QVERIFY(Zeige(d, hoehe));
    const QImage bild = Bildschirm(d);
    if (const QByteArray ordner = qgetenv("KELMO_BILDORDNER"); !ordner.isEmpty())
        bild.save(QString::fromLocal8Bit(ordner) + QStringLiteral("/detail%1.png").arg(c));

    const QPoint innen = d.geometry().topLeft() - d.frameGeometry().topLeft();  // client area in the picture
    auto punkt = [&](const TGauge* g, int x, int y) { return bild.pixelColor(innen + g->pos() + QPoint(x, y)); };
    // Row 4 reads 60%: frame, red over 94 of the 158 inner columns, white beyond.
    const TGauge* g4 = d.Gauge[3];
    QCOMPARE(punkt(g4, 0, 10), QColor(Qt::black));
    QCOMPARE(punkt(g4, 3, 3), QColor(Qt::red));
    QCOMPARE(punkt(g4, 94, 3), QColor(Qt::red));
    QCOMPARE(punkt(g4, 95, 3), QColor(Qt::white));
    // The centred text is inverted: cyan over red shows in the bar's middle.
    bool cyan = false;
    for (int x = 60; x < 95 && !cyan; ++x)
        for (int y = 4; y < 17 && !cyan; ++y) {
            const QColor f = punkt(g4, x, y);
            cyan = f.red() < 100 && f.green() > 150 && f.blue() > 150;
        }
    QVERIFY(cyan);
    // Row 1 is empty, row 6 full.
    QCOMPARE(punkt(d.Gauge[0], 3, 3), QColor(Qt::white));
    QCOMPARE(punkt(d.Gauge[5], 156, 3), QColor(Qt::red));
    d.close();
}

void TestEinzelauswertungSchirm::schliessenSchreibtBild_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("bildHoehe");
    QTest::newRow("category 1") << 1 << 362 << 281;
    QTest::newRow("category 2") << 2 << 362 << 273;
    QTest::newRow("category 7") << 7 << 375 << 281;
}

void TestEinzelauswertungSchirm::schliessenSchreibtBild()
{
    QFETCH(int, c);
    QFETCH(int, hoehe);
    QFETCH(int, bildHoehe);
    SkriptDialoge dialoge;
    Tkelmoauswdetailfrm d(c, nullptr, m_ordner->path());
    QVERIFY(Zeige(d, hoehe));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(dialoge.aufrufe.size(), 0);
    QCOMPARE(Dateien(), QStringList{BildName(c)});
    // The picture keeps the rows above the close button: no button, no footer.
    QCOMPARE(QImage(m_ordner->filePath(BildName(c)), "JPG").size(), QSize(752, bildHoehe));
}

void TestEinzelauswertungSchirm::titelleisteSchreibtNichts()
{
    Tkelmoauswdetailfrm d(1, nullptr, m_ordner->path());
    QVERIFY(Zeige(d, 362));
    d.close();  // as the title bar's close box does
    QVERIFY(!d.isVisible());
    QCOMPARE(Dateien(), QStringList());
}

void TestEinzelauswertungSchirm::bildNachVergroessern()
{
    // The crop grows with the window: the picture still ends above the button.
    Tkelmoauswdetailfrm d(1, nullptr, m_ordner->path());
    QVERIFY(Zeige(d, 362));
    d.resize(d.width(), d.height() + 60);
    QTRY_COMPARE(d.frameGeometry().height(), 422);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(QImage(m_ordner->filePath(BildName(1)), "JPG").size(), QSize(752, 281));
}

void TestEinzelauswertungSchirm::bildNichtErstellbar()
{
    // The picture's folder does not exist: the failure is shown and the
    // window stays open; closing it from the title bar then writes nothing.
    SkriptDialoge dialoge;
    Kurzname = "fehlt/KELMO";
    Tkelmoauswdetailfrm d(4, nullptr, m_ordner->path());
    QVERIFY(Zeige(d, 362));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialoge.arten(), QStringList{QStringLiteral("Fehler")});
    QCOMPARE(dialoge.aufrufe[0].text,
             QStringLiteral("Datei fehlt/KELMO-4Teilen und gewinnen.jpg kann nicht erstellt werden."));
    QVERIFY(d.isVisible());  // closing would have hidden it at once
    d.close();
    QVERIFY(!d.isVisible());
    QCOMPARE(dialoge.aufrufe.size(), 1);
    QCOMPARE(Dateien(), QStringList());
}

QTEST_MAIN(TestEinzelauswertungSchirm)
#include "test_einzelauswertung_schirm.moc"
