// Who a data file stands for, by the report's rule beside the evaluation's;
// the name of a person's own file: what becomes a blank, and the numbering
// of a second person of the same name.
#include "personendatei.h"

#include <QStringList>
#include <QTest>

using namespace kelmo;

class TestPersonendatei : public QObject {
    Q_OBJECT
private slots:
    void personenName_data();
    void personenName();
    void dateiname_data();
    void dateiname();
    void freierName();
    void freieNamen_data();
    void freieNamen();
};

// The report takes only the last extension away; the evaluation's short
// name (tested with the snapshots named after it) everything from the first
// dot.
void TestPersonendatei::personenName_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kurzname");
    QTest::newRow("Titel und Umlaute") << "/kurs/Dr. Weiß-Öztürk.dat" << "Dr. Weiß-Öztürk" << "Dr";
    QTest::newRow("zwei Endungen") << "Meier.alt.dat" << "Meier.alt" << "Meier";
    QTest::newRow("ohne Endung") << "kurs/Meier" << "Meier" << "Meier";
    QTest::newRow("Punkt im Ordner") << "kurs.2024/Meier" << "Meier" << "Meier";
    QTest::newRow("versteckt") << ".dat" << ".dat" << "";
    QTest::newRow("wie eine Option") << "./--pdf" << "--pdf" << "--pdf";
}

void TestPersonendatei::personenName()
{
    QFETCH(QString, datei);
    QFETCH(QString, name);
    QFETCH(QString, kurzname);
    QCOMPARE(PersonenName(datei), name);
    QCOMPARE(KurznameAus(datei), kurzname);
}

void TestPersonendatei::dateiname_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("basis");
    QTest::newRow("plain") << QStringLiteral("Dr. Weiß-Öztürk") << QStringLiteral("Dr. Weiß-Öztürk");
    QTest::newRow("blanks at the ends") << QStringLiteral("  Anna Meier \t") << QStringLiteral("Anna Meier");
    QTest::newRow("line break and escape") << QStringLiteral("Anna\nMeier\x1b[31m") << QStringLiteral("Anna Meier [31m");
    QTest::newRow("direction override") << QStringLiteral("Anna\u202eMeier") << QStringLiteral("Anna Meier");
    QTest::newRow("path") << QStringLiteral("../etc/passwd") << QStringLiteral("etc passwd");
    QTest::newRow("nothing left") << QStringLiteral(" \n\u2028 ") << QString();
    // No person's file is hidden.
    QTest::newRow("dot first") << QStringLiteral(".Meier") << QStringLiteral("Meier");
    QTest::newRow("dots and blanks first") << QStringLiteral(" . .\t.Meier.") << QStringLiteral("Meier.");
    QTest::newRow("dots only") << QStringLiteral("..") << QString();
}

void TestPersonendatei::dateiname()
{
    QFETCH(QString, name);
    QFETCH(QString, basis);
    QCOMPARE(PersonenDateiname(name), basis);
}

void TestPersonendatei::freierName()
{
    QStringList belegt;
    const auto frei = [&belegt](const QString& basis) {
        const QString name = FreierDateiname(basis, QStringLiteral("dat"),
                                             [&belegt](const QString& n) { return belegt.contains(n); });
        belegt << name;
        return name;
    };
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier.dat"));
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier (2).dat"));
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier (3).dat"));
    QCOMPARE(frei(QStringLiteral("Anna Meier (2)")), QStringLiteral("Anna Meier (2) (2).dat"));

    // Names longer than a folder entry may be (255 bytes): the middle of the
    // base gives way to "…", between two characters as a reader sees them;
    // its end, the number and the ending stay.
    const QString lang(300, u'x');
    QCOMPARE(frei(lang), QString(232, u'x') + "…" + QString(16, u'x') + ".dat");
    QCOMPARE(frei(lang), QString(228, u'x') + "…" + QString(16, u'x') + " (2).dat");
    const QString umlaute(200, u'ü');  // two bytes each
    QCOMPARE(frei(umlaute), QString(108, u'ü') + "…" + QString(16, u'ü') + ".dat");
    QString zerlegt;  // e and a combining accent: three bytes, one character
    for (int i = 0; i < 100; ++i)
        zerlegt += QStringLiteral("e\u0301");
    QCOMPARE(frei(zerlegt), zerlegt.left(2 * 66) + "…" + zerlegt.right(2 * 16) + ".dat");
    QCOMPARE(frei(QString(250, u'L') + " (1)"), QString(232, u'L') + "…" + QString(12, u'L') + " (1).dat");
}

// A group's files: the name a file gives as it stands is its own; what the
// rule changed is numbered around it.
void TestPersonendatei::freieNamen_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("dateien");
    QTest::newRow("plain") << QStringList{"Meier", "Schulz"} << QStringList{"Meier.pdf", "Schulz.pdf"};
    QTest::newRow("dot first, and a real second Meier")
        << QStringList{".Meier", "Meier", "Meier (2)"} << QStringList{"Meier (3).pdf", "Meier.pdf", "Meier (2).pdf"};
    QTest::newRow("slash") << QStringList{"a/b", "a b"} << QStringList{"a b (2).pdf", "a b.pdf"};
    QTest::newRow("nothing left") << QStringList{"..", "x"} << QStringList{"(ohne Namen).pdf", "x.pdf"};
}

void TestPersonendatei::freieNamen()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, dateien);
    QCOMPARE(FreieDateinamen(namen, QStringLiteral("pdf")), dateien);
}

QTEST_APPLESS_MAIN(TestPersonendatei)
#include "test_personendatei.moc"
