// The welcome window: start sequence, check marks, saving and leaving.
#include "hilfe.h"

#include "bitbtn.h"
#include "startordner.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <climits>
#include <cstring>

using namespace kelmo;

// Makes the type storable in a QVariant. The macro specialises a template of Qt's, so it has to
// stand at global scope, with the full name of the type.
Q_DECLARE_METATYPE(kelmo::TModalResult)

class TestWillkommen : public QObject {
    Q_OBJECT
private slots:
    // Many tests close their only window. By default Qt asks the application to quit when the last
    // window goes, although the next tests still need its events.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Runs before each test and before each row of a data table. The answers live in the global
    // Daten, which would otherwise carry over from one row to the next.
    void init() { DatenZuruecksetzen(); }

    void startsequenz_data();
    void startsequenz();
    void startordner();
    void teileMarkieren_data();
    void teileMarkieren();
    void neuSpeichern();
    void fortsetzenUndZurueckSpeichern();
    void keinUtf8FortsetzenUndSpeichern();
    void keinUtf8Mehrdeutig();
    void beschaedigtFortsetzen_data();
    void beschaedigtFortsetzen();
    void speichernAbgebrochen();
    void schreibfehlerBehaeltAntworten();
    void schliessenFragt_data();
    void schliessenFragt();
    void aufbau();

private:
    // One folder serves the whole class, so files written by one test are still there in the next.
    // Tests that check for new files therefore compare with an earlier listing or look for a
    // certain name.
    QTemporaryDir m_ordner;
    QString pfad(const QString& name) const { return m_ordner.filePath(name); }
};

void TestWillkommen::startsequenz_data()
{
    // The modal result travels through the table as an int and goes to StarteWillkommen() in that
    // form.
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("datei");      // "": no open dialog; "-": cancelled
    QTest::addColumn<QStringList>("arten");
    QTest::addColumn<bool>("offen");

    // Each list extends the one before, to 1, 2 and 3 dialogs. startsequenz() uses the length to
    // decide which of the recorded calls it looks at.
    const QStringList frage{QStringLiteral("Frage")};
    const QStringList oeffnen = frage + QStringList{QStringLiteral("Oeffnen")};
    const QStringList meldung = oeffnen + QStringList{QStringLiteral("Meldung")};
    QTest::newRow("Ja: new questionnaire") << int(mrYes) << QString() << frage << true;
    QTest::newRow("Abbrechen ends at once") << int(mrCancel) << QString() << frage << false;
    QTest::newRow("Nein, open dialog cancelled") << int(mrNo) << QStringLiteral("-") << oeffnen << false;
    QTest::newRow("Nein, good file") << int(mrNo) << QStringLiteral("gut.dat") << oeffnen << true;
    // A file shorter than the 264 bytes of a record and a file that is not there end alike: one
    // message, and the window does not stay open.
    QTest::newRow("Nein, file of 100 bytes") << int(mrNo) << QStringLiteral("kurz.dat") << meldung << false;
    QTest::newRow("Nein, missing file") << int(mrNo) << QStringLiteral("fehlt.dat") << meldung << false;
}

