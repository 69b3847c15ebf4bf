#pragma once

#include "core/common/FileIO.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Deleted recipe records, kept so a delete can be undone: "RezList.bin" holds their 18 lines in the
// index's own layout (CR LF after every line), so the index's reader reads it; "RezTime.bin" holds one
// deletion time per record, in the same order (ISO 8601, UTC). Both grow and shrink only at their
// ends, except for expiry at the front.
class RecycleBin {
public:
    static constexpr int kKeptDays = 30;

    explicit RecycleBin(const QString &dataDir); // dataDir ends with '/'

    // Reads both files; entries deleted more than kKeptDays before `now` leave them. A bin that cannot
    // be read or makes no whole records is kept as it is, never written, and its entries never restored.
    void load(const QDateTime &now);

    int size() const { return int(m_times.size()); }
    QList<QByteArray> record(int entry) const; // its 18 lines; entries in the order of deletion
    QList<QByteArray> lastRecord() const { return record(size() - 1); }
    // Both change the bin's files together with the files `alongside` (written after the bin's).
    void append(const QList<QByteArray> &record, const QDateTime &deleted,
                const QList<FileContent> &alongside = {});
    void removeLast(const QList<FileContent> &alongside = {});

    // Throws Error with what the user reads when the bin could not be read at start-up.
    void ensureReadable() const;
    bool readable() const { return m_problem.isEmpty(); }
    const QString &path() const { return m_records.path(); }

private:
    void save(const QList<QByteArray> &lines, const QList<QDateTime> &times,
              const QList<FileContent> &alongside);

    DataFile m_records, m_timesFile;
    QList<QByteArray> m_lines; // 18 per entry
    QList<QDateTime> m_times;
    QString m_problem; // why the bin on disk could not be read
};
