// A record file read into a value, the damage check, scoring of a value and
// telling files apart.
#include "bewertung.h"
#include "Dateien.h"
#include "kelmoGLOBAL.h"
#include "root.h"
#include "satzdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kelmo;
using namespace kelmo::test;
using Art = Lesebefund::Art;

// Checks how a 264-byte answer record is read under the two rules, what counts as damage and how
// it is repaired, how a record is scored, and when two paths mean one file. Rows in the _data
// functions feed the test functions of the same stem. Some reads need another user or a read-only
// mount, so the program copies itself and starts the copy with "--lesen"; main hands that call to
// the helper, whose exit status brings the result back. The rows carry Art values, which QTest
// columns accept only as a declared metatype.
Q_DECLARE_METATYPE(Lesebefund::Art)

namespace {

std::string s(const QString& q) { return QFile::encodeName(q).toStdString(); }

// Opening and closing of one file, as a watcher sees them.
class Beobachter {
public:
    // Non-blocking, because ereignisse() reads until the queue is empty; a blocking descriptor
    // would hang on the last read.
    explicit Beobachter(const QString& pfad)
        : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A watch on a folder also reports opens and closes of the entries in it, so one watch
        // covers a link and its target side by side.
        if (fd >= 0)
            ::inotify_add_watch(fd, QFile::encodeName(pfad).constData(), IN_OPEN | IN_CLOSE_WRITE);
    }
    ~Beobachter() { ::close(fd); }
    bool bereit() const { return fd >= 0; }
    // The events seen since the start; the read is done when the call returns.
    std::uint32_t ereignisse()
    {
        std::uint32_t alle = 0;
        // Aligned so that the first event can be read in place through the cast.
        alignas(inotify_event) char puffer[4096];
        ssize_t n;
        // One read may return several events of different length: each is a header plus len bytes
        // of name, and the step must add both. The masks are merged, so the result tells what
        // happened, but not how often or in which order.
        while ((n = ::read(fd, puffer, sizeof puffer)) > 0)
            for (char* p = puffer; p < puffer + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                alle |= reinterpret_cast<inotify_event*>(p)->mask;
        return alle;
    }

private:
    int fd;
};

// "--lesen FILE fortsetzen|nurlesen": the test program as a helper that
// reads one file; exit status is the Art found.
int lesenAlsHelfer(char* argv[])
{
    // The bytes read are dropped; only the Art goes back to the starting process.
    TAntwortSatz satz{};
    const Leseregel regel = std::strcmp(argv[3], "nurlesen") == 0 ? Leseregel::NurLesen : Leseregel::Fortsetzen;
    return static_cast<int>(SatzLesen(argv[2], satz, regel).art);
}

}  // namespace

class TestSatzLesen : public QObject {
    Q_OBJECT
private slots:
    void leseregeln_data();
    void leseregeln();
    void andererNutzerUndNurLesbaresDateisystem_data();
    void andererNutzerUndNurLesbaresDateisystem();
    void schaden_data();
    void schaden();
    void summenEinesWerts();
    void dieselbeDatei_data();
    void dieselbeDatei();

private:
    // Lives as long as the test object, so the program copied for the first data row serves the
    // later ones too.
    QTemporaryDir helferOrdner;
};

void TestSatzLesen::leseregeln_data()
{
    // What the name is ("datei:N" a file of N pattern bytes), and what each
    // rule makes of it.
    QTest::addColumn<QString>("art");
    QTest::addColumn<Art>("fortsetzen");
    QTest::addColumn<Art>("nurLesen");
    // The rules differ above 264 bytes: Fortsetzen takes a longer file and reads its first 264
    // bytes, NurLesen wants the exact length. A shorter file fails under both.
    QTest::newRow("264 bytes") << "datei:264" << Art::Gelesen << Art::Gelesen;
    QTest::newRow("265 bytes") << "datei:265" << Art::Gelesen << Art::FalscheGroesse;
    QTest::newRow("a picture of 48213 bytes") << "datei:48213" << Art::Gelesen << Art::FalscheGroesse;
    QTest::newRow("263 bytes") << "datei:263" << Art::FalscheGroesse << Art::FalscheGroesse;
    QTest::newRow("empty") << "datei:0" << Art::FalscheGroesse << Art::FalscheGroesse;
    // The permission bits decide here: the row expects the same when the test runs as root, for
    // whom opening a 0444 file for writing would succeed.
    QTest::newRow("no write permission bit") << "444" << Art::OhneSchreibrecht << Art::Gelesen;
    QTest::newRow("link to a record") << "verweis" << Art::Gelesen << Art::Gelesen;
    QTest::newRow("folder") << "ordner" << Art::Ordner << Art::Ordner;
    QTest::newRow("FIFO") << "fifo" << Art::KeineGewoehnlicheDatei << Art::KeineGewoehnlicheDatei;
    QTest::newRow("device") << "geraet" << Art::KeineGewoehnlicheDatei << Art::KeineGewoehnlicheDatei;
    QTest::newRow("missing") << "fehlt" << Art::Systemfehler << Art::Systemfehler;
}

