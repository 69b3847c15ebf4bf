/*
 * Checks readMealMaster on two fixture files and on plain notes. Recipes come back as name,
 * categories, ingredients and preparation lists, and problems are collected as text in the batch.
 * Exceeding the size limit in the second argument throws Error instead. The third argument is the
 * source name, which shows up in problem messages.
 */
#include "interchange/MealMaster.h"
#include "common/Error.h"
#include "tests/interchange/InterchangeSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(MealMaster, FiveMFramingWithTwoColumnsHeadingsAndContinuations)
{
    // 1 << 20 allows 1048576 bytes, far more than the fixture.
    const ImportBatch batch =
        readMealMaster(fixture(QStringLiteral("mmmmm.mmf")), 1 << 20, QStringLiteral("mmmmm.mmf"));
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(batch.recipes.size(), 2);
    const ImportedRecipe &pie = batch.recipes[0];
    EXPECT_EQ(pie.name, QStringLiteral("Grandma's Apple Pie"));
    // Categories are expected in this order, with both "Desserts" and "Dessert" kept.
    EXPECT_EQ(pie.categories, (QStringList{QStringLiteral("Desserts"), QStringLiteral("Dessert"),
                                           QStringLiteral("Pies"), QStringLiteral("German")}));
    // Section headings such as "CRUST" and "FILLING" are expected as ordinary ingredient lines, in
    // file order.
    EXPECT_EQ(pie.ingredients, (QStringList{QStringLiteral("CRUST"), QStringLiteral("2 1/4 c Flour"),
                                            QStringLiteral("1 ts Salt"), QStringLiteral("3/4 c Shortening"),
                                            QStringLiteral("6 tb Cold water"), QStringLiteral("FILLING"),
                                            QStringLiteral("6 Tart apples, peeled and sliced thin"),
                                            QStringLiteral("1/2 c Sugar"), QStringLiteral("Cinnamon")}));
    // The serving count is expected as the first preparation line, ahead of the method paragraphs.
    EXPECT_EQ(pie.preparation,
              (QStringList{
                  QStringLiteral("Serves 8"),
                  QStringLiteral(
                      "Mix flour and salt; cut in shortening until crumbly. Sprinkle with water and toss."),
                  QStringLiteral(
                      "Fill the crust with the apples, sugar and cinnamon. Bake at 425 F for 45 minutes.")}));
    const ImportedRecipe &spaetzle = batch.recipes[1];
    // The name must come back with its umlauts and ß intact.
    EXPECT_EQ(spaetzle.name, QStringLiteral("Käsespätzle"));
    // Only the count of the second recipe's ingredients is checked here.
    EXPECT_EQ(spaetzle.ingredients.size(), 3);
    EXPECT_EQ(spaetzle.preparation,
              (QStringList{QStringLiteral("Serves 4"), QStringLiteral("1. Teig rühren."),
                           QStringLiteral("2. Spätzle schaben und mit Käse schichten.")}));
}

TEST(MealMaster, DashFramingWindows1252AndACutOffRecipe)
{
    const ImportBatch batch =
        readMealMaster(fixture(QStringLiteral("dashes.mxp")), 1 << 20, QStringLiteral("dashes.mxp"));
    // A recipe without its end line is still returned, and the cut-off is reported as one problem.
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &soup = batch.recipes[0];
    EXPECT_EQ(soup.name, QStringLiteral("Tomato Soup"));
    EXPECT_EQ(soup.ingredients,
              (QStringList{QStringLiteral("2 lb Tomatoes"), QStringLiteral("1 Onion, chopped"),
                           QStringLiteral("2 c Stock"), QStringLiteral("Salt and pepper"),
                           QStringLiteral("GARNISH"), QStringLiteral("1/4 c Cream")}));
    EXPECT_EQ(
        soup.preparation,
        (QStringList{QStringLiteral("Serves 6"),
                     QStringLiteral("Simmer everything for 20 minutes, then puree. Garnish with cream.")}));
    ASSERT_EQ(batch.problems.size(), 1);
    // The problem text must mention the missing end line.
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("no end line")));
}

TEST(MealMaster, TextWithoutRecipesAndTheLimit)
{
    const ImportBatch batch =
        readMealMaster("just some notes\r\n-----\r\n", 1 << 20, QStringLiteral("notes.txt"));
    EXPECT_TRUE(batch.recipes.isEmpty());
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("notes.txt")));
    // A 10-byte limit is smaller than the fixture, so reading throws instead of adding a problem.
    EXPECT_THROW(readMealMaster(fixture(QStringLiteral("mmmmm.mmf")), 10, QStringLiteral("mmmmm.mmf")),
                 Error);
}

} // namespace
