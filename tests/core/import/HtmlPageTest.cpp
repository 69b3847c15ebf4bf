/*
 * Checks that readHtmlPage turns saved recipe pages into ImportBatch recipes, whether the recipe
 * comes as a JSON-LD graph, a JSON-LD type list or microdata. It also checks that decodeHtml picks
 * the text encoding from the header, a meta tag, a byte order mark or a guess. Most tests load a
 * fixture through the page helper, which sets a fixed size limit and a default base address.
 * Others feed inline markup with an empty HtmlSource. Description, yield, times and section
 * headings are expected as lines of preparation, ahead of or among the steps. A page without a
 * recipe is expected to give a problem that names its source.
 */
#include "core/import/HtmlPage.h"
#include "core/common/Error.h"
#include "core/import/HtmlCharset.h"
#include "tests/support/InterchangeSupport.h"

#include <gtest/gtest.h>

namespace {

ImportBatch page(const QString &name, const QByteArray &contentType = {},
                 const QUrl &base = QUrl(QStringLiteral("https://blog.example/apfelstrudel/")))
{
    return readHtmlPage(fixture(name), 1 << 20, HtmlSource{name, contentType, base});
}

TEST(HtmlPage, BlogGraphWithSectionsReferencesAndGermanWords)
{
    const ImportBatch batch = page(QStringLiteral("blog-graph.html"));
    // ASSERT rather than EXPECT, so a wrong count ends the test before recipes[0] is indexed.
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &recipe = batch.recipes[0];
    EXPECT_EQ(recipe.name, QStringLiteral("Apfelstrudel & Vanillesoße"));
    EXPECT_EQ(recipe.author, QStringLiteral("Anna Müller, Küchenblog"));
    EXPECT_EQ(recipe.language, QStringLiteral("de-DE"));
    EXPECT_EQ(recipe.pictureAddress, QStringLiteral("https://blog.example/bilder/strudel.jpg"));
    // Quantities, umlauts and parentheses are expected to pass through unchanged, in page order.
    EXPECT_EQ(recipe.ingredients,
              (QStringList{QStringLiteral("250 g Mehl"), QStringLiteral("1 Prise Salz"),
                           QStringLiteral("1 kg Äpfel (z. B. Boskop)"), QStringLiteral("50 g Rosinen")}));
    // The expected order is description, yield, the three times, then each section heading
    // ("Teig", "Füllung") followed by its steps.
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("Knuspriger Strudel mit säuerlichen Äpfeln."),
                           QStringLiteral("Für 4 Personen"), QStringLiteral("Zubereitung: 30 Min."),
                           QStringLiteral("Kochzeit: 45 Min."), QStringLiteral("Gesamtzeit: 1 Std. 15 Min."),
                           QStringLiteral("Teig"), QStringLiteral("Mehl und Salz mischen, Wasser zugeben."),
                           QStringLiteral("Teig 30 Minuten ruhen lassen."), QStringLiteral("Füllung"),
                           QStringLiteral("Äpfel schälen & in dünne Scheiben schneiden."),
                           QStringLiteral("Strudel füllen, rollen und 45 Minuten backen.")}));
    // Compared as an exact list, so both order and absence of duplicates matter.
    EXPECT_EQ(recipe.categories, (QStringList{QStringLiteral("Dessert"), QStringLiteral("Deutsch"),
                                              QStringLiteral("Österreichisch"), QStringLiteral("Strudel"),
                                              QStringLiteral("Äpfel"), QStringLiteral("Backen")}));
}

// The author array is expected joined with ", ", a numeric yield becomes "Serves 6", and HTML
// instructions split into separate steps with their entities decoded.
TEST(HtmlPage, TypeListAuthorArrayYieldNumberAndHtmlInstructions)
{
    const ImportBatch batch = page(QStringLiteral("types-list.html"));
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &recipe = batch.recipes[0];
    EXPECT_EQ(recipe.name, QStringLiteral("Weeknight Chili"));
    EXPECT_EQ(recipe.author, QStringLiteral("Sam Cook, Lee Baker"));
    // Of the pictures the fixture offers, the 16x9 one is expected.
    EXPECT_EQ(recipe.pictureAddress, QStringLiteral("https://cdn.example/chili-16x9.jpg"));
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("Serves 6"), QStringLiteral("Total: 1 h"),
                           QStringLiteral("Brown the beef."), QStringLiteral("Add beans & spices."),
                           QStringLiteral("Simmer for 30 minutes.")}));
    // Only membership is checked, so the order of categories and any extra categories do not
    // matter here.
    EXPECT_TRUE(recipe.categories.contains(QStringLiteral("Quick meal")));
    EXPECT_TRUE(recipe.categories.contains(QStringLiteral("Mexican")));
}