void TestWillkommen::startsequenz()
{
    QFETCH(int, antwort);
    QFETCH(QString, datei);
    QFETCH(QStringList, arten);
    QFETCH(bool, offen);

    // The changed answer sets this record apart from a new one, so the comparison further down
    // fails if the file was not really loaded.
    TAntwortSatz gut = NeuerSatz();
    gut.Antwort[4] = 2;
    QVERIFY(SchreibeDatei(pfad(QStringLiteral("gut.dat")), SatzBytes(gut)));
    QVERIFY(SchreibeDatei(pfad(QStringLiteral("kurz.dat")), QByteArray(100, '\0')));

    SkriptDialoge dialoge;
    // The outer optional says whether an open dialog is expected at all, the inner one whether it
    // returns a name. So "" leaves the outer one empty, "-" gives a filled outer with an empty
    // inner one, and "gut.dat" fills both.
    std::optional<std::optional<QString>> wahl;
    if (datei == QLatin1String("-"))
        wahl = std::optional<QString>();
    else if (!datei.isEmpty())
        wahl = std::optional<QString>(pfad(datei));
    auto fenster = StarteWillkommen(dialoge, antwort, wahl);

    // This has to come before the indexed checks: QCOMPARE leaves the function on a mismatch, so
    // the accesses to aufrufe[0] to [2] below rely on the list having the expected length.
    QCOMPARE(dialoge.arten(), arten);
    QCOMPARE(dialoge.aufrufe[0].text, QStringLiteral("Neuer KELMO-Check?"));
    QCOMPARE(dialoge.aufrufe[0].knoepfe, Knoepfe::JaNeinAbbrechen);
    if (arten.size() > 1) {
        // The second call is the open dialog. It has to suggest the standard name in the start
        // folder and accept existing files only.
        const DateiWahl& w = dialoge.aufrufe[1].wahl;
        QCOMPARE(w.dateiname, QStringLiteral("KELMO.dat"));
        QCOMPARE(w.ordner, Startordner());
        QVERIFY(w.nurVorhandene);
    }
    if (arten.size() > 2)
        QCOMPARE(dialoge.aufrufe[2].text, QStringLiteral("Datei lässt sich nicht öffnen"));
    QCOMPARE(fenster->isVisible(), offen);
    // The global flag is down in each row, also in those where the window does not stay open.
    QVERIFY(!ErsterStart);

    // A new questionnaire equals an untouched record, and its save name is the bare "KELMO.dat".
    // After loading, the save name is the full path of the opened file.
    if (antwort == mrYes) {
        QCOMPARE(DatenBytes(), SatzBytes(NeuerSatz()));
        QCOMPARE(fenster->focusWidget()->objectName(), QStringLiteral("button1"));
        QCOMPARE(fenster->Speichername(), QStringLiteral("KELMO.dat"));
    }
    if (datei == QLatin1String("gut.dat")) {
        QCOMPARE(DatenBytes(), SatzBytes(gut));
        QCOMPARE(fenster->Speichername(), pfad(datei));
    }

    // Later activations never run the start sequence again.
    if (offen) {
        // A second window takes the activation and hands it back, so the welcome window is
        // activated once more while it is already in use.
        QWidget anderes;
        anderes.show();
        QApplication::setActiveWindow(&anderes);
        QApplication::setActiveWindow(fenster.get());
        QCoreApplication::sendPostedEvents();  // whatever the activations posted has run
        QCoreApplication::processEvents();
        // The number of recorded dialogs is unchanged, so the new activation asked nothing.
        QCOMPARE(dialoge.aufrufe.size(), arten.size());
    }
}

void TestWillkommen::startordner()
{
    // Startordner() depends on HOME, so the test points the variable to an empty folder. The
    // setting holds for the whole process, which is why the old value is put back at the end for
    // the tests that follow.
    QTemporaryDir heim;
    const QByteArray altesHeim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(heim.path()));
    QCOMPARE(Startordner(), QDir(heim.path()).absolutePath());
    // Without the subfolder the result is the home folder itself. Once the subfolder exists the
    // same call names it, so the answer is worked out anew on each call.
    QVERIFY(QDir(heim.path()).mkdir(QStringLiteral("vandrik-qxt")));
    QCOMPARE(Startordner(), QDir(heim.path()).absoluteFilePath(QStringLiteral("vandrik-qxt")));
    qputenv("HOME", altesHeim);
}

void TestWillkommen::teileMarkieren_data()
{
    QTest::addColumn<int>("teil1");
    QTest::addColumn<int>("teil2");
    // The flag of part 2 decides first: if it is set, the focus goes to BitBtn1, even with part 1
    // still open. Otherwise a set flag of part 1 leads to button2, and no flag at all to button1.
    QTest::addColumn<QString>("fokus");
    QTest::newRow("none") << 0 << 0 << QStringLiteral("button1");
    // A flag counts as done for any value but 0. The 2 here and the 255 below are values KELMO
    // does not write, so opening such a file also brings a message; teileMarkieren() leaves the
    // list of dialogs unchecked.
    QTest::newRow("part 1 (value 2)") << 2 << 0 << QStringLiteral("button2");
    QTest::newRow("only part 2") << 0 << 1 << QStringLiteral("BitBtn1");
    QTest::newRow("both") << 1 << 255 << QStringLiteral("BitBtn1");
}

