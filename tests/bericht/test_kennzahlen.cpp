// The report's figures against hand-computed rows: the one rounding rule,
// the overall value, strengths and fields to work on (never one category in
// both), the group's spread and ranking, the statements answered low with
// those at the same share, and the orders of the table of who stands where.
#include "PdfKennzahlen.h"
#include "bewertung.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"

#include <QTest>
#include <vector>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

namespace {

Person personAus(const Antworten& antworten)
{
    Person p;
    p.antwort = antworten;
    const auto summen = SummenVon(SatzAus(antworten));
    for (int k = 0; k < AnzahlBereiche; ++k)
        p.prozent[k] = ProzentAus(summen[k]);
    return p;
}

// Every statement of category k answered with stufe[k - 1].
Antworten jeBereich(const std::array<int, AnzahlBereiche>& stufe)
{
    Antworten a;
    for (int n = 1; n <= AnzahlAussagen; ++n)
        a[n - 1] = stufe[(n - 1) % AnzahlBereiche];
    return a;
}

std::vector<int> bereiche(const std::vector<Auswahl>& liste)
{
    std::vector<int> k;
    for (const Auswahl& a : liste)
        k.push_back(a.bereich);
    return k;
}

using Liste = std::vector<int>;
using Werte = std::vector<double>;

}  // namespace

Q_DECLARE_METATYPE(Antworten)
Q_DECLARE_METATYPE(Werte)

class TestKennzahlen : public QObject {
    Q_OBJECT
private slots:
    void gerundet_data();
    void gerundet();
    void einordnung_data();
    void einordnung();
    void aussagenDerAuswahl();
    void verteilung_data();
    void verteilung();
    void gesamtwert();
    void gruppenbild();
    void niedrigMitEbenso();
    void reihenfolge();
};

void TestKennzahlen::gerundet_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<double>("erwartet");
    // A group's mean change of 23/4 points, and the same reached through
    // means that floating arithmetic puts a hair below the half.
    QTest::newRow("5,75") << 5.75 << 1 << 5.8;
    QTest::newRow("5,75 aus Mitteln") << (785.0 / 12 - 716.0 / 12) << 1 << 5.8;
    QTest::newRow("-5,75") << -5.75 << 1 << -5.8;
    QTest::newRow("12,5 ganz") << 12.5 << 0 << 13.0;
    QTest::newRow("-12,5 ganz") << -12.5 << 0 << -13.0;
    QTest::newRow("1,005 (201/200)") << 201.0 / 200 << 2 << 1.01;
    QTest::newRow("2/3") << 200.0 / 3 << 1 << 66.7;
    QTest::newRow("520/9") << 520.0 / 9 << 1 << 57.8;
    QTest::newRow("keine -0") << -0.04 << 1 << 0.0;
    QTest::newRow("ganz bleibt") << 96.0 << 0 << 96.0;
}

void TestKennzahlen::gerundet()
{
    QFETCH(double, wert);
    QFETCH(int, stellen);
    QFETCH(double, erwartet);
    const double ergebnis = Gerundet(wert, stellen);
    QCOMPARE(ergebnis, erwartet);
    QVERIFY(!std::signbit(ergebnis) || erwartet < 0);
}

