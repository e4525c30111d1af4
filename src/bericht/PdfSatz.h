// A small page-layout engine for reports painted by hand: a document is a
// list of blocks of known height; the engine decides where pages break and
// paints them with footers. The page content lives in other files and only
// says what goes into each block.
//
// A large document is never held whole: its blocks are placed as they are
// added, and a page is counted (planning) or painted (printing) as soon as
// no later block can land on it; then its blocks are dropped. Planning
// keeps the blocks of a small document, so it is painted without being
// laid out a second time.
#pragma once

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QGlyphRun>
#include <QRawFont>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kelmo::bericht {

using Zeichner = std::function<void(QPainter&)>;

struct Block {
    enum class Beginn {
        Fortlaufend,  // below the block before, when it fits
        NeueSeite,    // at the top of a new page
        NeuesBlatt    // at the top of an odd page, so a double-sided print separates
    };
    qreal hoehe = 0;
    Zeichner zeichnen;         // paints from y = 0 down to hoehe
    Beginn beginn = Beginn::Fortlaufend;
    int kopf = -1;             // block repeated above this one whenever it opens a page, or -1
    bool mitNaechstem = false; // never alone at the foot of a page (a heading)
    bool schritt = false;      // a unit of work (a person) ends with this block
    QString abschnitt;         // named in the footer of the pages it is on
    QString lesezeichen;       // outline entry pointing at the page this block starts on
    int ebene = 0;             // 0: top level of the outline, 1: below the entry before
};

struct Platz {
    int block;
    qreal y;
};

struct Seite {
    std::vector<Platz> bloecke;  // empty: the blank back of a sheet
};

struct Lesezeichen {
    QString titel;
    int ebene;
    int seite;  // 0-based
};

struct Seitenplan {
    int anzahl = 0;               // pages
    std::vector<Seite> seiten;    // each page's blocks, only from planen()
    std::vector<Lesezeichen> lesezeichen;
};

// The document's blocks and how they are painted.
class Seitensatz {
public:
    // Asked between blocks and pages, often: false cancels.
    using Weiter = std::function<bool()>;
    // Paints the footer of page `seite` (1-based) of `seiten`; `abschnitt`
    // is empty on a blank back page.
    using Fuss = std::function<void(QPainter&, const QString& abschnitt, int seite, int seiten)>;

    explicit Seitensatz(qreal nutzhoehe)
        : m_nutzhoehe(nutzhoehe)
    {
    }

    qreal nutzhoehe() const { return m_nutzhoehe; }

    // Where painted pages go: `neueSeite` starts the next one (false:
    // failed), `leer` paints a blank back page, `schritt` is told when a
    // unit of work is on paper.
    struct Druck {
        QPainter* p = nullptr;
        int seiten = 0;  // pages of the whole document, for the footer
        std::function<bool()> neueSeite;
        Fuss fuss;
        Zeichner leer;
        std::function<void()> schritt;
        // A header: the blocks start `oben` down the page, and `kopf` paints
        // above them on every page but a blank one; `titelseite` when the
        // page opens a new sheet (a title's page).
        qreal oben = 0;
        std::function<void(QPainter&, bool titelseite)> kopf;
    };

    // Adds a block, named in the footer after the current section; returns
    // its index. A block becomes final when the next one is added, so its
    // fields may be set through letzter() until then. A block repeated as a
    // header (kopf) must be named by a block on its own page or the next.
    int neu(qreal hoehe, Zeichner zeichnen, Block::Beginn beginn = Block::Beginn::Fortlaufend, int kopf = -1);
    Block& letzter() { return m_bloecke.back(); }
    void abschnitt(const QString& name) { m_abschnitt = name; }
    // Blocks added so far (the index the next one gets).
    int anzahl() const { return m_anzahl; }
    // A block still held: all of them unless a run dropped some.
    const Block& block(int i) const;
    int gehalten() const { return static_cast<int>(m_bloecke.size()); }

    // Runs over blocks as they are added. Planning counts the pages and
    // collects the outline, and holds the blocks while they are at most
    // `behalten`; printing paints each page as soon as it is complete and
    // drops its blocks. abschliessen() ends either; false when cancelled
    // (`fehler` empty) or failed.
    void planenLaufend(Weiter weiter, int behalten);
    void druckenLaufend(Druck druck, Weiter weiter);
    bool abschliessen(Seitenplan& plan, QString& fehler);
    // After planning: every block is still held, so drucken() can paint them.
    bool alleGehalten() const { return m_basis == 0 && m_gehalten; }
    // Forgets every block, for the document to be added again.
    void leeren();

    // Distributes the held blocks over pages; false when cancelled.
    bool planen(Seitenplan& plan, const Weiter& weiter);

    // Paints the held blocks' `plan.anzahl` pages one after the other
    // (druck.seiten is taken from the plan); false when cancelled or when a
    // page could not be started (reason in `fehler`).
    bool drucken(const Seitenplan& plan, Druck druck, const Weiter& weiter, QString& fehler);

private:
    enum class Modus { Aus, Planen, Drucken };
    void starten(Modus modus, Weiter weiter, bool seitenSammeln);
    // Places every block whose place is settled; `ende`: no more follow.
    void setzen(bool ende);
    bool bereit(int i, bool ende) const;
    void platzieren(int i);
    void seiteAus();
    void seiteMalen(const Seite& seite);
    const Block& holen(int i) const;
    void verwerfen();

