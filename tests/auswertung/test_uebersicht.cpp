// The overview window: its one-shot start sequence with scripted dialogs,
// the nine bars, and its two buttons.
#include "KELMOAusw.h"
#include "KELMOauswdetail.h"
#include "Kelmoauswmenu.h"
#include "bewertung.h"
#include "bitbtn.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"
#include "skriptdialoge.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLegend>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <cstring>

using namespace kelmo;

namespace {

// Writes the current Daten as a data file, then clears Daten again, as it
// is at program start.
QString schreibeDaten(const QString& pfad)
{
    // A fixture that cannot be written leaves nothing to test, so the run aborts here instead of
    // failing later with a misleading message.
    if (!test::SchreibeSatz(pfad, Daten))
        qFatal("cannot write %s", qPrintable(pfad));
    // Cleared only after the write: answers found in Daten later must have come from the file,
    // through the window's own start sequence.
    std::memset(&Daten, 0, sizeof Daten);
    return pfad;
}

// The values of all bar sets in one flat list, in the order the sets were added, so a test can
// compare the whole chart at once.
QList<qreal> balken(const Tkelmoauswfrm& w)
{
    QList<qreal> werte;
    for (QBarSet* set : w.Series1->barSets())
        for (int i = 0; i < set->count(); ++i)
            werte << set->at(i);
    return werte;
}

// Chart1 is dereferenced without a check, so the chart must already have been built, by drawing or
// by Diagramm(). Anything but exactly one horizontal axis gives an empty list, which then fails
// the comparison.
QStringList beschriftungen(const Tkelmoauswfrm& w)
{
    const auto achsen = w.Chart1->chart()->axes(Qt::Horizontal);
    return achsen.size() == 1 ? qobject_cast<QBarCategoryAxis*>(achsen.first())->categories() : QStringList();
}

// A window started on a data file, with the answer to the question ready.
// Its start sequence runs once the event loop turns.
struct Lauf {
    // Declared before the window, so the scripted dialogs are in place when it is constructed and
    // outlive it when the struct is destroyed.
    SkriptDialoge d;
    Tkelmoauswfrm w;
    Lauf(const QString& datei, int antwort)
    {
        // Both answers are queued before the window is shown; the caller's first QTRY_ macro then
        // turns the event loop and lets the start sequence use them.
        d.dateien << datei;
        d.fragen << antwort;
        w.show();
    }
};

}  // namespace

// The tests share the program's globals and one temporary folder. init() resets the globals before
// each test and each data row, while files stay in the folder until the class is destroyed.
class TestUebersicht : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void abbrechenEndetOhneFrage();
    void lesefehlerMeldetNachDerFrage();
    void neunBalken();
    void grafikenNurBeiJa_data();
    void grafikenNurBeiJa();
    void keinZweiterStart();
    void diagramm();
    void fensterUndTasten();
    void schliessenOhneGrafiken();
    void keinUtf8();

private:
    QTemporaryDir m_ordner;
    QString m_startordner;
};

void TestUebersicht::initTestCase()
{
    QVERIFY(m_ordner.isValid());
    // Remembered so that tests can check that choosing a file in another folder leaves the working
    // folder alone.
    m_startordner = QDir::currentPath();
    // Tests close their window while others are still to run; closing the last one must not quit
    // the application.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestUebersicht::init()
{
    std::memset(&Daten, 0, sizeof Daten);
    Summe.fill(0);
    // Starts out false so that a test can see the constructor set it. The start sequence sets it
    // back to false, which is what the tests wait for.
    ErsterStart = false;
    GrafikenSpeichern = false;
    Kurzname.clear();
}

void TestUebersicht::abbrechenEndetOhneFrage()
{
    SkriptDialoge d;
    // No file name stands for a cancelled open dialog. No answer to the question is queued, as
    // none should be asked for.
    d.dateien << std::nullopt;
    Tkelmoauswfrm w;
    QVERIFY(ErsterStart);
    w.show();
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(d.arten(), QStringList{"Oeffnen"});
    QCOMPARE(d.aufrufe[0].wahl.dateiname, QStringLiteral("KELMO.dat"));
    QVERIFY(d.aufrufe[0].wahl.nurVorhandene);
    QVERIFY(d.aufrufe[0].wahl.ordner.isEmpty());
    QVERIFY(balken(w).isEmpty());
    QCOMPARE(QDir::currentPath(), m_startordner);
}

void TestUebersicht::lesefehlerMeldetNachDerFrage()
{
    // One byte short of a record.
    const QString kurz = m_ordner.filePath("kurz.dat");
    QFile f(kurz);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(263, '\0'));
    f.close();

    // A file that is too short and one that does not exist must end the same way: the question
    // still comes first, then the message, and the window closes without bars.
    for (const QString& datei : {kurz, m_ordner.filePath("fehlt.dat")}) {
        SkriptDialoge d;
        d.dateien << datei;
        d.fragen << mrYes;
        Tkelmoauswfrm w;
        w.show();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(d.arten(), (QStringList{"Oeffnen", "Frage", "Meldung"}));
        QCOMPARE(d.aufrufe[1].text, QStringLiteral("Sollen die Grafiken abgespeichert werden?"));
        QCOMPARE(d.aufrufe[1].knoepfe, Knoepfe::JaNein);
        QCOMPARE(d.aufrufe[2].text, QStringLiteral("Datei lässt sich nicht öffnen"));
        QVERIFY(balken(w).isEmpty());
    }
}

