// The page-layout engine on blocks of given heights, pages 100 units high.
#include "PdfSatz.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kelmo::bericht;

namespace {

// "40" a block of 40; suffixes: n new page, b new sheet, m kept with the
// next block, k<i> block i repeated above it, s a unit of work, l an outline entry.
// Each block paints its index into `gemalt`.
void fuellen(Seitensatz& satz, const QString& bloecke, QStringList* gemalt = nullptr)
{
    for (const QString& b : bloecke.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int i = 0;
        while (i < b.size() && b[i].isDigit())
            ++i;
        Block::Beginn beginn = Block::Beginn::Fortlaufend;
        if (b.contains(QLatin1Char('n')))
            beginn = Block::Beginn::NeueSeite;
        if (b.contains(QLatin1Char('b')))
            beginn = Block::Beginn::NeuesBlatt;
        const qsizetype k = b.indexOf(QLatin1Char('k'));
        const int n = satz.anzahl();
        satz.neu(b.left(i).toDouble(), [gemalt, n](QPainter&) { if (gemalt) *gemalt << QString::number(n); }, beginn,
                 k < 0 ? -1 : b.mid(k + 1, 1).toInt());
        satz.letzter().mitNaechstem = b.contains(QLatin1Char('m'));
        satz.letzter().schritt = b.contains(QLatin1Char('s'));
        if (b.contains(QLatin1Char('l')))
            satz.letzter().lesezeichen = QString::number(n);
    }
}

Seitensatz satzAus(const QString& bloecke)
{
    Seitensatz satz(100);
    fuellen(satz, bloecke);
    return satz;
}

// Painted while the blocks are added, dropping each page's blocks: the
// pages as seitenText() writes them; `hoechstens` the most blocks held at a
// page's end.
QString laufendGemalt(const QString& bloecke, int& hoechstens)
{
    Seitensatz satz(100);
    Seitenplan plan;
    QString fehler;
    satz.planenLaufend({}, 0);
    fuellen(satz, bloecke);
    if (!satz.abschliessen(plan, fehler))
        return QStringLiteral("abgebrochen");
    satz.leeren();
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    QStringList gemalt, seiten;
    hoechstens = 0;
    satz.druckenLaufend({&p, plan.anzahl, [] { return true; },
                         [&](QPainter&, const QString&, int seite, int anzahl) {
                             seiten << (gemalt.isEmpty() ? QStringLiteral("-") : gemalt.join(QLatin1Char(' ')));
                             gemalt.clear();
                             hoechstens = std::max(hoechstens, satz.gehalten());
                             if (seite > anzahl)
                                 seiten << QStringLiteral("zu viele Seiten");
                         },
                         {}, {}, 0, {}},
                        {});
    fuellen(satz, bloecke, &gemalt);
    Seitenplan gedruckt;
    if (!satz.abschliessen(gedruckt, fehler) || gedruckt.anzahl != plan.anzahl)
        return QStringLiteral("anders gedruckt als geplant");
    return seiten.join(QLatin1Char('|'));
}

// Pages as "0 1|-|2": block indexes per page, "-" a blank back page.
QString seitenText(const Seitenplan& plan)
{
    QStringList seiten;
    for (const Seite& s : plan.seiten) {
        QStringList bloecke;
        for (const Platz& p : s.bloecke)
            bloecke << QString::number(p.block);
        seiten << (bloecke.isEmpty() ? QStringLiteral("-") : bloecke.join(QLatin1Char(' ')));
    }
    return seiten.join(QLatin1Char('|'));
}

}  // namespace

class TestPdfSatz : public QObject {
    Q_OBJECT
private slots:
    void umbrueche_data();
    void umbrueche();
    void grossesDokumentFlach();
    void lesezeichenAufSeiten();
    void druckenMitFussUndLeerseiten();
    void abbrechen();
    void textWieDrawText_data();
    void textWieDrawText();
    void textEinmalGesetzt();
    void ueberlaufGemeldet();
};

