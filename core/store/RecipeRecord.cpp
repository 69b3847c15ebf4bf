/*
 * Builds and reads the 18 lines of a recipe record. For writing, placePieces lays out a record's
 * pieces through a caller's append function, and RecordLines turns the resulting offsets into text
 * lines, splitting a picture's size into 256-byte blocks and a tail. For reading, recordNumber
 * parses a number line and numbersOf binds it to one record. recordPiecesWithin and
 * recordFurthestEnd then check or measure the pieces, walking them through forEachPiece in the
 * same order the writer placed them.
 */
#include "core/store/RecipeRecord.h"

#include "core/common/TextLines.h"

#include <algorithm>
#include <limits>

namespace {

// Visits each piece of a record with the line of its offset and its length: the preparation, the
// ingredients and, unless there is none, the picture.
template <typename Visit> void forEachPiece(const RecordNumbers &number, Visit visit)
{
    // Lengths are widened to 64 bits so that offset + length and blocks * 256 cannot overflow.
    auto wide = [&](int field) -> std::optional<qint64> {
        const std::optional<qint32> value = number(field);
        return value ? std::optional<qint64>(*value) : std::nullopt;
    };
    visit(FieldPreparationOffset, wide(FieldPreparationLength));
    visit(FieldIngredientsOffset, wide(FieldIngredientsLength));
    // A picture offset that is not a number does not equal -1, so the picture piece is still
    // visited, and its offset check then fails.
    if (number(FieldPictureOffset) == -1)
        return;
    const std::optional<qint64> blocks = wide(FieldPictureBlocks), tail = wide(FieldPictureTail);
    // When either size line is not a number, the picture's length is unknown.
    visit(FieldPictureOffset,
          blocks && tail ? std::optional<qint64>(pictureLength(*blocks, *tail)) : std::nullopt);
}

} // namespace

QByteArray recordOwnLine(bool own)
{
    return own ? QByteArrayLiteral("True") : QByteArrayLiteral("False");
}

RecordPieces placePieces(const std::function<qint64(const QByteArray &piece)> &append,
                         const QByteArray &preparation, const QByteArray &ingredients,
                         const std::optional<QByteArray> &picture)
{
    RecordPieces pieces;
    // The order of the calls fixes the layout: preparation, then ingredients, then the picture.
    pieces.preparationOffset = append(preparation);
    pieces.preparationLength = preparation.size();
    pieces.ingredientsOffset = append(ingredients);
    pieces.ingredientsLength = ingredients.size();
    if (picture) {
        pieces.pictureOffset = append(*picture);
        pieces.pictureLength = picture->size();
    }
    return pieces;
}

QList<QByteArray> RecordLines(const QByteArray &name, const QByteArray &author, const QByteArray &dimension,
                              const QByteArray &categories, const QByteArray &language, bool own,
                              const RecordPieces &pieces)
{
    // An offset of -1 marks a record without a picture, as RecordPieces defaults it.
    const bool picture = pieces.pictureOffset != -1;
    auto num = [](qint64 v) { return QByteArray::number(v); };
    QList<QByteArray> lines(RecordLineCount);
    lines[FieldName] = name;
    lines[FieldAuthor] = author;
    lines[FieldDimension] = dimension;
    lines[FieldCategories] = categories;
    lines[FieldLanguage] = language;
    lines[FieldOwn] = recordOwnLine(own);
    lines[FieldPreparationOffset] = num(pieces.preparationOffset);
    lines[FieldPreparationLength] = num(pieces.preparationLength);
    lines[FieldIngredientsOffset] = num(pieces.ingredientsOffset);
    lines[FieldIngredientsLength] = num(pieces.ingredientsLength);
    lines[FieldPictureOffset] = picture ? num(pieces.pictureOffset) : kRecordNoPictureLine;
    // A length of 1000 gives blocks 3 and tail 232, and pictureLength(3, 232) turns these back
    // into 1000.
    lines[FieldPictureBlocks] = picture ? num(pieces.pictureLength / 256) : kRecordNoPictureLine;
    lines[FieldPictureTail] = picture ? num(pieces.pictureLength % 256) : kRecordNoPictureLine;
    // These fill fields 6 and 14 to 17, which none of the lines above set.
    for (const auto &[field, line] : kRecordReservedLines)
        lines[field] = line;
    return lines;
}

std::optional<qint32> recordNumber(QByteArrayView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // An empty line or a lone "-" is not a number.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Parsing stops once the magnitude passes 2^31, so long digit strings cannot overflow.
        // 2^31 itself is let through because "-2147483648" is valid.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // This rejects "2147483648", which passes the loop but is valid only when negated.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

std::array<QByteArrayView, RecordLineCount> recordLinesOf(QByteArrayView recordBytes)
{
    std::array<QByteArrayView, RecordLineCount> lines;
    const char *text = recordBytes.data();
    const qsizetype size = recordBytes.size();
    qsizetype pos = 0;
    for (QByteArrayView &line : lines) {
        // Each line starts where the previous line's break ended.
        const qsizetype end = lineBreakFrom(text, pos, size);
        line = QByteArrayView(text + pos, end - pos);
        pos = lineAfter(text, end, size);
    }
    return lines;
}

QList<QByteArray> recordAt(const QList<QByteArray> &lines, qsizetype record)
{
    // QList::mid clips at the end, so a record cut short gives fewer than 18 lines.
    return lines.mid(record * RecordLineCount, RecordLineCount);
}

RecordNumbers numbersOf(const QList<QByteArray> &record)
{
    // The returned function keeps a reference to `record`, which must outlive it.
    return [&record](int field) { return recordNumber(record[field]); };
}

bool recordPiecesWithin(const RecordNumbers &number, qint64 size)
{
    bool within = true;
    forEachPiece(number, [&](int offsetField, std::optional<qint64> length) {
        const std::optional<qint32> offset = number(offsetField);
        // Once any piece fails, `within` stays false for the rest. The sum is computed in 64 bits.
        within = within && offset && length && *offset >= 0 && *length >= 0 && *offset + *length <= size;
    });
    return within;
}

qint64 recordFurthestEnd(const RecordNumbers &number)
{
    qint64 end = 0;
    forEachPiece(number, [&](int offsetField, std::optional<qint64> length) {
        // Negative offsets are skipped, and unknown or negative lengths count as 0. An offset of
        // 500 with an unreadable length therefore gives an end of at least 500.
        if (const std::optional<qint32> offset = number(offsetField); offset && *offset >= 0)
            end = std::max(end, *offset + std::max<qint64>(length.value_or(0), 0));
    });
    return end;
}
