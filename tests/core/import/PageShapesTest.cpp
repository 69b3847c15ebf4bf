/*
 * Runs the import pipeline on stored HTML fixtures and on small inputs built in place, and checks
 * what each stage leaves behind: titles, ingredient and step lists, notes, introductions and
 * facts. The first test reads a whole fixture through readImportPath, then splits the imported
 * ingredients and the text that preparationText builds from importedParts into a RecipeParts, so
 * the reader and the splitter are checked together. The other tests each call one stage on a
 * recipe or list made in place: moveStrayIngredientLines followed by moveTrailingNotes, then
 * withoutSiteNoise, then dropSecondCopy. Each table row holds its own expected output, and failing
 * checks print the fixture name or the input.
 */
#include "core/import/ImportedParts.h"
#include "core/import/RecipeTitle.h"
#include "core/import/RepeatedLists.h"
#include "core/import/SourceFiles.h"
#include "core/import/StrayLines.h"

#include <gtest/gtest.h>

namespace {

// Fixture folder, built at compile time by pasting the SAFFIN_SOURCE_DIR string literal in front
// of the relative path; the trailing slash lets a bare file name be appended below.
const QString kFixtures = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/");

// Builds a QStringList from UTF-8 literals, so table rows can hold the German and French texts
// with their umlauts and accents as written.
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList all;
    for (const char *text : texts)
        all.append(QString::fromUtf8(text));
    return all;
}

// Flattens a list into one std::string with " | " between entries, so gtest can print both sides
// of a failed comparison and show which entry differs. An empty list gives an empty string, so an
// expected {} matches an empty result.
std::string joined(const QStringList &list)
{
    return list.join(QLatin1String(" | ")).toStdString();
}

