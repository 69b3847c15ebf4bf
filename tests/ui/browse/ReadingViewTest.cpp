/*
 * Tests the reading view button on both browse tabs. Pressing it writes a second page for the
 * shown recipe and switches the tab's view to that page, leaving the recipe page untouched. Each
 * test writes a store and the language file, shows a recipe, presses the button and looks in the
 * reading page's bytes for the HTML it must hold. That covers the escaped name, the author line,
 * the ingredient list, numbered steps, styles taken from the font size box and the palette, and
 * the computed nutrition line. Printing and the measures box are also checked to act on the
 * reading page while it is shown.
 */
#include "tests/support/BrowseFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void writeKitchen(const TempDataDir &dir, const QByteArray &language = "English")
{
    // The name holds angle brackets so the test can check escaping. The blank ingredient line must
    // give no empty item, and the blank preparation line splits it into two steps.
    writeStore(dir, {{.name = "Linsen <scharf>",
                      .dimension = "2",
                      .own = true,
                      .author = "Dora",
                      .ingredients = "200 g Linsen\r\n\r\n1 Zwiebel",
                      .preparation = "Linsen waschen.\r\nZwiebel hacken.\r\n\r\nAlles kochen."}});
    // The first line of Lang.ini picks the interface language, English by default here.
    dir.write("Lang.ini", language + "\r\n");
}

QToolButton *readingButton(TestProgram &t, int page)
{
    // Both tab pages hold a button with the same object name, so the search starts from the page
    // widget; page 0 is the catalogue and any other value the own tab.
    return t.find<QWidget>(page == 0 ? "TntTabSheet1" : "TntTabSheet8")
        ->findChild<QToolButton *>(QStringLiteral("ReadingViewButton"));
}

} // namespace

TEST(ReadingView, ShowsTheRecipeForReadingBesideAnUnchangedRecipePage)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    for (const TabNames *tab : {&kCatalogue, &kOwn}) {
        SCOPED_TRACE(tab->list);
        showPage(t, tab->pageIndex);
        choose(t.find<QComboBox>(tab->box), 1);
        QToolButton *button = readingButton(t, tab->pageIndex);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isChecked()) << "off at first";
        EXPECT_EQ(t.view(tab->view)->current(), dir.file("Rezept.htm"));
        // Kept to check that switching to the reading view does not rewrite the recipe page.
        const QByteArray recipePage = dir.read("Rezept.htm");

        button->click();
        EXPECT_EQ(t.view(tab->view)->current(), dir.file("Lesen.htm"));
        EXPECT_EQ(dir.read("Rezept.htm"), recipePage) << "the recipe page keeps its bytes";
        const QByteArray reading = dir.read("Lesen.htm");
        // The angle brackets come out as entities, so the name shows as text and not as markup.
        EXPECT_TRUE(reading.contains("<h1>Linsen &lt;scharf&gt;</h1>"))
            << "the name as text, the largest heading";
        EXPECT_TRUE(reading.contains("<p class=\"author\">Dora</p>"));
        // Only two items: the blank line between the ingredients gives no empty one.
        EXPECT_TRUE(reading.contains("<h2>Ingredients</h2>\r\n<ul class=\"ingredients\">\r\n<li>200 g "
                                     "Linsen</li>\r\n<li>1 Zwiebel</li>"));
        EXPECT_TRUE(reading.contains(
            "<ol class=\"steps\">\r\n<li>Linsen waschen.<br>Zwiebel hacken.</li>\r\n<li>Alles kochen.</li>"))
            << "steps parted by the blank line, numbered";
        EXPECT_TRUE(reading.contains("max-width:70ch"));
        // With no size chosen the page uses 16px; the next test expects 23px at size 5.
        EXPECT_TRUE(reading.contains("sans-serif;font-size:16px")) << "font size 2";

        // Printing while the reading page is shown previews that page once and stays on it.
        clickButton(t, tab->printButton);
        EXPECT_EQ(t.view(tab->view)->current(), dir.file("Lesen.htm")) << "printing prints what is shown";
        EXPECT_EQ(t.view(tab->view)->previews, 1);

        // A second click switches the view off and shows the recipe page again.
        button->click();
        EXPECT_EQ(t.view(tab->view)->current(), dir.file("Rezept.htm"));
    }
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(ReadingView, FollowsTheFontSizeTheLanguageAndTheDarkScheme)
{
    TempDataDir dir;
    writeKitchen(dir, "German");
    TestProgram t(dir.path());
    auto *size = t.find<QComboBox>("ComboBox2");
    // findText picks the size entry by its text, so the test does not depend on the entry's index.
    size->setCurrentIndex(size->findText("5"));
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);
    readingButton(t, kOwn.pageIndex)->click();
    QByteArray reading = dir.read("Lesen.htm");
    EXPECT_TRUE(reading.contains("font-size:23px"));
    EXPECT_TRUE(reading.contains("<h2>Zutaten</h2>"));
    // Under the light palette the background is white.
    EXPECT_TRUE(reading.contains("html{background:#ffffff;"));
    EXPECT_EQ(readingButton(t, kOwn.pageIndex)->toolTip(),
              QStringLiteral("Leseansicht: das Rezept groß und klar zum Kochen"));

    // The light palette is kept and restored after reading, so later tests do not run with the
    // dark one.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    // A palette with a dark Base and light Text should make the program write the reading page
    // again. processEvents lets the palette change be handled before the file is read.
    QApplication::setPalette(dark);
    QApplication::processEvents();
    reading = dir.read("Lesen.htm");
    QApplication::setPalette(light);
    // The background and text colours are the palette's Base and Text, written as hex.
    EXPECT_TRUE(reading.contains("html{background:#1e1e1e;color:#e8e8e8}"))
        << "shown again in the new colours";
}

