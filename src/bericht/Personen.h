// The table of answers a report is made from: one row per readable data
// file, read read-only with the model's rules and scored as the evaluation
// scores it, and the group figures gathered from it.
#pragma once

#include "Dateien.h"
#include "katalog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kelmo::bericht {

struct Person {
    QString datei;      // as given
    QString name;       // PersonenName of the file; after EindeutigeNamen() what every output calls the person
    DateiKennung kennung;  // the file actually read
    QDateTime stand;    // the file's last change
    std::array<std::int32_t, AnzahlAussagen> antwort{};  // statement n at n - 1
    bool teil1Fertig = false;
    bool teil2Fertig = false;
    std::array<double, AnzahlBereiche> prozent{};       // BereichsProzent, uncut

    int beantwortet() const;  // answers 0..4
};

// The one order of people by name, wherever the report sorts them (a
// folder's files, the pairs of a comparison, who stands where): German
// ("Ömer" beside "Olaf", not after "Zoë"), numbers by their value
// ("Person 2" before "Person 10"); names that collate alike by their
// characters, so the order never depends on anything else.
bool NameVor(const QString& a, const QString& b);

// The data files of a folder, "*.dat" without subfolders, named as the
// system has them (the shell's "*.dat": hidden files are none), in the
// order of their names (NameVor); empty with `fehler` set when there are
// none or the folder cannot be read.
QStringList DatendateienIm(const QString& ordner, QString& fehler);

// Reads one data file, read-only and exactly 264 bytes; a folder, FIFO or
// device is never opened, so none can hang the run. A record with a value
// no program writes is refused as damaged unless `beschaedigteEinbeziehen`,
// then it is scored as the evaluation scores it. Returns the German reason
// when the file is not used.
std::optional<QString> PersonLesen(const QString& datei, Person& person, bool beschaedigteEinbeziehen = false);

// Where a stored answer is counted: 0..4 the answer itself, then "keine
// Antwort" (-1) and any other value of a damaged file.
enum Antwortspalte { KeineAntwortSpalte = AnzahlStufen, UngueltigSpalte, AnzahlSpalten };
int SpalteVon(std::int32_t antwort);

// What every output of one run calls each person, so that no two people
// look alike anywhere: the name made readable as the messages show it
// (Lesbar: "a\\nb" for a line break, "M\\xFCller" for a byte that is no
// UTF-8), without blanks at its ends, "(ohne Namen)" when nothing is left.
// Names that then read alike (also after compatibility normalisation: a
// composed and a decomposed "ü", a wide "Ｍ") each get a number,
// "Meier (1)", "Meier (2)", one that no other name of the run reads as: with
// a real "Meier (1)" among them the two Meiers are "Meier (2)" and
// "Meier (3)". Two different files of the same name so stay two people.
QStringList EindeutigeNamen(const QStringList& namen);
// The same for the people of a report, their `name` replaced.
void EindeutigeNamen(QList<Person>& personen);

// The file a person was read from as the pages show it: its name without
// the folder, made readable as the messages show it.
QString Dateiangabe(const QString& datei);

// The report's questions to the file system, each name as the bytes it
// stands for (DateinameBytes): both names exist and are one file, and a
// name is a folder (after links).
bool DieselbeDatei(const QString& a, const QString& b);
bool IstOrdner(const QString& name);
// A path as a place to stand beside: cleaned, and "." or "..", which name
// no folder to stand beside, as the real path of the folder they mean.
QString Standort(const QString& pfad);

// The name of the n-th person (1-based) of an anonymous report and table.
QString AnonymerName(int nummer);

// The answer as the report prints it: its text, "keine Antwort", or the
// stored value of a damaged file.
QString AntwortText(std::int32_t antwort);

// Figures of a whole group, gathered person by person, so memory does not
// grow with the number of files (the spread of the values is GruppenbildAus').
struct Gruppe {
    int personen = 0;
    std::array<double, AnzahlBereiche> summe{};
    std::array<std::array<int, AnzahlSpalten>, AnzahlAussagen> anzahl{};  // statement n at n - 1

    void hinzu(const Person& person);
    double mittel(int k) const;      // category k = 1..9
    bool mitUngueltigen() const;     // some file holds values outside -1..4
};

}  // namespace kelmo::bericht
