// A person and the names of their files, both ways: who a data file
// stands for, and the one rule for the name of a person's own file (the
// report's per-person PDFs, the collection's data files).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kelmo {

// A path's last part, the file's own name: what follows the last "/".
QString EigenerDateiname(const QString& pfad);

// Who a data file stands for, from its own name, by two rules that differ
// on purpose:
// - KurznameAus, the evaluation's short name: everything from the first dot
//   on goes, at most 99 characters of it ("Dr. Weiß.dat" is "Dr"). The
//   evaluation's snapshot files are named with it, so it stays as the
//   evaluation has always had it.
// - PersonenName, the report's and the comparison's: only the last
//   extension goes ("Dr. Weiß-Öztürk.dat" is "Dr. Weiß-Öztürk", as a coach
//   names the file); a name whose only dot is its first character is kept
//   whole.
QString KurznameAus(const QString& dateiname);
QString PersonenName(const QString& datei);

// A person's name as the base of their own file's name: every character
// that cannot stand in one line of a file name (control and format
// characters, line and paragraph separators, the path separator "/")
// becomes a blank, blanks at both ends go, and so do dots at its start, so
// that no person's file is hidden. Empty when nothing is left.
QString PersonenDateiname(const QString& name);

// The first of "basis.endung", "basis (2).endung", "basis (3).endung", …
// that `belegt` does not report as taken: a second person of the same name
// gets a file of their own, never the first one's. A name that would be
// longer than a folder's entry may be (LaengsterDateiname bytes) keeps the
// start and the end of its base, "…" between them, so that the number and
// the ending stay whole.
QString FreierDateiname(const QString& basis, const QString& endung,
                        const std::function<bool(const QString&)>& belegt);

// The files of a whole group at once, one per name, in the order of
// `namen`: each "<PersonenDateiname>.endung" ("(ohne Namen)" for a name
// that leaves nothing), numbered as FreierDateiname numbers where several
// names give the same file, never into a file that another name gives as it
// stands: beside "Meier" and "Meier (2)", ".Meier" gets "Meier (3).endung".
QStringList FreieDateinamen(const QStringList& namen, const QString& endung);

}  // namespace kelmo
