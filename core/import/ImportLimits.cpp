/*
 * Turns byte limits into text for messages and enforces them. checkImportSize refuses a single
 * block of bytes over a fixed limit. ImportBudget adds up bytes across many reads and passes each
 * amount on to an enclosing budget, so a source's bytes also count against the whole import.
 */
#include "core/import/ImportLimits.h"

#include "core/common/Error.h"

#include <QCoreApplication>

QString limitText(qint64 bytes)
{
    // Only exact multiples get a unit: 3145728 gives "3 MB" and 3072 gives "3 KB", but 1536 leaves
    // a remainder of 512 and reads "1536 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QCoreApplication::translate("ImportLimits", "%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QCoreApplication::translate("ImportLimits", "%1 KB").arg(bytes / 1024);
    return QCoreApplication::translate("ImportLimits", "%1 bytes").arg(bytes);
}

void checkImportSize(QByteArrayView bytes, qint64 limit, const QString &what)
{
    // A size equal to the limit passes; only a larger one throws.
    if (bytes.size() > limit)
        throw Error(QCoreApplication::translate("ImportLimits", "%1 is larger than the import limit of %2.")
                        .arg(what, limitText(limit)));
}

ImportBudget::ImportBudget(qint64 bound, QString what, ImportBudget *whole)
    : m_bound(bound), m_what(std::move(what)), m_whole(whole)
{
}

void ImportBudget::spend(qint64 bytes)
{
    // The amount is recorded, and the enclosing budget charged, before this budget's own check.
    // When both would overflow, the enclosing budget throws first with its own message.
    m_spent += bytes;
    if (m_whole)
        m_whole->spend(bytes);
    if (!exceeded())
        return;
    // An empty what marks an import's own budget, so the message speaks of all sources together.
    if (m_what.isEmpty())
        throw ImportTooLargeError(
            QCoreApplication::translate("ImportLimits",
                                        "The sources of this import bring in more than %1 together; nothing "
                                        "was imported.")
                .arg(limitText(m_bound)));
    throw ImportTooLargeError(
        QCoreApplication::translate("ImportLimits",
                                    "%1 brings in more than %2, its files and unpacked entries together.")
            .arg(m_what, limitText(m_bound)));
}