void TestUebersicht::neunBalken()
{
    // (n - 1) mod 5 everywhere, category 4 all 9 (200 %), category 7
    // unanswered: the chart gets the values unclamped, in category order.
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = (n - 1) % 5;
    // The expected values follow (answer + 1) * 20, averaged over six statements with the fraction
    // dropped. Category 1 has the answers 0, 4, 3, 2, 1, 0: 16 * 20 / 6 = 53. Category 5 has 4, 3,
    // 2, 1, 0, 4: 20 * 20 / 6 = 66. Category 4 gives 10 * 20 = 200.
    for (int n : AussagenVon(4))
        AntwortVon(n) = 9;
    for (int n : AussagenVon(7))
        AntwortVon(n) = KeineAntwort;
    // The dots are deliberate: Kurzname must end at the first dot of the file name, giving
    // "Meier", and the dot in the folder's name must not cut it.
    QDir().mkpath(m_ordner.filePath("Ordner.alt"));
    const QString datei = schreibeDaten(m_ordner.filePath("Ordner.alt/Meier.Test.dat"));

    Lauf lauf(datei, mrNo);
    auto& [d, w] = lauf;
    // The constructor has set the flag, so this cannot pass before the start sequence has run.
    QTRY_VERIFY(!ErsterStart);
    QVERIFY(w.isVisible());
    QCOMPARE(d.arten(), (QStringList{"Oeffnen", "Frage"}));
    QCOMPARE(balken(w), (QList<qreal>{53, 56, 60, 200, 66, 53, 0, 60, 63}));
    QCOMPARE(beschriftungen(w), (QStringList{"Ziele und Visionen<br>kreieren",
                                             "Ergebnisse und Er-<br>wartungen strukturieren",
                                             "Ideen und Infor-<br>mationen sammeln",
                                             "Teilen und gewinnen",
                                             "Prioritäten setzen",
                                             "Routineaufgaben<br>einbauen",
                                             "Ordnung schaffen",
                                             "Freude und Freunde<br>gewinnen",
                                             "Initiative<br>ergreifen"}));
    QCOMPARE(Kurzname, std::string("Meier"));
    QCOMPARE(w.Dateiname(), datei);
    // The program's working folder stays where it was.
    QCOMPARE(QDir::currentPath(), m_startordner);
}

void TestUebersicht::grafikenNurBeiJa_data()
{
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("speichern");
    QTest::newRow("Ja") << int(mrYes) << true;
    QTest::newRow("Nein") << int(mrNo) << false;
    // Closing the question without choosing a button counts as No.
    QTest::newRow("Schliessfeld") << int(mrCancel) << false;
}

void TestUebersicht::grafikenNurBeiJa()
{
    QFETCH(int, antwort);
    QFETCH(bool, speichern);
    // A value left over from before must not survive the start sequence.
    GrafikenSpeichern = !speichern;
    // The record written here is all zeros. Zero is a real answer, not a missing one, so it is a
    // valid file and still gives nine bars.
    Lauf lauf(schreibeDaten(m_ordner.filePath("KELMO.dat")), antwort);
    QTRY_VERIFY(!ErsterStart);
    QCOMPARE(GrafikenSpeichern, speichern);
    QCOMPARE(balken(lauf.w).size(), 9);
}

