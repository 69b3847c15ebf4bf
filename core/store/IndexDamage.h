#pragma once

#include "core/store/RecordIndex.h"

#include <QString>
#include <QStringList>

// What looking over loaded records found in those that cannot be read.
struct IndexFindings {
    QStringList badNumbers, outside; // names of records that cannot be read, in index order
    qint64 claimedEnd = 0;           // the furthest end those records point at

    IndexFindings &operator+=(const IndexFindings &later);
};

// Derives what the filter needs of records [from, to) and finds those that cannot be read: a number
// line that is not a number, or pieces past `dataSize` (-1: the data file is not open), which would
// show the bytes of recipes added later. Marks those records as named in the damage report.
IndexFindings lookOverRecords(RecordIndex &index, size_t from, size_t to, qint64 dataSize);

// What the user reads of a damaged index: empty when the reading and the findings show no damage.
// The file as found (`bytes`) is then kept once beside it, `indexPath` followed by ".damaged-<time>".
QString reportIndexDamage(const RecordIndex::Reading &reading, const IndexFindings &findings, int kept,
                          const QString &indexPath, const QByteArray &bytes);
