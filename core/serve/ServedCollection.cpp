/*
 * Serves the collection to the household pages from a copy of the index read once, reading the
 * data file piece by piece on demand. CollectionSnapshot builds its costlier parts once each
 * through call_once: the word index on the first search, the answer order and the category counts.
 * The shared collation is guarded by m_orderMutex and the cache of recent answers by
 * m_answersMutex. ServedCollection compares the index file's stamp on every call and swaps in a
 * new snapshot when it changed.
 */
#include "core/serve/ServedCollection.h"

#include "core/common/Error.h"
#include "core/store/Categories.h"
#include "core/store/CategoryFilter.h"
#include "core/store/SearchLowering.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

namespace {

constexpr qsizetype kKeptAnswers = 64; // as record numbers: 400 KB for an answer of 100,000

} // namespace

CollectionSnapshot::CollectionSnapshot(const QString &dataDir)
    : m_dataPath(dataDir + QLatin1String(RecipeDataFile::kName)), m_store(dataDir)
{
    m_store.loadIndex();
    QList<QByteArrayView> names;
    names.reserve(m_store.recordCount());
    for (int r = 0; r < m_store.recordCount(); ++r)
        names.append(m_store.line(r, FieldName));
    m_order.prepareInBackground(std::move(names));
}

QByteArray CollectionSnapshot::piece(int record, qint64 offset, qint64 length) const
{
    QFile data(m_dataPath);
    QByteArray bytes;
    // The file is opened anew on each call, so threads share no handle. A negative offset or
    // length, a range past the end or a short read throws: offset 100 and length 50 in a 120-byte
    // file give 150 > 120 and an Error naming the recipe.
    if (!data.open(QIODevice::ReadOnly) || offset < 0 || length < 0 || offset + length > data.size() ||
        !data.seek(offset) || (bytes = data.read(length)).size() != length)
        throw Error(QCoreApplication::translate("ServedCollection", "The recipe \"%1\" could not be read.")
                        .arg(QString::fromUtf8(m_store.line(record, FieldName))));
    return bytes;
}

QByteArray CollectionSnapshot::ingredientsOf(int record) const
{
    return piece(record, m_store.numberField(record, FieldIngredientsOffset),
                 m_store.numberField(record, FieldIngredientsLength));
}

QByteArray CollectionSnapshot::preparationOf(int record) const
{
    return piece(record, m_store.numberField(record, FieldPreparationOffset),
                 m_store.numberField(record, FieldPreparationLength));
}

std::optional<QByteArray> CollectionSnapshot::pictureOf(int record) const
{
    const qint32 offset = m_store.numberField(record, FieldPictureOffset);
    // An offset of -1 marks a record without a picture.
    if (offset == -1)
        return std::nullopt;
    return piece(record, offset,
                 pictureLength(m_store.numberField(record, FieldPictureBlocks),
                               m_store.numberField(record, FieldPictureTail)));
}

