// The desktop mode's way through its dialogs: cancelling at any step, an
// output named like an input, and the closing message.
#include "BerichtDesktop.h"
#include "DesktopSchritte.h"
#include "kelmoGLOBAL.h"
#include "satzdatei.h"
#include "skriptdialoge.h"
#include "startordner.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace kelmo;
using namespace kelmo::test;

namespace {

// A record with every answer "manchmal".
QByteArray satz() { return SatzBytes(SatzMit(2)); }

QStringList dateienIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT
public slots:
    void geoeffnet(const QUrl& url) { m_geoeffnet << url; }

private slots:
    void init();
    void cleanup();
    void abbrechen_data();
    void abbrechen();
    void eingabeAlsZiel();
    void abschluss();
    void gruppenWahl();
    void nichtsLesbar();
    void ausgabeFehler_data();
    void ausgabeFehler();
    void seminarGemerkt();
    void keinUtf8();
    void langeListen();
    void abbrechenJePerson();

private:
    QString pfad(const QString& name) const { return m_ordner->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_ordner;
    QList<QUrl> m_geoeffnet;
};

void TestDesktop::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    // The seminar the form remembers goes to this test's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ordner->path());
    QVERIFY(SchreibeDatei(pfad(QStringLiteral("a.dat")), satz()));
    QVERIFY(SchreibeDatei(pfad(QStringLiteral("b.dat")), satz()));
    m_geoeffnet.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geoeffnet");
}

void TestDesktop::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // By the names it holds: Qt cannot remove a file whose name is no UTF-8.
    std::error_code fehler;
    std::filesystem::remove_all(m_ordner->path().toStdString(), fehler);
}

// Each row answers the dialogs up to one that is cancelled: the run ends
// there, with status 0 and no file written.
void TestDesktop::abbrechen_data()
{
    QTest::addColumn<bool>("gewaehlt");   // files chosen in the open dialog
    QTest::addColumn<QList<int>>("fragen");
    QTest::addColumn<int>("speichern");   // save dialogs confirmed before the cancelled step
    QTest::addColumn<int>("wahl");        // the order of who stands where; -1 cancels
    QTest::addColumn<QStringList>("arten");
    const QString o = QStringLiteral("OeffnenMehrere"), f = QStringLiteral("Frage"), s = QStringLiteral("Speichern"),
                  w = QStringLiteral("Wahl");
    QTest::newRow("Datendateien") << false << QList<int>{} << 0 << 0 << QStringList{o};
    QTest::newRow("Gruppenfrage") << true << QList<int>{mrCancel} << 0 << 0 << QStringList{o, f};
    QTest::newRow("Anonymfrage") << true << QList<int>{mrYes, mrCancel} << 0 << 0 << QStringList{o, f, f};
    QTest::newRow("Vollständigfrage") << true << QList<int>{mrYes, mrNo, mrCancel} << 0 << 0 << QStringList{o, f, f, f};
    QTest::newRow("Sortierung") << true << QList<int>{mrYes, mrNo, mrNo} << 0 << -1 << QStringList{o, f, f, f, w};
    QTest::newRow("PDF-Name") << true << QList<int>{mrYes, mrNo, mrNo} << 0 << 0 << QStringList{o, f, f, f, w, s};
    QTest::newRow("Je-Person-Frage") << true << QList<int>{mrYes, mrNo, mrNo, mrCancel} << 1 << 0
                                     << QStringList{o, f, f, f, w, s, f};
    QTest::newRow("Tabellenfrage") << true << QList<int>{mrYes, mrNo, mrNo, mrNo, mrCancel} << 1 << 0
                                   << QStringList{o, f, f, f, w, s, f, f};
    QTest::newRow("Tabellenname") << true << QList<int>{mrYes, mrNo, mrNo, mrNo, mrYes} << 1 << 0
                                  << QStringList{o, f, f, f, w, s, f, f, s};
    // Anonymous: the key's question after the table's, then its name.
    QTest::newRow("Schlüsselfrage") << true << QList<int>{mrYes, mrYes, mrNo, mrNo, mrNo, mrCancel} << 1 << 0
                                    << QStringList{o, f, f, f, w, s, f, f, f};
    QTest::newRow("Schlüsselname") << true << QList<int>{mrYes, mrYes, mrNo, mrNo, mrNo, mrYes} << 1 << 0
                                   << QStringList{o, f, f, f, w, s, f, f, f, s};
}

