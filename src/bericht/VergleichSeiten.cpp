// The pages of the comparison: the group's changes, the people list, and
// each person's before and after. Only what goes on the pages; the layout
// engine places them.
#include "Meldungen.h"
#include "PdfBericht.h"
#include "PdfGestalt.h"
#include "PdfKennzahlen.h"
#include "Vergleich.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace kelmo::bericht {

namespace {

// Before in a light tone of the after colour, so the pair reads as one
// measure at two times, also in black and white print.
const QColor Vorher(172, 187, 206);

// A small heading inside a section, kept with what follows.
void Zwischentitel(Gestalt& g, const QString& titel)
{
    // The drawing function outlives this call, so it keeps its own copies of the title and the
    // width; g is held by reference and must still exist when the page is painted.
    g.seiten.neu(pt(20), [titel, &g, breite = g.breite](QPainter& p) {
        p.setFont(Schrift(10, true));
        p.setPen(farbe::Marine);
        g.text(p, QRectF(0, pt(4), breite, pt(14)), Qt::AlignLeft | Qt::AlignVCenter, titel);
    });
    // letzter() is the block just added, so a flag like this has to be set before another block
    // follows.
    g.seiten.letzter().mitNaechstem = true;
}

// Heights of one category's row, of the axis below the rows and of the legend above them.
// PaarbildHoehe and PaarbildMalen share them, so the space reserved and the space drawn stay the
// same.
constexpr qreal PaarZeileH = pt(32);
constexpr qreal PaarAchseH = pt(16);
constexpr qreal PaarLegendeH = pt(18);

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
    // The value arrays are indexed by category number minus one: category 3 is at index 2,
    // wherever its row appears in the chart.
    std::array<double, AnzahlBereiche> vorher{};
    std::array<double, AnzahlBereiche> nachher{};
    // The change as computed once for the tables too, never again from
    // the two values here.
    std::array<double, AnzahlBereiche> aenderung{};
    // The nine listed values must match AnzahlBereiche. With more categories the further elements
    // would become false here and 0 in the order below, and 0 is no category number.
    std::array<bool, AnzahlBereiche> vergleichbar{true, true, true, true, true, true, true, true, true};
    // Category numbers from top to bottom, counted from 1, not array indexes. Each has to be in
    // the range 1 to AnzahlBereiche, since drawing subtracts one to find the values.
    std::array<int, AnzahlBereiche> reihenfolge{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int stellen = 0;  // decimals of values and changes (group means: 1)
};

qreal PaarbildHoehe()
{
    // With nine categories this is 18 + 9 × 32 + 16 = 322 pt.
    return PaarLegendeH + AnzahlBereiche * PaarZeileH + PaarAchseH;
}

// Lays the row out from left to right: the name, a gap, the axis with its bars, room for a value,
// and the change. The coordinates start at the top left of the block, and the total height must
// not exceed PaarbildHoehe.
void PaarbildMalen(Gestalt& g, QPainter& p, const Paarbild& bild)
{
    const qreal breite = g.breite;
    const qreal nameB = pt(150);
    const qreal links = nameB + pt(8);
    const qreal aenderungB = pt(56);  // room for "nicht vergleichbar" in two lines
    const qreal oben0 = PaarLegendeH;
    const qreal feldH = AnzahlBereiche * PaarZeileH;
    // The 40 pt taken off leave room for the value printed behind a long bar. On a width of 500 pt
    // the axis starts at 158 pt and is 500 - 158 - 40 - 56 = 246 pt wide.
    const Prozentachse achse{links, breite - links - pt(40) - aenderungB};
    const auto x = [&achse](double v) { return achse.x(v); };

    // Legend above the chart.
    p.setFont(Schrift(8));
    p.fillRect(QRectF(links, pt(4), pt(10), pt(7)), Vorher);
    p.fillRect(QRectF(links + pt(70), pt(4), pt(10), pt(7)), farbe::Marine);
    p.setPen(farbe::Grau);
    g.text(p, QRectF(links + pt(14), 0, pt(54), pt(14)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("vorher"));
    g.text(p, QRectF(links + pt(84), 0, pt(60), pt(14)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("nachher"));
    g.text(p, QRectF(breite - aenderungB - pt(20), 0, aenderungB + pt(20), pt(14)), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Veränderung"));

    // Painted before the bars, so that the bars cover what the axis draws in the field.
    achse.malen(g, p, oben0, oben0 + feldH);

    for (int zeile = 0; zeile < AnzahlBereiche; ++zeile) {
        // The row is the place on the page, k the category shown there. If the order starts with
        // 3, row 0 shows category 3 with the values at index 2.
        const int k = bild.reihenfolge[zeile];
        const qreal oben = oben0 + zeile * PaarZeileH;
        p.setPen(Qt::black);
        p.setFont(Schrift(9));
        g.text(p, QRectF(0, oben, nameB, PaarZeileH), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                   BereichName(k));
        const qreal h = pt(10.5);
        // Draws one bar from the left edge of the axis and prints its value 3 pt behind the end,
        // so even a bar of no width still shows its number.
        const auto balken = [&](double wert, qreal y, const QColor& farbe, const QColor& schrift) {
            const QRectF r(links, y, x(wert) - links, h);
            p.fillRect(r, farbe);
            p.setFont(Schrift(8, true));
            p.setPen(schrift);
            g.text(p, QRectF(r.right() + pt(3), y - pt(1), pt(40), h + pt(2)), Qt::AlignLeft | Qt::AlignVCenter,
                       Prozent(wert, bild.stellen));
        };
        balken(bild.vorher[k - 1], oben + pt(4), Vorher, farbe::Grau);
        // The first bar covers 4 to 14.5 pt of the row and this one 16.5 to 27 pt, which leaves 5
        // pt of the 32 before the next row.
        balken(bild.nachher[k - 1], oben + pt(4) + h + pt(2), farbe::Marine, farbe::Marine);
        const QRectF rechts(breite - aenderungB, oben, aenderungB, PaarZeileH);
        // Both bars stay even when the rounds cannot be compared; just the change is replaced by
        // words, because a difference would mislead there.
        if (!bild.vergleichbar[k - 1]) {
            p.setFont(Schrift(8));
            p.setPen(farbe::Grau);
            g.text(p, rechts, Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, QStringLiteral("nicht vergleichbar"));
            continue;
        }
        const double aenderung = bild.aenderung[k - 1];
        p.setFont(Schrift(10, true));
        // The colour follows the change before it is rounded for printing, by the same rule that
        // counts people as better, equal or worse. A small change can therefore be grey and still
        // show a number other than zero.
        p.setPen(RichtungVon(aenderung) == Gleich ? farbe::Grau : farbe::Marine);
        g.text(p, rechts, Qt::AlignRight | Qt::AlignVCenter, Aenderungstext(aenderung, bild.stellen));
    }
}

void paarbild(Gestalt& g, const Paarbild& bild)
{
    // The chart is copied into the drawing function, since the caller's Paarbild is a local that
    // is gone by the time of painting. The extra 8 pt are the space below the axis.
    g.seiten.neu(PaarbildHoehe() + pt(8), [bild, &g](QPainter& p) { PaarbildMalen(g, p, bild); });
}

// A table row: cells of the given widths (negative: right-aligned), on a
// striped background; a text too long for its cell wraps and the row grows.
using Spalten = std::vector<qreal>;

// Sets one row and adds it as a block of its own. The sign of a width carries the alignment, so
// its absolute value is what the layout gets; the block takes the height that results once the
// texts are wrapped.
void tabellenZeile(Gestalt& g, const Spalten& breiten, const QStringList& zellen, bool kopf, bool streifen)
{
    std::vector<Spalte> spalten;
    for (qreal b : breiten)
        spalten.push_back({std::abs(b), b < 0 ? int(Qt::AlignRight) : int(Qt::AlignLeft)});
    std::vector<Zelle> inhalt;
    for (const QString& text : zellen)
        inhalt.push_back({text, Schrift(8.5, kopf), kopf ? farbe::Marine : QColor(Qt::black)});
    const Tabellenzeile zeile = ZeileSetzen(g, spalten, inhalt, pt(kopf ? 18 : 15), pt(3), pt(4));
    // The finished row is captured by value, so painting does not measure or wrap the texts again.
    g.seiten.neu(zeile.hoehe, [=, breite = g.breite](QPainter& p) {
        if (kopf)
            p.fillRect(QRectF(0, 0, breite, zeile.hoehe), farbe::Band);
        else if (streifen)
            p.fillRect(QRectF(0, 0, breite, zeile.hoehe), farbe::Streifen);
        // The shift comes after the background, which so fills the whole width while the cells
        // start 1 pt further in. spaltenFuer takes off 2 pt for this, one at each side.
        p.translate(pt(1), 0);
        zeile.malen(p);
    });
}

// Column widths for a table's rows, the first its head (in bold): each as
// wide as its texts need on one line, the first `links` columns
// left-aligned, the others right-aligned (negative); where the page is too
// narrow, column `umbruch` wraps.
Spalten spaltenFuer(Gestalt& g, const QList<QStringList>& zeilen, int links, int umbruch)
{
    // For each column the width that keeps its longest text on one line, and the least width that
    // still holds its longest single word.
    std::vector<qreal> noetig, mindestens;
    for (int z = 0; z < zeilen.size(); ++z)
        for (int s = 0; s < zeilen[z].size(); ++s) {
            // The head is measured in bold because it is drawn in bold. Size and weight must match
            // those in tabellenZeile, or texts would wrap where they were measured to fit.
            const QFont f = Schrift(8.5, z == 0);
            const qreal w = g.textBreite(f, zeilen[z][s]) + pt(10);
            const qreal wort = LaengstesWort(g, f, zeilen[z][s]) + pt(10);
            // The lists grow as columns turn up, so the number of columns is that of the longest
            // row.
            if (s >= static_cast<int>(noetig.size())) {
                noetig.push_back(w);
                mindestens.push_back(wort);
            }
            noetig[s] = std::max(noetig[s], w);
            mindestens[s] = std::max(mindestens[s], wort);
        }
    std::vector<bool> umbrechbar(noetig.size(), false);
    // There must be at least one row, and umbruch must be one of its columns; the index is not
    // checked here.
    umbrechbar[umbruch] = true;
    // Works on positive widths, which is why the sign for right alignment is put in afterwards.
    Spalten breiten = Spaltenbreiten(noetig, mindestens, umbrechbar, g.breite - pt(2));
    // With links = 1 and seven columns, column 0 stays positive and columns 1 to 6 become
    // negative.
    for (std::size_t s = links; s < breiten.size(); ++s)
        breiten[s] = -breiten[s];
    return breiten;
}

// A table: its first row the head, repeated on every page it goes on to;
// neither page of a break holds fewer than three of its rows.
void tabelle(Gestalt& g, const QList<QStringList>& zeilen, int links, int umbruch)
{
    const Spalten breiten = spaltenFuer(g, zeilen, links, umbruch);
    // Taken before any row is added, so the number of blocks so far is the position the head is
    // about to get, counted from zero. The rows below point back to it.
    const int kopf = g.seiten.anzahl();
    for (int zeile = 0; zeile < zeilen.size(); ++zeile) {
        // The head is row 0 and has its own background; the stripes fall on rows 2, 4, 6 and so
        // on.
        tabellenZeile(g, breiten, zeilen[zeile], zeile == 0, zeile > 0 && zeile % 2 == 0);
        if (zeile > 0)
            g.seiten.letzter().kopf = kopf;
        // A head stays with its first row if there is one. For the others the head is not counted:
        // in a table of ten rows, row 1 is asked about as position 0 of 9.
        g.seiten.letzter().mitNaechstem =
            zeile == 0 ? zeilen.size() > 1 : MitNaechsterZeile(zeile - 1, static_cast<int>(zeilen.size()) - 1);
    }
}

// The people of one round only: named, or counted when anonymous.
QString einseitigText(const VergleichForm& form)
{
    // An empty text tells the callers that there is nothing to say, and they then leave the note
    // out.
    if (form.nurVorher.isEmpty() && form.nurNachher.isEmpty())
        return QString();
    QStringList teile;
    // Pointers to the two lists avoid copying them; the first round's people come before the
    // second's.
    for (const auto& [liste, runde] : {std::pair(&form.nurVorher, QStringLiteral("nur vorher")),
                                       std::pair(&form.nurNachher, QStringLiteral("nur nachher"))}) {
        // An empty list adds nothing in either form, so the sentence does not mention a round in
        // which nobody is missing. Anonymous output gives one count per round and no names.
        if (form.anonym && !liste->isEmpty())
            teile << QStringLiteral("%1 %2").arg(PersonenText(liste->size()), runde);
        else if (!form.anonym)
            for (const QString& name : *liste)
                teile << QStringLiteral("%1 (%2)").arg(Lesbar(name), runde);
    }
    return QStringLiteral("Nicht im Vergleich, weil nur in einer Runde: %1.").arg(teile.join(QStringLiteral(", ")));
}

// A statement's row in a list of the group: number, sentence, a count.
void gruppenAussage(Gestalt& g, int n, const QString& rechts)
{
    const QFont f = Schrift(9);
    const qreal rechtsB = pt(110);
    // The number takes 28 pt, the count 110 pt and the gap 8 pt: of 500 pt, 354 are left for the
    // sentence.
    const qreal textB = g.breite - pt(28) - rechtsB - pt(8);
    // The heights are kept by statement number minus one. They hold for just this font and text
    // width, so the sentence must be drawn with the same two values below.
    const auto& hoehen = g.aussagenHoehen(f, textB, pt(13));
    const qreal h = hoehen[n - 1] + pt(4);
    g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
        const auto [nummer, satz] = AussageTeile(n);
        p.setFont(f);
        p.setPen(Qt::black);
        g.text(p, QRectF(0, pt(2), pt(24), h), Qt::AlignRight | Qt::AlignTop, nummer);
        g.text(p, QRectF(pt(28), pt(2), textB, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, satz);
        p.setPen(farbe::Marine);
        g.text(p, QRectF(breite - rechtsB, pt(2), rechtsB, h), Qt::AlignRight | Qt::AlignTop, rechts);
    });
}

// The statements most people moved up, and those most moved down.
void gruppeBewegt(Gestalt& g, const Gruppenvergleich& gruppe)
{
    constexpr int Hoechstens = 5;
    Ueberschrift(g, QStringLiteral("Aussagen, die sich am meisten verändert haben"),
                 QStringLiteral("Aussagen, die sich am meisten verändert haben"));
    Hinweis(g, QStringLiteral("Je höchstens fünf Aussagen, die die meisten Personen nachher häufiger oder seltener "
                              "beantworten als vorher (um mindestens eine Stufe), gezählt unter denen, die sie "
                              "beide Male beantwortet haben."));
    // Two lists of the same form, first the statements answered more often, then those answered
    // less often.
    for (const bool hoeher : {true, false}) {
        const QString titel = hoeher ? QStringLiteral("Häufiger als vorher") : QStringLiteral("Seltener als vorher");
        Zwischentitel(g, titel);
        // Besides the statements to show, the result names in ebenso those left out that were
        // moved by as many people as the last one shown.
        const BewegteListe liste = AmMeistenBewegt(gruppe, hoeher, Hoechstens);
        if (liste.aussagen.empty()) {
            Hinweis(g, hoeher ? QStringLiteral("Niemand beantwortet eine Aussage häufiger als vorher.")
                              : QStringLiteral("Niemand beantwortet eine Aussage seltener als vorher."));
            // Nothing that belongs to this note follows, so it must not be held together with the
            // next heading.
            g.seiten.letzter().mitNaechstem = false;
            continue;
        }
        for (std::size_t i = 0; i < liste.aussagen.size(); ++i) {
            const BewegteAussage& a = liste.aussagen[i];
            gruppenAussage(g, a.aussage, QStringLiteral("%1 von %2 %3")
                                             .arg(a.anzahl)
                                             .arg(a.beantwortet)
                                             .arg(hoeher ? QStringLiteral("häufiger") : QStringLiteral("seltener")));
            g.seiten.letzter().mitNaechstem =
                MitNaechsterZeile(static_cast<int>(i), static_cast<int>(liste.aussagen.size()));
        }
        // The count is taken from the last statement listed, because that is the one the others
        // tie with.
        if (!liste.ebenso.empty())
            Nachsatz(g, QStringLiteral("Ebenso bei %1: %2")
                            .arg(PersonenText(liste.aussagen.back().anzahl), Nummern(liste.ebenso)));
    }
}

// Builds the group's section: the title with notes on who is not counted, the chart, the table per
// category, the most moved statements and the list of people. The caller uses it from two people
// on.
void gruppenSeiten(Gestalt& g, const QList<PersonVergleich>& vergleiche, const Gruppenvergleich& gruppe,
                   const VergleichForm& form)
{
    const bool anonym = form.anonym;
    g.seiten.abschnitt(QStringLiteral("Gruppe: vorher und nachher"));
    QStringList zeilen{QStringLiteral("%1 in beiden Runden").arg(PersonenText(vergleiche.size()))};
    // Stated only when pairs were left out while reading, which happens for incomplete ones if the
    // run counts complete pairs alone.
    if (gruppe.paare < vergleiche.size())
        zeilen << QStringLiteral("%1 davon in den Werten der Gruppe (beide Male vollständig ausgefüllt)")
                      .arg(gruppe.paare);
    TitelBlock(g, QStringLiteral("KELMO-Vergleich"), QStringLiteral("Gruppe: vorher und nachher"), zeilen);
    g.seiten.letzter().lesezeichen = QStringLiteral("Gruppe: vorher und nachher");
    if (const QString einseitig = einseitigText(form); !einseitig.isEmpty())
        Hinweis(g, einseitig);
    QStringList ohne;
    // Must apply the same condition as the reading step in Vergleichsinhalt, or the people named
    // here would not be those missing from the group's figures. The index goes along so that an
    // anonymous person keeps the same number.
    for (int i = 0; i < vergleiche.size(); ++i)
        if (form.nurVollstaendige && !vergleiche[i].vollstaendig())
            ohne << anzeigeName(vergleiche[i], i, anonym);
    if (!ohne.isEmpty())
        Hinweis(g, QStringLiteral("Nicht in den Werten der Gruppe (nicht beide Male vollständig ausgefüllt): %1.")
                       .arg(ohne.join(QStringLiteral(", "))));
    // Without a pair there is nothing to average, so the section ends here and the chart, both
    // tables and the moved statements are left out.
    if (gruppe.paare == 0) {
        Hinweis(g, QStringLiteral("Niemand hat beide Male vollständig ausgefüllt: keine Werte der Gruppe."));
        return;
    }

    // One order for the chart and the table below it, so a reader finds the categories in the same
    // place in both.
    const auto reihenfolge = gruppe.nachAenderung();
    Ueberschrift(g, QStringLiteral("Veränderung je Bereich"), QStringLiteral("Veränderung je Bereich"));
    Hinweis(g, QStringLiteral("Mittelwerte der Gruppe vorher und nachher, nach der mittleren Veränderung geordnet: "
                              "die größte Verbesserung oben. Ein Bereich zählt bei einer Person nur, wenn sie "
                              "vorher und nachher dieselben Aussagen darin beantwortet hat."));
    Paarbild bild;
    // Filled by category number; the order of the rows is a separate matter, set after the loop.
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        bild.vorher[k - 1] = gruppe.mittelVorher(k);
        bild.nachher[k - 1] = gruppe.mittelNachher(k);
        bild.aenderung[k - 1] = gruppe.mittelAenderung(k);
        // One person with a comparable category is enough to show a mean change. With none, the
        // chart prints "nicht vergleichbar" in its place.
        bild.vergleichbar[k - 1] = gruppe.vergleichbar[k - 1] > 0;
    }
    bild.reihenfolge = reihenfolge;
    // Group means get one decimal, as in the table below, so chart and table show the same
    // figures.
    bild.stellen = 1;
    paarbild(g, bild);

    Ueberschrift(g, QStringLiteral("Wer hat sich verbessert?"), QStringLiteral("Wer hat sich verbessert?"));
    Hinweis(g, QStringLiteral("Eine Veränderung um höchstens %1 Prozentpunkte gilt als gleich geblieben.")
                   .arg(GleichGrenze));
    const QLocale de(QLocale::German);
    QList<QStringList> bereiche{{QStringLiteral("Bereich"), QStringLiteral("vorher"), QStringLiteral("nachher"),
                                 QStringLiteral("Veränderung"), QStringLiteral("besser"), QStringLiteral("gleich"),
                                 QStringLiteral("schlechter")}};
    QStringList ausgelassen;
    bool ueberallGleich = true;
    for (int k : reihenfolge) {
        // Compares each category's count of people left out with that of the first in the order,
        // and stays true when all are the same.
        ueberallGleich = ueberallGleich && gruppe.nichtVergleichbar(k) == gruppe.nichtVergleichbar(reihenfolge[0]);
        // Without a comparable person the means are left blank and the change becomes a dash, so
        // that no figure looks like a measured 0 %.
        const bool da = gruppe.vergleichbar[k - 1] > 0;
        bereiche << QStringList{BereichName(k), da ? Prozent(gruppe.mittelVorher(k), 1) : QString(),
                                da ? Prozent(gruppe.mittelNachher(k), 1) : QString(),
                                da ? Aenderungstext(gruppe.mittelAenderung(k), 1) : QStringLiteral("–"),
                                de.toString(gruppe.anzahl(k, Besser)), de.toString(gruppe.anzahl(k, Gleich)),
                                de.toString(gruppe.anzahl(k, Schlechter))};
        // Collected for the note under the table, in the same order as its rows.
        if (gruppe.nichtVergleichbar(k) > 0)
            ausgelassen << QStringLiteral("%1 (%2)").arg(BereichName(k), PersonenText(gruppe.nichtVergleichbar(k)));
    }
    tabelle(g, bereiche, 1, 0);
    if (!ausgelassen.isEmpty()) {
        // If two people are missing from every category, one phrase says so instead of nine
        // entries. The counts are then equal, so that of category 1 stands for all.
        const QString wo = ueberallGleich ? QStringLiteral("in jedem Bereich %1").arg(PersonenText(gruppe.nichtVergleichbar(1)))
                                          : ausgelassen.join(QStringLiteral(", "));
        // The words "oder gar keine" go into the sentence when at least one category has a count
        // above zero in ohneAntwort; otherwise they are left out.
        const bool ohneAntwort = std::any_of(gruppe.ohneAntwort.begin(), gruppe.ohneAntwort.end(),
                                             [](int n) { return n > 0; });
        Nachsatz(g, QStringLiteral("Nicht vergleichbar und darum nicht in diesen Werten, weil vorher und nachher nicht "
                                   "dieselben %1Aussagen beantwortet sind: %2.")
                        .arg(ohneAntwort ? QStringLiteral("oder gar keine ") : QString(), wo));
    }

    gruppeBewegt(g, gruppe);

    Ueberschrift(g, QStringLiteral("Personen in diesem Vergleich"), QStringLiteral("Personen"));
    Hinweis(g, QStringLiteral("Gesamt: der Mittelwert der neun Bereiche; die Veränderung in Prozentpunkten, nur wenn "
                              "alle neun Bereiche vergleichbar sind."));
    // The number and the name left-aligned; a long name wraps.
    QList<QStringList> personen{{QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Gesamt vorher"),
                                 QStringLiteral("Gesamt nachher"), QStringLiteral("Veränderung")}};
    // The list is already in its final order, mixed when anonymous, so i + 1 matches the number in
    // the table file and the key.
    for (int i = 0; i < vergleiche.size(); ++i) {
        const PersonVergleich& v = vergleiche[i];
        personen << QStringList{QString::number(i + 1), anzeigeName(v, i, anonym), Prozent(v.gesamtVorher(), 1),
                                Prozent(v.gesamtNachher(), 1),
                                v.gesamtVergleichbar() ? Aenderungstext(v.gesamtAenderung(), 1)
                                                       : QStringLiteral("nicht vergleichbar")};
    }
    tabelle(g, personen, 2, 1);
}

// Prints the person's moved statements in one direction, each with its answer before and after.
// Called twice on the same list, once per direction, and each time skips the entries of the other.
void bewegteListe(Gestalt& g, const QList<Bewegung>& bewegt, bool hoeher)
{
    const QFont f = Schrift(9);
    // On 500 pt the sentence runs from 28 to 312 pt and the two answers start at 318 pt, which
    // leaves 6 pt between them.
    const qreal textB = g.breite * 0.62;
    // Measured once per document, not once per person.
    const auto& hoehen = g.aussagenHoehen(f, textB - pt(26), pt(13));
    // The rows are counted beforehand because the rule for page breaks needs the total. The
    // condition must be the same as in the loop below; an entry with equal answers would count as
    // less often.
    const auto zeilen = static_cast<int>(std::count_if(bewegt.begin(), bewegt.end(),
                                                       [hoeher](const Bewegung& m) { return (m.nachher > m.vorher) == hoeher; }));
    int zeile = 0;
    for (const Bewegung& m : bewegt) {
        if ((m.nachher > m.vorher) != hoeher)
            continue;
        const auto [nummer, satz] = AussageTeile(m.aussage);
        const qreal h = hoehen[m.aussage - 1] + pt(4);
        const QString antworten = QStringLiteral("%1 → %2").arg(antwortText(m.vorher), antwortText(m.nachher));
        // nummer and satz are structured bindings captured by copy, which standard C++ allows from
        // C++20 on.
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
        // The position counts printed rows, not entries of the list: with three of five entries in
        // this direction it passes 0, 1 and 2 of 3.
        g.seiten.letzter().mitNaechstem = MitNaechsterZeile(zeile++, zeilen);
    }
}

// Builds one person's section, for the whole document as well as for a document of their own.
// index is the place in the final order and supplies the number when anonymous; an empty einseitig
// means no note.
void personSeiten(Gestalt& g, const PersonVergleich& v, int index, bool anonym, const QString& einseitig)
{
    const QString name = anzeigeName(v, index, anonym);
    g.seiten.abschnitt(name);
    QStringList zeilen;
    // Dates and file names are left out when anonymous, since a file name can give the person
    // away.
    if (!anonym)
        zeilen << QStringLiteral("vorher: %1  (%2)").arg(Datum(v.vorher.stand), Dateiangabe(v.vorher.datei))
               << QStringLiteral("nachher: %1  (%2)").arg(Datum(v.nachher.stand), Dateiangabe(v.nachher.datei));
    // Both totals are printed in either case. Their difference appears only if all nine categories
    // are comparable, as otherwise it would mix different sets of statements.
    zeilen << (v.gesamtVergleichbar()
                   ? QStringLiteral("Gesamt: %1 vorher, %2 nachher, Veränderung %3 Prozentpunkte")
                         .arg(Prozent(v.gesamtVorher(), 1), Prozent(v.gesamtNachher(), 1),
                              Aenderungstext(v.gesamtAenderung(), 1))
                   : QStringLiteral("Gesamt: %1 vorher, %2 nachher; nicht vergleichbar, weil nicht alle neun "
                                    "Bereiche vergleichbar sind")
                         .arg(Prozent(v.gesamtVorher(), 1), Prozent(v.gesamtNachher(), 1)));
    TitelBlock(g, QStringLiteral("KELMO-Vergleich vorher – nachher"), name, zeilen);
    g.seiten.letzter().lesezeichen = name;
    g.seiten.letzter().ebene = 0;
    if (!einseitig.isEmpty())
        Hinweis(g, einseitig);

    Ueberschrift(g, QStringLiteral("Die neun Bereiche vorher und nachher"));
    Hinweis(g, QStringLiteral("Die Veränderung in Prozentpunkten; um höchstens %1 Punkte gilt als gleich geblieben.")
                   .arg(GleichGrenze));
    // The order and the decimals keep their defaults: categories from 1 to 9 and whole
    // percentages, unlike the group's chart.
    Paarbild bild;
    bild.vorher = v.vorher.prozent;
    bild.nachher = v.nachher.prozent;
    // Taken over as computed, so the chart agrees with the table file even where the rounded
    // values beside the bars would give another difference.
    bild.aenderung = v.aenderung;
    bild.vergleichbar = v.vergleichbar;
    paarbild(g, bild);
    // The categories by their reason, each reason once.
    QStringList grundListe;
    // Runs parallel to grundListe: entry i holds the names of the categories with reason i, so
    // both lists must grow together.
    QList<QStringList> bereiche;
    bool nurEineRunde = false;  // some of them answered in one round only
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        if (v.vergleichbar[k - 1])
            continue;
        // A category blank in both rounds adds 0 + 0 and does not call for the longer explanation;
        // a single answer in either round does.
        nurEineRunde = nurEineRunde || BeantwortetIn(v.vorher, k) + BeantwortetIn(v.nachher, k) > 0;
        const QString grund = NichtVergleichbarGrund(v, k);
        // If categories 2 and 5 share a reason and 7 has another, the lists end with two entries:
        // 2 and 5 under the first, 7 under the second.
        const qsizetype i = grundListe.indexOf(grund);
        if (i < 0) {
            grundListe << grund;
            bereiche << QStringList{BereichName(k)};
        } else {
            bereiche[i] << BereichName(k);
        }
    }
    QStringList gruende;
    // A reason that holds for all categories is written as "alle neun Bereiche" instead of naming
    // each.
    for (qsizetype i = 0; i < grundListe.size(); ++i)
        gruende << QStringLiteral("%1 (%2)").arg(bereiche[i].size() == AnzahlBereiche
                                                      ? QStringLiteral("alle neun Bereiche")
                                                      : bereiche[i].join(QStringLiteral(", ")),
                                                  grundListe[i]);
    if (!gruende.isEmpty()) {
        Hinweis(g, QStringLiteral("Nicht vergleichbar: %1.").arg(gruende.join(QStringLiteral("; ")))
                       + (nurEineRunde ? QStringLiteral(" Eine unbeantwortete Aussage zählt 0 Punkte; die Veränderung "
                                                        "eines solchen Bereichs käme auch aus Aussagen, die nur in "
                                                        "einer Runde beantwortet sind.")
                                       : QString()));
        // The note closes this part, so the heading that follows may start a new page.
        g.seiten.letzter().mitNaechstem = false;
    }

    Ueberschrift(g, QStringLiteral("Aussagen, die sich um zwei oder mehr Stufen verändert haben"));
    if (v.bewegt.isEmpty()) {
        Hinweis(g, QStringLiteral("Keine Antwort hat sich um zwei oder mehr Stufen verändert."));
        g.seiten.letzter().mitNaechstem = false;
    }
    // Counts before it prints, so a subheading does not appear without a row below it. For an
    // empty list both calls return at once and only the note above remains.
    const auto teil = [&](bool hoeher, const QString& titel) {
        const auto anzahl = std::count_if(v.bewegt.begin(), v.bewegt.end(),
                                          [hoeher](const Bewegung& m) { return (m.nachher > m.vorher) == hoeher; });
        if (anzahl == 0)
            return;
        Zwischentitel(g, titel);
        bewegteListe(g, v.bewegt, hoeher);
    };
    teil(true, QStringLiteral("Häufiger als vorher"));
    teil(false, QStringLiteral("Seltener als vorher"));
    // Marks the person's last block, be it a row or the note that nothing moved. Blocks added to
    // this section later must come before this line.
    g.seiten.letzter().schritt = true;
}

// Used for the title of a document with one person, whichever of the two writers below makes it.
QString personTitel(const QString& name)
{
    return QStringLiteral("KELMO-Vergleich: %1").arg(name);
}

}  // namespace

