// The fixed texts and the rules that tie statements, answers and categories.
#include "katalog.h"

#include <QTest>
#include <set>

using namespace kelmo;

// The catalogue is fixed data, so these tests need no setup and share no state. Some pin single
// texts letter by letter; others walk through all 54 statements and check that the stored tables
// and the functions computing category, part and row agree.
class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    void nummernUndEinrueckung_data();
    void nummernUndEinrueckung();
    void bereichsRegel();
    void mitgliedschaft_data();
    void mitgliedschaft();
    void jederBereichDreiAusJedemTeil();
    void teilUndZeile();
    void antwortstufen();
    void zweiteZeilen();
    void detailTexte();
    void bereichsTexte_data();
    void bereichsTexte();
};

void TestKatalog::nummernUndEinrueckung_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("zeile1");
    QTest::newRow("9 leading blank") << 9 << QStringLiteral(" 9. Ich gehe auf Menschen zu, ich tue den ersten Schritt.");
    QTest::newRow("10 none") << 10 << QStringLiteral("10. Meine Ziele habe ich schriftlich niedergelegt.");
    QTest::newRow("17 quotes") << 17
        << QStringLiteral("17. Im Netz der Beziehungen gilt f\u00fcr mich der Grundsatz \"Geben und Nehmen soll ausgewogen sein\".");
    // This row and the next pin the wording as it stands, so smoothing the text in the catalogue
    // fails here.
    QTest::newRow("5 kept typo") << 5 << QStringLiteral(" 5. Meine St\u00f6rungskurve proTag, pro Woche ist mir bekannt.");
    QTest::newRow("46 doubled word") << 46 << QStringLiteral("46. Meine Visionen sind auf auf zwei bis vier Seiten skizziert.");
}

void TestKatalog::nummernUndEinrueckung()
{
    QFETCH(int, n);
    QFETCH(QString, zeile1);
    QCOMPARE(QString::fromUtf8(Aussage(n).Zeile1), zeile1);
    // Every number ends in the same column: "NN. " or " N. ".
    for (int m = 1; m <= AnzahlAussagen; ++m) {
        const QString z = QString::fromUtf8(Aussage(m).Zeile1);
        // The number is padded with a blank to width 2: 9 gives " 9. " and 10 gives "10. ".
        QCOMPARE(z.left(4), QStringLiteral("%1. ").arg(m, 2));
    }
}

// Categories go round in nines, (n - 1) % 9 + 1: statement 10 gives 9 % 9 + 1 = 1, and 33 gives 32
// % 9 + 1 = 6. The multiples 9, 27 and 54 are listed because a plain n % 9 would make them 0.
void TestKatalog::bereichsRegel()
{
    const QList<QPair<int, int>> faelle{{9, 9}, {10, 1}, {27, 9}, {28, 1}, {54, 9}, {1, 1}, {33, 6}};
    for (const auto& [n, k] : faelle) {
        QCOMPARE(BereichVon(n), k);
        QCOMPARE(Aussage(n).Bereich, k);
    }
    // The category is both stored with the statement and computed, so the two are compared for all
    // statements.
    for (int n = 1; n <= AnzahlAussagen; ++n)
        QCOMPARE(Aussage(n).Bereich, BereichVon(n));
}

// The members of category k are k, k + 9 and so on up to k + 45, in rising order.
void TestKatalog::mitgliedschaft_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QList<int>>("aussagen");
    QTest::newRow("1") << 1 << QList<int>{1, 10, 19, 28, 37, 46};
    QTest::newRow("3") << 3 << QList<int>{3, 12, 21, 30, 39, 48};
    QTest::newRow("9") << 9 << QList<int>{9, 18, 27, 36, 45, 54};
}

void TestKatalog::mitgliedschaft()
{
    QFETCH(int, k);
    QFETCH(QList<int>, aussagen);
    const auto n = AussagenVon(k);
    // Compared as lists, so order and number count as well as the members.
    QCOMPARE(QList<int>(n.begin(), n.end()), aussagen);
}

// Together the categories must hold each statement exactly once, and each takes three from either
// part: category 1 has 1, 10 and 19 from part 1 and 28, 37 and 46 from part 2.
void TestKatalog::jederBereichDreiAusJedemTeil()
{
    // A multiset, because a set would hide a statement listed twice.
    std::multiset<int> alle;
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        int teil1 = 0;
        for (int n : AussagenVon(k)) {
            alle.insert(n);
            QCOMPARE(BereichVon(n), k);
            teil1 += TeilVon(n) == 1;
        }
        QCOMPARE(teil1, 3);
    }
    QCOMPARE(alle.size(), size_t(54));
    for (int n = 1; n <= 54; ++n)
        QCOMPARE(alle.count(n), size_t(1));
}

// Part 1 ends with statement 27, and the rows start again at 1 in part 2: 28 is part 2, row 1.
void TestKatalog::teilUndZeile()
{
    QCOMPARE(TeilVon(1), 1);
    QCOMPARE(ZeileVon(27), 27);
    QCOMPARE(TeilVon(27), 1);
    QCOMPARE(TeilVon(28), 2);
    QCOMPARE(ZeileVon(28), 1);
    QCOMPARE(ZeileVon(54), 27);
    // AussageVon must undo the split for every number, so (2, 1) leads back to 28.
    for (int n = 1; n <= 54; ++n)
        QCOMPARE(AussageVon(TeilVon(n), ZeileVon(n)), n);
}

