#include "core/store/RecipeStore.h"

#include "core/common/FileIO.h"
#include "core/common/TextLines.h"
#include "core/store/RecycleBin.h"
#include "core/store/RestoreSwap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <limits>
#include <vector>

#include <sys/file.h>

namespace {

const char kIndexFile[] = "RezList.dat";
const char kDataFile[] = "Rezepte.dat";
const char kDeletedFile[] = "DelRez.dat";
const char kPictureExchange[] = "temp2.jpg";
const char kPagePicture[] = "temp.jpg";
constexpr qint64 kDataLimit = std::numeric_limits<qint32>::max(); // offsets are 32-bit

QString tr(const char *text) { return QCoreApplication::translate("RecipeStore", text); }

std::optional<qint32> parseNumber(QByteArrayView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

// Folded character by character, as a comparison that ignores letter case folds them.
QString caseKey(QByteArrayView utf8)
{
    QString key = QString::fromUtf8(utf8);
    for (QChar &c : key)
        c = c.toCaseFolded();
    return key;
}

// `number` gives the number on a line of a record, nullopt when it is not a number.
using RecordNumbers = std::function<std::optional<qint32>(int)>;

// Visits each piece of a record with the line of its offset and its length: the preparation, the
// ingredients and, unless there is none, the picture.
template <typename Visit> void forEachPiece(const RecordNumbers &number, Visit visit)
{
    auto wide = [&](int field) -> std::optional<qint64> {
        const std::optional<qint32> value = number(field);
        return value ? std::optional<qint64>(*value) : std::nullopt;
    };
    visit(FieldPreparationOffset, wide(FieldPreparationLength));
    visit(FieldIngredientsOffset, wide(FieldIngredientsLength));
    if (number(FieldPictureOffset) == -1)
        return;
    const std::optional<qint64> blocks = wide(FieldPictureBlocks), tail = wide(FieldPictureTail);
    visit(FieldPictureOffset, blocks && tail ? std::optional<qint64>(*blocks * 256 + *tail) : std::nullopt);
}

// Every piece of a record lies within the first `size` bytes of the data file; false also when a
// number line that is read is not a number.
bool piecesWithin(const RecordNumbers &number, qint64 size)
{
    bool within = true;
    forEachPiece(number, [&](int offsetField, std::optional<qint64> length) {
        const std::optional<qint32> offset = number(offsetField);
        within = within && offset && length && *offset >= 0 && *length >= 0 && *offset + *length <= size;
    });
    return within;
}

// The end of the furthest piece of the data file a record points at, as far as its lines are numbers.
qint64 furthestEnd(const RecordNumbers &number)
{
    qint64 end = 0;
    forEachPiece(number, [&](int offsetField, std::optional<qint64> length) {
        if (const std::optional<qint32> offset = number(offsetField); offset && *offset >= 0)
            end = std::max(end, *offset + std::max<qint64>(length.value_or(0), 0));
    });
    return end;
}

} // namespace

// The index bytes stay as read (the loaded file, then blocks of added records that never move, so
// a line handed out stays valid); a record keeps
// only where its lines start, 16-bit relative to its first byte. A line's end is found from the next
// line's start: its break (CR LF, LF, CR or none at the end of the file) is the only CR or LF in it.
// Names go into an open-addressing table that holds the position of the first record of each name,
// and every record links to the next one of the same name, so a lookup by name is one probe.
struct RecipeStore::Impl {
    static constexpr quint32 kNone = std::numeric_limits<quint32>::max();
    static constexpr int kLoaded = 0;
    static constexpr qsizetype kBlockSize = 64 * 1024;

    explicit Impl(const QString &dir)
        : dataDir(dir), indexFile(dir + QLatin1String(kIndexFile)), deletedFile(dir + QLatin1String(kDeletedFile)),
          bin(dir)
    {
    }

    struct Record {
        quint32 base;                       // first byte in its chunk
        quint32 next;                       // position of the next record with this name, or kNone
        quint16 start[RecordLineCount + 1]; // relative line starts; the last is the record's end
        quint16 chunk;
        char dimension; // the Dimension line when it is one character
        bool oneCharDimension;
        bool own;             // the Own line is exactly "True"
        bool smallCategories; // the Categories line has at most 32 characters, held in categoryBits
        quint32 categoryBits; // bit i set when character i of the Categories line is '1'
        bool wide;            // a record longer than 64 KiB: starts[0..1] hold its entry in wideStarts
        bool outsideData;     // loaded pointing past the data file's end: never read
        bool namedAtLoad;     // the damage report of the start-up names it
        bool crlfLines;       // every line ends with CR LF: a rewrite copies the record whole
    };

