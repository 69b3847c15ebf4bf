#pragma once

#include "core/store/RecordIndex.h"

#include <QByteArrayView>

#include <limits>
#include <vector>

// The index's records by name: an open-addressing table holds the position of the first record of
// each name, and every record links to the next one of the same name, so a lookup by name is one probe.
class NameTable {
public:
    static constexpr quint32 kNone = std::numeric_limits<quint32>::max();

    explicit NameTable(const RecordIndex &index) : m_index(index) {}

    void clear();
    // Room for `names` names without growing.
    void reserve(size_t names);
    // Makes the record at `position`, the last one, reachable by its name.
    void link(quint32 position);
    // Every record of the index, after a load.
    void linkAll();
    // The position of the first record of the name, or kNone.
    quint32 first(QByteArrayView name) const;
    // Forgets the record at `position`, the first of its name, before the index takes it out: the
    // records behind it move one position forward.
    void removeFirst(quint32 position);

private:
    size_t slotFor(QByteArrayView name) const;

    const RecordIndex &m_index;
    std::vector<quint32> m_table; // position + 1 of the first record of a name; 0 is free
    std::vector<quint32> m_next;  // per record: the position of the next record with its name, or kNone
    qsizetype m_names = 0;
};
