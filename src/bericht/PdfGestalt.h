// The report's look, shared by every kind of page: units, fonts, colours,
// German figures and the pieces several pages use (title, headings,
// category bands, the horizontal bar chart).
#pragma once

#include "PdfSatz.h"
#include "Seminar.h"
#include "katalog.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;

namespace kelmo::bericht {

// 720 dots per inch: ten device units to a typographic point.
constexpr int Aufloesung = 720;
constexpr qreal pt(qreal punkte) { return punkte * Aufloesung / 72.0; }

namespace farbe {
inline const QColor Marine(22, 50, 92);        // headings, the person's bars
inline const QColor Ruhig(74, 128, 156);       // statement bars: calm, never alarming
inline const QColor Band(230, 236, 243);       // category headings
inline const QColor Streifen(245, 247, 250);   // every other table row
inline const QColor Grau(100, 100, 100);
inline const QColor Hellgrau(150, 150, 150);   // "keine Antwort"
inline const QColor Linie(185, 185, 185);
inline const QColor Mittel(200, 90, 20);       // the group's mean, its own thin bar
}  // namespace farbe

QFont Schrift(qreal punkte, bool fett = false);

// German figures: "60,3 %" with `stellen` decimals, rounded.
QString Prozent(double wert, int stellen = 0);
QString Zahl(double wert, int stellen);
// A German date: "29.02.2024".
QString Datum(const QDateTime& zeit);
// Statements by their numbers: "23, 25, 27".
QString Nummern(const std::vector<int>& aussagen);

// A category's name as one readable phrase ("Ergebnisse und Erwartungen
// strukturieren"), the same in every chart and table.
QString BereichName(int k);
// "12." and the statement's sentence.
std::pair<QString, QString> AussageTeile(int n);

// The page area and text measures of one document; `seiten` holds its blocks.
class Gestalt {
public:
    Gestalt(QPaintDevice* geraet, qreal breite, qreal nutzhoehe)
        : seiten(nutzhoehe), breite(breite), texte(geraet)
    {
    }
    // Never copied: a block that captured a copy would carry every block before it.
    Gestalt(const Gestalt&) = delete;
    Gestalt& operator=(const Gestalt&) = delete;

    Seitensatz seiten;
    const qreal breite;
    Textsatz texte;
    Seminar seminar;  // on every first page (TitelBlock); empty: none

