// Reading data files for the report, and the group figures against a small
// hand-computed table.
#include "Personen.h"
#include "Tabelle.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <sys/stat.h>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

namespace {

QByteArray satz(const Antworten& antworten) { return SatzBytes(SatzAus(antworten, 1)); }

}  // namespace

class TestPersonen : public QObject {
    Q_OBJECT
private slots:
    void unbrauchbar_data();
    void unbrauchbar();
    void nurGelesen();
    void ordnerInNamensfolge();
    void eindeutigeNamen_data();
    void eindeutigeNamen();
    void gruppe();
    void csvFeld_data();
    void csvFeld();

private:
    QTemporaryDir m_ordner;
};

void TestPersonen::unbrauchbar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grund");
    const QString o = m_ordner.path() + QLatin1Char('/');
    QVERIFY(SchreibeDatei(o + "kurz.dat", satz(Alle(0)).left(263)));
    QVERIFY(SchreibeDatei(o + "lang.dat", satz(Alle(0)) + QByteArray(47949, 'x')));
    QVERIFY(SchreibeDatei(o + "leer.dat", {}));
    QVERIFY(QDir().mkdir(o + "ordner.dat"));
    QCOMPARE(::mkfifo(QFile::encodeName(o + "fifo.dat").constData(), 0644), 0);
    Antworten sieben = Alle(2);
    sieben[12 - 1] = 7;
    QVERIFY(SchreibeDatei(o + "sieben.dat", satz(sieben)));
    Antworten minus = Alle(2);
    minus[54 - 1] = -5;
    QVERIFY(SchreibeDatei(o + "minus.dat", satz(minus)));
    TAntwortSatz markiert = SatzMit(2);
    markiert.Teil2Fertig = 5;
    QVERIFY(SchreibeSatz(o + "markiert.dat", markiert));

    // Only files of exactly 264 bytes are people: a picture or a report in
    // the same folder is named, never scored.
    QTest::newRow("263 Byte") << o + "kurz.dat" << "keine KELMO-Datendatei: 263 Byte";
    QTest::newRow("länger") << o + "lang.dat" << "keine KELMO-Datendatei: 48.213 Byte";
    QTest::newRow("leer") << o + "leer.dat" << "keine KELMO-Datendatei: 0 Byte";
    QTest::newRow("Ordner") << o + "ordner.dat" << "ist ein Ordner";
    // Opening a FIFO would wait for a writer for ever.
    QTest::newRow("FIFO") << o + "fifo.dat" << "ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)";
    QTest::newRow("Gerät") << "/dev/null" << "ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)";
    QTest::newRow("fehlt") << o + "fehlt.dat" << "nicht vorhanden";
    QTest::newRow("Pfad durch eine Datei") << o + "kurz.dat/x.dat" << "ein Teil des Pfades ist kein Ordner";
    // Values no program writes.
    QTest::newRow("Antwort 7") << o + "sieben.dat" << "beschädigt: Antwort 12 hat den Wert 7";
    QTest::newRow("Antwort -5") << o + "minus.dat" << "beschädigt: Antwort 54 hat den Wert -5";
    QTest::newRow("Markierung 5") << o + "markiert.dat" << "beschädigt: „Teil 2 fertig“ hat den Wert 5";
}

void TestPersonen::unbrauchbar()
{
    QFETCH(QString, name);
    QFETCH(QString, grund);
    Person person;
    QCOMPARE(PersonLesen(name, person), std::optional<QString>(grund));
}

