// Category totals, percentages and the names derived from the data file.
#include "Bildnamen.h"
#include "bewertung.h"
#include "kelmoGLOBAL.h"
#include "personendatei.h"

#include <QTest>
#include <climits>
#include <functional>

using namespace kelmo;

using Summen = std::array<int, AnzahlBereiche>;
using Fuellung = std::function<void()>;

// Makes the array usable as a column type for addColumn and QFETCH; the declaration has to stand
// before its first use there.
Q_DECLARE_METATYPE(Summen)
Q_DECLARE_METATYPE(Fuellung)

namespace {

void alle(std::int32_t a)
{
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = a;
}

// Only the six statements of category k change, in the order AussagenVon lists them. Whatever the
// others held stays, so the rows call alle(-1) first to keep the other totals at 0.
void bereich(int k, std::array<std::int32_t, 6> antworten)
{
    const auto nummern = AussagenVon(k);
    for (int j = 0; j < 6; ++j)
        AntwortVon(nummern[j]) = antworten[j];
}

// Neighbouring categories get different totals this way, so a statement counted in the wrong
// category shows up.
void reihum()
{
    for (int n = 1; n <= AnzahlAussagen; ++n)
        AntwortVon(n) = (n - 1) % 5;
}

Summen gleich(int v)
{
    Summen s;
    s.fill(v);
    return s;
}

Summen nurErster(int v)
{
    Summen s = gleich(0);
    s[0] = v;
    return s;
}

}  // namespace

class TestWertung : public QObject {
    Q_OBJECT
private slots:
    void summenUndProzente_data();
    void summenUndProzente();
    void prozentTabelle();
    void zweimalGleich();
    void aussageProzent_data();
    void aussageProzent();
    void namen_data();
    void namen();
};

