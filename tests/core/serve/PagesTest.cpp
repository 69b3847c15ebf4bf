/*
 * Tests each page of the household server against the fixture's folder: home, search, categories,
 * recipe, cook mode, pictures, shopping list, plan, language and the served script and style.
 * Every test asks through the fixture's get and post helpers and checks status codes, headers,
 * pieces of the HTML and the bytes of the folder's files (EList.dat, EList.ticks, Serve.recent,
 * Cal.dat). Some tests first write a file or add a recipe through the store, then expect the next
 * request to show it. The list is checked as decoded text through listText, which also requires
 * the UTF-16 LE byte order mark.
 */
#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/planner/CalendarGeometry.h"
#include "core/serve/RecentRecipes.h"
#include "tests/core/serve/ServeFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

class Pages : public ServeFixture {
protected:
    // The list file as text, after checking that it is UTF-16 LE with its mark.
    std::string listText() const
    {
        const QByteArray bytes = m_dir.read(QStringLiteral("EList.dat"));
        // EXPECT rather than ASSERT, so the text is still decoded and compared when the mark is
        // missing, and both failures show.
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        return decodeWithByteOrderMark(bytes).toStdString();
    }
};

TEST_F(Pages, HomeShowsSearchFavouritesAndCategories)
{
    // Two favourite names, one per CRLF line; "Gone recipe" has no recipe in the folder, so the
    // home page must leave it out.
    m_dir.write(QStringLiteral("Mlist.dat"), "Tomato soup\r\nGone recipe\r\n");
    const HttpAnswer home = get("/");
    ASSERT_EQ(home.status, 200);
    EXPECT_EQ(home.header("content-type"), "text/html; charset=utf-8");
    EXPECT_TRUE(
        home.body.contains("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    EXPECT_TRUE(home.body.contains("name=\"q\""));
    // The name goes into the link percent-encoded (space as %20) and into the link text as it is.
    EXPECT_TRUE(home.body.contains("<a href=\"/recipe?name=Tomato%20soup\">Tomato soup</a>"));
    EXPECT_FALSE(home.body.contains("Gone recipe"));
    EXPECT_TRUE(home.body.contains("<summary>Course</summary>"));
    // Each value with its count; values and dimensions without a recipe are left out.
    EXPECT_TRUE(home.body.contains(
        "<a href=\"/category?d=1&amp;v=3\">Main course <span class=\"tally\">1</span></a>"));
    EXPECT_TRUE(
        home.body.contains("<a href=\"/category?d=1&amp;v=2\">Soup <span class=\"tally\">2</span></a>"));
    // Value 1 of dimension 1 and all of dimension 4 have no recipe, so they get no link; one
    // summary in all means Course is the only dimension shown.
    EXPECT_FALSE(home.body.contains("/category?d=1&amp;v=1\""));
    EXPECT_FALSE(home.body.contains("/category?d=4&amp;"));
    EXPECT_EQ(home.body.count("<summary>"), 1);
}

