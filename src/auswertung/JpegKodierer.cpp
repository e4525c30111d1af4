#include "JpegKodierer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace kelmo {

namespace {

// libjpeg's own error_exit ends the process. This one jumps back into
// Komprimiere, which hands the message code to the caller.
struct Fehlerverwalter {
    jpeg_error_mgr basis;  // first member: libjpeg sees only this part
    std::jmp_buf ruecksprung;
};

extern "C" void FehlerAusgang(j_common_ptr cinfo)
{
    auto* verwalter = reinterpret_cast<Fehlerverwalter*>(cinfo->err);
    std::longjmp(verwalter->ruecksprung, 1);
}

// Warnings and trace messages are of no use to the user.
extern "C" void KeineAusgabe(j_common_ptr) {}

// Everything the compression touches after setjmp lives here, on the heap,
// so a longjmp leaves no automatic object in an undefined state.
struct Zustand {
    jpeg_compress_struct cinfo;
    Fehlerverwalter fehler;
    unsigned char* puffer = nullptr;
    unsigned long groesse = 0;
};

// Holds only trivially destructible locals, as the jump back from
// FehlerAusgang may skip nothing that needs a destructor.
int Komprimiere(Zustand* z, const std::uint8_t* rgb, int breite, int hoehe, std::ptrdiff_t zeilenabstand)
{
    z->cinfo.err = jpeg_std_error(&z->fehler.basis);
    z->fehler.basis.error_exit = FehlerAusgang;
    z->fehler.basis.output_message = KeineAusgabe;
    if (setjmp(z->fehler.ruecksprung) != 0)
        return z->fehler.basis.msg_code != 0 ? z->fehler.basis.msg_code : -1;

    jpeg_create_compress(&z->cinfo);
    jpeg_mem_dest(&z->cinfo, &z->puffer, &z->groesse);

    z->cinfo.image_width = static_cast<JDIMENSION>(breite);
    z->cinfo.image_height = static_cast<JDIMENSION>(hoehe);
    z->cinfo.input_components = 3;
    z->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&z->cinfo);
    z->cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&z->cinfo, 90, TRUE);

    jpeg_start_compress(&z->cinfo, TRUE);
    while (z->cinfo.next_scanline < z->cinfo.image_height) {
        // libjpeg only reads the rows, whatever its prototype says.
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb + static_cast<std::ptrdiff_t>(z->cinfo.next_scanline) * zeilenabstand);
        jpeg_write_scanlines(&z->cinfo, &zeile, 1);
    }
    jpeg_finish_compress(&z->cinfo);
    return 0;
}

}  // namespace

JpegErgebnis KodiereJpegRgb(const std::uint8_t* rgb, int breite, int hoehe, std::ptrdiff_t zeilenabstand)
{
    JpegErgebnis ergebnis;
    if (breite <= 0 || hoehe <= 0)
        return ergebnis;

    auto z = std::make_unique<Zustand>();
    ergebnis.fehler = Komprimiere(z.get(), rgb, breite, hoehe, zeilenabstand);
    if (ergebnis.ok() && z->puffer)
        ergebnis.daten = QByteArray(reinterpret_cast<const char*>(z->puffer), static_cast<qsizetype>(z->groesse));
    // Safe also when creation failed: the zeroed state has no memory pool.
    jpeg_destroy_compress(&z->cinfo);
    // The memory destination allocates with malloc and leaves freeing to us,
    // after success and after an error alike.
    std::free(z->puffer);
    return ergebnis;
}

JpegErgebnis KodiereJpeg(const QImage& bild)
{
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0)
        return {};
    // Screen pixels come as 0xffRRGGBB words; libjpeg wants R, G, B bytes.
    const QImage rgb = bild.format() == QImage::Format_RGB888 ? bild : bild.convertToFormat(QImage::Format_RGB888);
    return KodiereJpegRgb(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine());
}

}  // namespace kelmo