void TestWillkommen::teileMarkieren()
{
    QFETCH(int, teil1);
    QFETCH(int, teil2);
    QFETCH(QString, fokus);
    TAntwortSatz satz = NeuerSatz();
    // The table holds ints because the record's flags are single bytes; 255 is the largest value
    // that survives this cast.
    satz.Teil1Fertig = std::uint8_t(teil1);
    satz.Teil2Fertig = std::uint8_t(teil2);
    QVERIFY(SchreibeDatei(pfad(QStringLiteral("flaggen.dat")), SatzBytes(satz)));

    SkriptDialoge dialoge;
    // The flags come in through the file and the start sequence, so the marks are checked as they
    // appear after opening, with no extra call.
    auto fenster = StarteWillkommen(dialoge, mrNo, std::optional<QString>(pfad(QStringLiteral("flaggen.dat"))));
    auto* button1 = fenster->findChild<TBitBtn*>(QStringLiteral("button1"));
    auto* button2 = fenster->findChild<TBitBtn*>(QStringLiteral("button2"));
    QCOMPARE(button1->hatGlyph(), teil1 != 0);
    QCOMPARE(button2->hatGlyph(), teil2 != 0);
    QCOMPARE(button1->text(), QStringLiteral("Teil 1"));
    QCOMPARE(button2->text(), QStringLiteral("Teil 2"));
    QCOMPARE(fenster->focusWidget()->objectName(), fokus);
    // Marking again changes nothing.
    fenster->TeileMarkieren();
    // A second run must neither switch a mark off nor alter the caption.
    QCOMPARE(button1->hatGlyph(), teil1 != 0);
    QCOMPARE(button1->text(), QStringLiteral("Teil 1"));
}

void TestWillkommen::neuSpeichern()
{
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    const QString ziel = pfad(QStringLiteral("neu.dat"));
    // The reply has to be queued before the click, because click() runs the whole save within the
    // call and the dialog takes its reply from this queue.
    dialoge.dateien.enqueue(ziel);
    fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();

    QCOMPARE(dialoge.arten(), (QStringList{QStringLiteral("Frage"), QStringLiteral("Speichern")}));
    const DateiWahl& w = dialoge.aufrufe[1].wahl;
    // With no file opened before, the dialog suggests the standard name. It also has to add "dat"
    // and ask before it overwrites.
    QCOMPARE(w.dateiname, QStringLiteral("KELMO.dat"));
    QCOMPARE(w.endung, QStringLiteral("dat"));
    QVERIFY(w.ueberschreibenFragen);
    QVERIFY(!fenster->isVisible());  // ended without the question

    // 44 zero bytes, 54 times -1, two zero flags, two zero bytes.
    const QByteArray erwartet = QByteArray(44, '\0') + QByteArray(216, '\xff') + QByteArray(4, '\0');
    // The sum is 44 + 54 * 4 + 4 = 264 bytes, the full length of a record.
    QCOMPARE(LiesDatei(ziel), erwartet);
}

void TestWillkommen::fortsetzenUndZurueckSpeichern()
{
    TAntwortSatz satz = NeuerSatz();
    // The first and the last reserve byte and the last byte of Rest get odd values, so a save that
    // clears or shifts these areas shows up in the final comparison.
    satz.Reserve[0] = 0x5a;
    satz.Reserve[43] = 0xa5;
    satz.Antwort[9] = 4;
    satz.Teil2Fertig = 1;
    satz.Rest[1] = 0x77;
    const QString datei = pfad(QStringLiteral("weiter.dat"));
    // The file has 264 + 36 = 300 bytes. Opening takes the first 264, and saving to the same name
    // has to leave exactly these, without the old tail.
    QVERIFY(SchreibeDatei(datei, SatzBytes(satz) + QByteArray(36, 'x')));  // longer than one record

    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrNo, std::optional<QString>(datei));
    dialoge.dateien.enqueue(datei);
    fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();

    QCOMPARE(dialoge.aufrufe.last().art, QStringLiteral("Speichern"));
    // The save dialog starts with the full path of the opened file, not with the standard name.
    QCOMPARE(dialoge.aufrufe.last().wahl.dateiname, datei);
    QVERIFY(!fenster->isVisible());
    QCOMPARE(LiesDatei(datei), SatzBytes(satz));
}

