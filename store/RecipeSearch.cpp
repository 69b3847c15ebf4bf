/*
 * Searches the recipe records for lower-cased text in their name and author and, depending on the
 * mode, also in the ingredients (mode 1) or in the ingredients and preparation (mode 2 and above).
 * It returns the names of matching records in index order. On the first search, Impl reads every
 * record from the memory-mapped data file into two lower-cased, zero-separated buffers. A store
 * change listener then keeps those buffers in step with the store, or drops them on reload until
 * the next search. A search sweeps each buffer with a substring find and maps each hit back to its
 * record through the ascending start offsets. Records with unreadable texts are read again from
 * the store, so the search fails the way a field-by-field read would. A needle holding a zero byte
 * skips the buffers entirely.
 */
#include "store/RecipeSearch.h"

#include "store/Database.h"
#include "store/SearchLowering.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The first place of needle in haystack. Sixteen positions at a time are tested for the needle's
// first and last byte together, and only those candidates are compared in full.
const char *find(const char *haystack, qsizetype size, QByteArrayView needle)
{
    // Callers never pass an empty needle: SearchRecipes returns before any search when the text is
    // empty.
    const qsizetype k = needle.size();
    if (size < k)
        return nullptr;
    if (k == 1)
        return static_cast<const char *>(std::memchr(haystack, needle[0], size_t(size)));
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[k - 1]);
    // Both 16-byte loads must end within the haystack, the later one at i + k - 1 + 16. Example:
    // size 40 and k 5 test blocks at 0 and 16; at 32, 52 > 40 stops the loop and the tail loop
    // goes on from 32.
    for (; i + k - 1 + 16 <= size; i += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i + k - 1));
        // Bit j of the mask is set when byte i + j equals the needle's first byte and byte i + j +
        // k - 1 equals its last byte.
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            // The first and last bytes already matched, so only the k - 2 bytes between them are
            // compared; for k = 2 that is zero bytes, and every candidate matches.
            if (std::memcmp(haystack + at + 1, needle.data() + 1, size_t(k - 2)) == 0)
                return haystack + at;
            // This clears the lowest set bit, so the candidates are tried from left to right and
            // the earliest place is returned.
            mask &= mask - 1;
        }
    }
#endif
    // Covers the positions the vector loop left, or the whole haystack when SSE2 is not available.
    for (; i + k <= size; ++i)
        if (haystack[i] == needle[0] && std::memcmp(haystack + i, needle.data(), size_t(k)) == 0)
            return haystack + i;
    return nullptr;
}

} // namespace

// Per record, "name\0author\0" in one buffer and "ingredients\0preparation\0" in another, both
// lower-cased and in index order. A needle without a zero byte cannot match across a separator,
// so a whole buffer is searched in one sweep.
struct RecipeSearch::Impl {
    // Bits in Entry::problems for texts that could not be read when the record was added.
    enum Problem : quint8 { IngredientsUnreadable = 1, PreparationUnreadable = 2 };
    struct Entry {
        qint64 head;  // start in heads
        qint64 texts; // start in texts
        // The length of the lowered ingredients: the record's ingredients occupy texts[texts,
        // texts + ingredients), and a zero byte and the preparation follow.
        quint32 ingredients;
        quint8 problems;
    };

    RecipeStore &store;
    int listener = -1;
    bool prepared = false;
    QByteArray heads, texts;
    std::vector<Entry> entries;

    explicit Impl(RecipeStore &s) : store(s) {}

    // A record's block ends where the next record's block starts, or at the end of the buffer for
    // the last record.
    qint64 headEnd(size_t r) const { return r + 1 < entries.size() ? entries[r + 1].head : heads.size(); }
    qint64 textEnd(size_t r) const { return r + 1 < entries.size() ? entries[r + 1].texts : texts.size(); }