    QString dataDir;
    std::vector<QByteArray> chunks{QByteArray()};
    std::vector<Record> records; // index order
    std::vector<std::array<quint32, RecordLineCount + 1>> wideStarts;
    std::vector<quint32> table; // position + 1 of the first record of a name; 0 is free
    qsizetype names = 0;
    bool indexFileCanonical = true; // the file on disk is exactly what a rewrite would write
    QString damageReport;
    DataFile indexFile, deletedFile;
    QFile data;
    bool dataUnopened = false; // the opening named the data file in its error: no record can be read
    QList<QByteArray> deleted;
    RecycleBin bin;
    // New data goes no nearer than this: the furthest end any record was found pointing at, so that a
    // record pointing past the data file's end never shows bytes added later.
    qint64 claimedEnd = 0;
    mutable std::optional<QSet<QString>> deletedKeys; // case-folded, made at the first lookup
    std::vector<std::pair<int, std::function<void(const StoreChange &)>>> listeners;
    int nextListener = 0;
    quint64 revision = 0;

    QString path(const char *name) const { return dataDir + QLatin1String(name); }

    void notify(StoreChange::Kind kind, int record)
    {
        ++revision;
        const StoreChange change{kind, record};
        for (const auto &entry : listeners)
            entry.second(change);
    }

    quint32 startOf(const Record &r, int field) const
    {
        if (r.wide)
            return r.base + wideStarts[r.start[0] | quint32(r.start[1]) << 16][field];
        return r.base + r.start[field];
    }

    QByteArrayView lineOf(const Record &r, int field) const
    {
        const char *text = chunks[r.chunk].constData();
        const quint32 begin = startOf(r, field);
        quint32 end = startOf(r, field + 1);
        if (end > begin && text[end - 1] == '\n')
            --end;
        if (end > begin && text[end - 1] == '\r')
            --end;
        return QByteArrayView(text + begin, end - begin);
    }

    bool endsLinesWithCrLf(const Record &r) const
    {
        const char *text = chunks[r.chunk].constData();
        for (int f = 1; f <= RecordLineCount; ++f) {
            const quint32 end = startOf(r, f);
            if (end < startOf(r, f - 1) + 2 || text[end - 2] != '\r' || text[end - 1] != '\n')
                return false;
        }
        return true;
    }

    QByteArrayView recordBytes(const Record &r) const
    {
        const quint32 begin = startOf(r, 0);
        return QByteArrayView(chunks[r.chunk].constData() + begin, startOf(r, RecordLineCount) - begin);
    }

    // Fills in where the lines start; `starts` are absolute within the chunk.
    void place(Record &r, const quint32 *starts)
    {
        r.base = starts[0];
        r.wide = starts[RecordLineCount] - starts[0] > 0xFFFF;
        if (r.wide) {
            const quint32 entry = quint32(wideStarts.size());
            auto &wide = wideStarts.emplace_back();
            for (int f = 0; f <= RecordLineCount; ++f)
                wide[f] = starts[f] - starts[0];
            r.start[0] = quint16(entry & 0xFFFF);
            r.start[1] = quint16(entry >> 16);
        } else {
            for (int f = 0; f <= RecordLineCount; ++f)
                r.start[f] = quint16(starts[f] - starts[0]);
        }
    }

    // What the filter asks of every record, kept beside it.
    void derive(Record &r) const
    {
        const QByteArrayView dimension = lineOf(r, FieldDimension);
        r.oneCharDimension = dimension.size() == 1;
        r.dimension = r.oneCharDimension ? dimension[0] : '\0';
        r.own = lineOf(r, FieldOwn) == "True";
        const QByteArrayView categories = lineOf(r, FieldCategories);
        r.smallCategories = categories.size() <= 32;
        r.categoryBits = r.smallCategories ? RecipeStore::bitsOf(categories) : 0;
        r.crlfLines = endsLinesWithCrLf(r);
    }

    struct Findings {
        QStringList badNumbers, outside; // names of records that cannot be read, in index order
        qint64 claimedEnd = 0;           // the furthest end those records point at
    };

    // Derives what the filter needs of records [from, to) and finds those that cannot be read.
    Findings lookOver(size_t from, size_t to, qint64 dataSize)
    {
        Findings found;
        for (size_t i = from; i < to; ++i) {
            Record &r = records[i];
            derive(r);
            // Each number line is read once, for both checks.
            std::array<std::optional<qint32>, FieldPictureTail - FieldPreparationOffset + 1> numbers;
            for (int f = FieldPreparationOffset; f <= FieldPictureTail; ++f)
                numbers[size_t(f - FieldPreparationOffset)] = parseNumber(lineOf(r, f));
            auto number = [&numbers](int f) { return numbers[size_t(f - FieldPreparationOffset)]; };
            bool numbersRead = true;
            for (int f = FieldPreparationOffset; f <= FieldPictureTail; ++f)
                // Without a picture its block and tail lines are never read.
                if (!number(f) && !(f > FieldPictureOffset && number(FieldPictureOffset) == -1)) {
                    found.badNumbers << QString::fromUtf8(lineOf(r, FieldName));
                    numbersRead = false;
                    r.namedAtLoad = true;
                    break;
                }
            // Pieces past today's end would show the bytes of recipes added later.
            if (numbersRead && dataSize >= 0 && !piecesWithin(number, dataSize)) {
                r.outsideData = true;
                r.namedAtLoad = true;
                found.outside << QString::fromUtf8(lineOf(r, FieldName));
            }
            if (r.namedAtLoad)
                found.claimedEnd = std::max(found.claimedEnd, furthestEnd(number));
        }
        return found;
    }

