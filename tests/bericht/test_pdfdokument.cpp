// The finishing step through libqpdf: a cancelled run stops while the
// document is written, with no reason given, and a finished one is whole.
#include "PdfDokument.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace kelmo::bericht;

// Paints a 20-page PDF into a temporary file and passes it to DokumentVollenden() twice through
// one read handle. The first run's callback agrees every time and counts the questions; the
// second's soon refuses. The first output then serves as the size limit for the second.
class TestPdfDokument : public QObject {
    Q_OBJECT
private slots:
    void abbrechenBeimSchreiben();
};

void TestPdfDokument::abbrechenBeimSchreiben()
{
    QTemporaryFile gemalt;
    QVERIFY(gemalt.open());
    {
        // This scope ends the painter, then the writer, so the PDF is complete before the flush
        // and before it is opened again by name.
        QPdfWriter writer(&gemalt);
        QPainter p(&writer);
        for (int s = 0; s < 20; ++s) {
            p.drawText(100, 100, QStringLiteral("Seite %1").arg(s + 1));
            if (s < 19)
                writer.newPage();
        }
    }
    QVERIFY(gemalt.flush());
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> lesen(
        std::fopen(QFile::encodeName(gemalt.fileName()).constData(), "rb"), &std::fclose);
    QVERIFY(lesen);
    const std::vector<Lesezeichen> lesezeichen{{QStringLiteral("Anfang"), 0, 0}, {QStringLiteral("Teil"), 1, 3}};
    const Dokumentangaben angaben{QStringLiteral("Titel"), QStringLiteral("Thema"), QStringLiteral("KELMOBericht"),
                                  QDateTime::currentDateTime()};

    QBuffer ganz;
    ganz.open(QIODevice::WriteOnly);
    QString fehler;
    int fragen = 0;
    QVERIFY2(DokumentVollenden(lesen.get(), lesezeichen, angaben, &ganz, [&fragen]() { return ++fragen > 0; },
                               fehler),
             qPrintable(fehler));
    QVERIFY(ganz.data().startsWith("%PDF-") && ganz.data().trimmed().endsWith("%%EOF"));
    QVERIFY(fragen > 3);  // asked while writing, not only once

    QBuffer halb;
    halb.open(QIODevice::WriteOnly);
    // The callback agrees at 2 and 1 and refuses the third question, at 0. The full run asked more
    // than three times, so the refusal comes while questions are still due.
    int erlaubt = 2;
    QVERIFY(!DokumentVollenden(lesen.get(), lesezeichen, angaben, &halb, [&erlaubt]() { return erlaubt-- > 0; },
                               fehler));
    QVERIFY(fehler.isEmpty());
    QVERIFY(halb.data().size() < ganz.data().size());
}

QTEST_MAIN(TestPdfDokument)
#include "test_pdfdokument.moc"
