/*
 * Checks the pieces readHtmlPage relies on, and whole-page extraction. The pieces are amount
 * tidying, page-title cleaning, nutrition/yield/time/source lines and their parsers, picture
 * choice from srcset or sized image lists, and category matching. Page tests feed small inline
 * pages through onlyRecipe. They cover JSON-LD that needs repair, microdata, microformats, and
 * pages with only headings. They also cover how headings become ingredient groups or step
 * sections, and when typed step numbers are removed. Category matching uses the language word
 * lists read from the Languages folder.
 */
#include "core/import/CategoryMatcher.h"
#include "core/import/HtmlPage.h"
#include "core/import/IngredientNumbers.h"
#include "core/import/PictureChoice.h"
#include "core/import/RecipeTitle.h"
#include "core/kitchen/RecipeWords.h"

#include <gtest/gtest.h>

namespace {

// Reads one page named page.html with a 1 MiB limit. The optional address serves as the page
// address for resolving and the source.
ImportedRecipe onlyRecipe(const QByteArray &page, const QUrl &address = {})
{
    const ImportBatch batch =
        readHtmlPage(page, 1 << 20, HtmlSource{QStringLiteral("page.html"), {}, address});
    // EXPECT rather than ASSERT, so the test goes on. value(0) returns a default ImportedRecipe
    // when nothing was read, and the later expectations fail instead of indexing an empty list.
    EXPECT_EQ(batch.recipes.size(), 1) << batch.problems.join(u'\n').toStdString();
    return batch.recipes.value(0);
}

TEST(PageReader, AmountsAsTheSiteDatabaseWroteThem)
{
    // Each case: a line as the site wrote it, the recipe language, and the expected tidied line.
    const struct {
        const char *line, *language, *tidy;
    } cases[] = {
        {"500.0 g Kichererbsen", "de", "500 g Kichererbsen"},
        {"2.0 Zehen Knoblauch", "de-AT", "2 Zehen Knoblauch"},
        {"0.50 l Milch", "de", "0,5 l Milch"},
        {"0.5 tsp salt", "en", "0.5 tsp salt"},
        {"1.0-2.0 EL Öl", "de", "1-2 EL Öl"},
        {"1.000 g Mehl", "de", "1.000 g Mehl"},
        {"0.125 l Sahne", "fr", "0,125 l Sahne"},
        {"Salz, 1.0 Prise", "de", "Salz, 1.0 Prise"},
        {"3 Eier", "de", "3 Eier"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tidyAmount(QString::fromUtf8(c.line), QLatin1String(c.language)), QString::fromUtf8(c.tidy))
            << c.line;
}

TEST(PageReader, TitlesWithoutRatingsAndSiteNames)
{
    const struct {
        const char *title, *site, *name;
    } cases[] = {
        {"Lemon Meringue Tartlets Recipe - (4.8/5)", "", "Lemon Meringue Tartlets"},
        {"Apfelstrudel | Küchenzauber", "Küchenzauber", "Apfelstrudel"},
        {"Kaiserschmarrn - Omas Küche - Rezepte wie früher", "", "Kaiserschmarrn"},
        {"Gulasch nach Omas Art, mit Video und Tipps - kochen.example", "",
         "Gulasch nach Omas Art, mit Video und Tipps"},
        {"Rezept: Linsensuppe ★★★★☆ (12)", "", "Linsensuppe"},
        {"Pasta e fagioli", "", "Pasta e fagioli"},
    };
    // Expected: ratings, star runs, a "Rezept:" prefix and trailing site parts are removed,
    // whether or not the site name is passed. A title with none of these stays unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(nameFromPageTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.site)),
                  QString::fromUtf8(c.name))
            << c.title;
    EXPECT_EQ(cleanName(QStringLiteral("Käsespätzle (4.5/5)")), QStringLiteral("Käsespätzle"));
    EXPECT_EQ(cleanName(QStringLiteral("Roasted Vegetable Lasagna | Recipes")),
              QStringLiteral("Roasted Vegetable Lasagna"));
    // A name with several pipes and a long last part is kept whole, unlike the single trailing "|
    // Recipes" above.
    EXPECT_EQ(cleanName(QStringLiteral("Salt | Pepper | Lemon Chicken Tray Bake for Busy Weeknights")),
              QStringLiteral("Salt | Pepper | Lemon Chicken Tray Bake for Busy Weeknights"));
}

TEST(PageReader, NutritionYieldTimesAndSourceLinesReadBack)
{
    // The input order differs from the output on purpose. The line is expected to put kcal first,
    // then fat, protein and sodium. It drops servingSize, normalises "9.50g" to "9.5 g", and gives
    // bare numbers their units, g for fat and mg for sodium.
    const QList<NutritionFact> facts = {{QStringLiteral("proteinContent"), QStringLiteral("9.50g")},
                                        {QStringLiteral("calories"), QStringLiteral("143 calories")},
                                        {QStringLiteral("fatContent"), QStringLiteral("12")},
                                        {QStringLiteral("sodiumContent"), QStringLiteral("300")},
                                        {QStringLiteral("servingSize"), QStringLiteral("1 bowl")}};
    EXPECT_EQ(nutritionLine(facts, QStringLiteral("en")),
              QStringLiteral("Per serving: 143 kcal, fat 12 g, protein 9.5 g, sodium 300 mg"));
    const QString german = nutritionLine(facts, QStringLiteral("de"));
    // The German line uses German labels; nutritionOf reads it back into four facts, the third
    // being protein as "9.5 g".
    EXPECT_EQ(german, QStringLiteral("Pro Portion: 143 kcal, Fett 12 g, Eiweiß 9.5 g, Natrium 300 mg"));
    EXPECT_EQ(nutritionOf(german).size(), 4);
    EXPECT_EQ(nutritionOf(german).value(2),
              (NutritionFact{QStringLiteral("proteinContent"), QStringLiteral("9.5 g")}));
    EXPECT_TRUE(nutritionLine({}, QStringLiteral("en")).isEmpty());

    // Servings keep what follows the number ("1 loaf"). Text without a number gives nullopt. Times
    // add up to minutes: 2 Std. is 120, 1 h 5 min is 65, and isoDuration writes 65 as PT1H5M (1 ×
    // 60 + 5).
    EXPECT_EQ(servingsOf(QStringLiteral("Für 4 Personen")), QStringLiteral("4"));
    EXPECT_EQ(servingsOf(QStringLiteral("Yield: 1 loaf")), QStringLiteral("1 loaf"));
    EXPECT_FALSE(servingsOf(QStringLiteral("Serves a crowd")).has_value());
    EXPECT_EQ(timeOf(QStringLiteral("Gesamtzeit: 2 Std.")), (std::pair{RecipeTime::Total, 120}));
    EXPECT_EQ(timeOf(QStringLiteral("Cooking: 1 h 5 min")), (std::pair{RecipeTime::Cooking, 65}));
    EXPECT_FALSE(timeOf(QStringLiteral("Preparation: overnight")).has_value());
    EXPECT_EQ(isoDuration(65), QStringLiteral("PT1H5M"));
    // A source line written in German reads back to its address, while plain words after "Source:"
    // give an empty address.
    EXPECT_EQ(sourceOf(sourceLine(QStringLiteral("https://a.example/x"), QStringLiteral("de"))),
              QStringLiteral("https://a.example/x"));
    EXPECT_TRUE(sourceOf(QStringLiteral("Source: my grandmother")).isEmpty());
}

TEST(PageReader, PicturesTheLargestThatFits)
{
    // Expected picks: 1200w over 300w and 4000w, 2x over 1x, and 3000w over 4000w. No offers give
    // an empty choice.
    EXPECT_EQ(chosenPicture(srcsetOffers(QStringLiteral("a.jpg 300w, b.jpg 1200w, c.jpg 4000w"))),
              QStringLiteral("b.jpg"));
    EXPECT_EQ(chosenPicture(srcsetOffers(QStringLiteral("a.jpg 1x, b.jpg 2x"))), QStringLiteral("b.jpg"));
    EXPECT_EQ(chosenPicture(srcsetOffers(QStringLiteral("c.jpg 4000w, d.jpg 3000w"))),
              QStringLiteral("d.jpg"));
    EXPECT_TRUE(chosenPicture({}).isEmpty());

    // A saved page: relative addresses resolve against its <base>, the source is its canonical address.
    const ImportedRecipe saved =
        onlyRecipe("<html><head><base href=\"https://www.koch.example/rezepte/\"><link rel=canonical "
                   "href=\"strudel.html\">"
                   "<meta property=\"og:url\" content=\"https://other.example/\"></head><body>"
                   "<div itemscope itemtype=\"http://schema.org/Recipe\"><h1 itemprop=name>Strudel</h1>"
                   "<img itemprop=image src=\"data:image/gif;base64,R0lG\" data-src=\"/bilder/klein.jpg\" "
                   "srcset=\"/bilder/s.jpg 400w, /bilder/l.jpg 1600w\"><ul><li itemprop=recipeIngredient>1 "
                   "kg Äpfel</li></ul>"
                   "<p itemprop=recipeInstructions>Backen.</p></div></body></html>");
    // The widest srcset entry wins over the data: placeholder and data-src, resolved against
    // <base>. The canonical link, not og:url, gives the address.
    EXPECT_EQ(saved.pictureAddress, QStringLiteral("https://www.koch.example/bilder/l.jpg"));
    EXPECT_EQ(saved.address, QStringLiteral("https://www.koch.example/rezepte/strudel.html"));
    // JSON-LD image objects with sizes; og:image where the data has none.
    const ImportedRecipe sized = onlyRecipe(
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"R\",\"recipeIngredient\":[\"1 "
        "Ei\"],"
        "\"image\":[{\"url\":\"/s.jpg\",\"width\":300},{\"url\":\"/m.jpg\",\"width\":1200},"
        "{\"url\":\"/xl.jpg\",\"width\":5000}]}</script>",
        QUrl(QStringLiteral("https://r.example/a/b")));
    // 1200 is chosen over 300 and 5000, and "/m.jpg" resolves against the page address's host.
    // With no canonical link, the address is the one passed in.
    EXPECT_EQ(sized.pictureAddress, QStringLiteral("https://r.example/m.jpg"));
    EXPECT_EQ(sized.address, QStringLiteral("https://r.example/a/b"));
}

TEST(PageReader, HeadingsOnlyWithGroupsAndAStubInAList)
{
    // A carousel's stub names no recipe of the page; the visible recipe under its headings is the one.
    const ImportedRecipe recipe = onlyRecipe(
        "<html lang=hu><head><title>Lecsó (4,5/5) | Konyha.example</title><meta property=\"og:site_name\" "
        "content=\"Konyha.example\"></head><body><nav><h2>Hozzávalók</h2><ul><li>Menü</li></ul></nav>"
        "<script "
        "type=\"application/ld+json\">{\"@type\":\"ItemList\",\"itemListElement\":[{\"@type\":\"ListItem\","
        "\"item\":{\"@type\":\"Recipe\",\"name\":\"Gulyás\",\"url\":\"/"
        "gulyas\"}},{\"@type\":\"ListItem\",\"item\":"
        "{\"@type\":\"Recipe\",\"name\":\"Pörkölt\"}}]}</script><article><h2>Hozzávalók (4 főre)</h2>"
        "<p><strong>A lecsóhoz</strong></p><ul><li>500.0 g paprika</li><li>2 paradicsom</li></ul>"
        "<h3>Tálaláshoz</h3><ul><li>kenyér</li></ul><h2>Elkészítés</h2><ol><li><span class=num>1</span> "
        "A paprikát felszeleteljük.</li><li><span class=num>2</span> Összefőzzük.</li></ol><p>Jó "
        "étvágyat!</p>"
        "<h2>Hozzászólások</h2><div class=comments><p>Nagyon finom!</p></div></article></body></html>");
    // The name comes from the title with the rating and the og:site_name part removed, not from
    // the ItemList stub recipes.
    EXPECT_EQ(recipe.name, QStringLiteral("Lecsó"));
    // The nav's "Hozzávalók" list is ignored, and the main heading with "(4 főre)" names the whole
    // list, not a group. Bold and h3 group names gain a colon, and 500.0 is tidied.
    EXPECT_EQ(recipe.ingredients, (QStringList{QStringLiteral("A lecsóhoz:"), QStringLiteral("500 g paprika"),
                                               QStringLiteral("2 paradicsom"), QStringLiteral("Tálaláshoz:"),
                                               QStringLiteral("kenyér")}));
    // The numbers in their own spans are removed. The closing wish and everything under the
    // comments heading are not steps.
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("A paprikát felszeleteljük."), QStringLiteral("Összefőzzük.")}));
}

