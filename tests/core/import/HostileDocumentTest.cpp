#include "core/common/Error.h"
#include "core/import/HtmlPage.h"
#include "core/import/ImportLimits.h"
#include "core/import/SchemaRecipe.h"
#include "tests/support/BoundedRun.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QByteArray inPage(const QByteArray &json)
{
    return "<html><head><script type=\"application/ld+json\">" + json +
           "</script></head><body></body></html>";
}

// A graph whose every node names the next twice, ending in one recipe: 2^levels paths, one recipe.
QByteArray doublingGraph(int levels)
{
    QByteArray nodes;
    for (int i = 0; i < levels; ++i) {
        const QByteArray next = "{\"@id\":\"#n" + QByteArray::number(i + 1) + "\"}";
        nodes += "{\"@id\":\"#n" + QByteArray::number(i) + "\",\"@type\":\"WebPage\",\"mainEntity\":[" +
                 next + "," + next + "]},";
    }
    return "{\"@context\":\"https://schema.org\",\"@graph\":[" + nodes + "{\"@id\":\"#n" +
           QByteArray::number(levels) +
           "\",\"@type\":\"Recipe\",\"name\":\"Zwiebelkuchen\",\"recipeIngredient\":[\"500 g Zwiebeln\"],"
           "\"recipeInstructions\":\"Backen.\"}]}";
}

// count recipes of their own, each with a name and a line, in one graph.
QByteArray manyRecipes(int count)
{
    QByteArray recipes;
    for (int i = 0; i < count; ++i)
        recipes += QByteArray(i ? "," : "") + "{\"@type\":\"Recipe\",\"name\":\"Soup " +
                   QByteArray::number(i) +
                   "\",\"recipeIngredient\":[\"1 l water\"],\"recipeInstructions\":\"Boil.\"}";
    return "{\"@context\":\"https://schema.org\",\"@graph\":[" + recipes + "]}";
}

// A node that many name is searched for recipes once: the doubling graph gives its one recipe, as a
// JSON file and as JSON-LD in a page, within seconds and a modest amount of memory.
TEST(HostileDocument, ANodeNamedManyTimesIsSearchedOnce)
{
    const QByteArray json = doublingGraph(40);
    ASSERT_LT(json.size(), 4096);
    EXPECT_EQ(runBounded(20, 1536,
                         [&] {
                             const ImportBatch file = readSchemaJson(json, 1 << 20, SchemaSource{});
                             const ImportBatch page = readHtmlPage(inPage(json), 1 << 20, HtmlSource{});
                             return file.recipes.size() == 1 && page.recipes.size() == 1 &&
                                            page.recipes[0].name == QStringLiteral("Zwiebelkuchen")
                                        ? 0
                                        : 1;
                         }),
              0);
}

// Up to the cap every recipe of a document comes in; past it the document is refused whole with a
// message, quickly however many it holds.
TEST(HostileDocument, MoreRecipesThanTheCapRefuseTheDocument)
{
    const QByteArray atCap = manyRecipes(kMaxRecipesPerSource);
    EXPECT_EQ(readSchemaJson(atCap, 8 << 20, SchemaSource{}).recipes.size(), kMaxRecipesPerSource);
    EXPECT_EQ(readHtmlPage(inPage(atCap), 8 << 20, HtmlSource{}).recipes.size(), kMaxRecipesPerSource);
    try {
        readSchemaJson(manyRecipes(kMaxRecipesPerSource + 1), 8 << 20,
                       SchemaSource{QStringLiteral("soups.json"), {}, {}});
        ADD_FAILURE() << "not refused";
    } catch (const Error &error) {
        EXPECT_EQ(error.text(), QStringLiteral("soups.json holds more than %1 recipes and was not imported.")
                                    .arg(QLocale().toString(kMaxRecipesPerSource)));
    }
    const QByteArray huge = inPage(manyRecipes(20'000));
    EXPECT_EQ(
        runBounded(20, 1536,
                   [&] {
                       try {
                           readHtmlPage(huge, 32 << 20, HtmlSource{QStringLiteral("soups.html"), {}, {}});
                       } catch (const Error &error) {
                           return error.text().contains(QStringLiteral("was not imported")) ? 0 : 3;
                       }
                       return 1;
                   }),
        0);
}

// A page of a hundred thousand group headings and entries shown twice, every element marked as the
// recipe's name and a name made of headline words: read within seconds and modest memory.
TEST(HostileDocument, ListsShownTwiceAndMarkedNamesStayQuick)
{
    QByteArray list;
    for (int i = 0; i < 50'000; ++i)
        list += "<li class=\"recipe-group-heading\"><b>Group " + QByteArray::number(i % 7) +
                "</b></li><li><span class=\"recipe-name\">" + QByteArray::number(i % 3) +
                " cups flour</span></li>";
    QByteArray name = "Soup";
    for (int i = 0; i < 20'000; ++i)
        name += " Recipe | by";
    const QByteArray page = "<html><body><h1>" + name + "</h1><div class=\"recipe-ingredients\"><ul>" + list +
                            list +
                            "</ul></div><h2>Method</h2><ol><li>Stir.</li><li>Stir.</li></ol></body></html>";
    EXPECT_EQ(runBounded(30, 1536,
                         [&] {
                             const ImportBatch batch = readHtmlPage(page, 64 << 20, HtmlSource{});
                             return batch.recipes.size() == 1 && !batch.recipes[0].ingredients.isEmpty() &&
                                            batch.recipes[0].preparation ==
                                                QStringList{QStringLiteral("Stir.")}
                                        ? 0
                                        : 1;
                         }),
              0);
}

} // namespace
