// The page-layout engine on blocks of given heights, pages 100 units high.
#include "PdfSatz.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace kelmo::bericht;

namespace {

// "40" a block of 40; suffixes: n new page, b new sheet, m kept with the
// next block, k<i> block i repeated above it, s a unit of work, l an outline entry.
Seitensatz satzAus(const QString& bloecke)
{
    Seitensatz satz(100);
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
        const int n = satz.neu(b.left(i).toDouble(), [](QPainter&) {}, beginn, k < 0 ? -1 : b.mid(k + 1, 1).toInt());
        satz.letzter().mitNaechstem = b.contains(QLatin1Char('m'));
        satz.letzter().schritt = b.contains(QLatin1Char('s'));
        if (b.contains(QLatin1Char('l')))
            satz.letzter().lesezeichen = QString::number(n);
    }
    return satz;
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
    void lesezeichenAufSeiten();
    void druckenMitFussUndLeerseiten();
    void abbrechen();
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
            QVERIFY(p.y == 0 || p.y + satz.bloecke()[p.block].hoehe <= 100);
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
    const bool gut = satz.drucken(
        p, plan, [&]() { ablauf << QStringLiteral("neu"); return true; },
        [&](QPainter&, const QString& abschnitt, int seite, int seiten) {
            ablauf << QStringLiteral("%1 %2/%3").arg(abschnitt).arg(seite).arg(seiten);
        },
        [&](QPainter&) { ablauf << QStringLiteral("frei"); }, {}, [&]() { ablauf << QStringLiteral("schritt"); },
        fehler);
    QVERIFY(gut);
    QCOMPARE(gemalt, (QStringList{"a@0", "b@60", "c"}));
    QCOMPARE(ablauf, (QStringList{"A 1/3", "schritt", "neu", "frei", " 2/3", "neu", "B 3/3", "schritt"}));

    // A page that cannot be started ends the painting with a reason.
    int seiten = 0;
    QVERIFY(!satz.drucken(p, plan, [&]() { return ++seiten < 2; }, [](QPainter&, const QString&, int, int) {}, {}, {},
                          {}, fehler));
    QVERIFY(!fehler.isEmpty());
}

void TestPdfSatz::abbrechen()
{
    // Asked between blocks: planning and painting stop at once, nothing more is painted.
    const Seitensatz satz = satzAus("10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10");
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
    QVERIFY(!satz.drucken(p, plan, [&]() { return ++neueSeiten > 0; },
                          [&](QPainter&, const QString&, int, int) { ++fuesse; }, {}, weiter, {}, fehler));
    QCOMPARE(fragen, 5);
    QCOMPARE(neueSeiten, 0);
    QCOMPARE(fuesse, 0);
    QVERIFY(fehler.isEmpty());
}

QTEST_MAIN(TestPdfSatz)
#include "test_pdfsatz.moc"
