#include "core/import/MealMaster.h"

#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"
#include "core/import/ImportLimits.h"
#include "core/import/TextLanguage.h"
#include "core/kitchen/RecipeWords.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Column layout of an ingredient: quantity in 0-6, unit in 8-9, the item from 11 on; a second
// column starts at 41.
constexpr int kUnitColumn = 8;
constexpr int kItemColumn = 11;
constexpr int kSecondColumn = 41;

QString decoded(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? fromAnsi(bytes) : text;
}

bool isFrame(const QString &line)
{
    return line.startsWith(QLatin1String("MMMMM")) || line.startsWith(QLatin1String("-----"));
}

bool isHeader(const QString &line)
{
    return isFrame(line) && line.contains(QLatin1String("Meal-Master"), Qt::CaseInsensitive);
}

bool isEnd(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed == QLatin1String("MMMMM") || trimmed == QLatin1String("-----");
}

// "MMMMM-----FOR THE CRUST-----" or "-----SAUCE-----": the heading's text.
QString sectionHeading(const QString &line)
{
    if (!isFrame(line))
        return {};
    QString text = line;
    while (text.startsWith(QLatin1Char('M')))
        text.remove(0, 1);
    const QString heading = text.remove(QLatin1Char('-')).trimmed();
    return heading;
}

// The field after "Title:" and the like, when the line is that field.
std::optional<QString> field(const QString &line, QLatin1String name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(name, Qt::CaseInsensitive) || trimmed.size() <= name.size() ||
        trimmed.at(name.size()) != QLatin1Char(':'))
        return std::nullopt;
    return trimmed.mid(name.size() + 1).trimmed();
}

bool isQuantityChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('.') ||
           c == QLatin1Char('-') || c == QLatin1Char(',');
}

// One column of the fixed layout: a quantity of digits and fractions, a unit of up to two letters.
bool isIngredientColumn(QStringView column)
{
    if (column.trimmed().isEmpty())
        return false;
    const QStringView padded = column;
    for (int i = 0; i < std::min<qsizetype>(7, padded.size()); ++i)
        if (!isQuantityChar(padded[i]))
            return false;
    if (padded.size() > 7 && padded[7] != QLatin1Char(' '))
        return false;
    for (int i = kUnitColumn; i < std::min<qsizetype>(kItemColumn - 1, padded.size()); ++i)
        if (!padded[i].isLetter() && padded[i] != QLatin1Char(' '))
            return false;
    return padded.size() <= kItemColumn - 1 || padded[kItemColumn - 1] == QLatin1Char(' ');
}

// The units of the format's unit column, by their codes (letter case counts: "T" is a tablespoon,
// "t" a teaspoon), as ingredient lines elsewhere write them in English and in German: singular and
// plural. The codes for "each" and "per serving" stand for no unit.
struct UnitCode {
    const char *code, *one, *more, *eins, *mehr;
};
constexpr UnitCode kUnitCodes[] = {
    {"x", "", "", "", ""},
    {"ea", "", "", "", ""},
    {"t", "tsp", "tsp", "TL", "TL"},
    {"ts", "tsp", "tsp", "TL", "TL"},
    {"T", "tbsp", "tbsp", "EL", "EL"},
    {"tb", "tbsp", "tbsp", "EL", "EL"},
    {"fl", "fl oz", "fl oz", "fl oz", "fl oz"},
    {"c", "cup", "cups", "Tasse", "Tassen"},
    {"pt", "pt", "pt", "pt", "pt"},
    {"qt", "qt", "qt", "qt", "qt"},
    {"ga", "gal", "gal", "gal", "gal"},
    {"oz", "oz", "oz", "oz", "oz"},
    {"lb", "lb", "lb", "lb", "lb"},
    {"ml", "ml", "ml", "ml", "ml"},
    {"cb", "ml", "ml", "ml", "ml"},
    {"cl", "cl", "cl", "cl", "cl"},
    {"dl", "dl", "dl", "dl", "dl"},
    {"l", "l", "l", "l", "l"},
    {"mg", "mg", "mg", "mg", "mg"},
    {"cg", "cg", "cg", "cg", "cg"},
    {"dg", "dg", "dg", "dg", "dg"},
    {"g", "g", "g", "g", "g"},
    {"kg", "kg", "kg", "kg", "kg"},
    {"pn", "pinch", "pinches", "Prise", "Prisen"},
    {"dr", "drop", "drops", "Tropfen", "Tropfen"},
    {"ds", "dash", "dashes", "Spritzer", "Spritzer"},
    {"sm", "small", "small", "kleine", "kleine"},
    {"md", "medium", "medium", "mittelgroße", "mittelgroße"},
    {"lg", "large", "large", "große", "große"},
    {"cn", "can", "cans", "Dose", "Dosen"},
    {"pk", "package", "packages", "Packung", "Packungen"},
    {"ct", "carton", "cartons", "Karton", "Kartons"},
    {"bn", "bunch", "bunches", "Bund", "Bund"},
    {"sl", "slice", "slices", "Scheibe", "Scheiben"},
};

