/*
 * Keeps the one list of data file names, built once on the first call and shared after it, and the
 * rule for which of them a restore leaves in place.
 */
#include "core/common/DataFolderFiles.h"

const QStringList &dataFolderFiles()
{
    static const QStringList names{
        QStringLiteral("RezList.dat"), QStringLiteral("Rezepte.dat"),    QStringLiteral("DelRez.dat"),
        QStringLiteral("Mlist.dat"),   QStringLiteral("Folderlist.dat"), QStringLiteral("Cal.dat"),
        QStringLiteral("EList.dat"),   QStringLiteral("Lang.ini"),       QStringLiteral("RezList.bin"),
        QStringLiteral("RezTime.bin"), QStringLiteral("EList.ticks"),    QStringLiteral("Saffin.ini"),
        QStringLiteral("Serve.key"),
    };
    return names;
}

bool keptThroughRestore(const QString &name)
{
    return name == QLatin1String("Serve.key");
}
