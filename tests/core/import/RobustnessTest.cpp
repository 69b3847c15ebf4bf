#include "core/common/Error.h"
#include "core/import/HtmlPage.h"
#include "core/import/MealMaster.h"
#include "core/import/SchemaRecipe.h"
#include "core/import/SourceFiles.h"
#include "tests/support/InterchangeSupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST(Robustness, DeeplyNestedJsonIsRefusedOrReadWithoutCrash)
{
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    EXPECT_THROW(readSchemaJson(deep, 1 << 20, SchemaSource{QStringLiteral("deep.json"), {}, {}}), Error);
    // Within the JSON parser's depth but past what a recipe holds: read, nothing found.
    QByteArray graphs = "{\"@type\":\"Recipe\",\"name\":\"Deep\"}";
    for (int i = 0; i < 500; ++i)
        graphs = "{\"@graph\":[" + graphs + "]}";
    EXPECT_TRUE(readSchemaJson(graphs, 1 << 20, SchemaSource{}).recipes.isEmpty());
}

TEST(Robustness, ReferencesThatSpellAHugeTreeEndQuickly)
{
    // Every node refers twice to the next: 2^60 paths from 60 small nodes.
    QByteArray nodes;
    for (int i = 0; i < 60; ++i)
        nodes += "{\"@id\":\"n" + QByteArray::number(i) + "\",\"url\":{\"@id\":\"n" +
                 QByteArray::number(i + 1) + "\"},\"contentUrl\":{\"@id\":\"n" + QByteArray::number(i + 1) +
                 "\"},\"name\":[{\"@id\":\"n" + QByteArray::number(i + 1) + "\"},{\"@id\":\"n" +
                 QByteArray::number(i + 1) + "\"}]},";
    const QByteArray json =
        "{\"@graph\":[" + nodes +
        "{\"@type\":\"Recipe\",\"name\":\"R\",\"image\":{\"@id\":\"n0\"},\"author\":{\"@id\":\"n0\"},"
        "\"recipeInstructions\":{\"@id\":\"n0\"}}]}";
    QElapsedTimer timer;
    timer.start();
    const ImportBatch batch = readSchemaJson(json, 1 << 20, SchemaSource{});
    EXPECT_EQ(batch.recipes.size(), 1);
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(Robustness, DeeplyNestedHtml)
{
    const QByteArray recipe =
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Deep\"}</script>";
    // As deep as a page gets, with the elements that do not nest in between: read.
    const QByteArray deep =
        "<html><body>" + QByteArray("<div><p>x<li>y<br><img src=a>").repeated(3000) + recipe;
    const ImportBatch batch = readHtmlPage(deep, 1 << 20, HtmlSource{});
    ASSERT_EQ(batch.recipes.size(), 1);
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Deep"));
    // 50,000 levels would take the parser minutes: refused at once, in a page or inside a JSON text.
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(
        readHtmlPage("<html><body>" + QByteArray("<div>").repeated(50'000) + recipe, 1 << 20, HtmlSource{}),
        Error);
    // A JSON file's texts are plain and not parsed; JSON-LD in a page is HTML text.
    const QByteArray json = "{\"@type\":\"Recipe\",\"name\":\"" + QByteArray("<b>").repeated(50'000) + "\"}";
    EXPECT_THROW(
        readHtmlPage("<script type=\"application/ld+json\">" + json + "</script>", 1 << 20, HtmlSource{}),
        Error);
    EXPECT_LT(timer.elapsed(), 5000);
}

// Pages made to keep the HTML parser busy: each is read or refused, quickly either way. The bound
// catches work that grows with the square of the page, with room for a machine busy with other work.
TEST(Robustness, HtmlBuiltToKeepTheParserBusy)
{
    const QByteArray recipe =
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Busy\"}</script>";
    QByteArray distinctFormatting, manyAttributes = "<div", bodyAttributes;
    for (int i = 0; i < 60'000; ++i) {
        distinctFormatting += "<p><b class=c" + QByteArray::number(i) + ">x</p>";
        bodyAttributes += "<body a" + QByteArray::number(i) + ">";
    }
    for (int i = 0; i < 300'000; ++i)
        manyAttributes += " a" + QByteArray::number(i % 1000);
    const QByteArray pages[] = {
        // End tags that close nothing do not make the open elements fewer.
        QByteArray("<div></b>").repeated(100'000),
        QByteArray("<div></b>").repeated(200'000),
        QByteArray("<template>").repeated(100'000),
        QByteArray("<template><div></template>").repeated(100'000),
        QByteArray("<table><td><template>").repeated(50'000),
        // Formatting elements reopened after every paragraph, each unlike the others.
        distinctFormatting,
        manyAttributes + ">",
        bodyAttributes,
        // Raw text and comments end where the parser ends them, not later.
        "<SCRIPT>x</script>" + QByteArray("<div>").repeated(200'000),
        "<!-->" + QByteArray("<span><div>").repeated(100'000),
        "<svg>" + QByteArray("<g/>").repeated(10) + "</svg>" + QByteArray("<div/>").repeated(200'000),
        // As deep as allowed, then a megabyte of tags that each walk the whole depth.
        QByteArray("<div>").repeated(3'900) + QByteArray("<p>").repeated(300'000),
        // Readers after the parser: properties inside properties, each the text of all below it;
        // list entries inside table cells inside list entries, over much content.
        "<div itemscope itemtype=\"https://schema.org/Recipe\">" +
            ("<span itemprop=\"recipeIngredient\">" + QByteArray(200, 'x')).repeated(3'900),
        QByteArray("<ul><li><table><tr><td>").repeated(900) +
            QByteArray("<b>Zutaten</b>x<br>").repeated(40'000),
    };
    for (const QByteArray &body : pages) {
        const QByteArray page = "<html><body>" + body + recipe;
        QElapsedTimer timer;
        timer.start();
        try {
            readHtmlPage(page, 8 << 20, HtmlSource{});
        } catch (const Error &) {
            // refused: as good as read, when it is quick
        }
        EXPECT_LT(timer.elapsed(), std::max<qint64>(2000, 4000 * page.size() / (1 << 20)))
            << body.left(40).toStdString();
    }
}

TEST(Robustness, HundredThousandMealMasterRecipes)
{
    QByteArray file;
    for (int i = 0; i < 100'000; ++i)
        file += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: R" + QByteArray::number(i) +
                "\r\n      Yield: 2\r\n\r\n      1 c  Flour\r\n\r\n  Bake.\r\nMMMMM\r\n";
    const ImportBatch batch = readMealMaster(file, kDefaultImportLimit, QStringLiteral("many.mmf"));
    ASSERT_EQ(batch.recipes.size(), 100'000);
    EXPECT_EQ(batch.recipes.last().name, QStringLiteral("R99999"));
    EXPECT_TRUE(batch.problems.isEmpty());
}

TEST(Robustness, BinaryGarbageUnderEveryKnownExtension)
{
    QByteArray garbage(64 * 1024, '\0');
    QRandomGenerator random(12);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    for (const char *name :
         {"x.html", "x.json", "x.mmf", "x.txt", "x.paprikarecipes", "x.paprikarecipe", "x.cook"}) {
        try {
            const ImportBatch batch = readImportBytes(garbage, QString::fromLatin1(name));
            for (const ImportedRecipe &recipe : batch.recipes) { // Cooklang reads any text as steps
                EXPECT_FALSE(recipe.name.contains(QLatin1Char('\n'))) << name;
            }
            if (batch.recipes.isEmpty()) {
                EXPECT_FALSE(batch.problems.isEmpty()) << name;
            }
        } catch (const Error &error) {
            EXPECT_FALSE(error.text().isEmpty()) << name;
        }
    }
}

} // namespace