    // --- names

    size_t slotFor(QByteArrayView name) const
    {
        const size_t mask = table.size() - 1;
        size_t s = qHash(name, size_t(0)) & mask;
        while (table[s] != 0 && lineOf(records[table[s] - 1], FieldName) != name)
            s = (s + 1) & mask;
        return s;
    }

    void growTable(size_t wanted)
    {
        size_t size = 16;
        while (size < wanted * 2)
            size *= 2;
        if (size <= table.size())
            return;
        std::vector<quint32> old(size, 0);
        old.swap(table);
        for (quint32 v : old)
            if (v != 0)
                table[slotFor(lineOf(records[v - 1], FieldName))] = v;
    }

    // Makes record `position` (the last one) reachable by its name.
    void link(quint32 position)
    {
        growTable(size_t(names + 1));
        const size_t s = slotFor(lineOf(records[position], FieldName));
        if (table[s] == 0) {
            table[s] = position + 1;
            ++names;
            return;
        }
        quint32 last = table[s] - 1;
        while (records[last].next != kNone)
            last = records[last].next;
        records[last].next = position;
    }

    // Takes the record at `position`, the first of its name, out of the index in memory.
    void removeFirst(quint32 position)
    {
        const Record removed = records[position];
        size_t s = slotFor(lineOf(removed, FieldName));
        if (removed.next != kNone) {
            table[s] = removed.next + 1;
        } else {
            // Backward-shift deletion keeps every probe chain unbroken.
            const size_t mask = table.size() - 1;
            table[s] = 0;
            --names;
            for (size_t i = (s + 1) & mask; table[i] != 0; i = (i + 1) & mask) {
                const size_t home = qHash(lineOf(records[table[i] - 1], FieldName), size_t(0)) & mask;
                if (((i - home) & mask) >= ((i - s) & mask)) {
                    table[s] = table[i];
                    table[i] = 0;
                    s = i;
                }
            }
        }
        records.erase(records.begin() + position);
        for (quint32 &v : table)
            if (v > position + 1)
                --v;
        for (Record &r : records)
            if (r.next != kNone && r.next > position)
                --r.next;
    }

    const Record *first(QByteArrayView name) const
    {
        if (table.empty())
            return nullptr;
        const quint32 v = table[slotFor(name)];
        return v == 0 ? nullptr : &records[v - 1];
    }

    // --- files

    // The index as a rewrite writes it, as pieces of the bytes held: records that already read
    // so, and lie one after the other in memory as they did in the file, make one piece; others
    // are rebuilt into `rebuilt`, which must outlive the pieces.
    QList<QByteArrayView> wholeIndex(std::vector<QByteArray> &rebuilt, qsizetype skip = -1) const
    {
        QList<QByteArrayView> pieces;
        const char *runStart = nullptr;
        qsizetype runLength = 0;
        auto endRun = [&] {
            if (runLength > 0)
                pieces.append(QByteArrayView(runStart, runLength));
            runLength = 0;
        };
        for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
            if (i == skip)
                continue;
            const Record &r = records[size_t(i)];
            if (r.crlfLines) {
                const QByteArrayView bytes = recordBytes(r);
                if (runLength > 0 && runStart + runLength != bytes.data())
                    endRun();
                if (runLength == 0)
                    runStart = bytes.data();
                runLength += bytes.size();
                continue;
            }
            endRun();
            QByteArray &lines = rebuilt.emplace_back();
            for (int f = 0; f < RecordLineCount; ++f) {
                lines += lineOf(r, f);
                lines += "\r\n";
            }
            pieces.append(lines);
        }
        endRun();
        return pieces;
    }

    qint32 number(const Record &r, int field) const
    {
        if (const auto value = parseNumber(lineOf(r, field)))
            return *value;
        throw Error(tr("The recipe \"%1\" is damaged in \"%2\": line %3 of its record is not a number.")
                        .arg(QString::fromUtf8(lineOf(r, FieldName)), QLatin1String(kIndexFile))
                        .arg(field + 1));
    }

