// The one safe output writer: whole files or nothing, streams written into,
// links followed only where the kernel's rule for shared folders allows.
#include "SichereAusgabe.h"
#include "kelmoGLOBAL.h"
#include "root.h"
#include "satzdatei.h"
#include "systemaufrufe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

using namespace kelmo;
using namespace kelmo::test;
using Schritt = SichereAusgabe::Schritt;
using Verweis = SichereAusgabe::Verweis;
using Strom = SichereAusgabe::Strom;

Q_DECLARE_METATYPE(SichereAusgabe::Schritt)

namespace {

std::string s(const QString& q) { return QFile::encodeName(q).toStdString(); }
QByteArray b(const QString& q) { return QFile::encodeName(q); }

QStringList eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct stat lstatVon(const QString& pfad)
{
    struct stat st{};
    if (::lstat(b(pfad).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// Some megabytes in pieces of changing size, as a PDF writer hands them over.
QByteArray vieleBytes()
{
    QByteArray daten(5 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < daten.size(); ++i)
        daten[i] = char((i * 31 + i / 4096) & 0xff);
    return daten;
}

bool stueckweise(SichereAusgabe& aus, const QByteArray& daten)
{
    qsizetype stelle = 0;
    for (qsizetype stueck = 1; stelle < daten.size(); stueck = stueck * 3 % 200003 + 1) {
        const qsizetype n = qMin(stueck, daten.size() - stelle);
        if (!aus.schreiben(daten.constData() + stelle, std::size_t(n)))
            return false;
        stelle += n;
    }
    return true;
}

// The test program as a helper:
//   --strom NAME TEXT: writes TEXT as a stream output NAME;
//   --halt [--benannt] NAME: starts an output of NAME, says "offen" and
//     waits to be killed;
//   --speichern [--benannt] NAME: saves a record as the data file NAME;
//   --toedlich NAME: replaces the file NAME and is killed at the rename;
//   --ersetzen NAME: replaces the file NAME, every signal as by default.
// --benannt: as on a file system without unnamed temporary files.
int alsHelfer(char* argv[])
{
    const std::string art = argv[1];
    const bool benannt = std::strcmp(argv[2], "--benannt") == 0;
    if (benannt && !OhneUnbenannteDateien())
        return 3;
    const char* name = argv[benannt ? 3 : 2];
    SichereAusgabe aus;
    if (art == "--strom") {
        const std::size_t laenge = std::strlen(argv[3]);
        return aus.oeffnen(name, Verweis::Folgen, Strom::Schreiben) && aus.schreiben(argv[3], laenge)
                && aus.abschliessen() ? 0 : 1;
    }
    if (art == "--halt") {
        if (!aus.oeffnen(name, Verweis::Folgen, Strom::Ablehnen) || !aus.schreiben("neu", 3))
            return 1;
        const auto sagen = [] { return ::write(STDOUT_FILENO, "offen\n", 6) == 6; };
        char zeichen;
        return sagen() && ::read(STDIN_FILENO, &zeichen, 1) >= 0 ? 4 : 1;  // never reached: killed
    }
    if (art == "--speichern") {
        AlleUnbeantwortet();
        return DatenSchreiben(name) ? 0 : 1;
    }
    if (art == "--ersetzen")
        return aus.oeffnen(name, Verweis::Folgen, Strom::Ablehnen) && aus.schreiben("neu", 3) && aus.abschliessen()
            ? 0 : 1;
    if (art == "--toedlich") {
        if (!aus.oeffnen(name, Verweis::Folgen, Strom::Ablehnen) || !aus.schreiben("neu", 3)
            || !AufrufeToedlich({__NR_rename, __NR_renameat, __NR_renameat2}))
            return 1;
        return aus.abschliessen() ? 4 : 1;  // never reached: killed
    }
    return 3;
}

}  // namespace

class TestSichereAusgabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dateiGanzOderGarNicht();
    void vollePlatte();
    void stroeme_data();
    void stroeme();
    void rohrOhneLeser();
    void geerbteStroeme_data();
    void geerbteStroeme();
    void eigeneKanaeleKeinStrom();
    void verweiseInGeteiltenOrdnern_data();
    void verweiseInGeteiltenOrdnern();
    void abgebrochenBleibtNichts_data();
    void abgebrochenBleibtNichts();
    void verborgenNurFuerDenBenutzer_data();
    void verborgenNurFuerDenBenutzer();
    void verwaisteWerdenEntfernt();
    void signaleWartenBeimUmbenennen();

private:
    int helfer(const QStringList& argumente, const QString& ausgabeAnhaengen = {});
    QTemporaryDir m_helferOrdner;
    QString m_helfer;
};

void TestSichereAusgabe::initTestCase()
{
    // A copy every user may run.
    QVERIFY(m_helferOrdner.isValid());
    QVERIFY(::chmod(b(m_helferOrdner.path()).constData(), 0755) == 0);
    m_helfer = m_helferOrdner.filePath(QStringLiteral("test_sichereausgabe"));
    QVERIFY(QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), m_helfer));
}

