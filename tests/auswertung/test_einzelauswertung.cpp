// The detail menu and the category detail windows, offscreen: keyboard
// walk through the menu, the statements and bars of each category, and how
// the detail windows close.
#include "KELMOauswdetail.h"
#include "Kelmoauswmenu.h"
#include "bitbtn.h"
#include "gauge.h"
#include "kelmoGLOBAL.h"
#include "skriptdialoge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace kelmo;

namespace {

// Sends a key to whatever has the keyboard focus, as a real key press would.
void Taste(Qt::Key taste)
{
    QWidget* ziel = QApplication::focusWidget();
    QVERIFY2(ziel, "no widget has the focus");
    QTest::keyClick(ziel, taste);
}

// A window manager activates the menu again when a detail window closes;
// offscreen nobody does, so the test does it.
void ZurueckZumMenue(QWidget& menue)
{
    menue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menue));
}

// Runs aktion with the next detail window the menu opens; any other modal
// window is closed so that the test cannot hang in it.
void BeimDetail(std::function<void(Tkelmoauswdetailfrm*)> aktion, QWidget* menue)
{
    BeiModalemFenster(
        [aktion](QWidget* modal) {
            if (auto* detail = qobject_cast<Tkelmoauswdetailfrm*>(modal))
                aktion(detail);
            else
                modal->close();
        },
        menue);
}

// The first label of each row, top to bottom.
QStringList ZeilenTexte(const Tkelmoauswdetailfrm& d)
{
    QList<QLabel*> labels;
    for (int k = 1; k <= 6; ++k)
        labels << d.findChild<QLabel*>(QStringLiteral("Label%1").arg(k));
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texte;
    for (QLabel* l : labels)
        texte << l->text();
    return texte;
}

QList<QLabel*> Zeile2Labels(const Tkelmoauswdetailfrm& d)
{
    QList<QLabel*> liste;
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->objectName().endsWith(QLatin1String("Zeile2")))
            liste << l;
    return liste;
}

}  // namespace

class TestEinzelauswertung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menueTastaturRundgang();
    void menueEscOeffnetKategorie1();
    void detailKategorien_data();
    void detailKategorien();
    void detailBalkenWerte_data();
    void detailBalkenWerte();
    void detailZweiteZeilen();
    void detailTextePassenInIhreZeile();
    void detailSchliessen();
};

void TestEinzelauswertung::init()
{
    AlleUnbeantwortet();
    GrafikenSpeichern = false;
    Kurzname = "KELMO";
}

void TestEinzelauswertung::menueTastaturRundgang()
{
    Tkelmoauswmenufrm menue(nullptr);
    QCOMPARE(menue.windowTitle(), QStringLiteral("KELMO Einzelauswertung Vandrik QXT"));
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(menue.button[k - 1]->text(), QString::fromUtf8(BereichNr(k).Knopftext));
        QVERIFY(!menue.button[k - 1]->hatGlyph());
        QCOMPARE(menue.button[k - 1]->toolTip(),
                 QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet"));
    }
    QCOMPARE(menue.BitBtn1->text(), QStringLiteral("S&chließen"));
    QVERIFY(menue.BitBtn1->hatGlyph());

    // Tab order: button1 .. button8, then "Schließen", then button9.
    QStringList kette;
    QWidget* w = menue.button[0];
    for (int i = 0; i < 10; ++i) {
        kette << w->objectName();
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus);
    }
    QCOMPARE(kette, QStringList({"button1", "button2", "button3", "button4", "button5", "button6", "button7",
                                 "button8", "BitBtn1", "button9"}));

    menue.show();
    QVERIFY(QTest::qWaitForWindowActive(&menue));
    QCOMPARE(QApplication::focusWidget(), menue.button[0]);

    // Enter nine times, each detail window closed with Enter: categories 1
    // to 9 in turn, the menu open all along, ending on "Schließen".
    QList<int> geoeffnet;
    QStringList fokusImDetail;
    for (int k = 1; k <= 9; ++k) {
        ZurueckZumMenue(menue);
        QCOMPARE(QApplication::focusWidget(), menue.button[k - 1]);
        BeimDetail(
            [&](Tkelmoauswdetailfrm* detail) {
                geoeffnet << detail->Kategorie();
                QWidget* fokus = QApplication::focusWidget();
                fokusImDetail << (fokus ? fokus->objectName() : QStringLiteral("-"));
                QTest::keyClick(fokus ? fokus : detail->BitBtn1, Qt::Key_Return);
                if (detail->isVisible())
                    detail->reject();
            },
            &menue);
        Taste(Qt::Key_Return);
        QVERIFY(menue.isVisible());
        QCOMPARE(menue.result(), int(mrNone));
    }
    QCOMPARE(geoeffnet, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(fokusImDetail, QStringList(9, QStringLiteral("BitBtn1")));
    ZurueckZumMenue(menue);
    QCOMPARE(QApplication::focusWidget(), menue.BitBtn1);
    Taste(Qt::Key_Return);
    QVERIFY(!menue.isVisible());
}