    QByteArray readData(const Record &r, qint64 offset, qint64 length) const
    {
        QFile &file = const_cast<QFile &>(data);
        if (!file.isOpen())
            throw Error(tr("The recipe data file \"%1\" is not open.").arg(path(kDataFile)));
        if (r.outsideData || offset < 0 || length < 0 || offset + length > file.size())
            throwOutsideData(r);
        QByteArray bytes;
        if (!file.seek(offset) || (bytes = file.read(length)).size() != length)
            throw Error(tr("Could not read the recipe \"%1\" from \"%2\": %3")
                            .arg(QString::fromUtf8(lineOf(r, FieldName)), QLatin1String(kDataFile),
                                 file.errorString()));
        return bytes;
    }

    [[noreturn]] void throwOutsideData(const Record &r) const
    {
        throw Error(tr("The recipe \"%1\" points outside the data file \"%2\".")
                        .arg(QString::fromUtf8(lineOf(r, FieldName)), QLatin1String(kDataFile)));
    }

    // Opens "Rezepte.dat" (created when missing) and takes its exclusive lock.
    void lockData();

    // The damaged index as found, kept once: a copy with the same bytes already there is enough.
    QString keepDamagedCopy(const QByteArray &bytes) const
    {
        const QString prefix = QLatin1String(kIndexFile) + QStringLiteral(".damaged-");
        const QDir folder(dataDir);
        for (const QFileInfo &earlier : folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files))
            if (earlier.size() == bytes.size()) {
                QFile file(earlier.filePath());
                if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
                    return earlier.filePath();
            }
        const QString stem = path(kIndexFile) + QStringLiteral(".damaged-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString copy = stem;
        for (int n = 2; QFile::exists(copy); ++n)
            copy = stem + QLatin1Char('-') + QString::number(n);
        writeFileAtomically(copy, bytes);
        return copy;
    }

    // Room for a record of at most `bound` bytes in the last block, before any file changes: a block
    // is never reallocated, so lines handed out stay valid.
    void reserveRecord(qsizetype bound)
    {
        if (chunks.size() == 1 || chunks.back().size() + bound > chunks.back().capacity()) {
            if (chunks.size() > std::numeric_limits<quint16>::max())
                throw Error(tr("Too many recipes were added in this session; restart Saffin to add more."));
            chunks.emplace_back().reserve(std::max(kBlockSize, bound));
        }
    }

    static QByteArray recordOf(const QList<QByteArray> &lines)
    {
        QByteArray record;
        for (const QByteArray &line : lines) {
            record += line;
            record += "\r\n";
        }
        return record;
    }

    // The index with `record` (its bytes) at its end and without the record at `skip`: appended while
    // the file reads as a rewrite would write it, at a cost that does not grow with the store, else
    // rewritten whole from pieces kept in `rebuilt`.
    FileContent indexWith(QByteArrayView record, std::vector<QByteArray> &rebuilt, qsizetype skip = -1) const
    {
        if (indexFileCanonical && skip < 0)
            return indexFile.appendix({record});
        return indexFile.replacement(wholeIndex(rebuilt, skip) << record);
    }

    // Writes a change holding indexWith's part: all of it or, should it fail, none, and then the next
    // change rewrites the index whole.
    void writeIndexChange(const std::function<void()> &write)
    {
        try {
            write();
        } catch (...) {
            indexFileCanonical = false;
            throw;
        }
        indexFileCanonical = true;
    }

    // Takes a record written at the end of the index into memory; room was reserved before.
    void keepRecord(const QList<QByteArray> &lines, const QByteArray &record)
    {
        QByteArray &chunk = chunks.back();
        quint32 starts[RecordLineCount + 1];
        quint32 at = quint32(chunk.size());
        for (int f = 0; f < RecordLineCount; ++f) {
            starts[f] = at;
            at += quint32(lines[f].size() + 2);
        }
        starts[RecordLineCount] = at;
        chunk += record;
        Record r{};
        r.chunk = quint16(chunks.size() - 1);
        r.next = kNone;
        place(r, starts);
        derive(r);
        records.push_back(r);
        link(quint32(records.size() - 1));
        notify(StoreChange::Added, int(records.size()) - 1);
    }

    void add(const NewRecipe &recipe, bool replacing);

    // Memory after a change that took out the record at `position` and wrote `deletedAfter`, the
    // deleted names with its name listed once more.
    void takeOut(quint32 position, QByteArrayView name, QList<QByteArray> deletedAfter)
    {
        deleted = std::move(deletedAfter);
        if (deletedKeys)
            deletedKeys->insert(caseKey(name));
        removeFirst(position);
        notify(StoreChange::Removed, int(position));
    }

    QByteArray text(const Record &r, int offsetField, int lengthField) const
    {
        QByteArray bytes = readData(r, number(r, offsetField), number(r, lengthField));
        // No text ends in a zero byte: these are the zeros put before data added after a record that
        // pointed past the data file's end, and it still points into them.
        if (bytes.endsWith('\0'))
            throwOutsideData(r);
        return bytes;
    }

