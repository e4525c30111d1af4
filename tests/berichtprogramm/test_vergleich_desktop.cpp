// The comparison's way through its dialogs: both rounds chosen as folders
// in the rounds' dialog, the group's questions as the report's, the offered
// PDF name beside the later round, one PDF per person, the closing message
// naming them and the people of one round only; when "Weiter" is enabled;
// and choices the dialog refuses while staying open.
#include "VergleichDesktop.h"
#include "satzdatei.h"
#include "skriptdialoge.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;
using test::SatzMit;
using test::SchreibeSatz;

class TestVergleichDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zweiOrdner();
    void weiterNurBeiGleicherArt_data();
    void weiterNurBeiGleicherArt();
    void abgelehnteWahl_data();
    void abgelehnteWahl();

private:
    QString pfad(const QString& name) const { return m_ordner->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_ordner;
};

void TestVergleichDesktop::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    // The seminar the form remembers goes to this test's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ordner->path());
    QVERIFY(QDir().mkpath(pfad("mai")) && QDir().mkpath(pfad("juli")));
    for (const char* name : {"mai/Anna.dat", "mai/Bert.dat", "mai/Alt.dat"})
        QVERIFY(SchreibeSatz(pfad(name), SatzMit(1)));
    for (const char* name : {"juli/Anna.dat", "juli/Bert.dat"})
        QVERIFY(SchreibeSatz(pfad(name), SatzMit(3)));
}

namespace {

QPushButton* knopf(QWidget* fenster, const char* name)
{
    auto* k = fenster->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!k)
        qFatal("no button %s", name);
    return k;
}

}  // namespace

void TestVergleichDesktop::zweiOrdner()
{
    SkriptDialoge dialoge;
    dialoge.dateien << pfad("mai") << pfad("juli") << pfad("vergleich.pdf") << pfad("vergleich.csv");
    // Not anonymous, all in the group's figures, one PDF per person, a CSV as well.
    dialoge.fragen << mrNo << mrNo << mrYes << mrYes;
    BeiModalemFenster([&](QWidget* wahl) {
        knopf(wahl, "vorherOrdner")->click();
        // Keyboard users go on from where the choice leaves the focus.
        QCOMPARE(wahl->focusWidget(), knopf(wahl, "nachherOrdner"));
        knopf(wahl, "nachherOrdner")->click();
        QCOMPARE(wahl->focusWidget(), knopf(wahl, "weiter"));
        knopf(wahl, "weiter")->click();
    });

    QCOMPARE(bericht::VergleichDesktopAblauf(), 1);  // Alt is in one round only
    QCOMPARE(dialoge.arten(), (QStringList{"Ordner", "Ordner", "Frage", "Frage", "Speichern", "Frage", "Frage",
                                           "Speichern", "Ausfuellen", "Abschluss"}));
    // Each round's dialog says which round it is; the second starts beside the first.
    QVERIFY(dialoge.aufrufe[0].wahl.titel.startsWith("Vorher:"));
    QVERIFY(dialoge.aufrufe[1].wahl.titel.startsWith("Nachher:"));
    QCOMPARE(QDir(dialoge.aufrufe[1].wahl.ordner), QDir(m_ordner->path()));
    // The group's questions as the report asks them, in the comparison's words.
    const QString& anonym = dialoge.aufrufe[2].text;
    QVERIFY2(anonym.startsWith("Soll der Vergleich anonym sein") && anonym.contains("im Vergleich und in der Tabelle")
                 && !anonym.contains("Bericht"),
             qPrintable(anonym));
    QVERIFY2(dialoge.aufrufe[3].text.startsWith("Sollen nur Personen, die beide Male alle Aussagen beantwortet haben"),
             qPrintable(dialoge.aufrufe[3].text));
    QCOMPARE(dialoge.aufrufe[4].wahl.dateiname, pfad("KELMO-Vergleich.pdf"));
    const QString ordner = pfad("vergleich – je Person");
    QVERIFY2(dialoge.aufrufe[5].text.startsWith("Soll außerdem jede Person ihren eigenen Vergleich als PDF-Datei")
                 && dialoge.aufrufe[5].text.contains(QDir::toNativeSeparators(ordner)),
             qPrintable(dialoge.aufrufe[5].text));
    // Each question on a line of its own and what it means below.
    for (const auto& aufruf : dialoge.aufrufe)
        if (aufruf.art == QLatin1String("Frage")) {
            const qsizetype ende = aufruf.text.indexOf(QLatin1Char('?')) + 1;
            QVERIFY2(ende > 0 && (ende == aufruf.text.size() || aufruf.text.mid(ende).startsWith("\n\n")),
                     qPrintable(aufruf.text));
        }
    QVERIFY(QFile::exists(pfad("vergleich.pdf")) && QFile::exists(pfad("vergleich.csv")));
    QCOMPARE(QDir(ordner).entryList(QDir::Files), (QStringList{"Anna.pdf", "Bert.pdf"}));
    const Abschlussmeldung& meldung = dialoge.aufrufe.last().abschluss;
    QVERIFY(meldung.warnung);
    const QString& text = meldung.text;
    QVERIFY2(text.startsWith("Der Vergleich ist geschrieben:"), qPrintable(text));
    QVERIFY2(text.contains("für 2 Personen"), qPrintable(text));
    QVERIFY2(text.contains("nur vorher: Alt"), qPrintable(text));
    QVERIFY2(text.contains("Je Person ein eigener Vergleich (2 Dateien) im Ordner:\n" + QDir::toNativeSeparators(ordner)),
             qPrintable(text));
}

