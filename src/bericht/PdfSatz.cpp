/*
 * Turns texts into positioned glyphs and spreads blocks of known height over pages. Textsatz looks
 * a text up by font and width in two generations, shapes it as a Satztext when neither has it, and
 * paints the stored glyphs. During a run neu() appends a block and places those before it;
 * seiteAus() closes a page, painting it when printing, and verwerfen() drops blocks no longer
 * needed. A run opens with starten() and ends with abschliessen(), which places the last block and
 * closes the last page.
 */
#include "PdfSatz.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace kelmo::bericht {

Satztext::Satztext(const QString& text, const QFont& schrift, QPaintDevice* geraet, qreal umbruch,
                   const Groessen& groessen)
{
    const int pixel = schrift.pixelSize();
    // The layout is made at 100 pixels and scaled by this factor: a 30 pixel font gives 0.3, so a
    // wrap width of 600 becomes 2000 in the layout. A font without a pixel size keeps the factor
    // 1.
    const qreal mass = pixel > 0 ? pixel / qreal(Grundgroesse) : 1;
    QFont grund(schrift);
    if (pixel > 0)
        grund.setPixelSize(Grundgroesse);
    QTextLayout satz(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), grund, geraet);
    QTextOption option;
    if (umbruch > 0) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        option.setWrapMode(QTextOption::ManualWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    satz.setTextOption(option);
    satz.setCacheEnabled(true);  // shaped once for breaking the lines and for their glyphs
    // Lines as QPainter::drawText stacks them: the font's leading between
    // them, each on a whole device unit.
    qreal y = 0;
    satz.beginLayout();
    for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine()) {
        zeile.setLineWidth(umbruch > 0 ? umbruch / mass : 0x01000000);
        if (zeile.lineNumber() > 0)
            y = std::ceil(y + satz.lineAt(zeile.lineNumber() - 1).leading());
        zeile.setPosition(QPointF(0, y));
        y += zeile.ascent() + zeile.descent();
        m_breite = std::max(m_breite, zeile.naturalTextWidth() * mass);
    }
    satz.endLayout();
    m_hoehe = y * mass;
    if (satz.lineCount() > 1) {
        QTextBoundaryFinder umbrueche(QTextBoundaryFinder::Line, satz.text());
        for (int i = 0; i + 1 < satz.lineCount() && !m_gebrochen; ++i) {
            const QTextLine zeile = satz.lineAt(i);
            // After a blank, or where the rules of line breaking allow it.
            int ende = zeile.textStart() + zeile.textLength();
            while (ende < satz.text().size() && satz.text().at(ende).isSpace())
                ++ende;
            umbrueche.setPosition(ende);
            // A break after a hyphen is a boundary, and one after a blank or line separator ends
            // in a space; what remains is a cut inside a word.
            m_gebrochen = !umbrueche.isAtBoundary() && !satz.text().at(ende - 1).isSpace();
        }
    }

    m_zeilen.resize(satz.lineCount());
    for (int i = 0; i < satz.lineCount(); ++i) {
        const QTextLine zeile = satz.lineAt(i);
        Zeile& z = m_zeilen[i];
        z.vorschub = zeile.horizontalAdvance() * mass;
        z.glyphen = zeile.glyphRuns();
        // Every glyph on a whole device unit (a tenth of a point): the PDF
        // writer then writes whole numbers, a tenth less to write and to
        // compress, at no visible cost.
        for (QGlyphRun& lauf : z.glyphen) {
            QList<QPointF> orte = lauf.positions();
            for (QPointF& ort : orte)
                ort = QPointF(std::round(ort.x() * mass), std::round(ort.y() * mass));
            lauf.setPositions(orte);
            if (mass != 1)
                lauf.setRawFont(groessen(lauf.rawFont(), lauf.rawFont().pixelSize() * mass));
        }
    }
}

// A text of height 40 centred in a cell of 100 moves down by 30; one taller than the cell gets a
// negative offset and sticks out, as nothing is clipped here. The origin is rounded so that the
// glyphs stay on whole units.
void Satztext::malen(QPainter& p, const QRectF& zelle, int ausrichtung) const
{
    qreal dy = 0;
    if (ausrichtung & Qt::AlignBottom)
        dy = zelle.height() - m_hoehe;
    else if (ausrichtung & Qt::AlignVCenter)
        dy = (zelle.height() - m_hoehe) / 2;
    for (const Zeile& zeile : m_zeilen) {
        qreal dx = 0;
        if (ausrichtung & Qt::AlignRight)
            dx = zelle.width() - zeile.vorschub;
        else if (ausrichtung & Qt::AlignHCenter)
            dx = (zelle.width() - zeile.vorschub) / 2;
        for (const QGlyphRun& lauf : zeile.glyphen)
            p.drawGlyphRun(QPointF(std::round(zelle.x() + dx), std::round(zelle.y() + dy)), lauf);
    }
}

