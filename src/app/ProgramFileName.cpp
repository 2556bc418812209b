/*
 * Tells program files from others by the extension after the name's last dot.
 */
#include "app/ProgramFileName.h"

#include <QFileInfo>

bool IsProgramFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return false;
    }
    // At most four characters are kept from the dot: "a.PG1x" gives ".PG1" and matches, "a.pg"
    // gives ".pg" and fails.
    const QString extension = name.mid(dot, 4);
    return extension.compare(QLatin1String(".pg1"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".pgm"), Qt::CaseInsensitive) == 0;
}
