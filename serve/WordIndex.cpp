/*
 * Builds an inverted index over the name, author, ingredients and preparation of each readable
 * record, and answers lowered substring searches with it. The constructor lowers the fields,
 * splits them into words, numbers each distinct word through WordTable, and turns each record's
 * sorted word set into per-word postings by a counting sort. The words are kept in one
 * zero-separated string, m_words, located by the offsets in m_wordStarts. Records whose texts
 * cannot be read keep their lowered text in m_unreadable, in record order, and are searched
 * directly. matching marks the records whose words hold each part of the query in turn, then
 * confirms them in full unless the query is one whole part.
 */
#include "serve/WordIndex.h"

#include "store/Database.h"
#include "store/RecipeSearch.h"
#include "store/SearchLowering.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

// What separates words: the white space of ASCII, and the zero byte between the fields. No byte of
// a UTF-8 sequence is among them, so a lowered letter never splits a word.
bool separates(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' || byte == '\f' ||
           byte == '\0';
}

// Calls `word` with each run of bytes between separators.
template <typename Word> void forEachWord(QByteArrayView text, Word word)
{
    // A start of -1 means no word is open. Running i up to text.size() closes a word that reaches
    // the end.
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool edge = i == text.size() || separates(text[i]);
        if (edge && start >= 0) {
            word(text.sliced(start, i - start));
            start = -1;
        } else if (!edge && start < 0) {
            start = i;
        }
    }
}

// The words met so far, each numbered in the order first met. Their bytes stay where they are
// written, so the table may point at them.
class WordTable {
public:
    quint32 numberOf(QByteArrayView word)
    {
        const std::string_view key(word.data(), size_t(word.size()));
        if (const auto found = m_numbers.find(key); found != m_numbers.end())
            return found->second;
        // A word that does not fit the space left opens a new block of at least 1 MiB, larger for
        // a longer word. Earlier blocks never move, so views held in m_numbers and m_inOrder stay
        // valid.
        if (key.size() > m_left) {
            m_left = std::max(kBlock, key.size());
            m_blocks.push_back(std::make_unique<char[]>(m_left));
            m_free = m_blocks.back().get();
        }
        std::memcpy(m_free, key.data(), key.size());
        const std::string_view kept(m_free, key.size());
        m_free += key.size();
        m_left -= key.size();
        // Words are numbered 0, 1, 2 in order of first meeting, so a number indexes inOrder.
        const auto number = quint32(m_inOrder.size());
        m_numbers.emplace(kept, number);
        m_inOrder.push_back(kept);
        return number;
    }
    const std::vector<std::string_view> &inOrder() const { return m_inOrder; }

private:
    static constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    size_t m_left = 0;
    std::unordered_map<std::string_view, quint32> m_numbers;
    std::vector<std::string_view> m_inOrder;
};

QByteArray loweredFields(std::initializer_list<QByteArrayView> fields)
{
    QByteArray lowered;
    for (const QByteArrayView field : fields) {
        // Fields are joined by a zero byte, a separator, so words never run across two fields.
        if (!lowered.isEmpty())
            lowered += '\0';
        appendSearchLowered(lowered, field);
    }
    return lowered;
}

bool contains(QByteArrayView text, QByteArrayView part)
{
    return ::memmem(text.data(), size_t(text.size()), part.data(), size_t(part.size())) != nullptr;
}

} // namespace

WordIndex::WordIndex(const RecipeStore &store, const QString &dataPath) : m_store(store), m_dataPath(dataPath)
{
    const SearchedDataFile data(dataPath);
    WordTable table;
    // First each record's words, then turned round into each word's records.
    std::vector<quint32> wordsOfRecords, recordStarts{0};
    std::vector<quint32> recordWords;
    QByteArray lowered;
    for (int r = 0; r < store.recordCount(); ++r) {
        const QByteArrayView bytes = store.recordBytes(r);
        const auto lines = RecipeStore::linesOf(bytes);
        const auto [ingredients, preparation] = data.textsOf(bytes, store.namedInDamageReport(r));
        if (!ingredients || !preparation) {
            // The heads (name and author) and the readable texts are kept apart, along with which
            // text failed, for holds to use.
            m_unreadable.push_back({r, !ingredients, !preparation, loweredFields({lines[FieldName], lines[FieldAuthor]}),
                                    loweredFields({ingredients.value_or(QByteArrayView()),
                                                   preparation.value_or(QByteArrayView())})});
            recordStarts.push_back(quint32(wordsOfRecords.size()));
            continue;
        }
        // resize(0) empties the buffer but keeps its capacity for the next record.
        lowered.resize(0);
        for (const QByteArrayView field : {lines[FieldName], lines[FieldAuthor], *ingredients, *preparation}) {
            appendSearchLowered(lowered, field);
            // The zero after each field ends the field's last word.
            lowered += '\0';
        }
        recordWords.clear();
        forEachWord(lowered, [&](QByteArrayView word) { recordWords.push_back(table.numberOf(word)); });
        std::sort(recordWords.begin(), recordWords.end());
        // Sorting and removing duplicates lists each record once per word, however often the word
        // occurs.
        recordWords.erase(std::unique(recordWords.begin(), recordWords.end()), recordWords.end());
        wordsOfRecords.insert(wordsOfRecords.end(), recordWords.begin(), recordWords.end());
        recordStarts.push_back(quint32(wordsOfRecords.size()));
    }

    const std::vector<std::string_view> &words = table.inOrder();
    qsizetype wordBytes = 0;
    for (const std::string_view word : words)
        wordBytes += qsizetype(word.size()) + 1;
    m_words.reserve(wordBytes);
    m_wordStarts.reserve(words.size() + 1);
    for (const std::string_view word : words) {
        m_wordStarts.push_back(quint32(m_words.size()));
        m_words.append(word.data(), qsizetype(word.size()));
        m_words += '\0';
    }
    // A closing offset lets word w's bytes run from m_wordStarts[w] to m_wordStarts[w + 1] minus
    // the zero.
    m_wordStarts.push_back(quint32(m_words.size()));

    m_postingStarts.assign(words.size() + 1, 0);
    for (const quint32 word : wordsOfRecords)
        ++m_postingStarts[word + 1];
    for (size_t w = 1; w < m_postingStarts.size(); ++w)
        m_postingStarts[w] += m_postingStarts[w - 1];
    m_postings.resize(wordsOfRecords.size());
    std::vector<quint32> next(m_postingStarts.begin(), m_postingStarts.end() - 1);
    for (size_t r = 0; r + 1 < recordStarts.size(); ++r)
        for (quint32 i = recordStarts[r]; i < recordStarts[r + 1]; ++i)
            m_postings[next[wordsOfRecords[i]]++] = quint32(r);
}

