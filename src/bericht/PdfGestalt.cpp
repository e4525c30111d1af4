/*
 * Writes numbers and dates in German form and lays out the recurring pieces of the report, from
 * the title and page header to table rows and the bar chart. Text is measured first at the width
 * it will be painted in; the height and a painting function then go together to g.seiten.neu, or
 * back to the caller as a Tabellenzeile. The functions handed to g.seiten hold g by reference, so
 * g must outlive them, and its seminar data must not change between measuring and painting. The
 * header, the category band and the chart paint straight into the painter they are given, in room
 * the caller must have reserved.
 */
#include "PdfGestalt.h"

#include "PdfKennzahlen.h"

#include <QLocale>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <numeric>

namespace kelmo::bericht {

QFont Schrift(qreal punkte, bool fett)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels is not scaled again by the resolution of the paint device, as a size in
    // points would be. Qt takes whole pixels only, hence the rounding.
    f.setPixelSize(qRound(pt(punkte)));
    // Outlines on paper need no hinting for a screen grid; it only costs time.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(fett);
    return f;
}

// The German locale sets a comma for decimals and dots between thousands: 1234.5 with one place
// gives "1.234,5".
QString Zahl(double wert, int stellen)
{
    // Rounded here, once, by the report's one rule; the formatting only writes it.
    return QLocale(QLocale::German).toString(Gerundet(wert, stellen), 'f', stellen);
}

// The value is already a percentage and is not multiplied: 37.5 with one place gives "37,5 %",
// while 0.375 would be written as less than one percent.
QString Prozent(double wert, int stellen)
{
    return Zahl(wert, stellen) + QStringLiteral(" %");
}

QString Datum(const QDateTime& zeit)
{
    return QLocale(QLocale::German).toString(zeit, QStringLiteral("dd.MM.yyyy"));
}

// Order and duplicates stay as given, so {3, 7, 12} gives "3, 7, 12"; an empty list gives an empty
// text.
QString Nummern(const std::vector<int>& aussagen)
{
    QStringList nummern;
    for (int n : aussagen)
        nummern << QString::number(n);
    return nummern.join(QStringLiteral(", "));
}

QString BereichName(int k)
{
    // The chart captions name every category in words; only their line
    // breaks (and the hyphen of a word split there) are taken out.
    QString name = QString::fromUtf8(BereichNr(k).Achsentext);
    // The split words must be joined first. If the line breaks became blanks beforehand,
    // "Zusammen-\rarbeit" would turn into "Zusammen- arbeit" and this search would no longer find
    // it.
    name.replace(QStringLiteral("-\r"), QString());
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return name;
}

// Cuts at the first ". ": "7. Text" gives "7." and "Text", the dot staying with the first part and
// the blank belonging to neither. The text must contain that separator, since both cuts are
// counted from its position.
std::pair<QString, QString> AussageTeile(int n)
{
    const QString text = QString::fromStdString(Vorlesetext(n)).trimmed();
    const qsizetype punkt = text.indexOf(QLatin1String(". "));
    return {text.left(punkt + 1), text.mid(punkt + 2)};
}

const std::array<qreal, AnzahlAussagen>& Gestalt::aussagenHoehen(const QFont& f, qreal w, qreal mindestens)
{
    // Measuring every statement is costly, so the heights are kept per font, width and minimum
    // height. Whatever else comes to influence a height must go into this key too, or a stored
    // result is returned for the wrong layout.
    const QString schluessel = QStringLiteral("%1|%2|%3").arg(f.key()).arg(w).arg(mindestens);
    for (const Mass& m : m_masse)
        if (m.schluessel == schluessel)
            return m.hoehen;
    Mass m{schluessel, {}};
    // Statements count from 1, the array from 0. Only the wording is measured, without its number,
    // so `w` must be the width of the wording's column alone.
    for (int n = 1; n <= AnzahlAussagen; ++n)
        m.hoehen[n - 1] = std::max(textHoehe(f, w, AussageTeile(n).second), mindestens);
    m_masse.push_back(std::move(m));
    return m_masse.back().hoehen;
}

