// The comparison's way through its dialogs: both rounds chosen, the offered
// PDF name beside the later round, the closing message naming the people of
// one round only; and two rounds without a person in common.
#include "BerichtDesktop.h"
#include "satzdatei.h"
#include "skriptdialoge.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kelmo;
using test::SatzMit;
using test::SchreibeSatz;

class TestVergleichDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zweiOrdner();
    void niemandInBeiden();

private:
    QString pfad(const QString& name) const { return m_ordner->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_ordner;
};

void TestVergleichDesktop::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(pfad("mai")) && QDir().mkpath(pfad("juli")));
    for (const char* name : {"mai/Anna.dat", "mai/Bert.dat", "mai/Alt.dat"})
        QVERIFY(SchreibeSatz(pfad(name), SatzMit(1)));
    for (const char* name : {"juli/Anna.dat", "juli/Bert.dat"})
        QVERIFY(SchreibeSatz(pfad(name), SatzMit(3)));
}

void TestVergleichDesktop::zweiOrdner()
{
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("mai/Alt.dat"), pfad("mai/Anna.dat"), pfad("mai/Bert.dat")}
                        << QStringList{pfad("juli/Anna.dat"), pfad("juli/Bert.dat")};
    dialoge.dateien << pfad("vergleich.pdf") << pfad("vergleich.csv");
    dialoge.fragen << mrNo << mrYes;  // not anonymous; a CSV as well
    // The closing message, passing by the progress dialog a busy machine shows first.
    QString text;
    std::function<void(QWidget*)> schliessen = [&](QWidget* fenster) {
        if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
            text = box->text();
            box->reject();
        } else {
            BeiModalemFenster(schliessen, fenster);
        }
    };
    BeiModalemFenster(schliessen);

    QCOMPARE(bericht::VergleichDesktopAblauf(), 1);  // Alt is in one round only
    QCOMPARE(dialoge.arten(),
             (QStringList{"OeffnenMehrere", "OeffnenMehrere", "Frage", "Speichern", "Frage", "Speichern"}));
    // Each round's dialog says which round it is; the second starts beside the first.
    QVERIFY(dialoge.aufrufe[0].wahl.titel.startsWith("Vorher:"));
    QVERIFY(dialoge.aufrufe[1].wahl.titel.startsWith("Nachher:"));
    QCOMPARE(QDir(dialoge.aufrufe[1].wahl.ordner), QDir(m_ordner->path()));
    QVERIFY(dialoge.aufrufe[2].text.startsWith("Soll der Vergleich anonym sein"));
    QCOMPARE(dialoge.aufrufe[3].wahl.dateiname, pfad("KELMO-Vergleich.pdf"));
    QVERIFY(QFile::exists(pfad("vergleich.pdf")) && QFile::exists(pfad("vergleich.csv")));
    QVERIFY2(text.startsWith("Der Vergleich ist geschrieben:"), qPrintable(text));
    QVERIFY2(text.contains("für 2 Personen"), qPrintable(text));
    QVERIFY2(text.contains("nur vorher: Alt"), qPrintable(text));
}

void TestVergleichDesktop::niemandInBeiden()
{
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("mai/Alt.dat"), pfad("mai/Anna.dat")}
                        << QStringList{pfad("juli/Bert.dat")};
    QCOMPARE(bericht::VergleichDesktopAblauf(), 1);
    QCOMPARE(dialoge.arten(), (QStringList{"OeffnenMehrere", "OeffnenMehrere", "Fehler"}));
    const QString text = dialoge.aufrufe.last().text;
    QVERIFY2(text.contains("Keine Person kommt in beiden Runden vor") && text.contains("nur nachher: Bert"),
             qPrintable(text));
    QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{});
}

QTEST_MAIN(TestVergleichDesktop)
#include "test_vergleich_desktop.moc"