void TestDesktop::abbrechen()
{
    QFETCH(bool, gewaehlt);
    QFETCH(QList<int>, fragen);
    QFETCH(int, speichern);
    QFETCH(int, wahl);
    QFETCH(QStringList, arten);
    SkriptDialoge dialoge;
    dialoge.wahlen << wahl;
    dialoge.dateilisten << (gewaehlt ? QStringList{pfad("a.dat"), pfad("b.dat")} : QStringList{});
    for (int antwort : fragen)
        dialoge.fragen << antwort;
    for (int i = 0; i < speichern; ++i)
        dialoge.dateien << pfad(QStringLiteral("bericht.pdf"));
    dialoge.dateien << std::nullopt;

    QCOMPARE(bericht::DesktopAblauf(), 0);
    QCOMPARE(dialoge.arten(), arten);
    QCOMPARE(dateienIn(m_ordner->path()), (QStringList{"a.dat", "b.dat"}));
}

// A data file chosen as the PDF is refused and the dialog comes again, with
// the dialogs' presets on the way: start folder, offered names, filters.
void TestDesktop::eingabeAlsZiel()
{
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("a.dat")};
    dialoge.dateien << pfad("a.dat") << std::nullopt;
    QCOMPARE(bericht::DesktopAblauf(), 0);

    QCOMPARE(dialoge.arten(), (QStringList{"OeffnenMehrere", "Speichern", "Fehler", "Speichern"}));
    const DateiWahl& daten = dialoge.aufrufe[0].wahl;
    QCOMPARE(daten.ordner, Startordner());
    QVERIFY(daten.nurVorhandene);
    QVERIFY(daten.filter.contains("*.dat"));
    const DateiWahl& pdf = dialoge.aufrufe[1].wahl;
    QCOMPARE(pdf.dateiname, pfad("a.pdf"));
    QVERIFY(pdf.ueberschreibenFragen);
    QVERIFY(dialoge.aufrufe[2].text.contains("a.dat"));
    QCOMPARE(dialoge.aufrufe[3].wahl.dateiname, pfad("a.dat"));
    QFile a(pfad("a.dat"));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), satz());
}

// Two readable files, a short one and a link to the first: the report is
// written, the message names the short file with its reason and the link
// as counted once, and "&PDF öffnen" hands the PDF to
// the desktop as a file URL.
void TestDesktop::abschluss()
{
    QVERIFY(SchreibeDatei(pfad("kurz.dat"), QByteArray(100, '\0')));
    QVERIFY(QFile::link(pfad("a.dat"), pfad("verweis.dat")));
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("a.dat"), pfad("kurz.dat"), pfad("b.dat"), pfad("verweis.dat")};
    dialoge.fragen << mrNo << mrNo << mrNo << mrYes;  // the group summary only, with names, all; a CSV as well
    dialoge.wahlen << 0;                              // by name
    dialoge.dateien << pfad("gruppe.pdf") << pfad("gruppe.csv");
    dialoge.abschluesse << true;  // "&PDF öffnen"

    QCOMPARE(bericht::DesktopAblauf(), 1);
    QCOMPARE(dialoge.arten().last(), QStringLiteral("Abschluss"));
    const Abschlussmeldung& meldung = dialoge.aufrufe.last().abschluss;
    QCOMPARE(meldung.aktion, QStringLiteral("&PDF öffnen"));
    QVERIFY(meldung.warnung);
    QVERIFY(meldung.details.isEmpty());
    const QString& text = meldung.text;
    QCOMPARE(dialoge.aufrufe[7].wahl.dateiname, pfad("gruppe.csv"));  // offered beside the PDF
    QCOMPARE(dateienIn(m_ordner->path()),
             (QStringList{"a.dat", "b.dat", "gruppe.csv", "gruppe.pdf", "kurz.dat", "verweis.dat"}));
    QVERIFY2(text.contains(QDir::toNativeSeparators(pfad("gruppe.pdf"))), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(pfad("gruppe.csv"))), qPrintable(text));
    QVERIFY2(text.contains("Gruppenübersicht für 2 Personen"), qPrintable(text));
    QVERIFY2(text.contains("kurz.dat") && text.contains("100"), qPrintable(text));
    QVERIFY2(text.contains("„" + pfad("verweis.dat") + "“ ist dieselbe Datei wie „" + pfad("a.dat") + "“"),
             qPrintable(text));
    QCOMPARE(m_geoeffnet, QList<QUrl>{QUrl::fromLocalFile(pfad("gruppe.pdf"))});
}