namespace {

// Texts kept in the newest generation before the older one is dropped: a
// few hundred recur on every person's pages (statements, answers, values,
// categories), and each person brings a few of its own (the name, the
// pages' numbers), which pass through.
constexpr int GenerationGroesse = 1000;
// A tenth of a point at the report's 720 dots per inch: less is rounding.
constexpr qreal Spiel = 1;

Textsatz::Waechter& waechter()
{
    static Textsatz::Waechter w;
    return w;
}

// Whole 64ths compare exactly as keys: 600.25 gives 38416. Zero and negative widths share the key
// 0 for unbroken text.
qint64 umbruchSchluessel(qreal umbruch)
{
    return umbruch > 0 ? std::llround(umbruch * 64) : 0;
}

}  // namespace

void Textsatz::beobachten(Waechter w)
{
    waechter() = std::move(w);
}

void Textsatz::pruefen(const Satztext& satz, const QString& text, const QRectF& zelle)
{
    if (waechter()
        && (satz.breite() > zelle.width() + Spiel || satz.hoehe() > zelle.height() + Spiel || satz.wortGebrochen()))
        waechter()({text, {satz.breite(), satz.hoehe()}, zelle.size(), satz.wortGebrochen()});
}

// Finds or adds the entry for a font and width in the newest generation. A deque that grows at its
// end keeps references valid, so the result may be used until the generations are exchanged.
Textsatz::Fach& Textsatz::fach(const QFont& schrift, qreal umbruch)
{
    const qint64 schluessel = umbruchSchluessel(umbruch);
    for (Fach& f : m_neu)
        if (f.umbruch == schluessel && f.schrift == schrift)
            return f;
    m_neu.push_back({schrift, schluessel, {}});
    return m_neu.back();
}

std::shared_ptr<const Satztext> Textsatz::setzen(const QFont& schrift, const QString& text, qreal umbruch)
{
    Fach& f = fach(schrift, umbruch);
    if (const auto gefunden = f.texte.constFind(text); gefunden != f.texte.cend())
        return *gefunden;
    std::shared_ptr<const Satztext> satz;
    for (Fach& alt : m_alt)
        if (alt.umbruch == f.umbruch && alt.schrift == schrift) {
            // take() moves the text out of the older generation, so that it outlives the next
            // exchange; it gives null when the text is not there.
            satz = alt.texte.take(text);
            break;
        }
    if (!satz)
        satz = std::make_shared<const Satztext>(
            text, schrift, m_geraet, umbruch,
            [this](const QRawFont& grund, qreal pixel) { return inGroesse(grund, pixel); });
    // The 1001st text makes the 1000 before it the older generation and drops the one before that,
    // so at most 2000 texts are stored. A dropped text lives on while a caller holds its shared
    // pointer.
    if (++m_anzahl > GenerationGroesse) {
        // `f` lives on as part of the older generation.
        m_alt = std::move(m_neu);
        m_neu.clear();
        m_anzahl = 1;
        // Looked up anew, because a text added to the older generation would go at the next
        // exchange.
        fach(schrift, umbruch).texte.insert(text, satz);
        return satz;
    }
    f.texte.insert(text, satz);
    return satz;
}

std::shared_ptr<const Satztext> Textsatz::passend(const QFont& schrift, const QString& text, qreal breite)
{
    auto zeile = setzen(schrift, text);
    return zeile->breite() <= breite + Spiel && zeile->zeilen() <= 1 ? zeile : setzen(schrift, text, breite);
}

QRawFont Textsatz::inGroesse(const QRawFont& grund, qreal pixel)
{
    for (const auto& [schon, groesse] : m_groessen)
        if (schon == grund && groesse.pixelSize() == pixel)
            return groesse;
    QRawFont groesse(grund);
    groesse.setPixelSize(pixel);
    m_groessen.emplace_back(grund, groesse);
    return groesse;
}

void Textsatz::malen(QPainter& p, const QRectF& zelle, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    // A cell without width still has to wrap, and 0 would mean unbroken text, so the width is at
    // least 1.
    const auto satz = setzen(p.font(), text, flags & Qt::TextWordWrap ? std::max<qreal>(zelle.width(), Spiel) : 0);
    satz->malen(p, zelle, flags);
    pruefen(*satz, text, zelle);
}

