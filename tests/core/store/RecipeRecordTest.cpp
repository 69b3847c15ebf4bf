/*
 * Tests the recipe record: a group of RecordLineCount text lines naming a recipe and the offsets
 * and lengths of its texts and picture in a data file. The tests split lines with recordLinesOf or
 * splitLines, read their numbers through numbersOf, and write them back with RecordLines.
 * recordPiecesWithin checks that every piece ends within a given data size, and recordFurthestEnd
 * gives the largest end. placePieces appends the texts and the picture and records where each one
 * went.
 */
#include "core/store/RecipeRecord.h"
#include "core/common/TextLines.h"

#include <gtest/gtest.h>

namespace {

// A record as the Windows program wrote it: a Windows-1252 author ("Müller"), a UTF-8 name with umlauts,
// a picture of 1000 bytes (3 blocks and a tail of 232).
const QByteArray kWindowsRecord = "K\xC3\xA4sesp\xC3\xA4tzle\r\n"
                                  "M\xFCller\r\n"
                                  "4\r\n"
                                  "001000000000000000000\r\n"
                                  "Deutsch\r\n"
                                  "True\r\n"
                                  "\r\n"
                                  "120\r\n"
                                  "57\r\n"
                                  "177\r\n"
                                  "33\r\n"
                                  "210\r\n"
                                  "3\r\n"
                                  "232\r\n"
                                  "-1\r\n"
                                  "-1\r\n"
                                  "False\r\n"
                                  "False\r\n";

// Copies the views into owned arrays, which outlive the bytes they were split from.
QList<QByteArray> linesOf(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    for (const QByteArrayView line : recordLinesOf(bytes))
        lines.append(line.toByteArray());
    return lines;
}

} // namespace

TEST(RecipeRecord, AWindowsRecordReadsAndWritesByteForByte)
{
    const QList<QByteArray> lines = linesOf(kWindowsRecord);
    // ASSERT stops the test before any index below could go out of range.
    ASSERT_EQ(lines.size(), RecordLineCount);
    EXPECT_EQ(lines[FieldAuthor], "M\xFCller");
    EXPECT_EQ(lines[FieldReserved6], "");

    // numbersOf returns something callable per field that gives an optional number; the derefs
    // assume every field read here holds a valid number.
    const RecordNumbers number = numbersOf(lines);
    const RecordPieces pieces{*number(FieldPreparationOffset),
                              *number(FieldPreparationLength),
                              *number(FieldIngredientsOffset),
                              *number(FieldIngredientsLength),
                              *number(FieldPictureOffset),
                              pictureLength(*number(FieldPictureBlocks), *number(FieldPictureTail))};
    // 3 blocks and a tail of 232 make 1000 bytes, which means a block is 256 bytes.
    EXPECT_EQ(pieces.pictureLength, 1000);
    // The true becomes the "True" line; rewriting from the fields must keep the author's non-UTF-8
    // bytes as they are.
    const QList<QByteArray> written = RecordLines(lines[FieldName], lines[FieldAuthor], lines[FieldDimension],
                                                  lines[FieldCategories], lines[FieldLanguage], true, pieces);
    EXPECT_EQ(joinLinesCrLf(written), kWindowsRecord);
    // The picture at 210 plus 1000 bytes ends at 1210 and is the furthest piece, since the
    // preparation ends at 177 and the ingredients at 210. So a data size of 1209 is one byte
    // short.
    EXPECT_TRUE(recordPiecesWithin(number, 1210));
    EXPECT_FALSE(recordPiecesWithin(number, 1209));
    EXPECT_EQ(recordFurthestEnd(number), 1210);
}