TEST(PageReader, JsonLdRepairedCompletedAndWithNutrition)
{
    // The script is wrapped in an HTML comment, has a trailing comma in an array and a semicolon
    // after the object, and gives @type as an array. It is still expected to parse.
    const ImportedRecipe recipe = onlyRecipe(
        "<html lang=en><head><meta property=\"og:image\" content=\"/og.jpg\"></head><body><h1>Pea Soup</h1>"
        "<script type=\"application/ld+json\"><!--\n{\"@type\":[\"Recipe\"],\"name\":\"Pea Soup &amp; Mint\","
        "\"recipeIngredient\":[\"500.0 g peas\",\"1 "
        "onion\",],\"nutrition\":{\"@type\":\"NutritionInformation\","
        "\"calories\":\"132 kcal\",\"carbohydrateContent\":\"15.0 "
        "g\"},\"recipeInstructions\":[{\"@type\":\"HowToStep\","
        "\"name\":\"Soften the onion,\",\"text\":\"then add the "
        "peas.\"},{\"@type\":\"HowToStep\",\"name\":\"Step 2\","
        "\"text\":\"Blend\nwell.\"}]};\n--></script></body></html>",
        QUrl(QStringLiteral("https://soup.example/pea")));
    EXPECT_EQ(recipe.name, QStringLiteral("Pea Soup & Mint"));
    EXPECT_EQ(recipe.ingredients, (QStringList{QStringLiteral("500 g peas"), QStringLiteral("1 onion")}));
    // The nutrition line comes first and detailLines counts it as 1. A HowToStep name that begins
    // the sentence joins its text, while "Step 2" is dropped. The raw newline in "Blend\nwell."
    // splits it into two lines.
    EXPECT_EQ(recipe.preparation, (QStringList{QStringLiteral("Per serving: 132 kcal, carbohydrates 15 g"),
                                               QStringLiteral("Soften the onion, then add the peas."),
                                               QStringLiteral("Blend"), QStringLiteral("well.")}));
    EXPECT_EQ(recipe.detailLines, 1);
    // The data has no image, so og:image is used, resolved against the page address.
    EXPECT_EQ(recipe.pictureAddress, QStringLiteral("https://soup.example/og.jpg"));
}