int TestSichereAusgabe::helfer(const QStringList& argumente, const QString& ausgabeAnhaengen)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!ausgabeAnhaengen.isEmpty()) {
        p.setStandardOutputFile(ausgabeAnhaengen, QIODevice::Append);
        p.setWorkingDirectory(QFileInfo(ausgabeAnhaengen).path());  // where a file "-" would appear
    }
    p.start(m_helfer, argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

void TestSichereAusgabe::dateiGanzOderGarNicht()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("bericht.pdf"));
    QVERIFY(SchreibeDatei(pfad, "alt"));
    const auto alt = lstatVon(pfad);
    const QByteArray daten = vieleBytes();
    {
        // Not committed: discarded, the earlier file stays.
        SichereAusgabe aus;
        QVERIFY(aus.oeffnen(s(pfad), Verweis::Folgen, Strom::Schreiben));
        QVERIFY(!aus.istStrom());
        QVERIFY(stueckweise(aus, daten));
    }
    QCOMPARE(LiesDatei(pfad), QByteArray("alt"));
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("bericht.pdf")});

    SichereAusgabe aus;
    QVERIFY(aus.oeffnen(s(pfad), Verweis::Folgen, Strom::Schreiben));
    QVERIFY(stueckweise(aus, daten));
    QCOMPARE(LiesDatei(pfad), QByteArray("alt"));  // nothing shows before the end
    QVERIFY(aus.abschliessen());
    QCOMPARE(aus.schritt(), Schritt::Fertig);
    QVERIFY(LiesDatei(pfad) == daten);
    QVERIFY(lstatVon(pfad).st_ino != alt.st_ino);
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("bericht.pdf")});
    // Once committed nothing more goes in.
    QVERIFY(!aus.schreiben("x", 1));
    QVERIFY(!aus.abschliessen());
}

void TestSichereAusgabe::vollePlatte()
{
    // A full disk, for a large output and for the data file: the earlier
    // file stays as it was and nothing is left beside it.
    KELMO_NUR_ALS_ROOT("a small tmpfs is mounted");
    QTemporaryDir dir;
    const QByteArray ordner = b(dir.path());
    QVERIFY(::mount("kelmo", ordner.constData(), "tmpfs", 0, "size=64k") == 0);
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    const QString dat = dir.filePath(QStringLiteral("KELMO.dat"));
    const bool vorbereitet = SchreibeDatei(pdf, "alt") && SchreibeSatz(dat, SatzMit(2));

    SichereAusgabe gross;
    const bool geoeffnet = gross.oeffnen(s(pdf), Verweis::Folgen, Strom::Schreiben);
    const bool geschrieben = stueckweise(gross, vieleBytes()) && gross.abschliessen();
    const Schritt schritt = gross.schritt();
    const int fehler = gross.fehler();

    // Filled up to the last byte, the record finds no room either.
    QFile fueller(dir.filePath(QStringLiteral("fueller")));
    bool voll = fueller.open(QIODevice::WriteOnly);
    while (voll && fueller.write(QByteArray(4096, 'f')) == 4096 && fueller.flush()) {}
    fueller.close();
    const QByteArray fuellerName = b(fueller.fileName());
    std::memset(&Daten, 0, sizeof Daten);
    const bool gespeichert = DatenSchreiben(s(dat));

    const QByteArray pdfDanach = LiesDatei(pdf);
    const QByteArray datDanach = LiesDatei(dat);
    ::unlink(fuellerName.constData());
    const QStringList danach = eintraege(dir.path());
    ::umount2(ordner.constData(), MNT_DETACH);

    QVERIFY(vorbereitet);
    QVERIFY(geoeffnet);
    QVERIFY(!geschrieben);
    QCOMPARE(schritt, Schritt::Schreiben);
    QCOMPARE(fehler, ENOSPC);
    QVERIFY(!gespeichert);
    QCOMPARE(pdfDanach, QByteArray("alt"));
    QCOMPARE(datDanach, SatzBytes(SatzMit(2)));
    QCOMPARE(danach, (QStringList{QStringLiteral("bericht.pdf"), QStringLiteral("KELMO.dat")}));
}

