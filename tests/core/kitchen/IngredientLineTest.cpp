/*
 * Checks parseIngredientLine, which sorts one line into an ingredient, a servings line or plain
 * text and takes out its quantity, unit, item and language. It also checks scaledLine, which
 * writes a parsed line back at a scale factor. Parametrised suites of ParseCase rows cover German,
 * English and compound amounts through one test body. The plain tests cover lines without a
 * quantity, lines that must stay text, servings lines, writing amounts back in the line's
 * language, and unit words that agree with the number shown.
 */
#include "core/kitchen/IngredientLine.h"
#include "tests/core/kitchen/Printing.h"

#include <gtest/gtest.h>

namespace {

using Kind = IngredientLine::Kind;

// One expected parse: the quantity bounds, the unit id, the item text left over and the language
// the parser reports.
struct ParseCase {
    QString line;
    double low;
    double high;      // 0: no range
    const char *unit; // unit id, "" for none
    QString item;
    Language language;
};

// Lets googletest show a failing row by its input line.
void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << c.line.toStdString();
}

class ParsesIngredient : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsesIngredient, QuantityUnitAndItem)
{
    const ParseCase &c = GetParam();
    // Every row is parsed with English as the fallback, so De in a row means the line itself
    // showed German, as 2 EL Öl does, while 3 Eier keeps the fallback.
    const IngredientLine line = parseIngredientLine(c.line, Language::English);
    ASSERT_EQ(line.kind, Kind::Ingredient);
    ASSERT_TRUE(line.quantity);
    EXPECT_NEAR(line.quantity->low, c.low, 1e-9);
    // A zero high in a row means no range, so the parsed range flag must agree with it.
    EXPECT_EQ(line.quantity->ranged, c.high != 0);
    if (c.high != 0) {
        EXPECT_NEAR(line.quantity->high, c.high, 1e-9);
    }
    // Compared by unit id, so EL and Esslöffel must both resolve to tbsp, and TL and Teelöffel to
    // tsp.
    EXPECT_EQ(line.unit ? QString(line.unit->unit->id) : QString(), QString::fromLatin1(c.unit));
    EXPECT_EQ(line.item().toString(), c.item);
    EXPECT_EQ(line.language, c.language);
    // The original text is kept unchanged beside the parsed parts.
    EXPECT_EQ(line.text, c.line);
}

const auto De = Language::German;
const auto En = Language::English;

