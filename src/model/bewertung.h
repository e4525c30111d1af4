// Scoring of a questionnaire: category totals and percentages, and the
// percentage of one statement. Shared by the evaluation and the report so
// both score alike: pure computation on a record (SummenVon), or on Daten
// and Summe for the evaluation's windows; no windows.
#pragma once

#include "katalog.h"

#include <array>
#include <cstdint>

namespace kelmo {

// Category totals, category k at index k - 1. All arithmetic on a total is
// modulo 65536. Zero until SummenBerechnen runs.
extern std::array<std::uint16_t, AnzahlBereiche> Summe;

struct TAntwortSatz;

// The nine category totals of a record, category k at index k - 1: a
// negative answer counts nothing, any other adds its index plus one, with no
// upper bound; only the low 16 bits of an answer take part, a total wraps.
std::array<std::uint16_t, AnzahlBereiche> SummenVon(const TAntwortSatz& satz);

// A category total as a percentage: times 100, divided by 30 and truncated.
// The divisor stays 30 however many statements were answered.
double ProzentAus(std::uint16_t summe);

// Overwrites all nine totals from Daten.Antwort: a negative answer counts
// nothing, any other adds its index plus one, with no upper bound.
void SummenBerechnen();

// Total of category c (1..9) times 100, divided by 30 and truncated. The
// divisor stays 30 however many statements were answered.
double BereichsProzent(int c);

// (a + 1) * 20 in 32-bit two's complement, wrapping, not clamped.
std::int32_t AussageProzent(std::int32_t a);

}  // namespace kelmo
