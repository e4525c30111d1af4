// The answer record and its two file operations.
#include "kelmoGLOBAL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/stat.h>

using namespace kelmo;

namespace {

QByteArray bytesVon(const TAntwortSatz& s)
{
    return QByteArray(reinterpret_cast<const char*>(&s), sizeof s);
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

QByteArray liesDatei(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A recognisable record: every byte its offset times 7.
QByteArray muster(int laenge)
{
    QByteArray b(laenge, '\0');
    for (int i = 0; i < laenge; ++i)
        b[i] = char((i * 7) & 0xff);
    return b;
}

std::string s(const QString& q) { return QFile::encodeName(q).toStdString(); }

}  // namespace

class TestDatensatz : public QObject {
    Q_OBJECT
private slots:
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
    void schreibenDurchVerweis();
};

void TestDatensatz::versatzDerAntworten()
{
    const QList<QPair<int, int>> faelle{{1, 44}, {27, 148}, {28, 152}, {54, 256}};
    for (const auto& [n, versatz] : faelle) {
        std::memset(&Daten, 0, sizeof Daten);
        AntwortVon(n) = 3;
        const QByteArray b = bytesVon(Daten);
        QCOMPARE(b.mid(versatz, 4), QByteArray("\x03\x00\x00\x00", 4));
        AntwortVon(n) = KeineAntwort;
        QCOMPARE(bytesVon(Daten).mid(versatz, 4), QByteArray(4, '\xff'));
    }
    Daten.Teil1Fertig = 0x11;
    Daten.Teil2Fertig = 0x22;
    Daten.Rest[0] = 0x33;
    Daten.Rest[1] = 0x44;
    Daten.Reserve[43] = 0x55;
    const QByteArray b = bytesVon(Daten);
    QCOMPARE(b.mid(260, 4), QByteArray("\x11\x22\x33\x44"));
    QCOMPARE(b.at(43), '\x55');
}

void TestDatensatz::neuerFragebogenTeil1Geschlossen()
{
    QTemporaryDir dir;
    AlleUnbeantwortet();
    Daten.Teil1Fertig = 1;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    QVERIFY(DatenSchreiben(s(pfad)));
    const QByteArray erwartet = QByteArray(44, '\0') + QByteArray(216, '\xff') + QByteArray("\x01\x00\x00\x00", 4);
    QCOMPARE(liesDatei(pfad), erwartet);
}

void TestDatensatz::lesen_data()
{
    QTest::addColumn<int>("laenge");
    QTest::addColumn<bool>("erfolg");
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
    schreibeDatei(pfad, muster(laenge));
    std::memset(&Daten, 0xab, sizeof Daten);
    const QByteArray vorher = bytesVon(Daten);
    QCOMPARE(DatenLesen(s(pfad)), erfolg);
    // A failed read leaves the record exactly as it was.
    QCOMPARE(bytesVon(Daten), erfolg ? muster(264) : vorher);
    // Reading never changes the file.
    QCOMPARE(liesDatei(pfad), muster(laenge));
}

void TestDatensatz::lesenOhneSchreibrecht()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("schreibgeschuetzt.dat"));
    schreibeDatei(pfad, muster(264));
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
    QVERIFY(!DatenLesen(s(pfad)));
    QCOMPARE(bytesVon(Daten), QByteArray(264, '\0'));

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
    schreibeDatei(pfad, muster(264));
    QVERIFY(DatenLesen(s(pfad)));
    const QString neu = dir.filePath(QStringLiteral("neu.dat"));
    QVERIFY(DatenSchreiben(s(neu)));
    QCOMPARE(liesDatei(neu), muster(264));
    // Writing never changes the record itself.
    QCOMPARE(bytesVon(Daten), muster(264));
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
    schreibeDatei(dir.filePath(QStringLiteral("datei")), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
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
    schreibeDatei(pfad, muster(264));
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
    AlleUnbeantwortet();
    QVERIFY(!DatenSchreiben(s(pfad)));
    QCOMPARE(liesDatei(pfad), muster(264));
    QCOMPARE(QFileInfo(pfad).permissions() & QFile::WriteOwner, QFile::Permissions());
}

void TestDatensatz::ueberschreibenBehaeltRechte()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("KELMO.dat"));
    schreibeDatei(pfad, muster(300));
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0640) == 0);
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(s(pfad)));
    // The longer file is replaced by exactly one record.
    QCOMPARE(liesDatei(pfad), bytesVon(Daten));
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(pfad).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
}

void TestDatensatz::fehlgeschlagenesSchreibenBehaeltAlteDatei()
{
    // The folder's place is taken by a regular file after the old data file
    // was written: the new write fails, and the old questionnaire stays whole.
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("KELMO.dat"));
    schreibeDatei(alt, muster(264));
    AlleUnbeantwortet();
    QVERIFY(!DatenSchreiben(s(alt + QStringLiteral("/unter.dat"))));
    QCOMPARE(liesDatei(alt), muster(264));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("KELMO.dat")});
}

void TestDatensatz::schreibenDurchVerweis()
{
    QTemporaryDir dir;
    const QString ziel = dir.filePath(QStringLiteral("echt.dat"));
    const QString verweis = dir.filePath(QStringLiteral("link.dat"));
    schreibeDatei(ziel, muster(264));
    QVERIFY(QFile::link(ziel, verweis));
    AlleUnbeantwortet();
    QVERIFY(DatenSchreiben(s(verweis)));
    QVERIFY(QFileInfo(verweis).isSymLink());
    QCOMPARE(liesDatei(ziel), bytesVon(Daten));
}

QTEST_APPLESS_MAIN(TestDatensatz)
#include "test_datensatz.moc"