void TestSatzLesen::leseregeln()
{
    QFETCH(QString, art);
    QFETCH(Art, fortsetzen);
    QFETCH(Art, nurLesen);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.dat"));
    const QByteArray pfadBytes = QFile::encodeName(pfad);
    // Stays -1 where no record or pattern file is made; the content check at the end of the loop
    // is then skipped.
    int laenge = -1;
    if (art.startsWith(QLatin1String("datei:"))) {
        laenge = art.mid(6).toInt();
        QVERIFY(SchreibeDatei(pfad, Muster(laenge)));
    } else if (art == QLatin1String("444")) {
        laenge = 264;
        QVERIFY(SchreibeDatei(pfad, Muster(laenge)));
        // Only after writing, since an ordinary user could not fill a file that is already 0444.
        QVERIFY(::chmod(pfadBytes.constData(), 0444) == 0);
    } else if (art == QLatin1String("verweis")) {
        laenge = 264;
        QVERIFY(SchreibeDatei(dir.filePath(QStringLiteral("echt.dat")), Muster(laenge)));
        // The target is relative and so resolves in the link's own folder.
        QVERIFY(::symlink("echt.dat", pfadBytes.constData()) == 0);
    } else if (art == QLatin1String("ordner")) {
        QVERIFY(QDir().mkdir(pfad));
    } else if (art == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(pfadBytes.constData(), 0666) == 0);
    } else if (art == QLatin1String("geraet")) {
        // The null device's own number, in a folder of the test's.
        KELMO_NUR_ALS_ROOT("a device node is made");
        QVERIFY(::mknod(pfadBytes.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
    }

    for (const Leseregel regel : {Leseregel::Fortsetzen, Leseregel::NurLesen}) {
        const bool nurLesenRegel = regel == Leseregel::NurLesen;
        const Art erwartet = nurLesenRegel ? nurLesen : fortsetzen;
        // Made anew for each rule and after the file is in place, so neither the setup nor the
        // previous rule's read shows up in the events.
        Beobachter beobachter(laenge >= 0 || art == QLatin1String("ordner") ? dir.path() : pfad);
        QVERIFY(beobachter.bereit());
        TAntwortSatz satz;
        // A pattern no row's file supplies, so a failed read that touched even part of the value
        // is noticed.
        std::memset(&satz, 0xab, sizeof satz);
        const Lesebefund befund = SatzLesen(s(pfad), satz, regel);
        QCOMPARE(befund.art, erwartet);
        QCOMPARE(static_cast<bool>(befund), erwartet == Art::Gelesen);
        // Only a successful read changes the value.
        QCOMPARE(SatzBytes(satz), erwartet == Art::Gelesen ? Muster(264) : QByteArray(264, '\xab'));
        if (erwartet == Art::Gelesen) {
            QCOMPARE(befund.kennung, *KennungVon(s(pfad)));
            // Whole seconds, and for a link the time of its target, which is what QFileInfo
            // reports.
            QCOMPARE(befund.geaendert, QFileInfo(pfad).lastModified().toSecsSinceEpoch());
        }
        // The size reported is the file's real one, such as 263 or 265, not the 264 wanted.
        if (erwartet == Art::FalscheGroesse)
            QCOMPARE(befund.groesse, std::int64_t(laenge));
        if (erwartet == Art::Systemfehler)
            QCOMPARE(befund.fehler, ENOENT);
        const std::uint32_t gesehen = beobachter.ereignisse();
        // IN_CLOSE_WRITE comes when a descriptor opened for writing is closed, even if nothing was
        // written through it, so a mere open for writing is caught as well.
        if (nurLesenRegel) {
            // Inputs are never opened for writing, a FIFO or device not at all.
            QVERIFY(!(gesehen & IN_CLOSE_WRITE));
            if (art == QLatin1String("fifo") || art == QLatin1String("geraet"))
                QCOMPARE(gesehen & IN_OPEN, 0u);
        }
        // Compared at full length under both rules: a file of 48213 bytes must not be cut to 264
        // by the read.
        if (laenge >= 0)
            QCOMPARE(LiesDatei(pfad), Muster(laenge));
    }
}

void TestSatzLesen::andererNutzerUndNurLesbaresDateisystem_data()
{
    QTest::addColumn<bool>("nurLesbar");  // else another user's readable file
    QTest::addColumn<Art>("fortsetzen");
    QTest::addColumn<Art>("nurLesen");
    // Systemfehler, not OhneSchreibrecht as for the 0444 file: here it is the system that refuses
    // the open for writing. NurLesen does not need that right and succeeds.
    QTest::newRow("root's file, read by nobody") << false << Art::Systemfehler << Art::Gelesen;
    QTest::newRow("read-only file system") << true << Art::Systemfehler << Art::Gelesen;
}

void TestSatzLesen::andererNutzerUndNurLesbaresDateisystem()
{
    QFETCH(bool, nurLesbar);
    QFETCH(Art, fortsetzen);
    QFETCH(Art, nurLesen);
    KELMO_NUR_ALS_ROOT("a tmpfs is mounted, or the helper runs as another user");
    QTemporaryDir basis;
    // QTemporaryDir makes its folder 0700, which user 65534 could not enter.
    QVERIFY(::chmod(QFile::encodeName(basis.path()).constData(), 0755) == 0);
    const QString ordner = basis.filePath(QStringLiteral("ordner"));
    QVERIFY(QDir().mkdir(ordner));
    const QByteArray ordnerBytes = QFile::encodeName(ordner);
    // Mounted writable at first, because the record still has to be created in it.
    if (nurLesbar)
        QVERIFY(::mount("kelmo", ordnerBytes.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0);
    const QString pfad = ordner + QStringLiteral("/KELMO.dat");
    // This result and the remount's are kept and checked only after the unmount: a failing QVERIFY
    // returns at once and would leave the tmpfs mounted.
    const bool geschrieben = SchreibeDatei(pfad, Muster(264));
    bool nurLesbarGemacht = true;
    if (nurLesbar)
        nurLesbarGemacht = ::mount(nullptr, ordnerBytes.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;

    QList<int> arten;
    const QString helfer = helferOrdner.filePath(QStringLiteral("test_satzlesen"));
    if (!QFile::exists(helfer)) {
        ::chmod(QFile::encodeName(helferOrdner.path()).constData(), 0755);
        // The link /proc/self/exe leads to the running program; its copy lies in a folder that the
        // other user can enter.
        QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), helfer);
    }
    for (const char* regel : {"fortsetzen", "nurlesen"}) {
        QStringList argumente{helfer, QStringLiteral("--lesen"), pfad, QString::fromLatin1(regel)};
        // setpriv takes the helper's path as the first argument after its own options and drops
        // user, group and supplementary groups before running it.
        if (!nurLesbar)
            argumente = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups")} + argumente;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        // Started directly, the helper is already named as the program, so mid(1) takes its path
        // off the arguments.
        p.start(nurLesbar ? helfer : QStringLiteral("setpriv"), nurLesbar ? argumente.mid(1) : argumente);
        // -1 stands for a helper that did not start, crashed or ran over 30 seconds; no exit
        // status can have that value.
        arten << (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1);
    }
    // Read before the unmount, which takes the tmpfs and the file with it.
    const QByteArray inhalt = LiesDatei(pfad);
    if (nurLesbar)
        ::umount2(ordnerBytes.constData(), MNT_DETACH);
    QVERIFY(geschrieben);
    QVERIFY(nurLesbarGemacht);
    // The order is that of the loop: fortsetzen first, then nurlesen.
    QCOMPARE(arten, (QList<int>{static_cast<int>(fortsetzen), static_cast<int>(nurLesen)}));
    QCOMPARE(inhalt, Muster(264));
}

void TestSatzLesen::schaden_data()
{
    QTest::addColumn<QByteArray>("satz");
    QTest::addColumn<int>("anzahl");  // damaged values
    // Counted from 1, so Antwort[11] is statement 12. A 0 here means the damage is in a flag, and
    // a 0 in teil that it is in an answer.
    QTest::addColumn<int>("aussage");  // of the first
    QTest::addColumn<int>("teil");
    QTest::addColumn<qint64>("wert");
    // Starts from a sound record holding both ends of the answer range and non-zero filler, and
    // applies the row's change last so that it can override any of this.
    const auto mit = [](auto aendern) {
        TAntwortSatz s = SatzMit(KeineAntwort, 1, 1);
        s.Antwort[0] = 4;
        s.Antwort[1] = 0;
        std::memset(s.Reserve, 0xee, sizeof s.Reserve);  // never interpreted
        s.Rest[0] = 9;
        aendern(s);
        return SatzBytes(s);
    };
    QTest::newRow("sound: -1..4, both parts closed") << mit([](TAntwortSatz&) {}) << 0 << 0 << 0 << qint64(0);
    QTest::newRow("answer 12 is 7") << mit([](TAntwortSatz& s) { s.Antwort[11] = 7; }) << 1 << 12 << 0 << qint64(7);
    QTest::newRow("answer 1 is -2") << mit([](TAntwortSatz& s) { s.Antwort[0] = -2; }) << 1 << 1 << 0 << qint64(-2);
    QTest::newRow("answer 54 is the smallest int")
        << mit([](TAntwortSatz& s) { s.Antwort[53] = INT32_MIN; }) << 1 << 54 << 0 << qint64(INT32_MIN);
    QTest::newRow("part 2 flag is 2") << mit([](TAntwortSatz& s) { s.Teil2Fertig = 2; }) << 1 << 0 << 2 << qint64(2);
    QTest::newRow("part 1 flag is 255") << mit([](TAntwortSatz& s) { s.Teil1Fertig = 255; }) << 1 << 0 << 1 << qint64(255);
    // Three values are damaged, and the flag is set first, yet statement 30 is reported: the order
    // of the search counts, not that of the changes.
    QTest::newRow("an answer comes before a flag")
        << mit([](TAntwortSatz& s) { s.Teil1Fertig = 5; s.Antwort[29] = 5; s.Antwort[40] = INT32_MAX; })
        << 3 << 30 << 0 << qint64(5);
}

void TestSatzLesen::schaden()
{
    QFETCH(QByteArray, satz);
    QFETCH(int, anzahl);
    QFETCH(int, aussage);
    QFETCH(int, teil);
    QFETCH(qint64, wert);
    TAntwortSatz wertSatz;
    std::memcpy(&wertSatz, satz.constData(), sizeof wertSatz);
    const auto schaden = SchadenIn(wertSatz);
    QCOMPARE(schaden.has_value(), anzahl > 0);
    QCOMPARE(int(SchaedenIn(wertSatz).size()), anzahl);
    if (schaden) {
        QCOMPARE(schaden->aussage, aussage);
        QCOMPARE(schaden->teil, teil);
        QCOMPARE(schaden->wert, wert);
    }

    // What the questionnaire keeps: a damaged answer unanswered, a flag set
    // as 1, everything else byte for byte.
    TAntwortSatz behoben = wertSatz;
    // Works on a copy, as the checks below compare each value with the one before the repair.
    SchaedenBeheben(behoben);
    QVERIFY(!SchadenIn(behoben));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(behoben.Reserve), 44), satz.left(44));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(behoben.Rest), 2), satz.right(2));
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const std::int32_t vorher = wertSatz.Antwort[n - 1];
        // An answer within -1..4 stays; 7 or -2 becomes KeineAntwort.
        QCOMPARE(behoben.Antwort[n - 1], vorher >= -1 && vorher <= 4 ? vorher : KeineAntwort);
    }
    // Any non-zero flag counts as set, so 2 and 255 both become 1.
    QCOMPARE(behoben.Teil1Fertig, std::uint8_t(wertSatz.Teil1Fertig != 0));
    QCOMPARE(behoben.Teil2Fertig, std::uint8_t(wertSatz.Teil2Fertig != 0));
}