void TestWillkommen::keinUtf8FortsetzenUndSpeichern()
{
    // A Latin-1 name: the dialogs give it with U+FFFD, and yet it is the
    // file read and written again, no file of another name beside it.
    const QByteArray o = QFile::encodeName(m_ordner.path()) + "/latin1/";
    QVERIFY(QDir().mkpath(m_ordner.filePath(QStringLiteral("latin1"))));
    TAntwortSatz satz = NeuerSatz();
    satz.Antwort[3] = 2;
    satz.Teil1Fertig = 1;
    QVERIFY(SchreibeRoh(o + "M\xfcller.dat", SatzBytes(satz)));

    SkriptDialoge dialoge;
    // The window gets the name as a dialog shows it, with the replacement character, and has to
    // find the one file on disk that matches it.
    auto fenster = StarteWillkommen(dialoge, mrNo, std::optional<QString>(WieQt(o + "M\xfcller.dat")));
    QCOMPARE(dialoge.arten(), (QStringList{QStringLiteral("Frage"), QStringLiteral("Oeffnen")}));
    QCOMPARE(DatenBytes(), SatzBytes(satz));
    // One answer changes between opening and saving. The file must then hold the new bytes, which
    // proves that the save reached it and did not just leave the old content.
    Daten.Antwort[40] = 4;
    const QByteArray erwartet = DatenBytes();
    dialoge.dateien.enqueue(WieQt(o + "M\xfcller.dat"));  // the preset, as the dialog gives it back
    fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();

    QCOMPARE(dialoge.aufrufe.last().art, QStringLiteral("Speichern"));
    QCOMPARE(dialoge.aufrufe.last().wahl.dateiname, WieQt(o + "M\xfcller.dat"));
    QVERIFY(!fenster->isVisible());
    QCOMPARE(LiesRoh(o + "M\xfcller.dat"), std::optional(erwartet));
    // A save under the displayed name would have created a second entry, with the replacement
    // character written out in UTF-8.
    QCOMPARE(NamenIm(o), QList<QByteArray>{"M\xfcller.dat"});
}

void TestWillkommen::keinUtf8Mehrdeutig()
{
    // "M\xfcller.dat" and "M\xfeller.dat" look alike in the dialogs: a
    // choice of that name is refused with the reason, and the dialog comes
    // again; neither file is touched.
    const QByteArray o = QFile::encodeName(m_ordner.path()) + "/zwei/";
    QVERIFY(QDir().mkpath(m_ordner.filePath(QStringLiteral("zwei"))));
    // The two files are equal, but their record differs from that of the third file. A record
    // loaded from either of them would therefore fail the comparison with maerz.
    const QByteArray mueller = SatzBytes(SatzMit(1));
    QVERIFY(SchreibeRoh(o + "M\xfcller.dat", mueller));
    QVERIFY(SchreibeRoh(o + "M\xfeller.dat", mueller));
    TAntwortSatz maerz = NeuerSatz();
    maerz.Antwort[0] = 3;
    QVERIFY(SchreibeRoh(o + "M\xe4rz.dat", SatzBytes(maerz)));
    // Both 0xfc and 0xfe turn into U+FFFD, so this one string stands for two files.
    const QString alike = WieQt(o + "M\xfcller.dat");

    SkriptDialoge dialoge;
    // Has to be queued before the start sequence runs, so that the ambiguous name is the first
    // choice and the name handed to StarteWillkommen() the second.
    dialoge.dateien.enqueue(alike);
    auto fenster = StarteWillkommen(dialoge, mrNo, std::optional<QString>(WieQt(o + "M\xe4rz.dat")));
    QCOMPARE(dialoge.arten(), (QStringList{"Frage", "Oeffnen", "Fehler", "Oeffnen"}));
    const QString& grund = dialoge.aufrufe[2].text;
    QVERIFY2(grund.startsWith("Der Dateiauswahl-Dialog zeigt mehrere Dateien als „" + alike + "“, weil ihre Namen "
                              "kein UTF-8 sind"), qPrintable(grund));
    // The repeated dialog opens with the refused name, so the user sees which choice was meant.
    QCOMPARE(dialoge.aufrufe[3].wahl.dateiname, alike);
    QCOMPARE(DatenBytes(), SatzBytes(maerz));

    // Saving follows the same pattern: the first reply is refused, the second names a single file.
    dialoge.dateien << alike << WieQt(o + "M\xe4rz.dat");
    fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();
    // The start sequence made calls 0 to 3, so the save dialog is call 4, the error call 5 and the
    // repeated dialog call 6.
    QCOMPARE(dialoge.arten().mid(4), (QStringList{"Speichern", "Fehler", "Speichern"}));
    QVERIFY2(dialoge.aufrufe[5].text.endsWith("Bitte die Dateien umbenennen oder einen anderen Namen wählen."),
             qPrintable(dialoge.aufrufe[5].text));
    QCOMPARE(dialoge.aufrufe[6].wahl.dateiname, alike);
    QVERIFY(!fenster->isVisible());
    QCOMPARE(LiesRoh(o + "M\xe4rz.dat"), std::optional(SatzBytes(maerz)));
    QCOMPARE(LiesRoh(o + "M\xfcller.dat"), std::optional(mueller));
    QCOMPARE(LiesRoh(o + "M\xfeller.dat"), std::optional(mueller));
    QCOMPARE(NamenIm(o), (QList<QByteArray>{"M\xe4rz.dat", "M\xfcller.dat", "M\xfeller.dat"}));
}

