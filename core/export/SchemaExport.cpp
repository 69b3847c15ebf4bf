#include "core/export/SchemaExport.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/export/ComputedNutrition.h"
#include "core/formats/CategoryFields.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/RecipeWords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// The ingredient lines and their group headings, as the page listed them.
QStringList ingredientLines(const RecipeParts &parts)
{
    QStringList lines;
    for (const IngredientGroup &group : parts.ingredients) {
        if (!group.heading.isEmpty())
            lines.append(group.heading + QLatin1Char(':'));
        lines += group.notes;
        lines += group.lines;
    }
    return lines;
}

QJsonObject typed(const char *type, const char *key, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("@type"), QLatin1String(type)}, {QLatin1String(key), value}};
}

// A step typed over several lines is one step.
QJsonArray howToSteps(const QStringList &steps)
{
    QJsonArray array;
    for (const QString &step : steps)
        array.append(typed("HowToStep", "text", QString(step).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return array;
}

// The steps, in sections where the recipe names them; the notes as tips after them.
QJsonArray instructions(const RecipeParts &parts)
{
    QJsonArray array;
    for (const StepSection &section : parts.sections) {
        if (section.heading.isEmpty()) {
            for (const QJsonValue &step : howToSteps(section.steps))
                array.append(step);
        } else {
            QJsonObject named = typed("HowToSection", "name", section.heading);
            named.insert(QStringLiteral("itemListElement"), howToSteps(section.steps));
            array.append(named);
        }
    }
    for (const QString &note : parts.notes)
        array.append(typed("HowToTip", "text", note));
    return array;
}

// The facts into the fields other recipe programs read; a fact no field holds stays with the
// description, so that nothing is lost.
void addFacts(QJsonObject &json, const RecipeParts &parts, QStringList &description)
{
    static const char *const timeFields[] = {"prepTime", "cookTime", "totalTime"};
    for (const QString &fact : parts.facts) {
        if (const std::optional<QString> yield = servingsOf(fact);
            yield && !json.contains(QLatin1String("recipeYield"))) {
            json.insert(QStringLiteral("recipeYield"), *yield);
        } else if (const auto time = timeOf(fact);
                   time && !json.contains(QLatin1String(timeFields[int(time->first)]))) {
            json.insert(QLatin1String(timeFields[int(time->first)]), isoDuration(time->second));
        } else if (const QList<NutritionFact> facts = nutritionOf(fact);
                   !facts.isEmpty() && !json.contains(QLatin1String("nutrition"))) {
            QJsonObject nutrition{{QStringLiteral("@type"), QStringLiteral("NutritionInformation")}};
            for (const auto &[name, value] : facts)
                nutrition.insert(name, value);
            json.insert(QStringLiteral("nutrition"), nutrition);
        } else if (const std::optional<double> servings = servingsNumber(fact);
                   servings && !json.contains(QLatin1String("recipeYield"))) {
            json.insert(QStringLiteral("recipeYield"), QString::number(*servings));
        } else {
            description.append(fact);
        }
    }
}

} // namespace

QByteArray schemaRecipeJson(const ExportedRecipe &recipe)
{
    QJsonObject json{
        {QStringLiteral("@context"), QStringLiteral("https://schema.org")},
        {QStringLiteral("@type"), QStringLiteral("Recipe")},
        {QStringLiteral("name"), QString::fromUtf8(recipe.name)},
        {QStringLiteral("author"), QJsonObject{{QStringLiteral("@type"), QStringLiteral("Person")},
                                               {QStringLiteral("name"), QString::fromUtf8(recipe.author)}}},
        {QStringLiteral("inLanguage"), languageCode(fromAnsi(recipe.language))},
    };
    const RecipeParts parts =
        readRecipeParts(QString::fromUtf8(recipe.ingredients), QString::fromUtf8(recipe.preparation));
    json.insert(QStringLiteral("recipeIngredient"), QJsonArray::fromStringList(ingredientLines(parts)));
    json.insert(QStringLiteral("recipeInstructions"), instructions(parts));
    QStringList description = parts.introduction;
    addFacts(json, parts, description);
    if (!description.isEmpty())
        json.insert(QStringLiteral("description"), description.join(QLatin1String("\n\n")));
    if (!parts.source.isEmpty())
        json.insert(QStringLiteral("url"), parts.source);
    if (!json.contains(QLatin1String("nutrition")))
        if (const auto computed = computedNutrition(parts, languageNamed(fromAnsi(recipe.language))))
            json.insert(QStringLiteral("nutrition"), *computed);
    // The labels in English: every reader knows them, and the import matches them in any language.
    const LanguageTexts english;
    const CategoryWords words = categoryWords(english, recipe.dimension, recipe.categories);
    if (!words.labels.isEmpty())
        json.insert(QLatin1String(words.field), QJsonArray::fromStringList(words.labels));
    if (recipe.picture)
        json.insert(QStringLiteral("image"), QStringLiteral("full.jpg"));
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}
