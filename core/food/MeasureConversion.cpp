#include "core/food/MeasureConversion.h"

#include "core/common/TextLines.h"
#include "core/food/FoodMatcher.h"
#include "core/food/LineWeight.h"
#include "core/food/OvenTemperature.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/Words.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr double SpoonLimitMillilitres = 30;
constexpr double SmallestWeighedGrams = 2; // a scale reads whole grams; a pinch of spice stays in spoons
constexpr double SmallestUsAmount = 1.0 / 8;

// What a kitchen scale or jug shows: finer steps for small amounts, 900 g for 2 lb.
double kitchenRounded(double value, UnitFamily family)
{
    const double step = value < 1      ? 0.1
                        : value < 10   ? 0.5
                        : value < 50   ? 1
                        : value < 250  ? 5
                        : value < 1000 ? (family == UnitFamily::Mass ? 25 : 10)
                                       : 50;
    return std::max(step, std::round(value / step) * step);
}

template <typename F> std::optional<Quantity> mapped(const Quantity &q, F convert)
{
    const std::optional<double> low = convert(q.low);
    if (!low)
        return std::nullopt;
    Quantity result = q;
    result.low = *low;
    if (q.ranged) {
        const std::optional<double> high = convert(q.high);
        if (!high)
            return std::nullopt;
        result.high = *high;
    }
    return result;
}

const UnitSpelling &spelling(const char *id, Language language)
{
    return spellingIn(unitById(QLatin1StringView(id)), language);
}

// Grams or millilitres in the metric unit that suits them.
Amount metricAmount(Quantity base, UnitFamily family, Language language)
{
    const auto round = [&](double v) { return std::optional(kitchenRounded(v, family)); };
    base = *mapped(base, round);
    const bool large = base.low >= 1000;
    const char *id = family == UnitFamily::Mass ? (large ? "kg" : "g") : (large ? "l" : "ml");
    return {large ? base.scaled(0.001) : base, &spelling(id, language)};
}

bool isSpoon(const Unit &unit)
{
    return unit.id == "tsp"_L1 || unit.id == "tbsp"_L1 || unit.id == "dessertspoon"_L1;
}

std::optional<Amount> toMetric(const IngredientLine &line, const Food *food)
{
    const Unit &unit = *line.unit->unit;
    if (unit.metric)
        return std::nullopt;
    const Quantity &q = *line.quantity;
    const auto grams = [&](double amount) { return gramsFor(line, amount, food); };
    if (unit.family == UnitFamily::Mass)
        return metricAmount(q.scaled(unit.inBase), UnitFamily::Mass, line.language);
    if (unit.family == UnitFamily::Counted) {
        // A stick of butter is a US measure; cans and cloves stay what they are.
        if (unit.id != "stick"_L1)
            return std::nullopt;
        const auto weighed = mapped(q, grams);
        return weighed ? std::optional(metricAmount(*weighed, UnitFamily::Mass, line.language))
                       : std::nullopt;
    }
    const Quantity millilitres = q.scaled(unit.inBase);
    const bool spoon = isSpoon(unit) && millilitres.low < SpoonLimitMillilitres;
    if (food && food->measure != FoodMeasure::Liquid)
        if (const auto weighed = mapped(q, grams))
            if (!spoon || weighed->low >= SmallestWeighedGrams)
                return metricAmount(*weighed, UnitFamily::Mass, line.language);
    if (spoon)
        return std::nullopt;
    return metricAmount(millilitres, UnitFamily::Volume, line.language);
}

// A volume in the US measure that holds it: cups from a quarter cup up, then tablespoons, then
// teaspoons. `per` gives how much of the amount one of each holds.
template <typename Per> Amount usVolume(const Quantity &amount, Per per, Language language)
{
    for (const char *id : {"cup", "tbsp"}) {
        const double one = per(unitById(QLatin1StringView(id)));
        const double threshold = QLatin1StringView(id) == "cup"_L1 ? 0.25 : 0.95;
        if (amount.low / one >= threshold)
            return {amount.scaled(1 / one), &spelling(id, language)};
    }
    return {amount.scaled(1 / per(unitById("tsp"_L1))), &spelling("tsp", language)};
}

Amount usWeight(const Quantity &grams, Language language)
{
    const Unit &pound = unitById("lb"_L1);
    if (grams.low >= pound.inBase * 0.99)
        return {grams.scaled(1 / pound.inBase), &spelling("lb", language)};
    Quantity ounces = grams.scaled(1 / unitById("oz"_L1).inBase);
    if (ounces.low >= 4) { // a scale in ounces shows no eighths
        ounces.low = std::round(ounces.low);
        ounces.high = std::round(ounces.high);
    }
    return {ounces, &spelling("oz", language)};
}