// Pages in the shapes blogs, recipe-card plugins, magazines and meal-kit sites give them: each
// comes in with its own title, one copy of its lists, its notes apart from the steps, and a
// description where the card or the page describes the recipe.
TEST(PageShapes, EachShapeGivesTheRecipeThePageShows)
{
    // One row per fixture: the title, the ingredient lines with group labels such as "For the
    // soup:" kept among them, the steps, the notes, the introduction (an empty string where the
    // page has none) and fact lines such as servings and times.
    const struct {
        const char *file, *title;
        QStringList ingredients, steps, notes;
        const char *introduction;
        QStringList facts;
    } cases[] = {
        {"de-br-lists.html", "Kartoffelgratin mit Bergkäse",
         lines({"1 kg festkochende Kartoffeln", "200 ml Sahne", "100 ml Milch", "150 g Bergkäse, gerieben",
                "1 Knoblauchzehe", "Salz, Pfeffer, Muskat"}),
         lines({"Den Backofen auf 180 °C vorheizen und eine Form mit der Knoblauchzehe ausreiben.",
                "Die Kartoffeln schälen und in dünne Scheiben hobeln.",
                "Sahne und Milch mit Salz, Pfeffer und Muskat verrühren.",
                "Kartoffeln in die Form schichten, die Sahne darüber gießen und mit Käse bestreuen.",
                "Etwa 50 Minuten goldbraun backen."}),
         lines({"Dazu schmeckt ein grüner Salat mit Essig und Öl.", "Allergene: Milch"}),
         "Cremiges Kartoffelgratin mit würzigem Bergkäse, wie bei Oma.", lines({"Für 4 Personen"})},
        {"de-plain-paragraphs.html", "Linsensalat mit Feta",
         lines({"250 g Berglinsen", "1 rote Zwiebel", "100 g Feta", "3 EL Olivenöl", "2 EL Weißweinessig",
                "1 Bund Petersilie"}),
         lines(
             {"Die Linsen in ungesalzenem Wasser 20 Minuten bissfest kochen und abgießen.",
              "Die Zwiebel fein würfeln, Petersilie hacken.",
              "Öl und Essig verrühren, alles mit den warmen Linsen mischen und den Feta darüber bröckeln."}),
         lines({"Tipp: Der Salat schmeckt am nächsten Tag noch besser."}), "",
         lines({"Für 4 Personen (als Beilage)"})},
        {"en-unit-tabs.html", "Roasted Tomato & Lentil Soup",
         lines({"For the soup:", "2 lb tomatoes, halved", "1 cup red lentils", "4 cups vegetable stock",
                "2 tbsp olive oil", "To finish:", "1/4 cup Greek yogurt"}),
         lines({"Roast the tomatoes with the oil at 425 °F (220 °C) for 25 minutes.",
                "Simmer the lentils in the stock for 15 minutes.",
                "Add the tomatoes and blend until smooth."}),
         lines({"The soup freezes well for up to three months."}), "A thick, smoky soup for cold nights.",
         lines({"Ready in 40 minutes", "Prep Time 10 mins", "Total Time 40 mins", "Servings: 4"})},
        {"en-print-copy.html",
         "Lemon Drizzle Traybake",
         lines({"225 g butter, softened", "225 g caster sugar", "275 g self-raising flour", "4 eggs",
                "2 lemons", "175 g granulated sugar"}),
         lines({"Heat the oven to 180 °C and line a 20 x 30 cm tin.",
                "Beat the butter, caster sugar, flour and eggs until smooth.",
                "Fold in the zest of one lemon, spread in the tin and bake for 35 minutes.",
                "Mix the juice of both lemons with the granulated sugar and spoon over the warm cake."}),
         {},
         "A soft sponge soaked in sharp lemon syrup.",
         lines({"Yield: 16 squares", "Total: 50 min"})},
        {"fr-box.html", "Poulet basquaise et riz pilaf",
         lines({"Dans votre box :", "2 cuisses de poulet", "1 poivron rouge", "150 g de riz basmati",
                "1 oignon", "Dans votre placard :", "huile d'olive", "sel, poivre"}),
         lines({"Émincez l'oignon et le poivron.",
                "Faites dorer le poulet dans l'huile d'olive, puis ajoutez les légumes.",
                "Couvrez et laissez mijoter 25 minutes. Faites cuire le riz en même temps."}),
         lines({"Parsemez de persil plat ciselé au moment de servir.", "Allergènes : céleri, sulfites"}), "",
         lines({"Yield: 2 personnes", "Total: 35 min"})},
        {"en-plain-blog.html",
         "Cheese Scones",
         lines({"225 g self-raising flour", "55 g cold butter, cubed", "100 g mature cheddar, grated",
                "150 ml milk"}),
         lines({"Rub the butter into the flour until it looks like breadcrumbs.",
                "Stir in most of the cheese and the milk to make a soft dough.",
                "Pat out 2 cm thick, cut rounds, top with the rest of the cheese and bake at 220 °C for 12 "
                "minutes."}),
         lines({"Serving suggestion: warm, with butter and a bowl of tomato soup."}),
         "",
         {}},
    };
    for (const auto &c : cases) {
        // The path is the fixture folder plus the row's file name; whatever the reader could not
        // use ends up in batch.problems rather than stopping the loop.
        const ImportBatch batch = readImportPath(kFixtures + QLatin1String(c.file));
        // ASSERT stops the test at the first fixture that does not give exactly one recipe, since
        // first() below needs one; the message adds the batch's problems to show why.
        ASSERT_EQ(batch.recipes.size(), 1) << c.file << " " << batch.problems.join(u'\n').toStdString();
        const ImportedRecipe &recipe = batch.recipes.first();
        // Ingredients are joined with CRLF and the preparation goes through preparationText in the
        // recipe's language, so the checks see what the splitter makes of the imported text, not
        // the reader's raw lists.
        const RecipeParts parts = readRecipeParts(recipe.ingredients.join(QLatin1String("\r\n")),
                                                  preparationText(importedParts(recipe), recipe.language));
        EXPECT_EQ(recipe.name.toStdString(), c.title) << c.file;
        EXPECT_EQ(joined(recipe.ingredients), joined(c.ingredients)) << c.file;
        EXPECT_EQ(joined(parts.steps()), joined(c.steps)) << c.file;
        EXPECT_EQ(joined(parts.notes), joined(c.notes)) << c.file;
        // Introduction lines are joined with single spaces and compared to one string, so a
        // description split over several lines still matches the row.
        EXPECT_EQ(parts.introduction.join(u' ').toStdString(), c.introduction) << c.file;
        EXPECT_EQ(joined(parts.facts), joined(c.facts)) << c.file;
    }
}

