#include "core/serve/WordIndex.h"

#include "core/store/RecipeRecord.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"
#include "core/store/SearchLowering.h"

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

// Calls `run` with each run of bytes between separators and each run of separators, in order, and
// whether it is a word.
template <typename Run> void forEachRun(QByteArrayView text, Run run)
{
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i)
        if (i == text.size() || separates(text[i]) != separates(text[i - 1])) {
            run(text.sliced(start, i - start), !separates(text[start]));
            start = i;
        }
}

// Reads the number at `at` and moves past it.
quint32 readNumber(const uchar *bytes, qsizetype &at)
{
    quint32 number = 0;
    for (int shift = 0;; shift += 7) {
        const uchar byte = bytes[at++];
        number |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return number;
    }
}

void appendNumber(QByteArray &bytes, quint32 number)
{
    for (; number >= 0x80; number >>= 7)
        bytes += char(0x80 | (number & 0x7F));
    bytes += char(number);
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
        if (key.size() > m_left) {
            m_left = std::max(kBlock, key.size());
            m_blocks.push_back(std::make_unique<char[]>(m_left));
            m_free = m_blocks.back().get();
        }
        std::memcpy(m_free, key.data(), key.size());
        const std::string_view kept(m_free, key.size());
        m_free += key.size();
        m_left -= key.size();
        const auto number = quint32(m_inOrder.size());
        m_numbers.emplace(kept, number);
        m_inOrder.push_back(kept);
        return number;
    }
    const std::vector<std::string_view> &inOrder() const { return m_inOrder; }
    quint32 size() const { return quint32(m_inOrder.size()); }

private:
    static constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    size_t m_left = 0;
    std::unordered_map<std::string_view, quint32> m_numbers;
    std::vector<std::string_view> m_inOrder;
};

// The fields lowered, a zero byte between each two.
QByteArray loweredFields(std::initializer_list<QByteArrayView> fields)
{
    QByteArray lowered;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (field != fields.begin())
            lowered += '\0';
        appendSearchLowered(lowered, *field);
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
    std::vector<int> lastRecordOf; // by word number: the last record met holding it
    m_sequenceStarts.reserve(size_t(store.recordCount()) + 1);
    for (int r = 0; r < store.recordCount(); ++r) {
        m_sequenceStarts.push_back(quint32(m_sequences.size()));
        const QByteArrayView bytes = store.recordBytes(r);
        const auto lines = recordLinesOf(bytes);
        const auto [ingredients, preparation] = data.textsOf(bytes, store.namedInDamageReport(r));
        if (!ingredients || !preparation) {
            m_unreadable.push_back({r, !ingredients, !preparation,
                                    loweredFields({lines[FieldName], lines[FieldAuthor]}),
                                    loweredFields({ingredients.value_or(QByteArrayView()),
                                                   preparation.value_or(QByteArrayView())})});
            recordStarts.push_back(quint32(wordsOfRecords.size()));
            continue;
        }
        // The zero bytes between the fields make spaces no text searched for holds.
        const QByteArray lowered =
            loweredFields({lines[FieldName], lines[FieldAuthor], *ingredients, *preparation});
        forEachRun(lowered, [&](QByteArrayView run, bool isWord) {
            const quint32 known = table.size();
            const quint32 number = table.numberOf(run);
            appendNumber(m_sequences, number);
            if (number == known)
                lastRecordOf.push_back(-1);
            if (isWord && lastRecordOf[number] != r) {
                lastRecordOf[number] = r;
                wordsOfRecords.push_back(number);
            } else if (!isWord && number == known && !run.contains('\0')) {
                m_spaces.insert(run.toByteArray(), number);
            }
        });
        recordStarts.push_back(quint32(wordsOfRecords.size()));
    }
    m_sequenceStarts.push_back(quint32(m_sequences.size()));
    m_sequences.squeeze();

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
    qint64 bytes = m_words.capacity() + m_sequences.capacity() +
                   qint64(sizeof(quint32)) * qint64(m_wordStarts.capacity() + m_postingStarts.capacity() +
                                                    m_postings.capacity() + m_sequenceStarts.capacity());
    for (auto space = m_spaces.cbegin(); space != m_spaces.cend(); ++space)
        bytes += space.key().capacity() + qint64(sizeof(quint32));
    for (const UnreadableRecord &u : m_unreadable)
        bytes += qint64(sizeof u) + u.heads.capacity() + u.texts.capacity();
    return bytes;
}

std::vector<WordIndex::Part> WordIndex::partsOf(QByteArrayView lowered) const
{
    std::vector<Part> parts;
    forEachRun(lowered, [&](QByteArrayView run, bool isWord) {
        Part part{run, !isWord, {}};
        if (!isWord) {
            if (const auto space = m_spaces.constFind(run.toByteArray()); space != m_spaces.cend())
                part.words.push_back(*space);
            parts.push_back(std::move(part));
            return;
        }
        // A part holds no separator, so it lies within one word: at the word's start when the text
        // has more before it, at its end when the text goes on after it.
        const bool startsWord = run.data() > lowered.data();
        const bool endsWord = run.data() + run.size() < lowered.data() + lowered.size();
        const char *words = m_words.constData();
        const auto size = size_t(m_words.size());
        size_t from = 0;
        while (const void *found = ::memmem(words + from, size - from, run.data(), size_t(run.size()))) {
            const auto at = size_t(static_cast<const char *>(found) - words);
            const auto word =
                quint32(std::upper_bound(m_wordStarts.begin(), m_wordStarts.end(), quint32(at)) -
                        m_wordStarts.begin() - 1);
            if ((!startsWord || at == m_wordStarts[word]) &&
                (!endsWord || at + size_t(run.size()) + 1 == m_wordStarts[word + 1])) {
                part.words.push_back(word);
                from = m_wordStarts[word + 1];
            } else {
                from = at + 1;
            }
        }
        parts.push_back(std::move(part));
    });
    return parts;
}