// Decimal commas, fractions written as 1 1/2 or ½, and ranges written with -, – or bis must all
// come out as plain numbers; a leading - or ca. is dropped. A word that is not a unit (gr.), or a
// unit word not right after the number (gestrichener TL), stays in the item with no unit.
INSTANTIATE_TEST_SUITE_P(
    German, ParsesIngredient,
    testing::Values(ParseCase{"500 g Mehl", 500, 0, "g", "Mehl", En},
                    ParseCase{"250g Butter", 250, 0, "g", "Butter", En},
                    ParseCase{"1,5 kg Kartoffeln, festkochend", 1.5, 0, "kg", "Kartoffeln, festkochend", De},
                    ParseCase{"2 EL Öl", 2, 0, "tbsp", "Öl", De},
                    ParseCase{"1 1/2 EL Zucker", 1.5, 0, "tbsp", "Zucker", De},
                    ParseCase{"1½ TL Salz", 1.5, 0, "tsp", "Salz", De},
                    ParseCase{"½ Teelöffel Zimt", 0.5, 0, "tsp", "Zimt", De},
                    ParseCase{"3 Esslöffel Sahne", 3, 0, "tbsp", "Sahne", De},
                    ParseCase{"2 Zwiebeln, fein gehackt", 2, 0, "", "Zwiebeln, fein gehackt", En},
                    ParseCase{"1 Zwiebel (rot)", 1, 0, "", "Zwiebel (rot)", En},
                    ParseCase{"2-3 Knoblauchzehen", 2, 3, "", "Knoblauchzehen", En},
                    ParseCase{"2–3 Zehen Knoblauch", 2, 3, "clove", "Knoblauch", De},
                    ParseCase{"2 bis 3 Tomaten", 2, 3, "", "Tomaten", En},
                    ParseCase{"1 Prise Muskat", 1, 0, "pinch", "Muskat", De},
                    ParseCase{"1 Bund Petersilie", 1, 0, "bunch", "Petersilie", De},
                    ParseCase{"1 Dose Tomaten (400 g)", 1, 0, "can", "Tomaten (400 g)", De},
                    ParseCase{"1 Pck. Vanillezucker", 1, 0, "packet", "Vanillezucker", De},
                    ParseCase{"2 Packungen Blätterteig", 2, 0, "packet", "Blätterteig", De},
                    ParseCase{"1 Becher Schmand", 1, 0, "tub", "Schmand", De},
                    ParseCase{"4 Scheiben Toastbrot", 4, 0, "slice", "Toastbrot", De},
                    ParseCase{"2 Stk. Lorbeerblätter", 2, 0, "piece", "Lorbeerblätter", De},
                    ParseCase{"1 Stück Ingwer (ca. 2 cm)", 1, 0, "piece", "Ingwer (ca. 2 cm)", De},
                    ParseCase{"½ Würfel Hefe", 0.5, 0, "cube", "Hefe", De},
                    ParseCase{"1 Msp. Cayennepfeffer", 1, 0, "knifepoint", "Cayennepfeffer", De},
                    ParseCase{"1 Messerspitze Safran", 1, 0, "knifepoint", "Safran", De},
                    ParseCase{"0,5 l Milch", 0.5, 0, "l", "Milch", De},
                    ParseCase{"1/4 l Brühe", 0.25, 0, "l", "Brühe", De},
                    ParseCase{"200 ml Schlagsahne", 200, 0, "ml", "Schlagsahne", En},
                    ParseCase{"2 cl Rum", 2, 0, "cl", "Rum", En},
                    ParseCase{"1 Tasse Reis", 1, 0, "cup", "Reis", De},
                    ParseCase{"3 Eier", 3, 0, "", "Eier", En},
                    ParseCase{"- 100 g gemahlene Mandeln", 100, 0, "g", "gemahlene Mandeln", En},
                    ParseCase{"ca. 800 g Rinderbraten", 800, 0, "g", "Rinderbraten", En},
                    ParseCase{"1 gr. Zwiebel", 1, 0, "", "gr. Zwiebel", En},
                    ParseCase{"1 gestrichener TL Backpulver", 1, 0, "", "gestrichener TL Backpulver", En}));

// A size in brackets after the unit, a linking of and a size word such as large stay in the item;
// about and a leading bullet are dropped before the number.
INSTANTIATE_TEST_SUITE_P(
    English, ParsesIngredient,
    testing::Values(ParseCase{"2 cups all-purpose flour", 2, 0, "cup", "all-purpose flour", En},
                    ParseCase{"1 cup sugar", 1, 0, "cup", "sugar", En},
                    ParseCase{"1/2 tsp. baking soda", 0.5, 0, "tsp", "baking soda", En},
                    ParseCase{"1 1/2 teaspoons vanilla extract", 1.5, 0, "tsp", "vanilla extract", En},
                    ParseCase{"3 tbsp olive oil", 3, 0, "tbsp", "olive oil", En},
                    ParseCase{"2 Tablespoons butter, melted", 2, 0, "tbsp", "butter, melted", En},
                    ParseCase{"¾ cup milk", 0.75, 0, "cup", "milk", En},
                    ParseCase{"⅓ cup honey", 1.0 / 3, 0, "cup", "honey", En},
                    ParseCase{"⅔ cup cream", 2.0 / 3, 0, "cup", "cream", En},
                    ParseCase{"⅛ tsp cayenne", 0.125, 0, "tsp", "cayenne", En},
                    ParseCase{"1.5 lb chicken thighs", 1.5, 0, "lb", "chicken thighs", En},
                    ParseCase{"8 oz. cream cheese, softened", 8, 0, "oz", "cream cheese, softened", En},
                    ParseCase{"2 cloves garlic, minced", 2, 0, "clove", "garlic, minced", En},
                    ParseCase{"1 can (14 oz) diced tomatoes", 1, 0, "can", "(14 oz) diced tomatoes", En},
                    ParseCase{"1 pinch of salt", 1, 0, "pinch", "of salt", En},
                    ParseCase{"1 bunch cilantro", 1, 0, "bunch", "cilantro", En},
                    ParseCase{"2 slices bacon", 2, 0, "slice", "bacon", En},
                    ParseCase{"1 packet dry yeast", 1, 0, "packet", "dry yeast", En},
                    ParseCase{"3 large eggs", 3, 0, "", "large eggs", En},
                    ParseCase{"2 to 3 carrots, diced", 2, 3, "", "carrots, diced", En},
                    ParseCase{"4 pieces candied ginger", 4, 0, "piece", "candied ginger", En},
                    ParseCase{"2 cubes chicken bouillon", 2, 0, "cube", "chicken bouillon", En},
                    ParseCase{"• 1 onion (chopped)", 1, 0, "", "onion (chopped)", En},
                    ParseCase{"about 2 kg potatoes", 2, 0, "kg", "potatoes", En}));