TEST(PageReader, StepsTheDataRunsTogetherComeAsThePageShowsThem)
{
    const ImportedRecipe recipe = onlyRecipe(
        "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Toast\",\"recipeIngredient\":"
        "[\"1 slice bread\"],\"recipeInstructions\":\"Toast the bread. Butter it. Eat it warm.\"}</script>"
        "<h2>Method</h2><ol><li>Toast the bread.</li><li>Butter it.</li><li>Eat it warm.</li></ol>");
    // The data gives all three steps as one string; the page's own ordered list is expected to
    // supply them as three.
    EXPECT_EQ(recipe.preparation,
              (QStringList{QStringLiteral("Toast the bread."), QStringLiteral("Butter it."),
                           QStringLiteral("Eat it warm.")}));
}

TEST(PageReader, DataWithoutANameIsNamedByThePage)
{
    const ImportBatch batch =
        readHtmlPage("<h1>Grandma's Scones</h1><script type=\"application/ld+json\">{\"@type\":\"Recipe\","
                     "\"recipeIngredient\":[\"225 g flour\"],\"recipeInstructions\":[\"Bake.\"]}</script>",
                     1 << 20, HtmlSource{});
    ASSERT_EQ(batch.recipes.size(), 1);
    // A recipe named from the page's h1 raises no problem.
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join(u'\n').toStdString();
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Grandma's Scones"));
    EXPECT_EQ(batch.recipes[0].ingredients, QStringList{QStringLiteral("225 g flour")});
}

