// The report's texts for people: file names quoted and made harmless, and
// counts in German. Shared by the command line, the desktop mode and the PDF.
#pragma once

#include "Berichtslauf.h"
#include "namensanzeige.h"

#include <QString>

namespace kelmo::bericht {

// Names made readable (Lesbar) and quoted (InAnfuehrung) as every program
// shows them.
using kelmo::InAnfuehrung;
using kelmo::Lesbar;

// From now on Qt's own messages (warnings that may name files) are written
// made readable as above; the one about a missing runtime folder (a shell
// without a session, such as cron), which says nothing about a report, is
// left out. For the command line and the desktop mode alike.
void QtMeldungenLesbar();

// "1 Person", "2 Personen", with German digit grouping ("1.000 Personen").
QString PersonenText(qint64 anzahl);
// "1 Datei", "2 Dateien", grouped alike.
QString DateienText(qint64 anzahl);

// What a run that failed or was cancelled wrote all the same, in German,
// or nothing when it wrote nothing: the PDFs per person written before (in
// the folder `jePerson`), a stream that got only a part, and the outputs
// written whole before another failed at the end. "geschrieben sind nur 4
// der 12 Berichte je Person in „kurs“; die Standardausgabe hat nur einen
// Teil bekommen; „g.pdf“ ist ganz geschrieben".
QString TeilweiseGeschrieben(const Lauf& lauf, const QString& jePerson);

// A system error (errno) in a few German words: "nicht vorhanden",
// "keine Berechtigung", "kein Platz mehr auf dem Datenträger", ...
QString SystemfehlerText(int fehler);

// What the progress counts: "Datei 12 von 2.000 gelesen", "Bericht wird
// gesetzt" (also while the group's pages are painted), "Seiten von 3 der 40
// Personen geschrieben", "Berichte je Person: 3 von 40 geschrieben".
QString FortschrittText(Phase phase, int erledigt, int gesamt);

}  // namespace kelmo::bericht
