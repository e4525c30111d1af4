// The answer record and its two file operations.
#include "kelmoGLOBAL.h"
#include "root.h"
#include "satzdatei.h"
#include "systemaufrufe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace kelmo;
using namespace kelmo::test;

namespace {

// Gives the name in the bytes the file system uses, as DatenLesen() and DatenSchreiben() take
// paths as std::string.
std::string s(const QString& q) { return QFile::encodeName(q).toStdString(); }

// On failure the inode is 0, so a missing file does not look like an existing one. The word struct
// is needed because the function stat() has the same name.
struct stat statVon(const QString& pfad)
{
    struct stat st{};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// The test program run once more as a helper that saves the pattern record
// to one file: "--speichern [--rechte-fest|--fsync-scheitert] FILE". Exit
// status 0 on success. --rechte-fest: every change of permissions fails, as
// on a FAT file system, which keeps none; --fsync-scheitert: the flush to
// disk fails, as on a failing disk.
int speichernAlsHelfer(int argc, char* argv[])
{
    // Only a call with four arguments names a fault, between "--speichern" and the file. With
    // three, argv[2] is already the file, and the string stays empty.
    const std::string fehler = argc == 4 ? argv[2] : "";
    // The calls have to fail before the save begins. Status 3 means that this could not be
    // arranged, which the test keeps apart from status 1, a save that failed.
    if (fehler == "--rechte-fest" && !AufrufeScheitern({__NR_fchmod, __NR_fchmodat}, EPERM))
        return 3;
    if (fehler == "--fsync-scheitert" && !AufrufeScheitern({__NR_fsync, __NR_fdatasync}, EIO))
        return 3;
    // The record is filled here because the helper is a new process and shares no memory with the
    // test that starts it.
    std::memcpy(&Daten, Muster(264).constData(), sizeof Daten);
    return DatenSchreiben(argv[argc - 1]) ? 0 : 1;
}

}  // namespace

class TestDatensatz : public QObject {
    Q_OBJECT
private slots:
    // Daten is global, so each test and each row starts from zero bytes. lesenOhneSchreibrecht()
    // relies on this when it expects 264 zeros after a refused read.
    void init() { std::memset(&Daten, 0, sizeof Daten); }
    void versatzDerAntworten();
    void neuerFragebogenTeil1Geschlossen();
    void lesen_data();
    void lesen();
    void lesenOhneSchreibrecht();
    void reserveUndRestBleiben();
    void schreibenFehlschlaege_data();
    void schreibenFehlschlaege();
    void ueberschreibenOhneSchreibrechtBehaeltDatei();
    void ueberschreibenBehaeltRechte();
    void fehlgeschlagenesSchreibenBehaeltAlteDatei();
    void schreibenDurchVerweis_data();
    void schreibenDurchVerweis();
    void mehrereHarteVerweise();
    void helferSpeichert_data();
    void helferSpeichert();

private:
    QTemporaryDir helferOrdner;  // a copy of this program that every user may run
};

void TestDatensatz::versatzDerAntworten()
{
    // Answer n lies at 44 + (n - 1) * 4: the first at 44, number 27 at 44 + 104 = 148, the last at
    // 256. Together with the 4 bytes behind it that makes 264.
    const QList<QPair<int, int>> faelle{{1, 44}, {27, 148}, {28, 152}, {54, 256}};
    for (const auto& [n, versatz] : faelle) {
        std::memset(&Daten, 0, sizeof Daten);
        AntwortVon(n) = 3;
        const QByteArray b = SatzBytes(Daten);
        // Answers are 32-bit integers with the low byte first, so 3 is 03 00 00 00, and -1 for no
        // answer is four times ff.
        QCOMPARE(b.mid(versatz, 4), QByteArray("\x03\x00\x00\x00", 4));
        AntwortVon(n) = KeineAntwort;
        QCOMPARE(SatzBytes(Daten).mid(versatz, 4), QByteArray(4, '\xff'));
    }
    // The flags and the reserve as a file holds them.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.dat"));
    // Built by hand, so that the layout is checked against fixed offsets and not against the
    // program's own writing. Byte 43 is the last of the reserve, 260 and 261 are the flags, 262
    // and 263 the rest.
    QByteArray datei(264, '\0');
    datei[43] = '\x55';
    datei.replace(260, 4, "\x11\x22\x33\x44");
    QVERIFY(SchreibeDatei(pfad, datei));
    // Reading takes the bytes over as they are: a flag of 0x11 is not turned into 1 at this level.
    QVERIFY(DatenLesen(s(pfad)));
    QCOMPARE(Daten.Reserve[43], std::uint8_t(0x55));
    QCOMPARE(Daten.Teil1Fertig, std::uint8_t(0x11));
    QCOMPARE(Daten.Teil2Fertig, std::uint8_t(0x22));
    QCOMPARE(Daten.Rest[0], std::uint8_t(0x33));
    QCOMPARE(Daten.Rest[1], std::uint8_t(0x44));
}

void TestDatensatz::neuerFragebogenTeil1Geschlossen()
{
    QTemporaryDir dir;
    AlleUnbeantwortet();
    Daten.Teil1Fertig = 1;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(DatenSchreiben(s(pfad)));
    const QByteArray erwartet = QByteArray(44, '\0') + QByteArray(216, '\xff') + QByteArray("\x01\x00\x00\x00", 4);
    QCOMPARE(LiesDatei(pfad), erwartet);
}

void TestDatensatz::lesen_data()
{
    QTest::addColumn<int>("laenge");
    QTest::addColumn<bool>("erfolg");
    // 264 bytes are exactly one record. One byte less has to fail, and anything beyond is left
    // unread.
    QTest::newRow("264 bytes") << 264 << true;
    QTest::newRow("300 bytes, the rest ignored") << 300 << true;
    QTest::newRow("263 bytes") << 263 << false;
    QTest::newRow("empty") << 0 << false;
}

void TestDatensatz::lesen()
{
    QFETCH(int, laenge);
    QFETCH(bool, erfolg);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.dat"));
    QVERIFY(SchreibeDatei(pfad, Muster(laenge)));
    // A filler other than zero, so that a failed read which clears the record is noticed too.
    std::memset(&Daten, 0xab, sizeof Daten);
    const QByteArray vorher = SatzBytes(Daten);
    QCOMPARE(DatenLesen(s(pfad)), erfolg);
    // A failed read leaves the record exactly as it was.
    QCOMPARE(SatzBytes(Daten), erfolg ? Muster(264) : vorher);
    // Reading never changes the file.
    QCOMPARE(LiesDatei(pfad), Muster(laenge));
}

void TestDatensatz::lesenOhneSchreibrecht()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("schreibgeschuetzt.dat"));
    QVERIFY(SchreibeDatei(pfad, Muster(264)));
    // The file can still be read, but reading is refused when it has no write permission.
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
    QVERIFY(!DatenLesen(s(pfad)));
    // The record still holds the zeros from init(), so the refused read has not filled it.
    QCOMPARE(SatzBytes(Daten), QByteArray(264, '\0'));

    const QString fehlt = dir.filePath(QStringLiteral("fehlt.dat"));
    QVERIFY(!DatenLesen(s(fehlt)));
    QVERIFY(!DatenLesen(s(dir.filePath(QStringLiteral("kein/ordner.dat")))));
    QVERIFY(!DatenLesen(s(dir.path())));  // a folder is no data file
    QVERIFY(!DatenLesen(""));
}