void TestEinzelauswertung::menueEscOeffnetKategorie1()
{
    Tkelmoauswmenufrm menue(nullptr);
    menue.show();
    QVERIFY(QTest::qWaitForWindowActive(&menue));
    menue.button[4]->setFocus();

    // Esc in the menu opens category 1; Esc in the detail window does
    // nothing, so it is closed from its title bar.
    int kategorie = 0;
    bool nachEscOffen = false;
    BeimDetail(
        [&](Tkelmoauswdetailfrm* detail) {
            kategorie = detail->Kategorie();
            QTest::keyClick(detail, Qt::Key_Escape);
            QTest::keyClick(detail->BitBtn1, Qt::Key_Escape);
            QCoreApplication::processEvents();
            nachEscOffen = detail->isVisible();
            detail->close();
        },
        &menue);
    Taste(Qt::Key_Escape);
    QCOMPARE(kategorie, 1);
    QVERIFY(nachEscOffen);
    QVERIFY(menue.isVisible());
    ZurueckZumMenue(menue);
    QCOMPARE(QApplication::focusWidget(), menue.button[1]);
}

void TestEinzelauswertung::detailKategorien_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<QList<int>>("aussagen");
    QTest::addColumn<QList<int>>("gaugeOben");
    QTest::addColumn<QPoint>("knopf");
    const QList<int> oben = {24, 62, 102, 142, 182, 222};
    QTest::newRow("1") << 1 << QList<int>{1, 10, 19, 28, 37, 46} << oben << QPoint(335, 265);
    QTest::newRow("2") << 2 << QList<int>{2, 11, 20, 29, 38, 47} << oben << QPoint(335, 257);
    QTest::newRow("3") << 3 << QList<int>{3, 12, 21, 30, 39, 48} << oben << QPoint(335, 257);
    QTest::newRow("4") << 4 << QList<int>{4, 13, 22, 31, 40, 49} << oben << QPoint(335, 257);
    QTest::newRow("5") << 5 << QList<int>{5, 14, 23, 32, 41, 50} << oben << QPoint(327, 265);
    QTest::newRow("6") << 6 << QList<int>{6, 15, 24, 33, 42, 51} << QList<int>{24, 62, 102, 134, 182, 222}
                       << QPoint(335, 257);
    QTest::newRow("7") << 7 << QList<int>{7, 16, 25, 34, 43, 52} << oben << QPoint(335, 265);
    QTest::newRow("8") << 8 << QList<int>{8, 17, 26, 35, 44, 53} << oben << QPoint(335, 257);
    QTest::newRow("9") << 9 << QList<int>{9, 18, 27, 36, 45, 54} << oben << QPoint(335, 265);
}