    std::optional<QByteArray> picture(const Record &r) const
    {
        const qint32 offset = number(r, FieldPictureOffset);
        if (offset == -1)
            return std::nullopt;
        const qint64 length = qint64(number(r, FieldPictureBlocks)) * 256 + number(r, FieldPictureTail);
        return readData(r, offset, length);
    }
};

QList<QByteArray> RecordLines(const QByteArray &name, const QByteArray &author, const QByteArray &dimension,
                              const QByteArray &categories, const QByteArray &language, bool own,
                              const RecordPieces &pieces)
{
    const bool picture = pieces.pictureOffset != -1;
    auto num = [](qint64 v) { return QByteArray::number(v); };
    return {name,
            author,
            dimension,
            categories,
            language,
            own ? "True" : "False",
            QByteArray(),
            num(pieces.preparationOffset),
            num(pieces.preparationLength),
            num(pieces.ingredientsOffset),
            num(pieces.ingredientsLength),
            picture ? num(pieces.pictureOffset) : "-1",
            picture ? num(pieces.pictureLength / 256) : "-1",
            picture ? num(pieces.pictureLength % 256) : "-1",
            "-1",
            "-1",
            "False",
            "False"};
}

RecipeStore::RecipeStore(const QString &dataDir) : d(std::make_unique<Impl>(dataDir)) {}

RecipeStore::~RecipeStore() = default;

const QString &RecipeStore::dataDir() const { return d->dataDir; }

QString RecipeStore::damageReport() const { return d->damageReport; }

void RecipeStore::loadIndex()
{
    const auto bytes = d->indexFile.load();
    if (!bytes)
        return;
    d->chunks.assign(1, *bytes);
    d->records.clear();
    d->wideStarts.clear();
    d->table.clear();
    d->names = 0;
    const QByteArray &chunk = d->chunks[Impl::kLoaded];

    // One pass over the bytes: line starts straight into records.
    const char *text = chunk.constData();
    const qsizetype size = chunk.size();
    if (size > qsizetype(std::numeric_limits<quint32>::max()))
        throw Error(tr("The recipe index \"%1\" is too large to be read.").arg(d->path(kIndexFile)));
    quint32 starts[RecordLineCount + 1];
    int field = 0;
    qsizetype pos = 0;
    bool canonical = true;
    d->records.reserve(size_t(size / 100) + 1);
    while (pos < size) {
        starts[field] = quint32(pos);
        const qsizetype end = lineBreakFrom(text, pos, size);
        pos = lineAfter(text, end, size);
        if (pos != end + 2)
            canonical = false; // LF alone, CR alone or no break after the last line
        if (++field == RecordLineCount) {
            starts[RecordLineCount] = quint32(pos);
            Impl::Record r{};
            r.chunk = Impl::kLoaded;
            r.next = Impl::kNone;
            d->place(r, starts);
            d->records.push_back(r);
            field = 0;
        }
    }
    d->records.shrink_to_fit();

    // One empty line after the last record is no record at all: nothing is lost by leaving it out.
    const bool trailingEmptyLine = field == 1 && (text[starts[0]] == '\r' || text[starts[0]] == '\n');
    QStringList problems;
    if (field != 0 && !trailingEmptyLine)
        problems << (field == 1
                         ? tr("its last line does not make a whole recipe and was left out")
                         : tr("its last %1 lines do not make a whole recipe and were left out").arg(field));
    // Each record is looked over on its own. Another core links the names and looks over the first
    // quarter meanwhile: linking touches other parts of a record, and costs about half as much.
    const qint64 dataSize = d->data.isOpen() ? d->data.size() : -1;
    const size_t quarter = d->records.size() / 4;
    auto linkedAside = [this, quarter, dataSize] {
        d->growTable(d->records.size());
        for (quint32 p = 0; p < d->records.size(); ++p)
            d->link(p);
        return d->lookOver(0, quarter, dataSize);
    };
    // A small index is not worth a thread.
    auto firstQuarter =
        std::async(d->records.size() < 4096 ? std::launch::deferred : std::launch::async, linkedAside);
    const Impl::Findings later = d->lookOver(quarter, d->records.size(), dataSize);
    const Impl::Findings earlier = firstQuarter.get();
    d->claimedEnd = std::max({d->claimedEnd, earlier.claimedEnd, later.claimedEnd});
    const QStringList badNumbers = earlier.badNumbers + later.badNumbers;
    const QStringList outside = earlier.outside + later.outside;
    if (!badNumbers.isEmpty())
        problems << tr("these recipes have damaged number lines and cannot be opened: %1")
                        .arg(badNumbers.join(QStringLiteral(", ")));
    if (!outside.isEmpty())
        problems << tr("these recipes point outside the recipe data file \"%1\" and cannot be opened: %2")
                        .arg(QLatin1String(kDataFile), outside.join(QStringLiteral(", ")));
    d->indexFileCanonical = canonical && field == 0;
    d->notify(StoreChange::Reloaded, -1);
    if (problems.isEmpty())
        return;

    d->indexFileCanonical = false;
    const QString copy = d->keepDamagedCopy(chunk);
    const int kept = int(d->records.size());
    d->damageReport = tr("The recipe index \"%1\" is damaged: %2. %3 The file as found was kept as \"%4\".")
                          .arg(QLatin1String(kIndexFile), problems.join(QStringLiteral("; ")),
                               kept == 1 ? tr("1 complete recipe was loaded.")
                                         : tr("%1 complete recipes were loaded.").arg(kept),
                               QDir::toNativeSeparators(copy));
}

