// The command line's options and messages, read without running a report,
// and the default name of the PDF.
#include "Befehlszeile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace kelmo::bericht;

// These tests feed argument lists to BefehlszeileLesen() and input file lists to
// StandardPdfName(), and compare the results with fixed German texts and values. The two
// table-driven tests take their rows from the _data slot of the same name; lesen() checks a row's
// kind and message first and its output settings only when a report is to be made. The application
// name and Qt's German texts, set once in initTestCase(), are shared by all tests.
Q_DECLARE_METATYPE(Aufruf::Art)

class TestBefehlszeile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs these slots by name: lesen_data() fills the table, then lesen() runs once per
    // row.
    void lesen_data();
    void lesen();
    void hilfeDeutsch();
    void standardPdfName_data();
    void standardPdfName();

private:
    // A member because installTranslator() keeps only a pointer: the object has to outlive every
    // test that reads a translated text.
    QTranslator m_qtTexte;
};

void TestBefehlszeile::initTestCase()
{
    // The expected messages carry this name; left unset, Qt would fall back to the name of the
    // test executable.
    QCoreApplication::setApplicationName(QStringLiteral("KELMOBericht"));
    // German is asked for explicitly, so the machine's locale does not matter. If the catalogue
    // cannot be loaded, the check fails here and Qt Test runs none of the test functions.
    QVERIFY(m_qtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&m_qtTexte);
}

void TestBefehlszeile::lesen_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<Aufruf::Art>("art");
    QTest::addColumn<QString>("meldung");  // part of the message, for errors
    // This column and those after it are compared only in Erstellen rows; the others fill them
    // just to complete the row.
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<bool>("nurGruppe");
    QTest::addColumn<bool>("leise");
    using A = Aufruf::Art;

    QTest::newRow("eine Datei") << QStringList{"/d/Meier.dat"} << A::Erstellen << "" << "/d/Meier.pdf" << ""
                                << ";" << false << false;
    QTest::newRow("Gruppe, alle Optionen")
        << QStringList{"--pdf", "b.pdf", "--csv", "-", "--nur-gruppe", "--trennzeichen", ",", "-q", "a.dat", "b.dat"}
        << A::Erstellen << "" << "b.pdf" << "-" << "," << true << true;
    // The group's PDF goes to the folder of the first file, /d, not to /e.
    QTest::newRow("zwei Dateien") << QStringList{"--leise", "/d/a.dat", "/e/b.dat"} << A::Erstellen << ""
                                  << "/d/KELMO-Gruppe.pdf" << "" << ";" << false << true;
    // After "--" a leading minus no longer marks an option, so -x.dat is an input and gives
    // -x.pdf.
    QTest::newRow("Datei mit Minus nach --") << QStringList{"--", "-x.dat"} << A::Erstellen << "" << "-x.pdf" << ""
                                             << ";" << false << false;
    // No PDF is an empty name here, not the default t.pdf or a.pdf.
    QTest::newRow("nur die Tabelle") << QStringList{"--ohne-pdf", "--csv", "t.csv", "a.dat"} << A::Erstellen << ""
                                     << "" << "t.csv" << ";" << false << false;
    QTest::newRow("ohne PDF und ohne Tabelle") << QStringList{"--ohne-pdf", "a.dat"} << A::Fehler
                                               << "--ohne-pdf verlangt --csv" << "" << "" << ";" << false << false;
    QTest::newRow("Hilfe") << QStringList{"--help"} << A::Hilfe << "" << "" << "" << ";" << false << false;
    // Qt's own options are not taken: there is no more help to show.
    QTest::newRow("Hilfe mit --help-all") << QStringList{"--help-all", "a.dat"} << A::Hilfe << "-h, --help" << ""
                                          << "" << ";" << false << false;
    // The expected text stops after "1.", so a new minor version does not break the row.
    QTest::newRow("Version") << QStringList{"--version"} << A::Version << "KELMOBericht 1." << "" << "" << ";"
                             << false << false;
    QTest::newRow("ohne Datei") << QStringList{"-q"} << A::Fehler << "Keine Datendatei angegeben." << "" << ""
                                << ";" << false << false;
    QTest::newRow("unbekannte Option") << QStringList{"--farbe", "a.dat"} << A::Fehler
                                       << "Unbekannte Option 'farbe'." << "" << "" << ";" << false << false;
    // The option stands last, so nothing is left to be its value; a.dat before it is not taken.
    QTest::newRow("Wert fehlt") << QStringList{"a.dat", "--pdf"} << A::Fehler << "Nach '--pdf' fehlt der Wert."
                                << "" << "" << ";" << false << false;
    QTest::newRow("Tabulator als Trennzeichen") << QStringList{"--trennzeichen", "\t", "a.dat"} << A::Fehler
                                                << "Ungültiges Trennzeichen" << "" << "" << ";" << false << false;
    QTest::newRow("PDF auf die Standardausgabe") << QStringList{"--pdf", "-", "a.dat"} << A::Erstellen << "" << "-"
                                                 << "" << ";" << false << false;
    // An empty name given explicitly is an error, unlike the empty name that --ohne-pdf leads to.
    QTest::newRow("leerer PDF-Name") << QStringList{"--pdf", "", "a.dat"} << A::Fehler
                                     << "Leerer Name für den Bericht." << "" << "" << ";" << false << false;
    QTest::newRow("Option zweimal") << QStringList{"--pdf", "a.pdf", "--pdf", "b.pdf", "a.dat"} << A::Fehler
                                    << "--pdf ist mehrfach angegeben" << "" << "" << ";" << false << false;
    // Both spellings are one option, so together they count as a repeat, reported under the long
    // name.
    QTest::newRow("-q und --leise") << QStringList{"-q", "--leise", "a.dat"} << A::Fehler
                                    << "--leise ist mehrfach angegeben" << "" << "" << ";" << false << false;
    // What was given is shown escaped: it cannot steer the terminal.
    QTest::newRow("unbekannte Option mit Steuerzeichen")
        << QStringList{QString::fromUtf8("--\x1b]0;TITEL\x07" "böse"), "a.dat"} << A::Fehler
        << "Unbekannte Option '\\e]0;TITEL\\x07böse'." << "" << "" << ";" << false << false;
}

