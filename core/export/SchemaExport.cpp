#include "core/export/SchemaExport.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"
#include "core/formats/CategoryFields.h"
#include "core/kitchen/RecipeWords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// Each line of the text, a break at the very end included as a last empty line.
QStringList linesOf(QByteArrayView text)
{
    QStringList lines;
    for (const QByteArray &line : splitLines(text))
        lines.append(QString::fromUtf8(line));
    if (text.endsWith('\r') || text.endsWith('\n'))
        lines.append(QString());
    return lines;
}

// What the import wrote into the text as lines of its own (yield, times, nutrition, source) goes
// back into the fields other recipe programs read; the lines stay in the steps as they are.
void addReadBackFields(QJsonObject &json, const QStringList &lines)
{
    static const char *const timeFields[] = {"prepTime", "cookTime", "totalTime"};
    for (const QString &line : lines) {
        if (const std::optional<QString> yield = servingsOf(line);
            yield && !json.contains(QLatin1String("recipeYield")))
            json.insert(QStringLiteral("recipeYield"), *yield);
        if (const auto time = timeOf(line))
            if (const QLatin1String field(timeFields[int(time->first)]); !json.contains(field))
                json.insert(field, isoDuration(time->second));
        if (const QList<NutritionFact> facts = nutritionOf(line);
            !facts.isEmpty() && !json.contains(QLatin1String("nutrition"))) {
            QJsonObject nutrition{{QStringLiteral("@type"), QStringLiteral("NutritionInformation")}};
            for (const auto &[name, value] : facts)
                nutrition.insert(name, value);
            json.insert(QStringLiteral("nutrition"), nutrition);
        }
        if (const QString address = sourceOf(line); !address.isEmpty())
            json.insert(QStringLiteral("url"), address);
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
        {QStringLiteral("recipeIngredient"), QJsonArray::fromStringList(linesOf(recipe.ingredients))}};
    QJsonArray steps;
    const QStringList lines = linesOf(recipe.preparation);
    for (const QString &line : lines)
        steps.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                 {QStringLiteral("text"), line}});
    json.insert(QStringLiteral("recipeInstructions"), steps);
    addReadBackFields(json, lines);
    // The labels in English: every reader knows them, and the import matches them in any language.
    const LanguageTexts english;
    const CategoryWords words = categoryWords(english, recipe.dimension, recipe.categories);
    if (!words.labels.isEmpty())
        json.insert(QLatin1String(words.field), QJsonArray::fromStringList(words.labels));
    if (recipe.picture)
        json.insert(QStringLiteral("image"), QStringLiteral("full.jpg"));
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}