void TestDatensatz::reserveUndRestBleiben()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("r.dat"));
    QVERIFY(SchreibeDatei(pfad, Muster(264)));
    QVERIFY(DatenLesen(s(pfad)));
    // Saved under a second name, so the comparison cannot succeed just because the first file was
    // left alone.
    const QString neu = dir.filePath(QStringLiteral("neu.dat"));
    QVERIFY(DatenSchreiben(s(neu)));
    QCOMPARE(LiesDatei(neu), Muster(264));
    // Writing never changes the record itself.
    QCOMPARE(SatzBytes(Daten), Muster(264));
}

void TestDatensatz::schreibenFehlschlaege_data()
{
    QTest::addColumn<QString>("relativ");
    QTest::newRow("missing folder") << QStringLiteral("fehlt/KELMO.dat");
    QTest::newRow("path through a regular file") << QStringLiteral("datei/KELMO.dat");
    QTest::newRow("name is a folder") << QStringLiteral("ordner");
}

void TestDatensatz::schreibenFehlschlaege()
{
    QFETCH(QString, relativ);
    QTemporaryDir dir;
    // The rows need these two entries: a regular file where a folder is expected, and a folder
    // where the file should go.
    QVERIFY(SchreibeDatei(dir.filePath(QStringLiteral("datei")), "x"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    // Hidden entries are listed as well, because a temporary file may have a name that starts with
    // a dot.
    const QStringList vorher = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(!DatenSchreiben(s(dir.filePath(relativ))));
    // Nothing is created, no temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
    QVERIFY(QDir(dir.filePath(QStringLiteral("ordner"))).isEmpty());
    QVERIFY(!DatenSchreiben(""));
}

void TestDatensatz::ueberschreibenOhneSchreibrechtBehaeltDatei()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(SchreibeDatei(pfad, Muster(264)));
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
    // The record now differs from the file, so even a partial write would show.
    AlleUnbeantwortet();
    QVERIFY(!DatenSchreiben(s(pfad)));
    QCOMPARE(LiesDatei(pfad), Muster(264));
    QCOMPARE(QFileInfo(pfad).permissions() & QFile::WriteOwner, QFile::Permissions());
}

void TestDatensatz::ueberschreibenBehaeltRechte()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    // 300 bytes, longer than a record: if the old tail stayed behind, the comparison after the
    // save would fail.
    QVERIFY(SchreibeDatei(pfad, Muster(300)));
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0640) == 0);
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(s(pfad)));
    // The longer file is replaced by exactly one record.
    QCOMPARE(LiesDatei(pfad), SatzBytes(Daten));
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(pfad).constData(), &st) == 0);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits.
    QCOMPARE(int(st.st_mode & 07777), 0640);
}

