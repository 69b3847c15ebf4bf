/*
 * Builds a schema.org Recipe as a JsonMembers list and writes it with indentedJson.
 * readRecipeParts splits the stored ingredient and preparation texts. The ingredient lines, the
 * steps and the notes each go to their own fields, and addFacts sends each fact to the first free
 * field that takes it, leaving the rest in the description. The writer orders members by key and
 * keeps the last of two equal keys, so the member() checks stop a later fact from replacing an
 * earlier one.
 */
#include "core/export/SchemaExport.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/export/ComputedNutrition.h"
#include "core/export/IndentedJson.h"
#include "core/formats/CategoryFields.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/RecipeWords.h"

#include <QLocale>

namespace {

// The ingredient lines and their group headings, as the page listed them.
QStringList ingredientLines(const RecipeParts &parts)
{
    QStringList lines;
    for (const IngredientGroup &group : parts.ingredients) {
        // A heading becomes a line of its own ending in ':', followed by the group's notes and
        // then its lines.
        if (!group.heading.isEmpty())
            lines.append(group.heading + QLatin1Char(':'));
        lines += group.notes;
        lines += group.lines;
    }
    return lines;
}

JsonValue stringList(const QStringList &texts)
{
    JsonList list;
    list.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        list.push_back({text});
    return {std::move(list)};
}

JsonMembers typed(const char *type, const char *key, JsonValue value)
{
    // Gives the two-member object {"@type": type, key: value}.
    return {{QStringLiteral("@type"), {QLatin1String(type)}}, {QLatin1String(key), std::move(value)}};
}

// A step typed over several lines is one step.
JsonList howToSteps(const QStringList &steps)
{
    JsonList list;
    for (const QString &step : steps)
        list.push_back(
            {typed("HowToStep", "text", {QString(step).replace(QLatin1Char('\n'), QLatin1Char(' '))})});
    return list;
}

// The steps, in sections where the recipe names them; the notes as tips after them.
JsonList instructions(const RecipeParts &parts)
{
    JsonList list;
    for (const StepSection &section : parts.sections) {
        // Steps without a heading go straight into the list; steps with one are wrapped in a
        // HowToSection that holds them under itemListElement.
        if (section.heading.isEmpty()) {
            for (JsonValue &step : howToSteps(section.steps))
                list.push_back(std::move(step));
        } else {
            JsonMembers named = typed("HowToSection", "name", {section.heading});
            named.push_back({QStringLiteral("itemListElement"), {howToSteps(section.steps)}});
            list.push_back({std::move(named)});
        }
    }
    for (const QString &note : parts.notes)
        list.push_back({typed("HowToTip", "text", {note})});
    return list;
}

// The facts into the fields other recipe programs read; a fact no field holds stays with the
// description, so that nothing is lost.
void addFacts(JsonMembers &json, const RecipeParts &parts, QStringList &description)
{
    static const char *const timeFields[] = {"prepTime", "cookTime", "totalTime"};
    // The tests run in a fixed order: yield text, time, nutrition, then a bare servings number. A
    // fact whose field is already filled falls through to the later tests and ends in the
    // description if none of them takes it.
    for (const QString &fact : parts.facts) {
        if (const std::optional<QString> yield = servingsOf(fact);
            yield && !member(json, QLatin1String("recipeYield"))) {
            json.push_back({QStringLiteral("recipeYield"), {*yield}});
        } else if (const auto time = timeOf(fact);
                   time && !member(json, QLatin1String(timeFields[int(time->first)]))) {
            json.push_back({QLatin1String(timeFields[int(time->first)]), {isoDuration(time->second)}});
        } else if (const QList<NutritionFact> facts = nutritionOf(fact);
                   !facts.isEmpty() && !member(json, QLatin1String("nutrition"))) {
            JsonMembers nutrition{{QStringLiteral("@type"), {QStringLiteral("NutritionInformation")}}};
            for (const auto &[name, value] : facts)
                nutrition.push_back({name, {value}});
            json.push_back({QStringLiteral("nutrition"), {std::move(nutrition)}});
        } else if (const std::optional<double> servings = servingsNumber(fact);
                   servings && !member(json, QLatin1String("recipeYield"))) {
            // The number is written through QString::number, so 4.0 becomes "4".
            json.push_back({QStringLiteral("recipeYield"), {QString::number(*servings)}});
        } else {
            description.append(fact);
        }
    }
}

} // namespace

QByteArray schemaRecipeJson(const ExportedRecipe &recipe)
{
    JsonMembers json{
        {QStringLiteral("@context"), {QStringLiteral("https://schema.org")}},
        {QStringLiteral("@type"), {QStringLiteral("Recipe")}},
        {QStringLiteral("name"), {QString::fromUtf8(recipe.name)}},
        {QStringLiteral("author"),
         {JsonMembers{{QStringLiteral("@type"), {QStringLiteral("Person")}},
                      {QStringLiteral("name"), {QString::fromUtf8(recipe.author)}}}}},
        {QStringLiteral("inLanguage"), {languageCode(fromAnsi(recipe.language))}},
    };
    const RecipeParts parts =
        readRecipeParts(QString::fromUtf8(recipe.ingredients), QString::fromUtf8(recipe.preparation));
    json.push_back({QStringLiteral("recipeIngredient"), stringList(ingredientLines(parts))});
    json.push_back({QStringLiteral("recipeInstructions"), {instructions(parts)}});
    // The introduction paragraphs start the description, facts that no field took are added after
    // them, and all are joined with blank lines.
    QStringList description = parts.introduction;
    addFacts(json, parts, description);
    if (!description.isEmpty())
        json.push_back({QStringLiteral("description"), {description.join(QLatin1String("\n\n"))}});
    if (!parts.source.isEmpty())
        json.push_back({QStringLiteral("url"), {parts.source}});
    // Computed nutrition is only a fallback, added when no fact of the recipe gave nutrition.
    if (!member(json, QLatin1String("nutrition")))
        if (auto computed = computedNutrition(parts, languageNamed(fromAnsi(recipe.language))))
            json.push_back({QStringLiteral("nutrition"), {std::move(*computed)}});
    // The labels in English: every reader knows them, and the import matches them in any language.
    const LanguageTexts english;
    // The labels are looked up under the recipe's dimension and the field to write them in comes
    // back with them; when no label results, the field is left out.
    const CategoryWords words = categoryWords(english, recipe.dimension, recipe.categories);
    if (!words.labels.isEmpty())
        json.push_back({QLatin1String(words.field), stringList(words.labels)});
    // The image names the picture file that the folder export writes beside recipe.json.
    if (recipe.picture)
        json.push_back({QStringLiteral("image"), {QStringLiteral("full.jpg")}});
    return indentedJson(json);
}