void TestWillkommen::beschaedigtFortsetzen_data()
{
    // Values no program writes: said once after opening, kept as the pages
    // show them (no answer, part done) and saved as such; the bytes the
    // record does not interpret are carried through.
    QTest::addColumn<QList<int>>("aussagen");  // statements with a damaged answer
    QTest::addColumn<int>("teil1");
    QTest::addColumn<int>("teil2");
    // Holds the whole message, as the test compares the complete text. The opening and closing
    // sentences are the same in all rows, and only the middle depends on the damage.
    QTest::addColumn<QString>("text");
    const QString anfang = QStringLiteral("Die Datei ist beschädigt: Sie enthält Werte, die KELMO nicht schreibt.\n\n");
    const QString ende = QStringLiteral("\n\nAlle übrigen Antworten bleiben erhalten. Beim Speichern schreibt KELMO nur gültige Werte.");
    // The numbers are those of the statements, counted from 1. The test gives them the wrong
    // values in turn: 5 gets 7, 12 gets -5 and 30 gets INT_MAX. Only 0 and 1 are proper flags, so
    // both parts are named.
    QTest::newRow("answers 7, -5 and INT_MAX, flags 2 and 255")
        << QList<int>{5, 12, 30} << 2 << 255
        << anfang + QStringLiteral("Die Aussagen 5, 12 und 30 haben keine gültige Antwort und gelten als nicht "
                                   "beantwortet.\n\nDer Vermerk „bearbeitet“ von Teil 1 und Teil 2 hat einen "
                                   "ungültigen Wert; beide Teile gelten als bearbeitet.") + ende;
    // A single statement needs the singular wording. Flag values 0 and 1 are in order, so the
    // paragraph about the parts is absent.
    QTest::newRow("one answer") << QList<int>{54} << 0 << 1
        << anfang + QStringLiteral("Aussage 54 hat keine gültige Antwort und gilt als nicht beantwortet.") + ende;
    // Part 1 has the proper value 1, so only part 2 is named, and with no damaged answer the
    // paragraph about statements is absent.
    QTest::newRow("only the flag of part 2") << QList<int>{} << 1 << 255
        << anfang + QStringLiteral("Der Vermerk „bearbeitet“ von Teil 2 hat einen ungültigen Wert; Teil 2 gilt "
                                   "als bearbeitet.") + ende;
    // The 27 statements in a row shrink to "1 bis 27", while the neighbours 40 and 41 are listed
    // singly: two in a row do not make a range.
    QList<int> viele;
    for (int n = 1; n <= 27; ++n)
        viele << n;
    viele << 40 << 41 << 50;
    QTest::newRow("runs of statements") << viele << 0 << 0
        << anfang + QStringLiteral("Die Aussagen 1 bis 27, 40, 41 und 50 haben keine gültige Antwort und gelten "
                                   "als nicht beantwortet.") + ende;
}