// Shares `breite` among the columns; the three lists must be equally long. Example for the narrow
// case: needs of 50 (may not wrap), 300 and 120 in a width of 400 give 50, 230 and 120, so only
// the longest column wraps.
std::vector<qreal> Spaltenbreiten(const std::vector<qreal>& noetig, const std::vector<qreal>& mindestens,
                                  const std::vector<bool>& umbrechbar, qreal breite)
{
    const qreal summe = std::accumulate(noetig.begin(), noetig.end(), qreal(0));
    std::vector<qreal> breiten(noetig.size());
    if (summe <= breite) {
        // With room to spare the columns grow in proportion: needs of 100 and 300 in a width of
        // 800 become 200 and 600. If no column needs anything, all get the same share, which also
        // avoids dividing by zero.
        for (std::size_t i = 0; i < noetig.size(); ++i)
            breiten[i] = summe > 0 ? noetig[i] * breite / summe : breite / noetig.size();
        return breiten;
    }
    // Too narrow: the longest columns that may wrap give way first, down to
    // one common width (never below their longest word); shorter ones keep
    // their line.
    const auto verteilt = [&](qreal grenze) {
        qreal zusammen = 0;
        for (std::size_t i = 0; i < noetig.size(); ++i) {
            breiten[i] = umbrechbar[i] ? std::max(mindestens[i], std::min(noetig[i], grenze)) : noetig[i];
            zusammen += breiten[i];
        }
        return zusammen;
    };
    // The total only grows with the limit, so halving the interval finds the largest limit that
    // fits. `oben` starts at the widest need, where nothing is narrowed and the total is known to
    // be too wide; `unten` moves only to limits that fit. Forty halvings leave an error far below
    // anything visible.
    qreal unten = 0, oben = *std::max_element(noetig.begin(), noetig.end());
    for (int schritt = 0; schritt < 40; ++schritt) {
        const qreal mitte = (unten + oben) / 2;
        (verteilt(mitte) > breite ? oben : unten) = mitte;
    }
    // The last limit tried may have been too wide and its widths are still in `breiten`, so they
    // are computed again from `unten`. If even the minimum widths exceed `breite`, `unten` has
    // stayed 0 and the columns get those minimums, with a total wider than asked for.
    verteilt(unten);
    return breiten;
}

qreal LaengstesWort(Gestalt& g, const QFont& f, const QString& text)
{
    // The pieces between the places where a line may break (blanks, and
    // after a hyphen), as the lines are broken.
    qreal breite = 0;
    QTextBoundaryFinder umbrueche(QTextBoundaryFinder::Line, text);
    // toNextBoundary answers -1 after the last boundary, which ends the loop; an empty text thus
    // gives width 0. Each piece is trimmed because a blank at the end of a line needs no room.
    for (qsizetype von = 0, bis = umbrueche.toNextBoundary(); bis > von; von = bis, bis = umbrueche.toNextBoundary())
        if (const QString stueck = text.mid(von, bis - von).trimmed(); !stueck.isEmpty())
            breite = std::max(breite, g.textBreite(f, stueck));
    return breite;
}

// Sets each cell at its column's width and makes the row as high as the tallest one. The same set
// text is measured here and painted later, so the height and the line breaks agree. Cells beyond
// the columns are ignored, and missing ones stay blank.
Tabellenzeile ZeileSetzen(Gestalt& g, const std::vector<Spalte>& spalten, const std::vector<Zelle>& zellen,
                          qreal mindestens, qreal innen, qreal luft)
{
    struct Gesetzt {
        std::shared_ptr<const Satztext> satz;
        QString text;
        QColor farbe;
        qreal x, breite;
        int ausrichtung;
    };
    std::vector<Gesetzt> gesetzt;
    qreal hoehe = mindestens, x = 0;
    for (std::size_t i = 0; i < spalten.size() && i < zellen.size(); ++i) {
        // `innen` is taken off at both sides; the lower bound of 1 keeps the width positive in a
        // column narrower than its padding.
        const qreal w = std::max<qreal>(spalten[i].breite - 2 * innen, 1);
        if (!zellen[i].text.isEmpty()) {
            auto satz = g.texte.passend(zellen[i].schrift, zellen[i].text, w);
            // The height must be read before `satz` is moved away in the next step. `luft` is the
            // total for above and below, as the cell is centred vertically.
            hoehe = std::max(hoehe, satz->hoehe() + luft);
            gesetzt.push_back({std::move(satz), zellen[i].text, zellen[i].farbe, x + innen, w, spalten[i].ausrichtung});
        }
        // Empty cells advance too, so that the cells after them stay in their own columns.
        x += spalten[i].breite;
    }
    // `hoehe` is captured only after the loop, when it is final, so short cells are centred on the
    // full row rather than on the height known when they were set.
    return {hoehe, [gesetzt = std::move(gesetzt), hoehe](QPainter& p) {
        for (const Gesetzt& z : gesetzt) {
            const QRectF zelle(z.x, 0, z.breite, hoehe);
            p.setPen(z.farbe);
            z.satz->malen(p, zelle, z.ausrichtung | Qt::AlignVCenter);
            Textsatz::pruefen(*z.satz, z.text, zelle);
        }
    }};
}

