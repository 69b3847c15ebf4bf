/*
 * Turns the tab-separated food table into Food records and answers weight questions about one
 * food. read splits the text into lines, skips lines starting with '#' and lines with fewer than
 * five tab fields, and hands each remaining line to readFood. readFood maps the columns in order:
 * number, measure letter, English and German names separated by ';', unit weights as "unit=grams"
 * pairs separated by ',', then nutrients per 100 g. shipped reads the built-in resource once, on
 * first use, and throws Error when it cannot be opened.
 */
#include "core/food/FoodTable.h"

#include "core/common/Error.h"

#include <QFile>

namespace {

constexpr qsizetype NamesColumns = 5;

FoodMeasure measureNamed(QStringView letter)
{
    // "d" gives Dry and "l" gives Liquid; any other letter, an empty one included, gives Weighed.
    return letter == u"d" ? FoodMeasure::Dry : letter == u"l" ? FoodMeasure::Liquid : FoodMeasure::Weighed;
}

QStringList names(QStringView field)
{
    QStringList result;
    for (QStringView name : field.split(u';', Qt::SkipEmptyParts))
        result.append(name.toString());
    return result;
}

std::vector<std::pair<QString, double>> weights(QStringView field)
{
    std::vector<std::pair<QString, double>> result;
    for (QStringView pair : field.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        // A pair with no '=', or with nothing before it, is dropped; a weight that does not parse
        // reads as 0.
        if (equals > 0)
            result.emplace_back(pair.left(equals).toString(), pair.mid(equals + 1).toDouble());
    }
    return result;
}

Food readFood(const QList<QStringView> &fields)
{
    Food food;
    food.number = fields[0].toString();
    food.measure = measureNamed(fields[1]);
    food.english = names(fields[2]);
    food.german = names(fields[3]);
    food.gramsPerUnit = weights(fields[4]);
    // Nutrient columns the line lacks keep their 0, and columns beyond per100g's size are ignored.
    for (size_t i = 0; i < food.per100g.size() && NamesColumns + qsizetype(i) < fields.size(); ++i)
        food.per100g[i] = fields[NamesColumns + qsizetype(i)].toDouble();
    return food;
}

} // namespace

std::optional<double> Food::gramsPer(QLatin1StringView unitId) const
{
    for (const auto &[unit, grams] : gramsPerUnit)
        if (unit == unitId)
            return grams;
    return std::nullopt;
}

std::optional<double> Food::gramsPerMillilitre() const
{
    using namespace Qt::Literals::StringLiterals;
    // The cup is tried first, then the spoons, taking a cup as 240 ml, a tablespoon as 15 ml and a
    // teaspoon as 5 ml; a cup weighing 120 g gives 0.5 g per millilitre.
    if (const auto cup = gramsPer("cup"_L1))
        return *cup / 240;
    if (const auto tbsp = gramsPer("tbsp"_L1))
        return *tbsp / 15;
    if (const auto tsp = gramsPer("tsp"_L1))
        return *tsp / 5;
    if (measure == FoodMeasure::Liquid)
        return 1.0; // water, wine, spirits: the survey weighs no cup of them
    return std::nullopt;
}

FoodTable FoodTable::read(QStringView text)
{
    FoodTable table;
    for (QStringView line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() >= NamesColumns)
            table.m_foods.push_back(readFood(fields));
    }
    return table;
}

const FoodTable &FoodTable::shipped()
{
    static const FoodTable table = [] {
        QFile file(QStringLiteral(":/food/foods.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The built-in food table is missing."));
        return read(QString::fromUtf8(file.readAll()));
    }();
    return table;
}
