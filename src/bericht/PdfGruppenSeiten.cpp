/*
 * Lays out a report's pages on the whole group and its list of people as blocks handed to
 * g.seiten, every one with a height fixed beforehand and a closure that paints it. GruppenSeiten
 * writes the title and who is left out, then, if anyone counts, calls the four sections in page
 * order; PersonenListe is a separate entry point and lists everybody. Measuring and painting must
 * use the same fonts and widths, or text outgrows its block. The closures are kept in g and
 * outlive the function that made them: they copy locals, but refer to g and to data inside
 * GruppenInhalt, which must therefore live until painting is done.
 */
#include "PdfGruppenSeiten.h"

#include "Meldungen.h"
#include "PdfPersonSeiten.h"

#include <QPainter>
#include <algorithm>

namespace kelmo::bericht {

namespace {

// At most this many people in the table of who is weak where on one page.
constexpr int ZeilenJeSeite = 40;

// The number of people whose values count for the group. inWerten runs parallel to personen, one
// flag per person, so this can be less than personen.size().
int imBild(const GruppenInhalt& inhalt)
{
    return static_cast<int>(std::count(inhalt.inWerten.begin(), inhalt.inWerten.end(), true));
}

// The categories from the lowest to the highest mean: a box for the middle
// half, the median in it, a thin line from the lowest to the highest value,
// the mean as a dot, and the figures beside.
void rangfolge(Gestalt& g, const Gruppenbild& bild)
{
    Ueberschrift(g, QStringLiteral("Rangfolge der Bereiche"), QStringLiteral("Rangfolge der Bereiche"));
    Hinweis(g, QStringLiteral("Vom niedrigsten zum höchsten Mittelwert. Der Kasten umfasst die mittlere Hälfte "
                              "der Gruppe (vom unteren bis zum oberen Quartil), der senkrechte Strich darin ist "
                              "der Median, der Punkt der Mittelwert; die dünne Linie reicht vom niedrigsten "
                              "zum höchsten Wert."));
    constexpr qreal kopfH = pt(18), zeileH = pt(24);
    const qreal h = kopfH + AnzahlBereiche * zeileH + pt(16);
    // The whole chart is one block, so the ranking is not split across pages. Of its height, 18 pt
    // are the column heads, 24 pt go to every category, and the last 16 pt leave room for the axis
    // labels that achse.malen puts below the rows.
    g.seiten.neu(h, [&bild, &g, breite = g.breite](QPainter& p) {
        const qreal nameB = pt(150), mittelB = pt(52), medianB = pt(46), haelfteB = pt(70);
        const qreal links = nameB + pt(8);
        // The axis takes what the names and the three figure columns leave. Its end lies 12 pt
        // before `rechts`, where the figures begin, so a dot or a line at 100 % stays clear of
        // them.
        const Prozentachse achse{links, breite - links - mittelB - medianB - haelfteB - pt(12)};
        const auto x = [&achse](double v) { return achse.x(v); };
        const qreal rechts = breite - mittelB - medianB - haelfteB;
        p.setFont(Schrift(8, true));
        p.setPen(Qt::black);
        g.text(p, QRectF(rechts, 0, mittelB, kopfH), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Mittelwert"));
        g.text(p, QRectF(rechts + mittelB, 0, medianB, kopfH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Median"));
        g.text(p, QRectF(rechts + mittelB + medianB, 0, haelfteB, kopfH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("mittlere Hälfte"));
        const qreal feldH = AnzahlBereiche * zeileH;
        // Boxes, not bars: no base line at 0 %.
        achse.malen(g, p, kopfH, kopfH + feldH, false);
        for (int i = 0; i < AnzahlBereiche; ++i) {
            // The ranking holds category numbers, which count from 1, while `verteilung` is
            // indexed from 0; hence k - 1 below, but k itself for BereichName.
            const int k = bild.rangfolge[i];
            const Verteilung& v = bild.verteilung[k - 1];
            const qreal oben = kopfH + i * zeileH, mitte = oben + zeileH / 2;
            if (i % 2 == 0)
                p.fillRect(QRectF(0, oben, breite, zeileH), farbe::Streifen);
            p.setFont(Schrift(9));
            p.setPen(Qt::black);
            g.text(p, QRectF(0, oben, nameB, zeileH), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
                       BereichName(k));
            // The order of painting matters from here: the thin line goes first so that the filled
            // box hides its middle part, then the median stroke over the box, and the mean's dot
            // on top of everything.
            p.setPen(QPen(farbe::Grau, pt(0.8)));
            p.drawLine(QPointF(x(v.niedrigst), mitte), QPointF(x(v.hoechst), mitte));
            // Where both quartiles are equal, say 60 % and 60 %, the box would have no width; at
            // least 1 pt keeps it visible.
            const QRectF kasten(x(v.q1), oben + pt(5), std::max(x(v.q3) - x(v.q1), pt(1)), zeileH - pt(10));
            p.setPen(QPen(farbe::Marine, pt(0.8)));
            p.setBrush(QColor(180, 200, 222));
            p.drawRect(kasten);
            // Qt's default square cap would lengthen this 2 pt stroke by 1 pt at either end. With
            // the flat cap it runs exactly from 4 to 20 pt of the row and so stands out 1 pt above
            // and below the box.
            p.setPen(QPen(farbe::Marine, pt(2), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x(v.median), oben + pt(4)), QPointF(x(v.median), oben + zeileH - pt(4)));
            p.setPen(Qt::NoPen);
            p.setBrush(farbe::Mittel);
            p.drawEllipse(QPointF(x(v.mittel), mitte), pt(2.6), pt(2.6));
            p.setBrush(Qt::NoBrush);
            p.setFont(Schrift(9));
            p.setPen(Qt::black);
            g.text(p, QRectF(rechts, oben, mittelB, zeileH), Qt::AlignRight | Qt::AlignVCenter, Prozent(v.mittel, 1));
            g.text(p, QRectF(rechts + mittelB, oben, medianB, zeileH), Qt::AlignRight | Qt::AlignVCenter,
                       Prozent(v.median, 1));
            g.text(p, QRectF(rechts + mittelB + medianB, oben, haelfteB, zeileH), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1–%2 %").arg(Zahl(v.q1, 1), Zahl(v.q3, 1)));
        }
    });
}

QString sortierText(Sortierung sortierung)
{
    // Without a default label the compiler can warn when a new Sortierung is not handled here.
    // Name leaves the switch and shares the last return, so every path returns a text.
    switch (sortierung) {
    case Sortierung::Gesamt:
        return QStringLiteral("Sortiert nach dem Gesamtwert, der niedrigste zuerst.");
    case Sortierung::Schwaechster:
        return QStringLiteral("Sortiert nach dem schwächsten Bereich jeder Person, der niedrigste zuerst.");
    case Sortierung::Name:
        break;
    }
    return QStringLiteral("Sortiert nach Namen.");
}

// A row per person, a column per category and one for the overall value,
// each cell shaded by its value.
void werStehtWo(Gestalt& g, const GruppenInhalt& inhalt)
{
    Ueberschrift(g, QStringLiteral("Wer steht wo"), QStringLiteral("Wer steht wo"));
    // A long table starts on a page of its own, so every page holds 40 people.
    if (imBild(inhalt) > ZeilenJeSeite)
        g.seiten.letzter().beginn = Block::Beginn::NeueSeite;
    Hinweis(g, QStringLiteral("Werte in %; je niedriger, desto dunkler das Feld. Die erste Zeile ist der Mittelwert "
                              "der Gruppe, „Gesamt“ der Mittelwert der neun Bereiche. ")
                   + sortierText(inhalt.sortierung));
    // Has to be read before another block is added, while letzter() is still the explanation. The
    // sum is used further down to work out how much of the first page is left for rows.
    const qreal obenH = pt(32) + g.seiten.letzter().hoehe;  // the heading and this explanation
    constexpr int Spalten = AnzahlBereiche + 1;  // the last: the overall value
    // The names' column as wide as the longest name needs, within bounds;
    // a longer name wraps and its row grows: a name is never cut, so two
    // people never look alike. 40 rows of 14 pt beside the upright heads
    // fit a page.
    const QFont namenSchrift = Schrift(8.5);
    // Takes an index into inhalt.personen. The star is part of the measured width; the row loop
    // below adds it by the same rule to its own filtered list, and the two must agree or a marked
    // name could wrap although the column was sized for it.
    const auto zeilenName = [&inhalt](int i) {
        return inhalt.personen[i]->beantwortet() < AnzahlAussagen ? inhalt.namen[i] + QStringLiteral(" *")
                                                                  : inhalt.namen[i];
    };
    // Only people who get a row are measured. A longest name of 110 pt gives a column of 116 pt,
    // one of 130 pt would ask for 136 pt and is held at 125 pt. The rows set names into nameB - 4
    // pt, so the 6 pt added here leave 2 pt to spare.
    qreal nameB = pt(100);
    for (int i = 0; i < inhalt.personen.size(); ++i)
        if (inhalt.inWerten[i])
            nameB = std::max(nameB, g.textBreite(namenSchrift, zeilenName(i)) + pt(6));
    nameB = std::min(nameB, pt(125));
    const qreal zeileH = pt(14);
    // Every column has the same width, so a wider name column makes all ten narrower, and with
    // them the space that the upright heads may wrap into.
    const qreal spalteB = (g.breite - nameB) / Spalten;
    // Columns count from 0 and categories from 1: column 0 is category 1, and the column after the
    // last category is the overall value.
    const auto kopfText = [](int s) { return s < AnzahlBereiche ? BereichName(s + 1) : QStringLiteral("Gesamt"); };
    // The column heads stand upright, read from below, so whole names fit
    // in type that can be read on a projector: the largest size in which
    // every name wraps into its column's width.
    const qreal kopfTextH = pt(80);
    // Tries 10, 9.5, 9 and so on down to 6 pt and stops at the first size that fits. As the heads
    // are turned, their line length is the 80 pt of head height and their wrapped height must fit
    // the column's width. The second test catches a line still wider than 80 pt after wrapping. If
    // no size passes, 6 pt remains, since the font is assigned before it is tested.
    QFont kopfSchrift = Schrift(10);
    for (qreal groesse = 10; groesse >= 6; groesse -= 0.5) {
        kopfSchrift = Schrift(groesse);
        bool passt = true;
        for (int s = 0; s < Spalten && passt; ++s)
            passt = g.textHoehe(kopfSchrift, kopfTextH, kopfText(s)) <= spalteB - pt(3)
                && g.texte.setzen(kopfSchrift, kopfText(s), kopfTextH)->breite() <= kopfTextH;
        if (passt)
            break;
    }
    // The group's mean row belongs to the head block, so it stands with the column heads wherever
    // they are painted. Altogether that is 80 + 6 + 14 + 2 = 102 pt.
    const qreal kopfH = kopfTextH + pt(6) + zeileH + pt(2);
    // Paints one shaded cell, column `s` from 0. It copies the measures it needs because it is
    // itself copied into the blocks' closures and used after this function has returned.
    const auto zelle = [=, &g](QPainter& p, qreal y, int s, double wert, bool fett, qreal hoehe) {
        const QRectF r(nameB + s * spalteB, y, spalteB, hoehe);
        const QColor c = Schattierung(wert);
        p.fillRect(r.adjusted(pt(0.5), pt(0.5), -pt(0.5), -pt(0.5)), c);
        // White figures on dark fields, black on light ones. With the scale of Schattierung the
        // change comes at a value of roughly 39 %.
        p.setPen(c.lightness() < 140 ? QColor(Qt::white) : QColor(Qt::black));
        p.setFont(Schrift(8, fett || s == AnzahlBereiche));
        // The mean row and the overall column show one decimal, a person's categories whole
        // numbers, which keeps the many small cells readable.
        g.text(p, r, Qt::AlignCenter, Zahl(wert, fett || s == AnzahlBereiche ? 1 : 0));
    };
    // `gezaehlt` and `namen` are filled side by side and hold only the people who count. The
    // indices from Reihenfolge refer to these two lists, not to inhalt.personen, so both must get
    // their entries under the same condition.
    QList<const Person*> gezaehlt;
    QStringList namen;
    double gesamtSumme = 0;
    for (int i = 0; i < inhalt.personen.size(); ++i)
        if (inhalt.inWerten[i]) {
            gezaehlt << inhalt.personen[i];
            namen << inhalt.namen[i];
            gesamtSumme += Gesamtwert(*inhalt.personen[i]);
        }
    // The mean of the people's overall values, each person weighing the same. The test for an
    // empty list avoids dividing by zero.
    const double gesamtMittel = gezaehlt.isEmpty() ? 0.0 : gesamtSumme / gezaehlt.size();
    const Gruppenbild& bild = inhalt.bild;
    // The returned number identifies this block as the table's head; the rows pass it to neu() so
    // that it can be repeated above them on later pages.
    const int kopf = g.seiten.neu(kopfH, [=, &g, &bild, breite = g.breite](QPainter& p) {
        p.setFont(kopfSchrift);
        p.setPen(Qt::black);
        for (int s = 0; s < Spalten; ++s) {
            // The state is saved per column because translate and rotate add up. The origin moves
            // to the foot of the head area; after the quarter turn the text's x axis runs up the
            // page and its y axis to the right, which is why the rectangle is 80 pt wide and as
            // high as the column is wide.
            p.save();
            // Upright: the text's baseline runs up the column.
            p.translate(nameB + s * spalteB + pt(1.5), kopfTextH + pt(2));
            p.rotate(-90);
            g.text(p, QRectF(0, 0, kopfTextH, spalteB - pt(3)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                       kopfText(s));
            p.restore();
        }
        const qreal y = kopfTextH + pt(6);
        p.setFont(Schrift(8.5, true));
        g.text(p, QRectF(0, y, nameB - pt(4), zeileH), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Mittelwert der Gruppe"));
        for (int k = 1; k <= AnzahlBereiche; ++k)
            zelle(p, y, k - 1, bild.summen.mittel(k), true, zeileH);
        zelle(p, y, AnzahlBereiche, gesamtMittel, true, zeileH);
        p.setPen(QPen(Qt::black, pt(0.6)));
        p.drawLine(QPointF(0, y + zeileH + pt(1)), QPointF(breite, y + zeileH + pt(1)));
    });
    g.seiten.letzter().mitNaechstem = true;
    bool markiert = false;
    // A long table: at most 40 people a page, fewer where names take two lines.
    const bool lang = imBild(inhalt) > ZeilenJeSeite;
    // Space for rows on the current page and how much of it is taken. The first page also carries
    // the heading and the explanation; later pages lose only the repeated head, so `platz` is set
    // anew at every break. It matters only for long tables, whose heading starts a page.
    qreal platz = g.seiten.nutzhoehe() - obenH - kopfH, belegt = 0;
    int zeile = 0, aufSeite = 0;
    for (int i : Reihenfolge(gezaehlt, namen, inhalt.sortierung)) {
        const Person& person = *gezaehlt[i];
        const bool teilweise = person.beantwortet() < AnzahlAussagen;
        markiert = markiert || teilweise;
        const QString text = teilweise ? namen[i] + QStringLiteral(" *") : namen[i];
        // The same shaped text gives the row's height now and is painted later, so the two cannot
        // differ. A one-line name keeps the 14 pt row; a taller text makes the row grow, with 4 pt
        // of air.
        const auto satz = g.texte.passend(namenSchrift, text, nameB - pt(4));
        const qreal h = std::max(zeileH, satz->hoehe() + pt(4));
        auto beginn = Block::Beginn::Fortlaufend;
        // The last page gets at least three rows: the page before gives them.
        const bool rest = gezaehlt.size() - zeile == ZeilenMitKopf && aufSeite + ZeilenMitKopf > ZeilenJeSeite;
        // With 41 people, row 38 is the third from last and the page already holds 38 rows: 38 + 3
        // exceeds 40, so a break comes here and the pages get 38 and 3 rows instead of 40 and 1.
        // Requiring aufSeite > 0 keeps a row too tall for the space from starting one break after
        // another. Short tables set no breaks of their own.
        if (lang && aufSeite > 0 && (aufSeite == ZeilenJeSeite || belegt + h > platz || rest)) {
            beginn = Block::Beginn::NeueSeite;
            platz = g.seiten.nutzhoehe() - kopfH;
            belegt = 0;
            aufSeite = 0;
        }
        // `person` refers to the Person that inhalt.personen points to, not to the local list of
        // pointers, so it stays valid when this function ends, provided the people themselves live
        // on.
        g.seiten.neu(h, [=, &person, &g](QPainter& p) {
            p.setPen(teilweise ? farbe::Mittel : QColor(Qt::black));
            const QRectF feld(0, 0, nameB - pt(4), h);
            satz->malen(p, feld, Qt::AlignLeft | Qt::AlignVCenter);
            Textsatz::pruefen(*satz, text, feld);
            for (int k = 1; k <= AnzahlBereiche; ++k)
                zelle(p, 0, k - 1, person.prozent[k - 1], false, h);
            zelle(p, 0, AnzahlBereiche, Gesamtwert(person), false, h);
        }, beginn, kopf);
        // The row's own number goes in and `zeile` then moves to the next. With ten rows, rows 0,
        // 1, 7 and 8 are tied to their successor, which keeps the first three and the last three
        // together.
        g.seiten.letzter().mitNaechstem = MitNaechsterZeile(zeile++, static_cast<int>(gezaehlt.size()));
        belegt += h;
        ++aufSeite;
    }
    // The scale, and the mark of an incomplete questionnaire when a row has
    // it: below the last rows, never alone at the top of a page.
    g.seiten.letzter().mitNaechstem = true;
    // Added after the loop because `markiert` is copied into the closure and is final only then.
    // Six fields of 48 pt end at 288 pt; the note about the star follows 10 pt later.
    g.seiten.neu(pt(24), [=, &g](QPainter& p) {
        p.setFont(Schrift(7.5));
        qreal x = 0;
        for (int v = 0; v <= 100; v += 20) {
            p.fillRect(QRectF(x, pt(8), pt(12), pt(10)), Schattierung(v));
            p.setPen(farbe::Grau);
            g.text(p, QRectF(x + pt(14), pt(8), pt(30), pt(10)), Qt::AlignLeft | Qt::AlignVCenter, Prozent(v));
            x += pt(48);
        }
        if (markiert)
            g.text(p, QRectF(x + pt(10), pt(8), pt(260), pt(10)), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("* nicht alle Aussagen beantwortet"));
    });
}

// The ten statements with the largest share of "fast nie" and "nur selten".
void niedrigBeantwortet(Gestalt& g, const Gruppenbild& bild)
{
    Ueberschrift(g, QStringLiteral("Aussagen, die viele niedrig beantworten"),
                 QStringLiteral("Aussagen, die viele niedrig beantworten"));
    Hinweis(g, QStringLiteral("Die zehn Aussagen mit dem größten Anteil der Antworten „fast nie“ und „nur selten“ "
                              "an allen Personen der Gruppe."));
    // At most ten statements are asked for; `ebenso` holds the numbers of further ones that tie
    // with the last.
    const NiedrigeListe niedrig = NiedrigBeantwortet(bild.summen, 10);
    const auto& liste = niedrig.aussagen;
    // Returning here also protects liste.back() at the end, which needs at least one entry.
    if (liste.empty()) {
        Hinweis(g, QStringLiteral("Niemand hat eine Aussage mit „fast nie“ oder „nur selten“ beantwortet."));
        return;
    }
    // The count column holds "n von n" for the largest group the page shows.
    const QString groesste = QStringLiteral("%1 von %1").arg(bild.summen.personen);
    const qreal nrB = pt(22), balkenB = pt(80), anteilB = pt(44);
    // At least 62 pt, and more for large groups: 1200 people need room for "1200 von 1200". The
    // statement's text gives up the difference.
    const qreal anzahlB = std::max(pt(62), g.textBreite(AussageSchrift(), groesste) + pt(2));
    // The 24 pt are three gaps of 8 pt: before the text, before the bar and before the count. The
    // closure below steps through the same gaps, so a change there belongs here too.
    const qreal textB = g.breite - nrB - balkenB - anteilB - anzahlB - pt(24);
    // Measured with the font and width that the closure paints with. The 7 pt added per row are
    // split into 3.5 pt above and below the text.
    const auto& hoehen = g.aussagenHoehen(AussageSchrift(), textB, pt(11));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const NiedrigeAussage& a = liste[i];
        const qreal h = hoehen[a.aussage - 1] + pt(7);
        const int personen = bild.summen.personen;
        // Copies the statement's entry, since the list it comes from is local and gone by the time
        // this paints.
        g.seiten.neu(h, [=, &g, breite = g.breite](QPainter& p) {
            const auto [nummer, text] = AussageTeile(a.aussage);
            p.setFont(AussageSchrift());
            p.setPen(Qt::black);
            g.text(p, QRectF(0, pt(3.5), nrB - pt(3), h), Qt::AlignRight | Qt::AlignTop, nummer);
            g.text(p, QRectF(nrB + pt(8), pt(3.5), textB, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            qreal x = nrB + pt(16) + textB;
            const QRectF balken(x, pt(4.5), balkenB, pt(9));
            p.fillRect(balken, QColor(236, 240, 243));
            // A share of 25 % fills 20 of the bar's 80 pt. The clamp keeps the fill inside the
            // pale background bar.
            p.fillRect(QRectF(x, pt(4.5), balkenB * std::clamp(a.anteil, 0.0, 100.0) / 100.0, pt(9)), farbe::Ruhig);
            x += balkenB;
            g.text(p, QRectF(x, pt(3.5), anteilB, pt(11)), Qt::AlignRight | Qt::AlignVCenter, Prozent(a.anteil, 1));
            x += anteilB + pt(8);
            p.setPen(farbe::Grau);
            g.text(p, QRectF(x, pt(3.5), anzahlB, pt(11)), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1 von %2").arg(a.anzahl).arg(personen));
            p.setPen(QPen(QColor(225, 225, 225), pt(0.4)));
            p.drawLine(QPointF(0, h), QPointF(breite, h));
        });
        g.seiten.letzter().mitNaechstem = MitNaechsterZeile(static_cast<int>(i), static_cast<int>(liste.size()));
    }
    // Others at the same share as the last one are named, not dropped.
    if (!niedrig.ebenso.empty())
        Nachsatz(g, QStringLiteral("Ebenso %1: %2").arg(Prozent(liste.back().anteil, 1), Nummern(niedrig.ebenso)));
}

// Shades of the five answers, light to dark, and "keine Antwort".
QColor antwortFarbe(int spalte)
{
    // Built once, on the first call. The order must follow the answer columns, and the index is
    // not checked, so callers have to stay below AnzahlSpalten.
    static const std::array<QColor, AnzahlSpalten> farben{
        QColor(222, 232, 240), QColor(170, 196, 214), QColor(116, 155, 182), QColor(64, 110, 146),
        QColor(22, 60, 100), QColor(250, 250, 250), QColor(250, 250, 250)};
    return farben[spalte];
}

// Per statement the answers as shares with a stacked bar, counts below.
void jeAussage(Gestalt& g, const Gruppenbild& bild)
{
    Ueberschrift(g, QStringLiteral("Antworten je Aussage"), QStringLiteral("Antworten je Aussage"));
    Hinweis(g, QStringLiteral("Anteil jeder Antwort an allen Personen der Gruppe, darunter die Anzahl."));
    // A column's position here is also its index into the counts of a statement: first the answer
    // steps, then "keine Antwort", then "ungültig". Inserting or reordering a head would put
    // figures under the wrong answer.
    QStringList spalten;
    for (int i = 0; i < AnzahlStufen; ++i)
        spalten << QString::fromUtf8(Antwortstufe(i).Antworttext);
    spalten << QStringLiteral("keine Antwort");
    if (bild.summen.mitUngueltigen())
        spalten << QStringLiteral("ungültig");
    // Each answer's column as wide as its longest word, so "überwiegend"
    // never runs into its neighbour; two-word heads take two lines.
    const QFont kopfSchrift = Schrift(7);
    // One width for all columns, at least 38 pt. Every point added costs the statement's text as
    // many points as there are columns.
    qreal spalteB = pt(38);
    for (const QString& kopf : spalten)
        for (const QString& wort : kopf.split(QLatin1Char(' ')))
            spalteB = std::max(spalteB, g.textBreite(kopfSchrift, wort) + pt(5));
    const qreal nrB = pt(20), balkenB = pt(66);
    const qreal textB = g.breite - nrB - pt(6) - balkenB - pt(8) - spalten.size() * spalteB;
    // The least height of 20 pt makes room for two lines of figures: the share takes 10 pt and the
    // count, set 9 pt lower, ends at 19 pt, even beside a one-line statement.
    const auto& hoehen = g.aussagenHoehen(Schrift(8.5), textB, pt(20));
    // Both the bars and the shares divide by this, so an empty group counts as one person and
    // gives 0 %.
    const int personen = std::max(bild.summen.personen, 1);
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        const auto nummern = AussagenVon(k);
        // Room for the category's band, the 24 pt of column heads and some clearance; the rows are
        // added below. This must cover what the closure moves `y` by, so a height changed there
        // has to change here as well. As one block, a category stays together on a page.
        qreal h = pt(18) + pt(24) + pt(8);
        for (int n : nummern)
            h += hoehen[n - 1] + pt(6);
        // `hoehen` may be captured by reference because it lives in g, in a deque whose elements
        // stay in place when more are appended.
        g.seiten.neu(h, [=, &g, &bild, &hoehen, breite = g.breite](QPainter& p) {
            qreal y = BereichsKopf(g, p, k, QString());
            const qreal links = breite - spalten.size() * spalteB;
            p.setFont(kopfSchrift);
            p.setPen(farbe::Grau);
            for (int s = 0; s < spalten.size(); ++s) {
                const QRectF r(links + s * spalteB, y + pt(2), spalteB, pt(20));
                // Only the answer steps get a coloured strip, which serves as the key to the
                // stacked bar; the remaining columns have no segment in it.
                if (s < AnzahlStufen)
                    p.fillRect(QRectF(r.left() + pt(4), r.bottom() - pt(3), spalteB - pt(8), pt(3)), antwortFarbe(s));
                g.text(p, r.adjusted(0, 0, 0, -pt(4)), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                           spalten[s]);
            }
            y += pt(24);
            for (int j = 0; j < AussagenProBereich; ++j) {
                const int n = nummern[j];
                const qreal zeile = hoehen[n - 1] + pt(6);
                const auto [nummer, text] = AussageTeile(n);
                if (j % 2 == 1)
                    p.fillRect(QRectF(0, y, breite, zeile), farbe::Streifen);
                const qreal oben = y + pt(3);
                p.setFont(Schrift(8.5));
                p.setPen(Qt::black);
                g.text(p, QRectF(0, oben, nrB - pt(3), zeile), Qt::AlignRight | Qt::AlignTop, nummer);
                g.text(p, QRectF(nrB + pt(6), oben, textB, zeile), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           text);
                const auto& anzahl = bild.summen.anzahl[n - 1];
                qreal x = nrB + pt(6) + textB + pt(4);
                for (int s = 0; s < AnzahlStufen; ++s) {
                    // Shares of everybody in the group: 5 of 20 people make 16.5 of the 66 pt.
                    // Missing and invalid answers are not drawn, so they show as an empty rest at
                    // the right end of the frame.
                    const qreal w = balkenB * anzahl[s] / personen;
                    p.fillRect(QRectF(x, oben + pt(1), w, pt(9)), antwortFarbe(s));
                    x += w;
                }
                // The frame comes after the segments, whose fill would otherwise cover its inner
                // edge.
                p.setPen(QPen(farbe::Linie, pt(0.4)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(nrB + pt(6) + textB + pt(4), oben + pt(1), balkenB, pt(9)));
                for (int s = 0; s < spalten.size(); ++s) {
                    const int zahl = anzahl[s];
                    const QRectF r(links + s * spalteB, oben, spalteB, pt(10));
                    p.setFont(Schrift(8.5));
                    // Zeros are printed pale, so the answers that were really given stand out.
                    p.setPen(zahl == 0 ? farbe::Linie : QColor(Qt::black));
                    g.text(p, r, Qt::AlignHCenter | Qt::AlignVCenter, Prozent(100.0 * zahl / personen, 1));
                    p.setFont(Schrift(7));
                    p.setPen(zahl == 0 ? farbe::Linie : farbe::Grau);
                    g.text(p, r.translated(0, pt(9)), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(zahl));
                }
                y += zeile;
            }
        });
    }
}

}  // namespace

QColor Schattierung(double wert)
{
    // One hue, lightness from dark (0 %) to nearly white (100 %).
    const double v = std::clamp(wert, 0.0, 100.0) / 100.0;
    // Lightness is 0.30 at 0 %, 0.62 at 50 % and 0.94 at 100 %. The clamp above keeps it in the
    // range from 0 to 1 that fromHslF accepts.
    return QColor::fromHslF(0.57, 0.45, 0.30 + 0.64 * v);
}

void GruppenSeiten(Gestalt& g, const GruppenInhalt& inhalt)
{
    g.seiten.abschnitt(QStringLiteral("Gruppenübersicht"));
    const int gezaehlt = imBild(inhalt);
    QStringList zeilen{QStringLiteral("%1 · erstellt am %2").arg(PersonenText(inhalt.personen.size()), inhalt.erstellt)};
    // The second line appears only when somebody is left out, and its wording follows the rule
    // that was chosen for counting.
    if (gezaehlt < inhalt.personen.size())
        zeilen << QStringLiteral("%1 davon in den Werten der Gruppe (%2)")
                      .arg(gezaehlt)
                      .arg(inhalt.nurVollstaendige ? QStringLiteral("nur vollständig ausgefüllte Fragebögen")
                                                   : QStringLiteral("nur Fragebögen mit Antworten"));
    // Sorts people by why they matter to the reader: left out without any answer, left out with
    // some answers, or counted although incomplete. The first two are listed by name below the
    // title, the third only as a number.
    QStringList ohneAntwort, ohneVollstaendig;
    int unvollstaendig = 0;
    for (int i = 0; i < inhalt.personen.size(); ++i) {
        const int beantwortet = inhalt.personen[i]->beantwortet();
        if (!inhalt.inWerten[i])
            (beantwortet == 0 ? ohneAntwort : ohneVollstaendig) << inhalt.namen[i];
        else if (beantwortet < AnzahlAussagen)
            ++unvollstaendig;
    }
    if (unvollstaendig > 0)
        zeilen << QStringLiteral("%1 davon mit unvollständigem Fragebogen (in der Personenliste markiert)")
                      .arg(unvollstaendig);
    TitelBlock(g, QStringLiteral("KELMO-Auswertung · Ziel- und Zeitmanagement"), QStringLiteral("Gruppenübersicht"),
               zeilen);
    // Must directly follow TitelBlock, while letzter() is still the title; after a Hinweis the
    // outline entry would lead to the explanation instead.
    g.seiten.letzter().lesezeichen = QStringLiteral("Gruppenübersicht");
    if (!ohneAntwort.isEmpty())
        Hinweis(g, QStringLiteral("Nicht in den Werten der Gruppe (keine Aussage beantwortet): %1.")
                       .arg(ohneAntwort.join(QStringLiteral(", "))));
    if (!ohneVollstaendig.isEmpty())
        Hinweis(g, QStringLiteral("Nicht in den Werten der Gruppe (unvollständig ausgefüllt): %1.")
                       .arg(ohneVollstaendig.join(QStringLiteral(", "))));
    // Without anyone counted, the sections below would have no values to show, so the chapter ends
    // with the reason. The names left out are already written by then.
    if (gezaehlt == 0) {
        Hinweis(g, inhalt.nurVollstaendige
                       ? QStringLiteral("Kein vollständig ausgefüllter Fragebogen: keine Werte der Gruppe.")
                       : QStringLiteral("In keinem Fragebogen ist eine Aussage beantwortet: keine Werte der Gruppe."));
        return;
    }
    Hinweis(g, Skalenerklaerung(true));
    rangfolge(g, inhalt.bild);
    werStehtWo(g, inhalt);
    niedrigBeantwortet(g, inhalt.bild);
    jeAussage(g, inhalt.bild);
}

void PersonenListe(Gestalt& g, const GruppenInhalt& inhalt)
{
    Ueberschrift(g, QStringLiteral("Personen in diesem Bericht"), QStringLiteral("Personen in diesem Bericht"));
    const QFont kopfSchrift = Schrift(9, true), schrift = Schrift(9), fett = Schrift(9, true);
    // Every row's cells first: the columns are as wide as their texts need,
    // and names and file names wrap rather than being cut.
    const QStringList titel = inhalt.anonym ? QStringList{QStringLiteral("Person"), QStringLiteral("beantwortet")}
                                            : QStringList{QStringLiteral("Nr."), QStringLiteral("Name"),
                                                          QStringLiteral("Datei"), QStringLiteral("Stand"),
                                                          QStringLiteral("beantwortet")};
    // One entry per column, in the order of `titel` and of the cells below; a column added to one
    // of the three has to be added to the others.
    const std::vector<bool> umbrechbar = inhalt.anonym ? std::vector<bool>{false, true}
                                                       : std::vector<bool>{false, true, true, false, true};
    std::vector<std::vector<Zelle>> zeilen;
    // Everybody is listed, also those outside the group's values, whose last cell then says so.
    for (int i = 0; i < inhalt.personen.size(); ++i) {
        const Person& person = *inhalt.personen[i];
        const bool teilweise = person.beantwortet() < AnzahlAussagen;
        QString stand = QStringLiteral("%1 von %2 beantwortet").arg(person.beantwortet()).arg(AnzahlAussagen);
        if (!inhalt.inWerten[i])
            stand += QStringLiteral(" · nicht in den Gruppenwerten");
        // An incomplete questionnaire stands out in the last column.
        const Zelle letzte{stand, teilweise ? fett : schrift, teilweise ? farbe::Mittel : QColor(Qt::black)};
        if (inhalt.anonym)
            zeilen.push_back({{inhalt.namen[i], schrift}, letzte});
        else
            zeilen.push_back({{QString::number(i + 1), schrift},
                              {inhalt.namen[i], schrift},
                              {Dateiangabe(person.datei), schrift},
                              {Datum(person.stand), schrift},
                              letzte});
    }
    constexpr qreal innen = pt(4);
    std::vector<qreal> noetig, mindestens;
    for (const QString& t : titel) {
        // The padding is counted in because ZeileSetzen takes `innen` off either side: a text of
        // 40 pt needs a column of 48 pt to stay on one line. The heads give the starting widths,
        // which the cells below can only raise.
        noetig.push_back(g.textBreite(kopfSchrift, t) + 2 * innen);
        mindestens.push_back(LaengstesWort(g, kopfSchrift, t) + 2 * innen);
    }
    for (const auto& zeile : zeilen)
        for (std::size_t s = 0; s < zeile.size(); ++s) {
            noetig[s] = std::max(noetig[s], g.textBreite(zeile[s].schrift, zeile[s].text) + 2 * innen);
            mindestens[s] = std::max(mindestens[s], LaengstesWort(g, zeile[s].schrift, zeile[s].text) + 2 * innen);
        }
    std::vector<Spalte> spalten;
    // Widths are final only here, after every cell has been measured; the rows can be wrapped and
    // given their heights only now.
    for (qreal b : Spaltenbreiten(noetig, mindestens, umbrechbar, g.breite))
        spalten.push_back({b, Qt::AlignLeft});

    std::vector<Zelle> kopfZellen;
    for (const QString& t : titel)
        kopfZellen.push_back({t, kopfSchrift});
    const Tabellenzeile kopfZeile = ZeileSetzen(g, spalten, kopfZellen, pt(15), innen, pt(4));
    // The closure holds its own copy of the set row. The rule lies on the block's lower edge, and
    // the returned number lets the rows name this block as their head.
    const int kopf = g.seiten.neu(kopfZeile.hoehe, [kopfZeile, breite = g.breite](QPainter& p) {
        kopfZeile.malen(p);
        p.setPen(QPen(Qt::black, pt(0.6)));
        p.drawLine(QPointF(0, kopfZeile.hoehe), QPointF(breite, kopfZeile.hoehe));
    });
    g.seiten.letzter().mitNaechstem = true;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const Tabellenzeile zeile = ZeileSetzen(g, spalten, zeilen[i], pt(15), innen, pt(4));
        g.seiten.neu(zeile.hoehe, [zeile, streifen = i % 2 == 1, breite = g.breite](QPainter& p) {
            if (streifen)
                p.fillRect(QRectF(0, 0, breite, zeile.hoehe), farbe::Streifen);
            zeile.malen(p);
        }, Block::Beginn::Fortlaufend, kopf);
        g.seiten.letzter().mitNaechstem = MitNaechsterZeile(static_cast<int>(i), static_cast<int>(zeilen.size()));
    }
}

}  // namespace kelmo::bericht
