// The report: reads data files, scores them with the evaluation's own
// functions and writes a PDF for printing and a CSV table for spreadsheets.
// No windows and no dialogs here; the command line and the desktop mode
// both drive it through Erstelle().
#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kelmo::bericht {

// Progress and cancelling for one run, without threads: the worker reports
// after each step and asks abgebrochen() between steps.
class Rueckmeldung : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void abbrechen();
    bool abgebrochen() const;

signals:
    void fortschritt(int erledigt, int gesamt);

private:
    bool m_abgebrochen = false;
};

struct Auftrag {
    QStringList eingaben;
    QString pdf;        // empty: no PDF
    QString csv;        // empty: no CSV; "-": standard output
    bool nurGruppe = false;
    bool anonym = false;            // "Person n" for every name, no file names or file dates
    bool nurVollstaendige = false;  // group figures only from complete questionnaires
    QChar trennzeichen = u';';
};

// EingabenFehlerhaft: some inputs were left out (see Lauf::fehlerhaft); the
// outputs hold the others, or nothing was written when Lauf::gelesen is 0.
// AusgabeFehler and Abgebrochen: nothing was written, earlier files are kept
// (only if renaming the table fails after the PDF took its place does the
// new PDF stay).
enum class Ergebnis { Erfolg, EingabenFehlerhaft, AusgabeFehler, Abgebrochen };

struct Fehlerhaft {
    QString datei;
    QString grund;  // German, for the user
};

struct Lauf {
    Ergebnis ergebnis = Ergebnis::Erfolg;
    QList<Fehlerhaft> fehlerhaft;
    int gelesen = 0;           // readable inputs in the outputs
    QString ausgabeFehler;     // German text when an output could not be written
};

// Reads every input, leaves out and names the unreadable ones, and writes
// the outputs. An output appears only complete: it is written beside its
// target and renamed into place once both outputs are rendered, so a failed
// or cancelled run keeps any earlier file. An output that names one of the
// inputs is refused before anything is read.
Lauf Erstelle(const Auftrag& auftrag, Rueckmeldung* rueckmeldung = nullptr);

// One input: its name with ".pdf" in place of its extension; several:
// "KELMO-Gruppe.pdf" beside the first. Never the name of an input.
QString StandardPdfName(const QStringList& eingaben);

}  // namespace kelmo::bericht
