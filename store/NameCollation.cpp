#include "store/NameCollation.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>

namespace {

// Ranks leave room between them, so a name met later usually slots in without renumbering.
constexpr quint64 kGap = quint64(1) << 32;
// Below this many names a second thread costs more than it saves.
constexpr qsizetype kParallelLookups = 8192;
constexpr quint64 kUnknown = 0; // every rank lies above it

// A "C" locale means no preference, not "sort by code point": an index still files "Äpfel" under A.
QCollator cookbookCollator()
{
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                       : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

bool keyBefore(const std::pair<QCollatorSortKey, quint64> &entry, const QCollatorSortKey &key)
{
    return entry.first.compare(key) < 0;
}

NameCollation::Ranked rank(const QList<QByteArrayView> &names)
{
    const QCollator collator = cookbookCollator();
    std::vector<std::pair<QCollatorSortKey, QByteArray>> keyed;
    keyed.reserve(size_t(names.size()));
    QHash<QByteArray, quint64> seen;
    seen.reserve(names.size());
    for (QByteArrayView view : names) {
        const QByteArray name = view.toByteArray();
        if (!seen.contains(name)) {
            seen.insert(name, 0);
            keyed.emplace_back(collator.sortKey(QString::fromUtf8(name)), name);
        }
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    NameCollation::Ranked ranked;
    ranked.order.reserve(keyed.size());
    for (const auto &[key, name] : keyed) {
        if (ranked.order.empty() || ranked.order.back().first.compare(key) != 0)
            ranked.order.emplace_back(key, (ranked.order.size() + 1) * kGap);
        seen[name] = ranked.order.back().second;
    }
    ranked.rank = std::move(seen);
    return ranked;
}

} // namespace

NameCollation::NameCollation() : m_collator(cookbookCollator()) {}

NameCollation::~NameCollation()
{
    if (m_prepared.valid())
        m_prepared.wait();
}

void NameCollation::prepareInBackground(QList<QByteArrayView> names)
{
    takeInPrepared();
    if (!m_known.rank.isEmpty())
        return;
    m_prepared = std::async(std::launch::async, [names = std::move(names)] { return rank(names); });
}

void NameCollation::takeInPrepared()
{
    if (!m_prepared.valid())
        return;
    Ranked prepared = m_prepared.get();
    // Names learnt meanwhile are few: they join the prepared order one by one.
    QList<QByteArray> meanwhile = m_known.rank.keys();
    m_known = std::move(prepared);
    learn(meanwhile);
}

quint64 NameCollation::insert(const QCollatorSortKey &key)
{
    auto at = std::lower_bound(m_known.order.begin(), m_known.order.end(), key, keyBefore);
    if (at != m_known.order.end() && at->first.compare(key) == 0)
        return at->second;
    const quint64 before = at == m_known.order.begin() ? 0 : std::prev(at)->second;
    const quint64 after = at == m_known.order.end() ? before + 2 * kGap : at->second;
    if (after - before < 2) {
        renumber();
        return insert(key);
    }
    const quint64 rank = before + (after - before) / 2;
    m_known.order.insert(at, {key, rank});
    return rank;
}

void NameCollation::renumber()
{
    ++m_renumbered;
    QHash<quint64, quint64> moved;
    for (size_t i = 0; i < m_known.order.size(); ++i) {
        const quint64 rank = (i + 1) * kGap;
        moved.insert(m_known.order[i].second, rank);
        m_known.order[i].second = rank;
    }
    for (quint64 &rank : m_known.rank)
        rank = moved.value(rank);
}

void NameCollation::learn(const QList<QByteArray> &names)
{
    for (const QByteArray &name : names)
        rankOf(name);
}

quint64 NameCollation::rankOf(const QByteArray &name)
{
    takeInPrepared();
    if (const auto known = m_known.rank.constFind(name); known != m_known.rank.cend())
        return *known;
    return m_known.rank.insert(name, insert(m_collator.sortKey(QString::fromUtf8(name)))).value();
}

QList<QByteArray> NameCollation::sortedByTheirKeys(const QList<QByteArray> &names) const
{
    QHash<QByteArray, qsizetype> keyOf;
    QList<QByteArray> distinct;
    std::vector<std::pair<qsizetype, qsizetype>> order; // key, position
    order.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto known = keyOf.constFind(names.at(i));
        if (known == keyOf.cend()) {
            distinct.append(names.at(i));
            known = keyOf.insert(names.at(i), distinct.size() - 1);
        }
        order.emplace_back(*known, i);
    }
    // Making the keys is the bulk: both cores make one half, each with a collator of its own.
    auto keysOf = [&distinct](qsizetype from, qsizetype to, const QCollator &collator) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(to - from));
        for (qsizetype i = from; i < to; ++i)
            keys.push_back(collator.sortKey(QString::fromUtf8(distinct.at(i))));
        return keys;
    };
    const qsizetype half = distinct.size() >= kParallelLookups ? distinct.size() / 2 : 0;
    auto firstHalf = std::async(half > 0 ? std::launch::async : std::launch::deferred, [&] {
        return half > 0 ? keysOf(0, half, cookbookCollator()) : std::vector<QCollatorSortKey>();
    });
    const std::vector<QCollatorSortKey> secondKeys = keysOf(half, distinct.size(), m_collator);
    const std::vector<QCollatorSortKey> firstKeys = firstHalf.get();
    auto key = [&](qsizetype k) -> const QCollatorSortKey & {
        return k < half ? firstKeys[size_t(k)] : secondKeys[size_t(k - half)];
    };
    std::stable_sort(order.begin(), order.end(),
                     [&key](const auto &a, const auto &b) { return key(a.first).compare(key(b.first)) < 0; });
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const auto &entry : order)
        out.append(names.at(entry.second));
    return out;
}

QList<QByteArray> NameCollation::sorted(const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return names; // nothing to wait for
    // While the order of every name is still being worked out, a list is sorted on its own keys
    // rather than waiting for all of them: the lists of the start-up are a fraction of the store.
    if (m_prepared.valid() && m_known.rank.isEmpty() &&
        m_prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return sortedByTheirKeys(names);
    takeInPrepared();
    // The names known are looked up on both cores (a search may list most of the store); only those
    // met for the first time are learnt afterwards, one by one.
    std::vector<std::pair<quint64, qsizetype>> order(size_t(names.size()));
    auto lookUp = [this, &names, &order](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            order[size_t(i)] = std::pair(m_known.rank.value(names.at(i), kUnknown), i);
    };
    const qsizetype half = names.size() / 2;
    if (half >= kParallelLookups) {
        auto firstHalf = std::async(std::launch::async, lookUp, 0, half);
        lookUp(half, names.size());
        firstHalf.get();
    } else {
        lookUp(0, names.size());
    }
    const quint64 renumberedBefore = m_renumbered;
    for (auto &[rank, position] : order)
        if (rank == kUnknown)
            rank = rankOf(names.at(position));
    if (m_renumbered != renumberedBefore) // a name learnt on the way moved the ranks taken before it
        for (auto &[rank, position] : order)
            rank = m_known.rank.value(names.at(position));
    std::sort(order.begin(), order.end()); // the position breaks ties, so equal names keep their order
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const auto &entry : order)
        out.append(names.at(entry.second));
    return out;
}