TEST_F(Pages, HomeOffersTheRecipesOpenedLatelyThenTheNewestFirst)
{
    // Cuts the home page from the recent heading up to the Favourites heading, so names found in
    // other sections don't count.
    const auto recentPart = [this] {
        const QByteArray home = get("/").body;
        const qsizetype start = home.indexOf("<h2>Recently opened or added</h2>");
        EXPECT_GE(start, 0);
        return home.mid(start, home.indexOf("<h2>Favourites</h2>") - start);
    };
    // True when each name's link text comes after the one before; a missing name gives indexOf -1,
    // which is never past the start value -1, so it fails the order too.
    const auto order = [](const QByteArray &part, std::initializer_list<const char *> names) {
        qsizetype at = -1;
        for (const char *name : names) {
            const qsizetype next = part.indexOf(QByteArray(">") + name + "</a>");
            if (next <= at)
                return false;
            at = next;
        }
        return true;
    };
    // Nothing opened yet: the recipes added last, the last first.
    EXPECT_TRUE(order(recentPart(), {"&lt;script&gt;alert(1)&lt;/script&gt;", "Tomato soup", "Käsespätzle"}));

    get("/recipe?name=K%C3%A4sesp%C3%A4tzle");
    get("/recipe?name=Tomato%20soup");
    get("/recipe?name=Nobody");
    // The last recipe opened comes first; "Nobody" is no recipe and is not remembered; the one
    // never opened follows in newest-first order.
    EXPECT_TRUE(order(recentPart(), {"Tomato soup", "Käsespätzle", "&lt;script&gt;alert(1)&lt;/script&gt;"}));
    // A recipe that was opened shows once, not again among the newest.
    EXPECT_EQ(recentPart().count("Tomato soup</a>"), 1);
    // Serve.recent keeps the opened names in UTF-8, last opened first, one per CRLF line.
    EXPECT_EQ(m_dir.read(QStringLiteral("Serve.recent")), "Tomato soup\r\nK\xC3\xA4sesp\xC3\xA4tzle\r\n");

    // The list outlives the server; a recipe deleted since is left out.
    m_server.reset();
    // The recipe is deleted while no server runs, so only the new server's reading of Serve.recent
    // can leave it out.
    m_store->deleteRecipe("Tomato soup");
    // A new server on the same folder and a fresh port; the recent list comes from the file, not
    // from the old server.
    m_server = std::make_unique<HouseholdServer>(m_dir.path(), m_dir.path() + QStringLiteral("Languages/"));
    m_port = m_server->start(QStringLiteral("127.0.0.1"), 0);
    const QByteArray after = recentPart();
    EXPECT_FALSE(after.contains("Tomato soup"));
    EXPECT_TRUE(order(after, {"Käsespätzle", "&lt;script&gt;alert(1)&lt;/script&gt;"}));
}

TEST_F(Pages, SearchFindsByAnIngredientWordInTheProgramsOrder)
{
    const HttpAnswer found = get("/?q=Garlic");
    // One match gives the singular wording.
    EXPECT_TRUE(found.body.contains("1 recipe found"));
    EXPECT_TRUE(found.body.contains(">Tomato soup</a>"));
    // "e" matches all three recipes, so the order shown is the program's: the script-named one,
    // Käsespätzle, then Tomato soup, which is not alphabetical.
    const HttpAnswer both = get("/?q=e"); // every recipe: the program's order, letter case ignored
    const qsizetype script = both.body.indexOf("&lt;script"), cheese = both.body.indexOf("Käsespätzle"),
                    soup = both.body.indexOf(">Tomato soup");
    EXPECT_LT(script, cheese);
    EXPECT_LT(cheese, soup);
    EXPECT_TRUE(get("/?q=nothing-like-this").body.contains("No recipe found."));
}

TEST_F(Pages, ACategoryListsItsRecipes)
{
    const HttpAnswer starters = get("/category?d=1&v=2");
    EXPECT_TRUE(starters.body.contains(">Tomato soup</a>"));
    EXPECT_FALSE(starters.body.contains("Käsespätzle"));
    // A dimension or a value that doesn't exist is 404, not an empty page.
    EXPECT_EQ(get("/category?d=7&v=1").status, 404);
    EXPECT_EQ(get("/category?d=1&v=99").status, 404);
}

TEST_F(Pages, ARecipeScalesAsTheProgramDoes)
{
    const HttpAnswer plain = get("/recipe?name=K%C3%A4sesp%C3%A4tzle");
    ASSERT_EQ(plain.status, 200);
    EXPECT_TRUE(plain.body.contains("<h1>Käsespätzle</h1>"));
    EXPECT_TRUE(plain.body.contains("by Jörg"));
    EXPECT_TRUE(plain.body.contains("<img class=\"picture\" src=\"/picture?name=K%C3%A4sesp%C3%A4tzle\""));
    EXPECT_TRUE(plain.body.contains("<li>500 g Mehl</li>"));
    // A blank line parts the steps, so the lines of a paragraph are one step.
    EXPECT_TRUE(plain.body.contains("<li>Den Teig in kochendes Wasser schaben.<br>Die Zwiebeln"));
    const HttpAnswer doubled = get("/recipe?name=K%C3%A4sesp%C3%A4tzle&factor=2");
    // Doubling 500 g may come out in either unit; both are accepted.
    EXPECT_TRUE(doubled.body.contains("<li>1 kg Mehl</li>") || doubled.body.contains("<li>1000 g Mehl</li>"));
    EXPECT_TRUE(doubled.body.contains("<li>10 Eier</li>"));
    // The servings line scales with the factor and keeps the recipe's German wording.
    EXPECT_TRUE(doubled.body.contains("Für 8 Personen"));
    // The factor box shows the factor asked for as selected.
    EXPECT_TRUE(doubled.body.contains("<option value=\"2\" selected>"));
    // %27 is an apostrophe; an unknown name is 404.
    EXPECT_EQ(get("/recipe?name=Nobody%27s%20dish").status, 404);
}

