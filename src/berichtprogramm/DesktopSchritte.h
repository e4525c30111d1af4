// The steps every desktop run of KELMOBericht shares, the report's and the
// comparison's: the files chosen, where the outputs go, the seminar, the
// work under a progress dialog, and the closing message.
#pragma once

#include "Bericht.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kelmo::bericht {

// A file name in a message, made readable as the command line shows it,
// with the system's folder separators; Angefuehrt() in quotes.
QString Gezeigt(const QString& datei);
QString Angefuehrt(const QString& datei);

// The questions a group's run asks, the report's or (`vergleich`) the
// comparison's, each in its own words: whether it is anonymous, whether
// only complete questionnaires go into the group's figures; mrYes, mrNo or
// mrCancel.
int AnonymFragen(bool vergleich);
int VollstaendigFragen(bool vergleich);

// Qt's dialogs show each byte of a file name that is no UTF-8 as U+FFFD:
// the files chosen, as the names they stand for (DateinameAusQt). Nothing,
// after a message naming them, when one cannot be told from another file
// of its folder (shown over `eltern`).
std::optional<QStringList> Gewaehlte(QWidget* eltern, const QStringList& dateien);

struct Ziele {
    QString pdf;
    QString csv;       // empty: no table
    QString jePerson;  // the folder for one PDF per person; empty: none
    QString schluessel;  // the key of an anonymous run; empty: none
};

// The save dialog for the PDF, preset with `vorschlag`, then `nachPdf` (if
// given; false cancels), then the question whether a table is wanted too and
// its save dialog. A name that an output must not take is refused with a
// message and the dialog comes again. Nothing when any dialog is cancelled.
std::optional<Ziele> ZieleWaehlen(const QStringList& eingaben, const QString& vorschlag,
                                  const std::function<bool(Ziele&)>& nachPdf = {}, bool schluesselFragen = false);

// Whether every person also gets a PDF of their own, in a folder beside
// the PDF named after it (`ziele.jePerson` set on "Ja"); false when
// cancelled.
bool JePersonFragen(Ziele& ziele, bool vergleich);
// For the closing message: how many of them were written, and where;
// empty when none were asked for.
QString JePersonHinweis(const Lauf& lauf, const Ziele& ziele, bool vergleich);

// The order of the table of who stands where, a choice of three; mrOk, or
// mrCancel when cancelled.
int SortierungWaehlen(Sortierung& sortierung);

// The seminar on every page: its title, the trainer and a logo, and (when
// `arbeitsblatt` is given) whether each person gets the page "Meine
// nächsten Schritte"; preset from the last run and remembered for the
// next. A logo that cannot be used is named and the form comes again.
// False when cancelled.
bool SeminarFragen(Seminar& seminar, bool* arbeitsblatt = nullptr);

// Runs `arbeit`; a progress dialog with `text` and "Abbrechen" shows when
// it takes more than a moment.
Lauf MitFortschritt(const QString& text, const std::function<Lauf(Rueckmeldung*)>& arbeit);

// A list in a message: at most its first GenannteZeilen lines, then "… und
// 12 weitere"; the closing message holds all of them under "Details".
constexpr qsizetype GenannteZeilen = 8;
QString Aufzaehlung(const QStringList& zeilen);

// People left out of the outputs beyond the unreadable files, under a
// heading of their own.
struct Aufgezaehlt {
    QString titel;
    QStringList zeilen;
};

// What the user sees after the run: nothing when cancelled, an error for an
// output that could not be written or when nothing was readable, else the
// closing message ("`geschrieben`:" the PDF, `inhalt`, the table, `hinweis`
// when not empty, those `ausgelassen`, the unreadable files) with "&PDF
// öffnen". Returns the exit status (AustrittNach; 0 when cancelled).
int Abschliessen(const Lauf& lauf, const Ziele& ziele, const QString& geschrieben, const QString& inhalt,
                 const QString& hinweis = QString(), const Aufgezaehlt& ausgelassen = {});

}  // namespace kelmo::bericht
