/*
 * Loads the calendar's item lines through a DataFile, split into lines, and saves them back joined
 * with CR LF.
 */
#include "core/planner/CalendarFile.h"

#include "core/common/TextLines.h"

CalendarFile::CalendarFile(const QString &dataDir) : m_file(dataDir + QStringLiteral("Cal.dat")) {}

std::optional<QList<QByteArray>> CalendarFile::load()
{
    const std::optional<QByteArray> bytes = m_file.load();
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

void CalendarFile::save(const QList<QByteArray> &items) const
{
    m_file.save(joinLinesCrLf(items));
}
