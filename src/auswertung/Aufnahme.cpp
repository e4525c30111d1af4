#include "Aufnahme.h"

#include "JpegKodierer.h"
#include "dialoge.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kelmo {

namespace {

// Platforms whose screen pixels this program cannot read.
bool BildschirmLesbar()
{
    const QString plattform = QGuiApplication::platformName();
    return plattform != QLatin1String("offscreen") && plattform != QLatin1String("minimal")
        && !plattform.startsWith(QLatin1String("wayland"));
}

// The screen pixels of the rectangle r in global coordinates, from every
// screen it touches; parts on no screen stay black. Null when the platform
// gives no pixels.
QImage VomBildschirm(const QRect& r)
{
    QImage bild(r.size(), QImage::Format_RGB32);
    bild.fill(Qt::black);
    bool gelesen = false;
    QPainter maler(&bild);
    for (QScreen* schirm : QGuiApplication::screens()) {
        const QRect flaeche = schirm->geometry();
        const QRect teil = r & flaeche;
        if (teil.isEmpty())
            continue;
        const QPixmap pixel = schirm->grabWindow(0, teil.x() - flaeche.x(), teil.y() - flaeche.y(), teil.width(),
                                                 teil.height());
        if (pixel.isNull())
            return {};
        // On a scaled screen the grab comes in device pixels.
        maler.drawImage(QRect(teil.topLeft() - r.topLeft(), teil.size()), pixel.toImage());
        gelesen = true;
    }
    return gelesen ? bild : QImage();
}

// Where no screen pixels can be read, the window draws itself into a
// picture of the rectangle `aussen` (global coordinates), with its client
// area at its place in it.
QImage SelbstGezeichnet(QWidget* vorn, const QRect& aussen)
{
    QImage bild(aussen.size(), QImage::Format_RGB32);
    bild.fill(vorn->palette().color(QPalette::Window));
    QPainter maler(&bild);
    const QPoint innen = vorn->mapToGlobal(QPoint(0, 0)) - aussen.topLeft();
    maler.drawImage(innen, vorn->grab().toImage());
    return bild;
}

// The outer rectangle as the window system reports it now; the widget's own
// copy of the frame can lag behind the window manager's for a while after
// the window is shown.
QRect AussenRechteck(QWidget* vorn)
{
    if (const QWindow* handle = vorn->windowHandle())
        return handle->frameGeometry();
    return vorn->frameGeometry();
}

void Aufnahme(QImage& bild, std::uint16_t crop, QWidget* vorn)
{
    bild = QImage();
    if (!vorn)
        return;
    // Only the rows above the crop line are taken; a crop of the whole
    // height or more leaves none, and the picture never gets a negative size.
    const QRect aussen = AussenRechteck(vorn);
    const QRect behalten(aussen.topLeft(), QSize(aussen.width(), aussen.height() - static_cast<int>(crop)));
    if (behalten.isEmpty())
        return;
    if (BildschirmLesbar())
        bild = VomBildschirm(behalten);
    if (bild.isNull())
        bild = SelbstGezeichnet(vorn, behalten);
}

// The foreground window of this program, or, if it has none at the moment,
// the caller's window, which is the one its close button belongs to.
QWidget* Vordergrund(QWidget* fenster)
{
    QWidget* vorn = QApplication::activeWindow();
    if (!vorn && fenster)
        vorn = fenster->window();
    return vorn;
}

}  // namespace

void FensterAufnahme(QImage& bild, std::uint16_t crop)
{
    Aufnahme(bild, crop, QApplication::activeWindow());
}

bool AufnahmeSpeichern(QWidget* fenster, std::uint16_t crop, const QString& dateiname)
{
    QImage bild;
    Aufnahme(bild, crop, Vordergrund(fenster));
    // The window keeps its last picture in its hidden Image1.
    if (fenster) {
        if (auto* image1 = fenster->findChild<QLabel*>(QStringLiteral("Image1")))
            image1->setPixmap(QPixmap::fromImage(bild));
    }

    QFile datei(dateiname);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Dialoge::aktuell().Fehler(fenster, QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(dateiname));
        return false;
    }
    const JpegErgebnis jpeg = KodiereJpeg(bild);
    if (!jpeg.ok()) {
        datei.close();  // created and left empty
        Dialoge::aktuell().Fehler(fenster, QStringLiteral("JPEG-Fehler #%1.").arg(jpeg.fehler));
        return false;
    }
    // A short write (a full disk) is reported, not passed off as a picture.
    const bool geschrieben = datei.write(jpeg.daten) == jpeg.daten.size() && datei.flush();
    datei.close();
    if (!geschrieben || datei.error() != QFileDevice::NoError) {
        Dialoge::aktuell().Fehler(fenster,
                                  QStringLiteral("Datei %1 kann nicht geschrieben werden.").arg(dateiname));
        return false;
    }
    return true;
}

}  // namespace kelmo