void TestSatzLesen::summenEinesWerts()
{
    // A value is scored as the module-level totals score Daten, without
    // touching either.
    TAntwortSatz satz = SatzMit(KeineAntwort);
    // An answer counts one more than its value: 4 gives 5, 2 gives 3, and an unanswered statement
    // adds nothing.
    satz.Antwort[0] = 4;       // statement 1, category 1
    satz.Antwort[9] = 65535;   // statement 10, category 1: adds 65536, the total wraps
    satz.Antwort[1] = 2;       // statement 2, category 2
    // Zeros in Daten and sevens in Summe are marks: were SummenVon to write to either, the checks
    // after it would show it.
    std::memset(&Daten, 0, sizeof Daten);
    Summe.fill(7);
    const auto summen = SummenVon(satz);
    QCOMPARE(summen, (std::array<std::uint16_t, AnzahlBereiche>{5, 3, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(Summe[0], std::uint16_t(7));
    QCOMPARE(SatzBytes(Daten), QByteArray(264, '\0'));
    // The same value now goes through the module-level path, which must give the same totals,
    // including the wrapped one.
    Daten = satz;
    SummenBerechnen();
    QCOMPARE(Summe, summen);
    // Truncated, the divisor fixed at 30.
    QCOMPARE(ProzentAus(0), 0.0);
    // 100 / 30 is 3.33, cut to 3.
    QCOMPARE(ProzentAus(1), 3.0);
    QCOMPARE(ProzentAus(30), 100.0);
    // 65535 * 100 / 30: neither capped at 100 nor wrapped at 16 bits.
    QCOMPARE(ProzentAus(65535), 218450.0);
    // Uses the totals SummenBerechnen has just left in Summe. Categories count from 1, so 2 means
    // Summe[1], which is 3, and 3 of 30 is 10 percent.
    QCOMPARE(BereichsProzent(2), 10.0);
}

void TestSatzLesen::dieselbeDatei_data()
{
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("dieselbe");
    QTest::newRow("the same name") << "m.dat" << true;
    QTest::newRow("another spelling") << "./sub/../m.dat" << true;
    QTest::newRow("a link") << "link.dat" << true;
    QTest::newRow("a hard link") << "hart.dat" << true;
    // The same bytes in another file: identity decides, not content.
    QTest::newRow("a copy") << "kopie.dat" << false;
    QTest::newRow("missing") << "fehlt.dat" << false;
}

void TestSatzLesen::dieselbeDatei()
{
    QFETCH(QString, b);
    QFETCH(bool, dieselbe);
    QTemporaryDir dir;
    // Needed for the row "./sub/../m.dat": the system resolves ".." only through a folder that
    // exists.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString m = dir.filePath(QStringLiteral("m.dat"));
    QVERIFY(SchreibeDatei(m, Muster(264)));
    QVERIFY(SchreibeDatei(dir.filePath(QStringLiteral("kopie.dat")), Muster(264)));
    QVERIFY(::symlink("m.dat", QFile::encodeName(dir.filePath(QStringLiteral("link.dat"))).constData()) == 0);
    QVERIFY(::link(QFile::encodeName(m).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hart.dat"))).constData()) == 0);
    QCOMPARE(DieselbeDatei(s(m), s(dir.path() + QLatin1Char('/') + b)), dieselbe);
    // Asked the other way round too, since the answer must not depend on the order of the names.
    QCOMPARE(DieselbeDatei(s(dir.path() + QLatin1Char('/') + b), s(m)), dieselbe);
    // Two missing names are no file, let alone the same one.
    QVERIFY(!DieselbeDatei(s(dir.filePath(QStringLiteral("fehlt.dat"))), s(dir.filePath(QStringLiteral("fehlt.dat")))));
    QVERIFY(!DieselbeDatei("", ""));
}

int main(int argc, char* argv[])
{
    // Comes before the test object exists, so a helper run creates no temporary folder and QTest
    // never sees "--lesen".
    if (argc == 4 && std::strcmp(argv[1], "--lesen") == 0)
        return lesenAlsHelfer(argv);
    TestSatzLesen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_satzlesen.moc"