void RecipeStore::openData()
{
    d->lockData();
    // A restore cut off half-way is finished under the lock before anything is read; the data file
    // held until then was the replaced one.
    if (finishInterruptedRestore(d->dataDir)) {
        d->data.close();
        d->lockData();
    }
}

void RecipeStore::Impl::lockData()
{
    data.setFileName(path(kDataFile));
    // Unbuffered: a write the disk refuses fails at once, and no refused bytes wait in a buffer.
    dataUnopened = !data.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (dataUnopened)
        throw Error(tr("Could not open the recipe data file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(data.fileName()), data.errorString()));
    if (flock(data.handle(), LOCK_EX | LOCK_NB) != 0) {
        data.close();
        throw StoreLockedError(
            tr("The cookbook in \"%1\" is already open in another Saffin window. Close that one first; "
               "this one ends without changing anything.")
                .arg(QDir::toNativeSeparators(dataDir)));
    }
}

void RecipeStore::loadDeletedNames()
{
    if (const auto bytes = d->deletedFile.load())
        d->deleted = splitLines(*bytes);
    d->deletedKeys.reset();
}

int RecipeStore::recordCount() const { return int(d->records.size()); }

QByteArrayView RecipeStore::line(int record, int field) const { return d->lineOf(d->records[record], field); }

QByteArrayView RecipeStore::recordBytes(int record) const { return d->recordBytes(d->records[record]); }

std::array<QByteArrayView, RecordLineCount> RecipeStore::linesOf(QByteArrayView recordBytes)
{
    std::array<QByteArrayView, RecordLineCount> lines;
    const char *text = recordBytes.data();
    const qsizetype size = recordBytes.size();
    qsizetype pos = 0;
    for (QByteArrayView &line : lines) {
        const qsizetype end = lineBreakFrom(text, pos, size);
        line = QByteArrayView(text + pos, end - pos);
        pos = lineAfter(text, end, size);
    }
    return lines;
}

qint32 RecipeStore::numberField(int record, int field) const { return d->number(d->records[record], field); }

std::optional<int> RecipeStore::findFirst(QByteArrayView name) const
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return std::nullopt;
    return int(r - d->records.data());
}

bool RecipeStore::hasDimension(int record, QByteArrayView dimension) const
{
    const Impl::Record &r = d->records[record];
    if (dimension.size() == 1)
        return r.oneCharDimension && r.dimension == dimension[0];
    return !r.oneCharDimension && d->lineOf(r, FieldDimension) == dimension;
}

bool RecipeStore::namedInDamageReport(int record) const
{
    return d->records[record].namedAtLoad || d->dataUnopened;
}

std::optional<qint32> RecipeStore::numberOf(QByteArrayView line) { return parseNumber(line); }

bool RecipeStore::isOwn(int record) const { return d->records[record].own; }

quint32 RecipeStore::bitsOf(QByteArrayView categories)
{
    quint32 bits = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(categories.size(), 32); ++i)
        if (categories[i] == '1')
            bits |= quint32(1) << i;
    return bits;
}

std::optional<quint32> RecipeStore::categoryBits(int record) const
{
    const Impl::Record &r = d->records[record];
    return r.smallCategories ? std::optional<quint32>(r.categoryBits) : std::nullopt;
}

void RecipeStore::prefetchLine(int record, int field) const
{
    const Impl::Record &r = d->records[record];
    __builtin_prefetch(d->chunks[r.chunk].constData() + d->startOf(r, field));
}

bool RecipeStore::isNameFree(QByteArrayView name) const { return d->first(name) == nullptr; }

void RecipeStore::addRecipe(const NewRecipe &recipe) { d->add(recipe, false); }

void RecipeStore::replaceRecipe(const NewRecipe &recipe) { d->add(recipe, true); }