namespace {

constexpr qreal KopfH = pt(26);       // the header: text up to the line, room below it
constexpr qreal KopfLinie = pt(20);

// The coach's texts on one line each (a line break or a control is a blank).
QString seminarTitel(const Seminar& s)
{
    return AufEinerZeile(s.titel);
}

QString seminarLeitung(const Seminar& s)
{
    // Without a trainer the result is empty, so callers can leave out the line instead of showing
    // a bare label.
    const QString trainer = AufEinerZeile(s.trainer);
    return trainer.isEmpty() ? QString() : QStringLiteral("Leitung: ") + trainer;
}

// The logo fitted into `breite` x `hoehe`, keeping its shape.
QSizeF logoGroesse(const QImage& logo, qreal breite, qreal hoehe)
{
    // A default QSizeF has width and height -1 and counts as empty. Callers must ask isEmpty()
    // before they reckon with the width.
    if (logo.isNull() || logo.width() <= 0 || logo.height() <= 0)
        return {};
    // The tighter side decides: a logo of 400 x 100 in a field of 130 x 46 becomes 130 x 32.5.
    return QSizeF(logo.size()).scaled(breite, hoehe, Qt::KeepAspectRatio);
}

// A text set to `breite`, painted at the top left of `oben`, checked against its cell.
void absatzMalen(QPainter& p, const std::shared_ptr<const Satztext>& satz, const QString& text, qreal x, qreal y,
                 qreal breite)
{
    const QRectF feld(x, y, breite, satz->hoehe());
    satz->malen(p, feld, Qt::AlignLeft | Qt::AlignTop);
    Textsatz::pruefen(*satz, text, feld);
}

}  // namespace

qreal KopfzeilenHoehe(const Seminar& seminar)
{
    // Must be 0 under the same condition under which KopfzeileMalen paints nothing, or pages would
    // keep an empty strip or lose room for the header.
    return seminar.leer() ? 0 : KopfH;
}

void KopfzeileMalen(Gestalt& g, QPainter& p)
{
    if (g.seminar.leer())
        return;
    // At most 16 pt high above a line at 20 pt, so at least 2 pt stay free above and below the
    // logo.
    const QSizeF logo = logoGroesse(g.seminar.logo, pt(80), KopfLinie - pt(4));
    const qreal textB = g.breite - (logo.isEmpty() ? 0 : logo.width() + pt(12));
    QStringList teile;
    for (const QString& teil : {seminarTitel(g.seminar), seminarLeitung(g.seminar)})
        if (!teil.isEmpty())
            teile << teil;
    const QString text = teile.join(QStringLiteral(" · "));
    p.setPen(farbe::Grau);
    if (!text.isEmpty()) {
        // A long title takes two lines, in smaller type if it must.
        QFont f = Schrift(8);
        auto satz = g.texte.passend(f, text, textB);
        // The field is 18 pt high. Text that is too high at 8 pt is set once more at 6.5 pt; there
        // is no third size, and the result is checked against the field below.
        if (satz->hoehe() > KopfLinie - pt(2)) {
            f = Schrift(6.5);
            satz = g.texte.passend(f, text, textB);
        }
        const QRectF feld(0, 0, textB, KopfLinie - pt(2));
        satz->malen(p, feld, Qt::AlignLeft | Qt::AlignVCenter);
        Textsatz::pruefen(*satz, text, feld);
    }
    if (!logo.isEmpty())
        p.drawImage(QRectF(QPointF(g.breite - logo.width(), (KopfLinie - logo.height()) / 2), logo), g.seminar.logo);
    p.setPen(QPen(farbe::Linie, pt(0.5)));
    p.drawLine(QPointF(0, KopfLinie), QPointF(g.breite, KopfLinie));
}