void TestEinzelauswertung::detailKategorien()
{
    QFETCH(int, c);
    QFETCH(QList<int>, aussagen);
    QFETCH(QList<int>, gaugeOben);
    QFETCH(QPoint, knopf);
    // Each statement gets its own answer, so a bar showing the wrong
    // statement shows a wrong value: -1, 0, 1, 2, 3, 4 in turn.
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = (n - 1) % 6 - 1;

    Tkelmoauswdetailfrm d(c, nullptr);
    QCOMPARE(d.windowTitle(), QString::fromUtf8(BereichNr(c).Fenstertitel));

    QStringList erwartet;
    for (int n : aussagen)
        erwartet << QString::fromUtf8(DetailZeile1(n));
    QCOMPARE(ZeilenTexte(d), erwartet);

    for (int k = 1; k <= 6; ++k) {
        const int n = aussagen[k - 1];
        TGauge* g = d.findChild<TGauge*>(QStringLiteral("Gauge%1").arg(k));
        QVERIFY(g);
        QCOMPARE(g, d.Gauge[k - 1]);
        QCOMPARE(g->geometry(), QRect(536, gaugeOben[k - 1], 160, 21));
        QCOMPARE(g->Progress(), ((n - 1) % 6) * 20);
        // Screen readers hear the statement and its percentage.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g);
        QVERIFY(a && a->valueInterface());
        QVERIFY(a->text(QAccessible::Name).startsWith(QString::fromUtf8(DetailZeile1(n)).trimmed().left(20)));
        QCOMPARE(a->valueInterface()->currentValue().toInt(), g->Progress());
    }

    QCOMPARE(d.BitBtn1->geometry(), QRect(knopf, QSize(121, 33)));
    QCOMPARE(d.BitBtn1->text(), QStringLiteral("S&chließen"));
    QVERIFY(d.BitBtn1->hatGlyph());
    QVERIFY(d.BitBtn1->kind() == TBitBtnKind::bkCustom);
    QVERIFY(!d.BitBtn1->Cancel);
    QVERIFY(d.Image1 && d.Image1->isHidden());
    QCOMPARE(d.Image1->geometry(), QRect(552, 278, 49, 25));
    // "Schließen" is the only control that takes the focus.
    QList<QWidget*> fokussierbar;
    for (QWidget* w : d.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            fokussierbar << w;
    QCOMPARE(fokussierbar, QList<QWidget*>({d.BitBtn1}));
}

void TestEinzelauswertung::detailBalkenWerte_data()
{
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("prozent");
    QTest::newRow("unanswered") << -1 << 0;
    QTest::newRow("fast nie") << 0 << 20;
    QTest::newRow("manchmal") << 2 << 60;
    QTest::newRow("fast immer") << 4 << 100;
    QTest::newRow("7 shows full") << 7 << 100;
    QTest::newRow("-3 shows empty") << -3 << 0;
    // (a + 1) * 20 wraps in 32 bits before the bar holds it to 0..100.
    QTest::newRow("wraps to 4") << 214748364 << 4;
}

void TestEinzelauswertung::detailBalkenWerte()
{
    QFETCH(int, antwort);
    QFETCH(int, prozent);
    // Statement 25 is the third row of category 7.
    AntwortVon(25) = antwort;
    Tkelmoauswdetailfrm d(7, nullptr);
    QCOMPARE(d.Gauge[2]->Progress(), prozent);
    QCOMPARE(d.Gauge[2]->text(), QStringLiteral("%1%").arg(prozent));
    for (int k : {0, 1, 3, 4, 5})
        QCOMPARE(d.Gauge[k]->Progress(), 0);
}

void TestEinzelauswertung::detailZweiteZeilen()
{
    struct Fall {
        int c;
        int n;          // statement with a second line, 0 for none
        QRect zeile2;
    };
    const Fall faelle[] = {
        {4, 4, QRect(16, 55, 465, 18)},  {7, 16, QRect(34, 68, 465, 18)}, {8, 17, QRect(34, 68, 465, 18)},
        {6, 33, QRect(34, 148, 465, 18)}, {1, 0, {}}, {3, 0, {}}, {9, 0, {}},
    };
    for (const Fall& f : faelle) {
        Tkelmoauswdetailfrm d(f.c, nullptr);
        const QList<QLabel*> zeile2 = Zeile2Labels(d);
        if (f.n == 0) {
            QVERIFY2(zeile2.isEmpty(), qPrintable(QStringLiteral("category %1").arg(f.c)));
            continue;
        }
        QCOMPARE(zeile2.size(), 1);
        QCOMPARE(zeile2[0]->text(), QString::fromUtf8(Aussage(f.n).Zeile2));
        QCOMPARE(zeile2[0]->geometry(), f.zeile2);
    }

    // Screen readers hear each of these statements as one sentence.
    const std::pair<int, const char*> vorgelesen[] = {
        {4, "4. Ich plane pro Woche meine Aufgaben unter Berücksichtigung meiner verfügbaren Kapazität."},
        {16, "16. Ich habe meinen Arbeitsplatz bewusst nach Griffbereich - Reichbereich - Holbereich organisiert."},
        {17, "17. Im Netz der Beziehungen gilt für mich der Grundsatz \"Geben und Nehmen soll ausgewogen sein\"."},
        {33, "33. Meine wöchentlichen/monatlichen Routineaufgaben fließen in meine Zeitplanung pro Woche/pro Monat ein."},
        {27, "27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu können."},
    };
    for (const auto& [n, text] : vorgelesen) {
        Tkelmoauswdetailfrm d(BereichVon(n), nullptr);
        TGauge* g = d.Gauge[std::size_t((n - 1) / 9)];
        QCOMPARE(QAccessible::queryAccessibleInterface(g)->text(QAccessible::Name), QString::fromUtf8(text));
    }

    // Statement 4's first line sizes itself to its text, on one line.
    Tkelmoauswdetailfrm d4(4, nullptr);
    QLabel* l4 = d4.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(l4->pos(), QPoint(16, 39));
    QVERIFY(!l4->wordWrap());
    QVERIFY(l4->width() >= l4->fontMetrics().horizontalAdvance(l4->text()));
    QVERIFY(l4->width() < 465);

    // Statement 27 on one line with two blanks before "können.";
    // statement 30 as its first line only, 505 wide.
    Tkelmoauswdetailfrm d9(9, nullptr);
    QLabel* l27 = d9.findChild<QLabel*>(QStringLiteral("Label3"));
    QCOMPARE(l27->text(),
             QStringLiteral("27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu  können."));
    Tkelmoauswdetailfrm d3(3, nullptr);
    QLabel* l30 = d3.findChild<QLabel*>(QStringLiteral("Label4"));
    QCOMPARE(l30->text(), QString::fromUtf8(Aussage(30).Zeile1));
    QCOMPARE(l30->geometry(), QRect(16, 143, 505, 21));
}

void TestEinzelauswertung::detailTextePassenInIhreZeile()
{
    // Every line shows in full at its width, except statements 17 and 30,
    // whose boxes deliberately show only what fits on the first line.
    QStringList zuLang;
    for (int c = 1; c <= 9; ++c) {
        Tkelmoauswdetailfrm d(c, nullptr);
        for (QLabel* l : d.findChildren<QLabel*>()) {
            if (l->text().startsWith(QLatin1String("17.")) || l->text().startsWith(QLatin1String("30."))
                || l->objectName() == QLatin1String("Image1"))
                continue;
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->width())
                zuLang << l->text();
        }
    }
    QVERIFY2(zuLang.isEmpty(), qPrintable(zuLang.join(QLatin1Char('\n'))));
}

void TestEinzelauswertung::detailSchliessen()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());

    // Without snapshots "Schließen" only closes: nothing is written.
    for (int taste : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        Tkelmoauswdetailfrm d(1, nullptr, ordner.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.BitBtn1);
        Taste(Qt::Key(taste));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(mrCancel));
    }
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestEinzelauswertung)
#include "test_einzelauswertung.moc"