void TestPdfSatz::umbrueche_data()
{
    QTest::addColumn<QString>("bloecke");
    QTest::addColumn<QString>("seiten");
    QTest::newRow("passt") << "40 40" << "0 1";
    QTest::newRow("genau voll") << "50 50" << "0 1";
    QTest::newRow("zu voll") << "60 60" << "0|1";
    QTest::newRow("zu hoher Block allein") << "150 10" << "0|1";
    QTest::newRow("Überschrift nicht allein unten") << "70 20m 20" << "0|1 2";
    QTest::newRow("Überschriftenkette") << "50 10m 10m 40" << "0|1 2 3";
    QTest::newRow("neue Seite") << "10 10n" << "0|1";
    QTest::newRow("neue Seite am Anfang") << "10n 10" << "0 1";
    QTest::newRow("neues Blatt: Rückseite bleibt frei") << "10 10b" << "0|-|1";
    QTest::newRow("neues Blatt auf ungerader Seite") << "60 60 10b" << "0|1|2";
    QTest::newRow("neues Blatt nach voller Seite") << "60 60 60 10b" << "0|1|2|-|3";
    QTest::newRow("neues Blatt am Anfang") << "10b 10b" << "0|-|1";
    QTest::newRow("Kopf wiederholt") << "10 30k0 30k0 30k0 30k0" << "0 1 2 3|0 4";
    QTest::newRow("Kopf auf neuer Seite") << "10m 30k0 30nk0" << "0 1|0 2";
    QTest::newRow("Kopf mit erster Zeile weiter") << "80 10m 30k1" << "0|1 2";
    QTest::newRow("Kopf zählt beim Platz mit") << "40m 30k0 30k0 30k0" << "0 1 2|0 3";
}

void TestPdfSatz::umbrueche()
{
    QFETCH(QString, bloecke);
    QFETCH(QString, seiten);
    Seitenplan plan;
    QVERIFY(satzAus(bloecke).planen(plan, {}));
    QCOMPARE(seitenText(plan), seiten);
    // Every block sits within the page unless it is taller than one.
    const Seitensatz satz = satzAus(bloecke);
    for (const Seite& s : plan.seiten)
        for (const Platz& p : s.bloecke)
            QVERIFY(p.y == 0 || p.y + satz.block(p.block).hoehe <= 100);
    // Laid out while added and painted a page at a time, the pages are the same.
    int gehalten = 0;
    QCOMPARE(laufendGemalt(bloecke, gehalten), seiten);
}

void TestPdfSatz::grossesDokumentFlach()
{
    // A long table with its header repeated, then many people's pages: a
    // page's blocks are painted and dropped, the header survives its own page.
    QString bloecke = QStringLiteral("20 10m");
    for (int i = 0; i < 400; ++i)
        bloecke += QStringLiteral(" 10k1");
    for (int i = 0; i < 300; ++i)
        bloecke += QStringLiteral(" 30bs 20m 40 40");
    int gehalten = 0;
    const QStringList seiten = laufendGemalt(bloecke, gehalten).split(QLatin1Char('|'));
    // 45 pages of the table, a blank back, two pages per person.
    QCOMPARE(seiten.size(), 45 + 1 + 300 * 2);
    QCOMPARE(seiten[0], QStringLiteral("0 1 2 3 4 5 6 7 8"));
    QCOMPARE(seiten[1], QStringLiteral("1 9 10 11 12 13 14 15 16 17"));
    QCOMPARE(seiten[44], QStringLiteral("1 396 397 398 399 400 401"));
    QCOMPARE(seiten.mid(45, 3), (QStringList{"-", "402 403 404", "405"}));
    QCOMPARE(seiten.last(), QStringLiteral("1601"));
    QVERIFY2(gehalten <= 12, qPrintable(QString::number(gehalten)));
}

void TestPdfSatz::lesezeichenAufSeiten()
{
    Seitenplan plan;
    QVERIFY(satzAus("60l 30ml 50 70bl 10bl").planen(plan, {}));
    QCOMPARE(seitenText(plan), QStringLiteral("0|1 2|3|-|4"));
    QList<std::pair<QString, int>> gefunden;
    for (const Lesezeichen& l : plan.lesezeichen)
        gefunden.append({l.titel, l.seite});
    const QList<std::pair<QString, int>> erwartet{{"0", 0}, {"1", 1}, {"3", 2}, {"4", 4}};
    QCOMPARE(gefunden, erwartet);
}

