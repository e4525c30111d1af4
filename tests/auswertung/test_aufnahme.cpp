// Window snapshots on a real screen (Xvfb with openbox): the picture is the
// window's outer rectangle as drawn, title bar included, less the crop.
#include "Aufnahme.h"
#include "fenster.h"
#include "schirm.h"
#include "skriptdialoge.h"
#include "vordergrund.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelmo;

namespace {

// A window of the overview's outer size whose client area is all red, with
// the hidden Image1 that keeps the snapshot bitmap.
struct Testfenster {
    QWidget fenster;
    QLabel* image1;

    Testfenster()
    {
        SetzeAussenGroesse(&fenster, 808, 609);
        QPalette rot = fenster.palette();
        rot.setColor(QPalette::Window, Qt::red);
        fenster.setPalette(rot);
        fenster.setAutoFillBackground(true);
        image1 = new QLabel(&fenster);
        image1->setObjectName(QStringLiteral("Image1"));
        image1->setGeometry(664, 520, 57, 33);
        image1->hide();
    }

    bool zeige()
    {
        fenster.show();
        if (!InDenVordergrund(&fenster))
            return false;
        if (!QTest::qWaitFor([&] { return fenster.windowHandle()->frameGeometry().size() == QSize(808, 609); }))
            return false;
        return !test::GezeichnetAufDemSchirm(&fenster).isNull();  // the client area red on the screen
    }
};

QByteArray Inhalt(const QString& name)
{
    QFile datei(name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<missing>");
}

bool IstRot(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

QStringList Eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// While it lives, no file of this process may grow beyond `grenze` bytes,
// as on a full disk: writes beyond it fail instead of raising SIGXFSZ.
struct VollePlatte {
    rlimit vorher{};
    void (*signalVorher)(int) = nullptr;
    explicit VollePlatte(rlim_t grenze)
    {
        ::getrlimit(RLIMIT_FSIZE, &vorher);
        signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = vorher;
        neu.rlim_cur = grenze;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~VollePlatte()
    {
        ::setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
    }
};

}  // namespace

class TestAufnahme : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bildDesFensters();
    void vorhandenesBildErsetzt();
    void bildOhneZeilen_data();
    void bildOhneZeilen();
    void dateiNichtAnlegbar_data();
    void dateiNichtAnlegbar();
    void unvollstaendigGeschrieben();
    void nieDurchVerweis_data();
    void nieDurchVerweis();

private:
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<SkriptDialoge> dialoge;
    std::unique_ptr<Testfenster> t;
};

void TestAufnahme::init()
{
    cleanup();  // a failed init leaves the last test's objects behind
    ordner = std::make_unique<QTemporaryDir>();
    dialoge = std::make_unique<SkriptDialoge>();
    t = std::make_unique<Testfenster>();
    QVERIFY(t->zeige());
}

void TestAufnahme::cleanup()
{
    t.reset();
    dialoge.reset();
    ordner.reset();
}

void TestAufnahme::bildDesFensters()
{
    const QString name = ordner->filePath(QStringLiteral("KELMO.jpg"));
    QVERIFY(AufnahmeSpeichern(&t->fenster, 80, name));
    QVERIFY(dialoge->aufrufe.isEmpty());

    const QByteArray jpeg = Inhalt(name);
    QCOMPARE(jpeg.mid(6, 4), QByteArray("JFIF"));
    const QImage bild = QImage::fromData(jpeg, "JPG");
    QCOMPARE(bild.size(), QSize(808, 529));
    QCOMPARE(t->image1->pixmap().size(), QSize(808, 529));
    QVERIFY(!t->image1->isVisible());

    // Screen pixels: the client area is red, the title bar above it is not.
    const QMargins rahmen = t->fenster.windowHandle()->frameMargins();
    const QPoint innen(rahmen.left(), rahmen.top());
    QVERIFY(innen.y() > 10);
    QVERIFY(IstRot(bild.pixelColor(404, innen.y() + 200)));
    QVERIFY(IstRot(bild.pixelColor(innen.x() + 2, 528)));
    QVERIFY(!IstRot(bild.pixelColor(404, innen.y() / 2)));
}

void TestAufnahme::vorhandenesBildErsetzt()
{
    const QString name = ordner->filePath(QStringLiteral("KELMO.jpg"));
    QFile alt(name);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write(QByteArray(4 * 1024 * 1024, 'x'));
    alt.close();

    QVERIFY(AufnahmeSpeichern(&t->fenster, 80, name));
    QVERIFY(dialoge->aufrufe.isEmpty());
    const QByteArray jpeg = Inhalt(name);
    QVERIFY(jpeg.size() < 4 * 1024 * 1024);
    QVERIFY(jpeg.endsWith("\xff\xd9"));
    QCOMPARE(QImage::fromData(jpeg, "JPG").size(), QSize(808, 529));
}

void TestAufnahme::bildOhneZeilen_data()
{
    QTest::addColumn<int>("crop");
    QTest::newRow("crop = outer height") << 609;
    QTest::newRow("crop > outer height") << 65535;
}

void TestAufnahme::bildOhneZeilen()
{
    QFETCH(int, crop);
    const QString name = ordner->filePath(QStringLiteral("leer.jpg"));
    QFile alt(name);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("old picture");
    alt.close();
    QVERIFY(AufnahmeSpeichern(&t->fenster, 80, name));  // a picture to be emptied
    QVERIFY(!t->image1->pixmap().isNull());

    QVERIFY(AufnahmeSpeichern(&t->fenster, static_cast<std::uint16_t>(crop), name));
    QVERIFY(dialoge->aufrufe.isEmpty());
    QVERIFY(QFile::exists(name));
    QCOMPARE(QFile(name).size(), 0);
    QVERIFY(t->image1->pixmap().isNull());
}

void TestAufnahme::dateiNichtAnlegbar_data()
{
    QTest::addColumn<QString>("unterpfad");
    QTest::newRow("missing folder") << QStringLiteral("fehlt/KELMO-1Ziele.jpg");
    QTest::newRow("folder is a file") << QStringLiteral("datei.dat/KELMO.jpg");
    QTest::newRow("name is a pipe") << QStringLiteral("pipe.jpg");
}

void TestAufnahme::dateiNichtAnlegbar()
{
    QFETCH(QString, unterpfad);
    QFile datei(ordner->filePath(QStringLiteral("datei.dat")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    QVERIFY(::mkfifo(QFile::encodeName(ordner->filePath(QStringLiteral("pipe.jpg"))).constData(), 0644) == 0);
    const QStringList vorher = Eintraege(ordner->path());

    const QString name = ordner->filePath(unterpfad);
    QVERIFY(!AufnahmeSpeichern(&t->fenster, 80, name));
    QCOMPARE(dialoge->arten(), QStringList{QStringLiteral("Fehler")});
    QCOMPARE(dialoge->aufrufe[0].text, QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(name));
    QCOMPARE(Eintraege(ordner->path()), vorher);
    QVERIFY(!QFileInfo(ordner->filePath(QStringLiteral("pipe.jpg"))).isFile());  // still the pipe
    QVERIFY(t->fenster.isVisible());
}

void TestAufnahme::unvollstaendigGeschrieben()
{
    // The disk fills up during the write: the earlier picture stays whole
    // and nothing half written is left.
    const QString name = ordner->filePath(QStringLiteral("KELMO.jpg"));
    QFile alt(name);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("earlier picture");
    alt.close();
    {
        VollePlatte voll(1024);
        QVERIFY(!AufnahmeSpeichern(&t->fenster, 80, name));
    }
    QCOMPARE(dialoge->arten(), QStringList{QStringLiteral("Fehler")});
    QCOMPARE(dialoge->aufrufe[0].text, QStringLiteral("Datei %1 kann nicht geschrieben werden.").arg(name));
    QCOMPARE(Inhalt(name), QByteArray("earlier picture"));
    QCOMPARE(Eintraege(ordner->path()), QStringList{QStringLiteral("KELMO.jpg")});
}

void TestAufnahme::nieDurchVerweis_data()
{
    QTest::addColumn<bool>("zielVorhanden");
    QTest::newRow("link to a file") << true;
    QTest::newRow("dangling link") << false;
}

void TestAufnahme::nieDurchVerweis()
{
    // Whoever may write the data folder could plant a link under a picture's
    // name: the name is replaced, what it points to is never written.
    QFETCH(bool, zielVorhanden);
    const QString wichtig = ordner->filePath(QStringLiteral("wichtig.txt"));
    const QString name = ordner->filePath(QStringLiteral("KELMO.jpg"));
    if (zielVorhanden) {
        QFile f(wichtig);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    QVERIFY(::symlink("wichtig.txt", QFile::encodeName(name).constData()) == 0);

    QVERIFY(AufnahmeSpeichern(&t->fenster, 80, name));
    QVERIFY(dialoge->aufrufe.isEmpty());
    QCOMPARE(QFileInfo::exists(wichtig), zielVorhanden);
    if (zielVorhanden)
        QCOMPARE(Inhalt(wichtig), QByteArray("keep me"));
    const QFileInfo bild(name);
    QVERIFY(bild.isFile() && !bild.isSymLink());
    QCOMPARE(QImage(name, "JPG").size(), QSize(808, 529));
    // A new picture gets the permissions of any new file, not those of a
    // private temporary file.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(name).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 0777), int(0666 & ~maske));
}

QTEST_MAIN(TestAufnahme)
#include "test_aufnahme.moc"