void TestKatalog::antwortstufen()
{
    const QStringList texte{QStringLiteral("fast nie"), QStringLiteral("nur selten"), QStringLiteral("manchmal"),
                            QStringLiteral("\u00fcberwiegend"), QStringLiteral("fast immer")};
    for (int i = 0; i < AnzahlStufen; ++i) {
        QCOMPARE(QString::fromUtf8(Antwortstufe(i).Antworttext), texte[i]);
        // Steps count from 0 and points from 1: "manchmal" is step 2 and gives 3 points.
        QCOMPARE(Antwortstufe(i).Punkte, i + 1);
    }
}

void TestKatalog::zweiteZeilen()
{
    QCOMPARE(QString::fromUtf8(Aussage(4).Zeile2), QStringLiteral("     baren Kapazit\u00e4t."));
    QVERIFY(QString::fromUtf8(Aussage(4).Zeile1).endsWith(QStringLiteral("verf\u00fcg-")));
    // These first lines end in a blank, which is easily lost when the table is edited; detailTexte
    // depends on the one in 27.
    for (int n : {16, 27, 33})
        QVERIFY2(QString::fromUtf8(Aussage(n).Zeile1).endsWith(QLatin1Char(' ')), qPrintable(QString::number(n)));
    QCOMPARE(QString::fromUtf8(Aussage(27).Zeile1),
             QStringLiteral("27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu "));
    QCOMPARE(QString::fromUtf8(Aussage(27).Zeile2), QStringLiteral("k\u00f6nnen."));
    QCOMPARE(QString::fromUtf8(Aussage(17).Zeile2), QStringLiteral("soll ausgewogen sein\"."));
    QCOMPARE(QString::fromUtf8(Aussage(30).Zeile2), QStringLiteral("vertraut."));
    std::set<int> mitZeile2;
    // A missing second line is an empty text and not a null pointer, since its first character is
    // read without a check.
    for (int n = 1; n <= 54; ++n)
        if (*Aussage(n).Zeile2)
            mitZeile2.insert(n);
    QCOMPARE(mitZeile2, (std::set<int>{4, 16, 17, 27, 30, 33}));
}

void TestKatalog::detailTexte()
{
    QCOMPARE(QString::fromUtf8(DetailZeile1(27)),
             QStringLiteral("27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu  k\u00f6nnen."));
    QCOMPARE(QString::fromUtf8(DetailZeile1(30)), QString::fromUtf8(Aussage(30).Zeile1));
    std::set<int> mitZeile2;
    for (int n = 1; n <= 54; ++n)
        if (DetailMitZeile2(n))
            mitZeile2.insert(n);
    QCOMPARE(mitZeile2, (std::set<int>{4, 16, 17, 33}));
}

// Each category has four separate texts whose wording differs, such as "+" in a button and "und"
// in a title, so none can be derived from another. The axis text breaks its line with a carriage
// return.
void TestKatalog::bereichsTexte_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("achse");
    QTest::addColumn<QString>("bild");
    QTest::newRow("1") << 1 << "Ziele und Visionen kreieren" << "KELMO: Truvelin: Ziele und Visionen kreieren"
                       << "Ziele und Visionen\rkreieren" << "-1Ziele und Visionen kreiieren.jpg";
    QTest::newRow("2") << 2 << "Ergebnisse+Erwartungen strukturieren"
                       << "KELMO: Truvelin: Ergebnisse und Erwartungen strukturieren"
                       << "Ergebnisse und Er-\rwartungen strukturieren" << "-2Ergebnisse und Erwartungen strukturieren.jpg";
    QTest::newRow("3") << 3 << "Ideen + Informationen sammeln" << "KELMO: Truvelin: Idden und Informationen sammeln"
                       << "Ideen und Infor-\rmationen sammeln" << "-3Ideen und Informationen sammeln.jpg";
    QTest::newRow("4") << 4 << "Teilen und gewinnen" << "KELMO: Truvelin: Teilen und gewinnen"
                       << "Teilen und gewinnen" << "-4Teilen und gewinnen.jpg";
    QTest::newRow("8") << 8 << "Freude + Freunde gewinnen" << "KELMO: Truvelin: Freude und Freunde gewinnen"
                       << "Freude und Freunde\rgewinnen" << "-8Freude und Freunde gewinnen.jpg";
}

void TestKatalog::bereichsTexte()
{
    QFETCH(int, k);
    QFETCH(QString, knopf);
    QFETCH(QString, titel);
    QFETCH(QString, achse);
    QFETCH(QString, bild);
    const TBereich& b = BereichNr(k);
    QCOMPARE(QString::fromUtf8(b.Knopftext), knopf);
    QCOMPARE(QString::fromUtf8(b.Fenstertitel), titel);
    QCOMPARE(QString::fromUtf8(b.Achsentext), achse);
    QCOMPARE(QString::fromUtf8(b.Bildendung), bild);
    // 18 characters, one carriage return and 8 characters; a line break of two characters would
    // make 28.
    if (k == 1)
        QCOMPARE(std::strlen(b.Achsentext), size_t(27));
    for (const auto& e : Bereiche)
        QVERIFY(QString::fromUtf8(e.Fenstertitel).startsWith(QStringLiteral("KELMO: Truvelin: ")));
}

// No application object is created; the tests only handle strings and tables.
QTEST_APPLESS_MAIN(TestKatalog)
#include "test_katalog.moc"
