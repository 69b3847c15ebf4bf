/*
 * Checks readMealMaster on Meal-Master text. It covers five-M and dash framing, two-column
 * ingredient blocks with uppercase group headings, and continued ingredient and step lines. It
 * also covers Windows-1252 text, a recipe cut off before its end line, text with no recipe, and
 * the size limit. Each call passes the bytes, a limit and the source name used in problems. The
 * yield is expected as the first preparation line ("Serves N"), followed by paragraphs joined into
 * single steps.
 */
#include "core/import/MealMaster.h"
#include "core/common/Error.h"
#include "tests/support/InterchangeSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(MealMaster, FiveMFramingWithTwoColumnsHeadingsAndContinuations)
{
    const ImportBatch batch =
        readMealMaster(fixture(QStringLiteral("mmmmm.mmf")), 1 << 20, QStringLiteral("mmmmm.mmf"));
    // The problems are joined into the failure message so any unexpected one shows.
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(batch.recipes.size(), 2);
    const ImportedRecipe &pie = batch.recipes[0];
    EXPECT_EQ(pie.name, QStringLiteral("Grandma's Apple Pie"));
    // "Desserts" and "Dessert" are both expected, so categories are kept as written rather than
    // merged.
    EXPECT_EQ(pie.categories, (QStringList{QStringLiteral("Desserts"), QStringLiteral("Dessert"),
                                           QStringLiteral("Pies"), QStringLiteral("German")}));
    // The two columns are read left column first, then the right one.
    EXPECT_EQ(pie.ingredients,
              (QStringList{QStringLiteral("CRUST"), QStringLiteral("2 1/4 cups Flour"),
                           QStringLiteral("3/4 cup Shortening"), QStringLiteral("1 tsp Salt"),
                           QStringLiteral("6 tbsp Cold water"), QStringLiteral("FILLING"),
                           QStringLiteral("6 Tart apples, peeled and sliced thin"),
                           QStringLiteral("1/2 cup Sugar"), QStringLiteral("Cinnamon")}));
    // Each paragraph of wrapped lines comes back as one step, joined with single spaces.
    EXPECT_EQ(pie.preparation,
              (QStringList{
                  QStringLiteral("Serves 8"),
                  QStringLiteral(
                      "Mix flour and salt; cut in shortening until crumbly. Sprinkle with water and toss."),
                  QStringLiteral(
                      "Fill the crust with the apples, sugar and cinnamon. Bake at 425 F for 45 minutes.")}));
    const ImportedRecipe &spaetzle = batch.recipes[1];
    // The non-ASCII name is expected to decode correctly.
    EXPECT_EQ(spaetzle.name, QStringLiteral("Käsespätzle"));
    EXPECT_EQ(spaetzle.ingredients.size(), 3);
    // Step numbers written into the text are kept here ("1. Teig rühren.").
    EXPECT_EQ(spaetzle.preparation,
              (QStringList{QStringLiteral("Serves 4"), QStringLiteral("1. Teig rühren."),
                           QStringLiteral("2. Spätzle schaben und mit Käse schichten.")}));
}

