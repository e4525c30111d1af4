#include "Bildnamen.h"

#include "personendatei.h"

namespace kelmo {

QString UebersichtsBildname(const QString& dateiname)
{
    // The rule applies to the file's own name: a short one never eats into
    // its folder's name.
    if (EigenerDateiname(dateiname).size() < 3)
        return dateiname + QStringLiteral(".jpg");
    const QString bild = dateiname.left(dateiname.size() - 3) + QStringLiteral("jpg");
    // A data file whose name already ends in "jpg" would be overwritten by
    // its own snapshot; the picture goes beside it instead.
    if (bild == dateiname)
        return dateiname + QStringLiteral(".jpg");
    return bild;
}

}  // namespace kelmo