// Measures everything before adding the block, since its height must be known first. Without a
// seminar, with a one-line name and two one-line facts, the facts begin at 0 + 18 + 24 + 4 = 46
// pt, and the block is 46 + 2 * 14 + 14 = 88 pt high.
void TitelBlock(Gestalt& g, const QString& oben, const QString& name, const QStringList& zeilen)
{
    // The seminar first, as on a handout: its title and trainer at the left,
    // the logo at the right.
    qreal seminarH = 0;
    const QString seminarName = seminarTitel(g.seminar), leitung = seminarLeitung(g.seminar);
    const QSizeF logo = logoGroesse(g.seminar.logo, pt(130), pt(46));
    const qreal seminarB = g.breite - (logo.isEmpty() ? 0 : logo.width() + pt(16));
    std::shared_ptr<const Satztext> seminarSatz, leitungSatz;
    if (!g.seminar.leer()) {
        qreal texte = 0;
        if (!seminarName.isEmpty()) {
            seminarSatz = g.texte.passend(Schrift(12, true), seminarName, seminarB);
            texte += seminarSatz->hoehe() + pt(2);
        }
        if (!leitung.isEmpty()) {
            leitungSatz = g.texte.passend(Schrift(10), leitung, seminarB);
            texte += leitungSatz->hoehe();
        }
        // The taller of text and logo counts, as they stand side by side. The extra 14 pt hold the
        // dividing line in their middle and also keep seminarH above 0 for any seminar, which the
        // painting below uses as its test.
        seminarH = std::max(texte, logo.height()) + pt(14);
    }
    // The name and every line of facts wrap however long they are: a name
    // is never cut, so two people never look alike.
    const auto namenSatz = g.texte.passend(Schrift(20, true), name, g.breite);
    const qreal nameH = std::max(namenSatz->hoehe(), pt(24));
    std::vector<std::pair<std::shared_ptr<const Satztext>, QString>> fakten;
    const qreal unten = seminarH + pt(18) + nameH + pt(4);
    qreal h = unten;
    for (const QString& z : zeilen) {
        fakten.emplace_back(g.texte.passend(Schrift(10), z, g.breite), z);
        // The painting advances by this same expression for each fact; changed in one place only,
        // the facts would run into the closing line or leave a gap.
        h += std::max(fakten.back().first->hoehe() + pt(2.5), pt(14));
    }
    h += pt(14);
    // The set texts are shared pointers captured by value, so they live on after this function
    // returns. The logo is not copied but read from g.seminar when painting.
    g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
        if (seminarH > 0) {
            qreal y = 0;
            if (seminarSatz) {
                p.setPen(farbe::Marine);
                absatzMalen(p, seminarSatz, seminarName, 0, y, seminarB);
                y += seminarSatz->hoehe() + pt(2);
            }
            if (leitungSatz) {
                p.setPen(farbe::Grau);
                absatzMalen(p, leitungSatz, leitung, 0, y, seminarB);
            }
            if (!logo.isEmpty())
                p.drawImage(QRectF(QPointF(breite - logo.width(), 0), logo), g.seminar.logo);
            p.setPen(QPen(farbe::Linie, pt(0.5)));
            p.drawLine(QPointF(0, seminarH - pt(7)), QPointF(breite, seminarH - pt(7)));
        }
        p.setPen(farbe::Marine);
        p.setFont(Schrift(9, true));
        g.text(p, QRectF(0, seminarH, breite, pt(12)), Qt::AlignLeft | Qt::AlignVCenter, oben);
        p.setPen(Qt::black);
        absatzMalen(p, namenSatz, name, 0, seminarH + pt(16), breite);
        p.setPen(farbe::Grau);
        qreal y = unten;
        for (const auto& [satz, text] : fakten) {
            const QRectF feld(0, y, breite, std::max(satz->hoehe() + pt(2.5), pt(14)));
            satz->malen(p, feld, Qt::AlignLeft | Qt::AlignVCenter);
            Textsatz::pruefen(*satz, text, feld);
            y += feld.height();
        }
        p.setPen(QPen(farbe::Marine, pt(1.2)));
        p.drawLine(QPointF(0, h - pt(7)), QPointF(breite, h - pt(7)));
    }, Block::Beginn::NeuesBlatt);
}

