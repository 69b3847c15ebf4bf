/*
 * Tests mergeShoppingList on lists built the way recipe blocks are appended to them. The merged
 * text opens with a header naming the recipes. Equal items are summed in order of their first
 * appearance, and addable units are converted into one another. Amounts that cannot be added stay
 * on separate lines, while lines that are no ingredient move to the end. The tests also cover
 * merging an already merged list again, wording supplied by the caller, the language chosen per
 * block, and plain typed lists without blocks. block builds the input and merged supplies German
 * defaults.
 */
#include "core/kitchen/ShoppingListMerge.h"
#include "tests/core/kitchen/Printing.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A list as the recipe tabs append it: separator, empty, name, empty, ingredients, three empty lines.
QString block(const QString &name, const QStringList &ingredients)
{
    // Every line break is CRLF, and so is every expected output below.
    QString text = QStringLiteral("--------\r\n\r\n") + name + QStringLiteral("\r\n\r\n");
    for (const QString &line : ingredients)
        text += line + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n\r\n\r\n");
}

QString merged(const QString &list, Language language = Language::German)
{
    // The wording comes from mergeWording for the same language that is passed for parsing.
    return mergeShoppingList(list, mergeWording(language), language);
}

TEST(Merge, SumsEqualItemsInOrderOfFirstAppearance)
{
    const QString list = block("Pfannkuchen", {"500 g Mehl", "1 Zwiebel", "1 EL Öl", "3 Eier", "Salz"}) +
                         block("Zwiebelkuchen", {"150 g Mehl", "2 Zwiebeln", "2 TL Öl", "1 Ei", "Salz",
                                                 "Für den Belag:", "200 ml Sahne"});
    // 500 g + 150 g = 650 g, and 1 EL + 2 TL is written as 1⅔ EL, so 2 TL count as ⅔ EL. One
    // Zwiebel plus 2 Zwiebeln gives 3 in the plural. Salz appears once in both blocks and stays a
    // single line. "Für den Belag:" is no ingredient, so it is moved after an empty line at the
    // end.
    EXPECT_EQ(merged(list), QStringLiteral("Zusammengefasst aus: Pfannkuchen, Zwiebelkuchen\r\n"
                                           "\r\n"
                                           "650 g Mehl\r\n"
                                           "3 Zwiebeln\r\n"
                                           "1⅔ EL Öl\r\n"
                                           "4 Eier\r\n"
                                           "Salz\r\n"
                                           "200 ml Sahne\r\n"
                                           "\r\n"
                                           "Für den Belag:\r\n"));
}

TEST(Merge, UnitsThatCannotBeAddedStaySeparate)
{
    const QString list =
        block("A", {"200 g Zucker", "1 Tasse Zucker", "1 Prise Salz", "Salz", "1 Dose Mais"}) +
        block("B", {"2 EL Zucker", "2 Prisen Salz", "300 g Mais", "1 Dose Mais"});
    // 1 Tasse + 2 EL = 1⅛ Tassen, so 2 EL count as ⅛ Tasse, while grams stay apart from Tassen.
    // The counted Salz gives 1 + 2 = 3 Prisen, separate from the bare "Salz". The two Dosen add up
    // to 2 and are listed before the 300 g of the same item.
    EXPECT_EQ(merged(list), QStringLiteral("Zusammengefasst aus: A, B\r\n"
                                           "\r\n"
                                           "200 g Zucker\r\n"
                                           "1⅛ Tassen Zucker\r\n"
                                           "3 Prisen Salz\r\n"
                                           "Salz\r\n"
                                           "2 Dosen Mais\r\n"
                                           "300 g Mais\r\n"));
}

TEST(Merge, MetricSumsChangeUnit)
{
    const QString list =
        block("A", {"600 g Mehl", "0,5 l Milch", "1 EL Milch"}) + block("B", {"0,6 kg Mehl", "250 ml Milch"});
    // 600 g + 0,6 kg = 1200 g, written as 1,2 kg with a decimal comma. 0,5 l + 1 EL + 250 ml = 765
    // ml, so 1 EL counts as 15 ml.
    EXPECT_EQ(merged(list),
              QStringLiteral("Zusammengefasst aus: A, B\r\n\r\n1,2 kg Mehl\r\n765 ml Milch\r\n"));
}

TEST(Merge, EnglishPluralsAndRanges)
{
    const QString list = block("Omelette", {"2 eggs", "1 cup milk", "2-3 tomatoes"}) +
                         block("Cake", {"1 egg", "½ cup milk", "1 tomato", "2 cups of flour"});
    // The range 2-3 plus 1 adds to both ends and gives 3-4. "2 cups of flour" keeps its "of".
    EXPECT_EQ(merged(list, Language::English), QStringLiteral("Merged from: Omelette, Cake\r\n"
                                                              "\r\n"
                                                              "3 eggs\r\n"
                                                              "1½ cups milk\r\n"
                                                              "3-4 tomatoes\r\n"
                                                              "2 cups of flour\r\n"));
}

TEST(Merge, MergingAgainKeepsTheNamesAndChangesNothing)
{
    const QString once = merged(block("Suppe", {"2 Möhren", "1 Möhre"}) + block("Salat", {"1 Gurke"}));
    // Merging the output again must return it unchanged, so the header is read back as the list of
    // recipe names. When new blocks are added, "Suppe" is not named twice and "Brot" is appended.
    // The amounts give 3 + 1 = 4 Möhren and 1 + 2 = 3 Gurken.
    EXPECT_EQ(once, QStringLiteral("Zusammengefasst aus: Suppe, Salat\r\n\r\n3 Möhren\r\n1 Gurke\r\n"));
    EXPECT_EQ(merged(once), once);
    EXPECT_EQ(merged(once + block("Suppe", {"1 Möhre"}) + block("Brot", {"2 Gurken"})),
              QStringLiteral("Zusammengefasst aus: Suppe, Salat, Brot\r\n\r\n4 Möhren\r\n3 Gurken\r\n"));
}

