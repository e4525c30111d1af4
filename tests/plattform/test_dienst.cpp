// What a serving program asks of the system: small private files.
#include "Dienst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kelmo;

namespace {

// Turns a Qt path into the bytes the system calls take, so QFile and lstat, chmod or open name the
// same file.
std::string s(const QString& q) { return QFile::encodeName(q).toStdString(); }

// lstat does not follow a link, so a link left at the name shows as S_IFLNK. The whole st_mode
// comes back, type bits included: comparing with S_IFREG | 0600 checks kind and permissions at
// once. 0 means nothing could be read there.
mode_t rechte(const QString& pfad)
{
    struct stat st{};
    return ::lstat(s(pfad).c_str(), &st) == 0 ? st.st_mode : 0;
}

QByteArray inhaltVon(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

}  // namespace

class DienstTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever stood at the name: afterwards a file of the user's alone
    // holds the text, and nothing a link led to has changed.
    void privatSchreiben_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::newRow("nichts") << "nichts";
        QTest::newRow("Datei für alle lesbar") << "datei";
        QTest::newRow("Verweis") << "verweis";
    }
    void privatSchreiben()
    {
        QFETCH(QString, vorher);
        QTemporaryDir ordner;
        const QString name = ordner.filePath(QStringLiteral("geheim"));
        const QString ziel = ordner.filePath(QStringLiteral("ziel"));
        QFile z(ziel);
        QVERIFY(z.open(QIODevice::WriteOnly) && z.write("bleibt") == 6);
        // Closing flushes QFile's buffer, so the text is on the file before anything else looks at
        // it.
        z.close();
        if (vorher == QLatin1String("datei")) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("alt") == 3);
            f.close();
            QVERIFY(::chmod(s(name).c_str(), 0644) == 0);
        } else if (vorher == QLatin1String("verweis")) {
            // The link leads to an existing file: a write through it would replace "bleibt", which
            // is compared below.
            QVERIFY(::symlink(s(ziel).c_str(), s(name).c_str()) == 0);
        }
        const mode_t maske = ::umask(022);
        // Starts at a value that is not success, so the 0 below must come from the call.
        int fehler = -1;
        QVERIFY(PrivatSchreiben(s(name), "neu\n", fehler));
        QCOMPARE(fehler, 0);
        QCOMPARE(::umask(maske), mode_t(022));  // the process's mask as it was
        QCOMPARE(rechte(name), mode_t(S_IFREG | 0600));
        QCOMPARE(inhaltVon(name), QByteArray("neu\n"));
        QCOMPARE(inhaltVon(ziel), QByteArray("bleibt"));
        // Hidden entries count too, so a temporary file left behind would show up here.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("geheim"), QStringLiteral("ziel")}));
    }

    // The files another thread creates meanwhile (the participants' data
    // files beside the key file) keep the permissions the mask gives them.
    void privatSchreibenNebenAnderenDateien()
    {
        QTemporaryDir ordner;
        const mode_t maske = ::umask(022);
        std::atomic<bool> fertig{false};
        std::vector<QString> angelegt;
        std::thread anderer([&] {
            // Runs until told to stop, but makes at least ten files even if the writes finish
            // first.
            for (int i = 0; !fertig || i < 10; ++i) {
                const QString name = ordner.filePath(QStringLiteral("andere-%1").arg(i));
                // 0666 under mask 022 gives 0644. Were the process-wide mask tightened to 077 for
                // a moment, a file created just then would get 0600.
                const int fd = ::open(s(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd >= 0)
                    ::close(fd);
                // Noted even when open failed: rechte() then gives 0 and the comparison fails.
                angelegt.push_back(name);
            }
        });
        // The result is collected, since a failing QVERIFY returns at once and destroying a thread
        // not yet joined ends the program.
        bool ok = true;
        for (int i = 0; i < 20 && ok; ++i) {
            int fehler = 0;
            ok = PrivatSchreiben(s(ordner.filePath(QStringLiteral("geheim"))), std::to_string(i), fehler);
        }
        fertig = true;
        // angelegt has no lock; it may be read only after the join.
        anderer.join();
        ::umask(maske);
        QVERIFY(ok);
        for (const QString& name : angelegt)
            QCOMPARE(rechte(name), mode_t(S_IFREG | 0644));
    }

    void privatSchreibenLaesstOrdnerStehen()
    {
        QTemporaryDir ordner;
        const QString name = ordner.filePath(QStringLiteral("geheim"));
        QVERIFY(QDir().mkdir(name));
        int fehler = 0;
        QVERIFY(!PrivatSchreiben(s(name), "neu\n", fehler));
        QCOMPARE(fehler, EINVAL);
        QVERIFY(QFileInfo(name).isDir());
    }

    // Up to the size asked for, and made private when others could read it.
    void privatLesen()
    {
        QTemporaryDir ordner;
        const QString name = ordner.filePath(QStringLiteral("geheim"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(10000, 'x')) == 10000);
        f.close();
        QVERIFY(::chmod(s(name).c_str(), 0644) == 0);
        int fehler = 0;
        // One byte below the size: refused with EFBIG, not cut short. The limit itself, 10000, is
        // still allowed.
        QVERIFY(!PrivatLesen(s(name), 9999, fehler));
        QCOMPARE(fehler, EFBIG);
        const auto inhalt = PrivatLesen(s(name), 10000, fehler);
        QVERIFY(inhalt);
        QCOMPARE(inhalt->size(), std::size_t(10000));
        QCOMPARE(rechte(name), mode_t(S_IFREG | 0600));
        QVERIFY(!PrivatLesen(s(ordner.filePath(QStringLiteral("fehlt"))), 10, fehler));
        QCOMPARE(fehler, ENOENT);
    }
};

QTEST_GUILESS_MAIN(DienstTest)
#include "test_dienst.moc"