// The unit a code stands for, for that quantity, in the recipe's language; a code the format does
// not know stays as written.
QString unitOf(const QString &code, const QString &quantity, bool german)
{
    static const QRegularExpression one(QStringLiteral("^(?:1|\\d+/\\d+|0?[.,]\\d+)?$"));
    for (const UnitCode &unit : kUnitCodes)
        if (code == QLatin1String(unit.code)) {
            const bool single = one.match(quantity).hasMatch();
            return QString::fromUtf8(german ? (single ? unit.eins : unit.mehr)
                                            : (single ? unit.one : unit.more));
        }
    return code;
}

// "Zwiebeln; gehackt": the format's separator of how an item is prepared, written as lines elsewhere
// write it.
QString itemText(QStringView item)
{
    return item.trimmed().toString().replace(QLatin1String("; "), QLatin1String(", "));
}

// One line of the ingredient list as the columns give it; the unit is put into words once the
// recipe's language is known.
struct IngredientColumns {
    QString quantity, unitCode, item; // a heading has only its item
};

IngredientColumns columnsOf(QStringView column)
{
    return {column.first(std::min<qsizetype>(7, column.size())).trimmed().toString(),
            column.size() > kUnitColumn ? column.mid(kUnitColumn, 2).trimmed().toString() : QString(),
            column.size() > kItemColumn ? itemText(column.mid(kItemColumn)) : QString()};
}

