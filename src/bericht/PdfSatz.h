// A small page-layout engine for reports painted by hand: a document is a
// list of blocks of known height; the engine decides where pages break and
// paints them with footers. The page content lives in other files and only
// says what goes into each block.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class QPainter;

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
    std::vector<Seite> seiten;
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

    // Adds a block, named in the footer after the current section; returns its index.
    int neu(qreal hoehe, Zeichner zeichnen, Block::Beginn beginn = Block::Beginn::Fortlaufend, int kopf = -1);
    Block& letzter() { return m_bloecke.back(); }
    void abschnitt(const QString& name) { m_abschnitt = name; }
    const std::vector<Block>& bloecke() const { return m_bloecke; }

    // Distributes the blocks over pages; false when cancelled.
    bool planen(Seitenplan& plan, const Weiter& weiter) const;

    // Paints the planned pages one after the other; `neueSeite` starts the
    // next one (false: failed, reported in `fehler`), `leer` paints a blank
    // back page, `schritt` is told when a unit of work is on paper.
    bool drucken(QPainter& p, const Seitenplan& plan, const std::function<bool()>& neueSeite, const Fuss& fuss,
                 const Zeichner& leer, const Weiter& weiter, const std::function<void()>& schritt,
                 QString& fehler) const;

private:
    qreal m_nutzhoehe;
    QString m_abschnitt;
    std::vector<Block> m_bloecke;
};

}  // namespace kelmo::bericht