// An imported recipe without an author: no author line, and its parts as parts, in the interface's words.
TEST(ReadingView, ShowsAnImportedRecipeAsItsParts)
{
    TempDataDir dir;
    // The preparation holds an intro, a facts block, titled parts, a notes part and a source line,
    // each separated by a blank line. The ingredients start with a titled part.
    writeStore(dir,
               {{.name = "Char siu",
                 .dimension = "2",
                 .own = true,
                 .author = "",
                 .ingredients = "Für die Marinade:\r\n3 EL Hoisinsauce\r\n500 g Schweineschulter",
                 .preparation = "Rauchig und würzig.\r\n\r\nFür 3 Personen\r\nGesamtzeit: 40 Min.\r\n\r\n"
                                "Marinieren:\r\nAlles verrühren.\r\n\r\nBraten:\r\nBraten.\r\n\r\n"
                                "Hinweise:\r\nDunkle Sojasauce färbt schöner.\r\n\r\n"
                                "Quelle: https://schwein.example/char-siu"}});
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);
    readingButton(t, kOwn.pageIndex)->click();
    const QByteArray reading = dir.read("Lesen.htm");
    EXPECT_FALSE(reading.contains("class=\"author\"")) << "no author, no line for one";
    EXPECT_TRUE(reading.contains("<p class=\"intro\">Rauchig und würzig.</p>"));
    // The serving and total time lines form the facts line, joined by a middle dot, instead of
    // becoming steps.
    EXPECT_TRUE(reading.contains("<span>Für 3 Personen</span> · <span>Gesamtzeit: 40 Min.</span>"));
    EXPECT_TRUE(reading.contains("<h3>Für die Marinade</h3>"));
    // Step numbers run on across parts: Braten's list starts at 2 because Marinieren has one step.
    EXPECT_TRUE(reading.contains("<h3>Braten</h3>\r\n<ol class=\"steps\" start=\"2\">"));
    EXPECT_TRUE(reading.contains("<section class=\"notes\"><h2>Hinweise</h2>"));
    // The source address becomes a link whose text is the host name alone.
    EXPECT_TRUE(reading.contains("Quelle: <a href=\"https://schwein.example/char-siu\">schwein.example</a>"));
    EXPECT_FALSE(reading.contains("<li>Für 3 Personen</li>"));
}

// The facts line gives the nutrition computed from the lines as the view shows them, in the
// interface's words, and names the lines it could not count; a recipe's own nutrition stands alone.
TEST(ReadingView, ShowsTheComputedNutritionOfTheLinesShown)
{
    TempDataDir dir;
    // Pound cake has no nutrition line, so the view computes one and names the line it cannot
    // count. Soup carries its own per serving line, which must appear with no computed part.
    writeStore(dir, {{.name = "Pound cake",
                      .dimension = "2",
                      .own = true,
                      .ingredients = "1 lb butter\r\n2 cups sugar\r\n4 eggs\r\n2 cups all-purpose flour\r\n"
                                     "1 tbsp moon dust",
                      .preparation = "Serves 12\r\n\r\nBake at 350°F for 60 minutes.",
                      .language = "English"},
                     {.name = "Soup",
                      .dimension = "2",
                      .own = true,
                      .ingredients = "1 kg tomatoes\r\n1 onion",
                      .preparation = "Serves 4\r\nPer serving: 90 kcal\r\n\r\nCook.",
                      .language = "English"}});
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);
    readingButton(t, kOwn.pageIndex)->click();
    // The reading view stays on while another recipe is selected, so the page is written for Pound
    // cake.
    clickEntry(t, kOwn.list, int(listed(t, kOwn.list).indexOf("Pound cake")));
    QString reading = QString::fromUtf8(dir.read("Lesen.htm"));
    EXPECT_TRUE(reading.contains("<span>Serves 12</span> · <span class=\"computed\">≈ "))
        << reading.toStdString();
    // The computed line uses the interface language, German here.
    EXPECT_TRUE(reading.contains(" kcal pro Portion, Fett "));
    EXPECT_TRUE(reading.contains("<p class=\"aside not-counted\">Nicht berechnet: 1 tbsp moon dust</p>"));

    // Under metric, 1 lb of butter shows as 450 g and 350 °F as 180 °C, and the uncounted line is
    // still named.
    choose(t.find<QComboBox>("MeasuresBox2"), 1); // metric: the lines and the oven as shown
    reading = QString::fromUtf8(dir.read("Lesen.htm"));
    EXPECT_TRUE(reading.contains("<li>450 g butter</li>"));
    EXPECT_TRUE(reading.contains("Bake at 180 °C"));
    EXPECT_TRUE(reading.contains("Nicht berechnet: 1 tbsp moon dust"));

    clickEntry(t, kOwn.list, int(listed(t, kOwn.list).indexOf("Soup")));
    reading = QString::fromUtf8(dir.read("Lesen.htm"));
    EXPECT_TRUE(
        reading.contains("<p class=\"facts\"><span>Serves 4</span> · <span>Per serving: 90 kcal</span></p>"));
    // Soup's own per serving line stands as written, with no computed span added.
    EXPECT_FALSE(reading.contains("computed"));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}
