/*
 * Looks on the disk at each call; a plain file of that name does not count.
 */
#include "startordner.h"

#include <QDir>

namespace kelmo {

QString Startordner()
{
    const QDir heim = QDir::home();
    const QString ordner = heim.filePath(QStringLiteral("vandrik-qxt"));
    return QDir(ordner).exists() ? ordner : heim.absolutePath();
}

}  // namespace kelmo