qint64 WordIndex::heldBytes() const
{
    // Capacities are counted rather than sizes, since capacity is what stays allocated.
    qint64 bytes = m_words.capacity() + qint64(sizeof(quint32)) * qint64(m_wordStarts.capacity() +
                                                                         m_postingStarts.capacity() +
                                                                         m_postings.capacity());
    for (const UnreadableRecord &u : m_unreadable)
        bytes += qint64(sizeof u) + u.heads.capacity() + u.texts.capacity();
    return bytes;
}

void WordIndex::markRecordsOfWords(QByteArrayView part, bool startsWord, bool endsWord,
                                   std::vector<quint16> &marks, quint16 partsBefore) const
{
    const char *words = m_words.constData();
    const size_t size = size_t(m_words.size());
    size_t from = 0;
    while (const void *found = ::memmem(words + from, size - from, part.data(), size_t(part.size()))) {
        const auto at = size_t(static_cast<const char *>(found) - words);
        // A part holds no separator, so it lies within one word.
        const auto word = size_t(std::upper_bound(m_wordStarts.begin(), m_wordStarts.end(), quint32(at)) -
                                 m_wordStarts.begin() - 1);
        const bool placed = (!startsWord || at == m_wordStarts[word]) &&
                            (!endsWord || at + size_t(part.size()) + 1 == m_wordStarts[word + 1]);
        if (!placed) {
            // A later occurrence within the same word may still be placed, so the search resumes
            // at the next byte.
            from = at + 1;
            continue;
        }
        for (quint32 p = m_postingStarts[word]; p < m_postingStarts[word + 1]; ++p)
            if (marks[m_postings[p]] == partsBefore)
                marks[m_postings[p]] = partsBefore + 1;
        // After a placed hit the search skips to the next word, so no word's records are marked
        // twice for one part.
        from = m_wordStarts[word + 1];
    }
}

bool WordIndex::holds(const UnreadableRecord &unreadable, QByteArrayView lowered) const
{
    if (contains(unreadable.heads, lowered))
        return true;
    // A text that cannot be read fails the search where reading it would.
    if (unreadable.ingredientsUnreadable)
        m_store.ingredientsOf(unreadable.record);
    if (contains(unreadable.texts, lowered))
        return true;
    if (unreadable.preparationUnreadable)
        m_store.preparationOf(unreadable.record);
    return false;
}

bool WordIndex::holds(int record, QByteArrayView lowered, const SearchedDataFile &data) const
{
    const QByteArrayView bytes = m_store.recordBytes(record);
    const auto lines = RecipeStore::linesOf(bytes);
    // Each field is lowered and searched on its own, so a match never spans two fields.
    const auto [ingredients, preparation] = data.textsOf(bytes, false);
    for (const QByteArrayView field : {lines[FieldName], lines[FieldAuthor], ingredients.value_or(QByteArrayView()),
                                       preparation.value_or(QByteArrayView())})
        if (contains(searchLowered(field), lowered))
            return true;
    return false;
}

std::vector<int> WordIndex::matching(QByteArrayView lowered) const
{
    std::vector<int> records;
    // An empty query matches no record.
    if (lowered.isEmpty())
        return records;
    // Each part between separators lies within a word of every record that holds the whole text:
    // at a word's end when the text goes on after it, at a word's start when it comes after some.
    std::vector<quint16> marks(size_t(m_store.recordCount()), 0);
    quint16 parts = 0;
    bool wholeWordPart = false;
    forEachWord(lowered, [&](QByteArrayView part) {
        if (parts == std::numeric_limits<quint16>::max() - 1)
            return; // so many parts: the comparison in full decides
        const bool startsWord = part.data() > lowered.data();
        const bool endsWord = part.data() + part.size() < lowered.data() + lowered.size();
        // Both flags are false only for a part that spans the whole query, which then has no
        // separator in it.
        wholeWordPart = !startsWord && !endsWord;
        markRecordsOfWords(part, startsWord, endsWord, marks, parts++);
    });
    // A text that is one part is found exactly as it is; any other is compared in full.
    const bool exact = wholeWordPart;
    std::optional<SearchedDataFile> data;
    // The data file is opened only when records need the full comparison.
    if (!exact)
        data.emplace(m_dataPath);
    // m_unreadable is in record order, so one cursor walks it alongside r.
    auto unreadable = m_unreadable.begin();
    for (int r = 0; r < int(marks.size()); ++r) {
        if (unreadable != m_unreadable.end() && unreadable->record == r) {
            if (holds(*unreadable++, lowered))
                records.push_back(r);
        } else if (marks[size_t(r)] == parts && (exact || holds(r, lowered, *data))) {
            records.push_back(r);
        }
    }
    return records;
}
