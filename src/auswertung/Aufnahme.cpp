#include "Aufnahme.h"

#include "Dateien.h"
#include "Fenstersystem.h"
#include "JpegKodierer.h"
#include "SichereAusgabe.h"
#include "dialoge.h"
#include "namensanzeige.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kelmo {

namespace {

// Platforms whose screen pixels this program cannot read.
bool BildschirmLesbar()
{
    const QString plattform = QGuiApplication::platformName();
    return plattform != QLatin1String("offscreen") && plattform != QLatin1String("minimal")
        && !plattform.startsWith(QLatin1String("wayland"));
}

// The screen pixels of the rectangle r, given in the screens' own pixels
// (with the screens' logical origins), from every screen it touches; parts
// on no screen stay black. Null when the platform gives no pixels.
QImage VomBildschirm(const QRect& r)
{
    QImage bild(r.size(), QImage::Format_RGB32);
    bild.fill(Qt::black);
    bool gelesen = false;
    QPainter maler(&bild);
    for (QScreen* schirm : QGuiApplication::screens()) {
        const qreal faktor = schirm->devicePixelRatio();
        const QRect flaeche(schirm->geometry().topLeft(), schirm->geometry().size() * faktor);
        const QRect teil = r & flaeche;
        if (teil.isEmpty())
            continue;
        // The screen is read in its logical pixels: take the logical
        // rectangle that covers the part and cut the part out of it.
        const QRect relativ = teil.translated(-flaeche.topLeft());
        const QPoint von(int(std::floor(relativ.left() / faktor)), int(std::floor(relativ.top() / faktor)));
        const QPoint bis(int(std::ceil((relativ.right() + 1) / faktor)), int(std::ceil((relativ.bottom() + 1) / faktor)));
        const QPixmap pixel = schirm->grabWindow(0, von.x(), von.y(), bis.x() - von.x(), bis.y() - von.y());
        if (pixel.isNull())
            return {};
        QImage stueck = pixel.toImage();
        stueck.setDevicePixelRatio(1);
        const QPoint versatz(qRound(relativ.left() - von.x() * faktor), qRound(relativ.top() - von.y() * faktor));
        maler.drawImage(teil.topLeft() - r.topLeft(), stueck, QRect(versatz, teil.size()));
        gelesen = true;
    }
    return gelesen ? bild : QImage();
}

// Where no screen pixels can be read, the window draws itself into a
// picture of the rectangle `aussen` (in device pixels), with its client
// area at its place in it.
QImage SelbstGezeichnet(QWidget* vorn, const QRect& aussen, qreal faktor)
{
    QImage bild(aussen.size(), QImage::Format_RGB32);
    bild.fill(vorn->palette().color(QPalette::Window));
    QPainter maler(&bild);
    QImage innenbild = vorn->grab().toImage();
    innenbild.setDevicePixelRatio(1);
    const QPoint innen = vorn->mapToGlobal(QPoint(0, 0)) * faktor - aussen.topLeft();
    maler.drawImage(innen, innenbild);
    return bild;
}

// The outer rectangle in device pixels, the screen's own, and the rows of
// frame and title bar above the client area: as the window system has it,
// else as Qt has it.
Aussenrechteck AussenRechteck(QWidget* vorn, qreal faktor)
{
    if (const auto vomSystem = AussenrechteckVon(vorn))
        return *vomSystem;
    // The window system's rectangle, not the widget's copy of it, which can
    // lag behind the window manager's for a while after the window is shown.
    const QWindow* handle = vorn->windowHandle();
    const QRect logisch = handle ? handle->frameGeometry() : vorn->frameGeometry();
    const int oben = handle ? handle->frameMargins().top() : 0;
    return {QRect(logisch.topLeft() * faktor, logisch.size() * faktor), qRound(oben * faktor)};
}

void Aufnahme(QImage& bild, std::uint16_t crop, QWidget* vorn)
{
    bild = QImage();
    if (!vorn)
        return;
    const qreal faktor = vorn->devicePixelRatioF();
    const Aussenrechteck aussen = AussenRechteck(vorn, faktor);
    // The rows kept are counted from the top of the title bar, in the
    // window's pixels as at scale 1. On a scaled screen the picture keeps
    // the screen's pixels: the window manager's frame keeps its size, the
    // client area below it grows with the window, and the crop line stays
    // at the same place in the window's content.
    const QWindow* handle = vorn->windowHandle();
    const int logischeHoehe = handle ? handle->frameGeometry().height() : vorn->frameGeometry().height();
    const int logischBehalten = logischeHoehe - static_cast<int>(crop);
    const int zeilen = logischBehalten <= aussen.oben
        ? logischBehalten
        : aussen.oben + qRound((logischBehalten - aussen.oben) * faktor);
    // A crop of the whole height or more leaves no rows, and the picture
    // never gets a negative size.
    const QRect behalten(aussen.rechteck.topLeft(),
                         QSize(aussen.rechteck.width(), std::min(zeilen, aussen.rechteck.height())));
    if (behalten.isEmpty())
        return;
    if (BildschirmLesbar())
        bild = VomBildschirm(behalten);
    if (bild.isNull())
        bild = SelbstGezeichnet(vorn, behalten, faktor);
}

enum class Schreibergebnis { Geschrieben, NichtAngelegt, NichtGeschrieben };

// Writes the picture's bytes as the file `name`: into a new temporary file
// in the same folder, flushed, which then takes the name in one step. The
// name itself is replaced, a link of that name too, never the file a link
// points to; a folder, device or pipe of that name is not replaced. After a
// failure nothing of the new file is left and an existing file keeps its
// content.
Schreibergebnis BildSchreiben(const QString& name, const QByteArray& bytes)
{
    SichereAusgabe aus;
    if (!aus.oeffnen(DateinameBytes(name), SichereAusgabe::Verweis::Ersetzen,
                     SichereAusgabe::Strom::Ablehnen))
        return Schreibergebnis::NichtAngelegt;
    if (aus.schreiben(bytes.constData(), static_cast<std::size_t>(bytes.size())) && aus.abschliessen())
        return Schreibergebnis::Geschrieben;
    return aus.schritt() == SichereAusgabe::Schritt::Schreiben ? Schreibergebnis::NichtGeschrieben
                                                               : Schreibergebnis::NichtAngelegt;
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

bool AufnahmeSpeichern(QWidget* fenster, std::uint16_t crop, const QString& dateiname, const QString& ordner)
{
    QImage bild;
    Aufnahme(bild, crop, Vordergrund(fenster));
    // The window keeps its last picture in its hidden Image1.
    if (fenster) {
        if (auto* image1 = fenster->findChild<QLabel*>(QStringLiteral("Image1")))
            image1->setPixmap(QPixmap::fromImage(bild));
    }

    // The picture is encoded before any file is touched, and only a whole
    // picture takes the file's name: a failure leaves an earlier picture as
    // it was and nothing half written.
    const JpegErgebnis jpeg = KodiereJpeg(bild);
    if (!jpeg.ok()) {
        Dialoge::aktuell().Fehler(fenster, QStringLiteral("JPEG-Fehler #%1.").arg(jpeg.fehler));
        return false;
    }
    const QString ziel = ordner.isEmpty() ? dateiname : QDir(ordner).filePath(dateiname);
    switch (BildSchreiben(ziel, jpeg.daten)) {
    case Schreibergebnis::Geschrieben:
        break;
    case Schreibergebnis::NichtAngelegt:
        Dialoge::aktuell().Fehler(fenster, QStringLiteral("Datei %1 kann nicht erstellt werden.").arg(Lesbar(dateiname)));
        return false;
    case Schreibergebnis::NichtGeschrieben:
        Dialoge::aktuell().Fehler(fenster,
                                  QStringLiteral("Datei %1 kann nicht geschrieben werden.").arg(Lesbar(dateiname)));
        return false;
    }
    return true;
}

}  // namespace kelmo