TEST(Merge, WordsComeFromTheCaller)
{
    // %1 is replaced by the recipe names joined with the separator. The second merge must
    // recognise this custom header as well.
    const MergeWording wording{QStringLiteral("Einkauf für %1 (zusammengefasst)"), QStringLiteral(" / ")};
    const QString once =
        mergeShoppingList(block("A", {"1 Apfel"}) + block("B", {"2 Äpfel"}), wording, Language::German);
    EXPECT_EQ(once, QStringLiteral("Einkauf für A / B (zusammengefasst)\r\n\r\n3 Äpfel\r\n"));
    EXPECT_EQ(mergeShoppingList(once, wording, Language::German), once);
}

TEST(Merge, LinesTakeTheLanguageTheirRecipeAndListShow)
{
    // "Zwiebel" shows no language; its block's German units, and for "Salat" the list's, make it German
    // even where the caller's language is English.
    const QString list = block("Suppe", {"1 Zwiebel", "2 EL Öl", "1 Prise Salz"}) +
                         block("Salat", {"2 Zwiebeln"}) + block("Toast", {"2 eggs", "1 tsp salt"}) +
                         block("Omelett", {"1 egg"});
    // The header takes the caller's English wording, while the German lines keep their German
    // units and plurals.
    EXPECT_EQ(mergeShoppingList(list, mergeWording(Language::English), Language::English),
              QStringLiteral("Merged from: Suppe, Salat, Toast, Omelett\r\n\r\n3 Zwiebeln\r\n2 EL Öl\r\n"
                             "1 Prise Salz\r\n3 eggs\r\n1 tsp salt\r\n"));
}

TEST(Merge, TypedListWithoutBlocks)
{
    // Without blocks no header is written. "milch" is folded into the first "Milch" regardless of
    // case. The line that is no ingredient goes last, after an empty line.
    EXPECT_EQ(
        merged(QStringLiteral("Milch\r\nBrot\r\nmilch\r\n2 Bananen\r\nnicht vergessen: Pfand zurückgeben!")),
        QStringLiteral("Milch\r\nBrot\r\n2 Bananen\r\n\r\nnicht vergessen: Pfand zurückgeben!\r\n"));
    // Empty input gives empty output.
    EXPECT_EQ(merged(QString()), QString());
}

} // namespace

namespace {

TEST(Merge, UnitsNamedWithTheItemAddToTheSameUnitAfterTheAmount)
{
    const QString list = block("Pasta", {"4 garlic cloves", "1 c sugar", "Salt, 1 teaspoon"}) +
                         block("Soup", {"2 cloves garlic", "2 tbsp sugar", "1 tsp salt"});
    // "4 garlic cloves" + "2 cloves garlic" = 6, written in the first line's shape. 1 c + 2 tbsp =
    // 1⅛ c, so 16 tbsp make a cup. The unit after the item in "Salt, 1 teaspoon" adds to "1 tsp
    // salt" and keeps that trailing shape.
    EXPECT_EQ(merged(list, Language::English), QStringLiteral("Merged from: Pasta, Soup\r\n"
                                                              "\r\n"
                                                              "6 garlic cloves\r\n"
                                                              "1⅛ c sugar\r\n"
                                                              "Salt, 2 teaspoons\r\n"));
    // 1 + 2 + 1 = 4, all written in the compound form "Knoblauchzehen" of the first line.
    EXPECT_EQ(merged(block("Suppe", {"1 Knoblauchzehe", "2 Zehen Knoblauch", "1 Zehe Knoblauch"})),
              QStringLiteral("Zusammengefasst aus: Suppe\r\n\r\n4 Knoblauchzehen\r\n"));
}

TEST(Merge, CountedUnitsAddOnlyToThemselves)
{
    // A can, a head and a clove are no measure of each other; grams and cans stay apart too.
    const QString list =
        block("A", {"1 (14-ounce) can tomatoes", "1 head garlic", "pinch of salt"}) +
        block("B", {"2 x 400g cans tomatoes", "3 garlic cloves", "400 g tomatoes", "1 pinch salt"});
    // 1 can + 2 cans = 3 cans, written with the first line's "(14-ounce)". Lines of the same item
    // stay together, so "400 g tomatoes" follows the cans ahead of the garlic. The uncounted
    // "pinch of salt" stays apart from "1 pinch salt".
    EXPECT_EQ(merged(list, Language::English), QStringLiteral("Merged from: A, B\r\n"
                                                              "\r\n"
                                                              "3 (14-ounce) cans tomatoes\r\n"
                                                              "400 g tomatoes\r\n"
                                                              "1 head garlic\r\n"
                                                              "3 garlic cloves\r\n"
                                                              "pinch of salt\r\n"
                                                              "1 pinch salt\r\n"));
}

TEST(Merge, PintsQuartsAndCupsAreOneVolume)
{
    // 1 pint + 1 cup = 1½ pints and 1 qt + 2 C = 1½ qt, so a pint counts as 2 cups and a quart as
    // 4.
    EXPECT_EQ(merged(block("A", {"1 pint cream", "1 cup cream"}) + block("B", {"1 qt milk", "2 C milk"}),
                     Language::English),
              QStringLiteral("Merged from: A, B\r\n\r\n1½ pints cream\r\n1½ qt milk\r\n"));
}

} // namespace
