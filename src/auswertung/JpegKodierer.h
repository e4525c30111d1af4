// JPEG compression of snapshot pictures with libjpeg, done in memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace kelmo {

struct JpegErgebnis {
    QByteArray daten;   // the whole JFIF stream; empty for a picture without pixels
    int fehler = 0;     // libjpeg's message code when the library failed, else 0
    bool ok() const { return fehler == 0; }
};

// Compresses rows of 8-bit R, G, B triples, top row first, `zeilenabstand`
// bytes apart: libjpeg's defaults for RGB input, the floating-point DCT and
// quality 90 with baseline tables. A width or height of 0 gives no data and
// no error. A library error comes back as its message code; the process
// never ends on it.
JpegErgebnis KodiereJpegRgb(const std::uint8_t* rgb, int breite, int hoehe, std::ptrdiff_t zeilenabstand);

// The same for any picture; it is converted to 24-bit RGB first.
JpegErgebnis KodiereJpeg(const QImage& bild);

}  // namespace kelmo
