// The printable report: A4 pages painted by hand on a PDF writer, so the
// text stays real, selectable text with its fonts embedded.
#pragma once

#include "Personen.h"

#include <QList>
#include <QString>
#include <functional>

class QIODevice;

namespace kelmo::bericht {

// Writes the report into `ziel`: for two or more people first the group
// summary, then, unless `nurGruppe`, one section per person. `weiter` is
// asked after each person's pages; false cancels. Returns false with a
// German reason in `fehler` when the report could not be painted.
bool PdfSchreiben(QIODevice* ziel, const QList<Person>& personen, const Gruppe& gruppe, bool nurGruppe,
                  const std::function<bool()>& weiter, QString& fehler);

}  // namespace kelmo::bericht
