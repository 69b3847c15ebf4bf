/*
 * Checks the round trip between an imported recipe and its stored texts. importedParts and
 * addIngredientParts split a recipe into introduction, facts, headed step sections, ingredient
 * groups, notes and source. preparationText writes those parts as text in a language, and
 * readRecipeParts must read the same parts back. Recipes come from every importable file in the
 * webcorpus and fixtures folders via readImportPath. Each corpus page has a sibling .expected.json
 * listing its steps. Failures print both layouts through describe so the differing part shows.
 */
#include "core/import/ImportedParts.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/import/SourceFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// SAFFIN_SOURCE_DIR is pasted as a string literal; the trailing slash lets folder names be
// appended directly.
const QString kSources = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/");

// Builds a failure message only: one line per part, items joined by " | ", step sections tagged
// with [heading] and ingredient groups with {heading}.
QString describe(const RecipeParts &parts)
{
    QString text = QStringLiteral("intro: ") + parts.introduction.join(QLatin1String(" | ")) +
                   QStringLiteral("\nfacts: ") + parts.facts.join(QLatin1String(" | "));
    for (const StepSection &section : parts.sections)
        text += QStringLiteral("\n[") + section.heading + QStringLiteral("] ") +
                section.steps.join(QLatin1String(" | "));
    for (const IngredientGroup &group : parts.ingredients)
        text += QStringLiteral("\n{") + group.heading + QStringLiteral("} ") +
                group.lines.join(QLatin1String(" | ")) + QStringLiteral(" notes ") +
                group.notes.join(QLatin1String(" | "));
    return text + QStringLiteral("\nnotes: ") + parts.notes.join(QLatin1String(" | ")) +
           QStringLiteral("\nsource: ") + parts.source;
}

// Every recipe every reader takes from the corpus of saved pages and files.
QList<ImportedRecipe> corpusRecipes()
{
    QList<ImportedRecipe> recipes;
    for (const QString &folder : {QStringLiteral("webcorpus/"), QStringLiteral("fixtures/")})
        for (const QFileInfo &file : QDir(kSources + folder).entryInfoList(QDir::Files, QDir::Name)) {
            // Skipping .json keeps the .expected.json files, which the next test reads as answers,
            // from being imported as recipes. .md and .py files are skipped too.
            if (file.suffix() == QLatin1String("json") || file.suffix() == QLatin1String("md") ||
                file.suffix() == QLatin1String("py"))
                continue;
            // A file that any reader rejects with Error is dropped, so the corpus contributes only
            // what imports.
            try {
                recipes += readImportPath(file.filePath()).recipes;
            } catch (const Error &) {
            }
        }
    return recipes;
}

// Reading what the import writes gives back the parts the import had, in either language.
TEST(ImportedParts, TheStoredTextsReadBackAsTheImportedParts)
{
    // The lower bound keeps a missing or emptied corpus from passing with nothing checked.
    const QList<ImportedRecipe> recipes = corpusRecipes();
    ASSERT_GT(recipes.size(), 150);
    int withSections = 0, withIntroduction = 0, withFacts = 0;
    for (const ImportedRecipe &recipe : recipes) {
        // Joined with CRLF, the same form readRecipeParts receives below, so both sides see
        // identical ingredient text.
        const QString ingredients = recipe.ingredients.join(QLatin1String("\r\n"));
        RecipeParts parts = importedParts(recipe);
        addIngredientParts(parts, ingredients);
        // Each bool adds 0 or 1. A recipe counts as sectioned only with more than one section,
        // since a single untitled section is the plain case.
        withSections += parts.sections.size() > 1;
        withIntroduction += !parts.introduction.isEmpty();
        withFacts += !parts.facts.isEmpty();
        // Writing in both English and German and demanding the same parts means readRecipeParts
        // must recognise the labels of either language.
        for (const char *language : {"en", "de"}) {
            const RecipeParts read =
                readRecipeParts(ingredients, preparationText(parts, QLatin1String(language)));
            EXPECT_EQ(read, parts) << recipe.source.toStdString() << "\nwritten:\n"
                                   << describe(parts).toStdString() << "\nread:\n"
                                   << describe(read).toStdString();
        }
    }
    // The corpus has the shapes the layout is for.
    EXPECT_GT(withSections, 5);
    EXPECT_GT(withIntroduction, 50);
    EXPECT_GT(withFacts, 50);
}

