/*
 * Scores the metric converter and the nutrition estimator against figures that recipe authors
 * wrote, read from two files under the source tree. The first file is a TSV of ingredient lines
 * with stated weights, and the second groups recipes with stated calories per serving. fixture
 * loads a file as text, recipes() cuts the second file into Recipe records, and within() is the
 * one relative tolerance check that both tests share. Each miss is printed with what the code
 * produced, so a falling share can be traced back to the lines that caused it.
 */
#include "core/food/MeasureConversion.h"
#include "core/food/NutritionEstimate.h"
#include "core/kitchen/IngredientLine.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

// How close the metric weights and the computed calories come to what recipe authors state, on lines
// and recipes written the way real pages write them. Each test reports its share and every miss, and
// fails when the share falls below the floor it has reached.
namespace {

// The file is read as UTF-8. If it cannot be opened, the test is marked failed but goes on with
// whatever readAll returns, and the name is printed to show which file it was.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/food/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// Any code other than "de" reads as English, so a misspelt language column changes the parse
// instead of failing the row.
Language fixtureLanguage(QStringView code)
{
    return code == u"de" ? Language::German : Language::English;
}

// The tolerance is a fraction of the expected value. For example, 0.15 around 200 accepts 170 to
// 230. An expected value of 0 accepts only an exact 0.
bool within(double value, double expected, double tolerance)
{
    return std::abs(value - expected) <= tolerance * expected;
}

// Prints the count and the rounded percentage, for example "19 of 20 (95%)".
void reportShare(const char *what, int good, int all)
{
    std::cout << what << ": " << good << " of " << all << " (" << qRound(100.0 * good / all) << "%)\n";
}

// A line converted to metric is right when it names a mass (a volume where the author gave one) within
// 15% of the author's.
bool convertsToStated(const QString &line, QStringView stated, Language language, QString &converted)
{
    // Both the converted line and the author's figure go through the same parser. A converted line
    // with no quantity or measure, or with a unit family other than the stated one (mass against
    // volume), is a miss. converted is filled before any check, so the caller can print it
    // whatever the result.
    converted = convertLine(line, MeasureSystem::Metric, language);
    const IngredientLine read = parseIngredientLine(converted, language);
    const IngredientLine expected = parseIngredientLine(stated.toString(), language);
    if (!read.quantity || !read.measure() || read.measure()->unit->family != expected.unit->unit->family)
        return false;
    // Only the low values from inBase are compared, so for a range the first figure decides.
    return within(inBase(read).low, inBase(expected).low, 0.15);
}

TEST(KitchenCorpus, MetricWeightsOfCupsAndSpoonsComeCloseToTheAuthors)
{
    // mid(1) drops the header row, and SkipEmptyParts drops blank lines, including the one after a
    // trailing newline. Each row holds the line, the stated amount and the language code.
    const QStringList rows = fixture("stated-weights.tsv").split(u'\n', Qt::SkipEmptyParts).mid(1);
    int good = 0;
    for (const QString &row : rows) {
        const QStringList fields = row.split(u'\t');
        // A row without exactly three tab-separated fields stops the test at once, because the
        // fields below are indexed blind.
        ASSERT_EQ(fields.size(), 3) << row.toStdString();
        QString converted;
        if (convertsToStated(fields[0], fields[1], fixtureLanguage(fields[2]), converted))
            ++good;
        else
            std::cout << "  " << fields[0].toStdString() << " -> " << converted.toStdString() << ", stated "
                      << fields[1].toStdString() << "\n";
    }
    reportShare("within 15% of the stated weight", good, int(rows.size()));
    // The floor is 95% of the rows, so with 40 rows at least 38 must pass.
    EXPECT_GE(good, 0.95 * rows.size());
}

// A recipe has a header's figures and the ingredient lines that follow it. servings and kcal stay
// 0 unless the header sets them.
struct Recipe {
    QString title;
    double servings = 0;
    double kcal = 0;
    Language language = Language::English;
    QString ingredients;
};

std::vector<Recipe> recipes()
{
    std::vector<Recipe> result;
    // Header lines start with "== " and hold the title, servings, kcal and language, separated by
    // tabs. The non-empty lines after a header are that recipe's ingredients, lines starting with
    // '#' are skipped, and lines before the first header are dropped.
    for (const QString &line : fixture("recipes-with-calories.txt").split(u'\n')) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(u"== ")) {
            const QStringList fields = line.mid(3).split(u'\t');
            EXPECT_EQ(fields.size(), 4) << line.toStdString();
            // A header with the wrong number of fields is reported and skipped, so the ingredient
            // lines under it are added to the previous recipe.
            if (fields.size() == 4)
                result.push_back(
                    {fields[0], fields[1].toDouble(), fields[2].toDouble(), fixtureLanguage(fields[3]), {}});
        } else if (!result.empty() && !line.isEmpty()) {
            result.back().ingredients += line + u'\n';
        }
    }
    return result;
}

TEST(KitchenCorpus, ComputedCaloriesPerServingComeCloseToTheRecipes)
{
    const std::vector<Recipe> all = recipes();
    // At least twenty recipes must load, so a truncated or unreadable file fails here instead of
    // being scored on a handful.
    ASSERT_GE(all.size(), 20u);
    int good = 0;
    for (const Recipe &recipe : all) {
        const NutritionEstimate estimate =
            estimateNutrition(recipe.ingredients, recipe.servings, recipe.language);
        // The recipe's servings go into the estimate, so kcal is compared per serving. At 20%, a
        // stated 400 accepts 320 to 480.
        const bool close = within(estimate.kcal, recipe.kcal, 0.2);
        // The bool adds as 0 or 1.
        good += close;
        std::cout << (close ? "  " : "  MISS ") << recipe.title.toStdString() << ": " << qRound(estimate.kcal)
                  << " kcal, stated " << recipe.kcal
                  << "; not counted: " << estimate.notCounted.join(QStringLiteral(" | ")).toStdString()
                  << "\n";
    }
    reportShare("within 20% of the stated calories", good, int(all.size()));
    // The floor is 90% of the recipes, so with 30 recipes at least 27 must pass.
    EXPECT_GE(good, 0.9 * all.size());
}

} // namespace