void TestKennzahlen::einordnung_data()
{
    QTest::addColumn<Antworten>("antworten");
    QTest::addColumn<Liste>("staerken");
    QTest::addColumn<Liste>("ebensoHoch");
    QTest::addColumn<Liste>("felder");
    QTest::addColumn<Liste>("ebensoNiedrig");
    QTest::addColumn<QString>("hinweis");  // the start of the sentence, or empty
    QTest::addColumn<Liste>("ohneAntwort");
    // 100, 80, 60, 40, 20, 100, 20, 60, 40 %: ties by the lower number, and
    // category 9 as low as the last field is named beside the list.
    QTest::newRow("getrennt") << jeBereich({4, 3, 2, 1, 0, 4, 0, 2, 1}) << Liste{1, 6, 2} << Liste{}
                              << Liste{5, 7, 4} << Liste{9} << QString() << Liste{};
    // Two values only, but they separate: three of six at 40 % listed, the
    // other three named as just as low.
    QTest::newRow("zwei Werte") << jeBereich({3, 3, 3, 1, 1, 1, 1, 1, 1}) << Liste{1, 2, 3} << Liste{}
                                << Liste{4, 5, 6} << Liste{7, 8, 9} << QString() << Liste{};
    QTest::newRow("alle fast nie") << Alle(0) << Liste{} << Liste{} << Liste{} << Liste{}
                                   << QStringLiteral("Alle neun Bereiche haben denselben Wert (20 %)") << Liste{};
    QTest::newRow("alle fast immer") << Alle(4) << Liste{} << Liste{} << Liste{} << Liste{}
                                     << QStringLiteral("Alle neun Bereiche haben denselben Wert (100 %)") << Liste{};
    // Nothing answered is no evidence of a strength or a weakness: a
    // category without an answer stands in neither list, however low its 0 %.
    QTest::newRow("nichts beantwortet") << Alle(-1) << Liste{} << Liste{} << Liste{} << Liste{}
                                        << QStringLiteral("Keine der 54 Aussagen ist beantwortet")
                                        << Liste{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 100, -, 80, 60, -, 40, 60, 80, 60 %: the three lowest answered ones.
    QTest::newRow("zwei ohne Antwort") << jeBereich({4, -1, 3, 2, -1, 1, 2, 3, 2}) << Liste{1, 3, 8} << Liste{}
                                       << Liste{6, 4, 7} << Liste{9} << QString() << Liste{2, 5};
    QTest::newRow("einer ohne, sonst gleich") << jeBereich({2, 2, 2, 2, -1, 2, 2, 2, 2}) << Liste{} << Liste{}
                                              << Liste{} << Liste{}
                                              << QStringLiteral("Alle acht Bereiche mit Antworten haben denselben "
                                                                "Wert (60 %)")
                                              << Liste{5};
    // Four answered: two each, not three of four.
    QTest::newRow("vier beantwortet") << jeBereich({4, 3, 2, 1, -1, -1, -1, -1, -1}) << Liste{1, 2} << Liste{}
                                      << Liste{4, 3} << Liste{} << QString() << Liste{5, 6, 7, 8, 9};
    QTest::newRow("einer beantwortet") << jeBereich({2, -1, -1, -1, -1, -1, -1, -1, -1}) << Liste{} << Liste{}
                                       << Liste{} << Liste{} << QStringLiteral("Nur in einem Bereich")
                                       << Liste{2, 3, 4, 5, 6, 7, 8, 9};
    // A run of equal values reaching into both threes stands in neither.
    QTest::newRow("einer oben") << jeBereich({4, 2, 2, 2, 2, 2, 2, 2, 2}) << Liste{1} << Liste{} << Liste{}
                                << Liste{} << QStringLiteral("Acht Bereiche haben denselben Wert (60 %)") << Liste{};
    QTest::newRow("einer unten") << jeBereich({2, 2, 2, 2, 0, 2, 2, 2, 2}) << Liste{} << Liste{} << Liste{5}
                                 << Liste{} << QStringLiteral("Acht Bereiche haben denselben Wert (60 %)") << Liste{};
    QTest::newRow("fünf gleichauf") << jeBereich({4, 3, 2, 2, 2, 2, 2, 1, 0}) << Liste{1, 2} << Liste{}
                                    << Liste{9, 8} << Liste{} << QStringLiteral("Fünf Bereiche haben denselben Wert (60 %)") << Liste{};
}

void TestKennzahlen::einordnung()
{
    QFETCH(Antworten, antworten);
    QFETCH(Liste, staerken);
    QFETCH(Liste, ebensoHoch);
    QFETCH(Liste, felder);
    QFETCH(Liste, ebensoNiedrig);
    QFETCH(QString, hinweis);
    QFETCH(Liste, ohneAntwort);
    const Person person = personAus(antworten);
    const Einordnung e = EinordnungVon(person);
    QCOMPARE(e.ohneAntwort, ohneAntwort);
    // The sentence naming them, unless nothing at all is answered.
    const bool genannt = !ohneAntwort.empty() && ohneAntwort.size() < std::size_t(AnzahlBereiche);
    QCOMPARE(e.ohneAntwortHinweis.startsWith(QStringLiteral("Weder Stärke noch Entwicklungsfeld, weil keine")), genannt);
    QCOMPARE(bereiche(e.staerken), staerken);
    QCOMPARE(e.ebensoHoch, ebensoHoch);
    QCOMPARE(bereiche(e.felder), felder);
    QCOMPARE(e.ebensoNiedrig, ebensoNiedrig);
    QVERIFY2(hinweis.isEmpty() ? e.hinweis.isEmpty() : e.hinweis.startsWith(hinweis), qPrintable(e.hinweis));
    // Never a category in both, and every strength above every field.
    for (const Auswahl& s : e.staerken)
        for (const Auswahl& f : e.felder) {
            QVERIFY(s.bereich != f.bereich);
            QVERIFY(s.prozent > f.prozent);
        }
}

// Under a strength the statements of the highest answer given, under a
// field those of the lowest; unanswered ones never.
void TestKennzahlen::aussagenDerAuswahl()
{
    // Category 1: 1 and 10 "fast immer", 19 "fast nie", 28 unanswered, the
    // rest "manchmal" (17 points, 56 %); category 5 all "nur selten" (40 %).
    Antworten a = Alle(2);
    a[1 - 1] = a[10 - 1] = 4;
    a[19 - 1] = 0;
    a[28 - 1] = -1;
    for (int n : AussagenVon(5))
        a[n - 1] = 1;
    const Person person = personAus(a);
    QCOMPARE(person.prozent[0], 56.0);
    QCOMPARE(BeantwortetIn(person, 1), 5);
    QCOMPARE(BeantwortetIn(person, 2), 6);
    // Seven categories at 60 % reach into both threes: no strength, and
    // the two lower ones are the fields.
    const Einordnung e = EinordnungVon(person);
    QVERIFY(e.staerken.empty());
    QVERIFY(e.hinweis.startsWith(QStringLiteral("Sieben Bereiche haben denselben Wert (60 %)")));
    QCOMPARE(bereiche(e.felder), (Liste{5, 1}));
    QCOMPARE(e.felder[0].aussagen, (std::vector<int>{5, 14, 23, 32, 41, 50}));
    QCOMPARE(e.felder[1].aussagen, std::vector<int>{19});
    // The unanswered one is named beside them: it counts 0 points.
    QCOMPARE(e.felder[1].unbeantwortet, std::vector<int>{28});
    QVERIFY(e.felder[0].unbeantwortet.empty());
    // As a strength (the best of the nine), category 1 names its two highest.
    Antworten b = a;
    for (int k = 2; k <= AnzahlBereiche; ++k)
        for (int n : AussagenVon(k))
            b[n - 1] = 1;
    const Einordnung f = EinordnungVon(personAus(b));
    QCOMPARE(f.staerken.size(), std::size_t(1));
    QCOMPARE(f.staerken[0].aussagen, (std::vector<int>{1, 10}));
    QVERIFY(f.felder.empty());
    QVERIFY(f.hinweis.startsWith(QStringLiteral("Acht Bereiche haben denselben Wert (40 %)")));
}

// Quartiles as QUARTILE.INC: the value at (n - 1) * q of the sorted values,
// between two neighbours in proportion.
void TestKennzahlen::verteilung_data()
{
    QTest::addColumn<Werte>("werte");
    QTest::addColumn<Werte>("erwartet");  // lowest, q1, median, q3, highest, mean rounded to 1 decimal
    QTest::newRow("drei, ungeordnet") << Werte{66, 40, 100} << Werte{40, 53, 66, 83, 100, 68.7};
    QTest::newRow("vier") << Werte{20, 40, 60, 100} << Werte{20, 35, 50, 70, 100, 55};
    QTest::newRow("fünf") << Werte{60, 20, 100, 40, 80} << Werte{20, 40, 60, 80, 100, 60};
    QTest::newRow("gleiche Werte") << Werte{40, 40, 100, 40} << Werte{40, 40, 40, 55, 100, 55};
    QTest::newRow("ein Wert") << Werte{56} << Werte{56, 56, 56, 56, 56, 56};
    QTest::newRow("keiner") << Werte{} << Werte{0, 0, 0, 0, 0, 0};
}

void TestKennzahlen::verteilung()
{
    QFETCH(Werte, werte);
    QFETCH(Werte, erwartet);
    const Verteilung v = VerteilungVon(werte);
    QCOMPARE((Werte{v.niedrigst, v.q1, v.median, v.q3, v.hoechst, Gerundet(v.mittel, 1)}), erwartet);
}

// The overall value is the mean of the nine.
void TestKennzahlen::gesamtwert()
{
    QCOMPARE(Gesamtwert(personAus(jeBereich({4, 3, 2, 1, 0, 4, 0, 2, 1}))), 520.0 / 9);
    QCOMPARE(Gesamtwert(personAus(Alle(-1))), 0.0);
}

// The group's categories by mean, lowest first, equal means by the lower
// number; each category's spread from the people's own values.
void TestKennzahlen::gruppenbild()
{
    // 100, 80, 60, 40, 20, 100, 20, 60, 40 %; 60 % and 40 % throughout.
    const Person a = personAus(jeBereich({4, 3, 2, 1, 0, 4, 0, 2, 1}));
    const Person b = personAus(Alle(2));
    const Person c = personAus(Alle(1));
    const Gruppenbild bild = GruppenbildAus({&a, &b, &c});
    QCOMPARE(bild.summen.personen, 3);
    QCOMPARE(bild.summen.mittel(1), 200.0 / 3);
    QCOMPARE(bild.rangfolge, (std::array<int, AnzahlBereiche>{5, 7, 4, 9, 3, 8, 2, 1, 6}));
    const Verteilung& erster = bild.verteilung[0];
    QCOMPARE((Werte{erster.niedrigst, erster.q1, erster.median, erster.q3, erster.hoechst}),
             (Werte{40, 50, 60, 80, 100}));
    QCOMPARE(bild.verteilung[4].median, 40.0);
}

// Twelve statements answered low: ten listed, the two beyond at the same
// share named; none answered low by nobody.
void TestKennzahlen::niedrigMitEbenso()
{
    Antworten a = Alle(4), b = Alle(3);
    for (int n = 1; n <= 12; ++n)
        a[n - 1] = n % 2;  // "fast nie" or "nur selten"
    b[3 - 1] = b[7 - 1] = 0;
    Gruppe gruppe;
    gruppe.hinzu(personAus(a));
    gruppe.hinzu(personAus(b));
    const NiedrigeListe liste = NiedrigBeantwortet(gruppe, 10);
    std::vector<int> nummern;
    for (const NiedrigeAussage& x : liste.aussagen)
        nummern.push_back(x.aussage);
    QCOMPARE(nummern, (std::vector<int>{3, 7, 1, 2, 4, 5, 6, 8, 9, 10}));
    QCOMPARE(liste.aussagen.front().anzahl, 2);
    QCOMPARE(liste.aussagen.front().anteil, 100.0);
    QCOMPARE(liste.aussagen.back().anteil, 50.0);
    QCOMPARE(liste.ebenso, (std::vector<int>{11, 12}));
    QVERIFY(NiedrigBeantwortet(gruppe, 12).ebenso.empty());
}

// By name with numbers by value, by overall value, by the weakest category;
// ties by name.
void TestKennzahlen::reihenfolge()
{
    const Person p10 = personAus(jeBereich({4, 4, 4, 4, 0, 4, 4, 4, 4}));  // 91,1 overall, weakest 20
    const Person p2 = personAus(Alle(2));                                  // 60, weakest 60
    const Person p1 = personAus(Alle(1));                                  // 40, weakest 40
    const Person p3 = personAus(Alle(2));                                  // as Person 2
    const QList<const Person*> personen{&p10, &p2, &p1, &p3};
    const QStringList namen{"Person 10", "Person 2", "Person 1", "Person 3"};
    QCOMPARE(Reihenfolge(personen, namen, Sortierung::Name), (std::vector<int>{2, 1, 3, 0}));
    QCOMPARE(Reihenfolge(personen, namen, Sortierung::Gesamt), (std::vector<int>{2, 1, 3, 0}));
    QCOMPARE(Reihenfolge(personen, namen, Sortierung::Schwaechster), (std::vector<int>{0, 2, 1, 3}));
    const QStringList echte{"Öztürk", "Meier", "Zander", "Adler"};
    QCOMPARE(Reihenfolge(personen, echte, Sortierung::Name), (std::vector<int>{3, 1, 0, 2}));
}

QTEST_APPLESS_MAIN(TestKennzahlen)
#include "test_kennzahlen.moc"