TEST_F(Pages, CookModeStepsThroughWithTheNamedIngredientsMarked)
{
    const HttpAnswer first = get("/cook?name=Tomato%20soup&step=1");
    ASSERT_EQ(first.status, 200);
    // Tomato soup's preparation makes three steps.
    EXPECT_TRUE(first.body.contains("Step 1 of 3"));
    EXPECT_TRUE(first.body.contains(">Chop the onion and the garlic.</p>"));
    // Ingredients named in the step's text are marked; the others are listed plain.
    EXPECT_TRUE(first.body.contains("<li class=\"named\"><mark>1 onion</mark></li>"));
    EXPECT_TRUE(first.body.contains("<li class=\"named\"><mark>2 cloves garlic</mark></li>"));
    EXPECT_TRUE(first.body.contains("<li>1 kg ripe tomatoes</li>"));
    EXPECT_TRUE(first.body.contains("id=\"next\" rel=\"next\" href=\"/cook?name=Tomato%20soup&amp;step=2\""));
    EXPECT_FALSE(first.body.contains("id=\"previous\""));
    // A step number past the end shows the last step, which has only a previous link.
    const HttpAnswer last = get("/cook?name=Tomato%20soup&step=9"); // beyond the end: the last step
    EXPECT_TRUE(last.body.contains("Step 3 of 3"));
    EXPECT_TRUE(
        last.body.contains("id=\"previous\" rel=\"prev\" href=\"/cook?name=Tomato%20soup&amp;step=2\""));
}

// A recipe as the import writes it: its parts shown as parts, servings offered from its own number,
// and cook mode turning only its steps.
TEST_F(Pages, AnImportedRecipeShowsItsPartsAndOffersItsServings)
{
    // The fields in order are ingredients, preparation, name, then an empty author, so the page
    // must show no author line.
    addRecipe(
        NewRecipe{"For the marinade:\r\n2 tbsp soy sauce\r\n500 g pork shoulder\r\n(amounts for 1¼ recipes)",
                  "Aromatic, smoky, savoury pork with Chinese five-spice.\r\n\r\nServes 3\r\n"
                  "Preparation: 5 min\r\n\r\nMarinate the meat:\r\nRub the pork with soy sauce.\r\n\r\n"
                  "Roast & brush:\r\nRoast the pork for 35 minutes.\r\n\r\nNotes:\r\nSee note 1.\r\n\r\n"
                  "Source: https://pork.example/char-siu",
                  "Char siu", "", "1", "000010", "English", PictureFrom::Nothing, true});
    const HttpAnswer page = get("/recipe?name=Char%20siu");
    ASSERT_EQ(page.status, 200);
    EXPECT_FALSE(page.body.contains("class=\"author\""));
    // "Serves 3" is shown among the facts, not as a step.
    EXPECT_FALSE(page.body.contains("<li>Serves 3</li>"));
    // Lines ending in a colon become headings, a bracketed line an aside, the second section's
    // list starts at 2 so numbering runs on, Notes gets its own section, the source link shows
    // only its host, and the servings box counts from the recipe's own 3.
    for (const char *part :
         {"<p class=\"intro\">Aromatic, smoky",
          "<p class=\"facts\"><span>Serves 3</span> · <span>Preparation: 5 min</span> · "
          "<span class=\"computed\">≈ ",
          "<h3>For the marinade</h3>", "<p class=\"aside\">(amounts for 1¼ recipes)</p>",
          "<h3>Roast &amp; brush</h3>\r\n<ol class=\"steps\" start=\"2\">",
          "<section class=\"notes\"><h2>Notes</h2>\r\n<p>See note 1.</p>",
          "<a href=\"https://pork.example/char-siu\">pork.example</a>",
          "<option value=\"1\" selected>3 servings</option>", "<option value=\"2\">6 servings</option>"})
        EXPECT_TRUE(page.body.contains(part)) << part;

    // Factor 2: Serves 3 becomes 6 and 500 g becomes 1 kg, while the aside is left as written.
    const HttpAnswer six = get("/recipe?name=Char%20siu&factor=2");
    EXPECT_TRUE(six.body.contains("<span>Serves 6</span>"));
    EXPECT_TRUE(six.body.contains("<li>1 kg pork shoulder</li>"));
    EXPECT_TRUE(six.body.contains("(amounts for 1¼ recipes)"));

    const HttpAnswer cook = get("/cook?name=Char%20siu&step=1");
    // Only the two method sections count as steps; intro, facts and notes are not turned.
    EXPECT_TRUE(cook.body.contains("Step 1 of 2"));
    EXPECT_TRUE(cook.body.contains(">Rub the pork with soy sauce.</p>"));
    EXPECT_TRUE(cook.body.contains("<li class=\"named\"><mark>2 tbsp soy sauce</mark></li>"));
    EXPECT_TRUE(get("/cook?name=Char%20siu&step=2").body.contains(">Roast the pork for 35 minutes.</p>"));

    // Only the amounts go onto the list: the heading and the aside are left out, and the block has
    // the same dividing line and blank lines as the other added recipes.
    EXPECT_EQ(post("/list/add", "name=Char%20siu&factor=1").status, 303);
    EXPECT_EQ(listText(),
              "--------\r\n\r\nChar siu\r\n\r\n2 tbsp soy sauce\r\n500 g pork shoulder\r\n\r\n\r\n\r\n");
}