TEST(PageReader, SitesFaultsInTypesEntitiesAndBullets)
{
    // The page uses a lower-case @type and double-escaped entities, and the instructions are
    // missing from the data. The steps come from the list under "Zubereitung", with the "▢" and
    // "•" bullets removed.
    const ImportedRecipe recipe =
        onlyRecipe("<script type=\"application/ld+json\">{\"@type\":\"recipe\",\"name\":\"Omas "
                   "&amp;quot;Beste&amp;quot;\","
                   "\"recipeIngredient\":[\"Salz &amp;amp; Pfeffer\"]}</script><h2>Zubereitung</h2><ul><li>▢ "
                   "Würzen.</li>"
                   "<li>• Servieren.</li></ul>");
    EXPECT_EQ(recipe.name, QStringLiteral("Omas \"Beste\""));
    EXPECT_EQ(recipe.ingredients, QStringList{QStringLiteral("Salz & Pfeffer")});
    EXPECT_EQ(recipe.preparation, (QStringList{QStringLiteral("Würzen."), QStringLiteral("Servieren.")}));
}

TEST(PageReader, ControlsAreLeftOutButAPrintAreaIsRead)
{
    const ImportedRecipe recipe = onlyRecipe(
        "<h1>Boiled Egg</h1><div class=\"recipe print-area\"><div class=share-buttons><p>Share this</p></div>"
        "<h2>Ingredients</h2><ul><li>1 egg</li></ul><p "
        "class=print-button>Print</p><h2>Method</h2><ol><li>Boil "
        "for 7 minutes.</li></ol></div>");
    // Texts inside share-buttons and print-button elements are expected left out, while their
    // print-area container is still read.
    EXPECT_EQ(recipe.ingredients, QStringList{QStringLiteral("1 egg")});
    EXPECT_EQ(recipe.preparation, QStringList{QStringLiteral("Boil for 7 minutes.")});
}

