// The snapshot encoder: the same bytes as libjpeg's reference encoder for
// the same pixels, true colours, and library errors that come back as codes.
#include "JpegKodierer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

using namespace kelmo;

namespace {

// A picture with smooth gradients, hard edges and some noise, so every
// stage of the encoder (DCT, quantisation, Huffman coding) has work to do.
QImage Testbild(int breite, int hoehe)
{
    // The noise comes from a fixed seed and unsigned arithmetic that wraps, so the picture is
    // identical on every run. std::max keeps the divisor at 1 when a side is one pixel long. Noise
    // of 0 to 23 on the red ramp can pass 255: 250 + 10 gives 260 % 256 = 4, a hard edge near the
    // right side.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    quint32 zufall = 12345;
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            zufall = zufall * 1103515245u + 12345u;
            const int rauschen = static_cast<int>((zufall >> 16) % 24);
            const int r = (x * 255 / std::max(1, breite - 1) + rauschen) % 256;
            const int g = (y * 255 / std::max(1, hoehe - 1)) % 256;
            const int b = ((x / 7 + y / 5) % 2) ? 220 : 30;
            bild.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return bild;
}

// P6 is the binary PPM form: a text header ending in one newline, then three bytes per pixel
// without separators or row padding. A 17 x 9 picture thus has 17 * 9 * 3 = 459 bytes after the
// header.
QByteArray AlsPpm(const QImage& bild)
{
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(bild.width()).arg(bild.height()).toLatin1();
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            ppm.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
        }
    return ppm;
}

}  // namespace

// QtTest calls a slot ending in _data first and then runs its namesake once per row. The tests
// share no state: each builds its own picture and hands it to the encoder, either as a QImage or
// as raw RGB rows.
class TestJpegKodierer : public QObject {
    Q_OBJECT
private slots:
    void gleichWieReferenz_data();
    void gleichWieReferenz();
    void farbenBleiben();
    void ohnePixelLeer_data();
    void ohnePixelLeer();
    void bibliotheksfehlerAlsCode_data();
    void bibliotheksfehlerAlsCode();
};

// Sizes off the block grid make the encoder fill up its edge blocks: 17 x 9 is one pixel beyond 16
// x 8, and 1001 x 3 does not even fill one block in height.
void TestJpegKodierer::gleichWieReferenz_data()
{
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("odd 17 x 9, padded rows") << QSize(17, 9);
    QTest::newRow("one MCU 16 x 16") << QSize(16, 16);
    QTest::newRow("wide strip 1001 x 3") << QSize(1001, 3);
    QTest::newRow("window-sized 808 x 529") << QSize(808, 529);
}

void TestJpegKodierer::gleichWieReferenz()
{
    QFETCH(QSize, groesse);
    const QString cjpeg = QStringLiteral(KELMO_CJPEG);
    // A missing reference encoder fails the test rather than skipping it.
    QVERIFY2(QFile::exists(cjpeg), "cjpeg (libjpeg-turbo-progs) is needed as the reference encoder");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());

    const QImage bild = Testbild(groesse.width(), groesse.height());
    QFile ppm(ordner.filePath(QStringLiteral("bild.ppm")));
    QVERIFY(ppm.open(QIODevice::WriteOnly));
    ppm.write(AlsPpm(bild));
    // Closing flushes the buffered pixels to disk; cjpeg would otherwise read a truncated picture.
    ppm.close();

    const QString ziel = ordner.filePath(QStringLiteral("referenz.jpg"));
    QProcess prozess;
    // The result is compared byte for byte, so quality and DCT method must be the ones KodiereJpeg
    // uses. Whoever changes them there has to change them here too.
    prozess.start(cjpeg, {QStringLiteral("-quality"), QStringLiteral("90"), QStringLiteral("-dct"),
                          QStringLiteral("float"), QStringLiteral("-outfile"), ziel, ppm.fileName()});
    QVERIFY(prozess.waitForFinished());
    QCOMPARE(prozess.exitCode(), 0);
    QFile referenz(ziel);
    QVERIFY(referenz.open(QIODevice::ReadOnly));

    const JpegErgebnis ergebnis = KodiereJpeg(bild);
    QVERIFY(ergebnis.ok());
    QVERIFY(ergebnis.daten.size() > 0);
    QVERIFY(ergebnis.daten == referenz.readAll());
}