std::optional<Amount> usAmount(const IngredientLine &line, const Food *food)
{
    const Unit &unit = *line.unit->unit;
    if (unit.family == UnitFamily::Counted || (!unit.metric && unit.id != "pound_de"_L1))
        return std::nullopt;
    const Quantity base = line.quantity->scaled(unit.inBase);
    if (unit.family == UnitFamily::Volume)
        return usVolume(
            base, [](const Unit &u) { return u.inBase; }, line.language);
    if (food && food->measure != FoodMeasure::Weighed && food->gramsPer("cup"_L1)) {
        // A dry food or a liquid given by weight goes back to the cup and spoons it is measured in.
        return usVolume(
            base, [&](const Unit &u) { return food->gramsPer(u.id).value_or(u.inBase); }, line.language);
    }
    return usWeight(base, line.language);
}

// A trace of something ("5 mg saffron") stays as written: no cup or spoon measures it.
std::optional<Amount> toUs(const IngredientLine &line, const Food *food)
{
    const std::optional<Amount> amount = usAmount(line, food);
    if (!amount || amount->quantity.low < SmallestUsAmount)
        return std::nullopt;
    return amount;
}

// "1 cup (125 g) flour", "225g/8oz flour": the other measure the author wrote after the unit, in
// brackets or after a slash, replaces the amount when it is the one asked for.
std::optional<QString> statedInstead(const IngredientLine &line, MeasureSystem system)
{
    const QStringView text(line.text);
    const qsizetype open =
        line.unit->unit->family == UnitFamily::Counted || line.quantityStart > line.unitStart ? text.size()
        : line.unitEnd < text.size() && text[line.unitEnd] == u'/'                            ? line.unitEnd
                                                                   : skipBlanks(text, line.unitEnd);
    if (open >= text.size() || (text[open] != u'(' && text[open] != u'/'))
        return std::nullopt;
    const qsizetype start = skipBlanks(text, open + 1);
    const auto amount = readQuantity(text, start);
    if (!amount)
        return std::nullopt;
    const auto unit = readUnit(text, skipBlanks(text, amount->end));
    if (!unit || unit->spelling->unit->family == UnitFamily::Counted ||
        unit->spelling->unit->metric != (system == MeasureSystem::Metric))
        return std::nullopt;
    qsizetype end = unit->end;
    if (text[open] == u'(') {
        if (end >= text.size() || text[end] != u')')
            return std::nullopt;
        ++end;
    }
    QString result = text.left(line.quantityStart).toString();
    result.append(text.mid(start, unit->end - start));
    result.append(text.mid(end));
    return result;
}

// The line with words of size between amount and unit left out when the unit changes: "1 heaping
// tablespoon cocoa" weighs "5.5 g cocoa"; an inner size ("1 (14-ounce) can") stays.
IngredientLine withoutSizeWords(IngredientLine line)
{
    const QStringView between =
        QStringView(line.text).mid(line.quantityEnd, line.unitStart - line.quantityEnd);
    if (line.quantityEnd < line.unitStart &&
        std::none_of(between.begin(), between.end(), [](QChar c) { return c.isDigit(); }))
        line.quantityEnd = line.unitStart;
    return line;
}

} // namespace

QString convertIngredient(const IngredientLine &line, MeasureSystem system, const FoodMatcher &matcher)
{
    if (system == MeasureSystem::AsWritten || line.kind != IngredientLine::Kind::Ingredient ||
        !line.quantity || !line.unit)
        return line.text;
    if (const auto stated = statedInstead(line, system))
        return *stated;
    const Food *food = matcher.match(line);
    const std::optional<Amount> amount =
        system == MeasureSystem::Metric ? toMetric(line, food) : toUs(line, food);
    return amount ? withAmount(withoutSizeWords(line), *amount) : line.text;
}

QString convertLine(const QString &line, MeasureSystem system, Language fallback)
{
    if (system == MeasureSystem::AsWritten)
        return line;
    const IngredientLine parsed = parseIngredientLine(line, fallback);
    if (parsed.quantity && temperatureAt(line, parsed.quantityStart))
        return convertTemperatures(line, system);
    return convertTemperatures(convertIngredient(parsed, system, FoodMatcher::shipped()), system);
}

QString convertText(const QString &text, MeasureSystem system, Language fallback)
{
    if (system == MeasureSystem::AsWritten)
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    forEachLine(text, [&](QStringView line, QStringView lineBreak) {
        result += convertLine(line.toString(), system, fallback);
        result += lineBreak;
    });
    return result;
}