// An amount written in two units of one kind is one amount in the first: 1 pound 2 ounces is 1⅛ pounds.
INSTANTIATE_TEST_SUITE_P(
    Compound, ParsesIngredient,
    testing::Values(ParseCase{"1 pound 2 ounces plain flour", 1.125, 0, "lb", "plain flour", En},
                    ParseCase{"1 lb 4 oz ground beef", 1.25, 0, "lb", "ground beef", En},
                    ParseCase{"2 cups plus 2 tablespoons flour", 2.125, 0, "cup", "flour", En},
                    ParseCase{"1 Tasse und 2 EL Mehl", 1.125, 0, "cup", "Mehl", De},
                    ParseCase{"1 kg 200 g Kartoffeln", 1.2, 0, "kg", "Kartoffeln", En},
                    // Not compounds: a larger second unit, a second thing, a range.
                    ParseCase{"2 tbsp 1 cup water", 2, 0, "tbsp", "1 cup water", En},
                    ParseCase{"1 cup sugar and 2 eggs", 1, 0, "cup", "sugar and 2 eggs", En},
                    ParseCase{"1 cup 2% milk", 1, 0, "cup", "2% milk", En},
                    ParseCase{"1-2 cups plus 2 tablespoons stock", 1, 2, "cup", "plus 2 tablespoons stock",
                              En}));

// With German as the fallback, a line that names only a thing, seasoning phrases included, is an
// ingredient whose item is the whole line.
TEST(IngredientLine, LinesWithoutQuantityAreItems)
{
    for (const QString &text :
         {QStringLiteral("Salz"), QStringLiteral("Pfeffer aus der Mühle"), QStringLiteral("salt to taste"),
          QStringLiteral("Salz und Pfeffer"), QStringLiteral("fresh basil leaves, for garnish")}) {
        const IngredientLine line = parseIngredientLine(text, Language::German);
        EXPECT_EQ(line.kind, Kind::Ingredient) << text.toStdString();
        EXPECT_FALSE(line.quantity) << text.toStdString();
        EXPECT_FALSE(line.unit) << text.toStdString();
        EXPECT_EQ(line.item().toString(), text);
    }
}

// Empty and blank lines, rules, headings ending in a colon, numbered or long instructions, a bare
// number, a count such as 3x and a note in brackets all stay Text, with their wording kept.
TEST(IngredientLine, LinesThatStayText)
{
    for (const QString &text :
         {QString(), QStringLiteral("   "), QStringLiteral("--------"), QStringLiteral("Für den Teig:"),
          QStringLiteral("For the sauce:"), QStringLiteral("1. Den Backofen auf 180 °C vorheizen."),
          QStringLiteral("Die Zwiebeln schälen und in feine Würfel schneiden, dann in Öl andünsten."),
          QStringLiteral("Preheat the oven to 200 degrees and grease a baking tin."), QStringLiteral("42"),
          QStringLiteral("3x täglich"), QStringLiteral("(optional)")}) {
        const IngredientLine line = parseIngredientLine(text, Language::German);
        EXPECT_EQ(line.kind, Kind::Text) << text.toStdString();
        EXPECT_EQ(line.text, text);
    }
}

TEST(IngredientLine, ServingsLines)
{
    struct Case {
        QString line;
        double low;
        double high;
    };
    // An unranged count leaves high at exactly 0, since it is compared here without tolerance.
    for (const Case &c :
         {Case{"Für 4 Personen", 4, 0}, Case{"Zutaten für 6 Portionen:", 6, 0}, Case{"4 Portionen", 4, 0},
          Case{"Serves 4", 4, 0}, Case{"Serves: 4-6", 4, 6}, Case{"Servings: 8", 8, 0},
          Case{"Yield: 12 servings", 12, 0}, Case{"Makes 24 cookies", 24, 0}, Case{"For 2 people", 2, 0}}) {
        const IngredientLine line = parseIngredientLine(c.line, Language::English);
        ASSERT_EQ(line.kind, Kind::Servings) << c.line.toStdString();
        EXPECT_EQ(line.quantity->low, c.low) << c.line.toStdString();
        EXPECT_EQ(line.quantity->ranged, c.high != 0) << c.line.toStdString();
        EXPECT_EQ(line.quantity->high, c.high) << c.line.toStdString();
    }
    // A unit after Makes turns the line into an ingredient: 2 cups is an amount, where 24 cookies
    // was a yield.
    EXPECT_EQ(parseIngredientLine("Makes 2 cups", Language::English).kind, Kind::Ingredient);
}

