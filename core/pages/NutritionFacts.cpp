/*
 * Decides whether a recipe gets computed nutrition and turns an estimate into display text.
 * computedNutritionOf joins the lines of every ingredient group into one text for
 * estimateNutrition. It drops the result when the recipe's facts already carry nutrition or when
 * too little of the weight was counted. nutritionTexts then rounds and formats the figures in the
 * locale the words name.
 */
#include "core/pages/NutritionFacts.h"

#include "core/kitchen/RecipeWords.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// An estimate with a countedShare of 0.49 is not shown; one with 0.5 is kept.
constexpr double LeastCountedShare = 0.5;

// An estimate is shown no finer than it is: grams whole, small amounts to a tenth.
QString grams(double value, const QLocale &locale)
{
    // For example, 4.26 gives "4.3 g" and 12.6 gives "13 g". 9.96 is below 10 and so shows as
    // "10.0 g".
    return locale.toString(value, 'f', value < 10 ? 1 : 0) + QStringLiteral(" g");
}

} // namespace

bool hasOwnNutrition(const RecipeParts &parts)
{
    return std::any_of(parts.facts.cbegin(), parts.facts.cend(),
                       [](const QString &fact) { return !nutritionOf(fact).isEmpty(); });
}

std::optional<NutritionEstimate> computedNutritionOf(const RecipeParts &parts, Language language)
{
    // Checked first, so no estimate is computed for a recipe that gives its own figures.
    if (hasOwnNutrition(parts))
        return std::nullopt;
    QStringList lines;
    for (const IngredientGroup &group : parts.ingredients)
        lines += group.lines;
    // Group headings and notes are left out; only the ingredient lines are estimated.
    NutritionEstimate estimate = estimateNutrition(lines.join(QLatin1Char('\n')), parts.servings(), language);
    if (estimate.countedShare < LeastCountedShare)
        return std::nullopt;
    return estimate;
}

NutritionTexts nutritionTexts(const NutritionEstimate &estimate, const NutritionWords &words)
{
    const QLocale locale(words.locale);
    // For example, 418 kcal becomes 420. 415 also becomes 420, because std::round rounds half away
    // from zero.
    const double kcal = std::round(estimate.kcal / 10) * 10; // no finer than an estimate is
    QStringList figures{QStringLiteral("\u2248 ") +
                        (estimate.servings ? words.perServing : words.perRecipe).arg(kcal, 0, 'f', 0)};
    const double values[] = {estimate.fat,   estimate.saturatedFat, estimate.carbohydrate, estimate.sugar,
                             estimate.fibre, estimate.protein,      estimate.salt};
    // values follows the order of words.nutrients, so each figure gets the name at the same index.
    for (size_t i = 0; i < std::size(values); ++i)
        figures.append(words.nutrients[i] + QLatin1Char(' ') + grams(values[i], locale));
    NutritionTexts texts;
    texts.fact = figures.join(QLatin1String(", ")) + QLatin1Char(' ') +
                 words.computedFrom.arg(qRound(estimate.countedShare * 100));
    if (!estimate.notCounted.isEmpty())
        texts.notCounted = words.notCounted.arg(estimate.notCounted.join(QLatin1String("; ")));
    return texts;
}
