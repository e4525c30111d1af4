// A run of the report as its front ends drive it: progress through every
// phase, cancelling that leaves no file behind and keeps an earlier one,
// each input once, and the outputs an output must never replace.
#include "Ausgaben.h"
#include "Bericht.h"
#include "root.h"
#include "satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kelmo;
using namespace kelmo::bericht;
using namespace kelmo::test;

namespace {

// A run of `eingaben` into `pdf` and `csv`, the rest as preset.
Auftrag AuftragFuer(const QStringList& eingaben, const QString& pdf, const QString& csv)
{
    Auftrag auftrag;
    auftrag.eingaben = eingaben;
    auftrag.pdf = pdf;
    auftrag.csv = csv;
    return auftrag;
}

}  // namespace

class TestErstelle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fortschrittBisZumEnde();
    void abbrechen_data();
    void abbrechen();
    void jedeDateiEinmal();
    void ausgabeAbgelehnt_data();
    void ausgabeAbgelehnt();
    void ausgabenScheitern_data();
    void ausgabenScheitern();

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
    QTemporaryDir m_fest;  // for the table of outputs, whose data function runs before init()
    QStringList m_eingaben;
    QString datei(const QString& name) const { return m_ordner->filePath(name); }
    QStringList dateien() const { return QDir(m_ordner->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

void TestErstelle::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    m_eingaben.clear();
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        QVERIFY(SchreibeSatz(datei(name), SatzMit(2)));
        m_eingaben << datei(name);
    }
}

void TestErstelle::fortschrittBisZumEnde()
{
    Rueckmeldung rueckmeldung;
    QList<std::tuple<Phase, int, int>> schritte;
    connect(&rueckmeldung, &Rueckmeldung::fortschritt, this,
            [&](Phase phase, int erledigt, int gesamt) { schritte.append({phase, erledigt, gesamt}); });
    const Lauf lauf = Erstelle(AuftragFuer(m_eingaben, datei("g.pdf"), datei("g.csv")), &rueckmeldung);
    QCOMPARE(lauf.ergebnis, Ergebnis::Erfolg);
    QCOMPARE(lauf.gelesen, 3);
    // Every phase is shown, each ends on its last step.
    QCOMPARE(std::get<0>(schritte.first()), Phase::Lesen);
    QVERIFY(schritte.contains(std::make_tuple(Phase::Lesen, 3, 3)));
    QVERIFY(schritte.contains(std::make_tuple(Phase::Setzen, 0, 0)));
    QCOMPARE(schritte.last(), std::make_tuple(Phase::Zeichnen, 3, 3));  // three people's pages
    QVERIFY(QFile(datei("g.pdf")).size() > 0);
    QCOMPARE(LiesDatei(datei("g.csv")).left(3), QByteArray("\xEF\xBB\xBF"));
}

// Cancelled in each phase, as the progress dialog's "Abbrechen" or a signal
// does: nothing written, the earlier PDF kept, nothing left behind.
void TestErstelle::abbrechen_data()
{
    QTest::addColumn<int>("phase");  // -1: before the first step
    QTest::newRow("sofort") << -1;
    QTest::newRow("beim Lesen") << int(Phase::Lesen);
    QTest::newRow("beim Setzen") << int(Phase::Setzen);
    QTest::newRow("beim Zeichnen") << int(Phase::Zeichnen);
    QTest::newRow("je Person, vor dem ersten") << int(Phase::JePerson);
}

void TestErstelle::abbrechen()
{
    QFETCH(int, phase);
    QVERIFY(SchreibeDatei(datei("alt.pdf"), "früherer Bericht"));
    const QStringList vorher = dateien();
    Rueckmeldung rueckmeldung;
    if (phase < 0)
        rueckmeldung.abbrechen();
    connect(&rueckmeldung, &Rueckmeldung::fortschritt, &rueckmeldung, [&](Phase jetzt) {
        if (int(jetzt) == phase)
            rueckmeldung.abbrechen();
    });
    Auftrag auftrag = AuftragFuer(m_eingaben, datei("alt.pdf"), datei("neu.csv"));
    auftrag.jePerson = datei("je");
    const Lauf lauf = Erstelle(auftrag, &rueckmeldung);
    QCOMPARE(lauf.ergebnis, Ergebnis::Abgebrochen);
    QCOMPARE(dateien(), vorher);
    QCOMPARE(LiesDatei(datei("alt.pdf")), QByteArray("früherer Bericht"));
    QVERIFY(!QFileInfo::exists(datei("je")));  // not even the folder for the PDFs per person
}