// Inputs are only read: a file without write permission is read as any
// other (a read-only file system: in the command line's test).
void TestPersonen::nurGelesen()
{
    const QString o = m_ordner.path() + QLatin1Char('/');
    QVERIFY(SchreibeDatei(o + "444.dat", satz(Alle(4))));
    QVERIFY(QFile::setPermissions(o + "444.dat", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Person person;
    QCOMPARE(PersonLesen(o + "444.dat", person), std::nullopt);
    QCOMPARE(person.prozent[0], 100.0);
}

// A folder's people in the order of their names as "Wer steht wo" and the
// comparison sort them, not by the bytes of the file names: "Ömer" among the
// O, "Person 2" before "Person 10", "Meier" before "Meier-Schulz" (whose
// "-" sorts before the "." of "Meier.dat").
void TestPersonen::ordnerInNamensfolge()
{
    QTemporaryDir ordner;
    const QString o = ordner.path() + QLatin1Char('/');
    const QStringList namen{"Zoë", "Person 10", "Ömer", "Meier-Schulz", "Person 2", "Olaf", "Meier", ".Versteckt"};
    for (const QString& name : namen)
        QVERIFY(SchreibeDatei(o + name + ".dat", satz(Alle(2))));
    QVERIFY(SchreibeDatei(o + "notiz.txt", {}));
    QVERIFY(QDir().mkdir(o + "unter.dat"));
    QString fehler;
    QStringList gefunden = DatendateienIm(ordner.path(), fehler);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    for (QString& datei : gefunden)
        datei = QFileInfo(datei).completeBaseName();
    QCOMPARE(gefunden, (QStringList{"Meier", "Meier-Schulz", "Olaf", "Ömer", "Person 2", "Person 10", "Zoë"}));
}

// No two people of a run are called alike: two files of one name stay two
// people, numbered to tell them apart, never into another person's name.
void TestPersonen::eindeutigeNamen_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("gezeigt");
    QTest::newRow("gleicher Name") << QStringList{"Meier", "Schulz", "Meier", "meier"}
                                   << QStringList{"Meier (1)", "Schulz", "Meier (2)", "meier"};
    QTest::newRow("echtes Meier (1)") << QStringList{"Meier", "Meier (1)", "Meier"}
                                      << QStringList{"Meier (2)", "Meier (1)", "Meier (3)"};
    QTest::newRow("zwei Gruppen") << QStringList{"Meier", "Meier (2)", "Meier", "Meier (2)"}
                                  << QStringList{"Meier (1)", "Meier (2) (1)", "Meier (3)", "Meier (2) (2)"};
    QTest::newRow("ohne Namen") << QStringList{" ", "(ohne Namen)", ""}
                                << QStringList{"(ohne Namen) (1)", "(ohne Namen) (2)", "(ohne Namen) (3)"};
    QTest::newRow("Steuerzeichen") << QStringList{"a\nb", "ab", "a b", "a\\nb", "a\x1b[2Jb"}
                                   << QStringList{"a\\nb", "ab", "a b", "a\\\\nb", "a\\e[2Jb"};
    QTest::newRow("Leerzeichen an den Enden") << QStringList{" Meier", "Meier\t", "Meier "}
                                              << QStringList{"Meier (1)", "Meier\\t", "Meier (2)"};
    QTest::newRow("kein UTF-8") << QStringList{DateinameText("M\xfcller"), DateinameText("M\xfeller"), "M\uFFFDller"}
                                << QStringList{"M\\xFCller", "M\\xFEller", "M\uFFFDller"};
    QTest::newRow("zerlegtes ü, breites M") << QStringList{"M\u00FCller", "Mu\u0308ller", "\uFF2D\u00FCller"}
                                            << QStringList{"M\u00FCller (1)", "Mu\u0308ller (2)", "\uFF2D\u00FCller (3)"};
}

void TestPersonen::eindeutigeNamen()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, gezeigt);
    QList<Person> personen(namen.size());
    for (int i = 0; i < namen.size(); ++i)
        personen[i].name = namen[i];
    EindeutigeNamen(personen);
    QStringList danach;
    for (const Person& p : personen)
        danach << p.name;
    QCOMPARE(danach, gezeigt);
}