void TestSichereAusgabe::stroeme_data()
{
    // A pipe or device of the name is written into, never replaced, or
    // refused where an output must be a file.
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("schreiben");
    QTest::addColumn<bool>("erfolg");
    QTest::addColumn<Schritt>("schritt");
    QTest::newRow("FIFO") << "fifo" << true << true << Schritt::Fertig;
    QTest::newRow("null device") << "null" << true << true << Schritt::Fertig;
    QTest::newRow("full device: the write fails") << "voll" << true << false << Schritt::Schreiben;
    QTest::newRow("FIFO refused") << "fifo" << false << false << Schritt::KeineDatei;
    QTest::newRow("device refused") << "null" << false << false << Schritt::KeineDatei;
    QTest::newRow("folder") << "ordner" << true << false << Schritt::KeineDatei;
}

void TestSichereAusgabe::stroeme()
{
    QFETCH(QString, art);
    QFETCH(bool, schreiben);
    QFETCH(bool, erfolg);
    QFETCH(Schritt, schritt);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("ausgabe"));
    int leser = -1;
    if (art == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(b(pfad).constData(), 0600) == 0);
        leser = ::open(b(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(leser >= 0);
    } else if (art == QLatin1String("ordner")) {
        QVERIFY(QDir().mkdir(pfad));
    } else {
        // The machine's own devices stay out of reach of a faulty test.
        KELMO_NUR_ALS_ROOT("device nodes are made");
        QVERIFY(::mknod(b(pfad).constData(), S_IFCHR | 0666, makedev(1, art == QLatin1String("null") ? 3 : 7)) == 0);
    }
    const auto vorher = lstatVon(pfad);

    SichereAusgabe aus;
    const bool geoeffnet = aus.oeffnen(s(pfad), Verweis::Folgen, schreiben ? Strom::Schreiben : Strom::Ablehnen);
    QCOMPARE(geoeffnet && aus.istStrom(), geoeffnet && schritt != Schritt::KeineDatei);
    const bool ok = geoeffnet && aus.schreiben("Zeile\n", 6) && aus.abschliessen();
    QCOMPARE(ok, erfolg);
    QCOMPARE(aus.schritt(), schritt);
    if (schritt == Schritt::Schreiben)
        QCOMPARE(aus.fehler(), ENOSPC);
    if (leser >= 0) {
        char puffer[16]{};
        QCOMPARE(::read(leser, puffer, sizeof puffer), erfolg ? 6 : 0);  // 0: no writer came
        ::close(leser);
    }
    const auto nachher = lstatVon(pfad);
    QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("ausgabe")});
}

void TestSichereAusgabe::rohrOhneLeser()
{
    // The reader has gone ("| head" ended early): a failure to tell, not the
    // end of the program, which SIGPIPE's default would be.
    std::signal(SIGPIPE, SIG_DFL);
    int rohr[2];
    QVERIFY(::pipe(rohr) == 0);  // as inherited: without close-on-exec
    ::close(rohr[0]);
    SichereAusgabe aus;
    const bool geoeffnet = aus.oeffnen("/dev/fd/" + std::to_string(rohr[1]), Verweis::Folgen, Strom::Schreiben);
    const bool ok = geoeffnet && aus.schreiben("Zeile\n", 6) && aus.abschliessen();
    ::close(rohr[1]);
    QVERIFY(geoeffnet);
    QVERIFY(!ok);
    QCOMPARE(aus.schritt(), Schritt::Schreiben);
    QCOMPARE(aus.fehler(), EPIPE);
    sigset_t anstehend;
    QVERIFY(::sigpending(&anstehend) == 0);
    QVERIFY(!::sigismember(&anstehend, SIGPIPE));
}

