// The printable report: A4 pages painted by hand on a PDF writer, so the
// text stays real, selectable text with its fonts embedded; then an
// outline, the language and the document information added by libqpdf.
#pragma once

#include "PdfKennzahlen.h"
#include "Personen.h"
#include "Seminar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

namespace kelmo::bericht {
class Gestalt;
}

namespace kelmo::bericht {

struct PdfForm {
    bool nurGruppe = false;         // only the group's pages
    bool anonym = false;            // "Person n" for every name; no file names, no file dates
    bool nurVollstaendige = false;  // the group's figures only from complete questionnaires
    Sortierung sortierung = Sortierung::Name;  // the rows of the table of who stands where
    bool arbeitsblatt = true;  // each person's page "Meine nächsten Schritte"
    Seminar seminar;           // in every page's header and on every first page
};

struct Fortgang {
    std::function<bool()> weiter;   // asked between blocks and pages, often: false cancels
    std::function<void()> schritt;  // after each person's pages are on paper
};

// A person's name as the report prints it: the name EindeutigeNamen() gave,
// or "Person n" (n = index + 1) when anonymous.
QString PersonName(const Person& person, int index, bool anonym);

// Writes a document into `ziel`: A4 pages with the report's footer and,
// unless `seminar` is empty, its header, whose blocks `inhalt` lays out
// (false: cancelled), painted into an unnamed temporary file; then libqpdf
// adds the outline, the language and the document information (`titel`,
// created `jetzt`). Returns false when cancelled (`fehler` empty) or when
// it could not be made (`fehler` set).
bool DokumentSchreiben(QIODevice* ziel, const QString& titel, const QDateTime& jetzt, const Seminar& seminar,
                       const std::function<bool(Gestalt&)>& inhalt, const Fortgang& fortgang, QString& fehler);

// Writes the report into `ziel`: for two or more people first the group's
// pages, then, unless `nurGruppe`, each person's pages on a new sheet.
// Returns false when cancelled (`fehler` empty) or when the report could
// not be made (a German reason in `fehler`).
bool PdfSchreiben(QIODevice* ziel, const QList<Person>& personen, const PdfForm& form, const Fortgang& fortgang,
                  QString& fehler);

// Documents one after the other, `anzahl` of them: `ziel` gives the device
// for document `index` named `name(index)` (nullptr: stop), `inhalt` lays
// out its blocks, each page names `seminar`, `fertig` is told when it is
// written (false: stop).
bool DokumenteSchreiben(int anzahl, const std::function<QString(int index)>& name,
                        const std::function<QString(const QString& name)>& titel,
                        const std::function<void(Gestalt& g, int index, const QString& name)>& inhalt,
                        const Seminar& seminar, const std::function<QIODevice*(int index, const QString& name)>& ziel,
                        const std::function<bool(int index)>& fertig, const Fortgang& fortgang, QString& fehler);

// One report per person, each with only that person's pages (and the
// group's mean as bars when there are two or more people): `ziel` gives
// the device for person `index` printed as `name` (nullptr: stop), `fertig`
// is told when it is written (false: stop). Returns false when stopped,
// cancelled (`fehler` empty) or failed (`fehler` set).
bool PdfJePersonSchreiben(const QList<Person>& personen, const PdfForm& form,
                          const std::function<QIODevice*(int index, const QString& name)>& ziel,
                          const std::function<bool(int index)>& fertig, const Fortgang& fortgang, QString& fehler);

}  // namespace kelmo::bericht
