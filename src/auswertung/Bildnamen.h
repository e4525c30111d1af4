// Scoring of the evaluation (shared with the report, see bewertung.h) and
// the name of the overview snapshot, which only the evaluation writes.
#pragma once

#include "bewertung.h"

#include <QString>

namespace kelmo {

// The overview snapshot's name, in the data file's folder: the file name
// without its last three characters, followed by "jpg"; a file name shorter
// than three characters gets ".jpg" appended. Never the data file itself.
QString UebersichtsBildname(const QString& dateiname);

}  // namespace kelmo
