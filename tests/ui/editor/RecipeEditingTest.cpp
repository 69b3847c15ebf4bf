/*
 * Table-driven checks of two pure helpers. savedCategoryBits turns one mark per category into a
 * string of '0' and '1'. storedText and fieldText convert between an editor field's newline text
 * and the stored CR LF bytes.
 */
#include "ui/editor/RecipeEditing.h"

#include <gtest/gtest.h>

TEST(RecipeEditing, CategoryBitsFollowTheMarksAndNoMarkMeansAll)
{
    // An all-false list comes back as all ones, so a recipe with no mark is in every category.
    // Other lists map position for position.
    const struct {
        QList<bool> marks;
        QByteArray bits;
    } cases[] = {
        {{false, false, false, false, false, false}, "111111"},
        {{false, true, false, true, false, false}, "010100"},
        {{true, true, true}, "111"},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(savedCategoryBits(c.marks), c.bits);
}

TEST(RecipeEditing, TextsAreStoredWithCrLfAndShownWithNewlines)
{
    const struct {
        QString field;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("a\nb"), "a\r\nb"},
        {QStringLiteral("a\n\nb\n"), "a\r\n\r\nb\r\n"},
        {QStringLiteral("a\r\nb\rc"), "a\r\nb\r\nc"},
        {QStringLiteral("a") + QChar::LineSeparator + "b", "a\r\nb"},
        {QStringLiteral("Grüße"), "Gr\xc3\xbc\xc3\x9f"
                                  "e"},
        {QString(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(storedText(c.field), c.stored) << c.field.toStdString();
    // The reverse direction turns CR LF, a lone CR and a lone LF each into one newline.
    EXPECT_EQ(fieldText("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));
}