// Which choices of the two rounds "Weiter" accepts: two of a kind only.
void TestVergleichDesktop::weiterNurBeiGleicherArt_data()
{
    QTest::addColumn<QString>("vorher");  // "Datei", "Ordner" or empty: not chosen
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<bool>("weiter");
    QTest::addColumn<QString>("hinweis");
    QTest::newRow("nichts") << "" << "" << false << "Bitte für vorher und nachher";
    QTest::newRow("nur vorher") << "Ordner" << "" << false << "Nachher fehlt noch (wie vorher ein Ordner).";
    QTest::newRow("nur nachher") << "" << "Datei" << false << "Vorher fehlt noch (wie nachher eine Datendatei).";
    QTest::newRow("Datei, Ordner") << "Datei" << "Ordner" << false << "Vorher ist eine Datei, nachher ein Ordner";
    QTest::newRow("Ordner, Datei") << "Ordner" << "Datei" << false << "Vorher ist ein Ordner, nachher eine Datei";
    QTest::newRow("zwei Dateien") << "Datei" << "Datei" << true << "Zwei Datendateien";
    QTest::newRow("zwei Ordner") << "Ordner" << "Ordner" << true << "Zwei Ordner";
}

void TestVergleichDesktop::weiterNurBeiGleicherArt()
{
    QFETCH(QString, vorher);
    QFETCH(QString, nachher);
    QFETCH(bool, weiter);
    QFETCH(QString, hinweis);
    SkriptDialoge dialoge;
    bericht::Rundenwahl wahl;
    const auto waehle = [&](const QString& runde, const QString& art, const char* ordner, const char* datei) {
        if (art.isEmpty())
            return;
        dialoge.dateien << pfad(art == "Ordner" ? ordner : datei);
        knopf(&wahl, qPrintable(runde + art))->click();
    };
    waehle("vorher", vorher, "mai", "mai/Anna.dat");
    waehle("nachher", nachher, "juli", "juli/Anna.dat");
    QCOMPARE(knopf(&wahl, "weiter")->isEnabled(), weiter);
    const QString text = wahl.findChild<QLabel*>("hinweis")->text();
    QVERIFY2(text.startsWith(hinweis), qPrintable(text));
    // The folder dialog is a real one of the seam, with the round in its caption.
    if (vorher == "Ordner") {
        QCOMPARE(dialoge.aufrufe[0].art, QString("Ordner"));
        QVERIFY(dialoge.aufrufe[0].wahl.titel.startsWith("Vorher: Ordner"));
    }
}

// Choices that cannot be compared: the message, then the dialog still open
// for another choice; cancelled there, nothing is written.
void TestVergleichDesktop::abgelehnteWahl_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("niemand in beiden") << "mai" << "sept" << "";
    QTest::newRow("Ordner ohne Datendatei") << "mai" << "leer" << "keine Datendatei";
    QTest::newRow("derselbe Ordner") << "mai" << "mai" << "derselbe Ordner";
}

void TestVergleichDesktop::abgelehnteWahl()
{
    QFETCH(QString, vorher);
    QFETCH(QString, nachher);
    QFETCH(QString, meldung);
    QVERIFY(QDir().mkpath(pfad("leer")) && QDir().mkpath(pfad("sept")));
    QVERIFY(SchreibeSatz(pfad("sept/Carla.dat"), SatzMit(3)));
    SkriptDialoge dialoge;
    dialoge.dateien << pfad(vorher) << pfad(nachher);
    bool nochOffen = false;
    BeiModalemFenster([&](QWidget* wahl) {
        knopf(wahl, "vorherOrdner")->click();
        knopf(wahl, "nachherOrdner")->click();
        knopf(wahl, "weiter")->click();
        nochOffen = wahl->isVisible();
        qobject_cast<QDialog*>(wahl)->reject();
    });
    QCOMPARE(bericht::VergleichDesktopAblauf(), 0);
    QVERIFY(nochOffen);
    QCOMPARE(dialoge.arten().last(), QString("Fehler"));
    const QString text = dialoge.aufrufe.last().text;
    if (meldung.isEmpty())
        QVERIFY2(text.contains("Keine Person kommt in beiden Runden vor") && text.contains("nur vorher: Alt")
                     && text.contains("nur nachher: Carla"),
                 qPrintable(text));
    else
        QVERIFY2(text.contains(meldung), qPrintable(text));
    QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{});
}

QTEST_MAIN(TestVergleichDesktop)
#include "test_vergleich_desktop.moc"