void TestPdfSatz::druckenMitFussUndLeerseiten()
{
    Seitensatz satz(100);
    QStringList gemalt;
    satz.abschnitt(QStringLiteral("A"));
    satz.neu(60, [&](QPainter& p) { gemalt << QStringLiteral("a@%1").arg(p.transform().dy()); });
    satz.neu(30, [&](QPainter& p) { gemalt << QStringLiteral("b@%1").arg(p.transform().dy()); });
    satz.letzter().schritt = true;
    satz.abschnitt(QStringLiteral("B"));
    satz.neu(10, [&](QPainter&) { gemalt << QStringLiteral("c"); }, Block::Beginn::NeuesBlatt);
    satz.letzter().schritt = true;

    Seitenplan plan;
    QVERIFY(satz.planen(plan, {}));
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    QString fehler;
    QStringList ablauf;
    Seitensatz::Druck druck;
    druck.p = &p;
    druck.neueSeite = [&]() { ablauf << QStringLiteral("neu"); return true; };
    druck.fuss = [&](QPainter&, const QString& abschnitt, int seite, int seiten) {
        ablauf << QStringLiteral("%1 %2/%3").arg(abschnitt).arg(seite).arg(seiten);
    };
    druck.leer = [&](QPainter&) { ablauf << QStringLiteral("frei"); };
    druck.schritt = [&]() { ablauf << QStringLiteral("schritt"); };
    // Below a header: the blocks start lower, the header knows a title's page.
    druck.oben = 5;
    druck.kopf = [&](QPainter&, bool titelseite) { ablauf << (titelseite ? QStringLiteral("Titelkopf") : QStringLiteral("Kopf")); };
    QVERIFY(satz.drucken(plan, druck, {}, fehler));
    QCOMPARE(gemalt, (QStringList{"a@5", "b@65", "c"}));
    QCOMPARE(ablauf, (QStringList{"Kopf", "A 1/3", "schritt", "neu", "frei", " 2/3", "neu", "Titelkopf", "B 3/3",
                                  "schritt"}));

    // A page that cannot be started ends the painting with a reason.
    int seiten = 0;
    Seitensatz::Druck scheitert;
    scheitert.p = &p;
    scheitert.neueSeite = [&]() { return ++seiten < 2; };
    scheitert.fuss = [](QPainter&, const QString&, int, int) {};
    QVERIFY(!satz.drucken(plan, scheitert, {}, fehler));
    QVERIFY(!fehler.isEmpty());
}

void TestPdfSatz::abbrechen()
{
    // Asked between blocks: planning and painting stop at once, nothing more is painted.
    Seitensatz satz = satzAus("10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10");
    int fragen = 0;
    const auto weiter = [&fragen]() { return ++fragen < 5; };
    Seitenplan plan;
    QVERIFY(!satz.planen(plan, weiter));
    QCOMPARE(fragen, 5);

    QVERIFY(satz.planen(plan, {}));
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    int neueSeiten = 0, fuesse = 0;
    QString fehler;
    fragen = 0;
    Seitensatz::Druck druck;
    druck.p = &p;
    druck.neueSeite = [&]() { return ++neueSeiten > 0; };
    druck.fuss = [&](QPainter&, const QString&, int, int) { ++fuesse; };
    QVERIFY(!satz.drucken(plan, druck, weiter, fehler));
    QCOMPARE(fragen, 5);
    QCOMPARE(neueSeiten, 0);
    QCOMPARE(fuesse, 0);
    QVERIFY(fehler.isEmpty());
}

void TestPdfSatz::textWieDrawText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("zelle");
    const QString satz = QStringLiteral("Für große Aufgaben stelle ich separate Erfolgs- bzw. Projektpläne auf.");
    QTest::newRow("links oben") << int(Qt::AlignLeft | Qt::AlignTop) << QStringLiteral("Ihre Stärken: Ordnung schaffen")
                                << QRectF(3, 2, 400, 30);
    QTest::newRow("rechts mittig") << int(Qt::AlignRight | Qt::AlignVCenter) << QStringLiteral("60,3 %")
                                   << QRectF(10.5, 4, 80, 20);
    QTest::newRow("zentriert") << int(Qt::AlignCenter) << QStringLiteral("fast immer") << QRectF(0, 0, 70, 40);
    QTest::newRow("umbrochen unten") << int(Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap) << satz
                                     << QRectF(5, 0, 120, 90);
    QTest::newRow("umbrochen rechts") << int(Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap) << satz
                                      << QRectF(0, 5, 150, 90);
}

