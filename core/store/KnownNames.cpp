/*
 * Finds names by their bytes with a linear-probing hash table whose slots hold a name's number +
 * 1, while the names themselves sit in a vector in the order they were added. add enlarges the
 * table before probing, so at most about half the slots are taken, and spread puts every name
 * again after each resize.
 */
#include "core/store/KnownNames.h"

#include "core/common/ModestGrowth.h"

#include <QHashFunctions>

namespace {

// At most half the slots taken keeps a probe short.
size_t slotsFor(qsizetype names)
{
    // For example, 100 names get 216 slots.
    return size_t(names) * 2 + 16;
}

} // namespace

void KnownNames::reserve(qsizetype names)
{
    m_names.reserve(size_t(names));
    if (slotsFor(names) > m_slots.size())
        spread(slotsFor(names));
}

size_t KnownNames::slotOf(QByteArrayView name) const
{
    // The hash scaled onto the table, which need not be a power of two.
    const size_t count = m_slots.size();
    // The 32-bit hash times the slot count, shifted right by 32, falls in [0, count): hash
    // 0x80000000 with 216 slots gives slot 108.
    size_t slot = size_t((quint64(quint32(qHash(name, QHashSeed::globalSeed()))) * count) >> 32);
    // The probe wraps from the last slot to slot 0, and it ends because some slot is always empty.
    for (;; slot = slot + 1 == count ? 0 : slot + 1) {
        const quint32 taken = m_slots[slot];
        if (taken == 0 || at(taken - 1) == name)
            return slot;
    }
}

quint32 KnownNames::find(QByteArrayView name) const
{
    // Before any reserve or add there are no slots to probe.
    if (m_slots.empty())
        return kMissing;
    const quint32 taken = m_slots[slotOf(name)];
    return taken == 0 ? kMissing : taken - 1;
}

quint32 KnownNames::add(QByteArrayView name)
{
    // Growth leaves an eighth more room: at 800 names the table becomes slotsFor(901), 1818 slots.
    if (m_slots.size() < slotsFor(qsizetype(size()) + 1))
        spread(slotsFor(qsizetype(size()) + 1 + qsizetype(size()) / 8));
    const size_t slot = slotOf(name);
    // A name already known keeps its number and is not copied again.
    if (m_slots[slot] != 0)
        return m_slots[slot] - 1;
    reserveModestly(m_names, 1);
    m_names.push_back(name.toByteArray());
    // After push_back, size() is the new name's number + 1, as the slots store it.
    m_slots[slot] = size();
    return size() - 1;
}

QList<QByteArray> KnownNames::all() const
{
    return QList<QByteArray>(m_names.cbegin(), m_names.cend());
}

void KnownNames::spread(size_t slotCount)
{
    // Each name's slot depends on the slot count, so all slots are emptied and each name probed
    // again.
    m_slots.assign(slotCount, 0);
    for (quint32 number = 0; number < size(); ++number)
        m_slots[slotOf(at(number))] = number + 1;
}
