#include "Wertung.h"

namespace kelmo {

QString UebersichtsBildname(const QString& dateiname)
{
    const QString bild = dateiname.left(qMax<qsizetype>(0, dateiname.size() - 3)) + QStringLiteral("jpg");
    // A data file whose name already ends in "jpg" would be overwritten by
    // its own snapshot; the picture goes beside it instead.
    if (bild == dateiname)
        return dateiname + QStringLiteral(".jpg");
    return bild;
}

}  // namespace kelmo
