#include "core/store/RecipeSearch.h"
#include "core/common/ModestGrowth.h"
#include "core/store/RecipeRecord.h"

#include "core/store/RecipeStore.h"
#include "core/store/SearchLowering.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <cstring>
#include <future>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The first place of needle in haystack. Sixteen positions at a time are tested for the needle's
// first and last byte together, and only those candidates are compared in full.
const char *find(const char *haystack, qsizetype size, QByteArrayView needle)
{
    const qsizetype k = needle.size();
    if (size < k)
        return nullptr;
    if (k == 1)
        return static_cast<const char *>(std::memchr(haystack, needle[0], size_t(size)));
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[k - 1]);
    for (; i + k - 1 + 16 <= size; i += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i + k - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (std::memcmp(haystack + at + 1, needle.data() + 1, size_t(k - 2)) == 0)
                return haystack + at;
            mask &= mask - 1;
        }
    }
#endif
    for (; i + k <= size; ++i)
        if (haystack[i] == needle[0] && std::memcmp(haystack + i, needle.data(), size_t(k)) == 0)
            return haystack + i;
    return nullptr;
}

// Per record, "name\0author\0" in one buffer and "ingredients\0preparation\0" in another, both
// lower-cased and in index order. A needle without a zero byte cannot match across a separator,
// so a whole buffer is searched in one sweep.
struct Lowered {
    enum Problem : quint8 { IngredientsUnreadable = 1, PreparationUnreadable = 2 };
    // Twenty-four bytes, one for each recipe: an index of at most 4 GiB holds fewer than 2^28 records.
    struct Entry {
        qint64 head;  // start in heads
        qint64 texts; // start in texts
        quint32 ingredients;
        int record : 30;       // its place in the index; -1 once deleted (its bytes stay, unread)
        unsigned problems : 2; // Problem flags
    };
    static_assert(sizeof(Entry) == 24);
    QByteArray heads, texts;
    std::vector<Entry> entries;

    void append(int record, QByteArrayView name, QByteArrayView author,
                std::optional<QByteArrayView> ingredients, std::optional<QByteArrayView> preparation)
    {
        // Lowering may lengthen a letter's bytes, never to more than twice.
        reserveModestly(heads, 2 * (name.size() + author.size() + 2));
        reserveModestly(texts, 2 * (ingredients.value_or(QByteArrayView()).size() +
                                    preparation.value_or(QByteArrayView()).size() + 2));
        reserveModestly(entries, 1);
        Entry e{heads.size(), texts.size(), 0, record, 0};
        appendSearchLowered(heads, name);
        heads += '\0';
        appendSearchLowered(heads, author);
        heads += '\0';
        if (ingredients)
            appendSearchLowered(texts, *ingredients);
        else
            e.problems |= IngredientsUnreadable;
        e.ingredients = quint32(texts.size() - e.texts);
        texts += '\0';
        if (preparation)
            appendSearchLowered(texts, *preparation);
        else
            e.problems |= PreparationUnreadable;
        texts += '\0';
        entries.push_back(e);
    }
};

// What building the buffers needs of the store, taken on the window thread so that the building
// itself may run on another: each record's bytes, which stay where they are in the store.
struct StoreSnapshot {
    struct Record {
        QByteArrayView bytes;
        bool unreadable;
    };
    QString dataPath;
    std::vector<Record> records;

    explicit StoreSnapshot(const RecipeStore &store)
        : dataPath(store.dataDir() + QLatin1String(RecipeDataFile::kName))
    {
        records.reserve(size_t(store.recordCount()));
        for (int r = 0; r < store.recordCount(); ++r)
            records.push_back({store.recordBytes(r), store.namedInDamageReport(r)});
    }
};

// The texts of every record, lowered, from the data file mapped into memory.
Lowered lowerAll(const StoreSnapshot &snapshot)
{
    const SearchedDataFile data(snapshot.dataPath);
    qint64 headBytes = 0, textBytes = 0;
    for (const auto &record : snapshot.records)
        headBytes += record.bytes.size(); // more than name and author take, never less
    textBytes = data.size() + 2 * qint64(snapshot.records.size());
    Lowered lowered;
    // Lower case is rarely longer; a little room spares most regrowing.
    lowered.heads.reserve(headBytes + headBytes / 16 + 64);
    lowered.texts.reserve(textBytes + textBytes / 16 + 64);
    lowered.entries.reserve(snapshot.records.size());
    for (size_t r = 0; r < snapshot.records.size(); ++r) {
        const auto &record = snapshot.records[r];
        const auto lines = recordLinesOf(record.bytes);
        const auto [ingredients, preparation] = data.textsOf(record.bytes, record.unreadable);
        lowered.append(int(r), lines[FieldName], lines[FieldAuthor], ingredients, preparation);
    }
    lowered.heads.squeeze();
    lowered.texts.squeeze();
    return lowered;
}