int Seitensatz::neu(qreal hoehe, Zeichner zeichnen, Block::Beginn beginn, int kopf)
{
    Block b;
    b.hoehe = hoehe;
    b.zeichnen = std::move(zeichnen);
    b.beginn = beginn;
    b.kopf = kopf;
    b.abschnitt = m_abschnitt;
    m_bloecke.push_back(std::move(b));
    ++m_anzahl;
    // The block before is final now: place what can be placed.
    if (m_modus != Modus::Aus)
        setzen(false);
    return m_anzahl - 1;
}

const Block& Seitensatz::block(int i) const
{
    return m_bloecke[i - m_basis];
}

const Block& Seitensatz::holen(int i) const
{
    return i == m_kopfIndex ? m_kopf : block(i);
}

void Seitensatz::leeren()
{
    m_bloecke.clear();
    m_basis = m_anzahl = 0;
    m_abschnitt.clear();
    m_modus = Modus::Aus;
    m_gehalten = true;
}

void Seitensatz::starten(Modus modus, Weiter weiter, bool seitenSammeln)
{
    m_modus = modus;
    m_weiter = std::move(weiter);
    m_seitenSammeln = seitenSammeln;
    m_abbruch = false;
    m_fehler.clear();
    // A run starts at the first block still held; after blocks were dropped, another full run
    // needs leeren() and the blocks added again.
    m_naechster = m_basis;
    m_fertig = 0;
    m_seite = {};
    m_y = 0;
    m_kopfIndex = -1;
    m_kopf = {};
    m_seiten.clear();
    m_lesezeichen.clear();
}

void Seitensatz::planenLaufend(Weiter weiter, int behalten)
{
    m_behalten = behalten;
    m_druck.reset();
    starten(Modus::Planen, std::move(weiter), false);
}

void Seitensatz::druckenLaufend(Druck druck, Weiter weiter)
{
    m_behalten = 0;
    m_druck = std::move(druck);
    starten(Modus::Drucken, std::move(weiter), false);
}

bool Seitensatz::abschliessen(Seitenplan& plan, QString& fehler)
{
    // Places what bereit() held back, the newest block and headings waiting for it, before the
    // last page is closed.
    setzen(true);
    if (!m_abbruch)
        seiteAus();
    m_modus = Modus::Aus;
    m_druck.reset();
    plan.anzahl = m_fertig;
    plan.seiten = std::move(m_seiten);
    plan.lesezeichen = std::move(m_lesezeichen);
    m_seiten.clear();
    m_lesezeichen.clear();
    fehler = m_fehler;
    return !m_abbruch;
}

bool Seitensatz::planen(Seitenplan& plan, const Weiter& weiter)
{
    m_behalten = m_anzahl;
    m_druck.reset();
    starten(Modus::Planen, weiter, true);
    QString fehler;
    return abschliessen(plan, fehler);
}

bool Seitensatz::drucken(const Seitenplan& plan, Druck druck, const Weiter& weiter, QString& fehler)
{
    // Held blocks are painted as they were planned and stay held.
    m_behalten = m_anzahl;
    // Only the page count comes from the plan. The blocks are placed afresh, and the breaks agree
    // as long as no block was changed in between.
    druck.seiten = plan.anzahl;
    m_druck = std::move(druck);
    starten(Modus::Drucken, weiter, false);
    Seitenplan gemalt;
    return abschliessen(gemalt, fehler);
}

// With five blocks added, block 4 waits unless the run is ending. Block 3 waits as well if it is a
// heading, until the height and start of block 4 are final.
bool Seitensatz::bereit(int i, bool ende) const
{
    const int letzterFertiger = ende ? m_anzahl - 1 : m_anzahl - 2;
    if (i > letzterFertiger)
        return false;
    // A heading needs to know what it heads.
    for (int j = i; block(j).mitNaechstem; ++j) {
        if (j + 1 >= m_anzahl)
            return ende;
        if (j + 1 > letzterFertiger)
            return false;
        if (block(j + 1).beginn != Block::Beginn::Fortlaufend)
            break;
    }
    return true;
}

void Seitensatz::setzen(bool ende)
{
    while (!m_abbruch && m_naechster < m_anzahl && bereit(m_naechster, ende)) {
        if (m_weiter && !m_weiter()) {
            m_abbruch = true;
            break;
        }
        platzieren(m_naechster++);
    }
    verwerfen();
}

