// Before and after: pairing two rounds, one person's changes worked out by
// hand, the group's counts at the edge of "the same", and the change texts.
#include "Vergleich.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

namespace {

// A person with the given category-1 and category-2 percentages, every
// other category at 60.
Person mit(double bereich1, double bereich2)
{
    Person p;
    p.prozent.fill(60);
    p.prozent[0] = bereich1;
    p.prozent[1] = bereich2;
    return p;
}

}  // namespace

class TestVergleich : public QObject {
    Q_OBJECT
private slots:
    void aenderungstext_data();
    void aenderungstext();
    void ordnerPaaren();
    void bedienfehler_data();
    void bedienfehler();
    void einePerson();
    void gruppeAnDerGrenze();
    void nichtVergleichbar();
    void tabelle();

private:
    QTemporaryDir m_ordner;
    QString pfad(const QString& name) const { return m_ordner.filePath(name); }
};

void TestVergleich::aenderungstext_data()
{
    QTest::addColumn<double>("punkte");
    QTest::addColumn<int>("nachkomma");
    QTest::addColumn<QString>("text");
    QTest::newRow("Gewinn") << 13.0 << 0 << "+13";
    QTest::newRow("Verlust mit echtem Minus") << -7.0 << 0 << "\u22127";
    QTest::newRow("null") << 0.0 << 0 << "±0";
    QTest::newRow("gerundet null, nicht −0") << -0.04 << 1 << "±0,0";
    QTest::newRow("Komma") << 29.0 / 9 << 1 << "+3,2";
    QTest::newRow("halb aufgerundet") << -2.5 << 0 << "\u22123";
    QTest::newRow("Tausender") << 1234.0 << 0 << "+1.234";
}

void TestVergleich::aenderungstext()
{
    QFETCH(double, punkte);
    QFETCH(int, nachkomma);
    QFETCH(QString, text);
    QCOMPARE(Aenderungstext(punkte, nachkomma), text);
}

void TestVergleich::ordnerPaaren()
{
    QVERIFY(QDir().mkpath(pfad("vorher/unter")));
    QVERIFY(QDir().mkpath(pfad("nachher/Ordner.dat")));
    for (const char* name : {"vorher/Meier.dat", "vorher/Dr. Weiß-Öztürk.dat", "vorher/Zander.dat",
                             "vorher/Ärger.dat", "vorher/Nur.dat", "vorher/unter/Neu.dat", "vorher/Gross.DAT",
                             "vorher/notiz.txt", "nachher/Meier.dat", "nachher/Dr. Weiß-Öztürk.dat",
                             "nachher/Zander.dat", "nachher/Ärger.dat", "nachher/Neu.dat", "nachher/Gross.dat"})
        QVERIFY(SchreibeSatz(pfad(name), SatzMit(1)));

    const Paarung p = PaareBilden(pfad("vorher"), pfad("nachher"));
    QCOMPARE(p.fehler, QString());
    QStringList namen;
    for (const Paar& paar : p.paare) {
        namen << paar.name;
        QCOMPARE(paar.vorher, pfad("vorher/" + paar.name + ".dat"));
        QCOMPARE(paar.nachher, pfad("nachher/" + paar.name + ".dat"));
    }
    // German order; the whole name up to the last extension; no subfolders,
    // no other extension, no folder called "….dat".
    QCOMPARE(namen, (QStringList{"Ärger", "Dr. Weiß-Öztürk", "Meier", "Zander"}));
    QCOMPARE(p.nurVorher, QStringList{"Nur"});
    QCOMPARE(p.nurNachher, (QStringList{"Gross", "Neu"}));

    // One file in each folder is no pair unless the names agree.
    QVERIFY(QDir().mkpath(pfad("eins-vorher")));
    QVERIFY(QDir().mkpath(pfad("eins-nachher")));
    QVERIFY(SchreibeSatz(pfad("eins-vorher/Alt.dat"), SatzMit(1)));
    QVERIFY(SchreibeSatz(pfad("eins-nachher/Neu.dat"), SatzMit(1)));
    const Paarung eins = PaareBilden(pfad("eins-vorher"), pfad("eins-nachher"));
    QVERIFY(eins.paare.isEmpty());
    QCOMPARE(eins.nurVorher, QStringList{"Alt"});
    QCOMPARE(eins.nurNachher, QStringList{"Neu"});

    // Chosen in a dialog: two files of one name in a round cannot be paired.
    const Paarung doppelt = PaareAusDateien({pfad("vorher/Meier.dat"), pfad("vorher/unter/Meier.dat")},
                                            {pfad("nachher/Meier.dat")});
    QVERIFY2(doppelt.fehler.contains("gehören beide zu „Meier“"), qPrintable(doppelt.fehler));
    QVERIFY(doppelt.paare.isEmpty());

    // Two files are one person, named after the later one.
    const Paarung zwei = PaareBilden(pfad("vorher/Nur.dat"), pfad("nachher/Neu.dat"));
    QCOMPARE(zwei.paare.size(), 1);
    QCOMPARE(zwei.paare[0].name, QStringLiteral("Neu"));
    QCOMPARE(zwei.paare[0].vorher, pfad("vorher/Nur.dat"));
    QVERIFY(zwei.nurVorher.isEmpty() && zwei.nurNachher.isEmpty() && zwei.fehler.isEmpty());
}