// Marks every entry of [firstEntry, endEntry) whose block in buffer holds the needle.
template <qint64 Lowered::Entry::*Start>
void sweep(const Lowered &lowered, const QByteArray &buffer, size_t firstEntry, size_t endEntry,
           QByteArrayView needle, std::vector<quint8> &hits, quint8 bit)
{
    if (firstEntry >= endEntry)
        return;
    const auto &entries = lowered.entries;
    const char *base = buffer.constData();
    const qint64 end = endEntry < entries.size() ? entries[endEntry].*Start : buffer.size();
    size_t e = firstEntry;
    qint64 pos = entries[e].*Start;
    while (const char *found = find(base + pos, end - pos, needle)) {
        const qint64 at = found - base;
        while (e + 1 < endEntry && entries[e + 1].*Start <= at)
            ++e;
        hits[e] |= bit;
        if (e + 1 == endEntry)
            break;
        pos = entries[e + 1].*Start;
    }
}

} // namespace

SearchedDataFile::SearchedDataFile(const QString &path) : m_file(path)
{
    const qint64 size = m_file.open(QIODevice::ReadOnly) ? m_file.size() : 0;
    const uchar *data = size > 0 ? m_file.map(0, size) : nullptr;
    if (size > 0 && !data)
        throw Error(QStringLiteral("Could not read the recipe data file \"%1\" for searching: %2")
                        .arg(path, m_file.errorString()));
    m_bytes = QByteArrayView(reinterpret_cast<const char *>(data), data ? size : 0);
}

std::pair<std::optional<QByteArrayView>, std::optional<QByteArrayView>>
SearchedDataFile::textsOf(QByteArrayView recordBytes, bool unreadable) const
{
    const auto lines = recordLinesOf(recordBytes);
    auto text = [&](QByteArrayView offsetLine, QByteArrayView lengthLine) -> std::optional<QByteArrayView> {
        const qint64 offset = recordNumber(offsetLine).value_or(-1);
        const qint64 length = recordNumber(lengthLine).value_or(-1);
        if (unreadable || offset < 0 || length < 0 || offset + length > m_bytes.size())
            return std::nullopt;
        return m_bytes.sliced(offset, length);
    };
    return {text(lines[FieldIngredientsOffset], lines[FieldIngredientsLength]),
            text(lines[FieldPreparationOffset], lines[FieldPreparationLength])};
}

struct RecipeSearch::Impl {
    RecipeStore &store;
    int listener = -1;
    bool prepared = false;
    Lowered lowered;
    std::future<Lowered> background;
    bool backgroundStale = false; // the store changed while it was built

    explicit Impl(RecipeStore &s) : store(s) {}

    void prepare()
    {
        if (background.valid()) {
            Lowered built = background.get();
            if (!backgroundStale) {
                lowered = std::move(built);
                prepared = true;
                return;
            }
        }
        lowered = lowerAll(StoreSnapshot(store));
        prepared = true;
    }

    void prepareInBackground()
    {
        if (prepared || background.valid())
            return;
        backgroundStale = false;
        background =
            std::async(std::launch::async, [snapshot = StoreSnapshot(store)] { return lowerAll(snapshot); });
    }

    void forget()
    {
        prepared = false;
        lowered = Lowered();
    }

    void changed(const StoreChange &change)
    {
        if (background.valid())
            backgroundStale = true;
        if (!prepared)
            return;
        switch (change.kind) {
        case StoreChange::Reloaded:
            forget();
            break;
        case StoreChange::Added: {
            const int r = change.record;
            std::optional<QByteArray> ingredients, preparation;
            try {
                ingredients = store.ingredientsOf(r);
            } catch (const Error &) {
            }
            try {
                preparation = store.preparationOf(r);
            } catch (const Error &) {
            }
            lowered.append(r, store.line(r, FieldName), store.line(r, FieldAuthor),
                           ingredients ? std::optional<QByteArrayView>(*ingredients) : std::nullopt,
                           preparation ? std::optional<QByteArrayView>(*preparation) : std::nullopt);
            break;
        }
        case StoreChange::Removed:
            // Its bytes stay where they are: moving the buffers behind it would cost far more.
            for (Lowered::Entry &e : lowered.entries)
                if (e.record == change.record)
                    e.record = -1;
                else if (e.record > change.record)
                    --e.record;
            break;
        }
    }

