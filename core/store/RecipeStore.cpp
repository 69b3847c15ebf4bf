#include "core/store/RecipeStore.h"

#include "core/common/FileIO.h"
#include "core/common/TextLines.h"
#include "core/store/DeletedNames.h"
#include "core/store/IndexDamage.h"
#include "core/store/NameTable.h"
#include "core/store/PictureHandOver.h"
#include "core/store/RecordIndex.h"
#include "core/store/RecycleBin.h"
#include "core/store/RestoreSwap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QString>

#include <algorithm>
#include <future>
#include <limits>
#include <utility>
#include <vector>

namespace {

const char kIndexFile[] = "RezList.dat";
const char kPagePicture[] = "temp.jpg";
constexpr qint64 kDataLimit = std::numeric_limits<qint32>::max(); // offsets are 32-bit

} // namespace

// The store's parts, each keeping one file or one view of the index; the changes below write their
// files together and then bring the parts in memory up to date.
struct RecipeStore::Impl {
    using Record = RecordIndex::Record;

    explicit Impl(const QString &dir)
        : dataDir(dir), indexFile(dir + QLatin1String(kIndexFile)), data(dir), deleted(dir), bin(dir)
    {
    }

    QString dataDir;
    RecordIndex index;
    NameTable names{index};
    bool indexFileCanonical = true; // the file on disk is exactly what a rewrite would write
    QString damageReport;
    DataFile indexFile;
    RecipeDataFile data;
    DeletedNames deleted;
    RecycleBin bin;
    // New data goes no nearer than this: the furthest end any record was found pointing at, so that a
    // record pointing past the data file's end never shows bytes added later.
    qint64 claimedEnd = 0;
    StoreListeners listeners;

    QString path(const char *name) const { return dataDir + QLatin1String(name); }

    const Record *first(QByteArrayView name) const
    {
        const quint32 position = names.first(name);
        return position == NameTable::kNone ? nullptr : &index[position];
    }

    qint32 number(const Record &r, int field) const
    {
        if (const auto value = recordNumber(index.line(r, field)))
            return *value;
        throw Error(QCoreApplication::translate(
                        "RecipeStore",
                        "The recipe \"%1\" is damaged in \"%2\": line %3 of its record is not a number.")
                        .arg(QString::fromUtf8(index.line(r, FieldName)), QLatin1String(kIndexFile))
                        .arg(field + 1));
    }

    QByteArray readData(const Record &r, qint64 offset, qint64 length) const
    {
        data.ensureOpen();
        if (r.outsideData || offset < 0 || length < 0 || offset + length > data.size())
            throwOutsideData(r);
        return data.read(offset, length, index.line(r, FieldName));
    }

    [[noreturn]] void throwOutsideData(const Record &r) const
    {
        throw Error(
            QCoreApplication::translate("RecipeStore",
                                        "The recipe \"%1\" points outside the data file \"%2\".")
                .arg(QString::fromUtf8(index.line(r, FieldName)), QLatin1String(RecipeDataFile::kName)));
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
        return readData(r, offset, pictureLength(number(r, FieldPictureBlocks), number(r, FieldPictureTail)));
    }

    // The index with `record` (its bytes) at its end and without the record at `skip`: appended while
    // the file reads as a rewrite would write it, at a cost that does not grow with the store, else
    // rewritten whole from pieces kept in `rebuilt`.
    FileContent indexWith(QByteArrayView record, std::vector<QByteArray> &rebuilt, qsizetype skip = -1) const
    {
        if (indexFileCanonical && skip < 0)
            return indexFile.appendix({record});
        return indexFile.replacement(index.whole(rebuilt, skip) << record);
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
        index.append(lines, record);
        names.link(quint32(index.size() - 1));
        listeners.notify(StoreChange::Added, int(index.size()) - 1);
    }

    // Memory after a change that took out the record at `position` and listed its name once more.
    void takeOut(quint32 position, DeletedNames::Change deletedAfter)
    {
        deleted.adopt(std::move(deletedAfter));
        names.removeFirst(position);
        index.erase(position);
        listeners.notify(StoreChange::Removed, int(position));
    }

    void add(const NewRecipe &recipe, bool replacing);
};

RecipeStore::RecipeStore(const QString &dataDir) : d(std::make_unique<Impl>(dataDir)) {}