// Each row stores a function instead of answers: the answers are global state, and the whole table
// is built before its first row runs. The filling therefore happens in summenUndProzente.
void TestWertung::summenUndProzente_data()
{
    QTest::addColumn<Fuellung>("fuellen");
    QTest::addColumn<Summen>("summen");
    QTest::addColumn<Summen>("prozente");

    QTest::newRow("alle unbeantwortet") << Fuellung([] { alle(-1); }) << gleich(0) << gleich(0);
    // An answer a counts a + 1 points, so six times 0 gives 6. The percentage is points * 100 / 30
    // with the fraction dropped: 600 / 30 = 20.
    QTest::newRow("alle fast nie") << Fuellung([] { alle(0); }) << gleich(6) << gleich(20);
    QTest::newRow("alle fast immer") << Fuellung([] { alle(4); }) << gleich(30) << gleich(100);
    // With statements 1, 10, 19, 28, 37 and 46 in category 1, the answers are 0, 4, 3, 2, 1, 0: 10
    // plus 6 points makes 16, and 1600 / 30 = 53.3 gives 53.
    QTest::newRow("reihum (n-1) mod 5")
        << Fuellung(reihum) << Summen{16, 17, 18, 19, 20, 16, 17, 18, 19}
        << Summen{53, 56, 60, 63, 66, 53, 56, 60, 63};
    // Each category loses one statement and keeps the answers 0 to 4 once each: 1 + 2 + 3 + 4 + 5
    // = 15 points. The divisor stays 30 although only five answers count.
    QTest::newRow("reihum, 46 bis 54 unbeantwortet") << Fuellung([] {
        reihum();
        for (int n = 46; n <= 54; ++n)
            AntwortVon(n) = KeineAntwort;
    }) << gleich(15) << gleich(50);
    QTest::newRow("nur Aussage 1 mit 4") << Fuellung([] {
        alle(-1);
        AntwortVon(1) = 4;
    }) << nurErster(5) << nurErster(16);
    QTest::newRow("0..4 und -1 gibt 50") << Fuellung([] {
        alle(-1);
        bereich(1, {0, 1, 2, 3, 4, -1});
    }) << nurErster(15) << nurErster(50);
    // 5 * 5 + 4 = 29 points; 2900 / 30 = 96.67 is cut, not rounded.
    QTest::newRow("29 Punkte gibt 96, nicht 97") << Fuellung([] {
        alle(-1);
        bereich(1, {4, 4, 3, 4, 4, 4});
    }) << nurErster(29) << nurErster(96);
    QTest::newRow("eine Antwort 0 gibt 3") << Fuellung([] {
        alle(-1);
        bereich(1, {-1, -1, -1, 0, -1, -1});
    }) << nurErster(1) << nurErster(3);
    // Answers above 4 are not capped: 6 * 10 = 60 points, twice the regular maximum of 30.
    QTest::newRow("sechsmal 9 gibt 200") << Fuellung([] {
        alle(-1);
        bereich(1, {9, 9, 9, 9, 9, 9});
    }) << nurErster(60) << nurErster(200);
    // Negative answers are left out before the 16-bit arithmetic. If they were merely wrapped, -7
    // would add 65530 points; as it is, only the 0 counts, with 1 point.
    QTest::newRow("-7 und INT_MIN zaehlen nichts") << Fuellung([] {
        alle(-1);
        bereich(1, {-7, INT_MIN, 0, -1, -2, -100});
    }) << nurErster(1) << nurErster(3);
    QTest::newRow("65535 traegt nichts bei") << Fuellung([] {
        alle(-1);
        bereich(1, {65535, 4, -1, -1, -1, -1});
    }) << nurErster(5) << nurErster(16);
    // 65536 * 2 - 1 + 1 = 131072 is 0 modulo 65536; 70000 + 1 is 4465.
    QTest::newRow("nur die unteren 16 Bit zaehlen") << Fuellung([] {
        alle(-1);
        bereich(1, {131071, 70000, -1, -1, -1, -1});
    }) << nurErster(4465) << nurErster(14883);
    // Six times 65534 + 1 = 65535: the total wraps to 65535 * 6 mod 65536.
    QTest::newRow("Summe laeuft ueber") << Fuellung([] {
        alle(-1);
        bereich(1, {65534, 65534, 65534, 65534, 65534, 65534});
    }) << nurErster(65530) << nurErster(218433);
    // 65534 + 1 is the largest value 16 bits hold. The percentage is worked out in a wider type:
    // 6553500 / 30 = 218450.
    QTest::newRow("hoechste Summe 65535") << Fuellung([] {
        alle(-1);
        bereich(1, {65534, -1, -1, -1, -1, -1});
    }) << nurErster(65535) << nurErster(218450);
}

void TestWertung::summenUndProzente()
{
    QFETCH(Fuellung, fuellen);
    QFETCH(Summen, summen);
    QFETCH(Summen, prozente);

    // Leftovers of an earlier row must be cleared by SummenBerechnen itself.
    Summe.fill(12345);
    // Comes after the fill above and before the calculation, so that nothing but this row's
    // answers can explain the totals.
    fuellen();
    SummenBerechnen();
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        QCOMPARE(int(Summe[k - 1]), summen[k - 1]);
        // Categories count from 1, the array from 0. The expected whole number also proves that
        // the returned double carries no fraction.
        QCOMPARE(BereichsProzent(k), double(prozente[k - 1]));
    }
}

// Covers each total that six regular answers can reach, 0 to 30. Summe is set directly, so
// BereichsProzent is tested without SummenBerechnen.
void TestWertung::prozentTabelle()
{
    const int erwartet[31] = {0,  3,  6,  10, 13, 16, 20, 23, 26, 30, 33, 36, 40, 43, 46, 50,
                              53, 56, 60, 63, 66, 70, 73, 76, 80, 83, 86, 90, 93, 96, 100};
    for (int punkte = 0; punkte <= 30; ++punkte) {
        Summe[4] = std::uint16_t(punkte);
        QCOMPARE(BereichsProzent(5), double(erwartet[punkte]));
    }
}

// A second run must start its totals from zero again; adding to the old ones would double them.
void TestWertung::zweimalGleich()
{
    reihum();
    SummenBerechnen();
    const auto erste = Summe;
    SummenBerechnen();
    QCOMPARE(Summe, erste);
}

