// Scoring of the evaluation (shared with the report, see bewertung.h) and
// the name of the overview snapshot, which only the evaluation writes.
#pragma once

#include "bewertung.h"

#include <QString>

namespace kelmo {

// The overview snapshot's name: the data file's full name without its last
// three characters, followed by "jpg"; never the data file itself.
QString UebersichtsBildname(const QString& dateiname);

}  // namespace kelmo