// The steps of the stored text are the page's steps: no description, yield, time or source among them.
TEST(ImportedParts, TheStepsAreThePagesSteps)
{
    const QString corpus = kSources + QStringLiteral("webcorpus/");
    int right = 0, pages = 0;
    QStringList wrong;
    for (const QString &page : QDir(corpus).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        // The answer file name drops the five characters ".html" and adds ".expected.json", so
        // soup.html is checked against soup.expected.json.
        const QJsonObject expected = QJsonDocument::fromJson(readWholeFile(corpus + page.chopped(5) +
                                                                           QStringLiteral(".expected.json")))
                                         .object();
        QStringList want;
        for (const QJsonValue &step : expected[QLatin1String("steps")].toArray())
            want.append(step.toString().simplified());
        const ImportBatch batch = readImportPath(corpus + page);
        ++pages;
        // A page that yields no recipe still counts in pages, so it lowers the rate.
        if (batch.recipes.isEmpty())
            continue;
        const ImportedRecipe &recipe = batch.recipes.first();
        const RecipeParts parts = readRecipeParts(recipe.ingredients.join(QLatin1String("\r\n")),
                                                  preparationText(importedParts(recipe), recipe.language));
        if (parts.steps() == want)
            ++right;
        else
            wrong.append(page);
        EXPECT_EQ(parts.source, recipe.address) << page.toStdString();
    }
    // Integer form of "at least 95 percent right": with 40 pages, right * 100 must reach 3800, so
    // 38 pages must match. The wrong pages are listed on failure.
    EXPECT_GE(right * 100, pages * 95) << wrong.join(QLatin1String(", ")).toStdString();
}

// A recipe card with headed steps and a notes block: every part lands in its place.
TEST(ImportedParts, ARecipeCardGivesEveryPart)
{
    const ImportBatch batch = readImportPath(kSources + QStringLiteral("fixtures/card-with-notes.html"));
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &recipe = batch.recipes.first();
    EXPECT_EQ(recipe.notes, (QStringList{QStringLiteral("Use a dark soy sauce for a deeper colour."),
                                         QStringLiteral("Dry sherry works in place of rice wine.")}));
    const RecipeParts parts = readRecipeParts(recipe.ingredients.join(QLatin1String("\r\n")),
                                              preparationText(importedParts(recipe), recipe.language));
    EXPECT_EQ(parts.introduction,
              QStringList{QStringLiteral(
                  "Aromatic, smoky, savoury pork with a glossy honey glaze, ready in under an hour.")});
    // Yield, each time and the nutrition line are expected as facts, in this order, not as steps.
    EXPECT_EQ(parts.facts, (QStringList{QStringLiteral("Serves 3"), QStringLiteral("Preparation: 5 min"),
                                        QStringLiteral("Cooking: 35 min"), QStringLiteral("Total: 40 min"),
                                        QStringLiteral("Per serving: 419 kcal, fat 18 g, protein 34 g")}));
    // servings() is expected to take 3 from the "Serves 3" fact.
    EXPECT_EQ(parts.servings(), 3);
    ASSERT_EQ(parts.sections.size(), 3);
    EXPECT_EQ(parts.sections[2].heading, QStringLiteral("Roast & brush"));
    EXPECT_EQ(parts.steps().size(), 6);
    // The notes written into the stored text must read back equal to the recipe's own notes.
    EXPECT_EQ(parts.notes, recipe.notes);
    EXPECT_EQ(parts.source, QStringLiteral("https://pork-pantry.example/sticky-char-siu/"));
}

} // namespace
