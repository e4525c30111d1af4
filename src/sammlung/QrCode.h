// The participants' address as a QR code (libqrencode): as block characters
// for a terminal and as a picture for the window.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace kelmo::sammlung {

struct QrCode {
    int breite = 0;              // modules per side, without the quiet zone
    std::vector<bool> dunkel;    // row by row
    bool istDunkel(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < breite && y < breite && dunkel[static_cast<std::size_t>(y * breite + x)];
    }
};

// Error correction level M, as phones read it from a screen; an empty code
// when the text cannot be encoded.
QrCode QrCodeVon(const QString& text);

// Two rows of modules per line in half-block characters, black on white
// whatever the terminal's colours, with the quiet zone around.
QString QrAlsText(const QrCode& code);

// Black modules of `modul` pixels on white, with the quiet zone around.
QImage QrAlsBild(const QrCode& code, int modul);

}  // namespace kelmo::sammlung