const CollectionSnapshot::AnswerOrder &CollectionSnapshot::answerOrder()
{
    // answerOf maps each record to the first record of its name, or -1 when findFirst finds none;
    // inOrder lists every record by its name's rank. Ranks come under m_orderMutex, as inOrder
    // uses the same collation. Stable sorting keeps equal names in record order: records 3 and 7
    // both named "Soup" stay 3 then 7, and both answer 3.
    std::call_once(m_ordered, [this] {
        const auto count = size_t(m_store.recordCount());
        std::vector<quint64> ranks(count);
        {
            const std::lock_guard lock(m_orderMutex);
            for (size_t r = 0; r < count; ++r)
                ranks[r] = m_order.rankOf(m_store.line(int(r), FieldName).toByteArray());
        }
        m_answerOrder.answerOf.resize(count);
        m_answerOrder.inOrder.resize(count);
        for (size_t r = 0; r < count; ++r) {
            m_answerOrder.answerOf[r] = m_store.findFirst(m_store.line(int(r), FieldName)).value_or(-1);
            m_answerOrder.inOrder[r] = int(r);
        }
        // A record and its answer share their name, and so their place.
        std::stable_sort(m_answerOrder.inOrder.begin(), m_answerOrder.inOrder.end(),
                         [&ranks](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
    });
    return m_answerOrder;
}

QList<int> CollectionSnapshot::search(const QString &text)
{
    // A zero byte would make the search compare field by field through the store's own data file.
    QString wanted = text;
    wanted.remove(QChar(0));
    const QByteArray lowered = searchLoweredText(wanted.trimmed());
    // Text that lowers to nothing answers empty without building the word index or touching the
    // cache.
    if (lowered.isEmpty())
        return {};
    {
        const std::lock_guard lock(m_answersMutex);
        for (const auto &[asked, records] : std::as_const(m_answers))
            if (asked == lowered)
                return records;
    }
    std::call_once(m_indexed, [this] { m_index = std::make_unique<WordIndex>(m_store, m_dataPath); });
    const AnswerOrder &order = answerOrder();
    const std::vector<int> matching = m_index->matching(lowered);
    // Matches are marked by record number and read back in name order, so the result follows the
    // program's order, each match replaced by its name's first record.
    std::vector<bool> found(order.answerOf.size(), false);
    for (const int r : matching)
        found[size_t(r)] = true;
    QList<int> records;
    records.reserve(qsizetype(matching.size()));
    for (const int r : order.inOrder)
        if (found[size_t(r)] && order.answerOf[size_t(r)] >= 0)
            records.append(order.answerOf[size_t(r)]);

    // The lock is free while matching runs, so other searches proceed; the new answer goes first,
    // and past kKeptAnswers the oldest is dropped.
    const std::lock_guard lock(m_answersMutex);
    m_answers.prepend({lowered, records});
    if (m_answers.size() > kKeptAnswers)
        m_answers.removeLast();
    return records;
}

QList<QByteArray> CollectionSnapshot::category(int dimension, int value)
{
    if (dimension < 1 || dimension > 6 || value < 1 || value > CategoryValueCounts[size_t(dimension - 1)])
        return {};
    // A filter selecting exactly one value: value 3 gives "001".
    QByteArray bits(value, '0');
    bits[value - 1] = '1';
    return inOrder(FilterRecipes(m_store, QByteArray::number(dimension), bits, false));
}

QList<QByteArray> CollectionSnapshot::inOrder(const QList<QByteArray> &names)
{
    const std::lock_guard lock(m_orderMutex);
    return m_order.sorted(names);
}

const CollectionSnapshot::CategoryCounts &CollectionSnapshot::categoryCounts()
{
    std::call_once(m_counted, [this] {
        for (size_t d = 0; d < m_categoryCounts.size(); ++d)
            m_categoryCounts[d].assign(size_t(CategoryValueCounts[d]), 0);
        // One pass over the index instead of a filter per value; a value counts a record as
        // category() would list it.
        for (int r = 0; r < m_store.recordCount(); ++r) {
            const QByteArrayView dimension = m_store.line(r, FieldDimension);
            const int d = dimension.size() == 1 ? dimension[0] - '0' : 0;
            if (d < 1 || d > int(m_categoryCounts.size()) || !m_store.hasDimension(r, dimension))
                continue;
            const QByteArrayView bits = m_store.line(r, FieldCategories);
            std::vector<int> &counts = m_categoryCounts[size_t(d - 1)];
            // Each '1' at position v adds one to value v+1; positions beyond the value count are
            // ignored, and a shorter string counts only as far as it reaches. Dimension "2" with
            // "0101" adds one to values 2 and 4.
            for (size_t v = 0; v < counts.size() && qsizetype(v) < bits.size(); ++v)
                counts[v] += bits[qsizetype(v)] == '1' ? 1 : 0;
        }
    });
    return m_categoryCounts;
}

QList<QByteArray> CollectionSnapshot::latestAdded(qsizetype count) const
{
    QList<QByteArray> names;
    // Walks back from the last record, skipping names already taken: names A, B, A with count 2
    // give A, then B.
    for (int r = m_store.recordCount() - 1; r >= 0 && names.size() < count; --r)
        if (const QByteArray name = m_store.line(r, FieldName).toByteArray(); !names.contains(name))
            names.append(name);
    return names;
}

ServedCollection::ServedCollection(QString dataDir) : m_dataDir(std::move(dataDir)) {}

ServedCollection::FileStamp ServedCollection::stampOfIndex() const
{
    struct stat info {};
    // A failed stat gives the default stamp with size -1; two failures in a row compare equal, so
    // the snapshot is kept.
    if (::stat(QFile::encodeName(m_dataDir + QStringLiteral("RezList.dat")).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::shared_ptr<CollectionSnapshot> ServedCollection::current()
{
    const std::lock_guard lock(m_mutex);
    const FileStamp stamp = stampOfIndex();
    // The first call always builds. If the constructor throws, the old snapshot and stamp stay, so
    // the next call tries again; requests holding an old snapshot keep it alive after a swap.
    if (!m_snapshot || !(stamp == m_stamp)) {
        m_snapshot = std::make_shared<CollectionSnapshot>(m_dataDir);
        m_stamp = stamp;
    }
    return m_snapshot;
}