TEST(HtmlPage, MicrodataOnly)
{
    // Uses its own base to show that relative picture addresses resolve against the HtmlSource
    // base and not against the default.
    const ImportBatch batch =
        page(QStringLiteral("microdata.html"), {}, QUrl(QStringLiteral("http://bake.example/scones/")));
    ASSERT_EQ(batch.recipes.size(), 1);
    const ImportedRecipe &recipe = batch.recipes[0];
    EXPECT_EQ(recipe.name, QStringLiteral("Cream Scones"));
    EXPECT_EQ(recipe.author, QStringLiteral("Mary Green"));
    EXPECT_EQ(recipe.language, QStringLiteral("en-GB"));
    EXPECT_EQ(recipe.pictureAddress, QStringLiteral("http://bake.example/scones/images/scones.jpg"));
    // Only the count is checked; the ingredient texts are covered by other tests.
    EXPECT_EQ(recipe.ingredients.size(), 3);
    EXPECT_EQ(recipe.preparation,
              (QStringList{
                  QStringLiteral("Light scones for afternoon tea."), QStringLiteral("Yield: 8 scones"),
                  QStringLiteral("Preparation: 15 min"), QStringLiteral("Cooking: 12 min"),
                  QStringLiteral("Rub the butter into the flour."),
                  QStringLiteral("Stir in the milk & knead lightly."), QStringLiteral("Bake at 220 °C.")}));
    EXPECT_EQ(recipe.categories, (QStringList{QStringLiteral("Snack"), QStringLiteral("British")}));
}

TEST(HtmlPage, TwoRecipesOnOnePageAndABrokenScriptSkipped)
{
    const ImportBatch batch = page(QStringLiteral("two-recipes.html"));
    // The broken script must not stop the other scripts from being read: both recipes are
    // expected, in page order.
    ASSERT_EQ(batch.recipes.size(), 2);
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Pancakes"));
    EXPECT_EQ(batch.recipes[0].preparation, (QStringList{QStringLiteral("Whisk."), QStringLiteral("Fry.")}));
    EXPECT_EQ(batch.recipes[1].name, QStringLiteral("Waffles"));
    EXPECT_EQ(batch.recipes[1].preparation, QStringList{QStringLiteral("Bake in the iron.")});
}

TEST(HtmlPage, InlineElementsJoinAndBlocksBreakInEveryText)
{
    // Microdata as pages write it: inline elements and the source's own line breaks inside one line.
    const QByteArray microdata =
        "<div itemscope itemtype=\"https://schema.org/Recipe\"><h1 itemprop=\"name\">Scones\n  <small>"
        "(easy)</small></h1><ul><li itemprop=\"recipeIngredient\">\n  <span>1 tsp</span>\n  baking "
        "powder\n</li><li itemprop=\"recipeIngredient\"><b>200</b><i> g</i> flour, <a href=x>sifted</a>"
        "</li><li itemprop=\"recipeIngredient\"><span class=\"amount\">1</span><span "
        "class=\"unit\">cup</span>"
        "<span class=\"name\">milk</span></li></ul><div itemprop=\"recipeInstructions\"><p>Rub the "
        "<em>butter</em>\ninto the flour.</p>"
        "Knead<br>lightly.<pre>Bake\n12 min</pre><table><tr><td>220</td><td>°C</td></tr></table></div></div>";
    // HtmlSource{} carries no name, content type or base, so only the markup matters.
    ImportBatch batch = readHtmlPage(microdata, 1 << 20, HtmlSource{});
    ASSERT_EQ(batch.recipes.size(), 1);
    // The source line break plus indentation and the inline <small> collapse into single spaces:
    // "Scones\n  <small>(easy)" gives "Scones (easy)".
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Scones (easy)"));
    // Adjacent inline spans with no whitespace between them still get a space ("1", "cup", "milk"
    // gives "1 cup milk"). Bold "200" next to italic " g" gives "200 g".
    EXPECT_EQ(batch.recipes[0].ingredients,
              (QStringList{QStringLiteral("1 tsp baking powder"), QStringLiteral("200 g flour, sifted"),
                           QStringLiteral("1 cup milk")}));
    // A <p> joins its own line break, <br> splits "Knead" from "lightly.", and <pre> keeps its
    // line break as two steps. Table cells join with a space into "220 °C".
    EXPECT_EQ(batch.recipes[0].preparation,
              (QStringList{QStringLiteral("Rub the butter into the flour."), QStringLiteral("Knead"),
                           QStringLiteral("lightly."), QStringLiteral("Bake"), QStringLiteral("12 min"),
                           QStringLiteral("220 °C")}));

    // JSON-LD strings: with tags, blocks and <br> break; without, their own line breaks do.
    const QByteArray linkedData =
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Salz &amp; "
        "Pfeffer\",\"recipeIngredient\":[\"<span>1</span>\\n<span>Prise</span> Salz\"],"
        "\"recipeInstructions\":[\"<p>Alles\\nverr\u00fchren.</p><p>Backen.</p>\",\"Ruhen "
        "lassen.\\nServieren &amp; genie\u00dfen.\",\"Backen < 30 Min.\\nAbk\u00fchlen.\"]}</script>";
    // Reuses batch; the microdata results are no longer needed.
    batch = readHtmlPage(linkedData, 1 << 20, HtmlSource{});
    ASSERT_EQ(batch.recipes.size(), 1);
    // "&amp;" inside a JSON string is expected decoded to "&".
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Salz & Pfeffer"));
    EXPECT_EQ(batch.recipes[0].ingredients, QStringList{QStringLiteral("1 Prise Salz")});
    // The first instruction has tags, so its \n joins "Alles verrühren." and its paragraphs split.
    // The second has no tags, so its \n splits. The third has a bare "<" that forms no tag; it
    // keeps the "<" and still splits on \n.
    EXPECT_EQ(batch.recipes[0].preparation,
              (QStringList{QStringLiteral("Alles verrühren."), QStringLiteral("Backen."),
                           QStringLiteral("Ruhen lassen."), QStringLiteral("Servieren & genießen."),
                           QStringLiteral("Backen < 30 Min."), QStringLiteral("Abkühlen.")}));
}

