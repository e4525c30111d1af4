// Fixed content of the questionnaire: the 54 statements, the answer scale
// and the nine categories. All texts are UTF-8; every blank and hyphen
// belongs to the text.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kelmo {

constexpr int AnzahlAussagen = 54;
constexpr int AussagenProTeil = 27;
constexpr int AnzahlStufen = 5;
constexpr int AnzahlBereiche = 9;
constexpr int AussagenProBereich = 6;

struct TAussage {
    const char* Zeile1;
    const char* Zeile2;  // "" when the statement has one line only
    int Bereich;
};

struct TAntwortstufe {
    const char* Antworttext;
    int Punkte;
};

struct TBereich {
    const char* Knopftext;
    const char* Fenstertitel;
    const char* Achsentext;  // may hold one line break, the single character 13
    const char* Bildendung;
};

// Index n - 1 holds statement n.
extern const std::array<TAussage, AnzahlAussagen> Aussagen;
// Index i holds answer index i.
extern const std::array<TAntwortstufe, AnzahlStufen> Antwortstufen;
// Index k - 1 holds category k.
extern const std::array<TBereich, AnzahlBereiche> Bereiche;

// Lookups; callers pass numbers in range.
const TAussage& Aussage(int n);              // n = 1..54
const TAntwortstufe& Antwortstufe(int i);    // i = 0..4
const TBereich& BereichNr(int k);            // k = 1..9
int BereichVon(int n);                       // ((n - 1) mod 9) + 1
std::array<int, AussagenProBereich> AussagenVon(int k);  // k, k + 9, ..., k + 45
int TeilVon(int n);                          // 1 or 2
int ZeileVon(int n);                         // row on its page, 1..27
int AussageVon(int teil, int zeile);         // inverse of TeilVon/ZeileVon

// The detail windows of the evaluation show statement 27 on one line and
// give only statements 4, 16, 17 and 33 a second line.
const char* DetailZeile1(int n);
bool DetailMitZeile2(int n);

// The statement as one sentence, as a screen reader should read it: both
// lines joined, a word split at the line end ("verfüg-", "Zeit-") joined
// again, a dash between blanks kept, the repeated tail of 17 and 30 once.
std::string Vorlesetext(int n);

}  // namespace kelmo
