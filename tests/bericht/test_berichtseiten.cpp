// The report's pages as the layout engine sets them: no text wider or
// taller than its cell and no word broken inside itself, with names longer
// than a column has room for, in every kind of document.
#include "PdfBericht.h"
#include "PdfSatz.h"
#include "Vergleich.h"
#include "bewertung.h"
#include "satzdatei.h"

#include <QBuffer>
#include <QTest>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

namespace {

// Names that need more than a column: with the same beginning, so that a
// cut would make two people look alike.
const QStringList LangeNamen{
    QStringLiteral("Dr. Franziska Meyer-Obermann-Schwarzenbach"),
    QStringLiteral("Hans-Peter Meyer-Oberländer von Hohenstein"),
    QStringLiteral("Hans-Peter Meyer-Oberländer von Hohenfels"),
    QStringLiteral("Anna Schulz"),
    QStringLiteral("Prof. Dr. Karl-Theodor Maria Nikolaus Johann Jacob Philipp Franz Joseph Sylvester"),
};

// Builds a person without reading a file. versatz shifts the cycle of answers, so people whose
// offsets differ modulo 5 answer differently; halb leaves the statements after 27 unanswered.
Person person(const QString& name, int versatz, bool halb = false)
{
    Person p;
    p.name = name;
    p.datei = QStringLiteral("/kurs/") + name + QStringLiteral(".dat");
    p.stand = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    for (int n = 1; n <= AnzahlAussagen; ++n)
        p.antwort[n - 1] = halb && n > 27 ? -1 : (n + versatz) % 5;
    // The percentages come from the same functions that score a real record, so they always match
    // the answers set above.
    const auto summen = SummenVon(SatzAus(p.antwort));
    for (int k = 0; k < AnzahlBereiche; ++k)
        p.prozent[k] = ProzentAus(summen[k]);
    return p;
}

// The long names come first, so a group of one already has a name too wide for a column. Every
// fourth person is incomplete: in a group of 5 that is index 3, Anna Schulz.
QList<Person> gruppe(int anzahl)
{
    QList<Person> personen;
    for (int i = 0; i < anzahl; ++i)
        personen << person(i < LangeNamen.size() ? LangeNamen[i] : QStringLiteral("Person Nummer %1").arg(i), i,
                           i % 4 == 3);
    return personen;
}

// Turns the overflows into the failure message, one line each with the text, its size and the
// cell's size, so that one run shows them all.
QString liste(const QList<Ueberlauf>& ueberlaeufe)
{
    QStringList zeilen;
    for (const Ueberlauf& u : ueberlaeufe)
        zeilen << QStringLiteral("„%1“ %2 x %3 in %4 x %5%6")
                      .arg(u.text)
                      .arg(u.groesse.width() / 10)
                      .arg(u.groesse.height() / 10)
                      .arg(u.zelle.width() / 10)
                      .arg(u.zelle.height() / 10)
                      .arg(u.wortGebrochen ? QStringLiteral(", Wort gebrochen") : QString());
    return zeilen.join(QLatin1Char('\n'));
}

}  // namespace

class TestBerichtseiten : public QObject {
    Q_OBJECT
private slots:
    void jedeZelleHaeltIhrenText_data();
    void jedeZelleHaeltIhrenText();
};

// The last two columns are never true together, as the comparison branch of the test does not read
// nurVollstaendige.
void TestBerichtseiten::jedeZelleHaeltIhrenText_data()
{
    QTest::addColumn<int>("personen");
    QTest::addColumn<bool>("anonym");
    QTest::addColumn<bool>("nurVollstaendige");
    QTest::addColumn<bool>("vergleich");
    QTest::newRow("eine Person") << 1 << false << false << false;
    QTest::newRow("Gruppe") << 5 << false << false << false;
    QTest::newRow("Gruppe nur vollständige") << 5 << false << true << false;
    QTest::newRow("Gruppe anonym") << 5 << true << false << false;
    QTest::newRow("45 Personen über Seiten") << 45 << false << false << false;
    QTest::newRow("Vergleich") << 5 << false << false << true;
    QTest::newRow("Vergleich einer Person") << 1 << false << false << true;
}

void TestBerichtseiten::jedeZelleHaeltIhrenText()
{
    QFETCH(int, personen);
    QFETCH(bool, anonym);
    QFETCH(bool, nurVollstaendige);
    QFETCH(bool, vergleich);
    QList<Ueberlauf> ueberlaeufe;
    // The observer writes into a local list through a reference, so it must be removed before this
    // function returns.
    Textsatz::beobachten([&ueberlaeufe](const Ueberlauf& u) { ueberlaeufe << u; });
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString fehler;
    bool gut;
    if (vergleich) {
        QList<PersonVergleich> vergleiche;
        Gruppenvergleich summe;
        for (const Person& p : gruppe(personen)) {
            // The first set of answers has offset 2 and is complete, the second is the group's
            // own. For index 2 both are the same, which covers a comparison without change; for
            // index 3 the second is incomplete.
            vergleiche << Vergleichen(p.name, person(p.name, 2), p);
            summe.hinzu(vergleiche.last());
        }
        VergleichForm form;
        form.anonym = anonym;
        gut = VergleichPdfSchreiben(&pdf, vergleiche, summe, form, {}, fehler);
    } else {
        PdfForm form;
        form.anonym = anonym;
        form.nurVollstaendige = nurVollstaendige;
        gut = PdfSchreiben(&pdf, gruppe(personen), form, {}, fehler);
    }
    // Has to come before the checks: a failing QVERIFY2 returns at once and would leave an
    // observer that refers to a destroyed list.
    Textsatz::beobachten({});
    QVERIFY2(gut, qPrintable(fehler));
    // An empty list of overflows means little if nothing was written, so the output must at least
    // begin as a PDF.
    QVERIFY(pdf.data().startsWith("%PDF-"));
    QVERIFY2(ueberlaeufe.isEmpty(), qPrintable(liste(ueberlaeufe)));
}

// Setting text needs fonts, and Qt offers these only with a GUI application, so the guiless main
// would not do.
QTEST_MAIN(TestBerichtseiten)
#include "test_berichtseiten.moc"
