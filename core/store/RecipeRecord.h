#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The 18 lines of a recipe record. The index "RezList.dat", the recycle bin, recipe packages and
// uploads all hold records in this layout, each line followed by CR LF.
enum RecordField : int {
    FieldName = 0,
    FieldAuthor = 1,
    FieldDimension = 2,
    FieldCategories = 3,
    FieldLanguage = 4,
    FieldOwn = 5,
    FieldReserved6 = 6,
    FieldPreparationOffset = 7,
    FieldPreparationLength = 8,
    FieldIngredientsOffset = 9,
    FieldIngredientsLength = 10,
    FieldPictureOffset = 11,
    FieldPictureBlocks = 12,
    FieldPictureTail = 13,
    FieldReserved14 = 14,
    FieldReserved15 = 15,
    FieldReserved16 = 16,
    FieldReserved17 = 17,
    RecordLineCount = 18,
};

// Where a record's pieces lie in its data file; no picture: pictureOffset -1.
struct RecordPieces {
    qint64 preparationOffset = 0, preparationLength = 0, ingredientsOffset = 0, ingredientsLength = 0;
    qint64 pictureOffset = -1, pictureLength = 0;
};

// --- writing

// The lines every record is written with as they are.
inline constexpr std::pair<int, const char *> kRecordReservedLines[] = {
    {FieldReserved6, ""},       {FieldReserved14, "-1"},    {FieldReserved15, "-1"},
    {FieldReserved16, "False"}, {FieldReserved17, "False"},
};
// The Own line: "True" for the user's own recipe.
QByteArray recordOwnLine(bool own);
// The picture's offset and size lines of a record without a picture.
inline constexpr char kRecordNoPictureLine[] = "-1";

// Where a record's pieces go when they are put one after the other by `append`, which takes a piece
// and returns the offset it was put at: the preparation, the ingredients and the picture, if any.
RecordPieces placePieces(const std::function<qint64(const QByteArray &piece)> &append,
                         const QByteArray &preparation, const QByteArray &ingredients,
                         const std::optional<QByteArray> &picture);

// The 18 lines of a record, without their breaks.
QList<QByteArray> RecordLines(const QByteArray &name, const QByteArray &author, const QByteArray &dimension,
                              const QByteArray &categories, const QByteArray &language, bool own,
                              const RecordPieces &pieces);

// --- reading

// A number line as the store reads it: an optional minus and decimal digits, within 32 bits.
std::optional<qint32> recordNumber(QByteArrayView line);

// The lines of a record's bytes (each ending in CR LF, LF or CR), without their breaks.
std::array<QByteArrayView, RecordLineCount> recordLinesOf(QByteArrayView recordBytes);

// Record `record` of a file's lines read in groups of 18.
QList<QByteArray> recordAt(const QList<QByteArray> &lines, qsizetype record);

// The number on a record's line `field`, nullopt when it is not a number.
using RecordNumbers = std::function<std::optional<qint32>(int field)>;
// The numbers of a record's 18 lines.
RecordNumbers numbersOf(const QList<QByteArray> &record);

// A picture's size from its block and tail lines (256 bytes a block).
inline qint64 pictureLength(qint64 blocks, qint64 tail)
{
    return blocks * 256 + tail;
}

// Every piece of a record lies within the first `size` bytes of its data file; false also when a
// number line that is read is not a number. Without a picture its size lines are never read.
bool recordPiecesWithin(const RecordNumbers &number, qint64 size);

// The end of the furthest piece of the data file a record points at, as far as its lines are numbers.
qint64 recordFurthestEnd(const RecordNumbers &number);
