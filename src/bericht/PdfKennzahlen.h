// Figures the report's pages show beyond the evaluation's own scores: a
// person's strongest and weakest categories, and a group's spread. Only
// numbers taken from the answers; nothing here paints.
#pragma once

#include "Personen.h"

#include <QList>
#include <array>
#include <vector>

namespace kelmo::bericht {

// A category picked for a person, with the statements of it whose answer
// is the highest (a strength) or the lowest (a field to work on) of the
// answers given there; empty when none of its statements was answered.
struct Auswahl {
    int bereich = 0;  // 1..9
    double prozent = 0;
    std::vector<int> aussagen;  // statement numbers, ascending
};

// The three categories with the highest and the three with the lowest
// percentage; on a tie the lower category number comes first.
std::array<Auswahl, 3> Staerken(const Person& person);
std::array<Auswahl, 3> Entwicklungsfelder(const Person& person);

// Lowest, quartiles, median, highest and mean of some values. Quartiles
// interpolate between neighbouring values, as spreadsheets' QUARTILE.INC does.
struct Verteilung {
    double niedrigst = 0, q1 = 0, median = 0, q3 = 0, hoechst = 0, mittel = 0;
};
Verteilung VerteilungVon(std::vector<double> werte);

// The figures of the people that make up the group's figures.
struct Gruppenbild {
    Gruppe summen;                                      // counts and means
    std::array<Verteilung, AnzahlBereiche> verteilung{};
    std::array<int, AnzahlBereiche> rangfolge{};       // categories by mean, lowest first (ties: lower number)
};
Gruppenbild GruppenbildAus(const QList<const Person*>& personen);

// Statements by the share of "fast nie" and "nur selten" among all people
// of the group, largest first (ties: lower number), at most `anzahl`;
// statements nobody answered that low are left out.
struct NiedrigeAussage {
    int aussage = 0;
    int anzahl = 0;   // people answering one of the two
    double anteil = 0;  // in %
};
std::vector<NiedrigeAussage> NiedrigBeantwortet(const Gruppe& gruppe, int anzahl);

}  // namespace kelmo::bericht