void TestSichereAusgabe::geerbteStroeme_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("-") << "-";
    QTest::newRow("/dev/stdout") << "/dev/stdout";
    QTest::newRow("/dev/fd/1") << "/dev/fd/1";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
    // Spelt otherwise, or through a link of one's own: the same stream.
    QTest::newRow("//dev/stdout") << "//dev/stdout";
    QTest::newRow("a link to /dev/stdout") << "zur-ausgabe";
}

void TestSichereAusgabe::geerbteStroeme()
{
    // "... >> log": the output is appended to the log, which stays the same
    // file; no file named after the stream appears.
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(SchreibeDatei(log, "alt\n"));
    if (!name.startsWith(QLatin1Char('/')) && name != QLatin1String("-")) {
        name = dir.filePath(name);
        QVERIFY(QFile::link(QStringLiteral("/dev/stdout"), name));
    }
    QStringList neben{QStringLiteral("log.txt")};
    if (name.startsWith(dir.path()))
        neben << QFileInfo(name).fileName();
    const auto vorher = lstatVon(log);
    QCOMPARE(helfer({QStringLiteral("--strom"), name, QStringLiteral("neu\n")}, log), 0);
    QCOMPARE(helfer({QStringLiteral("--strom"), name, QStringLiteral("noch\n")}, log), 0);
    QCOMPARE(LiesDatei(log), QByteArray("alt\nneu\nnoch\n"));
    QCOMPARE(lstatVon(log).st_ino, vorher.st_ino);
    QCOMPARE(eintraege(dir.path()), neben);

    // Where an output must be a file, the name is refused.
    SichereAusgabe aus;
    QVERIFY(!aus.oeffnen(s(name), Verweis::Folgen, Strom::Ablehnen));
    QCOMPARE(aus.schritt(), Schritt::KeineDatei);
}

void TestSichereAusgabe::eigeneKanaeleKeinStrom()
{
    // "/dev/fd/N" names a descriptor the program was started with. One it
    // opened itself (all of which close on exec), such as another output's
    // temporary file, is refused and stays as it was; one without that flag,
    // as inherited ones are, is written into.
#ifdef KELMO_PLATTFORM_QT
    QSKIP("Qt tells no descriptor the program opened itself from one it was started with");
#endif
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("eigen"));
    QVERIFY(SchreibeDatei(pfad, "alt"));
    const int eigen = ::open(b(pfad).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY(eigen > STDERR_FILENO);
    SichereAusgabe aus;
    QVERIFY(!aus.oeffnen("/dev/fd/" + std::to_string(eigen), Verweis::Folgen, Strom::Schreiben));
    QCOMPARE(aus.schritt(), Schritt::Anlegen);
    QCOMPARE(aus.fehler(), EBADF);
    QVERIFY(::fcntl(eigen, F_SETFD, 0) == 0);
    const bool geerbt = aus.oeffnen("/dev/fd/" + std::to_string(eigen), Verweis::Folgen, Strom::Schreiben)
        && aus.schreiben("+neu", 4) && aus.abschliessen();
    ::close(eigen);
    QVERIFY(geerbt);
    QCOMPARE(LiesDatei(pfad), QByteArray("alt+neu"));
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("eigen")});
}

