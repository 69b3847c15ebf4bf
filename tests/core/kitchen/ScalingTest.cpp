/*
 * Tests scaleIngredients, scaleServings, findServings, parseFactor and formatFactor. Factor one
 * must return the text unchanged byte for byte. Other factors multiply amounts, ranges and
 * servings, writing the results as fractions and switching metric units where the size calls for
 * it. Inner sizes are kept as written, and compound amounts are combined into their first unit.
 * Word amounts and units written with or after the item are scaled as well.
 */
#include "core/kitchen/Scaling.h"
#include "tests/core/kitchen/Printing.h"

#include <gtest/gtest.h>

namespace {

// The shared German sample holds a servings line, a mixed fraction, a range, a pinch, an item
// without amount, a blank line, a heading and an amount in litres.
const QString germanIngredients = QStringLiteral("Für 4 Personen\r\n"
                                                 "500 g Mehl\r\n"
                                                 "1½ EL Öl\r\n"
                                                 "2-3 Zwiebeln, fein gehackt\r\n"
                                                 "1 Prise Salz\r\n"
                                                 "Pfeffer\r\n"
                                                 "\r\n"
                                                 "Für die Soße:\r\n"
                                                 "0,2 l Sahne\r\n");

TEST(Scaling, FactorOneGivesTheTextItself)
{
    // Odd spacing, mixed line breaks and no break at the end: nothing is normalised.
    const QString text = QStringLiteral("1000 g Mehl\n  2 EL  Öl\r0,5 l Milch\r\n\r\nSalz");
    // Factor 1 returns the input unchanged, including the doubled spaces, the bare "\n" and "\r"
    // and the missing final break.
    EXPECT_EQ(scaleIngredients(text, 1, Language::German), text);
    EXPECT_EQ(scaleServings(text, 1, Language::German), text);
}

TEST(Scaling, DoublesQuantitiesRangesAndServings)
{
    // 0,2 l × 2 = 0,4 l is written as 400 ml, and 500 g × 2 = 1 kg. Prise turns into the plural
    // Prisen, while Pfeffer, the blank line and the heading stay as they are.
    EXPECT_EQ(scaleIngredients(germanIngredients, 2, Language::German),
              QStringLiteral("Für 8 Personen\r\n"
                             "1 kg Mehl\r\n"
                             "3 EL Öl\r\n"
                             "4-6 Zwiebeln, fein gehackt\r\n"
                             "2 Prisen Salz\r\n"
                             "Pfeffer\r\n"
                             "\r\n"
                             "Für die Soße:\r\n"
                             "400 ml Sahne\r\n"));
}

TEST(Scaling, HalvesIntoFractionsAndSmallerUnits)
{
    // Halving gives 1½ → ¾ EL and turns the range 2-3 into 1-1½. 0,2 l becomes 100 ml, and the
    // single Prise keeps its singular.
    EXPECT_EQ(scaleIngredients(germanIngredients, 0.5, Language::German),
              QStringLiteral("Für 2 Personen\r\n"
                             "250 g Mehl\r\n"
                             "¾ EL Öl\r\n"
                             "1-1½ Zwiebeln, fein gehackt\r\n"
                             "½ Prise Salz\r\n"
                             "Pfeffer\r\n"
                             "\r\n"
                             "Für die Soße:\r\n"
                             "100 ml Sahne\r\n"));
}

TEST(Scaling, EnglishLines)
{
    const QString text = QStringLiteral("Serves 4\r\n1 cup milk\r\n2 tbsp butter\r\n1/2 tsp salt\r\n"
                                        "1.5 lb beef\r\n3 eggs\r\nsalt to taste");
    // 1/2 tsp × 1.5 = ¾ tsp, written as a fraction character, and 1.5 lb becomes 2¼ lb. Counted
    // items are not rounded, so 3 eggs become 4½. "salt to taste" has no amount and stays.
    EXPECT_EQ(scaleIngredients(text, 1.5, Language::English),
              QStringLiteral("Serves 6\r\n1½ cups milk\r\n3 tbsp butter\r\n¾ tsp salt\r\n"
                             "2¼ lb beef\r\n4½ eggs\r\nsalt to taste"));
}

TEST(Scaling, ServingsOnlyLeavesOtherLines)
{
    const QString text = QStringLiteral("Zutaten für 2 Portionen:\r\n2 Stunden ruhen lassen.");
    // Only the servings line changes; "2 Stunden" keeps its number.
    EXPECT_EQ(scaleServings(text, 3, Language::German),
              QStringLiteral("Zutaten für 6 Portionen:\r\n2 Stunden ruhen lassen."));
}

TEST(Scaling, FindsServings)
{
    // findServings returns a quantity with low, high and ranged, or nothing when no servings line
    // exists. "Serves 4 to 6" is read as a range.
    const auto servings = findServings(germanIngredients, Language::German);
    ASSERT_TRUE(servings);
    EXPECT_EQ(servings->low, 4);
    EXPECT_FALSE(findServings(QStringLiteral("500 g Mehl\r\nSalz"), Language::German));
    const auto range = findServings(QStringLiteral("1 cup rice\r\nServes 4 to 6\r\n"), Language::English);
    ASSERT_TRUE(range);
    EXPECT_TRUE(range->ranged);
    EXPECT_EQ(range->high, 6);
}

TEST(Scaling, FactorsAsTyped)
{
    struct Case {
        QString typed;
        std::optional<double> factor;
    };
    // Decimal commas and points, surrounding spaces, fraction characters, mixed numbers and slash
    // fractions are accepted. Zero, empty text, words, ranges and trailing letters give nullopt.
    for (const Case &c :
         {Case{"2", 2}, Case{" 1,5 ", 1.5}, Case{"1.5", 1.5}, Case{"½", 0.5}, Case{"1½", 1.5},
          Case{"3/4", 0.75}, Case{"1 1/2", 1.5}, Case{"0", std::nullopt}, Case{"", std::nullopt},
          Case{"zwei", std::nullopt}, Case{"2-3", std::nullopt}, Case{"2x", std::nullopt}}) {
        EXPECT_EQ(parseFactor(c.typed), c.factor) << c.typed.toStdString();
    }
    // Halves are written as fraction characters and whole numbers plainly. Other values are
    // written as decimals with the language's separator.
    EXPECT_EQ(formatFactor(0.5, Language::German), "½");
    EXPECT_EQ(formatFactor(1.5, Language::German), "1½");
    EXPECT_EQ(formatFactor(4, Language::German), "4");
    EXPECT_EQ(formatFactor(1.2, Language::German), "1,2");
    EXPECT_EQ(formatFactor(1.2, Language::English), "1.2");
}

} // namespace