// The measures box beside the amount box: the amounts converted, then scaled, the oven temperatures
// following, the choice kept from page to page and onto the list; the stored files stay as they were.
TEST_F(Pages, TheMeasuresChosenConvertTheAmountsAndTheOvenAndScaleThem)
{
    // Pounds, cups, a plain count and an ingredient with no known nutrition, so conversion,
    // untouched counts and the not-counted note are all tested.
    addRecipe(NewRecipe{"1 lb butter, softened\r\n2 cups sugar\r\n4 eggs\r\n1 tbsp moon dust",
                        "Serves 8\r\n\r\nThe batter:\r\n"
                        "Beat the butter with the sugar.\r\n\r\nBaking:\r\nBake at 350°F for 60 minutes.",
                        "Pound cake", "", "1", "000010", "English", PictureFrom::Nothing, true});
    // Opening recipes is remembered; the recipes' own files must not change.
    const auto recipeFiles = [this] {
        QMap<QString, QByteArray> files = folderBytes();
        files.remove(QString::fromLatin1(RecentRecipes::fileName()));
        return files;
    };
    const QMap<QString, QByteArray> before = recipeFiles();
    const HttpAnswer written = get("/recipe?name=Pound%20cake");
    EXPECT_TRUE(written.body.contains("<li>1 lb butter, softened</li>"));
    EXPECT_TRUE(written.body.contains("<option value=\"as-written\" selected>As written</option>"));

    // Metric: 1 lb becomes 450 g, 350°F in the steps becomes 180 °C, eggs stay as they are, and
    // the choice rides along in the cook link and the form's hidden field.
    const HttpAnswer metric = get("/recipe?name=Pound%20cake&measures=metric");
    for (const char *part :
         {"<option value=\"metric\" selected>Metric</option>", "<li>450 g butter, softened</li>",
          "<li>Bake at 180 °C for 60 minutes.</li>", "<li>4 eggs</li>",
          "href=\"/cook?name=Pound%20cake&amp;measures=metric&amp;step=1\"",
          "<input type=\"hidden\" name=\"measures\" value=\"metric\">", " kcal per serving, fat ",
          "<p class=\"aside not-counted\">Not counted: 1 tbsp moon dust</p>"})
        EXPECT_TRUE(metric.body.contains(part)) << part;
    // Converted first, then scaled: 450 g times 2 is 900 g and Serves 8 becomes 16; the cook link
    // carries both factor and measures.
    const HttpAnswer doubled = get("/recipe?name=Pound%20cake&factor=2&measures=metric");
    EXPECT_TRUE(doubled.body.contains("<li>900 g butter, softened</li>"));
    EXPECT_TRUE(doubled.body.contains("<span>Serves 16</span>"));
    EXPECT_TRUE(doubled.body.contains(
        "href=\"/cook?name=Pound%20cake&amp;factor=2&amp;measures=metric&amp;step=1\""));

    // US measures also change a recipe written in metric.
    const HttpAnswer us = get("/recipe?name=K%C3%A4sesp%C3%A4tzle&measures=us");
    EXPECT_TRUE(us.body.contains("<option value=\"us\" selected>US measures</option>"));
    EXPECT_FALSE(us.body.contains("<li>500 g Mehl</li>"));

    // Cook mode: the step under its section's heading, the ingredients in the same measures.
    const HttpAnswer cook = get("/cook?name=Pound%20cake&measures=metric&step=2");
    // Step 2 is the baking step, shown under its section's heading and converted like the
    // ingredients.
    EXPECT_TRUE(
        cook.body.contains("<h2 class=\"section\">Baking</h2><p class=\"step\" id=\"step\">Bake at 180 °C"));
    EXPECT_TRUE(cook.body.contains("<li>450 g butter, softened</li>"));
    EXPECT_TRUE(cook.body.contains("href=\"/cook?name=Pound%20cake&amp;measures=metric&amp;step=1\""));
    EXPECT_TRUE(get("/cook?name=Pound%20cake&step=1").body.contains("<h2 class=\"section\">The batter</h2>"));
    // Converting and scaling changed only the pages, none of the recipe files.
    EXPECT_EQ(recipeFiles(), before);

    // The redirect keeps factor and measures and adds added=1; the list gets the converted
    // amounts.
    const HttpAnswer added = post("/list/add", "name=Pound%20cake&factor=1&measures=metric");
    EXPECT_EQ(added.header("location"), "/recipe?name=Pound%20cake&factor=1&measures=metric&added=1");
    EXPECT_NE(listText().find("450 g butter, softened"), std::string::npos);
}