void TestPdfSatz::textWieDrawText()
{
    // Laid out once in the base size and painted from its glyphs in the
    // text's own, a text lands where QPainter::drawText puts it, line by line.
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(QRectF, zelle);
    QImage qt(420, 100, QImage::Format_RGB32), eigen(420, 100, QImage::Format_RGB32);
    qt.fill(Qt::white);
    eigen.fill(Qt::white);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(13);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    {
        QPainter p(&qt);
        p.setFont(schrift);
        p.drawText(zelle, flags, text);
    }
    Textsatz satz(&eigen);
    {
        QPainter p(&eigen);
        p.setFont(schrift);
        satz.malen(p, zelle, flags, text);
    }
    // The inked bands of rows (lines of text, a blank row of antialiasing
    // within one not counted) and their columns agree to a pixel.
    const auto tinte = [](const QImage& bild) {
        QList<QRect> zeilen;
        QRect aktuell;
        int leer = 0;
        for (int y = 0; y < bild.height(); ++y) {
            QRect reihe;
            for (int x = 0; x < bild.width(); ++x)
                if (qGray(bild.pixel(x, y)) < 160)
                    reihe |= QRect(x, y, 1, 1);
            leer = reihe.isNull() ? leer + 1 : 0;
            if (leer == 2 && !aktuell.isNull()) {
                zeilen << aktuell;
                aktuell = QRect();
            }
            aktuell |= reihe;
        }
        if (!aktuell.isNull())
            zeilen << aktuell;
        return zeilen;
    };
    const QList<QRect> erwartet = tinte(qt), gemalt = tinte(eigen);
    QCOMPARE(gemalt.size(), erwartet.size());
    for (int i = 0; i < gemalt.size(); ++i)
        for (const auto& [a, b] : {std::pair{gemalt[i].left(), erwartet[i].left()},
                                   std::pair{gemalt[i].right(), erwartet[i].right()},
                                   std::pair{gemalt[i].top(), erwartet[i].top()},
                                   std::pair{gemalt[i].bottom(), erwartet[i].bottom()}})
            QVERIFY2(std::abs(a - b) <= 1, qPrintable(QStringLiteral("Zeile %1: %2 statt %3").arg(i).arg(a).arg(b)));
}

void TestPdfSatz::textEinmalGesetzt()
{
    // Measured and painted, a text is shaped once: the store hands out the
    // same layout for the same font, width and text, another for another width.
    QImage bild(10, 10, QImage::Format_RGB32);
    Textsatz satz(&bild);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(12);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    const QString text = QStringLiteral("Ich ordne die Informationen nach Wirkungsbereichen.");
    const auto gemessen = satz.setzen(schrift, text, 100);
    QCOMPARE(satz.setzen(schrift, text, 100).get(), gemessen.get());
    QVERIFY(satz.setzen(schrift, text, 200).get() != gemessen.get());
    QVERIFY(gemessen->zeilen() > 1);
    QVERIFY(gemessen->breite() <= 100);
    // However many texts pass through, the store keeps a bounded number;
    // one in use survives as long as it is held.
    for (int i = 0; i < 20000; ++i)
        satz.setzen(schrift, QString::number(i));
    QVERIFY(gemessen->hoehe() > 0);
}

void TestPdfSatz::ueberlaufGemeldet()
{
    QImage bild(200, 50, QImage::Format_RGB32);
    Textsatz satz(&bild);
    QList<Ueberlauf> gemeldet;
    Textsatz::beobachten([&gemeldet](const Ueberlauf& u) { gemeldet << u; });
    QPainter p(&bild);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(12);
    p.setFont(schrift);
    satz.malen(p, QRectF(0, 0, 200, 20), Qt::AlignLeft, QStringLiteral("passt"));
    satz.malen(p, QRectF(0, 0, 70, 80), Qt::TextWordWrap, QStringLiteral("passt auch umbrochen"));
    // After a hyphen a line may break.
    satz.malen(p, QRectF(0, 0, 100, 80), Qt::TextWordWrap, QStringLiteral("Meyer-Oberländer-Schwarzenbach"));
    satz.malen(p, QRectF(0, 0, 30, 20), Qt::AlignRight, QStringLiteral("überwiegend"));
    satz.malen(p, QRectF(0, 0, 70, 14), Qt::TextWordWrap, QStringLiteral("zu hoch umbrochen"));
    satz.malen(p, QRectF(0, 0, 70, 80), Qt::TextWordWrap, QStringLiteral("Kreativitätstechniken"));
    Textsatz::beobachten({});
    QCOMPARE(gemeldet.size(), 3);
    QCOMPARE(gemeldet[0].text, QStringLiteral("überwiegend"));
    QVERIFY(gemeldet[0].groesse.width() > 30);
    QCOMPARE(gemeldet[1].text, QStringLiteral("zu hoch umbrochen"));
    QVERIFY(gemeldet[1].groesse.height() > 14);
    // Broken to fit, but inside the word: as bad as cut.
    QCOMPARE(gemeldet[2].text, QStringLiteral("Kreativitätstechniken"));
    QVERIFY(gemeldet[2].wortGebrochen && gemeldet[2].groesse.width() <= 70);
}

QTEST_MAIN(TestPdfSatz)
#include "test_pdfsatz.moc"
