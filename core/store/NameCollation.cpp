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

// Ranks are spread over 32 bits, leaving room between them, so a name met later usually slots in
// without renumbering.
constexpr quint64 kRankEnd = quint64(1) << 32;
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

// Every group's rank afresh, evenly apart, with room for `more` groups to come.
void spreadRanks(NameCollation::Ranked &ranked, size_t more)
{
    const quint64 gap = kRankEnd / (ranked.order.size() + more + 1);
    for (size_t i = 0; i < ranked.order.size(); ++i)
        ranked.rank[ranked.order[i]] = quint32((i + 1) * gap);
}

NameCollation::Ranked rank(const QList<QByteArrayView> &names)
{
    const QCollator collator = cookbookCollator();
    NameCollation::Ranked ranked;
    ranked.names.reserve(names.size());
    for (QByteArrayView view : names)
        ranked.names.add(view);
    // The keys are made after the names they key, not between them: freed together at the end, they
    // leave a few large holes rather than a hundred thousand small ones between the names, which the
    // allocator would sort through at the next request in this memory (milliseconds of the first
    // category the user chooses).
    std::vector<std::pair<QCollatorSortKey, quint32>> keyed;
    keyed.reserve(ranked.names.size());
    for (quint32 number = 0; number < ranked.names.size(); ++number)
        keyed.emplace_back(collator.sortKey(QString::fromUtf8(ranked.names.at(number))), number);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    ranked.group.resize(keyed.size());
    ranked.rank.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) {
        const auto &[key, number] = keyed[i];
        if (i == 0 || keyed[i - 1].first.compare(key) != 0)
            ranked.order.push_back(number);
        ranked.group[number] = ranked.order.back();
    }
    ranked.order.shrink_to_fit();
    spreadRanks(ranked, 0);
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

// The name to list: the caller's own copy, else the one held here, else a copy of the line.
QByteArray listed(const QList<QByteArray> &names, qsizetype i, const QByteArray *)
{
    return names.at(i);
}
QByteArray listed(const QList<QByteArrayView> &names, qsizetype i, const QByteArray *held)
{
    return held ? *held : names.at(i).toByteArray();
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
    const QList<QByteArray> meanwhile = m_known.names.all();
    m_known = std::move(prepared);
    learn(meanwhile);
}

quint64 NameCollation::insert(QByteArrayView name)
{
    const QString wide = QString::fromUtf8(name);
    const auto nameOf = [this](quint32 number) { return QString::fromUtf8(m_known.names.at(number)); };
    for (;;) {
        const auto at = std::lower_bound(m_known.order.begin(), m_known.order.end(), wide,
                                         [&](quint32 number, const QString &text) {
                                             return m_collator.compare(nameOf(number), text) < 0;
                                         });
        const bool equal = at != m_known.order.end() && m_collator.compare(nameOf(*at), wide) == 0;
        const quint64 before = at == m_known.order.begin() ? 0 : m_known.rank[*std::prev(at)];
        const quint64 after = at == m_known.order.end() ? kRankEnd : m_known.rank[*at];
        if (!equal && after - before < 2) {
            spreadRanks(m_known, 1);
            continue;
        }
        const quint32 number = m_known.names.add(name);
        reserveModestly(m_known.group, 1);
        reserveModestly(m_known.rank, 1);
        m_known.group.push_back(equal ? *at : number);
        m_known.rank.push_back(quint32(before + (after - before) / 2));
        if (!equal) {
            const auto offset = at - m_known.order.begin();
            reserveModestly(m_known.order, 1);
            m_known.order.insert(m_known.order.begin() + offset, number);
        }
        return m_known.rankOf(number);
    }
}

