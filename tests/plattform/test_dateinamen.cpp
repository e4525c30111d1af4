// File names are bytes: carried as text and back without losing a byte,
// and a folder listed as the system has its names.
#include "Dateien.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelmo;

namespace {

// A temporary folder removed by the names it holds: Qt's own removal cannot
// reach a file whose name is no UTF-8.
struct Ordner {
    QTemporaryDir qt;
    ~Ordner()
    {
        std::error_code fehler;
        std::filesystem::remove_all(qt.path().toStdString(), fehler);
    }
    QString path() const { return qt.path(); }
};

}  // namespace

class TestDateinamen : public QObject {
    Q_OBJECT
private slots:
    void hinUndZurueck_data();
    void hinUndZurueck();
    void ordnerInhalt();
    void ausQt();
};

void TestDateinamen::hinUndZurueck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const auto byte = [](int b) { return QString(QChar(char16_t(0xDC00 + b))); };
    QTest::newRow("UTF-8") << QByteArray("Dr. Wei\xc3\x9f-\xc3\x96zt\xc3\xbcrk.dat") << QStringLiteral("Dr. Weiß-Öztürk.dat");
    QTest::newRow("außerhalb der Grundebene") << QByteArray("\xf0\x9f\x92\xa9.dat") << QStringLiteral("\U0001F4A9.dat");
    QTest::newRow("Latin-1") << QByteArray("M\xfcller.dat") << "M" + byte(0xfc) + "ller.dat";
    QTest::newRow("U+FFFD selbst") << QByteArray("M\xef\xbf\xbdller.dat") << QStringLiteral("M\uFFFDller.dat");
    QTest::newRow("abgeschnittene Folge") << QByteArray("a\xe4\xb8") << "a" + byte(0xe4) + byte(0xb8);
    QTest::newRow("zu lange Form") << QByteArray("\xc0\xaf") << byte(0xc0) + byte(0xaf);
    QTest::newRow("Ersatzzeichen kodiert") << QByteArray("\xed\xb3\xbc") << byte(0xed) + byte(0xb3) + byte(0xbc);
    QTest::newRow("über U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << byte(0xf4) + byte(0x90) + byte(0x80) + byte(0x80);
    QTest::newRow("Byte nach einem Paar") << QByteArray("\xf0\x9f\x92\xa9\xa9") << QStringLiteral("\U0001F4A9") + byte(0xa9);
    QTest::newRow("Steuerzeichen bleiben") << QByteArray("a\nb\x1b\x7f") << QStringLiteral("a\nb\x1b\x7f");
}

void TestDateinamen::hinUndZurueck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DateinameText(bytes.toStdString()), text);
    QCOMPARE(QByteArray::fromStdString(DateinameBytes(text)), bytes);
}

// A folder holding names that only differ in bytes that are no UTF-8: each
// listed and opened as itself.
void TestDateinamen::ordnerInhalt()
{
    Ordner ordner;
    const std::string o = ordner.path().toStdString() + "/";
    const std::vector<std::string> namen{"M\xfcller.dat", "M\xfeller.dat", "M\xef\xbf\xbdller.dat", "-platform"};
    for (const std::string& name : namen) {
        const int fd = ::open((o + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, name.data(), name.size()), ssize_t(name.size()));
        ::close(fd);
    }
    int fehler = 0;
    std::vector<std::string> gelistet = OrdnerInhalt(o, fehler);
    QCOMPARE(fehler, 0);
    std::sort(gelistet.begin(), gelistet.end());
    std::vector<std::string> erwartet = namen;
    std::sort(erwartet.begin(), erwartet.end());
    QCOMPARE(gelistet, erwartet);
    for (const std::string& name : gelistet) {
        const Dateianfang anfang = DateianfangLesen(o + DateinameBytes(DateinameText(name)), false, 64);
        QCOMPARE(anfang.fehler, 0);
        QCOMPARE(std::string(anfang.bytes.begin(), anfang.bytes.end()), name);
    }
    OrdnerInhalt(o + "fehlt", fehler);
    QCOMPARE(fehler, ENOENT);
}

// A dialog's choice, where Qt shows each byte that is no UTF-8 as U+FFFD,
// back to the file it stands for, or to none when several look alike.
void TestDateinamen::ausQt()
{
    Ordner ordner;
    const std::string o = ordner.path().toStdString() + "/";
    QVERIFY(::mkdir((o + "Runde-\xe4").c_str(), 0755) == 0);
    for (const std::string name : {"M\xfcller.dat", "M\xfeller.dat", "M\xe4rz.dat", "Runde-\xe4/a.dat"}) {
        const int fd = ::open((o + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const QString q = ordner.path() + "/";
    const auto wieQt = [&](const char* name) { return q + QFile::decodeName(name); };
    QCOMPARE(DateinameAusQt(wieQt("M\xe4rz.dat")), std::optional(DateinameText(o + "M\xe4rz.dat")));
    QCOMPARE(DateinameAusQt(wieQt("Runde-\xe4/a.dat")), std::optional(DateinameText(o + "Runde-\xe4/a.dat")));
    QCOMPARE(DateinameAusQt(wieQt("M\xfcller.dat")), std::nullopt);
    QCOMPARE(DateinameAusQt(q + "neu\uFFFD.pdf"), std::optional(q + "neu\uFFFD.pdf"));
    QCOMPARE(DateinameAusQt(q + "M\u00e4rz.dat"), std::optional(q + "M\u00e4rz.dat"));
}

QTEST_APPLESS_MAIN(TestDateinamen)
#include "test_dateinamen.moc"