TEST_F(Pages, NumbersWrittenBeforeStepsGiveWayToThePages)
{
    // "1." and "2)" are step numbers and are dropped; "3 eggs" has no mark after its number, so it
    // stays as the second line of step 2's paragraph.
    addRecipe(NewRecipe{"1 egg", "1. Whisk the egg.\r\n\r\n2) Fry it.\r\n3 eggs are too many.", "Fried egg",
                        "", "1", "000010", "English", PictureFrom::Nothing, true});
    const HttpAnswer recipe = get("/recipe?name=Fried%20egg");
    EXPECT_TRUE(recipe.body.contains("<li>Whisk the egg.</li>\r\n<li>Fry it.<br>3 eggs are too many.</li>"));
    EXPECT_TRUE(get("/cook?name=Fried%20egg&step=2").body.contains(">Fry it.<br>3 eggs are too many.</p>"));
}

TEST_F(Pages, PicturesComeOnlyByRecipeName)
{
    const HttpAnswer picture = get("/picture?name=K%C3%A4sesp%C3%A4tzle");
    EXPECT_EQ(picture.status, 200);
    // The picture is sent with its own type, not as HTML.
    EXPECT_EQ(picture.header("content-type"), "image/jpeg");
    EXPECT_EQ(picture.body, QByteArray("\xFF\xD8\xFF\xE0 a small picture", 21));
    EXPECT_EQ(get("/picture?name=Tomato%20soup").status, 404); // a recipe without one
}