void TestSichereAusgabe::verweiseInGeteiltenOrdnern_data()
{
    // A chain of links, the first named by the saver (root). Owner 0 is
    // root, 65534 nobody, who may have laid the link to trap root. Every
    // link on the way is judged alike: the name itself a link ("Ende"), a
    // link to the folder in the middle of the name ("Mitte": ".../link/
    // geheim"), or a link met inside the target of root's own link
    // ("Im Ziel": root's link names ".../link/geheim").
    QTest::addColumn<int>("ordnerRechte");
    QTest::addColumn<int>("ordnerBesitzer");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<int>>("besitzer");  // of each link, the first named first
    QTest::addColumn<bool>("gefolgt");
#ifdef KELMO_PLATTFORM_QT
    // Qt and the standard library tell no owner of a link: there no link is
    // followed at all.
    constexpr bool erlaubterGefolgt = false;
#else
    constexpr bool erlaubterGefolgt = true;
#endif
    const QString ende = QStringLiteral("Ende");
    const QString mitte = QStringLiteral("Mitte");
    QTest::newRow("nobody's link in a sticky folder everyone may write") << 01777 << 0 << ende << QList<int>{65534} << false;
    QTest::newRow("root's own link there") << 01777 << 0 << ende << QList<int>{0} << erlaubterGefolgt;
    QTest::newRow("the folder owner's link") << 01777 << 65534 << ende << QList<int>{65534} << erlaubterGefolgt;
    QTest::newRow("nobody's link, folder not sticky") << 0777 << 0 << ende << QList<int>{65534} << true;
    QTest::newRow("nobody's link, sticky but not everyone's") << 01775 << 0 << ende << QList<int>{65534} << true;
    QTest::newRow("root's link to nobody's link") << 01777 << 0 << ende << QList<int>{0, 65534} << false;
    QTest::newRow("nobody's link to a folder, in the middle") << 01777 << 0 << mitte << QList<int>{65534} << false;
    QTest::newRow("root's link to a folder, in the middle") << 01777 << 0 << mitte << QList<int>{0} << erlaubterGefolgt;
    QTest::newRow("the folder owner's link, in the middle") << 01777 << 65534 << mitte << QList<int>{65534} << erlaubterGefolgt;
    QTest::newRow("nobody's link in the middle, not sticky") << 0777 << 0 << mitte << QList<int>{65534} << true;
    QTest::newRow("root's link to nobody's, in the middle") << 01777 << 0 << mitte << QList<int>{0, 65534} << false;
    QTest::newRow("nobody's link inside root's link") << 01777 << 0 << QStringLiteral("Im Ziel") << QList<int>{65534} << false;
    QTest::newRow("root's link inside root's link") << 01777 << 0 << QStringLiteral("Im Ziel") << QList<int>{0} << erlaubterGefolgt;
}

void TestSichereAusgabe::verweiseInGeteiltenOrdnern()
{
    QFETCH(int, ordnerRechte);
    QFETCH(int, ordnerBesitzer);
    QFETCH(QString, form);
    QFETCH(QList<int>, besitzer);
    QFETCH(bool, gefolgt);
    KELMO_NUR_ALS_ROOT("folders and links are given to another user");
    QTemporaryDir dir;
    const QString geteilt = dir.filePath(QStringLiteral("geteilt"));
    QVERIFY(QDir().mkdir(geteilt));
    QVERIFY(::chmod(b(geteilt).constData(), static_cast<mode_t>(ordnerRechte)) == 0);
    QVERIFY(::chown(b(geteilt).constData(), static_cast<uid_t>(ordnerBesitzer), static_cast<gid_t>(ordnerBesitzer)) == 0);
    // A file only root may read, which the links lead to.
    const QString opfer = dir.filePath(QStringLiteral("opfer"));
    QVERIFY(QDir().mkdir(opfer));
    const QString geheim = opfer + QStringLiteral("/geheim");
    QVERIFY(SchreibeDatei(geheim, "nur root"));
    QVERIFY(::chmod(b(geheim).constData(), 0600) == 0);
    const auto verweisen = [&](const QString& inhalt, const QString& verweis, int wer) {
        return ::symlink(b(inhalt).constData(), b(verweis).constData()) == 0
            && ::lchown(b(verweis).constData(), static_cast<uid_t>(wer), static_cast<gid_t>(wer)) == 0;
    };
    QString naechstes = form == QLatin1String("Ende") ? geheim : opfer;
    for (qsizetype i = besitzer.size() - 1; i >= 0; --i) {
        const QString verweis = geteilt + QStringLiteral("/KELMO%1.dat").arg(i);
        QVERIFY(verweisen(naechstes, verweis, besitzer[i]));
        naechstes = verweis;
    }
    const QString ersterVerweis = naechstes;
    QString name = ersterVerweis;
    if (form != QLatin1String("Ende"))
        name += QStringLiteral("/geheim");
    if (form == QLatin1String("Im Ziel")) {
        const QString eigener = geteilt + QStringLiteral("/eigener.dat");
        QVERIFY(verweisen(name, eigener, 0));
        name = eigener;
    }

    int fehler = 0;
    const auto ziel = VerweisenFolgen(s(name), fehler);
    QCOMPARE(ziel.has_value(), gefolgt);
    if (ziel)
        QCOMPARE(QFileInfo(QString::fromStdString(*ziel)).canonicalFilePath(), QFileInfo(geheim).canonicalFilePath());
    else
        QCOMPARE(fehler, EACCES);
    // The data file's save and any output alike.
    std::memset(&Daten, 0, sizeof Daten);
    QCOMPARE(DatenSchreiben(s(name)), gefolgt);
    QCOMPARE(LiesDatei(geheim), gefolgt ? SatzBytes(Daten) : QByteArray("nur root"));
    SichereAusgabe aus;
    QCOMPARE(aus.oeffnen(s(name), Verweis::Folgen, Strom::Schreiben), gefolgt);
    if (!gefolgt)
        QCOMPARE(aus.schritt(), Schritt::Verweis);
    aus.verwerfen();
    // A picture replaces a link of its own name itself, but is never
    // written through a link on the way that is not to be followed.
    SichereAusgabe bild;
    QCOMPARE(bild.oeffnen(s(name), Verweis::Ersetzen, Strom::Ablehnen), form != QLatin1String("Mitte") || gefolgt);
    bild.verwerfen();
    QVERIFY(QFileInfo(ersterVerweis).isSymLink());
    QCOMPARE(eintraege(opfer), QStringList{QStringLiteral("geheim")});
}