// Page breaks come first, since the header, the outline and m_y depend on the page the block lands
// on. For NeuesBlatt after three finished pages, page 4 is closed blank and the block opens page
// 5; after two it opens page 3 at once.
void Seitensatz::platzieren(int i)
{
    const Block& b = block(i);
    // Copied while the header's block is still held, because later pages repeat it after the
    // original is dropped.
    if (b.kopf >= 0 && b.kopf != i && b.kopf != m_kopfIndex && b.kopf >= m_basis) {
        m_kopf = block(b.kopf);
        m_kopfIndex = b.kopf;
    }
    // A heading needs the room of what it heads as well.
    qreal noetig = b.hoehe;
    // A heading of 30 above a block of 200 asks for 230: at 800 of 1000 both move to the next
    // page.
    for (int j = i; block(j).mitNaechstem && j + 1 < m_anzahl && block(j + 1).beginn == Block::Beginn::Fortlaufend;
         ++j)
        noetig += block(j + 1).hoehe;
    // An empty page is not closed here, so a block taller than the page goes at its top, and
    // NeueSeite there adds no blank page.
    if (!m_seite.bloecke.empty() && (b.beginn != Block::Beginn::Fortlaufend || m_y + noetig > m_nutzhoehe))
        seiteAus();
    // An even page would be the back of the sheet before: it stays blank.
    if (b.beginn == Block::Beginn::NeuesBlatt && (m_fertig + 1) % 2 == 0)
        seiteAus();
    if (m_seite.bloecke.empty() && b.kopf >= 0 && b.kopf != i && b.kopf == m_kopfIndex) {
        m_seite.bloecke.push_back({b.kopf, 0});
        m_y = m_kopf.hoehe;
    }
    m_seite.bloecke.push_back({i, m_y});
    // The number of finished pages is also the current page's 0-based index, so this has to follow
    // the breaks above.
    if (!b.lesezeichen.isEmpty())
        m_lesezeichen.push_back({b.lesezeichen, b.ebene, m_fertig});
    m_y += b.hoehe;
}

void Seitensatz::seiteAus()
{
    // Painted before m_fertig is raised, because seiteMalen() takes the page's number from it.
    if (m_modus == Modus::Drucken && !m_abbruch)
        seiteMalen(m_seite);
    if (m_seitenSammeln)
        m_seiten.push_back(std::move(m_seite));
    m_seite = {};
    m_y = 0;
    ++m_fertig;
}

void Seitensatz::seiteMalen(const Seite& seite)
{
    const Druck& d = *m_druck;
    QPainter& p = *d.p;
    if (m_weiter && !m_weiter()) {
        m_abbruch = true;
        return;
    }
    // The painter already stands on the first page, so neueSeite() is asked only from the second
    // on.
    if (m_fertig > 0 && !d.neueSeite()) {
        m_fehler = QStringLiteral("Eine neue Seite ließ sich nicht anlegen.");
        m_abbruch = true;
        return;
    }
    if (seite.bloecke.empty() && d.leer)
        d.leer(p);
    if (!seite.bloecke.empty() && d.kopf)
        d.kopf(p, holen(seite.bloecke.front().block).beginn == Block::Beginn::NeuesBlatt);
    // Counted while painting but reported after the footer, so a page cancelled halfway reports no
    // finished unit.
    int schritte = 0;
    for (const Platz& platz : seite.bloecke) {
        if (m_weiter && !m_weiter()) {
            m_abbruch = true;
            return;
        }
        const Block& b = holen(platz.block);
        p.save();
        p.translate(0, d.oben + platz.y);
        b.zeichnen(p);
        p.restore();
        schritte += b.schritt ? 1 : 0;
    }
    d.fuss(p, seite.bloecke.empty() ? QString() : holen(seite.bloecke.back().block).abschnitt, m_fertig + 1,
           d.seiten);
    for (; schritte > 0 && d.schritt; --schritte)
        d.schritt();
}

void Seitensatz::verwerfen()
{
    // Blocks placed on pages already handed on are no longer needed,
    // unless the run holds them.
    // The header is kept as a copy.
    int unten = m_naechster;
    // Blocks below the lowest index on the open page may go. The header does not count, as its
    // copy is enough: with header 2 and blocks 40 and 41 on the page, the limit is 40 and not 2.
    for (const Platz& platz : m_seite.bloecke)
        if (platz.block != m_kopfIndex)
            unten = std::min(unten, platz.block);
    // Once the limit is passed m_gehalten stays false until leeren(), and later calls drop blocks
    // however few are left.
    if (m_gehalten && m_anzahl - m_basis <= m_behalten)
        return;
    while (m_basis < unten && !m_bloecke.empty()) {
        m_bloecke.pop_front();
        ++m_basis;
    }
    m_gehalten = false;
}

}  // namespace kelmo::bericht