// Labels and allergen notes among the ingredients, serving suggestions after the steps: each goes
// where it belongs, whatever reader gave the recipe.
TEST(PageShapes, StrayLinesGoWhereTheyBelong)
{
    // Each row gives a recipe's ingredient and preparation lines, the indexes of its section
    // headings, and the lines expected to stay in each list and to end up in the notes.
    const struct {
        QStringList ingredients, preparation;
        QList<int> sections;
        QStringList keptIngredients, keptPreparation, notes;
    } cases[] = {
        {lines({"Zutaten für 2 Personen", "2 Eier", "Enthält: Ei, Milch", "Für die Soße:", "100 ml Milch",
                "Kann Spuren von Nüssen enthalten."}),
         lines({"Verquirlen.", "Serviervorschlag: mit Schnittlauch."}),
         {},
         lines({"2 Eier", "Für die Soße:", "100 ml Milch"}),
         lines({"Verquirlen."}),
         lines({"Serviervorschlag: mit Schnittlauch.", "Enthält: Ei, Milch",
                "Kann Spuren von Nüssen enthalten."})},
        // A last section of serving suggestions, as schema.org data gives it.
        {lines({"You will need:", "1 loaf sourdough", "Toppings:"}),
         lines({"Bake", "Slice.", "Toast.", "Serving suggestions", "With soup.", "With cheese."}),
         {0, 3},
         lines({"1 loaf sourdough"}),
         lines({"Bake", "Slice.", "Toast."}),
         lines({"With soup.", "With cheese."})},
        // A tip in the middle stays a step; a line that only starts with a part's word is an ingredient.
        {lines({"Ingredients for the topping:", "200 g cream", "Ingredient-free water"}),
         lines({"Whip.", "Tip: chill the bowl.", "Spread."}),
         {},
         lines({"Ingredients for the topping:", "200 g cream", "Ingredient-free water"}),
         lines({"Whip.", "Tip: chill the bowl.", "Spread."}),
         {}},
    };
    for (const auto &c : cases) {
        ImportedRecipe recipe;
        recipe.ingredients = c.ingredients;
        recipe.preparation = c.preparation;
        // sectionLines holds heading indexes; in the second row 0 and 3 mark "You will need:" and
        // "Serving suggestions", and both headings vanish from the kept lists along with the empty
        // "Toppings:" label.
        recipe.sectionLines = c.sections;
        // Ingredients are cleaned first and trailing steps second; the first row expects the
        // serving suggestion taken from the steps ahead of the allergen lines taken from the
        // ingredients in the notes.
        moveStrayIngredientLines(recipe);
        moveTrailingNotes(recipe);
        EXPECT_EQ(joined(recipe.ingredients), joined(c.keptIngredients));
        EXPECT_EQ(joined(recipe.preparation), joined(c.keptPreparation));
        EXPECT_EQ(joined(recipe.notes), joined(c.notes));
    }
}