QString ingredientText(const IngredientColumns &columns, bool german)
{
    QStringList parts;
    for (const QString &part :
         {columns.quantity, unitOf(columns.unitCode, columns.quantity, german), columns.item})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

class RecipeBuilder {
public:
    explicit RecipeBuilder(const QString &source) { m_recipe.source = source; }

    void addLine(const QString &line)
    {
        if (m_stage == Stage::Header) {
            if (const auto title = field(line, QLatin1String("Title")))
                m_recipe.name = *title;
            else if (const auto categories = field(line, QLatin1String("Categories")))
                addCategories(*categories);
            else if (const auto yield = field(line, QLatin1String("Yield")))
                m_yield = *yield;
            else if (const auto servings = field(line, QLatin1String("Servings")))
                m_yield = *servings;
            else if (!line.trimmed().isEmpty() && !m_recipe.name.isEmpty())
                m_stage = Stage::Ingredients;
            if (m_stage == Stage::Header)
                return;
        }
        if (m_stage == Stage::Ingredients) {
            if (line.trimmed().isEmpty()) {
                endBlock();
                return;
            }
            if (const QString heading = sectionHeading(line); isFrame(line)) {
                endBlock();
                if (!heading.isEmpty())
                    m_ingredients.append({{}, {}, heading});
                return;
            }
            if (isIngredientColumn(line)) {
                addIngredientLine(line);
                return;
            }
            endBlock();
            m_stage = Stage::Directions;
        }
        addDirection(line);
    }

    ImportedRecipe finish()
    {
        endBlock();
        if (!m_paragraph.isEmpty())
            m_directions.append(m_paragraph.join(QLatin1Char(' ')));
        if (const QString line = yieldLine(m_yield, QString()); !line.isEmpty())
            m_recipe.preparation.append(line);
        m_recipe.detailLines = int(m_recipe.preparation.size());
        m_recipe.preparation += m_directions;
        // The format declares no language: the text tells it, and the units are written in it.
        QStringList items;
        for (const IngredientColumns &columns : std::as_const(m_ingredients))
            items.append(columns.item);
        m_recipe.language = languageOfText(items + m_recipe.preparation);
        const bool german = m_recipe.language == QLatin1String("de");
        for (const IngredientColumns &columns : std::as_const(m_ingredients))
            m_recipe.ingredients.append(ingredientText(columns, german));
        return std::move(m_recipe);
    }

private:
    enum class Stage { Header, Ingredients, Directions };

    void addCategories(const QString &categories)
    {
        for (const QString &category : categories.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (category.trimmed().compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
                m_recipe.categories.append(category.trimmed());
    }

    void addIngredient(QStringView column)
    {
        IngredientColumns columns = columnsOf(column);
        if (columns.quantity.isEmpty() && columns.unitCode.isEmpty() && columns.item.isEmpty())
            return;
        // An item starting with '-' continues the ingredient above it.
        if (columns.item.startsWith(QLatin1Char('-')) && column[kItemColumn] == QLatin1Char('-') &&
            !m_ingredients.isEmpty() && columns.quantity.isEmpty() && columns.unitCode.isEmpty())
            m_ingredients.last().item += QLatin1Char(' ') + itemText(column.mid(kItemColumn + 1));
        else
            m_ingredients.append(std::move(columns));
    }

    // A block of two columns lists the left column top to bottom, then the right one; so the
    // right column's lines wait for the block's end.
    void addIngredientLine(const QString &line)
    {
        const QStringView view(line);
        if (line.size() > kSecondColumn && isIngredientColumn(view.mid(kSecondColumn)) &&
            view.mid(kSecondColumn - 2, 2).trimmed().isEmpty()) {
            addIngredient(view.first(kSecondColumn));
            m_rightColumn.append(line.mid(kSecondColumn));
        } else {
            addIngredient(view);
        }
    }

    void endBlock()
    {
        for (const QString &column : std::as_const(m_rightColumn))
            addIngredient(column);
        m_rightColumn.clear();
    }

    void addDirection(const QString &line)
    {
        const QString text = line.trimmed();
        // Numbered steps start a line of their own; other lines were wrapped by the program.
        const bool numbered = text.size() > 1 && text.at(0).isDigit() &&
                              (text.at(1) == QLatin1Char('.') || text.at(1) == QLatin1Char(')'));
        if ((text.isEmpty() || numbered) && !m_paragraph.isEmpty()) {
            m_directions.append(m_paragraph.join(QLatin1Char(' ')));
            m_paragraph.clear();
        }
        if (!text.isEmpty())
            m_paragraph.append(text);
    }

    ImportedRecipe m_recipe;
    Stage m_stage = Stage::Header;
    QString m_yield;
    QStringList m_directions, m_paragraph;
    QStringList m_rightColumn; // of the ingredient block being read
    QList<IngredientColumns> m_ingredients;
};

} // namespace

ImportBatch readMealMaster(QByteArrayView bytes, qint64 limit, const QString &source)
{
    checkImportSize(bytes, limit, source);
    ImportBatch batch;
    std::optional<RecipeBuilder> current;
    int started = 0;
    for (const QString &line : splitTextLines(decoded(bytes))) {
        if (isHeader(line)) {
            if (current)
                batch.problems.append(QCoreApplication::translate(
                                          "MealMaster", "%1: recipe %2 has no end line and was left out.")
                                          .arg(source)
                                          .arg(started));
            current.emplace(source);
            ++started;
        } else if (current && isEnd(line)) {
            ImportedRecipe recipe = current->finish();
            current.reset();
            if (recipe.name.isEmpty())
                batch.problems.append(
                    QCoreApplication::translate("MealMaster", "%1: recipe %2 has no title and was left out.")
                        .arg(source)
                        .arg(started));
            else
                batch.recipes.append(std::move(recipe));
        } else if (current) {
            current->addLine(line);
        }
    }
    if (current)
        batch.problems.append(
            QCoreApplication::translate("MealMaster", "%1: recipe %2 has no end line and was left out.")
                .arg(source)
                .arg(started));
    if (started == 0)
        batch.problems.append(
            QCoreApplication::translate("MealMaster", "%1 holds no MealMaster recipe.").arg(source));
    return batch;
}