// The same file under several names (again, another spelling, a link, a
// hard link) is one person; a copy of it is another.
void TestErstelle::jedeDateiEinmal()
{
    QVERIFY(QFile::link(datei("a.dat"), datei("verweis.dat")));
    QCOMPARE(::link(QFile::encodeName(datei("a.dat")).constData(), QFile::encodeName(datei("hart.dat")).constData()), 0);
    QVERIFY(QFile::copy(datei("a.dat"), datei("kopie.dat")));
    const QString andersGeschrieben = m_ordner->path() + QStringLiteral("/./a.dat");
    const Auftrag auftrag = AuftragFuer({datei("a.dat"), datei("a.dat"), andersGeschrieben, datei("verweis.dat"),
                                         datei("hart.dat"), datei("kopie.dat")},
                                        QString(), datei("t.csv"));
    const Lauf lauf = Erstelle(auftrag);
    QCOMPARE(lauf.ergebnis, Ergebnis::Erfolg);
#ifdef KELMO_PLATTFORM_QT
    // Without inode numbers a hard link is a file of its own there.
    constexpr int hart = 1;
#else
    constexpr int hart = 0;
#endif
    QCOMPARE(lauf.gelesen, 2 + hart);
    QCOMPARE(lauf.doppelt.size(), 4 - hart);
    for (const Doppelt& d : lauf.doppelt)
        QCOMPARE(d.wie, datei("a.dat"));
    QCOMPARE(LiesDatei(datei("t.csv")).count("\r\n"), 3 + hart);  // header, a.dat, kopie.dat
}

void TestErstelle::ausgabeAbgelehnt_data()
{
    QTest::addColumn<QString>("ausgabe");
    QTest::addColumn<QString>("andere");
    QTest::addColumn<QString>("grund");  // part of the reason; empty: allowed
    const QString o = m_fest.path() + QLatin1Char('/');
    QVERIFY(SchreibeSatz(o + "a.dat", SatzMit(2)));
    QVERIFY(SchreibeDatei(o + "alt.pdf", "früherer Bericht"));
    QVERIFY(SchreibeSatz(o + "fremd.dat", SatzMit(1)));  // a data file not among the inputs
    QVERIFY(QFile::link(o + "a.dat", o + "a.pdf"));
    QVERIFY(QFile::link(o + "x.pdf", o + "x.csv"));          // leads to a file not there yet
    QVERIFY(QFile::link(o + "alt.pdf", o + "alt.csv"));
    QVERIFY(QDir().mkdir(o + "ordner"));

    QTest::newRow("neue Datei") << o + "neu.pdf" << o + "neu.csv" << "";
    QTest::newRow("frühere Ausgabe") << o + "alt.pdf" << "" << "";
    QTest::newRow("Standardausgabe") << "-" << "" << "";
    QTest::newRow("beide auf die Standardausgabe") << "-" << "-" << "Nur eine Ausgabe kann auf die Standardausgabe";
    QTest::newRow("Eingabe") << o + "a.dat" << "" << "ist eine der Datendateien";
    QTest::newRow("Eingabe anders geschrieben") << o + "ordner/../a.dat" << "" << "ist eine der Datendateien";
    QTest::newRow("Verweis auf eine Eingabe") << o + "a.pdf" << "" << "ist eine der Datendateien";
    QTest::newRow("andere Ausgabe durch Verweis") << o + "alt.csv" << o + "alt.pdf" << "sind dieselbe Datei";
    QTest::newRow("andere, noch fehlende Ausgabe") << o + "x.csv" << o + "x.pdf" << "sind dieselbe Datei";
    QTest::newRow("dieselbe Ausgabe") << o + "neu.pdf" << o + "./neu.pdf" << "sind dieselbe Datei";
    QTest::newRow("Datendatei mit 264 Byte") << o + "fremd.dat" << "" << "hat 264 Byte wie eine KELMO-Datendatei";
    QTest::newRow("Ordner") << o + "ordner" << "" << "ist ein Ordner";
}