    // The height of `text` in `f` broken into lines of at most `w`.
    qreal textHoehe(const QFont& f, qreal w, const QString& text) { return texte.setzen(f, text, w)->hoehe(); }
    // The width of `text` in `f` on one line.
    qreal textBreite(const QFont& f, const QString& text) { return texte.setzen(f, text)->breite(); }
    // Paints `text` as p.drawText(zelle, flags, text) would, shaped once per document.
    void text(QPainter& p, const QRectF& zelle, int flags, const QString& text) { texte.malen(p, zelle, flags, text); }
    // Heights of the statements' sentences wrapped to `w` in `f`, at least
    // `mindestens` each, statement n at n - 1; measured once per document and shape.
    const std::array<qreal, AnzahlAussagen>& aussagenHoehen(const QFont& f, qreal w, qreal mindestens);

private:
    struct Mass {
        QString schluessel;
        std::array<qreal, AnzahlAussagen> hoehen;
    };
    std::deque<Mass> m_masse;  // blocks keep references to these
};

// A table's column: its width and how its cells align (Qt::AlignLeft or
// Qt::AlignRight).
struct Spalte {
    qreal breite = 0;
    int ausrichtung = Qt::AlignLeft;
};
// A cell: its text in a font and a colour.
struct Zelle {
    QString text;
    QFont schrift;
    QColor farbe = Qt::black;
};
// Widths of columns whose cells need `noetig` on one line, to fill
// `breite`: with room to spare each column gets its share of it; without,
// the columns that may wrap (`umbrechbar`) share what the others leave,
// each at least `mindestens` (its longest word).
std::vector<qreal> Spaltenbreiten(const std::vector<qreal>& noetig, const std::vector<qreal>& mindestens,
                                  const std::vector<bool>& umbrechbar, qreal breite);
// The width of the longest word of `text` in `f`.
qreal LaengstesWort(Gestalt& g, const QFont& f, const QString& text);
// One row of a table: each cell wrapped into its column less `innen` on
// either side, never cut, so the row is as tall as its tallest cell plus
// `luft`, and at least `mindestens`. `malen` paints the texts, each
// vertically centred in the row.
struct Tabellenzeile {
    qreal hoehe = 0;
    Zeichner malen;
};
Tabellenzeile ZeileSetzen(Gestalt& g, const std::vector<Spalte>& spalten, const std::vector<Zelle>& zellen,
                          qreal mindestens, qreal innen, qreal luft);
// A table's or a list's header and this many rows below it go to the next
// page together rather than stand alone at the foot of one; and as many of
// its last rows stay together, so a page never holds a lone row of it.
constexpr int ZeilenMitKopf = 3;
// Whether row `zeile` (from 0) of a table's `zeilen` rows goes to the next
// page with the row after it.
constexpr bool MitNaechsterZeile(int zeile, int zeilen)
{
    return zeile + 1 < zeilen && (zeile + 1 < ZeilenMitKopf || zeile + ZeilenMitKopf >= zeilen);
}

// The height of the header every page but a title's has when the document
// names a seminar, 0 when it does not; and the header itself: the seminar's
// title and trainer, its logo at the right, a thin line below.
qreal KopfzeilenHoehe(const Seminar& seminar);
void KopfzeileMalen(Gestalt& g, QPainter& p);

// A new sheet's title: the seminar (with its logo) when there is one, a
// small line above, the big name, lines of facts.
void TitelBlock(Gestalt& g, const QString& oben, const QString& name, const QStringList& zeilen);
// A heading kept with what follows; an outline entry when `lesezeichen` is set.
void Ueberschrift(Gestalt& g, const QString& text, const QString& lesezeichen = QString(), int ebene = 1);
// A paragraph wrapped to the page's width, `luft` below it.
void Absatz(Gestalt& g, const QString& text, const QFont& f, const QColor& farbe, qreal luft);
// A small grey explanation under a heading.
void Hinweis(Gestalt& g, const QString& text);
// A small grey note on what stands just above it (others as high, those
// left out): never alone at the top of a page, so the block above goes
// with it.
void Nachsatz(Gestalt& g, const QString& text);
// A coloured band with the category's number and name, and a figure at the right; returns its height.
qreal BereichsKopf(Gestalt& g, QPainter& p, int k, const QString& rechts);

// The value scale every bar chart of the report shares: 0 to 100 % from
// `links` across `breite`, a value outside it at its end.
struct Prozentachse {
    qreal links = 0;
    qreal breite = 0;

    qreal x(double prozent) const;
    // Grid lines from `oben` to `unten` in steps of 20 %, each labelled below
    // `unten`; the 0 % line darker where it is the bars' base (`grundlinie`).
    void malen(Gestalt& g, QPainter& p, qreal oben, qreal unten, bool grundlinie = true) const;
};

// Horizontal bars, one row per category with its whole name beside it, a
// fixed 0 to 100 % axis and the value at every bar. `mittel` adds the
// group's mean as a thin bar of its own below each. A category with fewer
// than six answered statements says so beside its bar ("4 von 6
// beantwortet").
struct Balkenbild {
    std::array<double, AnzahlBereiche> werte{};
    std::optional<std::array<double, AnzahlBereiche>> mittel;
    std::array<int, AnzahlBereiche> beantwortet{6, 6, 6, 6, 6, 6, 6, 6, 6};
};
qreal BalkenbildHoehe();
void BalkenbildMalen(Gestalt& g, QPainter& p, const Balkenbild& bild);

}  // namespace kelmo::bericht