RecipeStore::~RecipeStore() = default;

const QString &RecipeStore::dataDir() const
{
    return d->dataDir;
}

QString RecipeStore::damageReport() const
{
    return d->damageReport;
}

void RecipeStore::loadIndex()
{
    const auto bytes = d->indexFile.load();
    if (!bytes)
        return;
    d->names.clear();
    const RecordIndex::Reading reading = d->index.load(*bytes, d->path(kIndexFile));

    // Each record is looked over on its own. Another core links the names and looks over the first
    // quarter meanwhile: linking touches other parts of a record, and costs about half as much.
    const qint64 dataSize = d->data.isOpen() ? d->data.size() : -1;
    const size_t quarter = d->index.size() / 4;
    auto linkedAside = [this, quarter, dataSize] {
        d->names.linkAll();
        return lookOverRecords(d->index, 0, quarter, dataSize);
    };
    // A small index is not worth a thread.
    auto firstQuarter =
        std::async(d->index.size() < 4096 ? std::launch::deferred : std::launch::async, linkedAside);
    const IndexFindings later = lookOverRecords(d->index, quarter, d->index.size(), dataSize);
    IndexFindings findings = firstQuarter.get();
    findings += later;
    d->claimedEnd = std::max(d->claimedEnd, findings.claimedEnd);
    d->indexFileCanonical = reading.canonical;
    d->listeners.notify(StoreChange::Reloaded, -1);
    QString report = reportIndexDamage(reading, findings, int(d->index.size()), d->path(kIndexFile),
                                       d->index.loadedBytes());
    if (report.isEmpty())
        return;
    d->indexFileCanonical = false;
    d->damageReport = std::move(report);
}

void RecipeStore::openData()
{
    d->data.open();
    // A restore cut off half-way is finished under the lock before anything is read; the data file
    // held until then was the replaced one.
    if (finishInterruptedRestore(d->dataDir)) {
        d->data.close();
        d->data.open();
    }
}

void RecipeStore::loadDeletedNames()
{
    d->deleted.load();
}

int RecipeStore::recordCount() const
{
    return int(d->index.size());
}

QByteArrayView RecipeStore::line(int record, int field) const
{
    return d->index.line(d->index[record], field);
}

QByteArrayView RecipeStore::recordBytes(int record) const
{
    return d->index.bytes(d->index[record]);
}

qint32 RecipeStore::numberField(int record, int field) const
{
    return d->number(d->index[record], field);
}

std::optional<int> RecipeStore::findFirst(QByteArrayView name) const
{
    const quint32 position = d->names.first(name);
    return position == NameTable::kNone ? std::nullopt : std::optional<int>(int(position));
}

bool RecipeStore::hasDimension(int record, QByteArrayView dimension) const
{
    const Impl::Record &r = d->index[record];
    if (dimension.size() == 1)
        return r.oneCharDimension && r.dimension == dimension[0];
    return !r.oneCharDimension && d->index.line(r, FieldDimension) == dimension;
}

bool RecipeStore::namedInDamageReport(int record) const
{
    return d->index[record].namedAtLoad || d->data.unopened();
}

bool RecipeStore::isOwn(int record) const
{
    return d->index[record].own;
}

std::optional<quint32> RecipeStore::categoryBits(int record) const
{
    const Impl::Record &r = d->index[record];
    return r.smallCategories ? std::optional<quint32>(r.categoryBits) : std::nullopt;
}

void RecipeStore::prefetchLine(int record, int field) const
{
    d->index.prefetch(d->index[record], field);
}

bool RecipeStore::isNameFree(QByteArrayView name) const
{
    return d->first(name) == nullptr;
}

void RecipeStore::addRecipe(const NewRecipe &recipe)
{
    d->add(recipe, false);
}

void RecipeStore::replaceRecipe(const NewRecipe &recipe)
{
    d->add(recipe, true);
}