// Each block of two columns is listed column by column: the left one top to bottom, then the right
// one, whose first line may continue the left column's last ingredient.
TEST(MealMaster, TwoColumnsAreReadColumnByColumn)
{
    const ImportBatch batch = readMealMaster(fixture(QStringLiteral("two-columns.mmf")), 1 << 20,
                                             QStringLiteral("two-columns.mmf"));
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(batch.recipes.size(), 3);
    // One expected ingredient list per recipe, indexed in file order; uppercase lines such as
    // "TEIG" and "TO SERVE" are the group headings.
    const QStringList expected[] = {
        {QStringLiteral("TEIG"), QStringLiteral("500 g Mehl"), QStringLiteral("20 g Hefe, frisch"),
         QStringLiteral("250 ml Milch, lauwarm"), QStringLiteral("60 g Butter, weich"),
         QStringLiteral("1 TL Salz"), QStringLiteral("BELAG"),
         QStringLiteral("1 kg Zwiebeln, in feine Ringe geschnitten"), QStringLiteral("150 g Speckwürfel"),
         QStringLiteral("200 g Schmand oder saure Sahne"), QStringLiteral("3 Eier"),
         QStringLiteral("1 EL Kümmel")},
        {QStringLiteral("1 Chicken (3 lb), cut up"), QStringLiteral("4 oz Bacon, diced"),
         QStringLiteral("12 Pearl onions"), QStringLiteral("2 cups Red wine or dry white wine"),
         QStringLiteral("1/2 lb Mushrooms, sliced"), QStringLiteral("2 tbsp Flour (optional)"),
         QStringLiteral("TO SERVE"), QStringLiteral("Parsley chopped")},
        {QStringLiteral("250 g Linsen"), QStringLiteral("1 l Gemüsebrühe"), QStringLiteral("2 Karotten"),
         QStringLiteral("1 Stange Lauch, in Ringe"), QStringLiteral("1 el Essig"),
         QStringLiteral("1 tl Salz nach Geschmack"), QStringLiteral("100 g Räucherspeck in Würfeln"),
         QStringLiteral("2 Wiener Würstchen"), QStringLiteral("ZUM SCHLUSS"),
         QStringLiteral("1 Bund Petersilie"), QStringLiteral("Pfeffer")},
    };
    // The ASSERT on a count of 3 keeps i within the three entries of expected.
    for (qsizetype i = 0; i < batch.recipes.size(); ++i)
        EXPECT_EQ(batch.recipes[i].ingredients, expected[i]) << batch.recipes[i].name.toStdString();
    // Preparation is checked only for the first and third recipes; the second is covered by its
    // ingredients.
    EXPECT_EQ(
        batch.recipes[0].preparation,
        (QStringList{QStringLiteral("Serves 12"),
                     QStringLiteral("Die Hefe in der Milch auflösen, mit Mehl, Butter und Salz zu einem "
                                    "glatten Teig kneten und zugedeckt eine Stunde gehen lassen."),
                     QStringLiteral("Zwiebeln und Speck glasig dünsten, abkühlen lassen, mit Schmand, Eiern "
                                    "und Kümmel mischen und auf dem Teig verteilen. Bei 200 °C 35 Minuten "
                                    "backen.")}));
    EXPECT_EQ(
        batch.recipes[2].preparation,
        (QStringList{QStringLiteral("Serves 4"),
                     QStringLiteral("Alles zusammen 40 Minuten köcheln lassen, mit Essig abschmecken.")}));
}

TEST(MealMaster, DashFramingWindows1252AndACutOffRecipe)
{
    const ImportBatch batch =
        readMealMaster(fixture(QStringLiteral("dashes.mxp")), 1 << 20, QStringLiteral("dashes.mxp"));
    // The recipe without an end line is still returned, not dropped.
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &soup = batch.recipes[0];
    EXPECT_EQ(soup.name, QStringLiteral("Tomato Soup"));
    EXPECT_EQ(soup.ingredients,
              (QStringList{QStringLiteral("2 lb Tomatoes"), QStringLiteral("2 cups Stock"),
                           QStringLiteral("1 Onion, chopped"), QStringLiteral("Salt and pepper"),
                           QStringLiteral("GARNISH"), QStringLiteral("1/4 cup Cream")}));
    EXPECT_EQ(
        soup.preparation,
        (QStringList{QStringLiteral("Serves 6"),
                     QStringLiteral("Simmer everything for 20 minutes, then puree. Garnish with cream.")}));
    // Exactly one problem, naming the missing end line of the cut-off recipe.
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("no end line")));
}

TEST(MealMaster, TextWithoutRecipesAndTheLimit)
{
    const ImportBatch batch =
        readMealMaster("just some notes\r\n-----\r\n", 1 << 20, QStringLiteral("notes.txt"));
    EXPECT_TRUE(batch.recipes.isEmpty());
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("notes.txt")));
    // A limit of 10 bytes is below the fixture's size and must throw Error rather than yield a
    // problem.
    EXPECT_THROW(readMealMaster(fixture(QStringLiteral("mmmmm.mmf")), 10, QStringLiteral("mmmmm.mmf")),
                 Error);
}

} // namespace