TEST(HtmlPage, NoRecipeNamesTheSource)
{
    const ImportBatch batch = page(QStringLiteral("no-recipe.html"));
    EXPECT_TRUE(batch.recipes.isEmpty());
    // Exactly one problem; the streamed message shows its text if the name check fails.
    ASSERT_EQ(batch.problems.size(), 1);
    EXPECT_TRUE(batch.problems[0].contains(QStringLiteral("no-recipe.html")))
        << batch.problems[0].toStdString();
}

TEST(HtmlPage, Windows1252PageFromItsMetaOrTheHeader)
{
    // The first pass has no header, so the fixture's meta tag must choose the encoding. The second
    // pass names the same charset in the header. Both must decode identically.
    for (const QByteArray &contentType : {QByteArray(), QByteArray("text/html; charset=windows-1252")}) {
        const ImportBatch batch = page(QStringLiteral("windows-1252.html"), contentType);
        ASSERT_EQ(batch.recipes.size(), 1);
        EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Crêpes à la crème – façon grand-mère"));
        EXPECT_EQ(batch.recipes[0].author, QStringLiteral("Renée Dupré"));
        // Checks that the fraction character survives decoding in the second ingredient.
        EXPECT_EQ(batch.recipes[0].ingredients[1], QStringLiteral("½ l lait"));
        EXPECT_EQ(batch.recipes[0].preparation, QStringList{QStringLiteral("Mélanger … puis cuire.")});
        EXPECT_EQ(batch.recipes[0].language, QStringLiteral("fr"));
    }
}

TEST(HtmlPage, OverTheLimitIsRefused)
{
    // A 100-byte limit is below the fixture's size, and the read is expected to throw Error
    // instead of returning a batch with a problem.
    EXPECT_THROW(readHtmlPage(fixture(QStringLiteral("blog-graph.html")), 100, HtmlSource{}), Error);
}

// One decodeHtml case: raw input bytes, a Content-Type header value (empty for none), and the
// expected text written in UTF-8.
struct CharsetCase {
    const char *bytes;
    const char *contentType;
    const char *text;
};

TEST(HtmlCharset, HeaderMetaMarkAndGuess)
{
    // In order, the cases cover a header charset, a UTF-8 header, a meta charset with no header,
    // and a meta charset under a charset-less header. Then a byte order mark, which the expected
    // text drops, and two inputs with no hint at all, one valid UTF-8 and one not. The last is a
    // meta naming a Cyrillic encoding. Expected text keeps any meta tag itself.
    const CharsetCase cases[] = {
        {"<p>K\xe4se</p>", "text/html; charset=ISO-8859-1", "<p>Käse</p>"},
        {"<p>K\xc3\xa4se</p>", "text/html; charset=utf-8", "<p>Käse</p>"},
        {"<meta charset=\"windows-1252\"><p>\x80 5</p>", "", "<meta charset=\"windows-1252\"><p>€ 5</p>"},
        {"<meta charset=utf-8><p>K\xc3\xa4se</p>", "text/html", "<meta charset=utf-8><p>Käse</p>"},
        {"\xef\xbb\xbf<p>K\xc3\xa4se</p>", "", "<p>Käse</p>"},
        {"<p>K\xc3\xa4se</p>", "", "<p>Käse</p>"},
        {"<p>K\xe4se</p>", "", "<p>Käse</p>"},
        {"<meta charset=\"koi8-r\"><p>\xeb</p>", "", "<meta charset=\"koi8-r\"><p>К</p>"},
    };
    // Streaming c.bytes prints the raw input of the failing case.
    for (const CharsetCase &c : cases)
        EXPECT_EQ(decodeHtml(c.bytes, c.contentType), QString::fromUtf8(c.text)) << c.bytes;
}

} // namespace