TEST(PageReader, HeadingsThatNameOneGroupOfThePart)
{
    const ImportedRecipe recipe = onlyRecipe(
        "<h1>Apfelkuchen</h1><h2>Zutaten für 12 Stücke</h2><h3>Zutaten für den Teig</h3><ul><li>200 g "
        "Mehl</li>"
        "</ul><h3>Zutaten für die Füllung</h3><ul><li>3 Äpfel</li></ul><h2>Zubereitung</h2><p>Backen.</p>");
    // The h2 names the whole ingredient part and is not a group; each h3 becomes a group with a
    // colon added.
    EXPECT_EQ(recipe.ingredients,
              (QStringList{QStringLiteral("Zutaten für den Teig:"), QStringLiteral("200 g Mehl"),
                           QStringLiteral("Zutaten für die Füllung:"), QStringLiteral("3 Äpfel")}));
    EXPECT_EQ(recipe.preparation, QStringList{QStringLiteral("Backen.")});
}

TEST(PageReader, HeadingsInsideMarkedUpStepsNameSections)
{
    const ImportedRecipe microdata = onlyRecipe(
        "<html lang=pl><body><div itemscope itemtype=\"https://schema.org/Recipe\"><h2 itemprop=name>Pierogi "
        "ruskie</h2><ul><li itemprop=recipeIngredient>500 g mąki</li><li itemprop=recipeIngredient>300 g "
        "twarogu</li></ul><h3>Przygotowanie</h3><div itemprop=recipeInstructions><h4>Ciasto</h4><p>Zagnieść "
        "ciasto z mąki i wody.</p><p>Rozwałkować cienko.</p><h4>Farsz</h4><p>Wymieszać twaróg z "
        "ziemniakami.</p></div></div></body></html>");
    // The h4 headings inside recipeInstructions become section lines. The h3 "Przygotowanie"
    // outside them does not.
    EXPECT_EQ(microdata.preparation,
              (QStringList{QStringLiteral("Ciasto"), QStringLiteral("Zagnieść ciasto z mąki i wody."),
                           QStringLiteral("Rozwałkować cienko."), QStringLiteral("Farsz"),
                           QStringLiteral("Wymieszać twaróg z ziemniakami.")}));
    // sectionLines index the headings within preparation: "Ciasto" at 0 and "Farsz" at 3.
    EXPECT_EQ(microdata.sectionLines, (QList<int>{0, 3}));

    // An emphasised word that starts a step's text leaves it a step.
    const ImportedRecipe microformat = onlyRecipe(
        "<article class=h-recipe><h1 class=p-name>Lemon Curd</h1><ul><li class=p-ingredient>3 "
        "lemons</li></ul><div class=e-instructions><p>Wash the lemons.</p><p><strong>The "
        "curd</strong></p><p>Whisk "
        "juice, sugar and eggs over steam.</p><p><b>Tip:</b> keep the water below a boil.</p><p> <b>To "
        "finish</b> </p><p>Pour into jars.</p></div></article>");
    // A paragraph that is entirely bold, even with spaces around it, is a heading. "Tip:" in bold
    // followed by text stays a step. So sectionLines expects "The curd" at 1 and "To finish" at 4.
    EXPECT_EQ(microformat.preparation,
              (QStringList{QStringLiteral("Wash the lemons."), QStringLiteral("The curd"),
                           QStringLiteral("Whisk juice, sugar and eggs over steam."),
                           QStringLiteral("Tip: keep the water below a boil."), QStringLiteral("To finish"),
                           QStringLiteral("Pour into jars.")}));
    EXPECT_EQ(microformat.sectionLines, (QList<int>{1, 4}));
}

