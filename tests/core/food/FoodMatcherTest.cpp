/*
 * Tests FoodMatcher on whole ingredient lines: each line is parsed with parseIngredientLine, given
 * a fallback language, and the result is matched against the shipped food table. A case passes
 * when the food found has the expected first English name, or when no food is found where none is
 * expected. A second test reads a small tab-separated table of its own and matches bare names
 * against it, including German compounds and a food word used only as a modifier.
 */
#include "core/food/FoodMatcher.h"
#include "core/kitchen/IngredientLine.h"

#include <gtest/gtest.h>

namespace {

// One case: the line, the language handed to the parser, and the expected food.
struct MatchCase {
    const char16_t *line;
    Language fallback;
    const char *food; // the first English name of the food it names; nullptr: none
};

// Parses the line and matches it against the shipped table; the result is null when no food is
// named.
const Food *matched(const MatchCase &c)
{
    return FoodMatcher::shipped().match(parseIngredientLine(QString::fromUtf16(c.line), c.fallback));
}

TEST(FoodMatcher, NamesTheFoodOfEnglishAndGermanLines)
{
    // The pairs pin down specificity. "diced tomatoes" gives tomato, but in a can it gives canned
    // tomato. "cooked brown rice", "cooked rice" and "rice" each find their own food. A food word
    // used as a modifier, as in "peanut butter chips", names nothing.
    const MatchCase cases[] = {
        {u"2 cups all-purpose flour, sifted", Language::English, "all-purpose flour"},
        {u"1 cup packed light brown sugar", Language::English, "brown sugar"},
        {u"3 large eggs, beaten", Language::English, "egg"},
        {u"2 egg yolks", Language::English, "egg yolk"},
        {u"1 cup (2 sticks) unsalted butter, softened", Language::English, "butter"},
        {u"4 garlic cloves, minced", Language::English, "garlic"},
        {u"2 cloves garlic, finely chopped", Language::English, "garlic"},
        {u"1 medium yellow onion, diced", Language::English, "onion"},
        {u"2 red onions", Language::English, "red onion"},
        {u"2 cups chicken broth", Language::English, "chicken broth"},
        {u"1 lb boneless skinless chicken breasts", Language::English, "chicken breast"},
        {u"2 cups cooked rice", Language::English, "cooked rice"},
        {u"1 cup long-grain white rice", Language::English, "rice"},
        {u"¼ cup fresh parsley leaves, chopped", Language::English, "parsley"},
        {u"1 (14-ounce) can diced tomatoes", Language::English, "canned tomato"},
        {u"2 tablespoons extra-virgin olive oil", Language::English, "olive oil"},
        {u"1 cup butter or margarine", Language::English, "butter"},
        {u"Vegetable oil for frying", Language::English, "vegetable oil"},
        {u"500 g Mehl (Type 405)", Language::German, "all-purpose flour"},
        {u"250 g Weizenmehl", Language::German, "all-purpose flour"},
        {u"3 Knoblauchzehen, gepresst", Language::German, "garlic"},
        {u"2 Zwiebeln, fein gehackt", Language::German, "onion"},
        {u"1 kg Kartoffeln, mehligkochend", Language::German, "potato"},
        {u"400 g Hähnchenbrustfilet", Language::German, "chicken breast"},
        {u"200 ml Schlagsahne", Language::German, "heavy cream"},
        {u"1 Würfel frische Hefe", Language::German, "fresh yeast"},
        {u"2 EL Olivenöl", Language::German, "olive oil"},
        {u"1 Bund glatte Petersilie", Language::German, "parsley"},
        {u"100 g brauner Zucker", Language::German, "brown sugar"},
        {u"1 Dose gehackte Tomaten", Language::German, "canned tomato"},
        {u"Salz und Pfeffer", Language::German, "salt"},
        {u"2 Tassen Gemüsebrühe", Language::German, "vegetable broth"},
        // The word before the head, the food's state and the parts after a comma decide.
        {u"6 bone-in, skin-on chicken thighs", Language::English, "chicken thigh"},
        {u"1 (13.5-ounce) can full-fat coconut milk", Language::English, "coconut milk"},
        {u"1 cup unsweetened almond milk", Language::English, "almond milk"},
        {u"2 cups cooked brown rice", Language::English, "cooked brown rice"},
        {u"2 cups shredded green cabbage", Language::English, "shredded cabbage"},
        {u"2 cups diced tomatoes", Language::English, "tomato"},
        {u"1 block (14 oz) extra-firm tofu, pressed", Language::English, "tofu"},
        {u"2 tbsp. EVOO", Language::English, "olive oil"},
        {u"Salt and pepper to taste", Language::English, "salt"},
        // A can holds the canned food; the juice of a fruit is its juice.
        {u"1 can black beans, drained", Language::English, "black bean"},
        {u"1 Dose Tomaten", Language::German, "canned tomato"},
        {u"1 Dose Mais", Language::German, "canned corn"},
        {u"Juice of 1 lemon", Language::English, "lemon juice"},
        {u"1 lime, juiced", Language::English, "lime juice"},
        {u"Saft von 1 Zitrone", Language::German, "lemon juice"},
        {u"1/2 Zitrone (Saft)", Language::German, "lemon juice"},
        {u"Zest of 1 orange", Language::English, "orange zest"},
        {u"abgeriebene Schale von 1 Bio-Zitrone", Language::German, "lemon zest"},
        {u"1 lemon, zested and juiced", Language::English, "lemon juice"},
        {u"1 Schale Erdbeeren", Language::German, "strawberry"},
        {u"2 cups cauliflower rice", Language::English, "cauliflower"},
        {u"1 lb chicken tenders", Language::English, "chicken breast"},
        {u"1/4 cup coconut sugar", Language::English, "coconut sugar"},
        // An English line finds German names only in capitalised nouns.
        {u"2 tablespoons red curry paste", Language::English, nullptr},
        {u"1/2 cup peanut butter chips", Language::English, nullptr},
        {u"2 Zwiebeln", Language::English, "onion"},
        {u"1 cup mystery dust", Language::English, nullptr},
        {u"2 Stück Irgendwas", Language::German, nullptr},
        {u"1 package pizza dough", Language::English, "pizza dough"},
        {u"1 package fairy floss", Language::English, nullptr},
        {u"Für den Teig:", Language::German, nullptr},
    };
    for (const MatchCase &c : cases) {
        const Food *food = matched(c);
        const QString line = QString::fromUtf16(c.line);
        // The gtest message is streamed only when the check fails, which is exactly when food is
        // not null, so reading its name there is safe.
        if (!c.food)
            EXPECT_EQ(food, nullptr) << line.toStdString() << " -> " << food->english.front().toStdString();
        else if (!food)
            ADD_FAILURE() << line.toStdString() << " matched nothing";
        else
            EXPECT_EQ(food->english.front(), QLatin1String(c.food)) << line.toStdString();
    }
}

TEST(FoodMatcher, ReadsATableOfItsOwn)
{
    // Lines starting with '#' are skipped, and columns are separated by tabs. "cup=244" with 1 cup
    // taken as 240 ml gives 244 / 240 ≈ 1.017 g per ml. An empty cell falls back to 1.0.
    const FoodTable table =
        FoodTable::read(u"# a comment\n"
                        "1\tl\tmilk\tMilch\tcup=244\t61\t3.3\t1.9\t4.8\t5\t0\t3.2\t43\n"
                        "2\tl\tcoconut milk\tKokosmilch\t\t230\t24\t21\t6\t3\t2\t2.3\t15\n");
    ASSERT_EQ(table.foods().size(), 2u);
    EXPECT_EQ(table.foods()[0].gramsPerMillilitre().value(), 244.0 / 240);
    EXPECT_EQ(table.foods()[1].gramsPerMillilitre().value(), 1.0); // a liquid nobody weighed
    const FoodMatcher matcher(table);
    // A whole name beats a shorter one inside it: "coconut milk" finds coconut milk, not milk.
    EXPECT_EQ(matcher.match(u"coconut milk", Language::English), &table.foods()[1]);
    // Extra words before the head still find the head food, and the German compound "Vollmilch"
    // ends in "Milch" and finds milk.
    EXPECT_EQ(matcher.match(u"whole milk", Language::English), &table.foods()[0]);
    EXPECT_EQ(matcher.match(u"Vollmilch", Language::German), &table.foods()[0]);
    EXPECT_EQ(matcher.match(u"Kokosmilch", Language::German), &table.foods()[1]);
    // In "milk chocolate", milk is only a modifier, so nothing matches.
    EXPECT_EQ(matcher.match(u"milk chocolate", Language::English), nullptr);
}

} // namespace