void RecipeStore::Impl::add(const NewRecipe &recipe, bool replacing)
{
    data.ensureOpen();
    indexFile.ensureWritable();
    // A line break inside a line would shift every record behind it.
    const std::pair<const QByteArray *, const char *> lineFields[] = {
        {&recipe.name, QT_TRANSLATE_NOOP("RecipeStore", "name")},
        {&recipe.author, QT_TRANSLATE_NOOP("RecipeStore", "author")},
        {&recipe.dimension, QT_TRANSLATE_NOOP("RecipeStore", "dimension")},
        {&recipe.categories, QT_TRANSLATE_NOOP("RecipeStore", "categories")},
        {&recipe.language, QT_TRANSLATE_NOOP("RecipeStore", "language")}};
    for (const auto &[text, what] : lineFields)
        if (text->contains('\r') || text->contains('\n'))
            throw Error(QCoreApplication::translate(
                            "RecipeStore", "The recipe \"%1\" cannot be added: its %2 holds a line break.")
                            .arg(QString::fromUtf8(recipe.name).simplified(),
                                 QCoreApplication::translate("RecipeStore", what)));
    QByteArray picture;
    if (recipe.picture == PictureFrom::HandOverFile)
        picture = readWholeFile(pictureHandOverFile(dataDir));

    // Never where a record points, even one pointing past the file's end.
    const qint64 start = std::max(data.size(), claimedEnd);
    const qint64 added = qint64(recipe.preparation.size()) + recipe.ingredients.size() + picture.size();
    if (start + added > kDataLimit)
        throw Error(
            QCoreApplication::translate(
                "RecipeStore",
                "The recipe \"%1\" cannot be added: the recipe data file \"%2\" would grow past 2 GB.")
                .arg(QString::fromUtf8(recipe.name), QLatin1String(RecipeDataFile::kName)));

    // Memory for the record before any file changes: into the last block while it has room (never
    // reallocating it, so lines handed out stay valid); the numbers and fixed lines take under 200 bytes.
    index.reserve(recipe.name.size() + recipe.author.size() + recipe.dimension.size() +
                  recipe.categories.size() + recipe.language.size() + 200);

    qint64 end = start;
    const auto append = [&end](const QByteArray &piece) { return std::exchange(end, end + piece.size()); };
    const QList<QByteArray> lines = RecordLines(
        recipe.name, recipe.author, recipe.dimension, recipe.categories, recipe.language, recipe.own,
        placePieces(append, recipe.preparation, recipe.ingredients,
                    recipe.picture == PictureFrom::HandOverFile ? std::optional(picture) : std::nullopt));
    const QByteArray record = joinLinesCrLf(lines);

    // The data first, so that no index line ever points at bytes that are not there. A recipe of the
    // same name leaves in the same change, as a delete takes it.
    const Record *replaced = replacing ? first(recipe.name) : nullptr;
    const qsizetype position = replaced ? qsizetype(index.positionOf(*replaced)) : -1;
    std::optional<DeletedNames::Change> deletedAfter;
    std::vector<QByteArray> rebuilt;
    QList<FileContent> files{{data.path(), {recipe.preparation, recipe.ingredients, picture}, start}};
    if (replaced) {
        deletedAfter = deleted.withAdded(recipe.name);
        files << deleted.replacement(*deletedAfter);
    }
    files << indexWith(record, rebuilt, position);
    writeIndexChange([&files] { writeFilesAtomically(files); });

    claimedEnd = start + added;
    keepRecord(lines, record);
    if (replaced)
        takeOut(quint32(position), std::move(*deletedAfter));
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
    return d->index.line(*r, FieldAuthor).toByteArray();
}

std::optional<StoredRecipe> RecipeStore::readRecipe(QByteArrayView name)
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return std::nullopt;
    removeFileIfExists(d->path(kPagePicture));
    StoredRecipe out;
    if (const auto picture = d->picture(*r)) {
        writeFileAtomically(pictureHandOverFile(d->dataDir), *picture);
        out.hasPicture = true;
    }
    out.preparation = d->text(*r, FieldPreparationOffset, FieldPreparationLength);
    out.ingredients = d->text(*r, FieldIngredientsOffset, FieldIngredientsLength);
    out.name = d->index.line(*r, FieldName).toByteArray();
    out.author = d->index.line(*r, FieldAuthor).toByteArray();
    out.dimension = d->index.line(*r, FieldDimension).toByteArray();
    out.categories = d->index.line(*r, FieldCategories).toByteArray();
    out.language = d->index.line(*r, FieldLanguage).toByteArray();
    return out;
}