void TestSichereAusgabe::abgebrochenBleibtNichts_data()
{
    QTest::addColumn<bool>("benannt");
    QTest::addColumn<bool>("vorhanden");
    QTest::newRow("unnamed, new file") << false << false;
    QTest::newRow("unnamed, replacing a file") << false << true;
    QTest::newRow("named, replacing a file") << true << true;
}

void TestSichereAusgabe::abgebrochenBleibtNichts()
{
    // Killed while the new content is written: the earlier file stays; of
    // an unnamed temporary file nothing remains, a named one stays behind
    // until the next save cleans up.
    QFETCH(bool, benannt);
    QFETCH(bool, vorhanden);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    if (vorhanden)
        QVERIFY(SchreibeDatei(pfad, "alt"));
    QStringList argumente{QStringLiteral("--halt")};
    if (benannt)
        argumente << QStringLiteral("--benannt");
    argumente << pfad;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(m_helfer, argumente);
    QVERIFY(p.waitForStarted(60000));
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(60000);
    QCOMPARE(p.readLine(), QByteArray("offen\n"));
    const QStringList waehrend = eintraege(dir.path());
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);

    const QStringList danach = eintraege(dir.path());
    QCOMPARE(danach, waehrend);
    QCOMPARE(LiesDatei(pfad), vorhanden ? QByteArray("alt") : QByteArray());
    const QStringList verborgen = danach.filter(QRegularExpression(QStringLiteral("^\\.kelmo-")));
    QCOMPARE(verborgen.size(), benannt ? 1 : 0);
    QCOMPARE(danach.size(), int(vorhanden) + verborgen.size());
}

void TestSichereAusgabe::verborgenNurFuerDenBenutzer_data()
{
    QTest::addColumn<bool>("benannt");
    QTest::addColumn<bool>("vorhanden");
    QTest::newRow("unnamed, new file") << false << false;
    QTest::newRow("unnamed, replacing a file") << false << true;
    QTest::newRow("named, new file") << true << false;
    QTest::newRow("named, replacing a file") << true << true;
}

void TestSichereAusgabe::verborgenNurFuerDenBenutzer()
{
    // Whatever has a hidden name while a save is under way only its user
    // may read, even where the earlier file is readable by everyone; the
    // file takes that file's permissions with its name, a new file those
    // any new file gets.
    QFETCH(bool, benannt);
    QFETCH(bool, vorhanden);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    if (vorhanden) {
        QVERIFY(SchreibeDatei(pfad, "alt"));
        QVERIFY(::chmod(b(pfad).constData(), 0604) == 0);
    }
    const mode_t maske = ::umask(022);
    const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
    QStringList art;
    if (benannt)
        art << QStringLiteral("--benannt");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(m_helfer, QStringList{QStringLiteral("--halt")} + art + QStringList{pfad});
    QVERIFY(p.waitForStarted(60000));
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(60000);
    QCOMPARE(p.readLine(), QByteArray("offen\n"));
    const QStringList verborgen = eintraege(dir.path()).filter(QRegularExpression(QStringLiteral("^\\.kelmo-")));
    QCOMPARE(verborgen.isEmpty(), !benannt);
    for (const QString& name : verborgen)
        QCOMPARE(lstatVon(dir.filePath(name)).st_mode & 0777, mode_t(0600));
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    QVERIFY(p.waitForFinished(60000));

    QCOMPARE(helfer(QStringList{QStringLiteral("--ersetzen")} + art + QStringList{pfad}), 0);
    QCOMPARE(LiesDatei(pfad), QByteArray("neu"));
    QCOMPARE(lstatVon(pfad).st_mode & 0777, mode_t(vorhanden ? 0604 : 0644));
}