void TestBefehlszeile::lesen()
{
    QFETCH(QStringList, argumente);
    QFETCH(Aufruf::Art, art);
    QFETCH(QString, meldung);
    // The program name goes first, as in argv; the rows hold only what follows it.
    const Aufruf aufruf = BefehlszeileLesen(QStringList{"KELMOBericht"} + argumente);
    QCOMPARE(aufruf.art, art);
    // A substring check: rows with an empty text pass with any message.
    QVERIFY2(aufruf.meldung.contains(meldung), qPrintable(aufruf.meldung));
    // Holds for every row: neither a raw ESC nor a raw BEL may reach the message.
    QVERIFY(!aufruf.meldung.contains(QChar(0x1b)) && !aufruf.meldung.contains(QChar(0x07)));
    if (art == Aufruf::Art::Fehler) {
        QVERIFY(aufruf.meldung.startsWith("KELMOBericht: "));
        QVERIFY(aufruf.meldung.contains("KELMOBericht --help"));
    }
    // Help, version and errors end here, before the columns for the output are fetched.
    if (art != Aufruf::Art::Erstellen)
        return;
    QFETCH(QString, pdf);
    QFETCH(QString, csv);
    QFETCH(QString, trenner);
    QFETCH(bool, nurGruppe);
    QFETCH(bool, leise);
    QCOMPARE(aufruf.auftrag.pdf, pdf);
    QCOMPARE(aufruf.auftrag.csv, csv);
    QCOMPARE(QString(aufruf.auftrag.trennzeichen), trenner);
    QCOMPARE(aufruf.auftrag.nurGruppe, nurGruppe);
    QCOMPARE(aufruf.leise, leise);
}

void TestBefehlszeile::hilfeDeutsch()
{
    const QString hilfe = BefehlszeileLesen({"KELMOBericht", "-h"}).meldung;
    // Single passages are looked for, so other wording may change; on failure the missing one is
    // printed. The 143 is 128 plus 15, the number of SIGTERM.
    for (const char* text : {"Aufruf: ", " [Optionen] DATEI...", "Zeigt Hilfe",
                             "--pdf <Datei>", "--csv <Datei>", "--nur-gruppe", "--trennzeichen <Zeichen>",
                             "-q, --leise", "Rückgabewerte:", "  0  alles geschrieben",
                             "  1  Datendateien waren nicht lesbar oder beschädigt",
                             "waren es alle, wurde nichts geschrieben",
                             "  2  falscher Aufruf, oder eine Ausgabe ließ sich nicht schreiben",
                             "143 mit SIGTERM", "--beschaedigte-einbeziehen"})
        QVERIFY2(hilfe.contains(QString::fromUtf8(text)), text);
}

void TestBefehlszeile::standardPdfName_data()
{
    QTest::addColumn<QStringList>("eingaben");
    QTest::addColumn<QString>("pdf");
    QTest::newRow("eine") << QStringList{"/d/Meier.dat"} << "/d/Meier.pdf";
    QTest::newRow("ohne Ordner") << QStringList{"Meier.dat"} << "Meier.pdf";
    QTest::newRow("ohne Endung") << QStringList{"/d/Meier"} << "/d/Meier.pdf";
    // Only the last suffix is replaced: Meier.Test.dat keeps ".Test".
    QTest::newRow("zwei Punkte") << QStringList{"/d/Meier.Test.dat"} << "/d/Meier.Test.pdf";
    QTest::newRow("mehrere") << QStringList{"/d/a.dat", "/e/b.dat"} << "/d/KELMO-Gruppe.pdf";
    // Never the name of a data file.
    QTest::newRow("Datendatei heißt .pdf") << QStringList{"/d/Meier.pdf"} << "/d/Meier.pdf.pdf";
    // The group's usual name would be the first input itself, so a second .pdf is appended.
    QTest::newRow("Datendatei heißt wie die Gruppe")
        << QStringList{"/d/KELMO-Gruppe.pdf", "/d/b.dat"} << "/d/KELMO-Gruppe.pdf.pdf";
}

void TestBefehlszeile::standardPdfName()
{
    QFETCH(QStringList, eingaben);
    QFETCH(QString, pdf);
    QCOMPARE(StandardPdfName(eingaben), pdf);
}

QTEST_MAIN(TestBefehlszeile)
#include "test_befehlszeile.moc"