void TestVergleich::bedienfehler_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<QString>("fehler");
    QVERIFY(QDir().mkpath(pfad("a")));
    QVERIFY(QDir().mkpath(pfad("leer")));
    QVERIFY(SchreibeSatz(pfad("a/x.dat"), SatzMit(1)));
    QVERIFY(SchreibeSatz(pfad("leer/x.txt"), SatzMit(1)));
    const auto a = [](const QString& s) { return QStringLiteral("„%1“").arg(s); };
    QTest::newRow("Ordner und Datei") << pfad("a") << pfad("a/x.dat")
        << a(pfad("a")) + " ist ein Ordner, " + a(pfad("a/x.dat"))
               + " nicht: verglichen werden zwei Datendateien oder zwei Ordner mit Datendateien.";
    QTest::newRow("Datei und Ordner") << pfad("fehlt.dat") << pfad("a")
        << a(pfad("a")) + " ist ein Ordner, " + a(pfad("fehlt.dat"))
               + " nicht: verglichen werden zwei Datendateien oder zwei Ordner mit Datendateien.";
    QTest::newRow("Ordner ohne Datendatei") << pfad("a") << pfad("leer")
        << "Im Ordner " + a(pfad("leer")) + " liegt keine Datendatei (*.dat).";
    QTest::newRow("derselbe Ordner") << pfad("a") << pfad("leer/../a")
        << a(pfad("a")) + " und " + a(pfad("leer/../a"))
               + " sind derselbe Ordner: vorher und nachher müssen verschiedene Runden sein.";
    QTest::newRow("dieselbe Datei") << pfad("a/x.dat") << pfad("a/../a/x.dat")
        << a(pfad("a/x.dat")) + " und " + a(pfad("a/../a/x.dat"))
               + " sind dieselbe Datei: vorher und nachher müssen verschiedene Runden sein.";
}

void TestVergleich::bedienfehler()
{
    QFETCH(QString, vorher);
    QFETCH(QString, nachher);
    QFETCH(QString, fehler);
    const Paarung p = PaareBilden(vorher, nachher);
    QCOMPARE(p.fehler, fehler);
    QVERIFY(p.paare.isEmpty());
}