void RecipeStore::Impl::add(const NewRecipe &recipe, bool replacing)
{
    if (!data.isOpen())
        throw Error(tr("The recipe data file \"%1\" is not open.").arg(path(kDataFile)));
    indexFile.ensureWritable();
    // A line break inside a line would shift every record behind it.
    const std::pair<const QByteArray *, const char *> lineFields[] = {{&recipe.name, "name"},
                                                                      {&recipe.author, "author"},
                                                                      {&recipe.dimension, "dimension"},
                                                                      {&recipe.categories, "categories"},
                                                                      {&recipe.language, "language"}};
    for (const auto &[text, what] : lineFields)
        if (text->contains('\r') || text->contains('\n'))
            throw Error(tr("The recipe \"%1\" cannot be added: its %2 holds a line break.")
                            .arg(QString::fromUtf8(recipe.name).simplified(), tr(what)));
    QByteArray picture;
    if (recipe.hasPicture)
        picture = readWholeFile(path(kPictureExchange));

    // Never where a record points, even one pointing past the file's end.
    const qint64 start = std::max(data.size(), claimedEnd);
    const qint64 added = qint64(recipe.preparation.size()) + recipe.ingredients.size() + picture.size();
    if (start + added > kDataLimit)
        throw Error(tr("The recipe \"%1\" cannot be added: the recipe data file \"%2\" would grow past 2 GB.")
                        .arg(QString::fromUtf8(recipe.name), QLatin1String(kDataFile)));

    // Memory for the record before any file changes: into the last block while it has room (never
    // reallocating it, so lines handed out stay valid); the numbers and fixed lines take under 200 bytes.
    reserveRecord(recipe.name.size() + recipe.author.size() + recipe.dimension.size() +
                  recipe.categories.size() + recipe.language.size() + 200);

    const qint64 ingredientsOffset = start + recipe.preparation.size();
    const qint64 pictureOffset = ingredientsOffset + recipe.ingredients.size();
    const QList<QByteArray> lines = RecordLines(
        recipe.name, recipe.author, recipe.dimension, recipe.categories, recipe.language, recipe.own,
        {start, recipe.preparation.size(), ingredientsOffset, recipe.ingredients.size(),
         recipe.hasPicture ? pictureOffset : -1, picture.size()});
    const QByteArray record = recordOf(lines);

    // The data first, so that no index line ever points at bytes that are not there. A recipe of the
    // same name leaves in the same change, as a delete takes it.
    const Record *replaced = replacing ? first(recipe.name) : nullptr;
    const qsizetype position = replaced ? replaced - records.data() : -1;
    QList<QByteArray> deletedAfter = deleted;
    QByteArray deletedBytes;
    std::vector<QByteArray> rebuilt;
    QList<FileContent> files{{path(kDataFile), {recipe.preparation, recipe.ingredients, picture}, start}};
    if (replaced) {
        deletedAfter.append(recipe.name);
        deletedBytes = joinLinesCrLf(deletedAfter);
        files << deletedFile.replacement({deletedBytes});
    }
    files << indexWith(record, rebuilt, position);
    writeIndexChange([&files] { writeFilesAtomically(files); });

    claimedEnd = start + added;
    keepRecord(lines, record);
    if (replaced)
        takeOut(quint32(position), recipe.name, std::move(deletedAfter));
}

std::optional<QByteArray> RecipeStore::readIngredients(QByteArrayView name) const
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return std::nullopt;
    return d->text(*r, FieldIngredientsOffset, FieldIngredientsLength);
}

std::optional<QByteArray> RecipeStore::readAuthor(QByteArrayView name) const
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return std::nullopt;
    return d->lineOf(*r, FieldAuthor).toByteArray();
}

std::optional<StoredRecipe> RecipeStore::readRecipe(QByteArrayView name)
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return std::nullopt;
    removeFileIfExists(d->path(kPagePicture));
    StoredRecipe out;
    if (const auto picture = d->picture(*r)) {
        writeFileAtomically(d->path(kPictureExchange), *picture);
        out.hasPicture = true;
    }
    out.preparation = d->text(*r, FieldPreparationOffset, FieldPreparationLength);
    out.ingredients = d->text(*r, FieldIngredientsOffset, FieldIngredientsLength);
    out.name = d->lineOf(*r, FieldName).toByteArray();
    out.author = d->lineOf(*r, FieldAuthor).toByteArray();
    out.dimension = d->lineOf(*r, FieldDimension).toByteArray();
    out.categories = d->lineOf(*r, FieldCategories).toByteArray();
    out.language = d->lineOf(*r, FieldLanguage).toByteArray();
    return out;
}

