/*
 * Checks readCooklang, which turns Cooklang text into an ImportedRecipe with a name, author,
 * language, categories, ingredient lines and preparation steps. Fixture files exercise metadata,
 * front matter, sections and German words. A short inline text shows the name falling back to the
 * last argument. Generated inputs of several megabytes are passed 16 << 20 in place of 1 << 20,
 * and are checked for exact ingredient counts and step lengths.
 */
#include "core/import/Cooklang.h"
#include "tests/support/InterchangeSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Cooklang, MarksMetadataCommentsAndTimers)
{
    const ImportedRecipe recipe = readCooklang(fixture(QStringLiteral("pancakes.cook")), 1 << 20,
                                               QStringLiteral("pancakes.cook"), QStringLiteral("pancakes"));
    EXPECT_EQ(recipe.name, QStringLiteral("Fluffy Pancakes"));
    EXPECT_EQ(recipe.author, QStringLiteral("Jo Flip"));
    EXPECT_EQ(recipe.ingredients,
              (QStringList{QStringLiteral("3 eggs"), QStringLiteral("250 ml milk"),
                           QStringLiteral("125 g plain flour"), QStringLiteral("1 tbsp butter (unsalted)"),
                           QStringLiteral("maple syrup"), QStringLiteral("salt")}));
    // Serving and time lines come first in the preparation, ahead of the written steps. The space
    // before the full stop in "smooth ." is expected exactly as it is.
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("Serves 4"), QStringLiteral("Total: 20 min"),
                           QStringLiteral(
                               "Crack the eggs into a bowl, add milk and plain flour. Whisk until smooth ."),
                           QStringLiteral("Melt butter in a frying pan and fry each pancake for 2 minutes. "
                                          "Serve with maple syrup and a pinch of salt.")}));
    // Categories keep their own case: "breakfast" next to "Quick meal".
    EXPECT_EQ(recipe.categories, (QStringList{QStringLiteral("breakfast"), QStringLiteral("Quick meal")}));
}

TEST(Cooklang, FrontMatterSectionsAndGermanWords)
{
    const ImportedRecipe recipe =
        readCooklang(fixture(QStringLiteral("frontmatter.cook")), 1 << 20, QStringLiteral("frontmatter.cook"),
                     QStringLiteral("frontmatter"));
    EXPECT_EQ(recipe.name, QStringLiteral("Gemüsesuppe"));
    EXPECT_EQ(recipe.language, QStringLiteral("de"));
    EXPECT_EQ(recipe.categories, (QStringList{QStringLiteral("Soup"), QStringLiteral("Vegan")}));
    // Section names appear among the ingredients as lines ending in a colon, and among the steps
    // as plain lines.
    EXPECT_EQ(recipe.ingredients,
              (QStringList{QStringLiteral("Brühe:"), QStringLiteral("1 l Wasser"),
                           QStringLiteral("1 TL Salz"), QStringLiteral("Gemüse:"),
                           QStringLiteral("2 Karotten"), QStringLiteral("1 Stange Lauch")}));
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("Für 2 Personen"), QStringLiteral("Zubereitung: 10 min"),
                           QStringLiteral("Brühe"), QStringLiteral("Bring Wasser with Salz to the boil."),
                           QStringLiteral("Gemüse"),
                           QStringLiteral("Add Karotten and Lauch and simmer for 15 Minuten.")}));
}

TEST(Cooklang, NoTitleTakesTheFileName)
{
    // A text with no metadata takes the last argument "toast" as its name, not "toast.cook". The
    // mark @bread{2%slices} reads as "2 slices bread" in the ingredients and as the plain word in
    // the step.
    const ImportedRecipe recipe = readCooklang("Toast the @bread{2%slices}.", 1 << 20,
                                               QStringLiteral("toast.cook"), QStringLiteral("toast"));
    EXPECT_EQ(recipe.name, QStringLiteral("toast"));
    EXPECT_EQ(recipe.ingredients, QStringList{QStringLiteral("2 slices bread")});
    EXPECT_EQ(recipe.preparation, QStringList{QStringLiteral("Toast the bread.")});
}

// Megabyte steps that a reader looking ahead to the paragraph's end for every mark would take
// minutes over; each is read whole and right.
TEST(Cooklang, MegabyteStepsOfMarksAreReadWhole)
{
    // n is 700,000, so the "[- @a " input alone is 4.2 MB.
    const int n = 700'000;
    const struct {
        QByteArray unit, tail;
        qsizetype ingredients;
        QString last;       // the last ingredient
        // stepSize is the length of the single step. With "@a ", each three-byte unit adds two
        // characters and the final space goes, so n units give 2n − 1 = 1,399,999. With "~{", each
        // two-byte unit adds one character and no ingredient.
        qsizetype stepSize; // of the one step
    } cases[] = {
        {"@a ", "", n, QStringLiteral("a"), 2 * n - 1},
        {"@a{ ", "", n, QStringLiteral("a"), 3 * n - 1},
        {"@a( ", "", n, QStringLiteral("a"), 3 * n - 1},
        {"@a ", "@b {2%cups}", n + 1, QStringLiteral("2 cups b"), 2 * n + 1},
        {"@a{1} ", "", n, QStringLiteral("1 a"), 2 * n - 1},
        {"[- @a ", "", n, QStringLiteral("a"), 5 * n - 1},
        {"~{", "", 0, QString(), n},
    };
    for (const auto &c : cases) {
        // Labels any failure with the repeated unit.
        SCOPED_TRACE(c.unit.toStdString());
        const ImportedRecipe recipe = readCooklang(c.unit.repeated(n) + c.tail, 16 << 20,
                                                   QStringLiteral("big.cook"), QStringLiteral("big"));
        ASSERT_EQ(recipe.ingredients.size(), c.ingredients);
        // value() returns an empty QString for index −1, so the "~{" case with no ingredients
        // compares against QString().
        EXPECT_EQ(recipe.ingredients.value(c.ingredients - 1), c.last);
        // The step count is asserted, so preparation[0] is never read on a result with no steps.
        ASSERT_EQ(recipe.preparation.size(), 1);
        EXPECT_EQ(recipe.preparation[0].size(), c.stepSize);
    }
    // A comment block closed at the very end takes everything before it.
    const ImportedRecipe closed = readCooklang(QByteArray("Stir [- @a ").repeated(n) + "-] @salt.", 16 << 20,
                                               QStringLiteral("big.cook"), QStringLiteral("big"));
    EXPECT_EQ(closed.ingredients, QStringList{QStringLiteral("salt")});
}

} // namespace
