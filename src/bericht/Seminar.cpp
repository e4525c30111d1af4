#include "Seminar.h"

#include <QFileInfo>
#include <QImageReader>

namespace kelmo::bericht {

namespace {

// A logo is printed at most a few centimetres wide: more pixels only make
// the PDF larger.
constexpr int GroessteKante = 1200;
// Beyond this a picture is no logo; decoding it would cost the memory of a poster.
constexpr qint64 HoechstePixel = 50'000'000;

}  // namespace

QString AufEinerZeile(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    return text.trimmed();
}

std::optional<QString> LogoLaden(const QString& datei, QImage& logo)
{
    const QFileInfo info(datei);
    if (!info.exists())
        return QStringLiteral("nicht vorhanden");
    if (info.isDir())
        return QStringLiteral("ist ein Ordner");
    QImageReader leser(datei);
    leser.setDecideFormatFromContent(true);
    const QByteArray art = leser.format();
    if (art.isEmpty() && leser.error() == QImageReader::DeviceError)
        return QStringLiteral("lässt sich nicht lesen");
    if (art != "png" && art != "jpeg")
        return QStringLiteral("kein PNG- oder JPEG-Bild");
    const QSize groesse = leser.size();
    if (groesse.isValid() && qint64(groesse.width()) * groesse.height() > HoechstePixel)
        return QStringLiteral("zu groß für ein Logo (%1 × %2 Pixel)").arg(groesse.width()).arg(groesse.height());
    if (groesse.isValid() && std::max(groesse.width(), groesse.height()) > GroessteKante)
        leser.setScaledSize(groesse.scaled(GroessteKante, GroessteKante, Qt::KeepAspectRatio));
    QImage bild = leser.read();
    if (bild.isNull())
        return QStringLiteral("beschädigt oder unvollständig");
    logo = std::move(bild);
    return std::nullopt;
}

}  // namespace kelmo::bericht
