/*
 * Keeps the most recently opened recipe names in memory under a mutex and mirrors them to a file,
 * one name per CRLF-ended line, rewritten whole on each change.
 */
#include "core/serve/RecentRecipes.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextLines.h"

RecentRecipes::RecentRecipes(const QString &dataDir) : m_path(dataDir + QString::fromLatin1(fileName()))
{
    try {
        // A missing file reads as empty; blank lines, repeats and names past kKept are dropped, so
        // a hand-edited file still loads.
        for (const QByteArray &line : splitLines(readFileIfExists(m_path).value_or(QByteArray())))
            if (!line.isEmpty() && !m_names.contains(line) && m_names.size() < kKept)
                m_names.append(line);
    } catch (const Error &) {
        // An unreadable list starts empty; it is only a convenience.
    }
}

void RecentRecipes::opened(const QByteArray &name)
{
    // A name with a line break would split into two entries on the next read, so it is not kept.
    if (name.isEmpty() || name.contains('\n') || name.contains('\r'))
        return;
    const std::lock_guard lock(m_mutex);
    if (m_names.value(0) == name)
        return;
    m_names.removeOne(name);
    m_names.prepend(name);
    if (m_names.size() > kKept)
        m_names.removeLast();
    QByteArray bytes;
    for (const QByteArray &line : std::as_const(m_names))
        bytes += line + "\r\n";
    try {
        // Written often and worth little, so without the atomic replace and its syncs.
        writePlainFile(m_path, bytes);
    } catch (const Error &) {
    }
}

QList<QByteArray> RecentRecipes::names() const
{
    const std::lock_guard lock(m_mutex);
    return m_names;
}
