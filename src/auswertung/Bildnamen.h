// The names of the evaluation's snapshot files.
#pragma once

#include <QString>

namespace kelmo {

// The overview snapshot's name, in the data file's folder: the file name
// without its last three characters, followed by "jpg"; a file name shorter
// than three characters gets ".jpg" appended. Never the data file itself.
QString UebersichtsBildname(const QString& dateiname);

}  // namespace kelmo