// The group's choices: anonymous, complete questionnaires only, who stands
// where by the weakest category, one file per person in a folder beside the
// PDF, and the key beside it, both named in the closing message.
void TestDesktop::gruppenWahl()
{
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("a.dat"), pfad("b.dat")};
    // Pages, anonymous, complete only, per person; no CSV; a key.
    dialoge.fragen << mrYes << mrYes << mrYes << mrYes << mrNo << mrYes;
    dialoge.wahlen << 2;
    dialoge.dateien << pfad("gruppe.pdf") << pfad("gruppe – Schlüssel.csv");
    QCOMPARE(bericht::DesktopAblauf(), 0);
    QCOMPARE(dialoge.arten().last(), QStringLiteral("Abschluss"));
    QVERIFY(!dialoge.aufrufe.last().abschluss.warnung);
    const QString& text = dialoge.aufrufe.last().text;
    QVERIFY(dialoge.aufrufe[4].text.contains("Wer steht wo"));
    const QString ordner = pfad("gruppe – je Person");
    QVERIFY2(dialoge.aufrufe[6].text.contains(QDir::toNativeSeparators(ordner)), qPrintable(dialoge.aufrufe[6].text));
    QCOMPARE(dialoge.aufrufe[9].wahl.dateiname, pfad("gruppe – Schlüssel.csv"));  // offered beside the PDF
    QCOMPARE(dateienIn(ordner), (QStringList{"Person 1.pdf", "Person 2.pdf"}));
    QVERIFY2(text.contains(QDir::toNativeSeparators(ordner)) && text.contains("2 Dateien"), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(pfad("gruppe – Schlüssel.csv"))), qPrintable(text));
    // Each question on a line of its own and what it means below: two
    // sentences on one line make a box across the screen.
    for (const SkriptDialoge::Aufruf& aufruf : dialoge.aufrufe)
        if (aufruf.art == QLatin1String("Frage") || aufruf.art == QLatin1String("Wahl")) {
            const qsizetype ende = aufruf.text.indexOf(QLatin1Char('?')) + 1;
            QVERIFY2(ende > 0 && (ende == aufruf.text.size() || aufruf.text.mid(ende).startsWith("\n\n")),
                     qPrintable(aufruf.text));
        }
    QFile schluessel(pfad("gruppe – Schlüssel.csv"));
    QVERIFY(schluessel.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(schluessel.readAll());
    QVERIFY2(inhalt.contains(pfad("a.dat")) && inhalt.contains(pfad("b.dat")), qPrintable(inhalt));
}

