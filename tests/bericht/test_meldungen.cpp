// The texts of the report's messages: file names that cannot steer a
// terminal or turn the text around, and counts in German.
#include "Dateien.h"
#include "Meldungen.h"

#include <QTest>

using namespace kelmo::bericht;

// Each row of lesbar_data() runs lesbar() once, which compares the escaped name on its own and
// again inside German quotation marks; personen() checks singular, plural and the thousands point.
class TestMeldungen : public QObject {
    Q_OBJECT
private slots:
    void lesbar_data();
    void lesbar();
    void personen();
};

void TestMeldungen::lesbar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("Umlaute und Leerzeichen") << "Dr. Weiß-Öztürk.dat" << "Dr. Weiß-Öztürk.dat";
    QTest::newRow("Bildschirm löschen") << "\x1b[2J\x1b[Hok.dat" << "\\e[2J\\e[Hok.dat";
    QTest::newRow("Zeilenumbruch") << "a\nKELMOBericht: alles gut\r.dat" << "a\\nKELMOBericht: alles gut\\r.dat";
    QTest::newRow("Rechts-nach-links") << QString::fromUtf8("rechnung\u202Efdp.exe") << "rechnung\\u202Efdp.exe";
    QTest::newRow("Isolat und Glocke") << QString::fromUtf8("a\u2067b\x07") << "a\\u2067b\\x07";
    QTest::newRow("Rückstrich") << "a\\e.dat" << "a\\\\e.dat";
    // Bytes that are no UTF-8, carried as lone surrogates: each as \xHH, told
    // apart from the character U+0085 and from U+FFFD.
    QTest::newRow("kein UTF-8") << kelmo::DateinameText("M\xfcller\x85.dat") << "M\\xFCller\\x85.dat";
    QTest::newRow("C1-Steuerzeichen") << QString::fromUtf8("M\u0085\uFFFD.dat") << QString::fromUtf8("M\\u0085\uFFFD.dat");
    // Blanks that look like a plain one, invisible characters beyond the
    // first plane; a character of that plane with a glyph stays.
    QTest::newRow("andere Leerzeichen") << QString::fromUtf8("Anna\u00A0Meier\u2009") << "Anna\\u00A0Meier\\u2009";
    QTest::newRow("Etikett und Bild") << QString::fromUtf8("a\U000E0041\U0001F4A9") << QString::fromUtf8("a\\U000E0041\U0001F4A9");
}

void TestMeldungen::lesbar()
{
    QFETCH(QString, name);
    QFETCH(QString, gezeigt);
    QCOMPARE(Lesbar(name), gezeigt);
    QCOMPARE(InAnfuehrung(name), QStringLiteral("„%1“").arg(gezeigt));
}

void TestMeldungen::personen()
{
    QCOMPARE(PersonenText(1), QStringLiteral("1 Person"));
    QCOMPARE(PersonenText(2), QStringLiteral("2 Personen"));
    QCOMPARE(PersonenText(12000), QStringLiteral("12.000 Personen"));
}

QTEST_GUILESS_MAIN(TestMeldungen)
#include "test_meldungen.moc"
