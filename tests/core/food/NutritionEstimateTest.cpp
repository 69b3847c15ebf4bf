#include "core/food/NutritionEstimate.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_DOUBLE_EQ(estimate.countedShare, 1);
    EXPECT_TRUE(estimate.notCounted.isEmpty()) << estimate.notCounted.join(u'|').toStdString();
}

TEST(NutritionEstimate, WholeRecipeWithoutServingsAndTheLinesNotCounted)
{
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
    const NutritionEstimate estimate = estimateNutrition(
        QStringLiteral("Vegetable oil, for frying\n2 cups vegetable oil for deep frying\nsalt to taste\n"), 4,
        Language::English);
    EXPECT_EQ(estimate.kcal, 0);
    EXPECT_EQ(estimate.notCounted, QStringList{QStringLiteral("2 cups vegetable oil for deep frying")});
    EXPECT_EQ(estimate.countedShare, 0);
}

} // namespace
