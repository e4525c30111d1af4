// The name of a person's own file: what becomes a blank, and the numbering
// of a second person of the same name.
#include "personendatei.h"

#include <QStringList>
#include <QTest>

using namespace kelmo;

// Both functions work on strings alone. PersonenDateiname turns a person's name into a usable base
// name, and FreierDateiname adds the ending and, if needed, a number.
class TestPersonendatei : public QObject {
    Q_OBJECT
private slots:
    void dateiname_data();
    void dateiname();
    void freierName();
};

void TestPersonendatei::dateiname_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("basis");
    QTest::newRow("plain") << QStringLiteral("Dr. Weiß-Öztürk") << QStringLiteral("Dr. Weiß-Öztürk");
    QTest::newRow("blanks at the ends") << QStringLiteral("  Anna Meier \t") << QStringLiteral("Anna Meier");
    // The line break and the escape character each become a blank, while the printable rest of the
    // sequence stays.
    QTest::newRow("line break and escape") << QStringLiteral("Anna\nMeier\x1b[31m") << QStringLiteral("Anna Meier [31m");
    QTest::newRow("direction override") << QStringLiteral("Anna\u202eMeier") << QStringLiteral("Anna Meier");
    // Both slashes become blanks, so the result cannot lead into another folder; dots are kept.
    QTest::newRow("path") << QStringLiteral("../etc/passwd") << QStringLiteral(".. etc passwd");
    // Blanks from replaced characters are trimmed too, so the result can be empty and callers have
    // to expect that.
    QTest::newRow("nothing left") << QStringLiteral(" \n\u2028 ") << QString();
}

void TestPersonendatei::dateiname()
{
    QFETCH(QString, name);
    QFETCH(QString, basis);
    QCOMPARE(PersonenDateiname(name), basis);
}

// The calls build on each other, since every name handed out counts as taken afterwards.
void TestPersonendatei::freierName()
{
    QStringList belegt;
    const auto frei = [&belegt](const QString& basis) {
        // The check receives the name with its ending, the form in which belegt stores it.
        const QString name = FreierDateiname(basis, QStringLiteral("dat"),
                                             [&belegt](const QString& n) { return belegt.contains(n); });
        belegt << name;
        return name;
    };
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier.dat"));
    // Numbering starts at 2; the first person has no number.
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier (2).dat"));
    QCOMPARE(frei(QStringLiteral("Anna Meier")), QStringLiteral("Anna Meier (3).dat"));
    // A number already in the base is ordinary text: it is not counted on but gets its own "(2)".
    QCOMPARE(frei(QStringLiteral("Anna Meier (2)")), QStringLiteral("Anna Meier (2) (2).dat"));
}

QTEST_APPLESS_MAIN(TestPersonendatei)
#include "test_personendatei.moc"
