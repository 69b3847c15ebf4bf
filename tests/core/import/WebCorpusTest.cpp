/*
 * Runs every saved page of a corpus folder through readImportPath and compares the first recipe
 * with an expected JSON file of the same base name, which holds the title, ingredients, steps and
 * url. Faults are gathered per page instead of stopping the test, then printed after a summary
 * line. Only the share of correct pages is asserted. Pages whose recipe would be filed in every
 * category of dimension 1 are listed for information and do not fail.
 */
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/import/CategoryMatcher.h"
#include "core/import/SourceFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <iostream>

namespace {

const QString kCorpus = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/webcorpus/");

// An entry that is not a string becomes an empty string, and a value that is not an array gives an
// empty list.
QStringList stringsOf(const QJsonValue &value)
{
    QStringList all;
    for (const QJsonValue &entry : value.toArray())
        all.append(entry.toString());
    return all;
}

// The steps of an imported recipe: the preparation after its description, yield and time lines,
// without the lines that name sections.
QStringList stepsOf(const ImportedRecipe &recipe)
{
    QStringList steps;
    for (int line = recipe.detailLines; line < recipe.preparation.size(); ++line)
        if (!recipe.sectionLines.contains(line))
            steps.append(recipe.preparation[line]);
    return steps;
}

// value(i) gives an empty string past the end of either list, so a missing or extra line shows as
// a difference against empty text; only indexes that differ are listed.
QString differences(const QStringList &got, const QStringList &wanted)
{
    QString text;
    for (qsizetype i = 0; i < std::max(got.size(), wanted.size()); ++i)
        if (got.value(i) != wanted.value(i))
            text += QStringLiteral("\n    [%1] got \"%2\"\n        want \"%3\"")
                        .arg(i)
                        .arg(got.value(i), wanted.value(i));
    return text;
}

// Every saved page of the corpus through the file import, compared with what a careful reader takes
// from it: title, ingredient lines, steps and the page's address.
TEST(WebCorpus, SavedPagesComeInRight)
{
    const QStringList pages = QDir(kCorpus).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // This also keeps the percentage printed below from dividing by zero.
    ASSERT_FALSE(pages.isEmpty());
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    int passed = 0;
    QStringList failures, allOnes;
    for (const QString &page : pages) {
        // Drops the five characters of .html to find the expected file.
        const QString name = page.chopped(5);
        const QJsonObject expected =
            QJsonDocument::fromJson(readWholeFile(kCorpus + name + QStringLiteral(".expected.json")))
                .object();
        QString fault;
        try {
            const ImportBatch batch = readImportPath(kCorpus + page);
            // A page that yields no recipe is a failure carrying the batch's problems.
            if (batch.recipes.isEmpty()) {
                fault = QStringLiteral("no recipe: ") + batch.problems.join(QLatin1String("; "));
            } else {
                const ImportedRecipe &recipe = batch.recipes.first();
                if (recipe.name != expected[QLatin1String("title")].toString())
                    fault += QStringLiteral("\n  title \"%1\", want \"%2\"")
                                 .arg(recipe.name, expected[QLatin1String("title")].toString());
                if (const QStringList want = stringsOf(expected[QLatin1String("ingredients")]);
                    recipe.ingredients != want)
                    fault += QStringLiteral("\n  ingredients") + differences(recipe.ingredients, want);
                if (const QStringList want = stringsOf(expected[QLatin1String("steps")]);
                    stepsOf(recipe) != want)
                    fault += QStringLiteral("\n  steps") + differences(stepsOf(recipe), want);
                if (const QString url = expected[QLatin1String("url")].toString(); recipe.address != url)
                    fault += QStringLiteral("\n  url \"%1\", want \"%2\"").arg(recipe.address, url);
                const CategoryMatcher::Category category = matcher.classify(recipe);
                // Dimension 1 with no 0 flag is the same all-ones result that classify gives for
                // an empty word list.
                if (category.dimension == "1" && !category.categories.contains('0'))
                    allOnes.append(name);
            }
        } catch (const Error &error) {
            // A refused page counts as failed, and the loop goes on to the next page.
            fault = QStringLiteral("refused: ") + error.text();
        }
        if (fault.isEmpty())
            ++passed;
        else
            failures.append(name + QStringLiteral(": ") + fault);
    }
    std::cout << "Web corpus: " << passed << " of " << pages.size() << " pages right ("
              << 100 * passed / pages.size() << " %); " << allOnes.size()
              << " land in every category of the first kind: "
              << allOnes.join(QLatin1String(", ")).toStdString() << "\n";
    for (const QString &failure : failures)
        std::cout << failure.toStdString() << "\n";
    // The integer form of passed/pages >= 95 %, with no rounding: 19 of 20 pages pass the check,
    // 18 of 20 do not.
    EXPECT_GE(passed * 100, pages.size() * 95) << "fewer than 95 % of the pages come in right";
}

} // namespace