void TestSichereAusgabe::verwaisteWerdenEntfernt()
{
    // A save killed between giving its file a hidden name and the rename
    // leaves that file, with the whole new content, behind. The next save
    // into the folder removes it, unnamed temporary files or not, and every
    // other leftover of this user that no save under way holds, whatever
    // its age; a save under way, other users' files and other names stay.
    KELMO_NUR_ALS_ROOT("leftovers are given to root and to another user");
    QTemporaryDir dir;
    QVERIFY(::chmod(b(dir.path()).constData(), 0777) == 0);
    const QRegularExpression verborgen(QStringLiteral("^\\.kelmo-[A-Za-z0-9]{8}$"));
    const auto anlegen = [&](const char* name, int alterSekunden, uid_t wer) {
        const QString pfad = dir.filePath(QLatin1String(name));
        if (!SchreibeDatei(pfad, "rest") || ::chown(b(pfad).constData(), wer, wer) != 0)
            return false;
        const timeval zeit{time(nullptr) - alterSekunden, 0};
        const timeval zeiten[2] = {zeit, zeit};
        return ::utimes(b(pfad).constData(), zeiten) == 0;
    };
#ifdef KELMO_PLATTFORM_QT
    // Qt keeps no locks that would tell a save under way: a save removes
    // this user's leftovers once they are a minute old, VerwaisteEntfernen
    // every one, Qt's temporary names made of the hidden ones too.
    const QString datei = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(SchreibeDatei(datei, "alt"));
    QCOMPARE(helfer({QStringLiteral("--toedlich"), datei}), -1);
    const QStringList liegengeblieben = eintraege(dir.path()).filter(verborgen);
    QCOMPARE(liegengeblieben.size(), 1);
    QCOMPARE(LiesDatei(dir.filePath(liegengeblieben.first())), QByteArray("neu"));
    QCOMPARE(LiesDatei(datei), QByteArray("alt"));
    QVERIFY(anlegen(".kelmo-Alt12345", 120, 0));
    QVERIFY(anlegen(".kelmo-Alt12345.Qt1234", 120, 0));
    QVERIFY(anlegen(".kelmo-jung1234", 0, 0));
    QVERIFY(anlegen(".kelmo-fremd123", 120, 65534));
    QVERIFY(anlegen(".kelmo-nichtvonuns", 120, 0));
    QVERIFY(anlegen(".kelmo.Alt12345", 120, 0));
    QCOMPARE(helfer({QStringLiteral("--speichern"), datei}), 0);
    QStringList bleiben{QStringLiteral(".kelmo-fremd123"), QStringLiteral(".kelmo-nichtvonuns"),
                        QStringLiteral(".kelmo.Alt12345"), QStringLiteral("KELMO.dat")};
    QStringList jung = bleiben + QStringList{QStringLiteral(".kelmo-jung1234"), liegengeblieben.first()};
    jung.sort();
    QStringList danach = eintraege(dir.path());
    danach.sort();
    QCOMPARE(danach, jung);
    VerwaisteEntfernen(s(dir.path()));
    danach = eintraege(dir.path());
    danach.sort();
    bleiben.sort();
    QCOMPARE(danach, bleiben);
    std::memset(&Daten, 0, sizeof Daten);
    AlleUnbeantwortet();
    QCOMPARE(LiesDatei(datei), SatzBytes(Daten));
#else
    // A save under way, its file hidden as where the file system has no
    // unnamed ones.
    QProcess laufend;
    laufend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    laufend.start(m_helfer, {QStringLiteral("--halt"), QStringLiteral("--benannt"), dir.filePath(QStringLiteral("b.dat"))});
    QVERIFY(laufend.waitForStarted(60000));
    while (!laufend.canReadLine() && laufend.state() == QProcess::Running)
        laufend.waitForReadyRead(60000);
    QCOMPARE(laufend.readLine(), QByteArray("offen\n"));
    const QStringList unterwegs = eintraege(dir.path()).filter(verborgen);
    QCOMPARE(unterwegs.size(), 1);

    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(SchreibeDatei(pfad, "alt"));
    QCOMPARE(helfer({QStringLiteral("--toedlich"), pfad}), -1);
    QStringList liegengeblieben = eintraege(dir.path()).filter(verborgen);
    QVERIFY(liegengeblieben.removeOne(unterwegs.first()));
    QCOMPARE(liegengeblieben.size(), 1);
    QCOMPARE(LiesDatei(dir.filePath(liegengeblieben.first())), QByteArray("neu"));
    QCOMPARE(LiesDatei(pfad), QByteArray("alt"));

    QVERIFY(anlegen(".kelmo-Alt12345", 120, 0));
    QVERIFY(anlegen(".kelmo-jung1234", 0, 0));
    QVERIFY(anlegen(".kelmo-fremd123", 120, 65534));
    QVERIFY(anlegen(".kelmo-nichtvonuns", 120, 0));
    QVERIFY(anlegen(".kelmo.Alt12345", 120, 0));

    QCOMPARE(helfer({QStringLiteral("--speichern"), pfad}), 0);
    QStringList danach = eintraege(dir.path());
    danach.sort();
    ::kill(static_cast<pid_t>(laufend.processId()), SIGKILL);
    laufend.waitForFinished(60000);
    QStringList bleiben{QStringLiteral(".kelmo-fremd123"), QStringLiteral(".kelmo-nichtvonuns"),
                        QStringLiteral(".kelmo.Alt12345"), unterwegs.first(), QStringLiteral("KELMO.dat")};
    bleiben.sort();
    QCOMPARE(danach, bleiben);
    std::memset(&Daten, 0, sizeof Daten);
    AlleUnbeantwortet();
    QCOMPARE(LiesDatei(pfad), SatzBytes(Daten));
#endif
}