void TestUebersicht::keinZweiterStart()
{
    const QString datei = schreibeDaten(m_ordner.filePath("KELMO.dat"));
    Lauf lauf(datei, mrNo);
    auto& [d, w] = lauf;
    // Answers for a second start sequence, which must not come.
    d.dateien << datei;
    // With these in place a second sequence would run through and show up as more than two dialog
    // calls and more than nine bars.
    d.fragen << mrNo;
    QTRY_VERIFY(!ErsterStart);
    QCOMPARE(balken(w).size(), 9);

    // Another window takes the activation and gives it back.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    QTRY_VERIFY(anderes.isActiveWindow());
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());

    // The detail menu opens as a modal child and closes again.
    bool menuGesehen = false;
    // Registered before the click, because the click does not return until the modal menu is
    // closed.
    BeiModalemFenster([&](QWidget* fenster) {
        menuGesehen = qobject_cast<Tkelmoauswmenufrm*>(fenster) && fenster->parentWidget() == &w;
        qobject_cast<QDialog*>(fenster)->reject();
    });
    w.detail->click();
    QVERIFY(menuGesehen);
    // Whatever the activations and the menu posted has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QCOMPARE(d.aufrufe.size(), 2);
    QCOMPARE(balken(w).size(), 9);
    QCOMPARE(beschriftungen(w).size(), 9);
    QVERIFY(w.isVisible());
}

void TestUebersicht::diagramm()
{
    // Never shown, so no start sequence runs and no dialogs need scripting.
    Tkelmoauswfrm w;
    QVERIFY(!w.Chart1);  // built when first drawn or asked for
    QChart* chart = w.Diagramm()->chart();
    QCOMPARE(w.Chart1->geometry(), QRect(8, 11, 761, 489));
    QCOMPARE(chart->title(), QStringLiteral("KELMO-Auswertung"));
    QVERIFY(chart->titleFont().bold());
    QCOMPARE(chart->titleFont().pixelSize(), 15);
    QCOMPARE(chart->titleBrush().color(), QColor(0, 0, 128));
    QCOMPARE(chart->backgroundBrush().color(), QColor(255, 251, 240));
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(w.Series1->barWidth(), 0.8);
    QVERIFY(!w.Series1->isLabelsVisible());

    const auto werte = chart->axes(Qt::Vertical);
    QCOMPARE(werte.size(), 1);
    auto* achse = qobject_cast<QValueAxis*>(werte.first());
    QVERIFY(achse);
    QCOMPARE(achse->min(), 0.0);
    QCOMPARE(achse->max(), 100.0);
    QCOMPARE(achse->minorTickCount(), 0);
    // The axis holds a printf pattern; formatting 100 with it checks the label as it reads,
    // percent sign included.
    QCOMPARE(QString::asprintf(achse->labelFormat().toLatin1().constData(), 100), QStringLiteral("100%"));
    QCOMPARE(qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first())->labelsAngle(), -90);

    // Bars keep the order they were added in and are not clamped.
    w.BalkenHinzu(120, QStringLiteral("a\rb"));
    w.BalkenHinzu(3, QStringLiteral("c"));
    // 120 before 3: neither sorted nor cut to 100. The axis range checked below stays fixed as
    // well.
    QCOMPARE(balken(w), (QList<qreal>{120, 3}));
    // A carriage return in the caption becomes a line break in the axis label.
    QCOMPARE(beschriftungen(w), (QStringList{"a<br>b", "c"}));
    QCOMPARE(w.Series1->barSets().first()->color(), QColor(0, 0, 128));
    QCOMPARE(achse->max(), 100.0);
}

