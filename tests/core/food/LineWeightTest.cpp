#include "core/food/LineWeight.h"
#include "core/food/FoodMatcher.h"
#include "core/kitchen/IngredientLine.h"

#include <gtest/gtest.h>

namespace {

struct WeightCase {
    const char16_t *line;
    Language fallback;
    double grams; // 0: no weight
};

TEST(LineWeight, PiecesSizesAndWrittenWeights)
{
    const WeightCase cases[] = {
        // Pieces weigh a medium one unless the line says small or large.
        {u"1 onion", Language::English, 110},
        {u"1 large yellow onion, chopped", Language::English, 150},
        {u"2 kleine Zwiebeln", Language::German, 140},
        {u"3 small potatoes", Language::English, 420},
        {u"2 eggs", Language::English, 100},
        {u"2 cloves garlic", Language::English, 6},
        {u"2-3 carrots, peeled and diced", Language::English, 175},
        {u"Juice of 1 lemon", Language::English, 45},
        {u"1 knob of butter", Language::English, 15},
        {u"1 Handvoll Rucola", Language::German, 30},
        {u"1 Kugel Mozzarella", Language::German, 125},
        // Mashed, a fruit or vegetable fills a cup as water does.
        {u"1 cup mashed ripe banana", Language::English, 240},
        {u"1 cup mashed sweet potato", Language::English, 240},
        // The author's own weight of a volume counts.
        {u"1 cup (140 g) all-purpose flour", Language::English, 140},
        {u"2 cups (250g) flour, sifted", Language::English, 250},
        {u"1 Tasse/150 g Zucker", Language::German, 150},
        {u"1 cup (2 sticks) butter", Language::English, 227},
        // A weight written with the count: each one's, or after the item the whole amount's.
        {u"1 (15 oz) can black beans", Language::English, 425},
        {u"1 Dose (400 g) gehackte Tomaten", Language::German, 400},
        {u"4 salmon fillets (6 oz each)", Language::English, 680},
        {u"4 Lachsfilets à 150 g", Language::German, 600},
        {u"2 Dosen Kichererbsen (je 240 g Abtropfgewicht)", Language::German, 480},
        {u"2 boneless skinless chicken breasts (about 1 1/2 lbs)", Language::English, 680},
        {u"1 block (14 oz) extra-firm tofu", Language::English, 397},
        {u"Salt and pepper to taste", Language::English, 0},
    };
    for (const WeightCase &c : cases) {
        const IngredientLine line = parseIngredientLine(QString::fromUtf16(c.line), c.fallback);
        const std::optional<double> grams = lineGrams(line, FoodMatcher::shipped().match(line));
        if (c.grams == 0)
            EXPECT_FALSE(grams) << line.text.toStdString();
        else if (!grams)
            ADD_FAILURE() << line.text.toStdString() << " has no weight";
        else
            EXPECT_NEAR(*grams, c.grams, c.grams * 0.02) << line.text.toStdString();
    }
}

} // namespace