// No readable file at all: an error that names it, nothing written.
void TestDesktop::nichtsLesbar()
{
    QVERIFY(SchreibeDatei(pfad("kurz.dat"), QByteArray(10, '\0')));
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{pfad("kurz.dat")};
    dialoge.dateien << pfad("kurz.pdf");
    dialoge.fragen << mrNo;
    QCOMPARE(bericht::DesktopAblauf(), 1);
    QCOMPARE(dialoge.arten().last(), QStringLiteral("Fehler"));
    QVERIFY(dialoge.aufrufe.last().text.contains("kurz.dat"));
    QCOMPARE(dateienIn(m_ordner->path()), (QStringList{"a.dat", "b.dat", "kurz.dat"}));
}

// An output that cannot be written (the PDF's folder is missing, the
// folder for the PDFs per person is a file): an error, status 2, nothing
// left behind and the earlier report as it was.
void TestDesktop::ausgabeFehler_data()
{
    QTest::addColumn<QStringList>("dateien");
    QTest::addColumn<QList<int>>("fragen");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("grund");
    QTest::newRow("Ordner des Berichts fehlt") << QStringList{"a.dat"} << QList<int>{mrNo} << "fehlt/a.pdf"
                                               << "lässt sich nicht schreiben";
    // pages, not anonymous, not only complete ones, per person, no table
    QTest::newRow("je Person: eine Datei") << QStringList{"a.dat", "b.dat"} << QList<int>{mrYes, mrNo, mrNo, mrYes, mrNo}
                                           << "gruppe.pdf" << "ist kein Ordner";
}

void TestDesktop::ausgabeFehler()
{
    QFETCH(QStringList, dateien);
    QFETCH(QList<int>, fragen);
    QFETCH(QString, pdf);
    QFETCH(QString, grund);
    QVERIFY(SchreibeDatei(pfad("gruppe.pdf"), "früherer Bericht"));
    QVERIFY(SchreibeDatei(pfad("gruppe – je Person"), "kein Ordner"));
    const QStringList vorher = dateienIn(m_ordner->path());
    SkriptDialoge dialoge;
    for (QString& datei : dateien)
        datei = pfad(datei);
    dialoge.dateilisten << dateien;
    dialoge.dateien << pfad(pdf);
    dialoge.fragen << fragen;
    dialoge.wahlen << 0;  // a group's order of who stands where: by name
    QCOMPARE(bericht::DesktopAblauf(), 2);
    QCOMPARE(dialoge.arten().last(), QStringLiteral("Fehler"));
    QVERIFY2(dialoge.aufrufe.last().text.contains(grund), qPrintable(dialoge.aufrufe.last().text));
    QCOMPARE(dateienIn(m_ordner->path()), vorher);
    QCOMPARE(LiesDatei(pfad("gruppe.pdf")), QByteArray("früherer Bericht"));
}