void TestWillkommen::beschaedigtFortsetzen()
{
    QFETCH(QList<int>, aussagen);
    QFETCH(int, teil1);
    QFETCH(int, teil2);
    QFETCH(QString, text);
    // -2 and 5 lie just outside the range from -1 for no answer up to 4. The loop takes the five
    // values in turn, so rows with fewer than four statements do not reach these two.
    const std::int32_t falsch[] = {7, -5, INT_MAX, -2, 5};
    TAntwortSatz satz = NeuerSatz();
    std::memset(satz.Reserve, 0xa5, sizeof satz.Reserve);
    satz.Rest[0] = 0x11;
    satz.Rest[1] = 0xfe;
    // Two proper answers, to statements 2 and 53, which must survive the repair. In the row with
    // runs the loop below overwrites statement 2, and 53 remains as the witness.
    satz.Antwort[1] = 3;
    satz.Antwort[52] = 0;
    for (qsizetype i = 0; i < aussagen.size(); ++i)
        satz.Antwort[aussagen[i] - 1] = falsch[i % 5];
    satz.Teil1Fertig = std::uint8_t(teil1);
    satz.Teil2Fertig = std::uint8_t(teil2);
    const QString datei = pfad(QStringLiteral("beschaedigt.dat"));
    QVERIFY(SchreibeDatei(datei, SatzBytes(satz)));

    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrNo, std::optional<QString>(datei));
    QCOMPARE(dialoge.arten(), (QStringList{QStringLiteral("Frage"), QStringLiteral("Oeffnen"), QStringLiteral("Meldung")}));
    QCOMPARE(dialoge.aufrufe[2].text, text);
    QVERIFY(fenster->isVisible());
    QCOMPARE(fenster->findChild<TBitBtn*>(QStringLiteral("button1"))->hatGlyph(), teil1 != 0);
    QCOMPARE(fenster->findChild<TBitBtn*>(QStringLiteral("button2"))->hatGlyph(), teil2 != 0);

    // The expected record differs from the file only where values were damaged: bad answers become
    // KeineAntwort, and flags become 0 or 1, so 2 and 255 both turn into 1. Reserve and Rest stay
    // as they are.
    TAntwortSatz behalten = satz;
    for (const int n : aussagen)
        behalten.Antwort[n - 1] = KeineAntwort;
    behalten.Teil1Fertig = teil1 != 0;
    behalten.Teil2Fertig = teil2 != 0;
    // The values are already put right in memory after opening, not only when the file is written.
    QCOMPARE(DatenBytes(), SatzBytes(behalten));

    // Saved back: only values KELMO writes; no further message.
    dialoge.dateien.enqueue(datei);
    fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->click();
    QVERIFY(!fenster->isVisible());
    // Frage, Oeffnen and Meldung from the start, plus Speichern.
    QCOMPARE(dialoge.arten().size(), 4);
    QCOMPARE(LiesDatei(datei), SatzBytes(behalten));
}

void TestWillkommen::speichernAbgebrochen()
{
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    auto* beenden = fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"));
    // Earlier tests may have left files in the shared folder, so the listing is compared with this
    // state and not with an empty one.
    const QStringList dateienVorher = QDir(m_ordner.path()).entryList(QDir::Files);

    // An empty optional stands for a cancelled save dialog. The question about leaving follows it,
    // and the "No" queued next keeps the window open.
    dialoge.dateien.enqueue(std::nullopt);
    dialoge.fragen.enqueue(mrNo);
    beenden->click();
    QVERIFY(fenster->isVisible());
    QCOMPARE(dialoge.arten().mid(1), (QStringList{QStringLiteral("Speichern"), QStringLiteral("Frage")}));
    QCOMPARE(dialoge.aufrufe.last().knoepfe, Knoepfe::JaNein);

    // The same way again, now with "Yes". The first round added two calls to the opening question,
    // hence mid(3) below.
    dialoge.dateien.enqueue(std::nullopt);
    dialoge.fragen.enqueue(mrYes);
    beenden->click();
    QCOMPARE(dialoge.arten().mid(3), (QStringList{QStringLiteral("Speichern"), QStringLiteral("Frage")}));
    QVERIFY(!fenster->isVisible());
    QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files), dateienVorher);
}

