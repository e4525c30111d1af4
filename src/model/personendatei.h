// The one rule for the name of a person's own file, shared by the report's
// per-person PDFs and the collection's data files.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kelmo {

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