void TestErstelle::ausgabeAbgelehnt()
{
    QFETCH(QString, ausgabe);
    QFETCH(QString, andere);
    QFETCH(QString, grund);
    const auto abgelehnt = AusgabeAbgelehnt(ausgabe, {m_fest.filePath("a.dat")}, andere);
    if (grund.isEmpty()) {
        QVERIFY2(!abgelehnt, qPrintable(abgelehnt.value_or(QString())));
        return;
    }
    QVERIFY(abgelehnt);
    QVERIFY2(abgelehnt->contains(grund), qPrintable(*abgelehnt));
}

// An output that fails at any stage, the PDFs per person included: nothing
// takes its name before every output is checked and the report and the
// table are on disk, so the earlier report and table stay as they were.
void TestErstelle::ausgabenScheitern_data()
{
    QTest::addColumn<QString>("csv");       // the table's name in the run's folder
    QTest::addColumn<QString>("jePerson");  // the folder for the PDFs per person; empty: none
    QTest::addColumn<QString>("pdf");       // the report's name, empty: alt.pdf
    QTest::addColumn<QString>("grund");     // part of the reason
    QTest::addColumn<int>("einzelne");      // PDFs per person written all the same
    QTest::newRow("Tabelle auf voller Platte") << "voll/g.csv" << "" << "" << "kein Platz mehr" << 0;
    QTest::newRow("Tabelle auf einem vollen Gerät") << "full" << "" << "" << "kein Platz mehr" << 0;
    QTest::newRow("je Person: eine Datei") << "alt.csv" << "datei" << "" << "ist kein Ordner" << 0;
    QTest::newRow("je Person: eine Datendatei darin") << "alt.csv" << "je" << "" << "hat 264 Byte" << 0;
    QTest::newRow("je Person: eine Eingabe darin") << "alt.csv" << "eingabe" << "" << "ist eine der Datendateien"
                                                   << 0;
    QTest::newRow("je Person: der Bericht selbst") << "alt.csv" << "leer" << "leer/b.pdf" << "sind dieselbe Datei"
                                                   << 0;
    QTest::newRow("je Person: Ordner nicht anzulegen") << "alt.csv" << "fehlt/je" << "" << "lässt sich nicht anlegen"
                                                       << 0;
    QTest::newRow("je Person: voll nach dem ersten") << "alt.csv" << "voll" << "" << "kein Platz mehr" << 1;
    // Refused only when it was to take its name, the table would have
    // found the report renamed already.
    QTest::newRow("Tabelle unveränderlich (chattr +i)") << "fest.csv" << "" << "" << "keine Berechtigung" << 0;
    // Another user's link in a shared sticky folder, at the second person.
    QTest::newRow("je Person: fremde Verknüpfung") << "alt.csv" << "geteilt" << "" << "über eine Verknüpfung" << 0;
}

