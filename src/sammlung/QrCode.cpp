/*
 * Encodes text once with libqrencode and draws the result for a terminal or as a picture. The
 * quiet zone is not part of QrCode; both drawings add it, helped by istDunkel, which answers light
 * for positions outside the code.
 */
#include "QrCode.h"

#include <qrencode.h>

namespace kelmo::sammlung {

namespace {
constexpr int Ruhezone = 4;  // modules of white around the code, as the standard asks
}

QrCode QrCodeVon(const QString& text)
{
    QrCode code;
    const QByteArray bytes = text.toUtf8();
    QRcode* qr = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!qr)
        return code;
    code.breite = qr->width;
    code.dunkel.resize(static_cast<std::size_t>(qr->width * qr->width));
    // Only the lowest bit of a byte is the module's colour; the others describe its role in the
    // code.
    for (std::size_t i = 0; i < code.dunkel.size(); ++i)
        code.dunkel[i] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return code;
}

QString QrAlsText(const QrCode& code)
{
    QString text;
    // With 25 modules, y runs from -4 to 28: 17 lines for 33 rows, the last with a light lower
    // half.
    for (int y = -Ruhezone; y < code.breite + Ruhezone; y += 2) {
        text += QStringLiteral("\x1b[30;47m");
        for (int x = -Ruhezone; x < code.breite + Ruhezone; ++x) {
            const bool oben = code.istDunkel(x, y);
            const bool unten = y + 1 < code.breite + Ruhezone && code.istDunkel(x, y + 1);
            text += oben && unten ? QChar(0x2588) : oben ? QChar(0x2580) : unten ? QChar(0x2584) : QChar(' ');
        }
        text += QStringLiteral("\x1b[0m\n");
    }
    return text;
}

QImage QrAlsBild(const QrCode& code, int modul)
{
    const int seite = (code.breite + 2 * Ruhezone) * modul;
    QImage bild(seite, seite, QImage::Format_Grayscale8);
    bild.fill(255);
    for (int y = 0; y < code.breite; ++y)
        for (int x = 0; x < code.breite; ++x)
            if (code.istDunkel(x, y))
                for (int dy = 0; dy < modul; ++dy) {
                    // Asked for per row, as QImage may pad its rows.
                    uchar* zeile = bild.scanLine((y + Ruhezone) * modul + dy);
                    std::fill_n(zeile + (x + Ruhezone) * modul, modul, uchar(0));
                }
    return bild;
}

}  // namespace kelmo::sammlung
