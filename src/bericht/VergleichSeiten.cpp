// The pages of the comparison: the group's changes, the people list, and
// each person's before and after. Only what goes on the pages; the layout
// engine places them.
#include "PdfBericht.h"
#include "PdfGestalt.h"
#include "Vergleich.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace kelmo::bericht {

namespace {

// Before in a light tone of the after colour, so the pair reads as one
// measure at two times, also in black and white print.
const QColor Vorher(172, 187, 206);

constexpr qreal PaarZeileH = pt(32);
constexpr qreal PaarAchseH = pt(16);
constexpr qreal PaarLegendeH = pt(18);

QString datumText(const QDateTime& zeit)
{
    return QLocale(QLocale::German).toString(zeit, QStringLiteral("dd.MM.yyyy"));
}

// The pair's name is the person's in both rounds.
QString anzeigeName(const PersonVergleich& v, int index, bool anonym)
{
    return PersonName(v.nachher, index, anonym);
}

QString antwortText(std::int32_t a)
{
    return QString::fromUtf8(Antwortstufe(a).Antworttext);
}

// Per category, in the given order: the whole name, the bar before (light)
// and after (full colour) on a fixed 0 to 100 % axis, each with its value,
// and the change with its sign at the right.
struct Paarbild {
    std::array<double, AnzahlBereiche> vorher{};
    std::array<double, AnzahlBereiche> nachher{};
    // The change as computed once for the tables too, never again from
    // the two values here.
    std::array<double, AnzahlBereiche> aenderung{};
    std::array<int, AnzahlBereiche> reihenfolge{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int stellen = 0;  // decimals of values and changes (group means: 1)
};

qreal PaarbildHoehe()
{
    return PaarLegendeH + AnzahlBereiche * PaarZeileH + PaarAchseH;
}

void PaarbildMalen(Gestalt& g, QPainter& p, const Paarbild& bild)
{
    const qreal breite = g.breite;
    const qreal nameB = pt(150);
    const qreal links = nameB + pt(8);
    const qreal aenderungB = pt(46);
    const qreal feldB = breite - links - pt(40) - aenderungB;
    const qreal oben0 = PaarLegendeH;
    const qreal feldH = AnzahlBereiche * PaarZeileH;
    const auto x = [&](double v) { return links + feldB * std::clamp(v, 0.0, 100.0) / 100.0; };

    // Legend above the chart.
    p.setFont(Schrift(8));
    p.fillRect(QRectF(links, pt(4), pt(10), pt(7)), Vorher);
    p.fillRect(QRectF(links + pt(70), pt(4), pt(10), pt(7)), farbe::Marine);
    p.setPen(farbe::Grau);
    g.text(p, QRectF(links + pt(14), 0, pt(54), pt(14)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("vorher"));
    g.text(p, QRectF(links + pt(84), 0, pt(60), pt(14)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("nachher"));
    g.text(p, QRectF(breite - aenderungB - pt(20), 0, aenderungB + pt(20), pt(14)), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Veränderung"));

    for (int v = 0; v <= 100; v += 20) {
        p.setPen(QPen(v == 0 ? farbe::Grau : QColor(222, 222, 222), pt(v == 0 ? 0.8 : 0.5)));
        p.drawLine(QPointF(x(v), oben0), QPointF(x(v), oben0 + feldH));
        p.setPen(farbe::Grau);
        p.setFont(Schrift(7.5));
        g.text(p, QRectF(x(v) - pt(20), oben0 + feldH + pt(2), pt(40), pt(11)), Qt::AlignCenter, Prozent(v));
    }

    for (int zeile = 0; zeile < AnzahlBereiche; ++zeile) {
        const int k = bild.reihenfolge[zeile];
        const qreal oben = oben0 + zeile * PaarZeileH;
        p.setPen(Qt::black);
        p.setFont(Schrift(9));
        g.text(p, QRectF(0, oben, nameB, PaarZeileH), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                   BereichName(k));
        const qreal h = pt(10.5);
        const auto balken = [&](double wert, qreal y, const QColor& farbe, const QColor& schrift) {
            const QRectF r(links, y, x(wert) - links, h);
            p.fillRect(r, farbe);
            p.setFont(Schrift(8, true));
            p.setPen(schrift);
            g.text(p, QRectF(r.right() + pt(3), y - pt(1), pt(40), h + pt(2)), Qt::AlignLeft | Qt::AlignVCenter,
                       Prozent(wert, bild.stellen));
        };
        balken(bild.vorher[k - 1], oben + pt(4), Vorher, farbe::Grau);
        balken(bild.nachher[k - 1], oben + pt(4) + h + pt(2), farbe::Marine, farbe::Marine);
        const double aenderung = bild.aenderung[k - 1];
        p.setFont(Schrift(10, true));
        p.setPen(RichtungVon(aenderung) == Gleich ? farbe::Grau : farbe::Marine);
        g.text(p, QRectF(breite - aenderungB, oben, aenderungB, PaarZeileH), Qt::AlignRight | Qt::AlignVCenter,
                   Aenderungstext(aenderung, bild.stellen));
    }
}

void paarbild(Gestalt& g, const Paarbild& bild)
{
    g.seiten.neu(PaarbildHoehe() + pt(8), [bild, &g](QPainter& p) { PaarbildMalen(g, p, bild); });
}

// A table row: cells of the given widths (negative: right-aligned), on a
// striped background.
using Spalten = std::vector<qreal>;

void tabellenZeile(Gestalt& g, const Spalten& breiten, const QStringList& zellen, bool kopf, bool streifen)
{
    const qreal h = pt(kopf ? 18 : 15);
    g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
        if (kopf)
            p.fillRect(QRectF(0, 0, breite, h), farbe::Band);
        else if (streifen)
            p.fillRect(QRectF(0, 0, breite, h), farbe::Streifen);
        p.setFont(Schrift(8.5, kopf));
        p.setPen(kopf ? farbe::Marine : Qt::black);
        qreal xpos = pt(4);
        for (int i = 0; i < zellen.size() && i < static_cast<int>(breiten.size()); ++i) {
            const qreal w = std::abs(breiten[i]);
            const auto ausrichtung = breiten[i] < 0 ? Qt::AlignRight : Qt::AlignLeft;
            const QString text = g.texte.gekuerzt(p.font(), zellen[i], Qt::ElideRight, int(w - pt(6)));
            g.text(p, QRectF(xpos, 0, w - pt(6), h), ausrichtung | Qt::AlignVCenter, text);
            xpos += w;
        }
    });
}

// Column widths as shares of the page width; the first left-aligned.
Spalten spalten(qreal breite, std::initializer_list<qreal> anteile)
{
    Spalten s;
    bool erste = true;
    for (qreal a : anteile) {
        s.push_back(erste ? breite * a : -breite * a);
        erste = false;
    }
    return s;
}

void gruppenSeiten(Gestalt& g, const QList<PersonVergleich>& vergleiche, const Gruppenvergleich& gruppe, bool anonym)
{
    g.seiten.abschnitt(QStringLiteral("Gruppe: vorher und nachher"));
    TitelBlock(g, QStringLiteral("KELMO-Vergleich"), QStringLiteral("Gruppe: vorher und nachher"),
               {QStringLiteral("%1 Personen in beiden Runden").arg(QLocale(QLocale::German).toString(gruppe.paare))});
    g.seiten.letzter().lesezeichen = QStringLiteral("Gruppe: vorher und nachher");

    const auto reihenfolge = gruppe.nachAenderung();
    Ueberschrift(g, QStringLiteral("Veränderung je Bereich"), QStringLiteral("Veränderung je Bereich"));
    Hinweis(g, QStringLiteral("Mittelwerte der Gruppe vorher und nachher, nach der mittleren Veränderung geordnet: "
                              "die größte Verbesserung oben."));
    Paarbild bild;
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        bild.vorher[k - 1] = gruppe.mittelVorher(k);
        bild.nachher[k - 1] = gruppe.mittelNachher(k);
        bild.aenderung[k - 1] = gruppe.mittelAenderung(k);
    }
    bild.reihenfolge = reihenfolge;
    bild.stellen = 1;
    paarbild(g, bild);

    Ueberschrift(g, QStringLiteral("Wer hat sich verbessert?"), QStringLiteral("Wer hat sich verbessert?"));
    Hinweis(g, QStringLiteral("Eine Veränderung um höchstens %1 Prozentpunkte gilt als gleich geblieben.")
                   .arg(GleichGrenze));
    const Spalten tabelle = spalten(g.breite, {0.34, 0.1, 0.1, 0.14, 0.1, 0.1, 0.12});
    const int kopf = g.seiten.anzahl();
    tabellenZeile(g, tabelle, {QStringLiteral("Bereich"), QStringLiteral("vorher"), QStringLiteral("nachher"),
                               QStringLiteral("Veränderung"), QStringLiteral("besser"), QStringLiteral("gleich"),
                               QStringLiteral("schlechter")},
                  true, false);
    const QLocale de(QLocale::German);
    int zeile = 0;
    for (int k : reihenfolge) {
        tabellenZeile(g, tabelle, {BereichName(k), Prozent(gruppe.mittelVorher(k), 1),
                                   Prozent(gruppe.mittelNachher(k), 1), Aenderungstext(gruppe.mittelAenderung(k), 1),
                                   de.toString(gruppe.anzahl(k, Besser)), de.toString(gruppe.anzahl(k, Gleich)),
                                   de.toString(gruppe.anzahl(k, Schlechter))},
                      false, ++zeile % 2 == 0);
        g.seiten.letzter().kopf = kopf;
    }

    Ueberschrift(g, QStringLiteral("Personen in diesem Vergleich"), QStringLiteral("Personen"));
    Hinweis(g, QStringLiteral("Gesamt: der Mittelwert der neun Bereiche; die Veränderung in Prozentpunkten."));
    const Spalten liste = spalten(g.breite, {0.07, 0.45, 0.16, 0.16, 0.16});
    // The first column holds the number; the name is left-aligned too.
    Spalten links = liste;
    links[1] = std::abs(links[1]);
    const int listenKopf = g.seiten.anzahl();
    tabellenZeile(g, links, {QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Gesamt vorher"),
                             QStringLiteral("Gesamt nachher"), QStringLiteral("Veränderung")},
                  true, false);
    for (int i = 0; i < vergleiche.size(); ++i) {
        const PersonVergleich& v = vergleiche[i];
        tabellenZeile(g, links, {QString::number(i + 1), anzeigeName(v, i, anonym), Prozent(v.gesamtVorher(), 1),
                                 Prozent(v.gesamtNachher(), 1), Aenderungstext(v.gesamtAenderung(), 1)},
                      false, i % 2 == 1);
        g.seiten.letzter().kopf = listenKopf;
    }
}

void bewegteListe(Gestalt& g, const QList<Bewegung>& bewegt, bool hoeher)
{
    const QFont f = Schrift(9);
    const qreal textB = g.breite * 0.62;
    // Measured once per document, not once per person.
    const auto& hoehen = g.aussagenHoehen(f, textB - pt(26), pt(13));
    for (const Bewegung& m : bewegt) {
        if ((m.nachher > m.vorher) != hoeher)
            continue;
        const auto [nummer, satz] = AussageTeile(m.aussage);
        const qreal h = hoehen[m.aussage - 1] + pt(4);
        const QString antworten = QStringLiteral("%1 → %2").arg(antwortText(m.vorher), antwortText(m.nachher));
        g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
            p.setFont(f);
            p.setPen(Qt::black);
            g.text(p, QRectF(0, pt(2), pt(24), h), Qt::AlignRight | Qt::AlignTop, nummer);
            g.text(p, QRectF(pt(28), pt(2), textB - pt(26), h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       satz);
            p.setPen(farbe::Marine);
            g.text(p, QRectF(textB + pt(8), pt(2), breite - textB - pt(8), h), Qt::AlignLeft | Qt::AlignTop,
                       antworten);
        });
    }
}

void personSeiten(Gestalt& g, const PersonVergleich& v, int index, bool anonym)
{
    const QString name = anzeigeName(v, index, anonym);
    g.seiten.abschnitt(name);
    QStringList zeilen;
    if (!anonym)
        zeilen << QStringLiteral("vorher: %1  (%2)").arg(datumText(v.vorher.stand), Dateiangabe(v.vorher.datei))
               << QStringLiteral("nachher: %1  (%2)").arg(datumText(v.nachher.stand), Dateiangabe(v.nachher.datei));
    zeilen << QStringLiteral("Gesamt: %1 vorher, %2 nachher, Veränderung %3 Prozentpunkte")
                  .arg(Prozent(v.gesamtVorher(), 1), Prozent(v.gesamtNachher(), 1),
                       Aenderungstext(v.gesamtAenderung(), 1));
    TitelBlock(g, QStringLiteral("KELMO-Vergleich vorher – nachher"), name, zeilen);
    g.seiten.letzter().lesezeichen = name;
    g.seiten.letzter().ebene = 0;

    Ueberschrift(g, QStringLiteral("Die neun Bereiche vorher und nachher"));
    Hinweis(g, QStringLiteral("Die Veränderung in Prozentpunkten; um höchstens %1 Punkte gilt als gleich geblieben.")
                   .arg(GleichGrenze));
    Paarbild bild;
    bild.vorher = v.vorher.prozent;
    bild.nachher = v.nachher.prozent;
    bild.aenderung = v.aenderung;
    paarbild(g, bild);

    Ueberschrift(g, QStringLiteral("Aussagen, die sich um zwei oder mehr Stufen verändert haben"));
    if (v.bewegt.isEmpty()) {
        Hinweis(g, QStringLiteral("Keine Antwort hat sich um zwei oder mehr Stufen verändert."));
        g.seiten.letzter().mitNaechstem = false;
    }
    const auto teil = [&](bool hoeher, const QString& titel) {
        const auto anzahl = std::count_if(v.bewegt.begin(), v.bewegt.end(),
                                          [hoeher](const Bewegung& m) { return (m.nachher > m.vorher) == hoeher; });
        if (anzahl == 0)
            return;
        g.seiten.neu(pt(20), [titel, &g, breite = g.breite](QPainter& p) {
            p.setFont(Schrift(10, true));
            p.setPen(farbe::Marine);
            g.text(p, QRectF(0, pt(4), breite, pt(14)), Qt::AlignLeft | Qt::AlignVCenter, titel);
        });
        g.seiten.letzter().mitNaechstem = true;
        bewegteListe(g, v.bewegt, hoeher);
    };
    teil(true, QStringLiteral("Häufiger als vorher"));
    teil(false, QStringLiteral("Seltener als vorher"));
    g.seiten.letzter().schritt = true;
}

}  // namespace

bool VergleichPdfSchreiben(QIODevice* ziel, const QList<PersonVergleich>& vergleiche,
                           const Gruppenvergleich& gruppe, bool anonym, const Fortgang& fortgang, QString& fehler)
{
    const QString titel = vergleiche.size() == 1
                              ? QStringLiteral("KELMO-Vergleich: %1").arg(anzeigeName(vergleiche.first(), 0, anonym))
                              : QStringLiteral("KELMO-Vergleich (%1 Personen)").arg(vergleiche.size());
    return DokumentSchreiben(ziel, titel, QDateTime::currentDateTime(), [&](Gestalt& g) {
        if (vergleiche.size() >= 2)
            gruppenSeiten(g, vergleiche, gruppe, anonym);
        for (int i = 0; i < vergleiche.size(); ++i) {
            if (fortgang.weiter && !fortgang.weiter())
                return false;
            personSeiten(g, vergleiche[i], i, anonym);
        }
        return true;
    }, fortgang, fehler);
}

}  // namespace kelmo::bericht