bool RecipeStore::deleteRecipe(QByteArrayView name, KeepInBin keep)
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return false;
    const quint32 position = quint32(r - d->records.data());

    d->indexFile.ensureWritable();
    // A bin that could not be read at start-up (the user was told) must not stop a delete.
    const bool intoBin = keep == KeepInBin::Yes && d->bin.readable();
    QList<QByteArray> deleted = d->deleted;
    deleted.append(name.toByteArray());
    const QByteArray deletedBytes = joinLinesCrLf(deleted);
    std::vector<QByteArray> rebuilt;
    // The files change together, the index last; memory changes only once they tell the same story.
    const QList<FileContent> files = {d->deletedFile.replacement({deletedBytes}),
                                      d->indexFile.replacement(d->wholeIndex(rebuilt, position))};
    if (intoBin) {
        QList<QByteArray> record;
        for (int f = 0; f < RecordLineCount; ++f)
            record.append(d->lineOf(*r, f).toByteArray());
        d->bin.append(record, QDateTime::currentDateTimeUtc(), files);
    } else {
        writeFilesAtomically(files);
    }
    d->indexFileCanonical = true;
    d->takeOut(position, name, std::move(deleted));
    return true;
}

void RecipeStore::loadRecycleBin()
{
    d->bin.load(QDateTime::currentDateTimeUtc());
    for (int entry = 0; entry < d->bin.size(); ++entry) {
        const QList<QByteArray> record = d->bin.record(entry);
        d->claimedEnd =
            std::max(d->claimedEnd, furthestEnd([&record](int field) { return parseNumber(record[field]); }));
    }
}

int RecipeStore::binSize() const { return d->bin.size(); }

std::optional<QByteArray> RecipeStore::restoreLastDeleted()
{
    d->bin.ensureReadable();
    if (d->bin.size() == 0)
        return std::nullopt;
    if (!d->data.isOpen())
        throw Error(tr("The recipe data file \"%1\" is not open.").arg(d->path(kDataFile)));
    d->indexFile.ensureWritable();
    const QList<QByteArray> record = d->bin.lastRecord();
    const QByteArray name = record[FieldName];
    // The record's texts and picture were never copied: they must still be where it points.
    if (!piecesWithin([&record](int field) { return parseNumber(record[field]); }, d->data.size()))
        throw Error(tr("The deleted recipe \"%1\" cannot be restored: its texts or picture are not in the recipe "
                       "data file \"%2\". It stays in the recycle bin \"%3\".")
                        .arg(QString::fromUtf8(name), QLatin1String(kDataFile),
                             QDir::toNativeSeparators(d->bin.path())));
    qsizetype bound = 0;
    for (const QByteArray &line : record)
        bound += line.size() + 2;
    d->reserveRecord(bound);

    QList<QByteArray> deleted = d->deleted;
    if (const qsizetype at = deleted.lastIndexOf(name); at >= 0)
        deleted.removeAt(at);
    const QByteArray deletedBytes = joinLinesCrLf(deleted);
    const bool listed = deleted.size() != d->deleted.size();
    const QByteArray recordBytes = Impl::recordOf(record);
    std::vector<QByteArray> rebuilt;
    // The bin, the deleted names and the index change together.
    QList<FileContent> alongside;
    if (listed)
        alongside << d->deletedFile.replacement({deletedBytes});
    alongside << d->indexWith(recordBytes, rebuilt);
    d->writeIndexChange([&] { d->bin.removeLast(alongside); });
    d->keepRecord(record, recordBytes);
    d->deleted = deleted;
    d->deletedKeys.reset();
    return name;
}

QByteArray RecipeStore::preparationOf(int record) const
{
    return d->text(d->records[record], FieldPreparationOffset, FieldPreparationLength);
}

QByteArray RecipeStore::ingredientsOf(int record) const
{
    return d->text(d->records[record], FieldIngredientsOffset, FieldIngredientsLength);
}

std::optional<QByteArray> RecipeStore::pictureOf(int record) const { return d->picture(d->records[record]); }

const QList<QByteArray> &RecipeStore::deletedNames() const { return d->deleted; }

bool RecipeStore::isDeleted(QByteArrayView name) const
{
    if (!d->deletedKeys) {
        d->deletedKeys.emplace();
        d->deletedKeys->reserve(d->deleted.size());
        for (const QByteArray &entry : d->deleted)
            d->deletedKeys->insert(caseKey(entry));
    }
    return d->deletedKeys->contains(caseKey(name));
}

void RecipeStore::clearDeletedNames()
{
    d->deletedFile.save(QByteArray());
    d->deleted.clear();
    d->deletedKeys.reset();
}

quint64 RecipeStore::revision() const { return d->revision; }

int RecipeStore::addChangeListener(std::function<void(const StoreChange &)> listener)
{
    d->listeners.emplace_back(d->nextListener, std::move(listener));
    return d->nextListener++;
}

void RecipeStore::removeChangeListener(int id)
{
    std::erase_if(d->listeners, [id](const auto &entry) { return entry.first == id; });
}
