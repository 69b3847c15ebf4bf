/*
 * Keeps the deleted-recipe bin in memory and in its two files. load reads both, drops expired
 * entries and rewrites the files when anything changed. append and removeLast write the new state
 * through save first and change m_lines and m_times only after that succeeds, so memory keeps
 * matching the files when a write throws. A problem found by load stays in m_problem and makes
 * ensureReadable throw before any later write.
 */
#include "core/store/RecycleBin.h"

#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "core/store/RecipeRecord.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const char kBinFile[] = "RezList.bin";
const char kTimesFile[] = "RezTime.bin";

// Stored in UTC so the file does not depend on the local zone: 14:30 at UTC+2 is written as 12:30
// with a trailing Z.
QByteArray timeLine(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate).toLatin1();
}

} // namespace

RecycleBin::RecycleBin(const QString &dataDir)
    : m_records(dataDir + QLatin1String(kBinFile)), m_timesFile(dataDir + QLatin1String(kTimesFile))
{
}

void RecycleBin::load(const QDateTime &now)
{
    // Cleared first: when load throws, the bin holds no entries, and a set m_problem makes it
    // refuse every change.
    m_lines.clear();
    m_times.clear();
    m_problem.clear();
    QList<QByteArray> lines, timeLines;
    try {
        lines = splitLines(m_records.load().value_or(QByteArray()));
        timeLines = splitLines(m_timesFile.load().value_or(QByteArray()));
    } catch (const Error &error) {
        m_problem = error.text();
        throw;
    }
    // A partial record at the end makes the whole bin unreadable rather than being dropped.
    if (lines.size() % RecordLineCount != 0)
        m_problem = QCoreApplication::translate("RecycleBin", "its last %1 lines do not make a whole recipe")
                        .arg(lines.size() % RecordLineCount);
    QList<QDateTime> times;
    // The times are written before the records: a crash between the two leaves times without a
    // record (dropped) or records without a time (taken as deleted now, so they stay their full time).
    for (qsizetype i = 0; m_problem.isEmpty() && i < lines.size() / RecordLineCount; ++i) {
        if (i >= timeLines.size()) {
            times.append(now);
            continue;
        }
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(timeLines[i]), Qt::ISODate);
        // A bad time ends the loop at its next check, so the first bad line is the one reported.
        if (!time.isValid())
            m_problem = QCoreApplication::translate("RecycleBin", "line %1 of \"%2\" is not a time")
                            .arg(i + 1)
                            .arg(QLatin1String(kTimesFile));
        times.append(time);
    }
    if (!m_problem.isEmpty())
        throw Error(QCoreApplication::translate(
                        "RecycleBin",
                        "The recycle bin \"%1\" is damaged: %2. It is kept as it is; deleted recipes are not "
                        "put into it and none can be restored from it until it is repaired or removed.")
                        .arg(QDir::toNativeSeparators(m_records.path()), m_problem));

    QList<QByteArray> keptLines;
    QList<QDateTime> keptTimes;
    // With kKeptDays 30, an entry deleted exactly 30 days before now stays (>=), and one deleted
    // 31 days before leaves.
    const QDateTime oldest = now.addDays(-kKeptDays);
    for (qsizetype i = 0; i < times.size(); ++i)
        if (times[i] >= oldest) {
            keptLines.append(recordAt(lines, i));
            keptTimes.append(times[i]);
        }
    // Set to the full lists before save so that memory still matches the files on disk when the
    // rewrite throws.
    m_lines = lines;
    m_times = times;
    // The files are rewritten only when an entry expired or the count of times differed from the
    // count of records (missing times filled with now, extra ones dropped).
    if (keptTimes.size() != times.size() || timeLines.size() != times.size())
        save(keptLines, keptTimes, {});
    m_lines = keptLines;
    m_times = keptTimes;
}

QList<QByteArray> RecycleBin::record(int entry) const
{
    return recordAt(m_lines, entry);
}

void RecycleBin::append(const QList<QByteArray> &record, const QDateTime &deleted,
                        const QList<FileContent> &alongside)
{
    // A bin found damaged at load is never written over.
    ensureReadable();
    save(m_lines + record, m_times + QList<QDateTime>{deleted}, alongside);
    m_lines += record;
    m_times.append(deleted);
}

void RecycleBin::removeLast(const QList<FileContent> &alongside)
{
    ensureReadable();
    save(m_lines.first(m_lines.size() - RecordLineCount), m_times.first(m_times.size() - 1), alongside);
    m_lines.resize(m_lines.size() - RecordLineCount);
    m_times.removeLast();
}

void RecycleBin::ensureReadable() const
{
    if (!m_problem.isEmpty())
        throw Error(
            QCoreApplication::translate(
                "RecycleBin",
                "The recycle bin \"%1\" could not be read when Saffin started (%2), so nothing is taken "
                "from it or put into it. Repair or remove the file and start Saffin again.")
                .arg(QDir::toNativeSeparators(m_records.path()), m_problem));
}

void RecycleBin::save(const QList<QByteArray> &lines, const QList<QDateTime> &times,
                      const QList<FileContent> &alongside)
{
    QList<QByteArray> timeLines;
    for (const QDateTime &time : times)
        timeLines.append(timeLine(time));
    const QByteArray timesBytes = joinLinesCrLf(timeLines), linesBytes = joinLinesCrLf(lines);
    // Times first: see load for what a crash between the renames leaves.
    writeFilesAtomically(
        QList<FileContent>{m_timesFile.replacement({timesBytes}), m_records.replacement({linesBytes})} +
        alongside);
}