// Before: every answer "manchmal" (2), 18 points, 60 % in each category.
// After, worked out by hand:
//   category 1: all six "fast immer"           30 points, 100 %  +40
//   category 2: statement 2 one step up        19 points,  63 %   +3
//   category 3: statement 3 one step down      17 points,  56 %   −4
//   category 4: statement 4 down two, 13 up two 18 points, 60 %   ±0
//   category 5: statement 5 unanswered         15 points,  50 %  −10
// Moved by two or more: 1, 10, 19, 28, 37, 46 (up), 4 (down), 13 (up);
// statement 2 moved one step and 5 lost its answer: neither counts.
void TestVergleich::einePerson()
{
    Antworten nachher = Alle(2);
    for (int n : AussagenVon(1))
        nachher[n - 1] = 4;
    nachher[2 - 1] = 3;
    nachher[3 - 1] = 1;
    nachher[4 - 1] = 0;
    nachher[13 - 1] = 4;
    nachher[5 - 1] = KeineAntwort;
    QVERIFY(SchreibeSatz(pfad("p-vorher.dat"), SatzMit(2)));
    QVERIFY(SchreibeSatz(pfad("p-nachher.dat"), SatzAus(nachher)));
    Person a, b;
    QCOMPARE(PersonLesen(pfad("p-vorher.dat"), a), std::nullopt);
    QCOMPARE(PersonLesen(pfad("p-nachher.dat"), b), std::nullopt);

    const PersonVergleich v = Vergleichen(QStringLiteral("P"), a, b);
    using Punkte = std::array<double, AnzahlBereiche>;
    QCOMPARE(v.nachher.prozent, (Punkte{100, 63, 56, 60, 50, 60, 60, 60, 60}));
    QCOMPARE(v.aenderung, (Punkte{40, 3, -4, 0, -10, 0, 0, 0, 0}));
    QList<int> bewegt;
    for (const Bewegung& m : v.bewegt)
        bewegt << m.aussage;
    QCOMPARE(bewegt, (QList<int>{1, 4, 10, 13, 19, 28, 37, 46}));
    QCOMPARE(v.bewegt[1].vorher, 2);
    QCOMPARE(v.bewegt[1].nachher, 0);
    QCOMPARE(v.gesamtVorher(), 60.0);
    QCOMPARE(Aenderungstext(v.gesamtAenderung(), 1), QStringLiteral("+3,2"));  // 29 / 9
}

// Category 1 changes by +3, +4, −3 and −4 points: a change of at most 3
// counts as the same. Category 2 gains 10 for everyone, category 3 loses 10.
void TestVergleich::gruppeAnDerGrenze()
{
    Gruppenvergleich g;
    const std::array<std::pair<double, double>, 4> bereich1{{{60, 63}, {56, 60}, {63, 60}, {60, 56}}};
    for (const auto& [vorher, nachher] : bereich1) {
        Person a = mit(vorher, 50), b = mit(nachher, 60);
        a.prozent[2] = 70;
        b.prozent[2] = 60;
        g.hinzu(Vergleichen(QStringLiteral("x"), a, b));
    }
    QCOMPARE(g.paare, 4);
    QCOMPARE(g.anzahl(1, Besser), 1);
    QCOMPARE(g.anzahl(1, Gleich), 2);
    QCOMPARE(g.anzahl(1, Schlechter), 1);
    QCOMPARE(g.anzahl(2, Besser), 4);
    QCOMPARE(g.anzahl(3, Schlechter), 4);
    QCOMPARE(g.anzahl(4, Gleich), 4);
    QCOMPARE(g.mittelVorher(1), 59.75);
    QCOMPARE(g.mittelNachher(1), 59.75);
    QCOMPARE(g.mittelAenderung(1), 0.0);
    QCOMPARE(g.mittelAenderung(2), 10.0);
    QCOMPARE(g.mittelAenderung(3), -10.0);
    // Largest gain first; equal changes in category order.
    QCOMPARE(g.nachAenderung(), (std::array<int, AnzahlBereiche>{2, 1, 4, 5, 6, 7, 8, 9, 3}));
}