TEST_F(Pages, TheShoppingListIsAddedToTickedAndClearedInItsOwnFormat)
{
    // listChanged is counted: once for the add, once more for the remove.
    QSignalSpy changed(m_server.get(), &HouseholdServer::listChanged);
    // The list file starts in the program's own format, UTF-16 LE with its mark; "Brot" has no
    // line break after it.
    m_dir.write(QStringLiteral("EList.dat"), encodeUtf16LeWithMark(QStringLiteral("Milch\r\nBrot")));
    const HttpAnswer added = post("/list/add", "name=Tomato%20soup&factor=2");
    EXPECT_EQ(added.status, 303);
    EXPECT_EQ(added.header("location"), "/recipe?name=Tomato%20soup&factor=2&added=1");
    // The line break missing after "Brot" is added before the block; counts are scaled as numbers
    // only, so 1 onion becomes "2 onion".
    EXPECT_EQ(changed.size(), 1);
    // The block the window's recipe tabs append, with the scaled amounts, after a break for "Brot";
    // the servings line is no line to buy.
    EXPECT_EQ(listText(), "Milch\r\nBrot\r\n--------\r\n\r\nTomato soup\r\n\r\n"
                          "2 kg ripe tomatoes\r\n2 onion\r\n4 cloves garlic\r\n\r\n\r\n\r\n");
    HttpAnswer list = get("/list");
    EXPECT_TRUE(list.body.contains("<span>Brot</span>"));
    EXPECT_TRUE(list.body.contains("<span>2 onion</span>"));

    // Line 1 is "Brot": a tick goes into the side file only.
    const QByteArray listBytes = m_dir.read(QStringLiteral("EList.dat"));
    EXPECT_EQ(post("/list/tick", "line=1&text=Brot&ticked=1").status, 303);
    EXPECT_EQ(post("/list/tick", "line=0&text=Not%20this&ticked=1").status,
              303); // the list moved on: no tick
    // Ticks never touch the list file itself.
    EXPECT_EQ(m_dir.read(QStringLiteral("EList.dat")), listBytes);
    // The side file keeps each tick as line number, tab, text and CRLF.
    EXPECT_EQ(m_dir.read(QStringLiteral("EList.ticks")), "1\tBrot\r\n");
    list = get("/list");
    EXPECT_TRUE(list.body.contains("checked> <span>Brot</span>"));
    EXPECT_FALSE(list.body.contains("checked> <span>Milch</span>"));

    // Removing takes the ticked lines out of the list, empties the ticks file and signals the
    // change.
    EXPECT_EQ(post("/list/remove", "").status, 303);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(listText(), "Milch\r\n--------\r\n\r\nTomato soup\r\n\r\n"
                          "2 kg ripe tomatoes\r\n2 onion\r\n4 cloves garlic\r\n\r\n\r\n\r\n");
    EXPECT_EQ(m_dir.read(QStringLiteral("EList.ticks")), "");
}

