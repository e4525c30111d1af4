/*
 * Derives the report's figures from scored answers, keeping no state between calls. For a person,
 * the categories are ranked by percentage and the statements with the extreme answer are collected
 * for the first three; one flag switches between strengths and fields to work on. For a group,
 * each person goes into the sums and into one list of percentages per category, which yield the
 * ranking and the spread. The low answers are then read from such finished sums.
 */
#include "PdfKennzahlen.h"

#include <algorithm>
#include <numeric>

namespace kelmo::bericht {

namespace {

std::array<int, AnzahlBereiche> bereicheNach(const std::array<double, AnzahlBereiche>& werte, bool absteigend)
{
    std::array<int, AnzahlBereiche> k{};
    std::iota(k.begin(), k.end(), 1);
    // The numbers start out ascending and the sort is stable, so equal values keep the lower
    // number first in both directions.
    std::stable_sort(k.begin(), k.end(), [&](int a, int b) {
        return absteigend ? werte[a - 1] > werte[b - 1] : werte[a - 1] < werte[b - 1];
    });
    return k;
}

std::array<Auswahl, 3> auswahl(const Person& person, bool staerken)
{
    const auto reihe = bereicheNach(person.prozent, staerken);
    std::array<Auswahl, 3> ergebnis;
    for (int i = 0; i < 3; ++i) {
        Auswahl& a = ergebnis[i];
        a.bereich = reihe[i];
        a.prozent = person.prozent[a.bereich - 1];
        int grenze = -1;
        for (int n : AussagenVon(a.bereich)) {
            const std::int32_t antwort = person.antwort[n - 1];
            if (antwort < 0 || antwort >= AnzahlStufen)
                continue;
            // A more extreme answer discards what was collected, an equal one joins it: for
            // strengths, answers 0, 1, 0, 1 leave the second and fourth statement. While grenze is
            // -1 no valid answer has been seen.
            if (grenze < 0 || (staerken ? antwort > grenze : antwort < grenze)) {
                grenze = antwort;
                a.aussagen.clear();
            }
            if (antwort == grenze)
                a.aussagen.push_back(n);
        }
    }
    return ergebnis;
}

// Needs at least one value, sorted ascending; size() - 1 would wrap around on an empty list. For
// 10, 20, 30, 40 and q = 0.25 the position is 0.75, which gives 10 + 10 * 0.75 = 17.5.
double anteil(const std::vector<double>& sortiert, double q)
{
    const double stelle = q * static_cast<double>(sortiert.size() - 1);
    const auto unten = static_cast<std::size_t>(stelle);
    const std::size_t oben = std::min(unten + 1, sortiert.size() - 1);
    return sortiert[unten] + (sortiert[oben] - sortiert[unten]) * (stelle - static_cast<double>(unten));
}

}  // namespace

std::array<Auswahl, 3> Staerken(const Person& person)
{
    return auswahl(person, true);
}

std::array<Auswahl, 3> Entwicklungsfelder(const Person& person)
{
    return auswahl(person, false);
}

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

std::vector<NiedrigeAussage> NiedrigBeantwortet(const Gruppe& gruppe, int anzahl)
{
    std::vector<NiedrigeAussage> liste;
    // Without people there is no share to work out, and the division below would be by zero.
    if (gruppe.personen == 0)
        return liste;
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const int niedrig = gruppe.anzahl[n - 1][0] + gruppe.anzahl[n - 1][1];
        if (niedrig > 0)
            liste.push_back({n, niedrig, 100.0 * niedrig / gruppe.personen});
    }
    // All shares have the same divisor, so ordering by count orders by share as well.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const NiedrigeAussage& a, const NiedrigeAussage& b) { return a.anzahl > b.anzahl; });
    liste.resize(std::min<std::size_t>(liste.size(), static_cast<std::size_t>(anzahl)));
    return liste;
}

}  // namespace kelmo::bericht
