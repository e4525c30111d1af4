// Before and after: the same people answered the questionnaire twice. Pairs
// the data files of two rounds, works out what changed per person and for
// the group, and writes the table of changes. No windows, no dialogs.
#pragma once

#include "Bericht.h"
#include "PdfBericht.h"
#include "Personen.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

namespace kelmo::bericht {

// A change in percentage points as people read it: "+13", "−7" (with the
// minus sign U+2212), "±0"; `nachkomma` digits after a German comma. A
// value that shows as zero is "±0".
QString Aenderungstext(double punkte, int nachkomma = 0);

// One person's two data files.
struct Paar {
    QString name;     // the person, from the file name
    QString vorher;
    QString nachher;
};

// What two rounds hold: the pairs sorted by name, and the people found in
// only one round (left out of the pairs). `fehler` is a usage error in
// German, then nothing else is set.
struct Paarung {
    QList<Paar> paare;
    QStringList nurVorher;
    QStringList nurNachher;
    QString fehler;
};

// Two data files are one person's before and after. Two folders: the "*.dat"
// files in each, without subfolders, paired by the person's name (the file
// name without its last extension). A path that is not a folder counts as a
// data file; whether it can be read is the reader's business.
Paarung PaareBilden(const QString& vorher, const QString& nachher);

// The data files of two rounds paired by the person's name, as for two
// folders (a dialog's choice of several files in each round). Two files of
// one name in a round are a usage error.
Paarung PaareAusDateien(const QStringList& vorher, const QStringList& nachher);

// A statement whose answer moved by two or more steps.
struct Bewegung {
    int aussage = 0;           // 1..54
    std::int32_t vorher = 0;   // 0..4
    std::int32_t nachher = 0;
};

// One person's change.
struct PersonVergleich {
    QString name;
    Person vorher;
    Person nachher;
    std::array<double, AnzahlBereiche> aenderung{};  // nachher - vorher, in points
    QList<Bewegung> bewegt;                          // by statement number
    // A category compares like with like only when the same statements of
    // it are answered in both rounds: an unanswered statement counts 0
    // points, so a statement answered only the second time would pass for a
    // gain. The change of any other category is no change of the person's.
    std::array<bool, AnzahlBereiche> vergleichbar{};

    double gesamtVorher() const;     // mean of the nine categories
    double gesamtNachher() const;
    double gesamtAenderung() const;  // mean of the nine changes
    bool gesamtVergleichbar() const; // all nine categories comparable
    bool vollstaendig() const;       // every statement answered in both rounds
};

PersonVergleich Vergleichen(const QString& name, const Person& vorher, const Person& nachher);

// Why category k (1..9) of `v` is not comparable, in German ("vorher 3,
// nachher 6 von 6 Aussagen beantwortet"); empty when it is.
QString NichtVergleichbarGrund(const PersonVergleich& v, int k);

// A change of at most this many points either way counts as the same.
constexpr double GleichGrenze = 3;
enum Richtung { Besser, Gleich, Schlechter, AnzahlRichtungen };
Richtung RichtungVon(double aenderung);

// Figures of the group, gathered pair by pair. A category's figures are
// those of the pairs for which it is comparable, before, after and change
// alike; the others are counted as left out.
struct Gruppenvergleich {
    int paare = 0;
    std::array<int, AnzahlBereiche> vergleichbar{};  // pairs in each category's figures
    std::array<int, AnzahlBereiche> ohneAntwort{};   // pairs with none of it answered either time
    std::array<double, AnzahlBereiche> summeVorher{};
    std::array<double, AnzahlBereiche> summeNachher{};
    std::array<std::array<int, AnzahlRichtungen>, AnzahlBereiche> richtung{};  // category k at k - 1
    // Per statement: people answering it higher, lower, and in both rounds.
    enum { Hoeher, Niedriger, Beide };
    std::array<std::array<int, 3>, AnzahlAussagen> aussagen{};