namespace {

TEST(Scaling, InnerSizesStayAsWritten)
{
    struct Case {
        QString line;
        double factor;
        QString scaled;
    };
    for (const Case &c : {
             // The leading count is scaled while the sizes in parentheses or joined by a hyphen
             // stay. "2 x 400g cans" × 1.5 gives 3, and the word "One" becomes 2. "heaping" is
             // kept, and in "1-inch piece" the leading number is itself the amount scaled.
             Case{"1 (14-ounce) can tomatoes", 2, "2 (14-ounce) cans tomatoes"},
             Case{"2 x 400g cans chickpeas", 1.5, "3 x 400g cans chickpeas"},
             Case{"One 8-ounce package cream cheese", 2, "2 8-ounce packages cream cheese"},
             Case{"1 Dose (400 g) Tomaten", 3, "3 Dosen (400 g) Tomaten"},
             Case{"1 cup (5½ ounces/155 grams) chocolate", 2, "2 cups (5½ ounces/155 grams) chocolate"},
             Case{"1 heaping tablespoon cocoa", 2, "2 heaping tablespoons cocoa"},
             Case{"1-inch piece ginger", 2, "2-inch piece ginger"},
         }) {
        EXPECT_EQ(scaleIngredients(c.line, c.factor, Language::English), c.scaled) << c.line.toStdString();
    }
}

// A compound amount scales as one amount, written in its first unit.
TEST(Scaling, CompoundAmountsScaleAsOne)
{
    struct Case {
        QString line;
        double factor;
        QString scaled;
    };
    for (const Case &c : {
             // 1 lb 4 oz = 1.25 lb, × 2 = 2½ lb. 2 cups + 2 tbsp = 2⅛ cups, × 2 = 4¼ cups. The
             // German "1 Tasse und 2 EL" works the same way: 1⅛ × 2 = 2¼ Tassen, even with the
             // English fallback.
             Case{"1 lb 4 oz ground beef", 2, "2½ lb ground beef"},
             Case{"2 cups plus 2 tablespoons flour", 2, "4¼ cups flour"},
             Case{"1 Tasse und 2 EL Mehl", 2, "2¼ Tassen Mehl"},
         }) {
        EXPECT_EQ(scaleIngredients(c.line, c.factor, Language::English), c.scaled) << c.line.toStdString();
    }
}

TEST(Scaling, WordsAmountsAfterTheItemAndUnitsNamedWithIt)
{
    struct Case {
        QString line;
        double factor;
        QString scaled;
    };
    for (const Case &c : {
             // The word amounts "a" and "Eine" become numerals, and an amount after the item is
             // scaled in place. "about" is kept. 4 × 0.25 = 1 gives the singular "clove", and ⅓ of
             // 3 gives 1 Knoblauchzehe. "pinch of" without a number and "n. B." stay unscaled.
             // "Prise(n)" and "cup(s)" take the plural or singular that their result needs.
             Case{"a pinch of salt", 2, "2 pinches of salt"},
             Case{"Eine Prise Salz", 3, "3 Prisen Salz"},
             Case{"Salt, 1 teaspoon", 2, "Salt, 2 teaspoons"},
             Case{"Heavy cream, 1½ cups", 2, "Heavy cream, 3 cups"},
             Case{"about 2 cups broth", 0.5, "about 1 cup broth"},
             Case{"4 garlic cloves, minced", 0.25, "1 garlic clove, minced"},
             Case{"1 garlic clove", 2, "2 garlic cloves"},
             Case{"3 Knoblauchzehen", 1.0 / 3, "1 Knoblauchzehe"},
             Case{"1 Knoblauchzehe", 2, "2 Knoblauchzehen"},
             Case{"2-3 Knoblauchzehen", 2, "4-6 Knoblauchzehen"},
             Case{"pinch of ground cinnamon", 2, "pinch of ground cinnamon"},
             Case{"Salz n. B.", 2, "Salz n. B."},
             Case{"1 c sugar", 2, "2 c sugar"},
             Case{"3 Prise(n) Salz", 2, "6 Prisen Salz"},
             Case{"1 cup(s) flour", 0.5, "½ cup flour"},
         }) {
        EXPECT_EQ(scaleIngredients(c.line, c.factor, Language::English), c.scaled) << c.line.toStdString();
    }
}

TEST(Scaling, FactorOneChangesNoByteOfAnyShape)
{
    const QString text =
        QStringLiteral("1 (14-ounce) can tomatoes\r\nSalt, 1 teaspoon\r\n4 garlic cloves\r\n"
                       "One 8-ounce package\r\n2 x 400g cans\n3 Knoblauchzehen\rEine Prise Salz");
    // The odd shapes above all stay unchanged at factor 1, and so do the bare "\n" and "\r"
    // breaks.
    EXPECT_EQ(scaleIngredients(text, 1, Language::English), text);
}

} // namespace