void TestErstelle::ausgabenScheitern()
{
    QFETCH(QString, csv);
    QFETCH(QString, jePerson);
    QFETCH(QString, pdf);
    QFETCH(QString, grund);
    QFETCH(int, einzelne);
    KELMO_NUR_ALS_ROOT("a device node is made and a small tmpfs mounted");
    QVERIFY(SchreibeDatei(datei("alt.pdf"), "früherer Bericht"));
    QVERIFY(SchreibeDatei(datei("alt.csv"), "frühere Tabelle"));
    QVERIFY(SchreibeDatei(datei("datei"), "kein Ordner"));
    for (const char* ordner : {"je", "eingabe", "leer", "voll"})
        QVERIFY(QDir(m_ordner->path()).mkdir(QLatin1String(ordner)));
    if (jePerson == QLatin1String("geteilt")) {
        KELMO_NUR_ALS_ROOT("a link is given to another user");
        const QByteArray geteilt = QFile::encodeName(datei("geteilt"));
        const QByteArray fremd = QFile::encodeName(datei("geteilt/b.pdf"));
        QVERIFY(QDir(m_ordner->path()).mkdir(QStringLiteral("geteilt")) && ::chmod(geteilt.constData(), 01777) == 0
                && ::symlink("../datei", fremd.constData()) == 0 && ::lchown(fremd.constData(), 65534, 65534) == 0);
    }
    // A file no rename may replace, root's neither; tmpfs and ext4 keep the mark.
    const auto fest = [this](int merkmale) {
        const int fd = ::open(QFile::encodeName(datei("fest.csv")).constData(), O_RDONLY | O_CLOEXEC);
        const bool gesetzt = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &merkmale) == 0;
        if (fd >= 0)
            ::close(fd);
        return gesetzt;
    };
    const auto loesen = qScopeGuard([&fest] { fest(0); });
    if (csv == QLatin1String("fest.csv")) {
#ifdef KELMO_PLATTFORM_QT
        QSKIP("the Qt implementation finds such a file only as it is to take its name");
#endif
        KELMO_NUR_ALS_ROOT("a file is marked immutable");
        QVERIFY(SchreibeDatei(datei("fest.csv"), "frühere Tabelle"));
        if (!fest(FS_IMMUTABLE_FL))
            QSKIP("the file system keeps no immutable mark");
    }
    QVERIFY(SchreibeSatz(datei("je/c.pdf"), SatzMit(1)));
    QVERIFY(QFile::link(datei("a.dat"), datei("eingabe/b.pdf")));
    // A copy of /dev/full, and a disk with room for one PDF of a person.
    QCOMPARE(::mknod(QFile::encodeName(datei("full")).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const QByteArray voll = QFile::encodeName(datei("voll"));
    QCOMPARE(::mount("kelmo", voll.constData(), "tmpfs", 0, "size=1m"), 0);
    const auto aushaengen = qScopeGuard([&] { ::umount2(voll.constData(), MNT_DETACH); });
    QFile fueller(datei("voll/fueller"));
    QVERIFY(fueller.open(QIODevice::WriteOnly));
    while (fueller.write(QByteArray(4096, 'f')) == 4096 && fueller.flush()) {}
    fueller.close();
    if (jePerson == QLatin1String("voll")) {
        // Room for one and a half PDFs of a person, as large as they come.
        Auftrag probe = AuftragFuer(m_eingaben, QString(), QString());
        probe.jePerson = m_fest.filePath(QStringLiteral("probe"));
        QCOMPARE(Erstelle(probe).ergebnis, Ergebnis::Erfolg);
        QVERIFY(fueller.resize(fueller.size() - QFileInfo(probe.jePerson + QStringLiteral("/a.pdf")).size() * 3 / 2));
    }
    const QStringList vorher = dateien();

    Auftrag auftrag = AuftragFuer(m_eingaben, pdf.isEmpty() ? datei("alt.pdf") : datei(pdf), datei(csv));
    if (!jePerson.isEmpty())
        auftrag.jePerson = datei(jePerson);
    const Lauf lauf = Erstelle(auftrag);
    QCOMPARE(lauf.ergebnis, Ergebnis::AusgabeFehler);
    QVERIFY2(lauf.ausgabeFehler.contains(grund), qPrintable(lauf.ausgabeFehler));
    QCOMPARE(lauf.jePerson.size(), einzelne);
    QCOMPARE(LiesDatei(datei("alt.pdf")), QByteArray("früherer Bericht"));
    QCOMPARE(LiesDatei(datei("alt.csv")), QByteArray("frühere Tabelle"));
    QCOMPARE(LiesDatei(datei("datei")), QByteArray("kein Ordner"));
    if (csv == QLatin1String("fest.csv"))
        QCOMPARE(LiesDatei(datei("fest.csv")), QByteArray("frühere Tabelle"));
    if (jePerson == QLatin1String("geteilt"))  // not even the first person's file
        QCOMPARE(QDir(datei("geteilt")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"b.pdf"});
    QCOMPARE(dateien(), vorher);
    QCOMPARE(LiesDatei(datei("je/c.pdf")), SatzBytes(SatzMit(1)));
    QVERIFY(!QFileInfo::exists(datei("leer/b.pdf")));
    if (jePerson == QLatin1String("voll"))
        QCOMPARE(QDir(datei("voll")).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.pdf", "fueller"}));
}

QTEST_MAIN(TestErstelle)
#include "test_erstelle.moc"