void TestSichereAusgabe::signaleWartenBeimUmbenennen()
{
    // SIGTERM while the new file has its hidden name, just before it
    // replaces the old one (strace holds the save there for a moment): the
    // signal waits for the rename and ends the program after it, so the new
    // file has its name and no hidden file is left.
#ifdef KELMO_PLATTFORM_QT
    QSKIP("the Qt implementation holds no signals back");
#endif
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(SchreibeDatei(pfad, "alt"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A sanitizer build's leak check does not work under strace.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("ASAN_OPTIONS"), umgebung.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(umgebung);
    // The second linkat gives the hidden name (the first finds the old file).
    p.start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                       QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=linkat"),
                                       QStringLiteral("-e"), QStringLiteral("inject=linkat:delay_exit=2000000:when=2"),
                                       m_helfer, QStringLiteral("--ersetzen"), pfad});
    QVERIFY(p.waitForStarted(60000));
    const QRegularExpression verborgen(QStringLiteral("^\\.kelmo-"));
    QElapsedTimer uhr;
    uhr.start();
    while (eintraege(dir.path()).filter(verborgen).isEmpty() && p.state() == QProcess::Running && !uhr.hasExpired(60000))
        QThread::msleep(2);
    QCOMPARE(eintraege(dir.path()).filter(verborgen).size(), 1);
    QVERIFY(::kill(static_cast<pid_t>(p.processId()), 0) == 0);
    // The helper, strace's child.
    QFile kinder(QStringLiteral("/proc/%1/task/%1/children").arg(p.processId()));
    QVERIFY(kinder.open(QIODevice::ReadOnly));
    const pid_t helfer = kinder.readAll().trimmed().toInt();
    QVERIFY(helfer > 0);
    QVERIFY(::kill(helfer, SIGTERM) == 0);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(LiesDatei(pfad), QByteArray("neu"));
    QCOMPARE(eintraege(dir.path()), QStringList{QStringLiteral("KELMO.dat")});
}

int main(int argc, char* argv[])
{
    if (argc >= 3 && (std::strcmp(argv[1], "--strom") == 0 || std::strcmp(argv[1], "--halt") == 0
                      || std::strcmp(argv[1], "--speichern") == 0 || std::strcmp(argv[1], "--toedlich") == 0
                      || std::strcmp(argv[1], "--ersetzen") == 0))
        return alsHelfer(argv);
    TestSichereAusgabe test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sichereausgabe.moc"