// Three people, worked out by hand:
//   A answers everything "fast immer"      -> every category 100
//   B answers everything "fast nie"        -> every category 20
//   C answers only category 1 with 0,1,2,3,4 and none -> 15 points, 50;
//     every other category 0
void TestPersonen::gruppe()
{
    const QString o = m_ordner.path() + QLatin1Char('/');
    Antworten c = Alle(KeineAntwort);
    const auto nummern = AussagenVon(1);  // 1, 10, 19, 28, 37, 46
    for (int j = 0; j < 5; ++j)
        c[nummern[j] - 1] = j;
    QVERIFY(SchreibeDatei(o + "A.dat", satz(Alle(4))));
    QVERIFY(SchreibeDatei(o + "B.dat", satz(Alle(0))));
    QVERIFY(SchreibeDatei(o + "C.test.dat", satz(c)));

    Gruppe g;
    for (const char* name : {"A.dat", "B.dat", "C.test.dat"}) {
        Person p;
        QCOMPARE(PersonLesen(o + name, p), std::nullopt);
        g.hinzu(p);
        if (p.name == "C") {
            QCOMPARE(p.beantwortet(), 5);
            QCOMPARE(p.prozent[0], 50.0);
            QVERIFY(p.teil1Fertig && !p.teil2Fertig);
        }
    }
    QCOMPARE(g.personen, 3);
    QCOMPARE(g.mittel(1), (100 + 20 + 50) / 3.0);
    QCOMPARE(g.mittel(2), 40.0);

    // Columns: fast nie, nur selten, manchmal, überwiegend, fast immer, keine, ungültig.
    using Zeile = std::array<int, AnzahlSpalten>;
    QCOMPARE(g.anzahl[1 - 1], (Zeile{2, 0, 0, 0, 1, 0, 0}));
    QCOMPARE(g.anzahl[10 - 1], (Zeile{1, 1, 0, 0, 1, 0, 0}));
    QCOMPARE(g.anzahl[37 - 1], (Zeile{1, 0, 0, 0, 2, 0, 0}));
    QCOMPARE(g.anzahl[46 - 1], (Zeile{1, 0, 0, 0, 1, 1, 0}));
    QCOMPARE(g.anzahl[54 - 1], (Zeile{1, 0, 0, 0, 1, 1, 0}));
    QVERIFY(!g.mitUngueltigen());

    // A damaged file, taken in when asked: scored as the evaluation scores
    // it, counted apart.
    Antworten d = Alle(KeineAntwort);
    d[5 - 1] = 7;        // adds 8 points to category 5
    d[14 - 1] = 65535;   // adds nothing: the 16-bit total wraps
    d[23 - 1] = -7;      // counts like no answer
    QVERIFY(SchreibeDatei(o + "D.dat", satz(d)));
    Person p;
    QCOMPARE(PersonLesen(o + "D.dat", p, true), std::nullopt);
    QCOMPARE(p.prozent[4], 26.0);
    QCOMPARE(p.beantwortet(), 0);
    g.hinzu(p);
    QCOMPARE(g.anzahl[5 - 1][UngueltigSpalte], 1);
    QCOMPARE(g.anzahl[23 - 1][UngueltigSpalte], 1);
    QVERIFY(g.mitUngueltigen());
    QCOMPARE(AntwortText(7), QStringLiteral("ungültiger Wert 7"));
}

void TestPersonen::csvFeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("semikolon");
    QTest::addColumn<QString>("komma");
    QTest::newRow("schlicht") << "Müller" << "Müller" << "Müller";
    QTest::newRow("Trennzeichen") << "Meier; Anna, Dr." << "\"Meier; Anna, Dr.\"" << "\"Meier; Anna, Dr.\"";
    QTest::newRow("Komma") << "Meier, Anna" << "Meier, Anna" << "\"Meier, Anna\"";
    QTest::newRow("Anführungszeichen") << "Der \"Chef\"" << "\"Der \"\"Chef\"\"\"" << "\"Der \"\"Chef\"\"\"";
    QTest::newRow("Zeilenumbruch") << "Zeile\nzwei" << "\"Zeile\nzwei\"" << "\"Zeile\nzwei\"";
    for (const char* formel : {"=1+2", "+49 30", "-5", "@SUMME(A1)"})
        QTest::newRow(formel) << formel << QStringLiteral("'") + formel << QStringLiteral("'") + formel;
    QTest::newRow("Formel mit Trennzeichen") << "=HYPERLINK(\"x\";\"y\")" << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\""
                                             << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
    QTest::newRow("Zeichen nur innen") << "a=b-c" << "a=b-c" << "a=b-c";
}

void TestPersonen::csvFeld()
{
    QFETCH(QString, text);
    QFETCH(QString, semikolon);
    QFETCH(QString, komma);
    QCOMPARE(CsvFeld(text, u';'), semikolon);
    QCOMPARE(CsvFeld(text, u','), komma);
}

QTEST_GUILESS_MAIN(TestPersonen)
#include "test_personen.moc"
