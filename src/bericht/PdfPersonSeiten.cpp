/*
 * Lays out one person's part of the report as a sequence of blocks, each given to `g.seiten` as a
 * height and a function that paints it. PersonSeiten sets the order: title, chart of the
 * categories, strengths and fields, the worksheet if wanted, then every answer. Heights are worked
 * out apart from the painting, so each height function has to add up exactly what its painting
 * counterpart uses. The painting functions refer to `g` and the person, which must both outlive
 * them, and copy the local values they need.
 */
#include "PdfPersonSeiten.h"

#include "PdfKennzahlen.h"
#include "bewertung.h"

#include <QPainter>
#include <algorithm>

namespace kelmo::bericht {

namespace {

// Columns of a statement row: number, sentence, answer, bar, figure.
constexpr qreal NrB = pt(20), AntwortB = pt(80), BalkenB = pt(70), ZahlB = pt(36), Luft = pt(8);
// Space added to each statement's text height, wherever rows are measured or painted. AussageZeile
// starts its text 3.5 pt down, half of this, so a change here belongs there too.
constexpr qreal ZeileLuft = pt(7);

// A band for a picked category, then its statements with the highest or
// lowest answer, and those without an answer, which lower its value:
// painted from the top; and their height.
constexpr qreal OhneAntwortH = pt(14);

// Needs at least one number, which the callers ensure: 3, 12, 21 becomes "3, 12 und 21", and a
// single one takes the singular.
QString ohneAntwortText(const std::vector<int>& nummern)
{
    QStringList zahlen;
    for (int n : nummern)
        zahlen << QString::number(n);
    const QString liste = zahlen.size() == 1 ? zahlen.front()
                                             : zahlen.mid(0, zahlen.size() - 1).join(QStringLiteral(", "))
                                                   + QStringLiteral(" und ") + zahlen.back();
    return QStringLiteral("Ohne Antwort, mit 0 Punkten im Wert: %1 %2.")
        .arg(zahlen.size() == 1 ? QStringLiteral("Aussage") : QStringLiteral("Aussagen"), liste);
}

// Must match auswahlMalen step by step. The 22 pt stand for the band and the 4 pt gap below it; if
// the painting grows without this sum, the block runs into the next one.
qreal auswahlHoehe(Gestalt& g, const Auswahl& a)
{
    const auto& hoehen = AussageHoehen(g);
    qreal h = pt(22);
    for (int n : a.aussagen)
        h += hoehen[n - 1] + ZeileLuft;
    return a.unbeantwortet.empty() ? h : h + OhneAntwortH;
}

void auswahlMalen(Gestalt& g, QPainter& p, const Person& person, const Auswahl& a)
{
    const auto& hoehen = AussageHoehen(g);
    qreal y = BereichsKopf(g, p, a.bereich, BandWert(person, a.bereich)) + pt(4);
    for (int n : a.aussagen) {
        // AussageZeile paints from the origin, so the painter is moved to the row and put back;
        // otherwise the shifts would add up.
        p.save();
        p.translate(0, y);
        AussageZeile(g, p, hoehen[n - 1] + ZeileLuft, n, person.antwort[n - 1]);
        p.restore();
        y += hoehen[n - 1] + ZeileLuft;
    }
    if (!a.unbeantwortet.empty()) {
        p.setFont(AussageSchrift());
        p.setPen(farbe::Grau);
        g.text(p, QRectF(NrB + Luft, y, g.breite - NrB - Luft, OhneAntwortH), Qt::AlignLeft | Qt::AlignVCenter,
               ohneAntwortText(a.unbeantwortet));
    }
}

void auswahlBlock(Gestalt& g, const Person& person, const Auswahl& a)
{
    // `a` is copied into the function because it belongs to an Einordnung that is local to
    // StaerkenUndFelder and gone when that returns. The extra 8 pt are the gap to the next block.
    g.seiten.neu(auswahlHoehe(g, a) + pt(8), [=, &g, &person](QPainter& p) { auswahlMalen(g, p, person, a); });
}

// A sentence in the text's own size and colour, not a grey note.
void Satz(Gestalt& g, const QString& text)
{
    Absatz(g, text, Schrift(10), Qt::black, pt(8));
}

QString bereichsListe(const std::vector<int>& bereiche)
{
    QStringList namen;
    for (int k : bereiche)
        namen << QStringLiteral("%1 %2").arg(k).arg(BereichName(k));
    return namen.join(QStringLiteral(", "));
}

// One of the two lists: heading, what it holds, each category with its
// statements, and those as high (or low) as its last one.
void liste(Gestalt& g, const Person& person, const std::vector<Auswahl>& auswahl, const std::vector<int>& ebenso,
           bool staerken, const QString& hinweis)
{
    Ueberschrift(g, staerken ? QStringLiteral("Ihre Stärken") : QStringLiteral("Ihre Entwicklungsfelder"));
    if (!hinweis.isEmpty())
        Satz(g, hinweis);
    if (auswahl.empty())
        return;
    // Indexed by the size of the list, which EinordnungVon limits to three. Sizes 0 and 1 never
    // get here: the first has returned, the second has a sentence of its own. The trailing blank
    // belongs to the word.
    static const char* const anzahl[] = {"", "", "zwei ", "drei "};
    const QString was = staerken ? QStringLiteral("höchsten") : QStringLiteral("niedrigsten");
    Hinweis(g, (auswahl.size() == 1 ? QStringLiteral("Der Bereich mit dem %1 Wert").arg(was)
                                    : QStringLiteral("Die %1Bereiche mit den %2 Werten")
                                          .arg(QString::fromUtf8(anzahl[auswahl.size()]), was))
                   + QStringLiteral(", darunter die Aussagen mit Ihrer %1 Antwort in diesem Bereich.").arg(was));
    for (const Auswahl& a : auswahl)
        auswahlBlock(g, person, a);
    // The categories in `ebenso` share one value, so the first stands for all of them.
    if (!ebenso.empty())
        Nachsatz(g, QStringLiteral("Ebenso %1 (%2): %3.")
                       .arg(staerken ? QStringLiteral("hoch") : QStringLiteral("niedrig"),
                            Prozent(person.prozent[ebenso.front() - 1]), bereichsListe(ebenso)));
}

}  // namespace

// A fully answered category shows its bare value; otherwise the count goes in front, as in "4 von
// 6 beantwortet · ", the mark Skalenerklaerung tells the reader about.
QString BandWert(const Person& person, int k)
{
    const QString wert = Prozent(person.prozent[k - 1]);
    const int beantwortet = BeantwortetIn(person, k);
    return beantwortet == AussagenProBereich
        ? wert
        : QStringLiteral("%1 von %2 beantwortet · %3").arg(beantwortet).arg(AussagenProBereich).arg(wert);
}

void StaerkenUndFelder(Gestalt& g, const Person& person)
{
    const Einordnung e = EinordnungVon(person);
    // Both lists are empty when nothing or only one category is answered, or when all answered
    // ones are equal. `hinweis` is set in each of these cases, so the shared heading never stands
    // alone.
    if (e.staerken.empty() && e.felder.empty()) {
        Ueberschrift(g, QStringLiteral("Ihre Stärken und Entwicklungsfelder"));
        Satz(g, e.hinweis);
        if (!e.ohneAntwortHinweis.isEmpty())
            Satz(g, e.ohneAntwortHinweis);
        return;
    }
    // The sentence on values that do not separate goes under the first
    // heading whose list it explains; the one on categories without an
    // answer under the fields, which is where they would read as weak.
    liste(g, person, e.staerken, e.ebensoHoch, true, e.staerken.empty() ? e.hinweis : QString());
    // Without strengths the sentence already stands under the first heading, and repeating it here
    // would print it twice. The two sentences are joined by a blank only when both exist.
    const QString felderHinweis = e.staerken.empty() ? QString() : e.hinweis;
    liste(g, person, e.felder, e.ebensoNiedrig, false,
          felderHinweis.isEmpty() || e.ohneAntwortHinweis.isEmpty()
              ? felderHinweis + e.ohneAntwortHinweis
              : felderHinweis + QLatin1Char(' ') + e.ohneAntwortHinweis);
}

QFont AussageSchrift()
{
    return Schrift(9);
}

// What the fixed columns leave: 20 + 80 + 70 + 36 pt and three gaps of 8 pt make 230 pt, so a
// width of 500 pt leaves 270 pt for the sentence. There is no fourth gap, as the figure's box
// begins right at the end of the bar.
qreal AussageTextBreite(qreal breite)
{
    return breite - NrB - AntwortB - BalkenB - ZahlB - 3 * Luft;
}

// Measured with the font and width AussageZeile paints with; if they differed, sentences would
// wrap into more lines than their row holds. Statement n is at n - 1.
const std::array<qreal, AnzahlAussagen>& AussageHoehen(Gestalt& g)
{
    return g.aussagenHoehen(AussageSchrift(), AussageTextBreite(g.breite), pt(11));
}

void AussageZeile(Gestalt& g, QPainter& p, qreal hoehe, int n, std::int32_t antwort)
{
    const qreal breite = g.breite;
    const auto [nummer, satzText] = AussageTeile(n);
    const qreal textB = AussageTextBreite(breite);
    const qreal oben = pt(3.5);
    // Without an answer the row is still complete, but its answer text and figure turn light grey.
    const bool gegeben = SpalteVon(antwort) < AnzahlStufen;
    p.setFont(AussageSchrift());
    p.setPen(Qt::black);
    g.text(p, QRectF(0, oben, NrB - pt(3), hoehe), Qt::AlignRight | Qt::AlignTop, nummer);
    qreal x = NrB + Luft;
    g.text(p, QRectF(x, oben, textB, hoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, satzText);
    x += textB + Luft;
    p.setPen(gegeben ? QColor(Qt::black) : farbe::Hellgrau);
    g.text(p, QRectF(x, oben, AntwortB, hoehe), Qt::AlignLeft | Qt::AlignTop, AntwortText(antwort));
    x += AntwortB + Luft;
    // The detail windows' value, held to 0..100 like their gauge.
    const int prozent = std::clamp<std::int32_t>(AussageProzent(antwort), 0, 100);
    const QRectF balken(x, oben + pt(1), BalkenB, pt(9));
    p.fillRect(balken, QColor(236, 240, 243));
    // The filled part is proportional to the value: 60 % fills 42 of the 70 pt.
    p.fillRect(QRectF(balken.left(), balken.top(), balken.width() * prozent / 100, balken.height()), farbe::Ruhig);
    p.setPen(gegeben ? QColor(Qt::black) : farbe::Hellgrau);
    g.text(p, QRectF(x + BalkenB, oben, ZahlB, pt(11)), Qt::AlignRight | Qt::AlignVCenter, Prozent(prozent));
}

void Arbeitsblatt(Gestalt& g, const Person& person)
{
    const Einordnung einordnung = EinordnungVon(person);
    const std::vector<Auswahl>& felder = einordnung.felder;
    const QFont erklaerung = Schrift(9);
    // An empty list of fields comes with a `hinweis` from EinordnungVon, so the introduction has
    // text in that case too.
    QString einleitung =
        felder.empty() ? einordnung.hinweis
        : felder.size() == 1
            ? QStringLiteral("Ihr Entwicklungsfeld aus dieser Auswertung mit Ihrem Wert, darunter die Aussagen mit "
                             "Ihrer niedrigsten Antwort in diesem Bereich, und Platz für Ihre nächsten Schritte.")
            : QStringLiteral("Ihre %1 Entwicklungsfelder aus dieser Auswertung mit Ihren Werten, darunter die Aussagen "
                             "mit Ihrer niedrigsten Antwort in jedem Bereich, und Platz für Ihre nächsten Schritte.")
                  .arg(felder.size() == 2 ? QStringLiteral("zwei") : QStringLiteral("drei"));
    if (!einordnung.ohneAntwortHinweis.isEmpty())
        einleitung += QLatin1Char(' ') + einordnung.ohneAntwortHinweis;
    // Typeset before the pages are divided, because its height decides where the first field can
    // begin.
    const auto einleitungSatz = g.texte.setzen(erklaerung, einleitung, g.breite);
    constexpr qreal TitelH = pt(32), Zeilenabstand = pt(24), Abstand = pt(14);
    constexpr int MindestLinien = 3;
    const qreal seite = g.seiten.nutzhoehe();
    // The fields on as few pages as hold each with three lines at least:
    // three with many statements go on over a second page rather than
    // below the footer.
    struct Blatt {
        qreal oben;
        std::vector<Auswahl> felder;
    };
    std::vector<Blatt> blaetter{{TitelH + einleitungSatz->hoehe() + pt(10), {}}};
    qreal belegt = blaetter.back().oben;
    for (const Auswahl& a : felder) {
        // A field counts with its least number of lines. On a 700 pt page starting at 100, fields
        // of 260 pt each reach 360, then 634; the third would need 908 and opens a new page. The
        // first field on a page is placed without this test, so no page is left empty for a tall
        // one.
        const qreal h = auswahlHoehe(g, a) + MindestLinien * Zeilenabstand;
        if (!blaetter.back().felder.empty()) {
            if (belegt + Abstand + h > seite) {
                blaetter.push_back({TitelH, {}});
                belegt = TitelH;
            } else {
                belegt += Abstand;
            }
        }
        blaetter.back().felder.push_back(a);
        belegt += h;
    }
    for (std::size_t b = 0; b < blaetter.size(); ++b) {
        const Blatt& blatt = blaetter[b];
        // Each page is the worksheet's alone: what its fields leave free is
        // shared out evenly as lines to write on, down to the page's foot.
        const int abschnitte = std::max<int>(static_cast<int>(blatt.felder.size()), 1);
        // With a 700 pt page starting at 100 and two fields of 150 pt, 700 - 100 - 14 - 300 = 286
        // remain, 143 each. That holds five lines at 24 pt, which are then spread to 28.6 pt so
        // that the last one meets the foot of the page. Without fields, one section takes all the
        // room.
        qreal frei = seite - blatt.oben - (abschnitte - 1) * Abstand;
        for (const Auswahl& a : blatt.felder)
            frei -= auswahlHoehe(g, a);
        const qreal raum = frei / abschnitte;
        const int linien = std::max(MindestLinien, static_cast<int>(raum / Zeilenabstand));
        const qreal zeile = raum / linien;
        const bool erstes = b == 0;
        // `blatt` is a reference, but capturing it by value copies the page's contents; `blaetter`
        // is gone once this function returns.
        g.seiten.neu(seite, [=, &g, &person, breite = g.breite](QPainter& p) {
            p.setFont(Schrift(13, true));
            p.setPen(farbe::Marine);
            g.text(p, QRectF(0, pt(10), breite, pt(18)), Qt::AlignLeft | Qt::AlignVCenter,
                   erstes ? QStringLiteral("Meine nächsten Schritte")
                          : QStringLiteral("Meine nächsten Schritte (Fortsetzung)"));
            if (erstes) {
                p.setPen(farbe::Grau);
                const QRectF feld(0, TitelH, breite, einleitungSatz->hoehe());
                einleitungSatz->malen(p, feld, Qt::AlignLeft | Qt::AlignTop);
                Textsatz::pruefen(*einleitungSatz, einleitung, feld);
            }
            qreal y = blatt.oben;
            // Shares `y` with the loop below and moves it past the lines and the gap. Counting
            // from 1 leaves one spacing free above the first line. The pen is set each time
            // because auswahlMalen changes it.
            const auto linienMalen = [&]() {
                p.setPen(QPen(farbe::Linie, pt(0.6)));
                for (int i = 1; i <= linien; ++i)
                    p.drawLine(QPointF(0, y + i * zeile), QPointF(breite, y + i * zeile));
                y += linien * zeile + Abstand;
            };
            if (blatt.felder.empty())
                linienMalen();
            for (const Auswahl& a : blatt.felder) {
                p.save();
                p.translate(0, y);
                auswahlMalen(g, p, person, a);
                p.restore();
                y += auswahlHoehe(g, a);
                linienMalen();
            }
        }, Block::Beginn::NeueSeite);
    }
}

void PersonSeiten(Gestalt& g, const Person& person, const PersonKopf& kopf)
{
    g.seiten.abschnitt(kopf.name);
    QStringList zeilen;
    // Only the file and its date are dropped for an anonymous report; `kopf.name` is printed
    // either way and must already be the name to show.
    if (!kopf.anonym)
        zeilen << QStringLiteral("Datei: %1 · Stand: %2")
                      .arg(Dateiangabe(person.datei), Datum(person.stand));
    zeilen << QStringLiteral("Gesamtwert: %1 (Mittelwert der neun Bereiche)").arg(Prozent(Gesamtwert(person), 1));
    zeilen << QStringLiteral("%1 von %2 Aussagen beantwortet · Teil 1 %3 · Teil 2 %4")
                  .arg(person.beantwortet())
                  .arg(AnzahlAussagen)
                  .arg(person.teil1Fertig ? QStringLiteral("bearbeitet") : QStringLiteral("nicht bearbeitet"),
                       person.teil2Fertig ? QStringLiteral("bearbeitet") : QStringLiteral("nicht bearbeitet"));
    TitelBlock(g, QStringLiteral("KELMO-Auswertung · Ziel- und Zeitmanagement"), kopf.name, zeilen);
    // Applies to the block added last, so it has to follow the title directly.
    g.seiten.letzter().lesezeichen = kopf.name;

    Ueberschrift(g, QStringLiteral("Ihre Werte in den neun Bereichen"));
    Hinweis(g, Skalenerklaerung(false));
    Balkenbild bild{person.prozent, kopf.gruppenMittel};
    for (int k = 1; k <= AnzahlBereiche; ++k)
        bild.beantwortet[k - 1] = BeantwortetIn(person, k);
    g.seiten.neu(BalkenbildHoehe() + pt(6), [bild, &g](QPainter& p) {
        BalkenbildMalen(g, p, bild);
    });

    StaerkenUndFelder(g, person);
    if (kopf.arbeitsblatt)
        Arbeitsblatt(g, person);

    Ueberschrift(g, QStringLiteral("Ihre Antworten im Einzelnen"));
    const auto& hoehen = AussageHoehen(g);
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        const auto nummern = AussagenVon(k);
        // The same 22 pt for band and gap as in auswahlHoehe, 8 pt of space below, and the rows
        // exactly as the function beneath advances through them.
        qreal h = pt(22) + pt(8);
        for (int n : nummern)
            h += hoehen[n - 1] + ZeileLuft;
        // `hoehen` is captured by reference and means the array obtained from `g`, not a local
        // copy; the other locals are copied.
        g.seiten.neu(h, [=, &g, &person, &hoehen, breite = g.breite](QPainter& p) {
            qreal y = BereichsKopf(g, p, k, BandWert(person, k)) + pt(4);
            for (int j = 0; j < AussagenProBereich; ++j) {
                const int n = nummern[j];
                const qreal zeile = hoehen[n - 1] + ZeileLuft;
                // Shades the second, fourth and sixth row, before the text, which the fill would
                // otherwise cover.
                if (j % 2 == 1)
                    p.fillRect(QRectF(0, y, breite, zeile), farbe::Streifen);
                p.save();
                p.translate(0, y);
                AussageZeile(g, p, zeile, n, person.antwort[n - 1]);
                p.restore();
                y += zeile;
            }
        });
    }
    g.seiten.letzter().schritt = true;
}

}  // namespace kelmo::bericht