TEST(IngredientLine, FormatsBackInTheLanguage)
{
    struct Case {
        QString line;
        Language fallback;
        QString formatted;
    };
    // At scale 1 the amount is rewritten: 1000 g becomes 1 kg and 0,5 kg becomes 500 g; the
    // decimal mark follows the language (1,5 against 1.5); trailing zeros go; halves, thirds and
    // quarters become single fraction signs. dl stays as written, and a leading - or ca. and a
    // spaced range are kept.
    for (const Case &c : {
             Case{"1000 g Mehl", Language::German, "1 kg Mehl"},
             Case{"1000g Mehl", Language::German, "1 kg Mehl"},
             Case{"0,5 kg Zucker", Language::German, "500 g Zucker"},
             Case{"0.5 kg sugar", Language::English, "500 g sugar"},
             Case{"1500 g Kartoffeln", Language::German, "1,5 kg Kartoffeln"},
             Case{"1500 g potatoes", Language::English, "1.5 kg potatoes"},
             Case{"1000 ml Milch", Language::German, "1 l Milch"},
             Case{"0,25 l Sahne", Language::German, "250 ml Sahne"},
             Case{"2 dl Wasser", Language::German, "2 dl Wasser"},
             Case{"12,50 g Hefe", Language::German, "12,5 g Hefe"},
             Case{"1 1/2 EL Öl", Language::German, "1½ EL Öl"},
             Case{"1,5 TL Salz", Language::German, "1½ TL Salz"},
             Case{"0.75 cup milk", Language::English, "¾ cup milk"},
             Case{"1.5 cups milk", Language::English, "1½ cups milk"},
             Case{"2 1/3 cups flour", Language::English, "2⅓ cups flour"},
             Case{"2 - 3 EL Zucker", Language::German, "2 - 3 EL Zucker"},
             Case{"- 1/2 Zwiebel", Language::German, "- ½ Zwiebel"},
             Case{"ca. 0,5 l Brühe", Language::German, "ca. 500 ml Brühe"},
         }) {
        EXPECT_EQ(scaledLine(parseIngredientLine(c.line, c.fallback), 1), c.formatted);
    }
}

TEST(IngredientLine, UnitWordsAgreeInNumber)
{
    // Full unit words follow the new number: one Tasse doubled gives two Tassen, and two Dosen
    // halved gives one Dose.
    EXPECT_EQ(scaledLine(parseIngredientLine("1 Tasse Reis", Language::German), 2), "2 Tassen Reis");
    EXPECT_EQ(scaledLine(parseIngredientLine("2 Dosen Tomaten", Language::German), 0.5), "1 Dose Tomaten");
    EXPECT_EQ(scaledLine(parseIngredientLine("1 cup rice", Language::English), 1.5), "1½ cups rice");
    EXPECT_EQ(scaledLine(parseIngredientLine("1 clove garlic", Language::English), 3), "3 cloves garlic");
    // Abbreviations and words of the right number stay as written.
    EXPECT_EQ(scaledLine(parseIngredientLine("1 Pck. Backpulver", Language::German), 2), "2 Pck. Backpulver");
    EXPECT_EQ(scaledLine(parseIngredientLine("2 El Zucker", Language::German), 2), "4 El Zucker");
    EXPECT_EQ(scaledLine(parseIngredientLine("2 Tablespoons butter", Language::English), 2),
              "4 Tablespoons butter");
    // Halved to 1, the plural Tablespoons is written as the singular tablespoon, in lower case.
    EXPECT_EQ(scaledLine(parseIngredientLine("2 Tablespoons butter", Language::English), 0.5),
              "1 tablespoon butter");
    // The number shown decides: 1 1/16 cups show as one cup.
    EXPECT_EQ(scaledLine(parseIngredientLine("1 cup rice", Language::English), 1.06), "1 cup rice");
}

} // namespace
