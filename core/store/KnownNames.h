#pragma once

#include <QByteArray>
#include <QList>

#include <vector>

// Distinct names, numbered in the order they came, found again by their bytes. Each is held as one
// copy that every list of names can share; the table that finds them costs four bytes a slot, where
// a hash of copies costs each name a node.
class KnownNames {
public:
    static constexpr quint32 kMissing = ~quint32(0);

    void reserve(qsizetype names);
    quint32 find(QByteArrayView name) const; // its number, or kMissing
    quint32 add(QByteArrayView name);        // its number, the one it had when it was known
    const QByteArray &at(quint32 number) const { return m_names[number]; }
    quint32 size() const { return quint32(m_names.size()); }
    QList<QByteArray> all() const; // every name, in the order of their numbers

private:
    size_t slotOf(QByteArrayView name) const; // where the name is, or the empty slot it would take
    void spread(size_t slotCount);

    std::vector<QByteArray> m_names;
    std::vector<quint32> m_slots; // a name's number + 1, 0 for none; at most half are taken
};