void TestJpegKodierer::farbenBleiben()
{
    // Stripes of pure colours in the screen's 0xffRRGGBB format: a swap of
    // red and blue or a greyscale encoding shows at once.
    const QList<QColor> farben = {Qt::red, Qt::green, Qt::blue, QColor(0, 0, 128), Qt::white};
    QImage bild(32 * farben.size(), 32, QImage::Format_RGB32);
    for (int i = 0; i < farben.size(); ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                bild.setPixel(32 * i + x, y, farben[i].rgb());

    const JpegErgebnis ergebnis = KodiereJpeg(bild);
    QVERIFY(ergebnis.ok());
    // A JFIF file starts with two bytes of start marker, two of APP0 marker and two of segment
    // length, which puts the identifier at offset 6.
    QCOMPARE(ergebnis.daten.mid(6, 4), QByteArray("JFIF"));
    const QImage gelesen = QImage::fromData(ergebnis.daten, "JPG");
    QCOMPARE(gelesen.size(), bild.size());
    QVERIFY(!gelesen.isGrayscale());
    for (int i = 0; i < farben.size(); ++i) {
        const QColor soll = farben[i];
        // The sample lies 16 pixels from the stripe's edges, out of reach of colours bleeding in
        // from a neighbour. The tolerance of 6 per channel allows for lossy coding.
        const QColor ist = gelesen.pixelColor(32 * i + 16, 16);
        QVERIFY2(qAbs(ist.red() - soll.red()) <= 6 && qAbs(ist.green() - soll.green()) <= 6
                     && qAbs(ist.blue() - soll.blue()) <= 6,
                 qPrintable(QStringLiteral("%1 became %2").arg(soll.name(), ist.name())));
    }
}

void TestJpegKodierer::ohnePixelLeer_data()
{
    QTest::addColumn<QImage>("bild");
    QTest::newRow("width 0") << QImage(0, 5, QImage::Format_RGB32);
    QTest::newRow("height 0") << QImage(5, 0, QImage::Format_RGB32);
    QTest::newRow("null picture") << QImage();
}

// A picture without pixels counts as success with no data, so ok() alone does not tell a caller
// that there is something to write.
void TestJpegKodierer::ohnePixelLeer()
{
    QFETCH(QImage, bild);
    const JpegErgebnis ergebnis = KodiereJpeg(bild);
    QVERIFY(ergebnis.ok());
    QVERIFY(ergebnis.daten.isEmpty());
}

void TestJpegKodierer::bibliotheksfehlerAlsCode_data()
{
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::newRow("too wide") << int(JPEG_MAX_DIMENSION + 1) << 1;
    QTest::newRow("too high") << 1 << int(JPEG_MAX_DIMENSION + 1);
}

// libjpeg's standard error handler ends the process, so merely reaching the comparison shows that
// the error was caught. The code handed back is libjpeg's own message number.
void TestJpegKodierer::bibliotheksfehlerAlsCode()
{
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    // One row, fed again and again: the library refuses the size before it
    // reads any row.
    const std::vector<std::uint8_t> zeile(static_cast<std::size_t>(breite) * 3, 0x80);
    const JpegErgebnis ergebnis = KodiereJpegRgb(zeile.data(), breite, hoehe, 0);
    QCOMPARE(ergebnis.fehler, int(JERR_IMAGE_TOO_BIG));
    QVERIFY(ergebnis.daten.isEmpty());

    // The process lives on and the next picture is encoded as usual.
    const JpegErgebnis danach = KodiereJpeg(Testbild(8, 8));
    QVERIFY(danach.ok());
    QVERIFY(!danach.daten.isEmpty());
}

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the meta-object is undefined at link time.
QTEST_MAIN(TestJpegKodierer)
#include "test_jpegkodierer.moc"
