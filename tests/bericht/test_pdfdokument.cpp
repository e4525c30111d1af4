// The finishing step: the outline, the language and the information
// follow the painted document as an update, whether the document is laid
// out as Qt writes it (read in place) or otherwise (read by libqpdf); a
// cancelled run stops while the document is written, with no reason given,
// and a finished one is whole. The results are read back by qpdf.
#include "PdfDokument.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace kelmo::bericht;

class TestPdfDokument : public QObject {
    Q_OBJECT
private slots:
    void vollendet_data();
    void vollendet();
    void abbrechenBeimSchreiben();
};

namespace {

// Twenty pages painted by Qt, each naming its number.
void malen(QIODevice* ziel)
{
    QPdfWriter writer(ziel);
    QPainter p(&writer);
    for (int s = 0; s < 20; ++s) {
        p.drawText(100, 100, QStringLiteral("Seite %1").arg(s + 1));
        if (s < 19)
            writer.newPage();
    }
}

// qpdf's output and exit status.
QByteArray qpdf(const QStringList& argumente, int* status = nullptr)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), argumente);
    if (!qpdf.waitForFinished(60000))
        return {};
    if (status)
        *status = qpdf.exitCode();
    return qpdf.readAllStandardOutput();
}

}  // namespace

void TestPdfDokument::vollendet_data()
{
    // How the painted document is changed before it is finished.
    QTest::addColumn<QStringList>("umschreiben");
    QTest::newRow("wie Qt es schreibt") << QStringList();
    QTest::newRow("in Objektstroemen") << QStringList{QStringLiteral("--object-streams=generate")};
    QTest::newRow("schon nachgetragen") << QStringList{QStringLiteral("--nachtrag")};
}

void TestPdfDokument::vollendet()
{
    QFETCH(QStringList, umschreiben);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString gemalt = ordner.filePath(QStringLiteral("gemalt.pdf")), ganz = ordner.filePath(QStringLiteral("ganz.pdf"));
    {
        QFile datei(gemalt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        malen(&datei);
    }
    const Dokumentangaben angaben{QStringLiteral("Titel „Ä“"), QStringLiteral("Thema"), QStringLiteral("KELMOBericht"),
                                  QDateTime::currentDateTime()};
    const auto vollenden = [&angaben](const QString& von, const QString& nach, const std::vector<Lesezeichen>& l) {
        const std::unique_ptr<std::FILE, decltype(&std::fclose)> lesen(std::fopen(QFile::encodeName(von), "rb"),
                                                                      &std::fclose);
        QFile aus(nach);
        QString fehler;
        return lesen && aus.open(QIODevice::WriteOnly) && DokumentVollenden(lesen.get(), l, angaben, &aus, {}, fehler);
    };
    QString quelle = gemalt;
    if (umschreiben == QStringList{QStringLiteral("--nachtrag")}) {
        // Finished once already: an update of its own, and an outline.
        quelle = ordner.filePath(QStringLiteral("nachgetragen.pdf"));
        QVERIFY(vollenden(gemalt, quelle, {{QStringLiteral("Alt"), 0, 5}}));
    } else if (!umschreiben.isEmpty()) {
        quelle = ordner.filePath(QStringLiteral("umgeschrieben.pdf"));
        int status = -1;
        qpdf(umschreiben + QStringList{gemalt, quelle}, &status);
        QCOMPARE(status, 0);
    }
    // An entry for a page the document does not have is left out.
    QVERIFY(vollenden(quelle, ganz,
                      {{QStringLiteral("Anfang"), 0, 0}, {QStringLiteral("Teil"), 1, 3}, {QStringLiteral("Ende"), 0, 19},
                       {QStringLiteral("Fehlt"), 0, 20}}));

    int status = -1;
    qpdf({QStringLiteral("--check"), ganz}, &status);
    QCOMPARE(status, 0);
    const QJsonArray oben = QJsonDocument::fromJson(qpdf({QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), ganz}))
                                .object()[QStringLiteral("outlines")]
                                .toArray();
    QCOMPARE(oben.size(), 2);
    QCOMPARE(oben[0][QStringLiteral("title")].toString(), QStringLiteral("Anfang"));
    QCOMPARE(oben[0][QStringLiteral("destpageposfrom1")].toInt(), 1);
    const QJsonArray teile = oben[0][QStringLiteral("kids")].toArray();
    QCOMPARE(teile.size(), 1);
    QCOMPARE(teile[0][QStringLiteral("title")].toString(), QStringLiteral("Teil"));
    QCOMPARE(teile[0][QStringLiteral("destpageposfrom1")].toInt(), 4);
    QCOMPARE(oben[1][QStringLiteral("title")].toString(), QStringLiteral("Ende"));
    QCOMPARE(oben[1][QStringLiteral("destpageposfrom1")].toInt(), 20);
    // The catalog with its language, the information as given.
    const QString trailer = QString::fromLatin1(qpdf({QStringLiteral("--show-object=trailer"), ganz}));
    const QRegularExpressionMatch wurzel = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(trailer);
    QVERIFY2(wurzel.hasMatch(), qPrintable(trailer));
    QVERIFY(qpdf({QStringLiteral("--show-object=") + wurzel.captured(1), ganz}).contains("/Lang (de-DE)"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {ganz});
    QVERIFY(info.waitForFinished(60000));
    const QString angezeigt = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(angezeigt.contains(QStringLiteral("Title:           Titel „Ä“")), qPrintable(angezeigt));
    QVERIFY(angezeigt.contains(QStringLiteral("Pages:           20")));
}

void TestPdfDokument::abbrechenBeimSchreiben()
{
    QTemporaryFile gemalt;
    QVERIFY(gemalt.open());
    malen(&gemalt);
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
    int erlaubt = 2;
    QVERIFY(!DokumentVollenden(lesen.get(), lesezeichen, angaben, &halb, [&erlaubt]() { return erlaubt-- > 0; },
                               fehler));
    QVERIFY(fehler.isEmpty());
    QVERIFY(halb.data().size() < ganz.data().size());
}

QTEST_MAIN(TestPdfDokument)
#include "test_pdfdokument.moc"