// Site noise goes, real titles stay as they are.
TEST(PageShapes, TitlesLoseTheSitesNoiseOnly)
{
    // Each row gives a raw title, the site name and host known for the page (empty where unknown),
    // and the title expected once site noise is removed.
    const struct {
        const char *name, *site, *host, *title;
    } cases[] = {
        {"Easy Chicken Enchilada Casserole Recipe Puts a Spicy Spin on Comfort Food by 30Seconds Food", "",
         "www.30seconds.example", "Easy Chicken Enchilada Casserole"},
        {"Bread Pudding by Bake Street", "Bake Street", "", "Bread Pudding"},
        {"Zwiebelkuchen von Landküche", "", "landkueche.example", "Zwiebelkuchen"},
        {"Quiche Lorraine - Cuisine Facile", "Cuisine Facile", "", "Quiche Lorraine"},
        {"Roasted Vegetable Lasagna | Recipes", "", "", "Roasted Vegetable Lasagna"},
        // Real titles.
        {"Grandma's Recipe for Apple Pie", "", "", "Grandma's Recipe for Apple Pie"},
        {"Chicken Recipe with Lemon and Thyme", "", "", "Chicken Recipe with Lemon and Thyme"},
        {"Pasta by the Sea", "Seaside Kitchen", "seaside.example", "Pasta by the Sea"},
        {"Bread by Hand", "", "", "Bread by Hand"},
        {"Salt - Pepper - Lemon Chicken", "", "", "Salt - Pepper - Lemon Chicken"},
        {"Omas Rezept", "", "", "Omas Rezept"},
    };
    // Rows with neither site nor host show that a " | Recipes" tail is cut from the title alone,
    // while the real-title rows expect "by", "Recipe" and dashes inside a title to be kept; the
    // raw name is printed on failure to identify the row.
    for (const auto &c : cases)
        EXPECT_EQ(
            withoutSiteNoise(QString::fromUtf8(c.name), QString::fromUtf8(c.site), QString::fromUtf8(c.host))
                .toStdString(),
            c.title)
            << c.name;
}

// One copy of a list shown twice; lists that only look alike stay whole.
TEST(PageShapes, ListsShownTwiceKeepOneCopy)
{
    // Each row gives the lines and heading indexes passed in, which kind of copy to look for, and
    // the lines and heading indexes expected back.
    const struct {
        QStringList lines;
        QList<int> headings;
        Copies copies;
        QStringList kept;
        QList<int> keptHeadings;
    } cases[] = {
        // Unit-system tabs with their names and groups.
        {lines({"US Customary", "For the dough:", "2 cups flour", "1 stick butter", "Metric",
                "For the dough:", "250 g flour", "115 g butter"}),
         {0, 1, 4, 5},
         Copies::InOtherUnits,
         lines({"For the dough:", "2 cups flour", "1 stick butter"}),
         {0}},
        // The same steps in the screen's and the print version.
        {lines({"Mix.", "Bake.", "Mix.", "Bake."}), {}, Copies::Same, lines({"Mix.", "Bake."}), {}},
        // Steps that repeat in other words are not a copy.
        {lines({"Mix.", "Bake.", "Mix again.", "Bake."}),
         {},
         Copies::Same,
         lines({"Mix.", "Bake.", "Mix again.", "Bake."}),
         {}},
        // Two groups of the same items: dough and crumble.
        {lines({"Teig:", "200 g Mehl", "100 g Butter", "Streusel:", "150 g Mehl", "80 g Butter"}),
         {0, 3},
         Copies::InOtherUnits,
         lines({"Teig:", "200 g Mehl", "100 g Butter", "Streusel:", "150 g Mehl", "80 g Butter"}),
         {0, 3}},
        // Other items in the second half.
        {lines({"2 eggs", "1 cup milk", "1 tsp salt", "2 tbsp sugar"}),
         {},
         Copies::InOtherUnits,
         lines({"2 eggs", "1 cup milk", "1 tsp salt", "2 tbsp sugar"}),
         {}},
    };
    for (const auto &c : cases) {
        // dropSecondCopy changes both lists in place, so it works on copies taken from the const
        // row.
        QStringList lines = c.lines;
        QList<int> headings = c.headings;
        // Headings must follow the lines they mark: in the first row headings 0, 1, 4 and 5 become
        // just 0 once the tab names "US Customary" and "Metric" and the whole metric half are
        // gone, leaving "For the dough:" first.
        dropSecondCopy(lines, headings, c.copies);
        EXPECT_EQ(joined(lines), joined(c.kept)) << joined(c.lines);
        EXPECT_EQ(headings, c.keptHeadings) << joined(c.lines);
    }
}

} // namespace