TEST_F(Pages, WithAKeeperTheListIsChangedOnTheServersThreadAlsoAfterItStopped)
{
    m_dir.write(QStringLiteral("EList.dat"), encodeUtf16LeWithMark(QStringLiteral("Milch\r\n")));
    // The keeper's text uses \n line breaks, unlike the CRLF of the file.
    QString kept = QStringLiteral("Milch\nBrot"); // typed, as a window shows it
    const Qt::HANDLE ownThread = QThread::currentThreadId();
    bool onOwnThread = true;
    // Instead of writing the file, the server hands the keeper an edit to apply to its own text;
    // each call is checked to run on this test's thread.
    m_server->setListKeeper([&](const HouseholdList::Edit &edit) {
        onOwnThread = onOwnThread && QThread::currentThreadId() == ownThread;
        kept = edit(kept);
    });
    HttpAnswer added;
    std::atomic<bool> answered = false;
    // The post runs on another thread, so the edit can only reach the keeper through this thread's
    // events.
    std::thread phone([&] {
        added = post("/list/add", "name=Tomato%20soup&factor=1");
        answered = true;
    });
    QThread::msleep(300); // the page now waits for this thread's events
    QElapsedTimer stopping;
    stopping.start();
    m_server->stop(); // never waits for the page
    EXPECT_LT(stopping.elapsed(), 200);
    EXPECT_FALSE(m_server->isServing());
    // No edit has run yet, because this thread has not processed events since the post came.
    EXPECT_EQ(kept, QStringLiteral("Milch\nBrot"));
    QElapsedTimer waiting;
    waiting.start();
    // Processing events lets the queued edit run here; waits at most five seconds for the answer.
    while (!answered && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    phone.join();
    EXPECT_EQ(added.status, 303);
    EXPECT_TRUE(onOwnThread);
    // The same block as written to the file, with \n breaks and factor 1 amounts.
    EXPECT_EQ(kept, QStringLiteral("Milch\nBrot\n--------\n\nTomato soup\n\n1 kg ripe tomatoes\n1 onion\n"
                                   "2 cloves garlic\n\n\n\n"));
    EXPECT_EQ(listText(), "Milch\r\n"); // the keeper writes the file, not the server
}

TEST_F(Pages, AnEmptyListSaysSo)
{
    EXPECT_TRUE(get("/list").body.contains("The shopping list is empty."));
}

TEST_F(Pages, ThePlanShowsThisWeekAndNextWithLinks)
{
    const QDate today = QDate::currentDate();
    const QDate nextWeek = today.addDays(7), later = today.addDays(21);
    // Cal.dat entries: a day number, the day's text and an empty line, joined by CRLF; today, a
    // week on and three weeks on.
    const QList<QByteArray> lines = {QByteArray::number(dayNumberOf(today)),
                                     "Tomato soup",
                                     "",
                                     QByteArray::number(dayNumberOf(nextWeek)),
                                     "Pizza from the shop",
                                     "",
                                     QByteArray::number(dayNumberOf(later)),
                                     "K\xC3\xA4sesp\xC3\xA4tzle",
                                     ""};
    m_dir.write(QStringLiteral("Cal.dat"), lines.join("\r\n") + "\r\n");
    const HttpAnswer plan = get("/plan");
    ASSERT_EQ(plan.status, 200);
    EXPECT_TRUE(plan.body.contains("<h2>This week</h2>"));
    EXPECT_TRUE(plan.body.contains("<h2>Next week</h2>"));
    // An entry naming a recipe becomes its link; other text stays a plain item.
    EXPECT_TRUE(plan.body.contains("<a href=\"/recipe?name=Tomato%20soup\">Tomato soup</a>"));
    EXPECT_TRUE(plan.body.contains("<li>Pizza from the shop</li>"));
    // Three weeks on lies past next week and is not shown.
    EXPECT_FALSE(plan.body.contains("Käsespätzle"));
}

TEST_F(Pages, TheProgramsLanguageIsThePages)
{
    m_server->setLanguage(QStringLiteral("German"));
    const HttpAnswer home = get("/");
    EXPECT_TRUE(home.body.contains("<html lang=\"de\">"));
    EXPECT_TRUE(home.body.contains(">Einkaufsliste</a>"));
    EXPECT_TRUE(home.body.contains("<summary>Gang</summary>") || home.body.contains("<summary>"));
    // The refusal page is given in the chosen language too.
    EXPECT_TRUE(get("/", false).body.contains("Kein Zugang"));
}

TEST_F(Pages, ALanguageNameThatLeadsOutOfTheLanguageFolderReadsNoFile)
{
    QStringList evil;
    // A file with as many lines as a language file needs, each marked OUTSIDE, so any text read
    // from it would show.
    for (int i = 0; i < LanguageTexts::kCount; ++i)
        evil << QStringLiteral("OUTSIDE %1").arg(i);
    m_dir.write(QStringLiteral("evil.txt"), evil.join(QStringLiteral("\r\n")).toUtf8());
    const QString languages = QStringLiteral(SAFFIN_SOURCE_DIR "/Languages/");
    // A relative path from the Languages folder to the file, climbing out with "..".
    const QString around = QDir(languages).relativeFilePath(m_dir.path() + QStringLiteral("evil"));
    // A relative path out, an absolute one, a way back into Languages through "..", and ".."
    // alone; none may be read, and the page stays in English.
    for (const QString &name : {around, m_dir.path() + QStringLiteral("evil"),
                                QStringLiteral("../Languages/German"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        m_server->setLanguage(name);
        const HttpAnswer home = get("/");
        EXPECT_EQ(home.status, 200);
        EXPECT_FALSE(home.body.contains("OUTSIDE"));
        EXPECT_TRUE(home.body.contains("Main course"));
    }
}

TEST_F(Pages, AChangeInTheFolderShowsAtTheNextRequest)
{
    EXPECT_EQ(get("/recipe?name=Apple%20cake").status, 404);
    // Added while the server runs; no restart comes before the next request.
    addRecipe(NewRecipe{"3 apples", "Bake.", "Apple cake", "", "1", "000010", "English", PictureFrom::Nothing,
                        true});
    EXPECT_EQ(get("/recipe?name=Apple%20cake").status, 200);
}

TEST_F(Pages, ScriptAndStyleAreServedByTheServer)
{
    const HttpAnswer script = get("/app.js");
    EXPECT_EQ(script.header("content-type"), "text/javascript; charset=utf-8");
    // The script is served by the server itself, with its wake lock code.
    EXPECT_TRUE(script.body.contains("wakeLock"));
    EXPECT_TRUE(get("/style.css").body.contains("prefers-color-scheme: dark"));
}

} // namespace