    bool matchesDirectly(int r, QByteArrayView needle, int mode) const
    {
        if (searchLowered(store.line(r, FieldAuthor)).contains(needle) ||
            searchLowered(store.line(r, FieldName)).contains(needle))
            return true;
        if (mode >= 1 && searchLowered(store.ingredientsOf(r)).contains(needle))
            return true;
        return mode >= 2 && searchLowered(store.preparationOf(r)).contains(needle);
    }
};

RecipeSearch::RecipeSearch(RecipeStore &store) : d(std::make_unique<Impl>(store))
{
    d->listener = store.addChangeListener([this](const StoreChange &change) { d->changed(change); });
}

RecipeSearch::~RecipeSearch()
{
    d->store.removeChangeListener(d->listener);
}

qint64 RecipeSearch::heldTextBytes() const
{
    return d->lowered.heads.size() + d->lowered.texts.size();
}

bool RecipeSearch::isPrepared() const
{
    return d->prepared;
}

void RecipeSearch::prepareInBackground()
{
    d->prepareInBackground();
}

QList<QByteArray> RecipeSearch::SearchRecipes(QByteArrayView lowerText, int mode, QByteArrayView dimension)
{
    QList<QByteArray> names;
    for (const QByteArrayView line : matchingLines(lowerText, mode, dimension))
        names.append(line.toByteArray());
    return names;
}

QList<QByteArrayView> RecipeSearch::matchingLines(QByteArrayView lowerText, int mode,
                                                  QByteArrayView dimension)
{
    QList<QByteArrayView> names;
    if (lowerText.isEmpty())
        return names;
    const RecipeStore &store = d->store;
    const int count = store.recordCount();
    const bool anyDimension = dimension == "0";
    auto wanted = [&](int r) { return anyDimension || store.hasDimension(r, dimension); };

    if (lowerText.contains('\0')) {
        // Such a needle could span a separator: compare field by field.
        for (int r = 0; r < count; ++r)
            if (wanted(r) && d->matchesDirectly(r, lowerText, mode))
                names.append(store.line(r, FieldName));
        return names;
    }

    if (!d->prepared)
        d->prepare();
    const Lowered &lowered = d->lowered;
    const size_t entryCount = lowered.entries.size();
    enum : quint8 { HeadHit = 1, TextHit = 2 };
    std::vector<quint8> hits(entryCount, 0);
    sweep<&Lowered::Entry::head>(lowered, lowered.heads, 0, entryCount, lowerText, hits, HeadHit);
    if (mode >= 2) {
        // The texts are the bulk: both cores sweep one half each.
        const size_t half = entryCount / 2;
        auto firstHalf = std::async(std::launch::async, [&] {
            sweep<&Lowered::Entry::texts>(lowered, lowered.texts, 0, half, lowerText, hits, TextHit);
        });
        sweep<&Lowered::Entry::texts>(lowered, lowered.texts, half, entryCount, lowerText, hits, TextHit);
        firstHalf.get();
    } else if (mode == 1) {
        for (size_t e = 0; e < entryCount; ++e) {
            const Lowered::Entry &entry = lowered.entries[e];
            if (!hits[e] && find(lowered.texts.constData() + entry.texts, entry.ingredients, lowerText))
                hits[e] |= TextHit;
        }
    }

    for (size_t e = 0; e < entryCount; ++e) {
        const int r = lowered.entries[e].record;
        const quint8 hit = hits[e];
        const quint8 problems = lowered.entries[e].problems;
        if (r < 0 || (!hit && !problems) || !wanted(r))
            continue;
        if (!(hit & HeadHit) && mode >= 1) {
            // A text that cannot be read fails the search where reading it would.
            if (problems & Lowered::IngredientsUnreadable)
                store.ingredientsOf(r);
            if (!(hit & TextHit)) {
                if (mode >= 2 && (problems & Lowered::PreparationUnreadable))
                    store.preparationOf(r);
                continue;
            }
        } else if (!(hit & HeadHit)) {
            continue;
        }
        names.append(store.line(r, FieldName));
    }
    return names;
}
