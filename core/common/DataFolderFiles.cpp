#include "core/common/DataFolderFiles.h"

const QStringList &dataFolderFiles()
{
    static const QStringList names{
        QStringLiteral("RezList.dat"), QStringLiteral("Rezepte.dat"),    QStringLiteral("DelRez.dat"),
        QStringLiteral("Mlist.dat"),   QStringLiteral("Folderlist.dat"), QStringLiteral("Cal.dat"),
        QStringLiteral("EList.dat"),   QStringLiteral("Lang.ini"),       QStringLiteral("RezList.bin"),
        QStringLiteral("RezTime.bin"),
    };
    return names;
}