void Ueberschrift(Gestalt& g, const QString& text, const QString& lesezeichen, int ebene)
{
    // Of the 32 pt, 10 lie above the text, 18 hold it and 4 stay below.
    g.seiten.neu(pt(32), [text, &g, breite = g.breite](QPainter& p) {
        p.setFont(Schrift(13, true));
        p.setPen(farbe::Marine);
        g.text(p, QRectF(0, pt(10), breite, pt(18)), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    // Must follow neu directly: letzter() is the block just added, and another block in between
    // would receive the bookmark instead.
    Block& b = g.seiten.letzter();
    b.mitNaechstem = true;
    b.lesezeichen = lesezeichen;
    b.ebene = ebene;
}

void Absatz(Gestalt& g, const QString& text, const QFont& f, const QColor& farbe, qreal luft)
{
    // Measured with the same font and width as the painting uses. The text is aligned to the top,
    // so `luft` ends up below it.
    const qreal h = g.textHoehe(f, g.breite, text) + luft;
    g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
        p.setFont(f);
        p.setPen(farbe);
        g.text(p, QRectF(0, 0, breite, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    });
}

void Hinweis(Gestalt& g, const QString& text)
{
    Absatz(g, text, Schrift(8.5), farbe::Grau, pt(6));
    g.seiten.letzter().mitNaechstem = true;
}

void Nachsatz(Gestalt& g, const QString& text)
{
    // Set before the new block is added, so the flag goes to the block this text follows, not to
    // the text itself. A block must therefore exist already.
    g.seiten.letzter().mitNaechstem = true;
    const QFont f = Schrift(8.5);
    const qreal oben = pt(3);
    const qreal h = oben + g.textHoehe(f, g.breite, text) + pt(6);
    g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
        p.setFont(f);
        p.setPen(farbe::Grau);
        g.text(p, QRectF(0, oben, breite, h - oben), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    });
}

// Paints at the painter's current origin and returns the height of the band, so that the caller
// can place what follows beneath it.
qreal BereichsKopf(Gestalt& g, QPainter& p, int k, const QString& rechts)
{
    const qreal breite = g.breite;
    const qreal h = pt(18);
    p.fillRect(QRectF(0, 0, breite, h), farbe::Band);
    p.fillRect(QRectF(0, 0, pt(3), h), farbe::Marine);
    p.setPen(farbe::Marine);
    p.setFont(Schrift(10.5, true));
    const QRectF text(pt(9), 0, breite - pt(18), h);
    g.text(p, text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1  %2").arg(k).arg(BereichName(k)));
    g.text(p, text, Qt::AlignRight | Qt::AlignVCenter, rechts);
    return h;
}

namespace {
// BalkenbildHoehe and BalkenbildMalen both reckon with these heights, so the reserved room and the
// painting change together.
constexpr qreal ZeileH = pt(25);
constexpr qreal AchseH = pt(16);
constexpr qreal LegendeH = pt(16);
}  // namespace

qreal Prozentachse::x(double prozent) const
{
    // Values outside 0 to 100 are held at the ends: with links 100 and breite 400, 50 lies at 300
    // and 120 at 500.
    return links + breite * std::clamp(prozent, 0.0, 100.0) / 100.0;
}

void Prozentachse::malen(Gestalt& g, QPainter& p, qreal oben, qreal unten, bool grundlinie) const
{
    p.setFont(Schrift(7.5));
    for (int v = 0; v <= 100; v += 20) {
        const bool basis = grundlinie && v == 0;
        p.setPen(QPen(basis ? farbe::Grau : QColor(222, 222, 222), pt(basis ? 0.8 : 0.5)));
        p.drawLine(QPointF(x(v), oben), QPointF(x(v), unten));
        p.setPen(farbe::Grau);
        // Each label is 40 pt wide and centred on its line, so those at 0 and 100 reach up to 20
        // pt beyond the axis, and they end 13 pt below `unten`. The caller must leave that room.
        g.text(p, QRectF(x(v) - pt(20), unten + pt(2), pt(40), pt(11)), Qt::AlignCenter, Prozent(v));
    }
}

qreal BalkenbildHoehe()
{
    // The legend's room is included even when no group mean is shown, so the chart has the same
    // height either way.
    return AnzahlBereiche * ZeileH + AchseH + LegendeH;
}

void BalkenbildMalen(Gestalt& g, QPainter& p, const Balkenbild& bild)
{
    const qreal breite = g.breite;
    const qreal nameB = pt(168);
    const qreal links = nameB + pt(8);
    const qreal feldH = AnzahlBereiche * ZeileH;
    // The 44 pt kept free at the right take half of the label for 100 and the figure beside a long
    // group bar.
    const Prozentachse achse{links, breite - links - pt(44)};
    const auto x = [&achse](double v) { return achse.x(v); };
    achse.malen(g, p, 0, feldH);

    for (int k = 1; k <= AnzahlBereiche; ++k) {
        const qreal oben = (k - 1) * ZeileH;
        const double wert = bild.werte[k - 1];
        p.setPen(Qt::black);
        p.setFont(Schrift(9));
        g.text(p, QRectF(0, oben, nameB, ZeileH), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                   BereichName(k));
        // With the group's mean, the person's bar makes room for the
        // group's own thin bar below it, each read on its own.
        const QRectF balken = bild.mittel ? QRectF(links, oben + pt(3.5), x(wert) - links, pt(11.5))
                                          : QRectF(links, oben + pt(6), x(wert) - links, ZeileH - pt(12));
        // In a row of 25 pt with a mean, this bar runs from 3.5 to 15 pt and the group's from 16.5
        // to 21 pt. Without a mean it is 13 pt high and centred in the row.
        p.fillRect(balken, farbe::Marine);
        // The value inside the bar's end, or beside a short bar.
        p.setFont(Schrift(8.5, true));
        // Where a further note may begin, for now just behind the bar. A value written beside the
        // bar moves it on: with a text 20 wide, the note starts 5 + 20 + 6 = 31 pt behind the bar.
        qreal dahinter = balken.right() + pt(5);
        if (balken.width() >= pt(36)) {
            p.setPen(Qt::white);
            g.text(p, balken.adjusted(0, 0, -pt(4), 0), Qt::AlignRight | Qt::AlignVCenter, Prozent(wert));
        } else {
            p.setPen(farbe::Marine);
            const QString text = Prozent(wert);
            g.text(p, QRectF(balken.right() + pt(4), balken.top() - pt(2), pt(44), balken.height() + pt(4)),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
            // Measured while the bold font of the value is still set; after the change to the
            // note's font the width would be wrong.
            dahinter += g.textBreite(p.font(), text) + pt(6);
        }
        // Unanswered statements count nothing: the bar says why it is short.
        // With at most five of six answered, a fifth of the axis is free.
        if (const int beantwortet = bild.beantwortet[k - 1]; beantwortet < AussagenProBereich) {
            p.setFont(Schrift(8));
            p.setPen(farbe::Grau);
            g.text(p, QRectF(dahinter, balken.top() - pt(2), breite - dahinter, balken.height() + pt(4)),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 von %2 beantwortet").arg(beantwortet).arg(AussagenProBereich));
        }
        if (bild.mittel) {
            const double mittel = (*bild.mittel)[k - 1];
            const QRectF gruppe(links, oben + pt(16.5), x(mittel) - links, pt(4.5));
            p.fillRect(gruppe, farbe::Mittel);
            p.setFont(Schrift(7.5));
            p.setPen(farbe::Mittel);
            g.text(p, QRectF(gruppe.right() + pt(4), gruppe.center().y() - pt(5), pt(60), pt(10)),
                   Qt::AlignLeft | Qt::AlignVCenter, Prozent(mittel, 1));
        }
    }

    // The legend explains two colours, so it is needed only with a mean. It lies below the axis
    // labels, and its second sample is as thin as the group's bars.
    if (bild.mittel) {
        const qreal y = feldH + AchseH + pt(2);
        p.fillRect(QRectF(links, y + pt(2), pt(12), pt(9)), farbe::Marine);
        p.fillRect(QRectF(links + pt(100), y + pt(4.5), pt(12), pt(4.5)), farbe::Mittel);
        p.setFont(Schrift(8));
        p.setPen(farbe::Grau);
        g.text(p, QRectF(links + pt(16), y, pt(80), pt(13)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("eigener Wert"));
        g.text(p, QRectF(links + pt(116), y, pt(200), pt(13)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Mittelwert der Gruppe"));
    }
}

}  // namespace kelmo::bericht