// Writes everything into one document: the group's section from two people on, then each person in
// the given order. An empty list gives a title with the count but adds no section.
bool VergleichPdfSchreiben(QIODevice* ziel, const QList<PersonVergleich>& vergleiche,
                           const Gruppenvergleich& gruppe, const VergleichForm& form, const Fortgang& fortgang,
                           QString& fehler)
{
    const bool anonym = form.anonym;
    // A single person is named in the title by the display name, so an anonymous run does not show
    // the real one here either.
    const QString titel = vergleiche.size() == 1
                              ? personTitel(anzeigeName(vergleiche.first(), 0, anonym))
                              : QStringLiteral("KELMO-Vergleich (%1)").arg(PersonenText(vergleiche.size()));
    return DokumentSchreiben(ziel, titel, QDateTime::currentDateTime(), form.seminar, [&](Gestalt& g) {
        if (vergleiche.size() >= 2)
            gruppenSeiten(g, vergleiche, gruppe, form);
        // Without group pages, the one person's first page names those of one round only.
        const QString einseitig = vergleiche.size() == 1 ? einseitigText(form) : QString();
        for (int i = 0; i < vergleiche.size(); ++i) {
            // The callback is optional and asked before each person. When it says no, the builder
            // returns false and adds no further sections.
            if (fortgang.weiter && !fortgang.weiter())
                return false;
            personSeiten(g, vergleiche[i], i, anonym, einseitig);
        }
        return true;
    }, fortgang, fehler);
}

// Writes a document for each person from the same pages as the full one, without a group section
// and without the note on people of one round.
bool VergleichJePersonSchreiben(const QList<PersonVergleich>& vergleiche, const VergleichForm& form,
                                const std::function<QIODevice*(int index, const QString& name)>& ziel,
                                const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                                QString& fehler)
{
    // The index passed along is the place in the whole list, so an anonymous person has the same
    // number here as in the full document and the key.
    return DokumenteSchreiben(
        static_cast<int>(vergleiche.size()), [&](int i) { return anzeigeName(vergleiche[i], i, form.anonym); },
        personTitel,
        [&](Gestalt& g, int i, const QString&) { personSeiten(g, vergleiche[i], i, form.anonym, QString()); },
        form.seminar, ziel, fertig, fortgang, fehler);
}

}  // namespace kelmo::bericht