    void hinzu(const PersonVergleich& vergleich);
    // Category k = 1..9.
    double mittelVorher(int k) const;
    double mittelNachher(int k) const;
    double mittelAenderung(int k) const;
    int nichtVergleichbar(int k) const { return paare - vergleichbar[k - 1]; }
    int anzahl(int k, Richtung r) const { return richtung[k - 1][r]; }
    // The categories 1..9 from the largest mean gain to the largest loss;
    // equal changes in category order.
    std::array<int, AnzahlBereiche> nachAenderung() const;
};

// The statements most people of the group answer higher (`hoeher`) or
// lower the second time, at most `anzahl`, of those answering them in both
// rounds; statements nobody moved that way are left out, and `ebenso` are
// those beyond the list at the count of its last.
struct BewegteAussage {
    int aussage = 0;
    int anzahl = 0;       // people who moved that way
    int beantwortet = 0;  // people who answered it in both rounds
};
struct BewegteListe {
    std::vector<BewegteAussage> aussagen;
    std::vector<int> ebenso;
};
BewegteListe AmMeistenBewegt(const Gruppenvergleich& gruppe, bool hoeher, int anzahl);

// The table: a header row, then one row per pair: name, the two files, and
// per category before, after and change. Quoting, separator and formula
// guard as in the normal table; each row ends in CRLF. With `anonymNummer`
// n > 0 the name is "Person n" and the file columns stay empty. The change
// of a category that is not comparable stays empty too.
QByteArray VergleichCsvKopf(QChar trenner);
QByteArray VergleichCsvZeile(const PersonVergleich& vergleich, QChar trenner, int anonymNummer = 0);

// One comparison run: the pairs to read and the outputs to write.
struct VergleichAuftrag {
    QList<Paar> paare;
    QString pdf;        // empty: no PDF
    QString csv;        // empty: no CSV; "-": standard output
    bool anonym = false;
    QChar trennzeichen = u';';
    bool beschaedigteEinbeziehen = false;  // damaged records scored as the evaluation does
    QString schluessel;  // with `anonym`: the key "Person n" -> name and both files, a table; empty: none
    bool nurVollstaendige = false;  // the group's figures only from pairs answered completely both times
    QStringList nurVorher, nurNachher;  // people of one round only, named in the PDF
    QString jePerson;  // a folder: also one PDF per person with its before and after, "<Name>.pdf"; empty: none
    Seminar seminar;   // in every page's header and on every first page
};

// Reads both files of every pair (the report's own reading rules), leaves out
// and names a pair with an unreadable or damaged file (or one file for both
// rounds), and writes the outputs as Erstelle does: checked the same way,
// through the same safe writer, complete or not at all.
// Lauf::gelesen counts the pairs in the outputs.
Lauf VergleichErstellen(const VergleichAuftrag& auftrag, Rueckmeldung* rueckmeldung = nullptr);

// "KELMO-Vergleich.pdf" beside the "nachher" input (a file's folder, or the
// folder that holds the "nachher" folder); never the name of an input.
QString StandardVergleichName(const QString& vorher, const QString& nachher);

// The comparison PDF: for two or more pairs the group's changes first, then
// each person's, each on a new sheet. Returns false when cancelled (`fehler`
// empty) or when it could not be made (a German reason in `fehler`).
struct VergleichForm {
    bool anonym = false;
    bool nurVollstaendige = false;      // pairs not complete in both rounds are named, not counted
    QStringList nurVorher, nurNachher;  // people of one round only (only counted when anonymous)
    Seminar seminar;                    // in every page's header and on every first page
};
bool VergleichPdfSchreiben(QIODevice* ziel, const QList<PersonVergleich>& vergleiche,
                           const Gruppenvergleich& gruppe, const VergleichForm& form, const Fortgang& fortgang,
                           QString& fehler);

// One comparison per person, each with only that person's pages, as
// PdfJePersonSchreiben writes the report's.
bool VergleichJePersonSchreiben(const QList<PersonVergleich>& vergleiche, const VergleichForm& form,
                                const std::function<QIODevice*(int index, const QString& name)>& ziel,
                                const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                                QString& fehler);

}  // namespace kelmo::bericht
