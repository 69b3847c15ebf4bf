#include "core/store/NameCollation.h"

#include "core/common/ModestGrowth.h"

#include <QLocale>
#include <QSet>
#include <QString>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>

namespace {

// Ranks leave room between them, so a name met later usually slots in without renumbering.
constexpr quint64 kGap = quint64(1) << 32;
// With fewer names than this for each core, a second thread costs more than it saves.
constexpr qsizetype kParallelLookups = 8192;
constexpr quint64 kUnknown = 0; // every rank lies above it
// Up to this many new names are slotted in one by one; more are merged in at once.
constexpr qsizetype kLearntOneByOne = 64;

// A "C" locale means no preference, not "sort by code point": an index still files "Äpfel" under A.
QCollator cookbookCollator()
{
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                       : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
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
    for (size_t i = 0; i < keyed.size(); ++i) {
        const auto &[key, name] = keyed[i];
        if (i == 0 || keyed[i - 1].first.compare(key) != 0)
            ranked.order.emplace_back(name, (ranked.order.size() + 1) * kGap);
        seen[name] = ranked.order.back().second;
    }
    ranked.rank = std::move(seen);
    return ranked;
}

// Runs work(from, to) over [0, count), on both cores when there is enough to share.
template <typename Work> void onBothCores(qsizetype count, Work work)
{
    const qsizetype half = count / 2;
    if (half < kParallelLookups) {
        work(0, count);
        return;
    }
    auto firstHalf = std::async(std::launch::async, work, 0, half);
    work(half, count);
    firstHalf.get();
}

// The keys of the names in their order. Making them is the bulk of sorting names the first time, so
// a long list is split between both cores, each with a collator of its own.
template <typename Names>
std::vector<QCollatorSortKey> keysOnBothCores(const Names &names, const QCollator &collator)
{
    std::vector<QCollatorSortKey> halves[2];
    onBothCores(names.size(), [&](qsizetype from, qsizetype to) {
        const bool aside = to < names.size(); // the first half, keyed on the other core
        const QCollator by = aside ? cookbookCollator() : collator;
        std::vector<QCollatorSortKey> &keys = halves[aside ? 0 : 1];
        keys.reserve(size_t(to - from));
        for (qsizetype i = from; i < to; ++i)
            keys.push_back(by.sortKey(QString::fromUtf8(QByteArrayView(names.at(i)))));
    });
    std::vector<QCollatorSortKey> keys = std::move(halves[0]);
    keys.insert(keys.end(), std::make_move_iterator(halves[1].begin()),
                std::make_move_iterator(halves[1].end()));
    return keys;
}

// A lookup key for a name held elsewhere, made without copying its bytes.
const QByteArray &lookupKey(const QByteArray &name)
{
    return name;
}
QByteArray lookupKey(QByteArrayView name)
{
    return QByteArray::fromRawData(name.data(), name.size());
}

// The name to list: the caller's own copy, or the one held in the table of known names.
QByteArray listed(const QList<QByteArray> &names, qsizetype i, const QByteArray *)
{
    return names.at(i);
}
QByteArray listed(const QList<QByteArrayView> &names, qsizetype i, const QByteArray *known)
{
    return known ? *known : names.at(i).toByteArray();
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
    // Once is enough: names learnt before the prepared order arrives join it then.
    if (m_preparing)
        return;
    m_preparing = true;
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

quint64 NameCollation::insert(const QByteArray &name)
{
    const QString wide = QString::fromUtf8(name);
    auto at = std::lower_bound(m_known.order.begin(), m_known.order.end(), wide,
                               [this](const std::pair<QByteArray, quint64> &entry, const QString &text) {
                                   return m_collator.compare(QString::fromUtf8(entry.first), text) < 0;
                               });
    if (at != m_known.order.end() && m_collator.compare(QString::fromUtf8(at->first), wide) == 0)
        return at->second;
    const quint64 before = at == m_known.order.begin() ? 0 : std::prev(at)->second;
    const quint64 after = at == m_known.order.end() ? before + 2 * kGap : at->second;
    if (after - before < 2) {
        renumber();
        return insert(name);
    }
    const quint64 rank = before + (after - before) / 2;
    const auto offset = at - m_known.order.begin();
    reserveModestly(m_known.order, 1);
    m_known.order.insert(m_known.order.begin() + offset, {name, rank});
    return rank;
}

void NameCollation::renumber()
{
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
    QList<QByteArray> unknown;
    for (const QByteArray &name : names)
        if (!m_known.rank.contains(name))
            unknown.append(name);
    if (unknown.size() > kLearntOneByOne) {
        learnMany(unknown);
        return;
    }
    for (const QByteArray &name : unknown)
        rankOf(name);
}

// Each insertion moves the order behind it, so many new names (an import) are keyed and sorted
// together, merged into the order in one pass, and every rank is spread afresh.
void NameCollation::learnMany(const QList<QByteArray> &names)
{
    QList<QByteArray> distinct;
    QSet<QByteArray> seen;
    for (const QByteArray &name : names)
        if (!m_known.rank.contains(name) && !seen.contains(name)) {
            seen.insert(name);
            distinct.append(name);
        }
    std::vector<QCollatorSortKey> keys = keysOnBothCores(distinct, m_collator);
    std::vector<std::pair<QCollatorSortKey, QByteArray>> fresh;
    fresh.reserve(keys.size());
    for (qsizetype i = 0; i < distinct.size(); ++i)
        fresh.emplace_back(std::move(keys[size_t(i)]), distinct.at(i));
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    // Merged by comparing names, as the known ones keep no keys; each name is widened once. Known
    // names differ from each other and from a fresh one placed before them, so only a fresh name
    // can share the rank of the name placed before it.
    std::vector<std::pair<QByteArray, quint64>> merged;
    merged.reserve(m_known.order.size() + fresh.size());
    auto place = [&merged](const QByteArray &name, bool equalToLast) {
        if (merged.empty() || !equalToLast)
            merged.emplace_back(name, (merged.size() + 1) * kGap);
        return merged.back().second;
    };
    QHash<quint64, quint64> moved;
    std::vector<quint64> freshRanks;
    freshRanks.reserve(fresh.size());
    const size_t knownCount = m_known.order.size();
    size_t known = 0, added = 0;
    std::optional<QString> knownWide, addedWide;
    int lastComparison = 1; // the known name placed last against the fresh one still to come
    bool lastWasKnown = false;
    while (known < knownCount || added < fresh.size()) {
        int comparison = 1;
        if (known < knownCount && added < fresh.size()) {
            if (!knownWide)
                knownWide = QString::fromUtf8(m_known.order[known].first);
            if (!addedWide)
                addedWide = QString::fromUtf8(fresh[added].second);
            comparison = m_collator.compare(*knownWide, *addedWide);
        }
        if (added == fresh.size() || (known < knownCount && comparison <= 0)) {
            moved.insert(m_known.order[known].second, place(m_known.order[known].first, false));
            lastComparison = comparison;
            lastWasKnown = true;
            ++known;
            knownWide.reset();
        } else {
            const bool equal = lastWasKnown
                                   ? lastComparison == 0
                                   : added > 0 && fresh[added - 1].first.compare(fresh[added].first) == 0;
            freshRanks.push_back(place(fresh[added].second, equal));
            lastWasKnown = false;
            ++added;
            addedWide.reset();
        }
    }
    for (quint64 &rank : m_known.rank)
        rank = moved.value(rank);
    for (size_t i = 0; i < fresh.size(); ++i)
        m_known.rank.insert(fresh[i].second, freshRanks[i]);
    m_known.order = std::move(merged);
}

quint64 NameCollation::rankOf(const QByteArray &name)
{
    takeInPrepared();
    if (const auto known = m_known.rank.constFind(name); known != m_known.rank.cend())
        return *known;
    return m_known.rank.insert(name, insert(name)).value();
}

template <typename Names> QList<QByteArray> NameCollation::sortedByTheirKeys(const Names &names) const
{
    // Every name is keyed, repeated ones too: they are rare, and finding them costs more.
    const std::vector<QCollatorSortKey> keys = keysOnBothCores(names, m_collator);
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const qsizetype position : order)
        out.append(listed(names, position, nullptr));
    return out;
}

QList<QByteArray> NameCollation::sorted(const QList<QByteArray> &names)
{
    return sortedList(names);
}

QList<QByteArray> NameCollation::sortedLines(const QList<QByteArrayView> &names)
{
    return sortedList(names);
}

template <typename Names> QList<QByteArray> NameCollation::sortedList(const Names &names)
{
    if (names.isEmpty())
        return {}; // nothing to wait for
    // Until the order of every name is at hand, a list is sorted on its own keys rather than waiting
    // for it or learning names it will bring anyway: the lists of the start-up are a fraction of
    // the store, and are sorted before that order is asked for.
    if (m_known.rank.isEmpty() &&
        !(m_prepared.valid() && m_prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        return sortedByTheirKeys(names);
    takeInPrepared();
    // The names known are looked up on both cores (a search may list most of the store); only those
    // met for the first time are learnt afterwards.
    std::vector<std::pair<quint64, qsizetype>> order(size_t(names.size()));
    std::vector<const QByteArray *> held(size_t(names.size()), nullptr); // the table's copy
    auto lookUp = [this, &names, &order, &held](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const auto known = m_known.rank.constFind(lookupKey(names.at(i)));
            const bool found = known != m_known.rank.cend();
            order[size_t(i)] = std::pair(found ? *known : kUnknown, i);
            held[size_t(i)] = found ? &known.key() : nullptr;
        }
    };
    onBothCores(names.size(), lookUp);
    QList<QByteArray> unknown;
    for (const auto &[rank, position] : order)
        if (rank == kUnknown)
            unknown.append(listed(names, position, nullptr));
    if (!unknown.isEmpty()) {
        // Learning moves ranks and the table's entries: everything is looked up again.
        learn(unknown);
        lookUp(0, names.size());
    }
    // The position breaks ties, so equal names keep their order. A search may list most of the
    // store: its halves are sorted on both cores and merged, and copied out on both.
    const qsizetype count = names.size();
    onBothCores(count, [&order](qsizetype from, qsizetype to) {
        std::sort(order.begin() + from, order.begin() + to);
    });
    if (count / 2 >= kParallelLookups) // sorted as two halves
        std::inplace_merge(order.begin(), order.begin() + count / 2, order.end());
    QList<QByteArray> out(count);
    QByteArray *listing = out.data();
    onBothCores(count, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const qsizetype position = order[size_t(i)].second;
            listing[i] = listed(names, position, held[size_t(position)]);
        }
    });
    return out;
}