void TestDatensatz::fehlgeschlagenesSchreibenBehaeltAlteDatei()
{
    // The folder's place is taken by a regular file after the old data file
    // was written: the new write fails, and the old questionnaire stays whole.
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(SchreibeDatei(alt, Muster(264)));
    AlleUnbeantwortet();
    // KELMO.dat stands in the path where a folder would have to be, so no file can be created
    // below it.
    QVERIFY(!DatenSchreiben(s(alt + QStringLiteral("/unter.dat"))));
    QCOMPARE(LiesDatei(alt), Muster(264));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("KELMO.dat")});
}

void TestDatensatz::schreibenDurchVerweis_data()
{
    QTest::addColumn<bool>("zielVorhanden");
    QTest::newRow("link to a file") << true;
    QTest::newRow("link to a missing file") << false;
}

void TestDatensatz::schreibenDurchVerweis()
{
    // The link is kept and the file it names gets the record, also when that
    // file does not exist yet.
    QFETCH(bool, zielVorhanden);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("daten")));
    const QString ziel = dir.filePath(QStringLiteral("daten/echt.dat"));
    const QString verweis = dir.filePath(QStringLiteral("link.dat"));
    if (zielVorhanden)
        QVERIFY(SchreibeDatei(ziel, Muster(264)));
    // A relative target counts from the folder of the link, not from the current directory of the
    // test.
    QVERIFY(::symlink("daten/echt.dat", QFile::encodeName(verweis).constData()) == 0);
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(s(verweis)));
    // A save that put a new file in the place of the name given would have turned the link into a
    // regular file.
    QVERIFY(QFileInfo(verweis).isSymLink());
    QCOMPARE(LiesDatei(ziel), SatzBytes(Daten));
}

void TestDatensatz::mehrereHarteVerweise()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dat"));
    const QString b = dir.filePath(QStringLiteral("b.dat"));
    QVERIFY(SchreibeDatei(a, Muster(300)));
    QVERIFY(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) == 0);
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(s(a)));
    // Read through the other name: if the save had replaced a.dat by a new file, b.dat would still
    // show the old 300 bytes.
    QCOMPARE(LiesDatei(b), SatzBytes(Daten));
    QCOMPARE(statVon(a).st_ino, statVon(b).st_ino);
}

void TestDatensatz::helferSpeichert_data()
{
    // Root ignores the permissions of files and folders, so these saves run
    // as the user nobody. "In place": the file keeps its inode.
    QTest::addColumn<bool>("alsNobody");
    QTest::addColumn<QString>("stoerung");  // a failing system call in the helper
    QTest::addColumn<int>("ordnerRechte");
    QTest::addColumn<bool>("dateiVonNobody");  // else root's
    QTest::addColumn<int>("dateiRechte");      // -1: no file yet
    QTest::addColumn<bool>("erfolg");
    // Tells whether the inode is kept on success. Without an old file there is nothing to compare,
    // and the value is not used.
    QTest::addColumn<bool>("imOrt");
    // The folder would let nobody put a new file in place of root's, but the file itself is not
    // writable for nobody, so the save has to be refused.
    QTest::newRow("root's file in a folder everyone may write") << true << QString() << 0777 << false << 0644 << false << false;
    // No new file can be created in this folder, so the existing one is written directly.
    QTest::newRow("own file in a folder one may not write") << true << QString() << 0755 << true << 0644 << true << true;
    // In a sticky folder only the owner of the file, the owner of the folder or root may replace a
    // file. Its own permissions of 0666 do allow writing into it.
    QTest::newRow("root's writable file in a sticky folder") << true << QString() << 01777 << false << 0666 << true << true;
    QTest::newRow("own file in a folder one may write: replaced") << true << QString() << 0777 << true << 0600 << true << false;
    // A new file could not be given the old 0640, so the old one is written in place and keeps it.
    // The row after this has no old permissions to keep, and the save succeeds as well.
    QTest::newRow("permissions cannot be changed") << false << QStringLiteral("--rechte-fest") << 0755 << false << 0640 << true << true;
    QTest::newRow("permissions cannot be changed, new file") << false << QStringLiteral("--rechte-fest") << 0755 << false << -1 << true << false;
    // Not on disk: the old file stays whole, nothing is left.
    QTest::newRow("the flush to disk fails") << false << QStringLiteral("--fsync-scheitert") << 0755 << false << 0644 << false << false;
    QTest::newRow("the flush to disk fails, new file") << false << QStringLiteral("--fsync-scheitert") << 0755 << false << -1 << false << false;
}

