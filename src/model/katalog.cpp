/*
 * Holds the constant tables of the questionnaire and the arithmetic that ties statement numbers to
 * categories and to rows of the two pages. Statements are dealt to the categories in rotation, so
 * a category follows from the number alone and has to agree with the category stored in the table.
 * A statement's text is kept as up to two display lines; the detail functions choose what to show
 * of them, while Vorlesetext rebuilds a single sentence. Nothing here changes at run time, so
 * calls may come in any order.
 */
#include "katalog.h"

namespace kelmo {

// The last column runs from 1 to 9 six times, the same rotation BereichVon computes. SummenVon
// scores by BereichVon, so changing a category here alone would not move the statement's points. A
// hyphen ending a first line, and a blank before it, steer how Vorlesetext joins the lines.
const std::array<TAussage, AnzahlAussagen> Aussagen = {{
    {" 1. Meine Ziele beschreiben stark den beruflichen Bereich.", "", 1},
    {" 2. Aus Wünschen/Erwartungen habe ich Ergebnisse festgelegt.", "", 2},
    {" 3. Ich sammle regelmäßig Informationen.", "", 3},
    {" 4. Ich plane pro Woche meine Aufgaben unter Berücksichtigung meiner verfüg-", "     baren Kapazität.", 4},
    {" 5. Meine Störungskurve proTag, pro Woche ist mir bekannt.", "", 5},
    {" 6. Ich habe eine schriftliche Übersicht über alle Routineaufgaben pro Jahr.", "", 6},
    {" 7. Mein Ordnungssystem ist nach Wirkungsbereichen ausgerichtet.", "", 7},
    {" 8. Ich kann recht gut mit Niederlagen umgehen.", "", 8},
    {" 9. Ich gehe auf Menschen zu, ich tue den ersten Schritt.", "", 9},
    {"10. Meine Ziele habe ich schriftlich niedergelegt.", "", 1},
    {"11. Meine Ergebnisse sind konkret und fassbar beschrieben.", "", 2},
    {"12. Zum Sammeln von Informationen nutze ich moderne Medien, z.B. Internet.", "", 3},
    {"13. Für große Aufgaben stelle ich separate Erfolgs- bzw. Projektpläne auf.", "", 4},
    {"14. Die ABC-Analyse nutze ich zur geschickten Planung.", "", 5},
    {"15. Ich arbeite sehr intensiv mit Checklisten.", "", 6},
    {"16. Ich habe meinen Arbeitsplatz bewusst nach Griffbereich - Reichbereich - ", "Holbereich organisiert.", 7},
    {"17. Im Netz der Beziehungen gilt für mich der Grundsatz \"Geben und Nehmen soll ausgewogen sein\".", "soll ausgewogen sein\".", 8},
    {"18. Konflikte gehe ich gezielt und gekonnt an.", "", 9},
    {"19. Meine Ziele beschreiben stark den privaten und persönlichen Bereich.", "", 1},
    {"20. Mit meinen Ergebnissen kann ich mich sehr gut identifizieren.", "", 2},
    {"21. Ich ordne die Informationen nach Wirkungsbereichen.", "", 3},
    {"22. Pro Aufgabe ermittle ich den nötigen Zeitbedarf, um die Arbeit zu erledigen.", "", 4},
    {"23. Ich habe eine klare Vorstellung, was pro Woche zu tun ist.", "", 5},
    {"24. Ich habe meine Routineaufgaben kritisch angesehen und optimiert.", "", 6},
    {"25. Ich komme ohne Wiedervorlagesystem aus.", "", 7},
    {"26. Ich setze regelmäßig Entspannungstechniken ein.", "", 8},
    {"27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu ", "können.", 9},
    {"28. Pro Jahr verfolge ich fünf bis zehn konkrete Ziele.", "", 1},
    {"29. Meine Ergebnisse sind nach Wirkungsbereichen geordnet.", "", 2},
    {"30. Mit den Kreativitätstechniken 6-3-5 und Morphologischer Kasten bin ich vertraut.", "vertraut.", 3},
    {"31. Meine TO-Do-Liste umfasst weniger als 50 Aktivitäten.", "", 4},
    {"32. Ich kenne meine Prioritäten für die kommenden Aufgaben.", "", 5},
    {"33. Meine wöchentlichen/monatlichen Routineaufgaben fließen in meine Zeit- ", "planung pro Woche/pro Monat ein.", 6},
    {"34. Begonnene Arbeiten schließe ich auch ab.", "", 7},
    {"35. Ich betreibe konsequente Kontaktpflege.", "", 8},
    {"36. Ich nutze Vorsätze, um mich in wichtigen Dingen nach vorn zu bringen.", "", 9},
    {"37. Ich kenne meinen Lerntyp.", "", 1},
    {"38. Meine Ergebnisse sind durch eine Portfoliobewertung dargestellt.", "", 2},
    {"39. Ich beherrsche das schnelle Lesen.", "", 3},
    {"40. Für größere Aufgaben stelle ich Meilensteine auf.", "", 4},
    {"41. Auf der Basis der Wirkungsbereiche liegt ein Modell des Wochenplanes vor.", "", 5},
    {"42. Für die Organisation der Routineaufgaben nutze ich Software.", "", 6},
    {"43. Meine Projektdokumente lege ich nach der PM-Uhr ab.", "", 7},
    {"44. Ich nutze erfolgreich die 30-Sekunden-Regel.", "", 8},
    {"45. Ich genieße meine Erfolge.", "", 9},
    {"46. Meine Visionen sind auf auf zwei bis vier Seiten skizziert.", "", 1},
    {"47. Meine Ergebnisse liegen als Baumstruktur vor.", "", 2},
    {"48. Zur Ideenfindung setze ich Kreativitätstechniken wie Brainstorming ein.", "", 3},
    {"49. Ich fange meine Arbeiten gleich und zügig an.", "", 4},
    {"50. Ich nutze das Eisenhower-Prinzip zur Bewältigung meiner täglichen Arbeiten.", "", 5},
    {"51. Meine täglichen Routineaufgaben sind mir klar und schriftlich fixiert.", "", 6},
    {"52. Ich halte mich an die sechs goldenen Ordnungsregeln.", "", 7},
    {"53. Ich kenne meine Motivatoren.", "", 8},
    {"54. Unliebsame Themen nehme ich sofort in Angriff.", "", 9},
}};

// Points are the index plus one, which SummenVon adds without reading this column, so both must
// change together. Six statements at 5 points give 30, the divisor in ProzentAus.
const std::array<TAntwortstufe, AnzahlStufen> Antwortstufen = {{
    {"fast nie", 1},
    {"nur selten", 2},
    {"manchmal", 3},
    {"überwiegend", 4},
    {"fast immer", 5},
}};

// The columns differ on purpose ("+" against "und", hyphenation, the
// spelling in category 3's caption and category 1's file name).
const std::array<TBereich, AnzahlBereiche> Bereiche = {{
    {"Ziele und Visionen kreieren", "KELMO: Truvelin: Ziele und Visionen kreieren",
     "Ziele und Visionen\rkreieren", "-1Ziele und Visionen kreiieren.jpg"},
    {"Ergebnisse+Erwartungen strukturieren", "KELMO: Truvelin: Ergebnisse und Erwartungen strukturieren",
     "Ergebnisse und Er-\rwartungen strukturieren", "-2Ergebnisse und Erwartungen strukturieren.jpg"},
    {"Ideen + Informationen sammeln", "KELMO: Truvelin: Idden und Informationen sammeln",
     "Ideen und Infor-\rmationen sammeln", "-3Ideen und Informationen sammeln.jpg"},
    {"Teilen und gewinnen", "KELMO: Truvelin: Teilen und gewinnen",
     "Teilen und gewinnen", "-4Teilen und gewinnen.jpg"},
    {"Prioritäten setzen", "KELMO: Truvelin: Prioritäten setzen",
     "Prioritäten setzen", "-5Prioritäten setzen.jpg"},
    {"Routineaufgaben einbauen", "KELMO: Truvelin: Routineaufgaben einbauen",
     "Routineaufgaben\reinbauen", "-6Routineaufgaben einbauen.jpg"},
    {"Ordnung schaffen", "KELMO: Truvelin: Ordnung schaffen",
     "Ordnung schaffen", "-7Ordnung schaffen.jpg"},
    {"Freude + Freunde gewinnen", "KELMO: Truvelin: Freude und Freunde gewinnen",
     "Freude und Freunde\rgewinnen", "-8Freude und Freunde gewinnen.jpg"},
    {"Initiative ergreifen", "KELMO: Truvelin: Initiative ergreifen",
     "Initiative\rergreifen", "-9Initiative ergreifen.jpg"},
}};

// Statements and categories count from 1, answers from 0, hence no subtraction in Antwortstufe.
// The index is not checked: KeineAntwort (-1) has to be sorted out before asking for a step, as
// the cast would turn it into a huge index.
const TAussage& Aussage(int n) { return Aussagen[static_cast<std::size_t>(n - 1)]; }
const TAntwortstufe& Antwortstufe(int i) { return Antwortstufen[static_cast<std::size_t>(i)]; }
const TBereich& BereichNr(int k) { return Bereiche[static_cast<std::size_t>(k - 1)]; }

// Subtracting 1 before the remainder keeps multiples of nine in category 9: 18 gives 17 mod 9 = 8,
// plus 1 = 9, and 19 starts again at 1.
int BereichVon(int n) { return ((n - 1) % AnzahlBereiche) + 1; }

// Reverses BereichVon by stepping through the rotation: k = 3 yields 3, 12, 21, 30, 39, 48, in
// ascending order.
std::array<int, AussagenProBereich> AussagenVon(int k)
{
    std::array<int, AussagenProBereich> n{};
    for (int j = 0; j < AussagenProBereich; ++j)
        n[static_cast<std::size_t>(j)] = k + AnzahlBereiche * j;
    return n;
}

// The three page formulas must stay in step: statement 32 lies on part 2, row 32 - 27 = 5, and
// AussageVon(2, 5) gives 27 + 5 = 32 again. Statement 27 is still the last row of part 1.
int TeilVon(int n) { return n <= AussagenProTeil ? 1 : 2; }
int ZeileVon(int n) { return n <= AussagenProTeil ? n : n - AussagenProTeil; }
int AussageVon(int teil, int zeile) { return (teil - 1) * AussagenProTeil + zeile; }

const char* DetailZeile1(int n)
{
    // The table splits 27 before its last word, so the whole sentence is written out here; a
    // change to its wording has to be made in both places.
    if (n == 27)
        return "27. Ich zerlege meine Aufgaben in kleine Schritte, um damit gut starten zu  können.";
    return Aussage(n).Zeile1;
}

// Statements 27 and 30 have a second line in the table too but are left out, since DetailZeile1
// returns 27 whole and the first line of 30 already contains its tail.
bool DetailMitZeile2(int n) { return n == 4 || n == 16 || n == 17 || n == 33; }

namespace {

std::string ohneRandBlanks(const char* text)
{
    std::string s(text);
    const auto anfang = s.find_first_not_of(' ');
    // Empty or all-blank text ends here, so a last non-blank character is certain to exist below.
    if (anfang == std::string::npos)
        return {};
    return s.substr(anfang, s.find_last_not_of(' ') - anfang + 1);
}

}  // namespace

std::string Vorlesetext(int n)
{
    std::string eins = ohneRandBlanks(Aussage(n).Zeile1);
    const std::string zwei = ohneRandBlanks(Aussage(n).Zeile2);
    // For 17 and 30 the second line only repeats the end of the first, so appending it would read
    // the tail twice.
    if (zwei.empty() || eins.ends_with(zwei))
        return eins;
    // A hyphen directly after a letter marks a split word: "verfüg-" and "baren" become
    // "verfügbaren". In 16 a blank precedes it, so the dash stays. Trimming comes first because 33
    // is stored as "Zeit- " with a blank behind the hyphen. The size test keeps size() - 2 from
    // wrapping below zero.
    if (eins.size() > 1 && eins.back() == '-' && eins[eins.size() - 2] != ' ') {
        eins.pop_back();
        return eins + zwei;
    }
    // Trimming took the blank at the line break, so one is put back: "zu" and "können." in 27.
    return eins + ' ' + zwei;
}

}  // namespace kelmo
