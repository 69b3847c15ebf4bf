#include "core/food/NutritionEstimate.h"

#include "core/common/TextLines.h"
#include "core/food/FoodMatcher.h"
#include "core/food/LineWeight.h"
#include "core/kitchen/IngredientLine.h"

#include <QHash>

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

// What one line adds: its food and weight when both are known, else its text for the list of lines
// not counted and the weight guessed for it; neither for a line that is no ingredient or to taste.
struct LineNutrition {
    const Food *food = nullptr;
    double grams = 0;
    std::optional<QString> notCounted;
};

LineNutrition readLineNutrition(QStringView text, Language fallback)
{
    const IngredientLine line = parseIngredientLine(text.toString(), fallback);
    if (line.kind != IngredientLine::Kind::Ingredient)
        return {};
    const Food *food = FoodMatcher::shipped().match(line);
    const std::optional<double> grams = isCookingAid(text) ? std::nullopt : lineGrams(line, food);
    if (food && grams)
        return {food, *grams, std::nullopt};
    if (!line.quantity && food)
        return {}; // "salt to taste": the cook's amount
    return {nullptr, guessedGrams(line).value_or(0), line.text.trimmed()};
}

// A collection writes the same lines again and again ("1 onion", "Salz"), and reading a line is most of
// an estimate's work; each thread keeps what it read, forgotten whole past a bound of about a
// megabyte, so that a window showing recipes all day keeps no more.
const LineNutrition &lineNutrition(QStringView text, Language fallback)
{
    constexpr qsizetype MostRemembered = 1 << 12;
    thread_local QHash<QString, LineNutrition> rememberedIn[2];
    QHash<QString, LineNutrition> &remembered = rememberedIn[fallback == Language::German ? 1 : 0];
    const QString key = text.toString();
    if (const auto found = remembered.constFind(key); found != remembered.constEnd())
        return *found;
    if (remembered.size() >= MostRemembered)
        remembered.clear();
    return *remembered.insert(key, readLineNutrition(text, fallback));
}

} // namespace

NutritionEstimate estimateNutrition(const QString &ingredients, std::optional<double> servings,
                                    Language fallback)
{
    NutritionEstimate estimate;
    double counted = 0;
    double uncounted = 0;
    forEachLine(ingredients, [&](QStringView text, QStringView) {
        const LineNutrition &line = lineNutrition(text, fallback);
        if (line.food) {
            add(estimate, *line.food, line.grams);
            counted += line.grams;
        } else if (line.notCounted) {
            estimate.notCounted.append(*line.notCounted);
            uncounted += line.grams;
        }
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