// Qt's dialogs show each byte of a file name that is no UTF-8 as U+FFFD: a
// choice that can stand for one file only is that very file, input and
// output; one that could be several is refused and the dialog comes again.
void TestDesktop::keinUtf8()
{
    const QByteArray o = QFile::encodeName(m_ordner->path()) + '/';
    const auto roh = [&o](const char* name, const QByteArray& inhalt) {
        std::FILE* f = std::fopen(o + name, "wb");
        return f && std::fwrite(inhalt.constData(), 1, inhalt.size(), f) == std::size_t(inhalt.size())
            && std::fclose(f) == 0;
    };
    const auto lesen = [&o](const char* name) {
        QByteArray inhalt(16, '\0');
        std::FILE* f = std::fopen(o + name, "rb");
        inhalt.resize(f ? qsizetype(std::fread(inhalt.data(), 1, inhalt.size(), f)) : 0);
        if (f)
            std::fclose(f);
        return inhalt;
    };
    const auto wieQt = [&o](const char* name) { return QFile::decodeName(o + name); };
    for (const char* name : {"M\xfcller.dat", "M\xfeller.dat", "M\xe4rz.dat"})
        QVERIFY(roh(name, satz()));
    for (const char* name : {"alt-\xe4.pdf", "alt-\xfc.pdf", "Bericht-\xe4.pdf"})
        QVERIFY(roh(name, "alt"));
    SkriptDialoge dialoge;
    dialoge.dateilisten << QStringList{wieQt("M\xfcller.dat"), wieQt("M\xe4rz.dat")} << QStringList{wieQt("M\xe4rz.dat")};
    dialoge.dateien << wieQt("alt-\xe4.pdf") << wieQt("Bericht-\xe4.pdf");
    dialoge.fragen << mrNo;  // no table
    dialoge.abschluesse << true;  // "&PDF öffnen"
    QCOMPARE(bericht::DesktopAblauf(), 0);
    QCOMPARE(dialoge.arten(), (QStringList{"OeffnenMehrere", "Fehler", "OeffnenMehrere", "Speichern", "Fehler",
                                           "Speichern", "Frage", "Ausfuellen", "Abschluss"}));
    const QString& text = dialoge.aufrufe.last().text;
    QVERIFY2(dialoge.aufrufe[1].text.contains("kein UTF-8"), qPrintable(dialoge.aufrufe[1].text));
    QVERIFY2(text.contains("Bericht-\\xE4.pdf"), qPrintable(text));
    QVERIFY(lesen("Bericht-\xe4.pdf").startsWith("%PDF"));
    QCOMPARE(lesen("alt-\xe4.pdf"), QByteArray("alt"));
    QCOMPARE(lesen("alt-\xfc.pdf"), QByteArray("alt"));
    QCOMPARE(m_geoeffnet.size(), 1);
    QCOMPARE(m_geoeffnet[0].toEncoded(), "file://" + (o + "Bericht-\xe4.pdf").toPercentEncoding("/"));
}