TEST(PageReader, HeadingsBetweenMarkedUpIngredientsNameGroups)
{
    const ImportedRecipe microformat = onlyRecipe(
        "<div class=h-recipe><h2 class=p-name>Miso Ramen</h2><h3>Ingredients</h3><h4>Broth</h4><ul><li "
        "class=p-ingredient>1 l chicken stock</li><li class=p-ingredient>2 tbsp white "
        "miso</li></ul><p><strong>"
        "Toppings:</strong></p><ul><li class=p-ingredient>2 soft-boiled eggs</li></ul><h3>Method</h3><div "
        "class=e-instructions><p>Simmer the stock with the miso.</p></div></div>");
    // The h3 "Ingredients" names the whole list and is no group. The h4 and the bold "Toppings:"
    // paragraph become groups, and the existing colon is not doubled.
    EXPECT_EQ(microformat.ingredients,
              (QStringList{QStringLiteral("Broth:"), QStringLiteral("1 l chicken stock"),
                           QStringLiteral("2 tbsp white miso"), QStringLiteral("Toppings:"),
                           QStringLiteral("2 soft-boiled eggs")}));

    // The heading that names the whole list is no group; one before an ungrouped list is left out.
    const struct {
        // Markup inserted between the name and the instructions of a fixed microdata page.
        const char *list;
        // The ingredient lines expected for that markup.
        QStringList ingredients;
    } cases[] = {
        {"<h3>Zutaten</h3><ul><li itemprop=recipeIngredient>250 g Mehl</li><li itemprop=recipeIngredient>125 "
         "g Butter</li></ul><h4>Belag</h4><ul><li itemprop=recipeIngredient>4 Äpfel</li></ul>",
         {QStringLiteral("250 g Mehl"), QStringLiteral("125 g Butter"), QStringLiteral("Belag:"),
          QStringLiteral("4 Äpfel")}},
        {"<h3>Einkaufsliste</h3><ul><li itemprop=recipeIngredient>250 g Mehl</li><li "
         "itemprop=recipeIngredient>4 Äpfel</li></ul>",
         {QStringLiteral("250 g Mehl"), QStringLiteral("4 Äpfel")}},
    };
    for (const auto &c : cases) {
        // QByteArray + const char * concatenates, so each case's markup sits inside the same page.
        const ImportedRecipe microdata = onlyRecipe(
            QByteArray("<html lang=de><body><div itemscope itemtype=\"http://schema.org/Recipe\"><h1 "
                       "itemprop=name>Apfelkuchen</h1>") +
            c.list + "<div itemprop=recipeInstructions><p>Backen.</p></div></div></body></html>");
        EXPECT_EQ(microdata.ingredients, c.ingredients) << c.list;
    }
}