bool RecipeStore::deleteRecipe(QByteArrayView name, KeepInBin keep)
{
    const Impl::Record *r = d->first(name);
    if (!r)
        return false;
    const quint32 position = quint32(d->index.positionOf(*r));

    d->indexFile.ensureWritable();
    // A bin that could not be read at start-up (the user was told) must not stop a delete.
    const bool intoBin = keep == KeepInBin::Yes && d->bin.readable();
    DeletedNames::Change deletedAfter = d->deleted.withAdded(name);
    std::vector<QByteArray> rebuilt;
    // The files change together, the index last; memory changes only once they tell the same story.
    const QList<FileContent> files = {d->deleted.replacement(deletedAfter),
                                      d->indexFile.replacement(d->index.whole(rebuilt, position))};
    if (intoBin) {
        QList<QByteArray> record;
        for (int f = 0; f < RecordLineCount; ++f)
            record.append(d->index.line(*r, f).toByteArray());
        d->bin.append(record, QDateTime::currentDateTimeUtc(), files);
    } else {
        writeFilesAtomically(files);
    }
    d->indexFileCanonical = true;
    d->takeOut(position, std::move(deletedAfter));
    return true;
}

void RecipeStore::loadRecycleBin()
{
    d->bin.load(QDateTime::currentDateTimeUtc());
    for (int entry = 0; entry < d->bin.size(); ++entry)
        d->claimedEnd = std::max(d->claimedEnd, recordFurthestEnd(numbersOf(d->bin.record(entry))));
}

int RecipeStore::binSize() const
{
    return d->bin.size();
}

std::optional<QByteArray> RecipeStore::restoreLastDeleted()
{
    d->bin.ensureReadable();
    if (d->bin.size() == 0)
        return std::nullopt;
    d->data.ensureOpen();
    d->indexFile.ensureWritable();
    const QList<QByteArray> record = d->bin.lastRecord();
    const QByteArray name = record[FieldName];
    // The record's texts and picture were never copied: they must still be where it points.
    if (!recordPiecesWithin(numbersOf(record), d->data.size()))
        throw Error(
            QCoreApplication::translate(
                "RecipeStore",
                "The deleted recipe \"%1\" cannot be restored: its texts or picture are not in the recipe "
                "data file \"%2\". It stays in the recycle bin \"%3\".")
                .arg(QString::fromUtf8(name), QLatin1String(RecipeDataFile::kName),
                     QDir::toNativeSeparators(d->bin.path())));
    qsizetype bound = 0;
    for (const QByteArray &line : record)
        bound += line.size() + 2;
    d->index.reserve(bound);

    std::optional<DeletedNames::Change> deletedAfter = d->deleted.withoutLast(name);
    const QByteArray recordBytes = joinLinesCrLf(record);
    std::vector<QByteArray> rebuilt;
    // The bin, the deleted names and the index change together.
    QList<FileContent> alongside;
    if (deletedAfter)
        alongside << d->deleted.replacement(*deletedAfter);
    alongside << d->indexWith(recordBytes, rebuilt);
    d->writeIndexChange([&] { d->bin.removeLast(alongside); });
    d->keepRecord(record, recordBytes);
    if (deletedAfter)
        d->deleted.adopt(std::move(*deletedAfter));
    return name;
}

QByteArray RecipeStore::preparationOf(int record) const
{
    return d->text(d->index[record], FieldPreparationOffset, FieldPreparationLength);
}

QByteArray RecipeStore::ingredientsOf(int record) const
{
    return d->text(d->index[record], FieldIngredientsOffset, FieldIngredientsLength);
}

std::optional<QByteArray> RecipeStore::pictureOf(int record) const
{
    return d->picture(d->index[record]);
}

const QList<QByteArray> &RecipeStore::deletedNames() const
{
    return d->deleted.names();
}

bool RecipeStore::isDeleted(QByteArrayView name) const
{
    return d->deleted.contains(name);
}

void RecipeStore::clearDeletedNames()
{
    d->deleted.clear();
}

quint64 RecipeStore::revision() const
{
    return d->listeners.revision();
}

int RecipeStore::addChangeListener(std::function<void(const StoreChange &)> listener)
{
    return d->listeners.add(std::move(listener));
}

void RecipeStore::removeChangeListener(int id)
{
    d->listeners.remove(id);
}
