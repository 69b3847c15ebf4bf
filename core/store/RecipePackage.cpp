/*
 * Reads and writes recipe packages: an index of 18-line records and a data file that the records
 * point into. parsePackage checks every record against the data before returning any of them, so
 * one bad record throws and the caller is left with none. recipeOf then cuts a checked record's
 * pieces out of that same data. writePackage goes the other way: it appends each recipe's pieces
 * to the data and builds the record's lines from the offsets the appends return.
 */
#include "core/store/RecipePackage.h"

#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "core/store/RecipeRecord.h"

#include <QCoreApplication>

#include <optional>

namespace {

// A package comes from outside: its number lines have at most ten digits, as the layout writes them.
std::optional<qint32> packageNumber(QByteArrayView line)
{
    // The minus sign is not counted. "00000000005" has eleven digits and is refused here, although
    // recordNumber alone would read it as 5.
    const qsizetype digits = line.size() - (line.startsWith('-') ? 1 : 0);
    return digits > 10 ? std::nullopt : recordNumber(line);
}

} // namespace

QList<PackageRecord> parsePackage(QByteArrayView index, QByteArrayView data, const QString &packageName)
{
    const QList<QByteArray> lines = splitLinesUntilNul(index);
    QList<PackageRecord> records;
    // Each step of `s` moves to a record's first line. The loop runs only while at least two lines
    // remain, so an empty index gives an empty list.
    for (qsizetype s = 0; s < lines.size() - 1; s += RecordLineCount) {
        // Record numbers in messages count from 1: s = 36 is record 3.
        const int recordNumber = int(s / RecordLineCount) + 1;
        auto refuse = [&](const QString &why) {
            return Error(QCoreApplication::translate(
                             "RecipePackage",
                             "The recipe package \"%1\" was refused, nothing of it was added: record %2 %3")
                             .arg(packageName)
                             .arg(recordNumber)
                             .arg(why));
        };
        // The import reads the lines up to the picture tail; a record ending before it is cut short.
        if (s + FieldPictureTail >= lines.size())
            throw refuse(
                QCoreApplication::translate("RecipePackage", "is cut short at the end of the index."));
        auto number = [&](int field) -> qint64 {
            const auto value = packageNumber(lines.at(s + field));
            if (!value)
                throw refuse(QCoreApplication::translate("RecipePackage",
                                                         "has \"%1\" in line %2, which is not a number.")
                                 .arg(QString::fromUtf8(lines.at(s + field)))
                                 .arg(field + 1));
            return *value;
        };
        auto checkInside = [&](qint64 offset, qint64 length) {
            // Both values fit in 32 bits, so their sum cannot overflow in 64 bits. A piece ending
            // exactly at data.size() is inside.
            if (offset < 0 || length < 0 || offset + length > data.size())
                throw refuse(QCoreApplication::translate(
                                 "RecipePackage",
                                 "points outside the package data (offset %1, length %2, data size %3).")
                                 .arg(offset)
                                 .arg(length)
                                 .arg(data.size()));
        };
        auto piece = [&](int offsetField, int lengthField, qint64 &offset, qint64 &length) {
            offset = number(offsetField);
            length = number(lengthField);
            checkInside(offset, length);
        };
        PackageRecord record;
        record.name = lines.at(s + FieldName);
        record.author = lines.at(s + FieldAuthor);
        record.dimension = lines.at(s + FieldDimension);
        record.categories = lines.at(s + FieldCategories);
        record.language = lines.at(s + FieldLanguage);
        // The blocks line must be a number even when there is no picture. The tail line is read
        // only when there is a picture.
        const qint64 pictureOffset = number(FieldPictureOffset);
        const qint64 blocks = number(FieldPictureBlocks);
        // Only exactly -1 means no picture. Any other negative offset counts as a picture and is
        // refused by checkInside below.
        if (pictureOffset != -1) {
            const qint64 tail = number(FieldPictureTail);
            // The tail is the remainder below one 256-byte block: blocks 3 with tail 10 give 3 *
            // 256 + 10 = 778 bytes.
            if (tail < 0 || tail > 255)
                throw refuse(QCoreApplication::translate(
                                 "RecipePackage", "has a picture tail of %1; it must lie between 0 and 255.")
                                 .arg(tail));
            if (blocks < 0)
                throw refuse(QCoreApplication::translate("RecipePackage", "has a negative picture size."));
            record.pictureOffset = pictureOffset;
            // Blocks are at most 2^31 - 1, so multiplying by 256 stays within 64 bits.
            record.pictureLength = pictureLength(blocks, tail);
            checkInside(record.pictureOffset, record.pictureLength);
        }
        // The picture is checked first, then the preparation, then the ingredients, so the first
        // bad piece in that order is the one the message names.
        piece(FieldPreparationOffset, FieldPreparationLength, record.preparationOffset,
              record.preparationLength);
        piece(FieldIngredientsOffset, FieldIngredientsLength, record.ingredientsOffset,
              record.ingredientsLength);
        records.append(std::move(record));
    }
    return records;
}

// The record must come from parsePackage for this same data, because the slices are not checked
// again here.
PackageRecipe recipeOf(const PackageRecord &record, QByteArrayView data)
{
    PackageRecipe recipe{record.name,
                         record.author,
                         record.dimension,
                         record.categories,
                         record.language,
                         data.sliced(record.preparationOffset, record.preparationLength).toByteArray(),
                         data.sliced(record.ingredientsOffset, record.ingredientsLength).toByteArray(),
                         std::nullopt};
    // A record without a picture leaves `picture` empty rather than holding an empty array.
    if (record.pictureOffset != -1)
        recipe.picture = data.sliced(record.pictureOffset, record.pictureLength).toByteArray();
    return recipe;
}

PackageFiles writePackage(const QList<PackageRecipe> &recipes)
{
    PackageFiles files;
    QList<QByteArray> lines;
    // Each piece goes at the current end of the data, so offsets only grow. A 100-byte preparation
    // lands at 0 and the next piece at 100.
    auto append = [&](const QByteArray &piece) {
        const qint64 offset = files.data.size();
        files.data += piece;
        return offset;
    };
    for (const PackageRecipe &recipe : recipes) {
        const RecordPieces pieces =
            placePieces(append, recipe.preparation, recipe.ingredients, recipe.picture);
        // Package records are written with the own flag false, whatever their source.
        lines += RecordLines(recipe.name, recipe.author, recipe.dimension, recipe.categories, recipe.language,
                             false, pieces);
    }
    files.index = joinLinesCrLf(lines);
    return files;
}