void TestUebersicht::fensterUndTasten()
{
    SkriptDialoge d;
    d.dateien << std::nullopt;
    Tkelmoauswfrm w;
    QCOMPARE(w.windowTitle(), QStringLiteral("KELMO Selvaron: Auswertung Vandrik QXT"));
    QCOMPARE(w.button_ende->text(), QStringLiteral("S&chließen"));
    QVERIFY(w.button_ende->hatGlyph());
    QCOMPARE(w.button_ende->geometry(), QRect(424, 512, 113, 33));
    QCOMPARE(w.detail->text(), QStringLiteral("&Einzelauswertung"));
    QVERIFY(!w.detail->hatGlyph());
    QCOMPARE(w.detail->geometry(), QRect(280, 515, 113, 33));
    QCOMPARE(w.Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(w.Image1->geometry(), QRect(664, 520, 57, 33));
    QVERIFY(w.Image1->isHidden());
    QCOMPARE(w.Label3->pos(), QPoint(11, 556));
    // Focus starts on "Schließen"; Tab goes to "Einzelauswertung", skipping the chart.
    QCOMPARE(w.focusWidget(), w.button_ende);
    QCOMPARE(w.button_ende->nextInFocusChain(), static_cast<QWidget*>(w.detail));
    QCOMPARE(w.Diagramm()->focusPolicy(), Qt::NoFocus);
}

void TestUebersicht::schliessenOhneGrafiken()
{
    Lauf lauf(schreibeDaten(m_ordner.filePath("ende.dat")), mrNo);
    auto& [d, w] = lauf;
    QTRY_VERIFY(!ErsterStart);
    // Alt+C is the mnemonic in "S&chließen".
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!w.isVisible());
    // With snapshots on, the overview picture would lie beside the data file under this name.
    QVERIFY(!QFile::exists(m_ordner.filePath("ende.jpg")));
    QCOMPARE(d.aufrufe.size(), 2);
}

void TestUebersicht::keinUtf8()
{
    // A Latin-1 name, which the open dialog gives with U+FFFD: the file
    // itself is read, and the snapshots beside it keep its bytes.
    QVERIFY(QDir().mkpath(m_ordner.filePath("latin1")));
    // Paths are built as bytes from here on, since a QString cannot carry the lone byte 0xFC,
    // which is not valid UTF-8. The escape in the names below ends before the "l", which is no hex
    // digit.
    const QByteArray o = QFile::encodeName(m_ordner.filePath("latin1")) + '/';
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = 4;
    QVERIFY(test::SchreibeRoh(o + "M\xfcller.Kurs.dat", test::SatzBytes(Daten)));
    std::memset(&Daten, 0, sizeof Daten);

    Lauf lauf(test::WieQt(o + "M\xfcller.Kurs.dat"), mrYes);
    auto& [d, w] = lauf;
    QTRY_VERIFY(!ErsterStart);
    QCOMPARE(d.arten(), (QStringList{"Oeffnen", "Frage"}));
    QCOMPARE(balken(w).size(), 9);
    QCOMPARE(Kurzname, std::string("M\xfcller"));

    {
        // Takes the folder from the window's Dateiname(), that is, from the damaged name; only the
        // file part holds U+FFFD, so the folder is still right.
        Tkelmoauswdetailfrm detail(1, nullptr, QFileInfo(w.Dateiname()).absolutePath());
        detail.show();
        detail.BitBtn1->click();
    }
    // This writes the overview picture, which drops only the last extension and keeps "Kurs"; the
    // detail picture is named after Kurzname, which ends at the first dot.
    w.button_ende->click();
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(d.arten(), (QStringList{"Oeffnen", "Frage"}));  // nothing failed
    const QByteArray detailbild = QByteArray("M\xfcller") + BereichNr(1).Bildendung;
    QList<QByteArray> erwartet{detailbild, "M\xfcller.Kurs.dat", "M\xfcller.Kurs.jpg"};
    // The list comparison depends on order, and where the detail picture sorts depends on its
    // Bildendung.
    std::sort(erwartet.begin(), erwartet.end());
    // Exactly three names: a picture written under a replaced or re-encoded name would show up
    // here as an extra entry.
    QCOMPARE(test::NamenIm(o), erwartet);
    for (const QByteArray& bild : {o + "M\xfcller.Kurs.jpg", o + detailbild}) {
        // The three bytes start every JPEG file, so an empty file or another format fails, and a
        // missing one is caught before it is dereferenced.
        const auto inhalt = test::LiesRoh(bild);
        QVERIFY2(inhalt && inhalt->startsWith("\xff\xd8\xff"), bild.constData());
    }
}

QTEST_MAIN(TestUebersicht)
#include "test_uebersicht.moc"
