// The table of answers a report is made from: one row per readable data
// file, read with the model's read rules and scored with the evaluation's
// own functions, and the group figures gathered from it.
#pragma once

#include "katalog.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kelmo::bericht {

struct Person {
    QString datei;      // as given
    QString name;       // Kurzname, as the evaluation derives it
    QDateTime stand;    // the file's last change
    std::array<std::int32_t, AnzahlAussagen> antwort{};  // statement n at n - 1
    bool teil1Fertig = false;
    bool teil2Fertig = false;
    std::array<double, AnzahlBereiche> prozent{};       // BereichsProzent, uncut

    int beantwortet() const;  // answers 0..4
};

// Reads one data file. Only a regular file is opened, so a FIFO or device
// among the inputs cannot hang the run. Returns the German reason when the
// file cannot be used.
std::optional<QString> PersonLesen(const QString& datei, Person& person);

// Where a stored answer is counted: 0..4 the answer itself, then "keine
// Antwort" (-1) and any other value of a damaged file.
enum Antwortspalte { KeineAntwortSpalte = AnzahlStufen, UngueltigSpalte, AnzahlSpalten };
int SpalteVon(std::int32_t antwort);

// The name of the n-th person (1-based) of an anonymous report and table.
QString AnonymerName(int nummer);

// The answer as the report prints it: its text, "keine Antwort", or the
// stored value of a damaged file.
QString AntwortText(std::int32_t antwort);

// Figures of a whole group, gathered person by person, so memory does not
// grow with the number of files.
struct Gruppe {
    int personen = 0;
    std::array<double, AnzahlBereiche> summe{};
    std::array<double, AnzahlBereiche> niedrigst{};
    std::array<double, AnzahlBereiche> hoechst{};
    std::array<std::array<int, AnzahlSpalten>, AnzahlAussagen> anzahl{};  // statement n at n - 1

    void hinzu(const Person& person);
    double mittel(int k) const;      // category k = 1..9
    bool mitUngueltigen() const;     // some file holds values outside -1..4
};

}  // namespace kelmo::bericht