void TestDatensatz::helferSpeichert()
{
    QFETCH(bool, alsNobody);
    QFETCH(QString, stoerung);
    QFETCH(int, ordnerRechte);
    QFETCH(bool, dateiVonNobody);
    QFETCH(int, dateiRechte);
    QFETCH(bool, erfolg);
    QFETCH(bool, imOrt);
#ifdef KELMO_PLATTFORM_QT
    if (stoerung == QLatin1String("--fsync-scheitert"))
        QSKIP("QSaveFile does not tell a failed flush to disk");
#endif
    // Starting a process under another user ID and giving a file away both need root.
    if (alsNobody || dateiVonNobody)
        KELMO_NUR_ALS_ROOT("the helper runs as another user, or the file is given to one");

    const QString helfer = helferOrdner.filePath(QStringLiteral("test_datensatz"));
    // The copy is made once and used by all later rows. Qt creates a temporary folder for its
    // owner only, so it is opened to 0755 for nobody to reach the program.
    if (!QFile::exists(helfer)) {
        QVERIFY(helferOrdner.isValid());
        QVERIFY(::chmod(QFile::encodeName(helferOrdner.path()).constData(), 0755) == 0);
        QVERIFY(QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), helfer));
    }

    QTemporaryDir basis;
    // Without this, nobody could not get through to the inner folder, whatever permissions the row
    // gives that one.
    QVERIFY(::chmod(QFile::encodeName(basis.path()).constData(), 0755) == 0);
    const QString ordner = basis.filePath(QStringLiteral("ordner"));
    const QString pfad = ordner + QStringLiteral("/KELMO.dat");
    QVERIFY(QDir().mkdir(ordner));
    if (dateiRechte >= 0) {
        // Bytes 100 to 299 of the pattern followed by its first 100, which makes 300 bytes. The
        // old content thus has another length and another order than the 264 bytes the helper
        // saves.
        QVERIFY(SchreibeDatei(pfad, Muster(300).mid(100) + Muster(100)));
        QVERIFY(::chmod(QFile::encodeName(pfad).constData(), static_cast<mode_t>(dateiRechte)) == 0);
        // 65534 is the ID of nobody, the same that setpriv is given below.
        if (dateiVonNobody)
            QVERIFY(::chown(QFile::encodeName(pfad).constData(), 65534, 65534) == 0);
    }
    QVERIFY(::chmod(QFile::encodeName(ordner).constData(), static_cast<mode_t>(ordnerRechte)) == 0);
    const QByteArray vorher = LiesDatei(pfad);
    const struct stat alt = statVon(pfad);

    QStringList argumente{QStringLiteral("--speichern")};
    if (!stoerung.isEmpty())
        argumente << stoerung;
    argumente << pfad;
    QString programm = helfer;
    if (alsNobody) {
        // The helper moves from program to argument, giving setpriv, its three options, the
        // helper, "--speichern" and the file. It has to be prepended before the options go in
        // front.
        argumente.prepend(helfer);
        argumente = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups")} + argumente;
        programm = QStringLiteral("setpriv");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programm, argumente);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Separates a helper that could not set up its fault, status 3, from a save that failed,
    // status 1, which some rows expect.
    QVERIFY2(p.exitCode() <= 1, "the helper could not start its work");
    QCOMPARE(p.exitCode() == 0, erfolg);

    const struct stat neu = statVon(pfad);
    // After a failure the content has to equal what was read before the start, also when there was
    // no file.
    QCOMPARE(LiesDatei(pfad), erfolg ? Muster(264) : vorher);
    if (dateiRechte >= 0) {
        // Owner and permissions stay whichever way the file was written.
        QCOMPARE(neu.st_uid, alt.st_uid);
        QCOMPARE(int(neu.st_mode & 07777), dateiRechte);
        // The inode stays the same in two cases: when the file was written in place, and when the
        // save failed and left it alone. After a replacement it has to differ.
        QCOMPARE(neu.st_ino == alt.st_ino, imOrt || !erfolg);
    }
    // No temporary file is left behind.
    QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             dateiRechte >= 0 || erfolg ? QStringList{QStringLiteral("KELMO.dat")} : QStringList());
}

int main(int argc, char* argv[])
{
    // Checked before the test framework sees the arguments, as it would not know this option. The
    // helper also returns before the test object, with its temporary folder, is built.
    if (argc >= 3 && std::strcmp(argv[1], "--speichern") == 0)
        return speichernAlsHelfer(argc, argv);
    TestDatensatz test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_datensatz.moc"