// A category compares only with the same statements answered both times:
// one left out each time (another one) or one more the second time is no
// change, and the group's figures leave that person out of the category.
void TestVergleich::nichtVergleichbar()
{
    Person a = mit(56, 50), b = mit(56, 60), c = mit(60, 60), d = mit(70, 70);
    a.antwort.fill(2);
    b.antwort.fill(2);
    c.antwort.fill(2);
    d.antwort.fill(2);
    a.antwort[1 - 1] = -1;   // category 1: statement 1 left out before,
    b.antwort[10 - 1] = -1;  // statement 10 after
    a.antwort[2 - 1] = -1;   // category 2: five answered before, six after
    const PersonVergleich v = Vergleichen(QStringLiteral("x"), a, b);
    QCOMPARE(v.vergleichbar, (std::array<bool, AnzahlBereiche>{false, false, true, true, true, true, true, true, true}));
    QVERIFY(!v.gesamtVergleichbar());
    QCOMPARE(NichtVergleichbarGrund(v, 1),
             QStringLiteral("vorher und nachher je 5 von 6 Aussagen beantwortet, aber nicht dieselben"));
    QCOMPARE(NichtVergleichbarGrund(v, 2), QStringLiteral("vorher 5, nachher 6 von 6 Aussagen beantwortet"));
    QVERIFY(NichtVergleichbarGrund(v, 3).isEmpty());
    QVERIFY(VergleichCsvZeile(v, u';').startsWith("x;;;56;56;;50;60;;60;60;0;"));

    Gruppenvergleich g;
    g.hinzu(v);
    g.hinzu(Vergleichen(QStringLiteral("y"), c, d));
    QCOMPARE(g.paare, 2);
    QCOMPARE(g.nichtVergleichbar(1), 1);
    QCOMPARE(g.nichtVergleichbar(3), 0);
    QCOMPARE(g.mittelVorher(2), 60.0);  // y's alone: x's +10 from one more answer is none
    QCOMPARE(g.mittelAenderung(2), 10.0);
    QCOMPARE(g.anzahl(2, Besser), 1);
    QCOMPARE(g.mittelAenderung(3), 0.0);

    // None of a category answered either time is nothing to compare, not
    // a person who stayed the same.
    Person e = mit(0, 0), f = mit(0, 0);
    e.antwort.fill(-1);
    f.antwort.fill(-1);
    const PersonVergleich leer = Vergleichen(QStringLiteral("z"), e, f);
    QVERIFY(!leer.vergleichbar[2]);
    QCOMPARE(NichtVergleichbarGrund(leer, 3), QStringLiteral("vorher und nachher keine Aussage beantwortet"));
    g.hinzu(leer);
    QCOMPARE(g.nichtVergleichbar(3), 1);
    QCOMPARE(g.ohneAntwort[2], 1);
    QCOMPARE(g.anzahl(3, Gleich), 2);
}

void TestVergleich::tabelle()
{
    Person a = mit(60, 50), b = mit(56, 63);
    a.datei = QStringLiteral("vorher/=Meier;1.dat");
    b.datei = QStringLiteral("nachher/=Meier;1.dat");
    const PersonVergleich v = Vergleichen(QStringLiteral("=Meier;1"), a, b);
    const QByteArray zeile = VergleichCsvZeile(v, u';');
    QVERIFY2(zeile.startsWith("\"'=Meier;1\";\"vorher/=Meier;1.dat\";\"nachher/=Meier;1.dat\";60;56;-4;50;63;13;60;60;0;"),
             zeile.constData());
    QVERIFY(zeile.endsWith(";60;60;0\r\n"));
    QVERIFY(VergleichCsvZeile(v, u',', 2).startsWith("Person 2,,,60,56,-4,"));
    const QList<QByteArray> kopf = VergleichCsvKopf(u';').trimmed().split(';');
    QCOMPARE(kopf.size(), 3 + 3 * AnzahlBereiche);
    QCOMPARE(QString::fromUtf8(kopf[3]), QStringLiteral("Ziele und Visionen kreieren vorher (%)"));
    QCOMPARE(QString::fromUtf8(kopf[5]), QStringLiteral("Ziele und Visionen kreieren Änderung (Punkte)"));
    QCOMPARE(VergleichCsvZeile(v, u';').count(';'), kopf.size() - 1 + 3);  // three quoted ';'
}

QTEST_GUILESS_MAIN(TestVergleich)
#include "test_vergleich.moc"
