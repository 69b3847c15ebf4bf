/*
 * Turns the estimate from computedNutritionOf into schema.org NutritionInformation members. Masses
 * become gram texts, energy is rounded to whole kcal, salt becomes sodium in milligrams, and the
 * description adds the counted share as a percentage. When there is no estimate, the result is
 * nullopt.
 */
#include "core/export/ComputedNutrition.h"

#include "core/pages/NutritionFacts.h"

namespace {

// Sodium is taken as this share of the salt's mass. For example, 2.5 g of salt gives qRound(2.5 *
// 0.4 * 1000) = "1000 mg" of sodium.
constexpr double SodiumPerSalt = 0.4;

QString grams(double value)
{
    return QString::number(value, 'f', value < 10 ? 1 : 0) + QStringLiteral(" g");
}

} // namespace

std::optional<JsonMembers> computedNutrition(const RecipeParts &parts, Language language)
{
    const std::optional<NutritionEstimate> computed = computedNutritionOf(parts, language);
    if (!computed)
        return std::nullopt;
    const NutritionEstimate &estimate = *computed;
    // countedShare is a fraction. For example, 0.873 becomes "87% of their weight counted".
    JsonMembers nutrition{
        {QStringLiteral("@type"), {QStringLiteral("NutritionInformation")}},
        {QStringLiteral("calories"), {QStringLiteral("%1 kcal").arg(qRound(estimate.kcal))}},
        {QStringLiteral("fatContent"), {grams(estimate.fat)}},
        {QStringLiteral("saturatedFatContent"), {grams(estimate.saturatedFat)}},
        {QStringLiteral("carbohydrateContent"), {grams(estimate.carbohydrate)}},
        {QStringLiteral("sugarContent"), {grams(estimate.sugar)}},
        {QStringLiteral("fiberContent"), {grams(estimate.fibre)}},
        {QStringLiteral("proteinContent"), {grams(estimate.protein)}},
        {QStringLiteral("sodiumContent"),
         {QStringLiteral("%1 mg").arg(qRound(estimate.salt * SodiumPerSalt * 1000))}},
        {QStringLiteral("description"),
         {computedNutritionMark() +
          QStringLiteral("; %1% of their weight counted").arg(qRound(estimate.countedShare * 100))}}};
    // Without servings the figures cover the whole recipe, so servingSize says so. With servings,
    // no servingSize is written.
    if (!estimate.servings)
        nutrition.push_back({QStringLiteral("servingSize"), {QStringLiteral("1 recipe")}});
    return nutrition;
}