void TestWillkommen::schreibfehlerBehaeltAntworten()
{
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    auto* beenden = fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn1"));

    // A folder that does not exist cannot be written, not even by root.
    dialoge.dateien.enqueue(pfad(QStringLiteral("fehlt/KELMO.dat")));
    dialoge.fragen.enqueue(mrNo);
    beenden->click();
    QCOMPARE(dialoge.arten().mid(1),
             (QStringList{QStringLiteral("Speichern"), QStringLiteral("Meldung"), QStringLiteral("Frage")}));
    QCOMPARE(dialoge.aufrufe[2].text, QStringLiteral("Datei lässt sich nicht schreiben"));
    // Enter on the message and then on the question keeps the answers.
    QCOMPARE(dialoge.aufrufe[3].knoepfe, Knoepfe::JaNeinVorgabeNein);
    QVERIFY(fenster->isVisible());

    // Any other way of leaving asks as ever.
    dialoge.fragen.enqueue(mrNo);
    fenster->close();
    QCOMPARE(dialoge.aufrufe.last().knoepfe, Knoepfe::JaNein);

    // The answers are still there to be saved elsewhere.
    const QString ziel = pfad(QStringLiteral("zweiter.dat"));
    dialoge.dateien.enqueue(ziel);
    beenden->click();
    QVERIFY(!fenster->isVisible());
    // The refused leave and the failed write have not touched the record, which is saved in full
    // under another name.
    QCOMPARE(LiesDatei(ziel), SatzBytes(NeuerSatz()));
}

void TestWillkommen::schliessenFragt_data()
{
    // The value selects the branch of the lambda in schliessenFragt(), so each way of leaving goes
    // through the same checks.
    QTest::addColumn<QString>("weg");
    QTest::newRow("Abbrechen") << QStringLiteral("Abbrechen");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("title bar") << QStringLiteral("close");
}

void TestWillkommen::schliessenFragt()
{
    QFETCH(QString, weg);
    SkriptDialoge dialoge;
    auto fenster = StarteWillkommen(dialoge, mrYes);
    // Called twice, once per reply. The Esc key goes to the widget with the focus, as from a
    // keyboard, so the window has to react although a button receives the key first.
    const auto schliessen = [&] {
        if (weg == QLatin1String("Abbrechen"))
            fenster->findChild<TBitBtn*>(QStringLiteral("BitBtn2"))->click();
        else if (weg == QLatin1String("Esc"))
            QTest::keyClick(fenster->focusWidget(), Qt::Key_Escape);
        else
            fenster->close();
    };

    dialoge.fragen.enqueue(mrNo);
    schliessen();
    QVERIFY(fenster->isVisible());
    QCOMPARE(dialoge.aufrufe.last().art, QStringLiteral("Frage"));
    QCOMPARE(dialoge.aufrufe.last().text,
             QStringLiteral("Programm beenden ohne zu speichern? Zum Speichern bitte Button \"Beenden\" benutzen"));
    QCOMPARE(dialoge.aufrufe.last().knoepfe, Knoepfe::JaNein);

    dialoge.fragen.enqueue(mrYes);
    schliessen();
    QVERIFY(!fenster->isVisible());
    // The opening question and one question per attempt, but no save dialog: none of these ways
    // offers to save.
    QCOMPARE(dialoge.arten(), (QStringList{QStringLiteral("Frage"), QStringLiteral("Frage"), QStringLiteral("Frage")}));
    // "KELMO" is part of the standard save name, and no other test here leaves a file with it in
    // this folder, so a match would come from an unwanted save.
    QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files).filter(QStringLiteral("KELMO")), QStringList());
}

