#include "core/food/LineWeight.h"

#include "core/food/FoodTable.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/Words.h"

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

// What a pinch or a drop weighs whatever it is of.
std::optional<double> smallMeasureGrams(QLatin1StringView unitId)
{
    static constexpr std::array<std::pair<QLatin1StringView, double>, 5> weights{
        {{"pinch"_L1, 0.4}, {"dash"_L1, 0.6}, {"drop"_L1, 0.05}, {"knifepoint"_L1, 0.5}, {"splash"_L1, 5}}};
    for (const auto &[id, grams] : weights)
        if (id == unitId)
            return grams;
    return std::nullopt;
}

std::optional<double> volumeGrams(double millilitres, const Food *food)
{
    const std::optional<double> density = food ? food->gramsPerMillilitre() : std::nullopt;
    return density ? std::optional(millilitres * *density) : std::nullopt;
}

// A mass or volume written in [from, to): "14-ounce", "x 400g", "400 g".
std::optional<double> sizeIn(QStringView text, qsizetype from, qsizetype to, const Food *food)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!text[i].isDigit() || (i > from && text[i - 1].isDigit()))
            continue;
        const auto amount = readQuantity(text, i);
        if (!amount)
            continue;
        qsizetype unitPos = amount->end;
        if (unitPos < text.size() && (text[unitPos] == u'-' || isBlank(text[unitPos])))
            ++unitPos;
        const auto unit = readUnit(text, unitPos);
        if (!unit || unit->end > to)
            continue;
        const Unit &u = *unit->spelling->unit;
        const double base = amount->quantity.low * u.inBase;
        if (u.family == UnitFamily::Mass)
            return base;
        if (u.family == UnitFamily::Volume)
            return volumeGrams(base, food);
    }
    return std::nullopt;
}

// The size of one of a counted unit when the line writes it: "1 (14-ounce) can", "2 x 400g cans",
// "1 Dose (400 g)".
std::optional<double> writtenSize(const IngredientLine &line, const Food *food)
{
    const QStringView text(line.text);
    if (line.unit && line.unitStart > line.quantityEnd)
        if (const auto size = sizeIn(text, line.quantityEnd, line.unitStart, food))
            return size;
    const qsizetype after = skipBlanks(text, line.unitEnd);
    if (after < text.size() && text[after] == u'(') {
        const qsizetype close = text.indexOf(u')', after);
        if (close > after)
            return sizeIn(text, after + 1, close, food);
    }
    return std::nullopt;
}

std::optional<double> countedGrams(const IngredientLine &line, double amount, const Food *food)
{
    const UnitSpelling *measure = line.measure();
    if (const auto size = writtenSize(line, food))
        return amount * *size;
    const QLatin1StringView id = measure ? measure->unit->id : "piece"_L1;
    if (id == "dozen"_L1)
        return food && food->gramsPer("piece"_L1) ? std::optional(12 * amount * *food->gramsPer("piece"_L1))
                                                   : std::nullopt;
    if (food)
        if (const auto grams = food->gramsPer(id))
            return amount * *grams;
    if (const auto grams = smallMeasureGrams(id))
        return amount * *grams;
    return std::nullopt;
}

} // namespace

std::optional<double> gramsFor(const IngredientLine &line, double amount, const Food *food)
{
    const UnitSpelling *measure = line.measure();
    if (!measure || measure->unit->family == UnitFamily::Counted)
        return countedGrams(line, amount, food);
    const Unit &unit = *measure->unit;
    if (unit.family == UnitFamily::Mass)
        return amount * unit.inBase;
    // A cup or spoon of a food weighs what the survey weighed of it; other volumes go by its density.
    if (food && (unit.id == "cup"_L1 || unit.id == "tbsp"_L1 || unit.id == "tsp"_L1))
        if (const auto grams = food->gramsPer(unit.id))
            return amount * *grams;
    return volumeGrams(amount * unit.inBase, food);
}

std::optional<double> lineGrams(const IngredientLine &line, const Food *food)
{
    if (!line.quantity)
        return std::nullopt;
    const Quantity &q = *line.quantity;
    return gramsFor(line, q.ranged ? (q.low + q.high) / 2 : q.low, food);
}
