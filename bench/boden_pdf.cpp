// The least Qt program that writes a PDF: one empty A4 page, without a
// display. The floor for the report of one person.
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter maler;
    return maler.begin(&pdf) && maler.end() ? 0 : 1;
}