TEST(PageReader, StepNumbersTypedIntoTheTextOnlyWhenTheWholeListCounts)
{
    // Wraps a recipeInstructions JSON value in a minimal recipe with one ingredient.
    const auto jsonLd = [](const char *steps) {
        return QByteArray("<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Soup\","
                          "\"recipeIngredient\":[\"1 leek\"],\"recipeInstructions\":") +
               steps + "}</script>";
    };
    const struct {
        QByteArray page;
        QStringList steps;
    } cases[] = {
        {jsonLd("[\"1. Chop the leek.\",\"2) Sweat it in butter.\",\"3 - Add water and simmer.\"]"),
         {QStringLiteral("Chop the leek."), QStringLiteral("Sweat it in butter."),
          QStringLiteral("Add water and simmer.")}},
        {jsonLd("[\"1. Chop the leek.\",\"Sweat it in butter.\",\"3. Simmer.\"]"),
         {QStringLiteral("1. Chop the leek."), QStringLiteral("Sweat it in butter."),
          QStringLiteral("3. Simmer.")}},
        {jsonLd("[\"2 - 3 leeks are plenty.\",\"3 - 4 minutes in butter.\"]"),
         {QStringLiteral("2 - 3 leeks are plenty."), QStringLiteral("3 - 4 minutes in butter.")}},
        {jsonLd("[\"1.5 l water goes in.\",\"2. Simmer.\"]"),
         {QStringLiteral("1.5 l water goes in."), QStringLiteral("2. Simmer.")}},
        {jsonLd("[\"1. Simmer for an hour.\"]"), {QStringLiteral("1. Simmer for an hour.")}},
        {jsonLd("[{\"@type\":\"HowToSection\",\"name\":\"Soup\",\"itemListElement\":[\"1. Chop.\",\"2. "
                "Simmer.\"]},{\"@type\":\"HowToSection\",\"name\":\"Croutons\",\"itemListElement\":[\"1. "
                "Fry the bread.\"]}]"),
         {QStringLiteral("Soup"), QStringLiteral("Chop."), QStringLiteral("Simmer."),
          QStringLiteral("Croutons"), QStringLiteral("Fry the bread.")}},
        {"<html lang=fr><h1>Soupe</h1><h2>Ingrédients</h2><ul><li>1 poireau</li><li>1 l d'eau</li></ul>"
         "<h2>Préparation</h2><p>1. Couper le poireau.</p><p>2. Le faire suer.</p><p>3. Mouiller et "
         "cuire.</p>",
         {QStringLiteral("Couper le poireau."), QStringLiteral("Le faire suer."),
          QStringLiteral("Mouiller et cuire.")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(onlyRecipe(c.page).preparation, c.steps) << c.page.constData();
}

TEST(PageReader, CategoriesFromWordsOfAnyLanguageElseFromTheName)
{
    // Reads the word lists from the source tree's Languages folder.
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    const struct {
        QStringList words;
        const char *name, *ingredients, *dimension, *bits;
    } cases[] = {
        {{QStringLiteral("Hauptspeise")}, "Gulasch", "", "1", "001000"},
        {{QStringLiteral("Kuchen & Desserts")}, "", "", "1", "000010"},
        {{QStringLiteral("Dolci"), QStringLiteral("Entrée")}, "", "", "1", "001010"},
        {{QStringLiteral("Blog")}, "Apfelkuchen vom Blech", "", "6", "00000000000010000000000"},
        {{}, "Linsensuppe", "", "1", "010000"},
        {{}, "Mamas Bestes", "2 Hähnchenbrustfilets", "2", "01000000"},
        {{}, "Mamas Bestes", "1 Prise Salz", "1", "111111"},
    };
    for (const auto &c : cases) {
        ImportedRecipe recipe;
        recipe.categories = c.words;
        recipe.name = QString::fromUtf8(c.name);
        recipe.ingredients = {QString::fromUtf8(c.ingredients)};
        // Streaming c.name labels failures, but both "Mamas Bestes" cases print the same label.
        const CategoryMatcher::Category category = matcher.classify(recipe);
        EXPECT_EQ(category.dimension, QByteArray(c.dimension)) << c.name;
        EXPECT_EQ(category.categories, QByteArray(c.bits)) << c.name;
    }
}

} // namespace