    void append(int r, std::optional<QByteArrayView> ingredients, std::optional<QByteArrayView> preparation)
    {
        Entry e{heads.size(), texts.size(), 0, 0};
        appendSearchLowered(heads, store.line(r, FieldName));
        heads += '\0';
        appendSearchLowered(heads, store.line(r, FieldAuthor));
        heads += '\0';
        // An unreadable text adds nothing but its separator, so each block keeps its two zero
        // bytes and the offsets stay consistent; the problem bit records the gap.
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

    // A text of the record from the mapped data file; nullopt where reading it would fail.
    std::optional<QByteArrayView> mapped(const uchar *data, qint64 size, int r, int offsetField,
                                         int lengthField)
    {
        try {
            const qint64 offset = store.numberField(r, offsetField);
            const qint64 length = store.numberField(r, lengthField);
            // The text must lie wholly within the file. Example: with a size of 1000, an offset of
            // 990 and a length of 20 give 1010 > 1000, so the result is nullopt.
            if (offset < 0 || length < 0 || offset + length > size)
                return std::nullopt;
            return QByteArrayView(reinterpret_cast<const char *>(data) + offset, length);
        } catch (const Error &) {
            return std::nullopt;
        }
    }

    void prepare()
    {
        const int count = store.recordCount();
        QFile file(store.dataDir() + QStringLiteral("Rezepte.dat"));
        // A file that fails to open counts as empty, and a non-null placeholder stands in for the
        // mapping. Any record with a positive length then fails the bounds check and is marked
        // unreadable.
        const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
        static const uchar empty = 0;
        // The views point into this mapping, which ends when file is destroyed at the end of
        // prepare. They are copied into heads and texts before that happens.
        const uchar *data = size > 0 ? file.map(0, size) : &empty;
        if (!data)
            throw Error(QStringLiteral("Could not read the recipe data file \"%1\" for searching: %2")
                            .arg(file.fileName(), file.errorString()));

        // The first pass only finds the texts and adds up their sizes, so that each buffer is
        // reserved once before the second pass appends.
        std::vector<std::optional<QByteArrayView>> ingredients(count), preparations(count);
        qint64 headBytes = 0, textBytes = 0;
        for (int r = 0; r < count; ++r) {
            ingredients[r] = mapped(data, size, r, FieldIngredientsOffset, FieldIngredientsLength);
            preparations[r] = mapped(data, size, r, FieldPreparationOffset, FieldPreparationLength);
            headBytes += store.line(r, FieldName).size() + store.line(r, FieldAuthor).size() + 2;
            textBytes += (ingredients[r] ? ingredients[r]->size() : 0) +
                         (preparations[r] ? preparations[r]->size() : 0) + 2;
        }
        heads.reserve(headBytes);
        texts.reserve(textBytes);
        entries.reserve(size_t(count));
        for (int r = 0; r < count; ++r)
            append(r, ingredients[r], preparations[r]);
        // Lower case can be longer than upper case; keep no doubled capacity around.
        heads.squeeze();
        texts.squeeze();
        // From this point the change listener maintains the buffers instead of ignoring changes.
        prepared = true;
    }

    void forget()
    {
        prepared = false;
        heads = QByteArray();
        texts = QByteArray();
        entries = {};
    }

    void changed(const StoreChange &change)
    {
        // Before the first search there is nothing to update; prepare later reads the store as it
        // is then.
        if (!prepared)
            return;
        switch (change.kind) {
        case StoreChange::Reloaded:
            // The buffers are dropped rather than rebuilt; the next search prepares them again.
            forget();
            break;
        case StoreChange::Added: {
            // The entry is appended at the end, so entries stay in index order only when the added
            // record is the store's last.
            const int r = change.record;
            std::optional<QByteArray> ingredients, preparation;
            // Texts are read through the store here rather than through the mapped file; a failed
            // read sets the same problem bit as in prepare.
            try {
                ingredients = store.ingredientsOf(r);
            } catch (const Error &) {
            }
            try {
                preparation = store.preparationOf(r);
            } catch (const Error &) {
            }
            append(r, ingredients ? std::optional<QByteArrayView>(*ingredients) : std::nullopt,
                   preparation ? std::optional<QByteArrayView>(*preparation) : std::nullopt);
            break;
        }
        case StoreChange::Removed: {
            const size_t r = size_t(change.record);
            // Example: if record r's head starts at 100 and the next head starts at 130, 30 bytes
            // are cut and every later head start moves down by 30.
            const qint64 headLength = headEnd(r) - entries[r].head;
            const qint64 textLength = textEnd(r) - entries[r].texts;
            heads.remove(entries[r].head, headLength);
            texts.remove(entries[r].texts, textLength);
            entries.erase(entries.begin() + qsizetype(r));
            for (size_t i = r; i < entries.size(); ++i) {
                entries[i].head -= headLength;
                entries[i].texts -= textLength;
            }
            break;
        }
        }
    }

    // Marks every record whose block in buffer holds the needle.
    template <qint64 Entry::*Start>
    void sweep(const QByteArray &buffer, QByteArrayView needle, std::vector<quint8> &hits, quint8 bit) const
    {
        const char *base = buffer.constData();
        const qint64 size = buffer.size();
        size_t r = 0;
        qint64 pos = 0;
        // After a hit, the search resumes at the next record's start. Each record is therefore
        // marked at most once per sweep, and r only moves forward.
        while (const char *found = find(base + pos, size - pos, needle)) {
            const qint64 at = found - base;
            // The hit belongs to the last record whose block starts at or before it; the starts
            // ascend, so a linear advance is enough.
            while (r + 1 < entries.size() && entries[r + 1].*Start <= at)
                ++r;
            hits[r] |= bit;
            // A hit in the last record leaves no later block to search.
            if (r + 1 == entries.size())
                break;
            pos = entries[r + 1].*Start;
        }
    }

    // Lowers each field afresh, in the order author, name, ingredients, preparation. An Error from
    // reading a text passes out of SearchRecipes.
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
    // The listener calls back through this object; the destructor removes it, so no change reaches
    // a destroyed search.
    d->listener = store.addChangeListener([this](const StoreChange &change) { d->changed(change); });
}

RecipeSearch::~RecipeSearch() { d->store.removeChangeListener(d->listener); }

qint64 RecipeSearch::heldTextBytes() const { return d->heads.size() + d->texts.size(); }

bool RecipeSearch::isPrepared() const { return d->prepared; }

QList<QByteArray> RecipeSearch::SearchRecipes(QByteArrayView lowerText, int mode, QByteArrayView dimension)
{
    QList<QByteArray> names;
    // Empty text finds nothing rather than every record.
    if (lowerText.isEmpty())
        return names;
    const RecipeStore &store = d->store;
    const int count = store.recordCount();
    // The dimension "0" admits every record without asking the store.
    const bool anyDimension = dimension == "0";
    auto wanted = [&](int r) { return anyDimension || store.hasDimension(r, dimension); };

    if (lowerText.contains('\0')) {
        // Such a needle could span a separator: compare field by field.
        for (int r = 0; r < count; ++r)
            if (wanted(r) && d->matchesDirectly(r, lowerText, mode))
                names.append(store.line(r, FieldName).toByteArray());
        return names;
    }

    // Preparing may throw Error when the data file cannot be mapped; the search then fails and the
    // next search tries again.
    if (!d->prepared)
        d->prepare();
    enum : quint8 { HeadHit = 1, TextHit = 2 };
    std::vector<quint8> hits(size_t(count), 0);
    d->sweep<&Impl::Entry::head>(d->heads, lowerText, hits, HeadHit);
    if (mode >= 2) {
        d->sweep<&Impl::Entry::texts>(d->texts, lowerText, hits, TextHit);
    } else if (mode == 1) {
        for (int r = 0; r < count; ++r) {
            const Impl::Entry &e = d->entries[size_t(r)];
            if (!hits[size_t(r)] && find(d->texts.constData() + e.texts, e.ingredients, lowerText))
                hits[size_t(r)] |= TextHit;
        }
    }

    for (int r = 0; r < count; ++r) {
        const quint8 hit = hits[size_t(r)];
        const quint8 problems = d->entries[size_t(r)].problems;
        // Records with neither a hit nor an unreadable text, and records of another dimension, are
        // never listed.
        if ((!hit && !problems) || !wanted(r))
            continue;
        // A head hit lists the record even when its texts are unreadable. Otherwise, in mode 1 and
        // above, an unreadable ingredients text is read again before anything else, as in the
        // direct comparison.
        if (!(hit & HeadHit) && mode >= 1) {
            // A text that cannot be read fails the search where reading it would.
            if (problems & Impl::IngredientsUnreadable)
                store.ingredientsOf(r);
            // Without a text hit the record is not listed; in mode 2 and above, its unreadable
            // preparation is read again first.
            if (!(hit & TextHit)) {
                if (mode >= 2 && (problems & Impl::PreparationUnreadable))
                    store.preparationOf(r);
                continue;
            }
        } else if (!(hit & HeadHit)) {
            continue;
        }
        // Names come from the store's lines, not the lowered buffers, so they keep their original
        // case.
        names.append(store.line(r, FieldName).toByteArray());
    }
    return names;
}