// The seminar's form after the outputs' names: a picture that is no logo
// named while the form comes again, then a logo taken; the next run's form
// offers what this one was given.
void TestDesktop::seminarGemerkt()
{
    QVERIFY(SchreibeDatei(pfad("kaputt.png"), "kein Bild"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(pfad("logo.png")));
    const auto ausgefuellt = [](const QString& logo, bool arbeitsblatt) {
        Formular f;
        f.felder = {{{}, QStringLiteral("Seminar <b>Mai</b>")}, {{}, QStringLiteral("Ada Lovelace")}, {{}, logo, true}};
        f.kreuze = {{{}, arbeitsblatt}};
        return f;
    };
    for (int lauf = 0; lauf < 2; ++lauf) {
        SkriptDialoge dialoge;
        dialoge.dateilisten << QStringList{pfad("a.dat")};
        dialoge.dateien << pfad(QStringLiteral("a%1.pdf").arg(lauf));
        dialoge.fragen << mrNo;  // no table
        if (lauf == 0)
            dialoge.formulare << ausgefuellt(pfad("kaputt.png"), false) << ausgefuellt(pfad("logo.png"), false);
        QCOMPARE(bericht::DesktopAblauf(), 0);
        QVERIFY(QFile::exists(pfad(QStringLiteral("a%1.pdf").arg(lauf))));
        if (lauf == 0) {
            QCOMPARE(dialoge.arten().mid(3, 3), (QStringList{"Ausfuellen", "Fehler", "Ausfuellen"}));
            QVERIFY2(dialoge.aufrufe[4].text.contains(pfad("kaputt.png")), qPrintable(dialoge.aufrufe[4].text));
            continue;
        }
        const Formular& angeboten = dialoge.gezeigt.first();
        QCOMPARE(angeboten.felder.size(), 3);
        QCOMPARE(angeboten.felder[0].wert, QStringLiteral("Seminar <b>Mai</b>"));
        QCOMPARE(angeboten.felder[1].wert, QStringLiteral("Ada Lovelace"));
        QCOMPARE(angeboten.felder[2].wert, pfad("logo.png"));
        QVERIFY(angeboten.felder[2].bild);
        QCOMPARE(angeboten.kreuze.size(), 1);
        QVERIFY(!angeboten.kreuze[0].an);
    }
}

// A long list of files left out and of people of one round only: the first
// eight of each in the closing message, every one under "Details".
void TestDesktop::langeListen()
{
    bericht::Lauf lauf;
    lauf.gelesen = 2;
    lauf.ergebnis = bericht::Ergebnis::EingabenFehlerhaft;
    for (int i = 1; i <= 10; ++i)
        lauf.fehlerhaft.append({pfad(QStringLiteral("kaputt-%1.dat").arg(i)), QStringLiteral("beschädigt")});
    QStringList einseitig;
    for (int i = 1; i <= 9; ++i)
        einseitig << QStringLiteral("nur vorher: Person %1").arg(i);
    bericht::Ziele ziele;
    ziele.pdf = pfad("g.pdf");
    SkriptDialoge dialoge;
    QCOMPARE(bericht::Abschliessen(lauf, ziele, QStringLiteral("Geschrieben"), QStringLiteral("Zwei"),
                                   QString(), {QStringLiteral("Nur in einer Runde:"), einseitig}),
             1);
    const Abschlussmeldung& meldung = dialoge.aufrufe.last().abschluss;
    QVERIFY(meldung.warnung);
    QVERIFY2(meldung.text.contains("kaputt-8.dat") && !meldung.text.contains("kaputt-9.dat")
                 && meldung.text.contains("… und 2 weitere"),
             qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains("Person 8") && !meldung.text.contains("Person 9")
                 && meldung.text.contains("… und 1 weitere"),
             qPrintable(meldung.text));
    QVERIFY2(meldung.details.contains("kaputt-10.dat") && meldung.details.contains("Person 9")
                 && meldung.details.contains("Nur in einer Runde:"),
             qPrintable(meldung.details));
    QVERIFY(m_geoeffnet.isEmpty());  // "Schließen"
}

// "Abbrechen" in the progress once PDFs per person are written: those stay,
// and a message counts them; the report is not written.
void TestDesktop::abbrechenJePerson()
{
    QStringList dateien;
    for (int i = 1; i <= 40; ++i) {
        dateien << pfad(QStringLiteral("p%1.dat").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(SchreibeDatei(dateien.last(), satz()));
    }
    SkriptDialoge dialoge;
    dialoge.dateilisten << dateien;
    // Pages, with names, all; one PDF per person; no table.
    dialoge.fragen << mrYes << mrNo << mrNo << mrYes << mrNo;
    dialoge.wahlen << 0;
    dialoge.dateien << pfad("gruppe.pdf");
    // The progress dialog's button, shown or not yet (a fast machine), once
    // it counts a written PDF per person.
    QTimer beobachter;
    connect(&beobachter, &QTimer::timeout, this, [] {
        for (QWidget* fenster : QApplication::topLevelWidgets())
            if (auto* fortschritt = qobject_cast<QProgressDialog*>(fenster))
                if (QRegularExpression(QStringLiteral("Berichte je Person: [1-9]")).match(fortschritt->labelText()).hasMatch())
                    if (auto* knopf = fortschritt->findChild<QPushButton*>())
                        knopf->click();
    });
    beobachter.start(5);
    QCOMPARE(bericht::DesktopAblauf(), 0);
    const QString ordner = pfad("gruppe – je Person");
    const qsizetype n = dateienIn(ordner).size();
    QVERIFY2(n >= 1 && n < 40, qPrintable(QString::number(n)));
    QCOMPARE(dialoge.arten().last(), QStringLiteral("Meldung"));
    const QString text = dialoge.aufrufe.last().text;
    const QString wie = n == 1 ? QStringLiteral("ist nur 1 der 40") : QStringLiteral("sind nur %1 der 40").arg(n);
    QVERIFY2(text.startsWith(QStringLiteral("Abgebrochen.")) && text.contains("geschrieben " + wie + " Berichte je Person in „"
                                                                                 + ordner + "“; sonst ist nichts geschrieben"),
             qPrintable(text));
    QVERIFY(!QFileInfo::exists(pfad("gruppe.pdf")));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