TEST(RecipeRecord, PiecesPlacedOneAfterTheOtherAndNoPictureWritesMinusOne)
{
    QByteArray data = "earlier";
    const auto append = [&data](const QByteArray &piece) {
        const qint64 offset = data.size();
        data += piece;
        return offset;
    };
    // "earlier" is 7 bytes, so the 8-byte preparation lands at 7 and the 16-byte ingredients at
    // 15.
    const RecordPieces pieces = placePieces(append, "R\xC3\xBChren.", "1 Ei\r\n200 g Mehl", std::nullopt);
    EXPECT_EQ(pieces.preparationOffset, 7);
    EXPECT_EQ(pieces.ingredientsOffset, 7 + 8);
    EXPECT_EQ(pieces.pictureOffset, -1);
    const QList<QByteArray> lines =
        RecordLines("Br\xC3\xB6tchen", "", "1", "100000", "Deutsch", false, pieces);
    // Without a picture, the picture offset and both size lines are written as -1, as are the two
    // lines that follow them.
    EXPECT_EQ(joinLinesCrLf(lines),
              QByteArray("Br\xC3\xB6tchen\r\n\r\n1\r\n100000\r\nDeutsch\r\nFalse\r\n\r\n"
                         "7\r\n8\r\n15\r\n16\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\nFalse\r\nFalse\r\n"));
    // The data is now 7 + 8 + 16 = 31 bytes, exactly where the ingredients end.
    EXPECT_TRUE(recordPiecesWithin(numbersOf(lines), data.size()));
}

TEST(RecipeRecord, LinesEndingInLfOrCrOrNothingSplitAlike)
{
    QByteArray lfOnly = kWindowsRecord;
    lfOnly.replace("\r\n", "\n");
    QByteArray crOnly = kWindowsRecord;
    crOnly.replace("\r\n", "\r");
    // The record without its final "\r\n" must give the same 18 lines.
    const QByteArray unended = kWindowsRecord.chopped(2);
    for (const QByteArray &bytes : {lfOnly, crOnly, unended})
        EXPECT_EQ(linesOf(bytes), linesOf(kWindowsRecord));
}

TEST(RecipeRecord, NumberLines)
{
    // Only an optional '-' followed by digits that fit in qint32 is read. Leading zeros are
    // allowed, but spaces, '+', exponents and 2147483648 give no number.
    const std::pair<QByteArray, std::optional<qint32>> cases[] = {
        {"0", 0},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", qint32(-2147483648LL)},
        {"000012", 12},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"12 ", std::nullopt},
        {" 12", std::nullopt},
        {"+3", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(recordNumber(line), expected) << line.constData();
}

TEST(RecipeRecord, DamagedRecordsAreNotWithinTheirData)
{
    struct Case {
        const char *what;
        int field;
        QByteArray line;
        bool within;
    };
    // Each case changes one line of an otherwise valid record. A picture at 1000 with its 1000
    // bytes would end at 2000, past 1210.
    const Case cases[] = {
        {"a text offset that is no number", FieldPreparationOffset, "12a", false},
        {"a negative length", FieldIngredientsLength, "-5", false},
        {"a picture past the end", FieldPictureOffset, "1000", false},
        {"a damaged picture tail", FieldPictureTail, "x", false},
        {"no picture: its size lines are never read", FieldPictureOffset, "-1", true},
    };
    for (const Case &c : cases) {
        QList<QByteArray> lines = linesOf(kWindowsRecord);
        lines[c.field] = c.line;
        // For the no-picture case the blocks line is damaged too, which still passes because the
        // size lines are not read.
        if (c.line == "-1")
            lines[FieldPictureBlocks] = "damaged";
        EXPECT_EQ(recordPiecesWithin(numbersOf(lines), 1210), c.within) << c.what;
    }
    // The furthest end counts what can be read: a damaged length counts as none.
    QList<QByteArray> lines = linesOf(kWindowsRecord);
    lines[FieldPictureBlocks] = "x";
    // With the picture's size unreadable, the furthest end is where the ingredients end, at 177 +
    // 33 = 210.
    EXPECT_EQ(recordFurthestEnd(numbersOf(lines)), 210);
}

TEST(RecipeRecord, RecordsOfAFileAreGroupsOfEighteenLines)
{
    // Two records written back to back give 36 lines.
    const QList<QByteArray> lines = splitLines(kWindowsRecord + kWindowsRecord);
    ASSERT_EQ(lines.size(), 2 * RecordLineCount);
    // recordAt counts from 0, so 1 is the second record, and 2 lies past the end and gives an
    // empty list.
    EXPECT_EQ(recordAt(lines, 1), linesOf(kWindowsRecord));
    EXPECT_TRUE(recordAt(lines, 2).isEmpty());
}
