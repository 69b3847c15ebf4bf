/*
 * Checks estimateNutrition on whole ingredient texts. The cases cover per-serving totals for
 * cookies, whole-recipe totals when servings are absent, which lines are listed as not counted,
 * and the share of weight that was counted. The last test runs the same texts again, in both
 * languages and after a 20,000-line text, and demands results equal to the last bit. So nothing
 * kept from one call to the next may change an answer, and duplicate lines must add the same
 * amount each time.
 */
#include "core/food/NutritionEstimate.h"

#include <gtest/gtest.h>

namespace {

// With 60 servings, 105 kcal each means about 6,300 kcal for the batch, and 6 g of fat each means
// about 360 g in all.
TEST(NutritionEstimate, CookiesPerServing)
{
    const QString cookies = QStringLiteral("2 ¼ cups all-purpose flour\n"
                                           "1 teaspoon baking soda\n"
                                           "1 teaspoon salt\n"
                                           "1 cup (2 sticks) butter, softened\n"
                                           "¾ cup granulated sugar\n"
                                           "¾ cup packed brown sugar\n"
                                           "1 teaspoon vanilla extract\n"
                                           "2 large eggs\n"
                                           "2 cups semi-sweet chocolate chips\n"
                                           "1 cup chopped walnuts\n");
    const NutritionEstimate estimate = estimateNutrition(cookies, 60, Language::English);
    EXPECT_NEAR(estimate.kcal, 105, 10);
    EXPECT_NEAR(estimate.fat, 6, 1);
    EXPECT_NEAR(estimate.carbohydrate, 12.5, 2);
    EXPECT_NEAR(estimate.protein, 1.3, 0.4);
    EXPECT_GT(estimate.sugar, 6);
    EXPECT_GT(estimate.salt, 0.1);
    EXPECT_EQ(estimate.servings, 60);
    // A share of exactly 1 and an empty list mean every line is recognised and weighed, salt and
    // baking soda included.
    EXPECT_DOUBLE_EQ(estimate.countedShare, 1);
    EXPECT_TRUE(estimate.notCounted.isEmpty()) << estimate.notCounted.join(u'|').toStdString();
}

TEST(NutritionEstimate, WholeRecipeWithoutServingsAndTheLinesNotCounted)
{
    // The text uses \r\n endings and opens with the heading line "Für den Teig:". The heading, the
    // pinch of salt, the frying oil and the icing sugar "nach Belieben" add nothing, and none of
    // them is listed as not counted.
    const QString pancakes = QStringLiteral("Für den Teig:\r\n"
                                            "250 g Mehl\r\n"
                                            "500 ml Milch\r\n"
                                            "3 Eier\r\n"
                                            "1 Prise Salz\r\n"
                                            "2 EL Butter\r\n"
                                            "Öl zum Ausbacken\r\n"
                                            "100 g Zauberpulver\r\n"
                                            "2 Stück Glücksbringer\r\n"
                                            "Puderzucker nach Belieben\r\n");
    // Without servings, the totals are for the whole recipe: about 1,640 kcal for the batch.
    const NutritionEstimate estimate = estimateNutrition(pancakes, std::nullopt, Language::German);
    EXPECT_NEAR(estimate.kcal, 1640, 80);
    EXPECT_FALSE(estimate.servings);
    EXPECT_EQ(estimate.notCounted,
              QStringList({QStringLiteral("100 g Zauberpulver"), QStringLiteral("2 Stück Glücksbringer")}));
    // Flour, milk, eggs and butter weigh about 935 g; the unknown powder 100 g more.
    EXPECT_NEAR(estimate.countedShare, 935.0 / 1035, 0.02);
}

TEST(NutritionEstimate, OilForFryingAndLinesWithoutAmountsAddNothing)
{
    // Neither oil line adds calories, but only the one with an amount is listed. With nothing
    // weighed, the share is exactly 0.
    const NutritionEstimate estimate = estimateNutrition(
        QStringLiteral("Vegetable oil, for frying\n2 cups vegetable oil for deep frying\nsalt to taste\n"), 4,
        Language::English);
    EXPECT_EQ(estimate.kcal, 0);
    EXPECT_EQ(estimate.notCounted, QStringList{QStringLiteral("2 cups vegetable oil for deep frying")});
    EXPECT_EQ(estimate.countedShare, 0);
}

// Doubles are compared with ==, so the estimates must match exactly, not merely nearly. The
// optional servings and the not-counted list must match too.
bool sameEstimate(const NutritionEstimate &a, const NutritionEstimate &b)
{
    return a.kcal == b.kcal && a.fat == b.fat && a.saturatedFat == b.saturatedFat &&
           a.carbohydrate == b.carbohydrate && a.sugar == b.sugar && a.fibre == b.fibre &&
           a.protein == b.protein && a.salt == b.salt && a.servings == b.servings &&
           a.countedShare == b.countedShare && a.notCounted == b.notCounted;
}

// Lines read before, in the same recipe, in another language or after many others, add exactly what
// they added the first time.
TEST(NutritionEstimate, LinesReadAgainAddTheSame)
{
    // The soup mixes German and English lines, repeats "1 onion", and has an unknown food and a
    // bare "Salz". Only the unknown food with an amount is listed.
    const QString soup = QStringLiteral("2 Zwiebeln, gewürfelt\n1 onion\n1 onion\n100 g Zauberpulver\n"
                                        "500 ml chicken stock\nSalz\n1 Dose (400 g) gehackte Tomaten\n");
    const NutritionEstimate english = estimateNutrition(soup, 2, Language::English);
    const NutritionEstimate german = estimateNutrition(soup, 2, Language::German);
    const NutritionEstimate oneOnion =
        estimateNutrition(QStringLiteral("1 onion\n"), std::nullopt, Language::English);
    EXPECT_GT(oneOnion.kcal, 0);
    EXPECT_EQ(english.notCounted, QStringList{QStringLiteral("100 g Zauberpulver")});
    QString manyLines;
    // Twenty thousand flour lines, each with a different weight. All of them count, so the share
    // is exactly 1. Only after this run are the soup estimates repeated and compared.
    for (int grams = 1; grams <= 20000; ++grams)
        manyLines += QStringLiteral("%1 g Mehl\n").arg(grams);
    const NutritionEstimate flour = estimateNutrition(manyLines, std::nullopt, Language::German);
    EXPECT_DOUBLE_EQ(flour.countedShare, 1);
    EXPECT_TRUE(sameEstimate(estimateNutrition(soup, 2, Language::English), english));
    EXPECT_TRUE(sameEstimate(estimateNutrition(soup, 2, Language::German), german));
    const NutritionEstimate twice =
        estimateNutrition(QStringLiteral("1 onion\n1 onion\n"), std::nullopt, Language::English);
    // Two identical lines must add exactly twice what one line adds.
    EXPECT_DOUBLE_EQ(twice.kcal, 2 * oneOnion.kcal);
}

} // namespace