void WordIndex::markRecordsOfWords(const Part &part, std::vector<quint16> &marks, quint16 partsBefore) const
{
    for (const quint32 word : part.words)
        for (quint32 p = m_postingStarts[word]; p < m_postingStarts[word + 1]; ++p)
            if (marks[m_postings[p]] == partsBefore)
                marks[m_postings[p]] = partsBefore + 1;
}

void WordIndex::plan(Search &search) const
{
    const std::vector<Part> &parts = search.parts;
    search.kinds.assign(m_wordStarts.size(), 0);
    for (size_t p = 0; p < std::min<size_t>(parts.size(), 8); ++p)
        for (const quint32 word : parts[p].words)
            search.kinds[word] |= quint8(1 << p);
    // The records' words are searched for the part that may be the fewest words, together with
    // the parts after it that may be only one, as their bytes; the parts around are then read.
    for (size_t p = 0; p < parts.size(); p += 2)
        if (parts[p].words.size() < parts[search.anchor].words.size())
            search.anchor = p;
    search.anchorEnd = search.anchor + 1;
    QByteArray following;
    for (; search.anchorEnd < parts.size() && parts[search.anchorEnd].words.size() == 1; ++search.anchorEnd)
        appendNumber(following, parts[search.anchorEnd].words.front());
    for (const quint32 word : parts[search.anchor].words) {
        QByteArray needle;
        appendNumber(needle, word);
        search.anchors.push_back(needle + following);
    }
}

bool WordIndex::holdsInOrder(int record, const Search &search) const
{
    const auto *bytes = reinterpret_cast<const uchar *>(m_sequences.constData());
    const qsizetype begin = m_sequenceStarts[size_t(record)], end = m_sequenceStarts[size_t(record) + 1];
    const std::vector<Part> &parts = search.parts;
    // The first eight parts by their bits in `kinds`, any further one among its words.
    auto among = [&](size_t p, quint32 number) {
        return p < 8 ? (search.kinds[number] >> p) & 1
                     : std::binary_search(parts[p].words.begin(), parts[p].words.end(), number);
    };
    for (const QByteArray &needle : search.anchors) {
        qsizetype from = begin;
        while (const void *found =
                   ::memmem(bytes + from, size_t(end - from), needle.constData(), size_t(needle.size()))) {
            const qsizetype at = static_cast<const uchar *>(found) - bytes;
            from = at + 1;
            if (at > begin && (bytes[at - 1] & 0x80))
                continue; // within a number
            bool holds = true;
            qsizetype before = at;
            for (size_t p = search.anchor; holds && p-- > 0;) {
                if (before == begin) {
                    holds = false;
                    break;
                }
                qsizetype start = before - 1;
                while (start > begin && (bytes[start - 1] & 0x80))
                    --start;
                qsizetype next = start;
                holds = among(p, readNumber(bytes, next));
                before = start;
            }
            qsizetype after = at + needle.size();
            for (size_t p = search.anchorEnd; holds && p < parts.size(); ++p)
                holds = after < end && among(p, readNumber(bytes, after));
            if (holds)
                return true;
        }
    }
    return false;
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
    const auto lines = recordLinesOf(bytes);
    const auto [ingredients, preparation] = data.textsOf(bytes, false);
    for (const QByteArrayView field :
         {lines[FieldName], lines[FieldAuthor], ingredients.value_or(QByteArrayView()),
          preparation.value_or(QByteArrayView())})
        if (contains(searchLowered(field), lowered))
            return true;
    return false;
}

std::vector<int> WordIndex::matching(QByteArrayView lowered) const
{
    std::vector<int> records;
    if (lowered.isEmpty())
        return records;
    const std::vector<Part> parts = partsOf(lowered);
    // Each record that holds the whole text holds a word for each of its parts.
    std::vector<quint16> marks(size_t(m_store.recordCount()), 0);
    quint16 wordParts = 0;
    for (const Part &part : parts)
        if (!part.isSpace && wordParts < std::numeric_limits<quint16>::max() - 1)
            markRecordsOfWords(part, marks, wordParts++);
    // A text of one word is found as it is. One of several, from a word to a word, is followed
    // through the record's words and the spaces between them; a text with spaces at its ends
    // (never asked by the pages, which trim it) is compared in full.
    const bool oneWord = parts.size() == 1 && !parts.front().isSpace;
    const bool wordsAndSpaces = !parts.empty() && !parts.front().isSpace && !parts.back().isSpace;
    std::optional<SearchedDataFile> data;
    if (!wordsAndSpaces)
        data.emplace(m_dataPath);
    Search search{parts, {}, 0, 0, {}};
    if (wordsAndSpaces && !oneWord)
        plan(search);
    auto unreadable = m_unreadable.begin();
    for (int r = 0; r < int(marks.size()); ++r) {
        if (unreadable != m_unreadable.end() && unreadable->record == r) {
            if (holds(*unreadable++, lowered))
                records.push_back(r);
        } else if (marks[size_t(r)] == wordParts &&
                   (oneWord || (wordsAndSpaces ? holdsInOrder(r, search) : holds(r, lowered, *data)))) {
            records.push_back(r);
        }
    }
    return records;
}
