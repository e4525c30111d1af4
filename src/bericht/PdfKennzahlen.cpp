/*
 * Turns people's answers and category percentages into the figures and sentences the report
 * prints. For one person, EinordnungVon ranks the answered categories in both directions and
 * attaches the statements behind each choice. For a group, GruppenbildAus collects the values per
 * category for their spread and ranks the means, while other functions order statements by low
 * answers and people by row. No state is kept between calls. Categories and statements count from
 * 1 but the arrays from 0, hence the many `- 1`.
 */
#include "PdfKennzahlen.h"

#include "PdfGestalt.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelmo::bericht {

namespace {

// Categories by value, ties by the lower number.
std::array<int, AnzahlBereiche> bereicheNach(const std::array<double, AnzahlBereiche>& werte, bool absteigend)
{
    // The numbers start ascending and the sort is stable, so ties keep the lower number first in
    // both directions. One order is therefore not the other reversed: 70, 70, 50 gives 1, 2, 3
    // falling and 3, 1, 2 rising.
    std::array<int, AnzahlBereiche> k{};
    std::iota(k.begin(), k.end(), 1);
    std::stable_sort(k.begin(), k.end(), [&](int a, int b) {
        return absteigend ? werte[a - 1] > werte[b - 1] : werte[a - 1] < werte[b - 1];
    });
    return k;
}

// The category with its statements of the highest (`staerke`) or lowest answer.
Auswahl auswahl(const Person& person, int bereich, bool staerke)
{
    Auswahl a;
    a.bereich = bereich;
    a.prozent = person.prozent[bereich - 1];
    // -1 means no usable answer yet. A better answer clears the list and an equal one joins it:
    // for a strength, the answers 2, 4, 3, 4 leave the second and the fourth statement.
    int grenze = -1;
    for (int n : AussagenVon(bereich)) {
        const std::int32_t antwort = person.antwort[n - 1];
        if (SpalteVon(antwort) == KeineAntwortSpalte)
            a.unbeantwortet.push_back(n);
        // Anything outside the answer steps must not compete: a negative value would pass as the
        // lowest answer and be confused with the mark -1.
        if (antwort < 0 || antwort >= AnzahlStufen)
            continue;
        if (grenze < 0 || (staerke ? antwort > grenze : antwort < grenze)) {
            grenze = antwort;
            a.aussagen.clear();
        }
        if (antwort == grenze)
            a.aussagen.push_back(n);
    }
    return a;
}

QString zahlwort(int n)
{
    static const char* const woerter[] = {"null", "ein", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht",
                                          "neun"};
    return n >= 0 && n <= 9 ? QString::fromUtf8(woerter[n]) : QString::number(n);
}

QString grossAnfang(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Interpolates at position q * (n - 1): for 20, 40, 60, 80 and q = 0.25 that is 0.75, so 35. The
// values must be sorted and not empty, as size() - 1 would wrap around at 0; VerteilungVon sees to
// both. `oben` is capped for a single value and for q = 1.
double anteil(const std::vector<double>& sortiert, double q)
{
    const double stelle = q * static_cast<double>(sortiert.size() - 1);
    const auto unten = static_cast<std::size_t>(stelle);
    const std::size_t oben = std::min(unten + 1, sortiert.size() - 1);
    return sortiert[unten] + (sortiert[oben] - sortiert[unten]) * (stelle - static_cast<double>(unten));
}

}  // namespace

double Gerundet(double wert, int stellen)
{
    const double faktor = std::pow(10.0, stellen);
    const double y = wert * faktor;
    // Measuring from the floor finds halves on both sides of zero: 57.5 has floor 57 and goes to
    // 58, -57.5 has floor -58 and goes there. std::round alone would take 57.49999999 down to 57.
    const double unten = std::floor(y);
    double ganz;
    if (std::abs(y - unten - 0.5) < 1e-7)
        ganz = y >= 0 ? unten + 1 : unten;  // a half, away from zero
    else
        ganz = std::round(y);
    return ganz / faktor + 0.0;  // + 0.0: no "-0"
}

QString Skalenerklaerung(bool gruppe)
{
    // The two answer words come from the scale, but points, statement count and percentages are
    // written out and must be changed along with it.
    const QString nie = QString::fromUtf8(Antwortstufe(0).Antworttext);
    const QString immer = QString::fromUtf8(Antwortstufe(AnzahlStufen - 1).Antworttext);
    QString text = QStringLiteral(
        "So sind die Werte zu lesen: Jede Antwort zählt 1 Punkt („%1“) bis 5 Punkte („%2“); ein Bereich hat "
        "sechs Aussagen, seine höchstens 30 Punkte sind 100 %. Sind alle sechs beantwortet, liegt der Wert "
        "zwischen 20 % (alle „%1“) und 100 % (alle „%2“). Eine Aussage ohne Antwort zählt 0 Punkte und senkt "
        "den Wert; ein solcher Bereich ist mit „4 von 6 beantwortet“ markiert.")
                       .arg(nie, immer);
    if (gruppe)
        text += QStringLiteral(" Die Werte der Gruppe sind Mittelwerte der Personen.");
    return text;
}

int BeantwortetIn(const Person& person, int k)
{
    int n = 0;
    for (int a : AussagenVon(k))
        n += SpalteVon(person.antwort[a - 1]) < AnzahlStufen ? 1 : 0;
    return n;
}

// Divides by all categories, answered or not: eight at 90 and one at 0 give 80.
double Gesamtwert(const Person& person)
{
    return std::accumulate(person.prozent.begin(), person.prozent.end(), 0.0) / AnzahlBereiche;
}

Einordnung EinordnungVon(const Person& person)
{
    Einordnung e;
    const auto& wert = person.prozent;
    // Only categories with an answer take part: 0 % for want of answers
    // says nothing about a strength or a weakness.
    std::vector<int> hoch, tief;
    // `hoch` and `tief` hold the same categories in opposite orders. Those without an answer are
    // noted in the second pass only, or they would be listed twice.
    for (int k : bereicheNach(wert, true))
        if (BeantwortetIn(person, k) > 0)
            hoch.push_back(k);
    for (int k : bereicheNach(wert, false))
        (BeantwortetIn(person, k) > 0 ? tief : e.ohneAntwort).push_back(k);
    std::sort(e.ohneAntwort.begin(), e.ohneAntwort.end());
    const int bewertbar = static_cast<int>(hoch.size());
    if (bewertbar == 0) {
        e.hinweis = QStringLiteral("Keine der %1 Aussagen ist beantwortet: Ohne Antworten zeigt die Auswertung "
                                   "weder Stärken noch Entwicklungsfelder.")
                        .arg(AnzahlAussagen);
        return e;
    }
    if (!e.ohneAntwort.empty()) {
        QStringList namen;
        for (int k : e.ohneAntwort)
            namen << QStringLiteral("%1 %2").arg(k).arg(BereichName(k));
        e.ohneAntwortHinweis = QStringLiteral("Weder Stärke noch Entwicklungsfeld, weil keine %1 Aussagen "
                                              "beantwortet ist: %2.")
                                   .arg(e.ohneAntwort.size() == 1 ? QStringLiteral("seiner") : QStringLiteral("ihrer"),
                                        namen.join(QStringLiteral(", ")));
    }
    if (bewertbar == 1) {
        e.hinweis = QStringLiteral("Nur in einem Bereich sind Aussagen beantwortet: Ohne einen zweiten zum Vergleich "
                                   "ist er weder Stärke noch Entwicklungsfeld.");
        return e;
    }
    const double hoechst = wert[hoch.front() - 1], niedrigst = wert[tief.front() - 1];
    // Once this case is gone, the highest value lies above the lowest, so at least one of the two
    // lists gets an entry below.
    if (hoechst == niedrigst) {
        const QString welche = bewertbar == AnzahlBereiche ? QStringLiteral("Alle neun Bereiche")
                               : bewertbar == 2           ? QStringLiteral("Beide Bereiche mit Antworten")
                                  : QStringLiteral("Alle %1 Bereiche mit Antworten").arg(zahlwort(bewertbar));
        e.hinweis = QStringLiteral("%1 haben denselben Wert (%2): Ihre Antworten heben keinen Bereich als Stärke "
                                   "oder als Entwicklungsfeld hervor.")
                        .arg(welche, Prozent(hoechst));
        return e;
    }
    // Three each, or half of fewer than six.
    const int drei = std::min(3, bewertbar / 2);
    // The last strength's and the last field's value: equal when a run of
    // equal values reaches into both lists.
    const double dritthoechst = wert[hoch[drei - 1] - 1], drittniedrigst = wert[tief[drei - 1] - 1];
    // Each list takes at most half, so the last strength is never below the last field, and not
    // separated means equal. 90, 80, four times 70, 60, 50, 40 separates at 70 and 60: three each,
    // the other three at 70 go to `ebensoHoch`. 90, 80, six times 70, 40 does not: two strengths,
    // one field, and six categories in neither list.
    const bool getrennt = dritthoechst > drittniedrigst;
    const double mitte = dritthoechst;
    for (int i = 0; i < bewertbar; ++i) {
        const int k = hoch[i];
        if (getrennt ? i < drei : wert[k - 1] > mitte)
            e.staerken.push_back(auswahl(person, k, true));
        else if (getrennt && wert[k - 1] == dritthoechst)
            e.ebensoHoch.push_back(k);
    }
    for (int i = 0; i < bewertbar; ++i) {
        const int k = tief[i];
        if (getrennt ? i < drei : wert[k - 1] < mitte)
            e.felder.push_back(auswahl(person, k, false));
        else if (getrennt && wert[k - 1] == drittniedrigst)
            e.ebensoNiedrig.push_back(k);
    }
    std::sort(e.ebensoHoch.begin(), e.ebensoHoch.end());
    std::sort(e.ebensoNiedrig.begin(), e.ebensoNiedrig.end());
    if (!getrennt) {
        const int gleichauf = bewertbar - static_cast<int>(e.staerken.size() + e.felder.size());
        e.hinweis = QStringLiteral("%1 Bereiche haben denselben Wert (%2) und zählen darum weder zu den Stärken "
                                   "noch zu den Entwicklungsfeldern.")
                        .arg(grossAnfang(zahlwort(gleichauf)), Prozent(mitte));
    }
    return e;
}

// Takes a copy because it sorts. Without values all figures stay 0, and neither anteil nor the
// division meets an empty list.
Verteilung VerteilungVon(std::vector<double> werte)
{
    Verteilung v;
    if (werte.empty())
        return v;
    std::sort(werte.begin(), werte.end());
    v.niedrigst = werte.front();
    v.hoechst = werte.back();
    v.q1 = anteil(werte, 0.25);
    v.median = anteil(werte, 0.5);
    v.q3 = anteil(werte, 0.75);
    v.mittel = std::accumulate(werte.begin(), werte.end(), 0.0) / static_cast<double>(werte.size());
    return v;
}

Gruppenbild GruppenbildAus(const QList<const Person*>& personen)
{
    Gruppenbild bild;
    std::array<std::vector<double>, AnzahlBereiche> werte;
    for (const Person* person : personen) {
        bild.summen.hinzu(*person);
        for (int k = 0; k < AnzahlBereiche; ++k)
            werte[k].push_back(person->prozent[k]);
    }
    std::array<double, AnzahlBereiche> mittel{};
    for (int k = 0; k < AnzahlBereiche; ++k) {
        bild.verteilung[k] = VerteilungVon(std::move(werte[k]));
        mittel[k] = bild.summen.mittel(k + 1);
    }
    bild.rangfolge = bereicheNach(mittel, false);
    return bild;
}

std::vector<int> Spitze(const std::array<int, AnzahlAussagen>& zahl, int anzahl, std::vector<int>& ebenso)
{
    std::vector<int> liste;
    for (int n = 1; n <= AnzahlAussagen; ++n)
        if (zahl[n - 1] > 0)
            liste.push_back(n);
    std::stable_sort(liste.begin(), liste.end(), [&](int a, int b) { return zahl[a - 1] > zahl[b - 1]; });
    // A negative `anzahl` counts as 0, and `behalten > 0` then prevents a read before the first
    // entry. Counts 5, 4, 4, 4, 2 with `anzahl` 3 keep statements 1, 2, 3 and put 4 into `ebenso`.
    // The list is cut after the loop, which reads beyond the cut.
    const auto behalten = std::min<std::size_t>(liste.size(), static_cast<std::size_t>(std::max(anzahl, 0)));
    for (std::size_t i = behalten; i < liste.size() && behalten > 0 && zahl[liste[i] - 1] == zahl[liste[behalten - 1] - 1];
         ++i)
        ebenso.push_back(liste[i]);
    std::sort(ebenso.begin(), ebenso.end());
    liste.resize(behalten);
    return liste;
}

NiedrigeListe NiedrigBeantwortet(const Gruppe& gruppe, int anzahl)
{
    NiedrigeListe ergebnis;
    if (gruppe.personen == 0)
        return ergebnis;
    std::array<int, AnzahlAussagen> niedrig{};
    for (int n = 0; n < AnzahlAussagen; ++n)
        niedrig[n] = gruppe.anzahl[n][0] + gruppe.anzahl[n][1];
    // All shares have the same divisor, the whole group, so ranking by count is ranking by share:
    // 2 of 8 people are 25 %. The people check above keeps that divisor from being 0.
    for (int n : Spitze(niedrig, anzahl, ergebnis.ebenso))
        ergebnis.aussagen.push_back({n, niedrig[n - 1], 100.0 * niedrig[n - 1] / gruppe.personen});
    return ergebnis;
}

std::vector<int> Reihenfolge(const QList<const Person*>& personen, const QStringList& namen, Sortierung sortierung)
{
    std::vector<int> reihe(static_cast<std::size_t>(personen.size()));
    std::iota(reihe.begin(), reihe.end(), 0);
    const auto schwaechster = [&](int i) {
        return *std::min_element(personen[i]->prozent.begin(), personen[i]->prozent.end());
    };
    const auto nachName = [&](int a, int b) { return NameVor(namen[a], namen[b]); };
    // The result holds indices into `personen`, to which `namen` must run parallel. A criterion
    // decides only where its values differ; people equal in name too keep the report's order, as
    // the sort is stable.
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        switch (sortierung) {
        case Sortierung::Name:
            break;
        case Sortierung::Gesamt:
            if (Gesamtwert(*personen[a]) != Gesamtwert(*personen[b]))
                return Gesamtwert(*personen[a]) < Gesamtwert(*personen[b]);
            break;
        case Sortierung::Schwaechster:
            if (schwaechster(a) != schwaechster(b))
                return schwaechster(a) < schwaechster(b);
            if (Gesamtwert(*personen[a]) != Gesamtwert(*personen[b]))
                return Gesamtwert(*personen[a]) < Gesamtwert(*personen[b]);
            break;
        }
        return nachName(a, b);
    });
    return reihe;
}

}  // namespace kelmo::bericht
