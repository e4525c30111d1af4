// The report: reads data files, scores them with the evaluation's own
// functions and writes a PDF for printing and a CSV table for spreadsheets.
// No windows and no dialogs here; the command line and the desktop mode
// both drive it through Erstelle().
#pragma once

#include "Berichtslauf.h"
#include "PdfKennzahlen.h"
#include "Seminar.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelmo::bericht {

struct Auftrag {
    QStringList eingaben;
    QString pdf;        // empty: no PDF
    QString csv;        // empty: no CSV; "-": standard output
    bool nurGruppe = false;
    bool anonym = false;            // "Person n" for every name, no file names or file dates
    bool nurVollstaendige = false;  // group figures only from complete questionnaires
    QChar trennzeichen = u';';
    bool beschaedigteEinbeziehen = false;  // damaged records scored as the evaluation does
    QString jePerson;  // a folder: also one PDF per person in it, "<Name>.pdf"; empty: none
    Sortierung sortierung = Sortierung::Name;  // the rows of the table of who stands where
    QString schluessel;  // with `anonym`: the key "Person n" -> name and file, a table; empty: none
    bool arbeitsblatt = true;  // each person's page "Meine nächsten Schritte"
    Seminar seminar;           // in every page's header and on every first page
};

// The inputs with each folder in place of its data files (see
// DatendateienIm); a folder without any is named in `fehlerhaft`.
QStringList EingabenMitOrdnern(const QStringList& eingaben, QList<Fehlerhaft>& fehlerhaft);

// Reads every input once, leaves out and names the unreadable and damaged
// ones, and writes the outputs through the model's safe writer: a file
// appears only complete, and report and table take their names once every
// output is on disk, after the PDFs per person; a stream is written into at
// the end, before any file takes its name; a failed or cancelled run keeps
// every earlier file but the PDFs per person it wrote. Outputs are checked
// with AusgabeAbgelehnt() before anything is read, the PDFs per person before
// anything is painted.
Lauf Erstelle(const Auftrag& auftrag, Rueckmeldung* rueckmeldung = nullptr);

// One data file: its name with ".pdf" in place of its extension; several,
// or a folder: "KELMO-Gruppe.pdf" beside the first. Never the name of an
// input, but for an earlier report (a file that begins as a PDF does)
// among them: a second run over ./kurs/* replaces it, rather than writing
// "KELMO-Gruppe.pdf.pdf" beside it.
QString StandardPdfName(const QStringList& eingaben);
// The inputs without that earlier report, under whatever spelling: no data
// file, it is not read but replaced.
QStringList OhneFruehererBericht(const QStringList& eingaben, const QString& pdf);

}  // namespace kelmo::bericht