// The percentage of a single statement is (answer + 1) * 20 in 32 bits with wraparound, so the
// rows sit on both sides of the overflow.
void TestWertung::aussageProzent_data()
{
    QTest::addColumn<std::int32_t>("antwort");
    QTest::addColumn<std::int32_t>("prozent");
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("0") << 0 << 20;
    QTest::newRow("4") << 4 << 100;
    // Unlike in the category totals, a negative answer is not treated as 0 here: (-2 + 1) * 20 =
    // -20.
    QTest::newRow("-2") << -2 << -20;
    QTest::newRow("5") << 5 << 120;
    // (INT_MAX + 1) * 20 = 2^31 * 20 is 0 modulo 2^32.
    QTest::newRow("INT_MAX") << INT_MAX << 0;
    // 107374182 * 20 = 2147483640, then 2147483660 wraps below zero.
    QTest::newRow("groesste ohne Ueberlauf") << 107374181 << 2147483640;
    QTest::newRow("erste mit Ueberlauf") << 107374182 << -2147483636;
    // INT_MIN + 1 times 20 is -2^31 * 20 + 20, and the first part is 0 modulo 2^32.
    QTest::newRow("INT_MIN") << INT_MIN << 20;
}

void TestWertung::aussageProzent()
{
    QFETCH(std::int32_t, antwort);
    QFETCH(std::int32_t, prozent);
    QCOMPARE(AussageProzent(antwort), prozent);
}

// The short name drops the folder and the text from the first dot on. The picture's name swaps the
// last three characters for jpg, whatever they are, and the rows below show where the two rules
// part.
void TestWertung::namen_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("kurzname");
    QTest::addColumn<QString>("bild");

    QTest::newRow("KELMO.dat") << "/daten/KELMO.dat" << "KELMO" << "/daten/KELMO.jpg";
    QTest::newRow("zwei Punkte") << "/daten/Meier.Test.dat" << "Meier" << "/daten/Meier.Test.jpg";
    QTest::newRow("Punkt im Ordner") << "/daten.alt/Meier.dat" << "Meier" << "/daten.alt/Meier.jpg";
    // Only "est" is replaced, so the t after the dot stays.
    QTest::newRow("lange Endung") << "/daten/Meier.test" << "Meier" << "/daten/Meier.tjpg";
    QTest::newRow("ohne Endung") << "/daten/Meier" << "Meier" << "/daten/Mejpg";
    QTest::newRow("ohne Ordner") << "KELMO.dat" << "KELMO" << "KELMO.jpg";
    // The ä takes two bytes in UTF-8; counting bytes would leave the d of the ending in place.
    QTest::newRow("Umlaut zaehlt als ein Zeichen") << "/daten/Müller.dät" << "Müller" << "/daten/Müller.jpg";
    // Only 99 characters are removed from the dot on.
    QTest::newRow("120 x") << "/d/a." + QString(120, 'x') << "a" + QString(22, 'x')
                           << "/d/a." + QString(117, 'x') + "jpg";
    // A short name never takes characters of its folder's name.
    QTest::newRow("kurz") << "ab" << "ab" << "ab.jpg";
    // Two characters are too few to replace, so .jpg is appended and the slash survives.
    QTest::newRow("kurz im Ordner") << "sub/ab" << "ab" << "sub/ab.jpg";
    QTest::newRow("ein Zeichen") << "/daten/a" << "a" << "/daten/a.jpg";
    QTest::newRow("drei Zeichen") << "/daten/abc" << "abc" << "/daten/jpg";
    // The snapshot must not replace the data file it was made from.
    QTest::newRow("Datei endet auf jpg") << "/daten/Meier.jpg" << "Meier" << "/daten/Meier.jpg.jpg";
    QTest::newRow("Datei ohne Punkt auf jpg") << "/daten/Meierjpg" << "Meierjpg" << "/daten/Meierjpg.jpg";
}

void TestWertung::namen()
{
    QFETCH(QString, datei);
    QFETCH(QString, kurzname);
    QFETCH(QString, bild);
    QCOMPARE(KurznameAus(datei), kurzname);
    QCOMPARE(UebersichtsBildname(datei), bild);
}

// Nothing here draws or opens a window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestWertung)
#include "test_wertung.moc"
