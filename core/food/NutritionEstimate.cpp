#include "core/food/NutritionEstimate.h"

#include "core/common/TextLines.h"
#include "core/food/FoodMatcher.h"
#include "core/food/LineWeight.h"
#include "core/kitchen/IngredientLine.h"

namespace {

constexpr double SaltPerSodium = 2.5;

// "Oil for deep frying", "Butter für die Form", "Fett zum Ausbacken": cooking aids, not food.
bool isCookingAid(QStringView text)
{
    for (QStringView phrase : {u"for frying", u"for deep frying", u"for deep-frying", u"for greasing",
                               u"for the pan", u"for the tin", u"zum Frittieren", u"zum Ausbacken",
                               u"zum Einfetten", u"für die Form", u"zum Fetten", u"für das Blech"})
        if (text.contains(phrase, Qt::CaseInsensitive))
            return true;
    return false;
}

// A line's weight guessed without its food: a mass as it is, a volume as water.
std::optional<double> guessedGrams(const IngredientLine &line)
{
    const UnitSpelling *measure = line.measure();
    if (!line.quantity || !measure || measure->unit->family == UnitFamily::Counted)
        return std::nullopt;
    return inBase(line).low;
}

void add(NutritionEstimate &estimate, const Food &food, double grams)
{
    const auto of = [&](Nutrient n) { return food.per100g[size_t(n)] * grams / 100; };
    estimate.kcal += of(Nutrient::Kcal);
    estimate.fat += of(Nutrient::Fat);
    estimate.saturatedFat += of(Nutrient::SaturatedFat);
    estimate.carbohydrate += of(Nutrient::Carbohydrate);
    estimate.sugar += of(Nutrient::Sugar);
    estimate.fibre += of(Nutrient::Fibre);
    estimate.protein += of(Nutrient::Protein);
    estimate.salt += of(Nutrient::SodiumMg) * SaltPerSodium / 1000;
}

void divide(NutritionEstimate &estimate, double by)
{
    for (double *value : {&estimate.kcal, &estimate.fat, &estimate.saturatedFat, &estimate.carbohydrate,
                          &estimate.sugar, &estimate.fibre, &estimate.protein, &estimate.salt})
        *value /= by;
}

} // namespace

NutritionEstimate estimateNutrition(const QString &ingredients, std::optional<double> servings,
                                    Language fallback)
{
    NutritionEstimate estimate;
    double counted = 0;
    double uncounted = 0;
    const FoodMatcher &matcher = FoodMatcher::shipped();
    forEachLine(ingredients, [&](QStringView text, QStringView) {
        const IngredientLine line = parseIngredientLine(text.toString(), fallback);
        if (line.kind != IngredientLine::Kind::Ingredient)
            return;
        const Food *food = matcher.match(line);
        const std::optional<double> grams = isCookingAid(text) ? std::nullopt : lineGrams(line, food);
        if (food && grams) {
            add(estimate, *food, *grams);
            counted += *grams;
            return;
        }
        if (!line.quantity && food)
            return; // "salt to taste": the cook's amount
        estimate.notCounted.append(line.text.trimmed());
        uncounted += guessedGrams(line).value_or(0);
    });
    estimate.countedShare = counted + uncounted > 0 ? counted / (counted + uncounted) : 0;
    if (servings && *servings > 0) {
        estimate.servings = servings;
        divide(estimate, *servings);
    }
    return estimate;
}

QString computedNutritionMark()
{
    return QStringLiteral("Computed from the ingredient lines");
}
