// The least Qt program that writes a PDF: one empty A4 page, without a
// display. The floor for the report of one person.
// Built with -DMIT_SCHRIFTEN_UND_QPDF (and linked with libqpdf), the least
// program that does what every report cannot avoid: one line in each of the
// report's two fonts (Liberation Sans and its bold, embedded), the page
// then opened and written again by libqpdf, as the report is finished.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#ifdef MIT_SCHRIFTEN_UND_QPDF
#include <QBuffer>
#include <QFont>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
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
    QPDFWriter schreiber(dokument, argv[1]);
    schreiber.write();
    return 0;
#endif
}
