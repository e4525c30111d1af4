// The least Qt program that writes a PDF: one empty A4 page, without a
// display. The floor for the report of one person.
// Built with -DMIT_SCHRIFTEN_UND_QPDF (and linked with libqpdf), the least
// program that does what every report cannot avoid: one line in each of the
// report's two fonts (Liberation Sans and its bold, embedded), the page
// then opened and written again by libqpdf, as the report is finished.
// With the option --auf-platte as well, the file is then put on disk as the
// report's outputs are: an unnamed file in the target's folder, flushed,
// given a hidden name and renamed over the target, the folder flushed.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#ifdef MIT_SCHRIFTEN_UND_QPDF
#include <QBuffer>
#include <QFont>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Writes `dokument` to `ziel` through an unnamed file in its folder, on
// disk before it takes the name.
bool aufPlatte(QPDF& dokument, const std::string& ziel)
{
    const auto schnitt = ziel.find_last_of('/');
    const std::string ordner = schnitt == std::string::npos ? "." : schnitt == 0 ? "/" : ziel.substr(0, schnitt);
    const int fd = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::FILE* datei = ::fdopen(fd, "wb");
    if (!datei)
        return false;
    QPDFWriter schreiber(dokument);
    schreiber.setOutputFile("boden", datei, false);
    schreiber.write();
    const std::string eigenes = "/proc/self/fd/" + std::to_string(fd);
    const std::string verborgen = ordner + "/.boden-" + std::to_string(::getpid());
    bool gut = std::fflush(datei) == 0 && ::fsync(fd) == 0
               && ::linkat(AT_FDCWD, eigenes.c_str(), AT_FDCWD, verborgen.c_str(), AT_SYMLINK_FOLLOW) == 0
               && ::rename(verborgen.c_str(), ziel.c_str()) == 0;
    gut = std::fclose(datei) == 0 && gut;
    const int o = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    gut = o >= 0 && ::fsync(o) == 0 && gut;
    if (o >= 0)
        ::close(o);
    return gut;
}

}  // namespace
#endif

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#ifndef MIT_SCHRIFTEN_UND_QPDF
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter maler;
    return maler.begin(&pdf) && maler.end() ? 0 : 1;
#else
    const bool platte = argc > 2 && std::strcmp(argv[1], "--auf-platte") == 0;
    const char* ziel = argv[platte ? 2 : 1];
    QBuffer roh;
    roh.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&roh);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(720);
        QPainter maler;
        if (!maler.begin(&pdf))
            return 1;
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPixelSize(100);
        schrift.setHintingPreference(QFont::PreferNoHinting);
        maler.setFont(schrift);
        maler.drawText(QPointF(500, 500), QStringLiteral("Ziel- und Zeitmanagement: 60,3 %"));
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.drawText(QPointF(500, 700), QStringLiteral("Ihre Stärken"));
        if (!maler.end())
            return 1;
    }
    QPDF dokument;
    dokument.processMemoryFile("boden", roh.data().constData(), static_cast<size_t>(roh.size()));
    if (platte)
        return aufPlatte(dokument, ziel) ? 0 : 1;
    QPDFWriter schreiber(dokument, ziel);
    schreiber.write();
    return 0;
#endif
}
