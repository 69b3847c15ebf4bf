#include "core/export/ComputedNutrition.h"

#include "core/food/NutritionEstimate.h"
#include "core/kitchen/Quantity.h"
#include "core/kitchen/Scaling.h"

namespace {

constexpr double LeastCountedShare = 0.5;
constexpr double SodiumPerSalt = 0.4;

QString grams(double value)
{
    return QString::number(value, 'f', value < 10 ? 1 : 0) + QStringLiteral(" g");
}

std::optional<double> servingsOf(const QString &ingredients, const QString &yield, Language language)
{
    if (const auto written = readQuantity(yield.trimmed(), 0); written && written->quantity.low > 0)
        return written->quantity.low;
    if (const auto line = findServings(ingredients, language); line && line->low > 0)
        return line->low;
    return std::nullopt;
}

} // namespace

std::optional<QJsonObject> computedNutrition(const QString &ingredients, const QString &yield, Language language)
{
    const NutritionEstimate estimate =
        estimateNutrition(ingredients, servingsOf(ingredients, yield, language), language);
    if (estimate.countedShare < LeastCountedShare)
        return std::nullopt;
    QJsonObject nutrition{{QStringLiteral("@type"), QStringLiteral("NutritionInformation")},
                          {QStringLiteral("calories"), QStringLiteral("%1 kcal").arg(qRound(estimate.kcal))},
                          {QStringLiteral("fatContent"), grams(estimate.fat)},
                          {QStringLiteral("saturatedFatContent"), grams(estimate.saturatedFat)},
                          {QStringLiteral("carbohydrateContent"), grams(estimate.carbohydrate)},
                          {QStringLiteral("sugarContent"), grams(estimate.sugar)},
                          {QStringLiteral("fiberContent"), grams(estimate.fibre)},
                          {QStringLiteral("proteinContent"), grams(estimate.protein)},
                          {QStringLiteral("sodiumContent"),
                           QStringLiteral("%1 mg").arg(qRound(estimate.salt * SodiumPerSalt * 1000))}};
    nutrition.insert(QStringLiteral("description"),
                     computedNutritionMark() +
                         QStringLiteral("; %1% of their weight counted").arg(qRound(estimate.countedShare * 100)));
    if (!estimate.servings)
        nutrition.insert(QStringLiteral("servingSize"), QStringLiteral("1 recipe"));
    return nutrition;
}