void NameCollation::learn(const QList<QByteArray> &names)
{
    QList<QByteArray> unknown;
    for (const QByteArray &name : names)
        if (m_known.names.find(name) == KnownNames::kMissing)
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
        if (m_known.names.find(name) == KnownNames::kMissing && !seen.contains(name)) {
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
    // can join the group of the name placed before it.
    std::vector<quint32> merged;
    merged.reserve(m_known.order.size() + fresh.size());
    m_known.group.reserve(m_known.group.size() + fresh.size());
    m_known.rank.reserve(m_known.rank.size() + fresh.size());
    const size_t knownCount = m_known.order.size();
    size_t known = 0, added = 0;
    std::optional<QString> knownWide, addedWide;
    int lastComparison = 1; // the known name placed last against the fresh one still to come
    bool lastWasKnown = false;
    while (known < knownCount || added < fresh.size()) {
        int comparison = 1;
        if (known < knownCount && added < fresh.size()) {
            if (!knownWide)
                knownWide = QString::fromUtf8(m_known.names.at(m_known.order[known]));
            if (!addedWide)
                addedWide = QString::fromUtf8(fresh[added].second);
            comparison = m_collator.compare(*knownWide, *addedWide);
        }
        if (added == fresh.size() || (known < knownCount && comparison <= 0)) {
            merged.push_back(m_known.order[known]);
            lastComparison = comparison;
            lastWasKnown = true;
            ++known;
            knownWide.reset();
        } else {
            const bool equal = lastWasKnown
                                   ? lastComparison == 0
                                   : added > 0 && fresh[added - 1].first.compare(fresh[added].first) == 0;
            const quint32 number = m_known.names.add(fresh[added].second);
            m_known.group.push_back(equal ? merged.back() : number);
            m_known.rank.push_back(0);
            if (!equal)
                merged.push_back(number);
            lastWasKnown = false;
            ++added;
            addedWide.reset();
        }
    }
    m_known.order = std::move(merged);
    spreadRanks(m_known, 0);
}

quint64 NameCollation::rankOf(const QByteArray &name)
{
    takeInPrepared();
    if (const quint32 number = m_known.names.find(name); number != KnownNames::kMissing)
        return m_known.rankOf(number);
    return insert(name);
}

template <typename Names>
QList<QByteArray> NameCollation::sortedByTheirKeys(const Names &names, QList<QByteArray> *given) const
{
    // Every name is keyed, repeated ones too: they are rare, and finding them costs more.
    const std::vector<QCollatorSortKey> keys = keysOnBothCores(names, m_collator);
    std::vector<qsizetype> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QList<QByteArray> copies;
    copies.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        copies.append(listed(names, i, nullptr));
    QList<QByteArray> out;
    out.reserve(names.size());
    for (const qsizetype position : order)
        out.append(copies.at(position));
    if (given)
        *given = std::move(copies);
    return out;
}

QList<QByteArray> NameCollation::sorted(const QList<QByteArray> &names)
{
    return sortedList(names, nullptr);
}

QList<QByteArray> NameCollation::sortedLines(const QList<QByteArrayView> &names, QList<QByteArray> *given)
{
    return sortedList(names, given);
}

QList<QByteArray> NameCollation::shared(const QList<QByteArrayView> &names)
{
    if (orderAtHand())
        takeInPrepared();
    QList<QByteArray> out(names.size());
    QByteArray *listing = out.data();
    onBothCores(names.size(), [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const quint32 number = m_known.names.find(names.at(i));
            listing[i] =
                listed(names, i, number == KnownNames::kMissing ? nullptr : &m_known.names.at(number));
        }
    });
    return out;
}

bool NameCollation::orderAtHand() const
{
    return m_known.names.size() > 0 ||
           (m_prepared.valid() && m_prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

template <typename Names>
QList<QByteArray> NameCollation::sortedList(const Names &names, QList<QByteArray> *given)
{
    if (names.isEmpty()) {
        if (given)
            given->clear();
        return {}; // nothing to wait for
    }
    // Until the order of every name is at hand, a list is sorted on its own keys rather than waiting
    // for it or learning names it will bring anyway: the lists of the start-up are a fraction of
    // the store, and are sorted before that order is asked for.
    if (!orderAtHand())
        return sortedByTheirKeys(names, given);
    takeInPrepared();
    // The names known are looked up on both cores (a search may list most of the store); only those
    // met for the first time are learnt afterwards.
    std::vector<std::pair<quint64, qsizetype>> order(size_t(names.size()));
    std::vector<quint32> numbers(size_t(names.size()));
    auto lookUp = [this, &names, &order, &numbers](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const quint32 number = m_known.names.find(QByteArrayView(names.at(i)));
            order[size_t(i)] =
                std::pair(number == KnownNames::kMissing ? kUnknown : m_known.rankOf(number), i);
            numbers[size_t(i)] = number;
        }
    };
    onBothCores(names.size(), lookUp);
    QList<QByteArray> unknown;
    for (const auto &[rank, position] : order)
        if (rank == kUnknown)
            unknown.append(listed(names, position, nullptr));
    if (!unknown.isEmpty()) {
        // Learning moves ranks: everything is looked up again.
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
    // Every name is known by now: each is listed as the copy held here, in both orders.
    const auto copyOf = [&](qsizetype position) {
        return listed(names, position, &m_known.names.at(numbers[size_t(position)]));
    };
    QList<QByteArray> out(count);
    QByteArray *listing = out.data();
    QByteArray *givenListing = nullptr;
    if (given) {
        *given = QList<QByteArray>(count);
        givenListing = given->data();
    }
    onBothCores(count, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            listing[i] = copyOf(order[size_t(i)].second);
            if (givenListing)
                givenListing[i] = copyOf(i);
        }
    });
    return out;
}