void TestWillkommen::aufbau()
{
    // Built directly, without the start sequence, so what is checked is the state after
    // construction.
    Tkelmo0frm fenster;
    QCOMPARE(fenster.windowTitle(), QStringLiteral("KELMO Selvaron Vandrik QXT"));
    struct Soll {
        const char* name;
        QRect lage;
        const char* text;
    };
    // Positions are x, y, width and height in pixels. An empty text skips the comparison of the
    // caption, as for the picture. The "&" in "B&eenden" makes the "e" its shortcut key.
    const Soll soll[] = {
        {"button1", {42, 24, 129, 33}, "Teil 1"},
        {"button2", {42, 72, 129, 33}, "Teil 2"},
        {"Label15", {192, 256, 320, 25}, "- manchmal"},
        {"Label14", {192, 276, 320, 25}, "- nur selten"},
        {"Label16", {192, 296, 320, 25}, "- überwiegend"},
        {"Label17", {192, 318, 320, 25}, "- fast immer."},
        {"Label8", {192, 348, 320, 25}, "Nun viel Erfolg beim Beantworten der Fragen!"},
        {"Image1", {576, 16, 153, 129}, ""},
        {"BitBtn2", {584, 272, 129, 33}, "Abbrechen"},
        {"BitBtn1", {584, 336, 129, 33}, "B&eenden"},
    };
    for (const Soll& s : soll) {
        auto* w = fenster.findChild<QWidget*>(QString::fromLatin1(s.name));
        // Stops the test here, with the name of the missing widget, before the pointer is used.
        QVERIFY2(w, s.name);
        QCOMPARE(w->geometry(), s.lage);
        if (auto* knopf = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(knopf->text(), QString::fromUtf8(s.text));
        else if (auto* text = qobject_cast<QLabel*>(w); text && *s.text)
            QCOMPARE(text->text(), QString::fromUtf8(s.text));
    }
    const QString hinweis = QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet");
    QCOMPARE(fenster.findChild<QWidget*>(QStringLiteral("button1"))->toolTip(), hinweis);
    QCOMPARE(fenster.findChild<QWidget*>(QStringLiteral("button2"))->toolTip(), hinweis);
    // The part buttons get their mark only when a part is done, whereas BitBtn1 has its picture
    // from the start.
    QVERIFY(!fenster.findChild<TBitBtn*>(QStringLiteral("button1"))->hatGlyph());
    QVERIFY(fenster.findChild<TBitBtn*>(QStringLiteral("BitBtn1"))->hatGlyph());

    // Tab order: "Teil 1", "Teil 2", "B&eenden", "Abbrechen".
    QStringList kette;
    QWidget* w = fenster.findChild<QWidget*>(QStringLiteral("button1"));
    // Qt's focus chain is a ring that also holds labels, so widgets without a focus policy are
    // skipped. The inner loop ends at the latest when it comes back to button1.
    for (int i = 0; i < 4; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        kette << w->objectName();
    }
    QCOMPARE(kette, (QStringList{"button1", "button2", "BitBtn1", "BitBtn2"}));

    // The introduction shows in full: each text fits its box, and the
    // first answer line is the last line of its box.
    for (const char* name : {"Label1", "Label2", "Label4"}) {
        auto* text = fenster.findChild<QLabel*>(QString::fromLatin1(name));
        // The height of 1000 leaves the wrapped text room to grow, so the result is the height
        // needed at the label's real width.
        const QRect noetig = text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 1000),
                                                             Qt::TextWordWrap, text->text());
        QVERIFY2(noetig.height() <= text->height(), name);
        // Less than one line may remain free. With a line spacing of 16 and a box of 100, the text
        // has to need more than 84 and at most 100 pixels.
        if (qstrcmp(name, "Label4") == 0)
            QVERIFY(noetig.height() > text->height() - text->fontMetrics().lineSpacing());
    }
    QVERIFY(fenster.findChild<QLabel*>(QStringLiteral("Label4"))->text().endsWith(QStringLiteral("\n- fast nie")));
}

QTEST_MAIN(TestWillkommen)
#include "test_willkommen.moc"
