#include "core/food/LineWeight.h"

#include "core/food/FoodTable.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/Words.h"

#include <algorithm>
#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

// What a pinch, a drop, a knob or a handful weighs whatever it is of.
std::optional<double> smallMeasureGrams(QLatin1StringView unitId)
{
    static constexpr std::array<std::pair<QLatin1StringView, double>, 7> weights{{{"pinch"_L1, 0.4},
                                                                                  {"dash"_L1, 0.6},
                                                                                  {"drop"_L1, 0.05},
                                                                                  {"knifepoint"_L1, 0.5},
                                                                                  {"splash"_L1, 5},
                                                                                  {"knob"_L1, 15},
                                                                                  {"handful"_L1, 30}}};
    for (const auto &[id, grams] : weights)
        if (id == unitId)
            return grams;
    return std::nullopt;
}

// "1 cup mashed banana", "1 Tasse pürierter Kürbis": mashed, a fruit or vegetable fills a cup as water.
bool isMashed(const IngredientLine &line)
{
    for (QStringView word : {u"mashed", u"pureed", u"puréed", u"püriert", u"zerdrückt", u"zerdrückte"})
        if (line.item().contains(word, Qt::CaseInsensitive))
            return true;
    return false;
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

// Whether a word of the text, letters and hyphens, is one the test accepts.
template <typename Test> bool anyWord(QStringView text, Test accepts)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = i;
        while (i < text.size() && (text[i].isLetter() || text[i] == u'-'))
            ++i;
        if (start == i)
            ++i;
        else if (accepts(text.mid(start, i - start)))
            return true;
    }
    return false;
}

bool saysEach(QStringView text)
{
    return anyWord(text, [](QStringView word) {
        return equalsAny(word, {u"each", u"apiece", u"je", u"jeweils", u"à"});
    });
}

// A mass or volume written right after the unit, in brackets or after a slash: "1 cup (125 g) flour",
// "1 Tasse/125 g Mehl", "1 Dose (400 g) Tomaten".
std::optional<double> sizeAfterUnit(const IngredientLine &line, const Food *food)
{
    constexpr qsizetype LongestSize = 16;
    const QStringView text(line.text);
    const qsizetype after = skipBlanks(text, std::max(line.unitEnd, line.quantityEnd));
    if (after >= text.size())
        return std::nullopt;
    if (text[after] == u'/')
        return sizeIn(text, after + 1, std::min(text.size(), after + 1 + LongestSize), food);
    const qsizetype close = text[after] == u'(' ? text.indexOf(u')', after) : -1;
    return close > after ? sizeIn(text, after + 1, close, food) : std::nullopt;
}

// The size of one of a counted unit when the line writes it: "1 (14-ounce) can", "2 x 400g cans",
// "1 Dose (400 g)", "4 salmon fillets (6 oz each)", "4 Lachsfilets à 150 g"; a weight in brackets after
// the item is the whole amount's: "2 chicken breasts (about 1 1/2 lbs)".
std::optional<double> writtenSize(const IngredientLine &line, double amount, const Food *food)
{
    const QStringView text(line.text);
    if (line.unit && line.unitStart > line.quantityEnd)
        if (const auto size = sizeIn(text, line.quantityEnd, line.unitStart, food))
            return size;
    const qsizetype after = skipBlanks(text, std::max(line.unitEnd, line.quantityEnd));
    if (after < text.size() && (text[after] == u'(' || text[after] == u'/'))
        return sizeAfterUnit(line, food);
    const qsizetype later = text.indexOf(u'(', after);
    const qsizetype each = text.indexOf(u" à ", after);
    if (each >= 0 && (later < 0 || each < later))
        return sizeIn(text, each + 3, text.size(), food);
    const qsizetype close = later < 0 ? -1 : text.indexOf(u')', later);
    if (close < 0 || amount <= 0)
        return std::nullopt;
    const auto size = sizeIn(text, later + 1, close, food);
    if (!size || saysEach(text.mid(later, close - later)))
        return size;
    return *size / amount;
}

// The size the line gives its pieces, "small" or "large"; none for medium ones.
std::optional<QLatin1StringView> sizeWord(const IngredientLine &line)
{
    const QStringView text = QStringView(line.text).mid(line.quantityEnd);
    if (anyWord(text, [](QStringView word) {
            return word.startsWith(u"small", Qt::CaseInsensitive) ||
                   word.startsWith(u"klein", Qt::CaseInsensitive);
        }))
        return "small"_L1;
    if (anyWord(text, [](QStringView word) {
            return equalsAny(word, {u"large", u"big", u"extra-large", u"jumbo", u"große", u"großen",
                                    u"großer", u"groß", u"grosse", u"grossen", u"grosser"});
        }))
        return "large"_L1;
    return std::nullopt;
}

// How much a small or large piece weighs against a medium one where the survey weighed no such size.
constexpr double SmallPiece = 0.7;
constexpr double LargePiece = 1.4;

std::optional<double> pieceGrams(const IngredientLine &line, const Food &food)
{
    const std::optional<double> piece = food.gramsPer("piece"_L1);
    const std::optional<QLatin1StringView> size = sizeWord(line);
    if (!size)
        return piece;
    if (const auto sized = food.gramsPer(*size))
        return sized;
    return piece ? std::optional(*piece * (*size == "small"_L1 ? SmallPiece : LargePiece)) : std::nullopt;
}

std::optional<double> countedGrams(const IngredientLine &line, double amount, const Food *food)
{
    const UnitSpelling *measure = line.measure();
    if (const auto size = writtenSize(line, amount, food))
        return amount * *size;
    const QLatin1StringView id = measure ? measure->unit->id : "piece"_L1;
    if (id == "dozen"_L1 || id == "piece"_L1) {
        const std::optional<double> piece = food ? pieceGrams(line, *food) : std::nullopt;
        return piece ? std::optional(amount * *piece * (id == "dozen"_L1 ? 12 : 1)) : std::nullopt;
    }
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
    // "1 cup (125 g) flour": the author's own weight of the written amount.
    if (const auto stated = sizeAfterUnit(line, food); stated && line.quantity && line.quantity->low > 0)
        return *stated * amount / line.quantity->low;
    if (food && food->measure == FoodMeasure::Weighed && isMashed(line))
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