    qreal m_nutzhoehe;
    QString m_abschnitt;
    std::deque<Block> m_bloecke;  // from index m_basis on
    int m_basis = 0;
    int m_anzahl = 0;

    // The current run.
    Modus m_modus = Modus::Aus;
    Weiter m_weiter;
    std::optional<Druck> m_druck;
    int m_behalten = 0;
    bool m_gehalten = true;      // no block dropped yet
    bool m_seitenSammeln = false;
    bool m_abbruch = false;
    QString m_fehler;
    int m_naechster = 0;         // next block to place
    int m_fertig = 0;            // pages handed on
    Seite m_seite;               // the page being filled
    qreal m_y = 0;
    int m_kopfIndex = -1;        // the header last named, kept after its own page is gone
    Block m_kopf;
    std::vector<Seite> m_seiten;
    std::vector<Lesezeichen> m_lesezeichen;
};

// A text shaped once and broken into lines for a width, then painted from
// the same glyphs as often as it is needed: measuring a text and painting
// it never shape it twice.
//
// Every face is laid out in one size, Grundgroesse pixels, and its glyphs
// are painted from a copy of that font engine in the text's own size (the
// outlines are unhinted, so advances scale exactly): a size laid out on its
// own would cost a font engine of its own, with a fontconfig match and
// Qt's caches, about half a millisecond each, and a scaled painter would
// cost a graphics state in the PDF for every text.
class Satztext {
public:
    static constexpr int Grundgroesse = 100;
    // A face's font engine in another size (pixels).
    using Groessen = std::function<QRawFont(const QRawFont& grund, qreal pixel)>;

    // `schrift` with its size in pixels. `umbruch` > 0: lines at most that
    // wide, broken between words (inside a word only when the word alone is
    // wider); 0: one line.
    Satztext(const QString& text, const QFont& schrift, QPaintDevice* geraet, qreal umbruch, const Groessen& groessen);
    Satztext(const Satztext&) = delete;
    Satztext& operator=(const Satztext&) = delete;

    qreal breite() const { return m_breite; }  // the widest line
    qreal hoehe() const { return m_hoehe; }
    int zeilen() const { return static_cast<int>(m_zeilen.size()); }
    // A word alone wider than the lines was broken inside itself.
    bool wortGebrochen() const { return m_gebrochen; }
    // Paints into `zelle` as QPainter::drawText does with `ausrichtung`
    // (horizontal and vertical alignment flags), each line aligned alone.
    void malen(QPainter& p, const QRectF& zelle, int ausrichtung) const;

private:
    struct Zeile {
        qreal vorschub = 0;
        QList<QGlyphRun> glyphen;  // positioned in the text's size from its top left
    };
    std::vector<Zeile> m_zeilen;
    qreal m_breite = 0;
    qreal m_hoehe = 0;
    bool m_gebrochen = false;
};

// A text painted where it does not fit: wider or taller than its cell, or
// with a word broken inside itself to fit.
struct Ueberlauf {
    QString text;
    QSizeF groesse;
    QSizeF zelle;
    bool wortGebrochen = false;
};

// The texts of one document, each shaped once per font and width and kept
// while it may be painted again (the same statements, names and figures
// recur on every person's pages). A bounded store: when it is full the
// oldest half goes, so memory stays flat however long the document.
class Textsatz {
public:
    explicit Textsatz(QPaintDevice* geraet)
        : m_geraet(geraet)
    {
    }
    Textsatz(const Textsatz&) = delete;
    Textsatz& operator=(const Textsatz&) = delete;

    // `umbruch` as for Satztext.
    std::shared_ptr<const Satztext> setzen(const QFont& schrift, const QString& text, qreal umbruch = 0);
    // `text` on one line where it fits `breite`, else broken into lines of
    // at most `breite`: a text measured on one line before is not shaped again.
    std::shared_ptr<const Satztext> passend(const QFont& schrift, const QString& text, qreal breite);
    // Paints `text` in the painter's font as p.drawText(zelle, flags, text)
    // would, from the store; Qt::TextWordWrap breaks it to the cell's
    // width. A text that does not fit its cell is reported to the watcher.
    void malen(QPainter& p, const QRectF& zelle, int flags, const QString& text);

    // Told of every text that does not fit its cell, in every document of
    // the process while set (for tests of the pages); empty: nobody.
    using Waechter = std::function<void(const Ueberlauf&)>;
    static void beobachten(Waechter waechter);
    // Reports `satz` if it does not fit `zelle`.
    static void pruefen(const Satztext& satz, const QString& text, const QRectF& zelle);

private:
    struct Fach {
        QFont schrift;
        qint64 umbruch;  // in 1/64 device units
        QHash<QString, std::shared_ptr<const Satztext>> texte;
    };
    Fach& fach(const QFont& schrift, qreal umbruch);

    QRawFont inGroesse(const QRawFont& grund, qreal pixel);

    QPaintDevice* m_geraet;
    std::vector<std::pair<QRawFont, QRawFont>> m_groessen;  // base engine, sized copy
    std::deque<Fach> m_neu;   // looked up first
    std::deque<Fach> m_alt;   // the generation before, moved to m_neu when used
    int m_anzahl = 0;         // texts in m_neu
};

}  // namespace kelmo::bericht
