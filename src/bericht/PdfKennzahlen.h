// Figures the report's pages show beyond the evaluation's own scores: a
// person's strengths and fields to work on, the overall value, a group's
// spread, and the one rounding rule every printed figure follows. Only
// numbers taken from the answers (and the sentences that explain them);
// nothing here paints.
#pragma once

#include "Personen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kelmo::bericht {

// Every figure is computed from the whole-number percentages without any
// rounding in between, once, and rounded once where it is printed: to
// `stellen` decimals, a half away from zero (5.75 is 5.8, -5.75 is -5.8).
// A value within 1e-7 of a half is a half: the figures are fractions of
// whole numbers, whose true halves floating arithmetic may miss by a bit.
double Gerundet(double wert, int stellen);

// How to read the values, in a few sentences: for a person's first page,
// or (`gruppe`) for the group's.
QString Skalenerklaerung(bool gruppe);

// The answered statements of category k (1..9), 0..6.
int BeantwortetIn(const Person& person, int k);

// A person's overall value: the mean of the nine category percentages.
double Gesamtwert(const Person& person);

// A category picked for a person, with the statements of it whose answer
// is the highest (a strength) or the lowest (a field to work on) of the
// answers given there, and those it has without an answer, which count 0
// points and lower its value.
struct Auswahl {
    int bereich = 0;  // 1..9
    double prozent = 0;
    std::vector<int> aussagen;      // statement numbers, ascending
    std::vector<int> unbeantwortet;  // statement numbers, ascending
};

// Strengths and fields to work on: at most three categories each, never
// one in both, picked among the categories with an answered statement (a
// category with none is no evidence of either; `ohneAntwort` names them).
// Strengths are the highest values, fields the lowest (on a tie the lower
// category number first), and every strength lies above every field; with
// fewer than six such categories each list takes at most half of them.
// Where the values do not allow that, because all are equal or a run of
// equal values reaches into both lists, the categories of that run stand
// in neither list and `hinweis` says so in one sentence; it also says when
// no statement at all, or those of one category only, are answered.
struct Einordnung {
    std::vector<Auswahl> staerken;      // highest first
    std::vector<Auswahl> felder;        // lowest first
    std::vector<int> ebensoHoch;        // as high as the last strength, but beyond the three
    std::vector<int> ebensoNiedrig;     // as low as the last field, but beyond the three
    std::vector<int> ohneAntwort;       // categories with none of their statements answered
    QString hinweis;                    // empty when the lists are all there is to say
    QString ohneAntwortHinweis;         // which categories stand in neither list for want of answers, and why
};
Einordnung EinordnungVon(const Person& person);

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

// The statements (1..54) with the largest counts (statement n at n - 1),
// largest first, ties by the lower number, at most `anzahl`, none with a
// count of 0; `ebenso` gets those beyond the list at the count of its last.
std::vector<int> Spitze(const std::array<int, AnzahlAussagen>& zahl, int anzahl, std::vector<int>& ebenso);

// Statements by the share of "fast nie" and "nur selten" among all people
// of the group, largest first (ties: lower number), at most `anzahl`;
// statements nobody answered that low are left out. `ebenso` are the
// statements beyond the list at the same share as its last one.
struct NiedrigeAussage {
    int aussage = 0;
    int anzahl = 0;   // people answering one of the two
    double anteil = 0;  // in %
};
struct NiedrigeListe {
    std::vector<NiedrigeAussage> aussagen;
    std::vector<int> ebenso;
};
NiedrigeListe NiedrigBeantwortet(const Gruppe& gruppe, int anzahl);

// The order of the rows in the table of who stands where: by name (German
// order, numbers by value, so "Person 2" before "Person 10"), by overall
// value or by the weakest category, the lowest first; ties by name.
enum class Sortierung { Name, Gesamt, Schwaechster };
std::vector<int> Reihenfolge(const QList<const Person*>& personen, const QStringList& namen, Sortierung sortierung);

}  // namespace kelmo::bericht
