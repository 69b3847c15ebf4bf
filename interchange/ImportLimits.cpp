/*
 * Formats byte limits for messages and enforces them, throwing a translated Error that names the
 * source and the limit.
 */
#include "interchange/ImportLimits.h"

#include "common/Error.h"

#include <QCoreApplication>

QString limitText(qint64 bytes)
{
    // Only whole multiples get a unit: 67108864 gives "64 MB", while 1536 gives "1536 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QCoreApplication::translate("ImportLimits", "%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QCoreApplication::translate("ImportLimits", "%1 KB").arg(bytes / 1024);
    return QCoreApplication::translate("ImportLimits", "%1 bytes").arg(bytes);
}

void checkImportSize(QByteArrayView bytes, qint64 limit, const QString &what)
{
    // A size equal to the limit passes.
    if (bytes.size() > limit)
        throw Error(QCoreApplication::translate("ImportLimits", "%1 is larger than the import limit of %2.")
                        .arg(what, limitText(limit)));
}
