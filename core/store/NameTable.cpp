/*
 * Maps each name to the chain of record positions that carry it. A power-of-two linear-probing
 * table holds the first position + 1 for each distinct name, and m_next links each position to the
 * next one with the same name. Names are read through m_index.name, so the table follows the
 * index's positions; linkAll rebuilds it from position 0 up.
 */
#include "core/store/NameTable.h"

#include "core/common/ModestGrowth.h"

#include <QHashFunctions>

void NameTable::clear()
{
    m_table.clear();
    m_next.clear();
    m_names = 0;
}

size_t NameTable::slotFor(QByteArrayView name) const
{
    const size_t mask = m_table.size() - 1;
    // The mask works only because the table size is a power of two; the hash uses seed 0.
    size_t s = qHash(name, size_t(0)) & mask;
    while (m_table[s] != 0 && m_index.name(m_table[s] - 1) != name)
        s = (s + 1) & mask;
    return s;
}

void NameTable::reserve(size_t names)
{
    size_t size = 16;
    // The size doubles from 16 until it is at least twice the names: 100 names give 256 slots.
    while (size < names * 2)
        size *= 2;
    // The table never shrinks here.
    if (size <= m_table.size())
        return;
    std::vector<quint32> old(size, 0);
    old.swap(m_table);
    // Each taken slot is probed again under the new mask.
    for (quint32 v : old)
        if (v != 0)
            m_table[slotFor(m_index.name(v - 1))] = v;
}

void NameTable::linkAll()
{
    clear();
    reserve(m_index.size());
    m_next.reserve(m_index.size());
    for (quint32 p = 0; p < m_index.size(); ++p)
        link(p);
}

void NameTable::link(quint32 position)
{
    reserve(size_t(m_names + 1));
    reserveModestly(m_next, 1);
    // m_next is indexed by position and appended to, so positions must be linked in order, each
    // one the next to come.
    m_next.push_back(kNone); // the last record is the one linked
    const size_t s = slotFor(m_index.name(position));
    if (m_table[s] == 0) {
        m_table[s] = position + 1;
        ++m_names;
        return;
    }
    // The walk to the chain's end keeps a chain in position order and costs its length.
    quint32 last = m_table[s] - 1;
    while (m_next[last] != kNone)
        last = m_next[last];
    m_next[last] = position;
}

quint32 NameTable::first(QByteArrayView name) const
{
    if (m_table.empty())
        return kNone;
    const quint32 v = m_table[slotFor(name)];
    return v == 0 ? kNone : v - 1;
}

void NameTable::removeFirst(quint32 position)
{
    size_t s = slotFor(m_index.name(position));
    // When the record has a successor with the same name, that successor becomes the slot's first
    // entry and the slot stays taken. This assumes the position is the first of its chain.
    if (m_next[position] != kNone) {
        m_table[s] = m_next[position] + 1;
    } else {
        // Backward-shift deletion keeps every probe chain unbroken.
        const size_t mask = m_table.size() - 1;
        m_table[s] = 0;
        --m_names;
        // The shift moves each later entry whose home is not between the freed slot and itself
        // back into the gap.
        for (size_t i = (s + 1) & mask; m_table[i] != 0; i = (i + 1) & mask) {
            const size_t home = qHash(m_index.name(m_table[i] - 1), size_t(0)) & mask;
            // The distance from the home to i, against the distance from the freed slot to i, both
            // taken modulo the size, tells whether the entry may move.
            if (((i - home) & mask) >= ((i - s) & mask)) {
                m_table[s] = m_table[i];
                m_table[i] = 0;
                s = i;
            }
        }
    }
    // Erasing moves every later position down by one. So each stored position above it is
    // decremented, in the table (stored + 1) and in m_next.
    m_next.erase(m_next.begin() + qsizetype(position));
    for (quint32 &v : m_table)
        if (v > position + 1)
            --v;
    for (quint32 &next : m_next)
        if (next != kNone && next > position)
            --next;
}
