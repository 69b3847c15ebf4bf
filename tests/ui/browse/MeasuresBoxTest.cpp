/*
 * Tests the measures box on both browse tabs, which shows the current recipe with its amounts and
 * oven temperature converted into other measures. Two dimension 2 recipes are written: one in US
 * units and English, one metric and German. After each choice in the measures or scale box the
 * test reads the generated recipe page from the data directory and looks for the expected lines.
 * It also checks that the stored recipe data never changes, and that the own tab's choice is
 * written to the settings file and comes back after a restart.
 */
#include "tests/support/BrowseFixture.h"
#include "ui/browse/RecipeBrowserTab.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A tab's shared widget names plus the object names of its own measures and scale boxes.
struct MeasuresTab {
    const TabNames *tab;
    const char *measuresBox;
    const char *scaleBox;
};
const MeasuresTab kMeasuresTabs[] = {{&kCatalogue, "MeasuresBox1", "ScaleBox1"},
                                     {&kOwn, "MeasuresBox2", "ScaleBox2"}};

// Dimension 2 lists "Brot" first, then "Pancakes", on both tabs.
void writeRecipes(const TempDataDir &dir)
{
    // Lines are separated by CRLF. Pancakes has a Serves line, which scaling changes, and a
    // Fahrenheit temperature. Brot has metric amounts and a Celsius temperature.
    writeStore(dir,
               {
                   {.name = "Pancakes",
                    .dimension = "2",
                    .own = true,
                    .ingredients = "Serves 4\r\n2 cups all-purpose flour\r\n1 stick butter\r\n2 cups milk",
                    .preparation = "Bake at 350°F for 20 minutes.",
                    .language = "English"},
                   {.name = "Brot",
                    .dimension = "2",
                    .own = true,
                    .ingredients = "200 g Zucker\r\n500 g Mehl",
                    .preparation = "Bei 180 °C backen.",
                    .language = "German"},
               });
}

// Position 1 of the box is dimension 2. The row is looked up by name because the list is sorted,
// not kept in the order written.
void showRecipe(TestProgram &t, const TabNames &tab, const QString &name)
{
    showPage(t, tab.pageIndex);
    choose(t.find<QComboBox>(tab.box), 1);
    clickEntry(t, tab.list, int(listed(t, tab.list).indexOf(name)));
}

// Reads the page file again on each call, so it sees what the last choice wrote.
QString page(const TempDataDir &dir)
{
    return QString::fromUtf8(dir.read("Rezept.htm"));
}

void expectOnPage(const TempDataDir &dir, std::initializer_list<const char *> parts)
{
    // Each part is checked on its own, and the whole page is printed on failure so the output
    // shows what was written instead.
    for (const char *part : parts)
        EXPECT_TRUE(page(dir).contains(QString::fromUtf8(part))) << part << "\n" << page(dir).toStdString();
}

} // namespace

TEST(MeasuresBox, ShowsTheRecipeInTheChosenMeasuresAndScalesTheConvertedAmounts)
{
    TempDataDir dir;
    writeRecipes(dir);
    TestProgram t(dir.path());
    // Kept for the end: converting must change only what is shown, never the stored data.
    const QByteArray stored = dir.read("Rezepte.dat");
    for (const MeasuresTab &m : kMeasuresTabs) {
        SCOPED_TRACE(m.measuresBox);
        auto *box = t.find<QComboBox>(m.measuresBox);
        ASSERT_NE(box, nullptr);
        // Three entries: index 0 shows the recipe as written, 1 metric and 2 US, as the choices
        // below use them.
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->currentIndex(), 0);
        showRecipe(t, *m.tab, "Pancakes");
        // The page as first written, compared once the box is back at index 0.
        const QByteArray asWritten = dir.read("Rezept.htm");

        choose(box, 1); // metric
        // The expected conversions: 2 cups of flour give 250 g, 1 stick of butter 115 g, 2 cups of
        // milk 480 ml, and 350 °F becomes 180 °C.
        expectOnPage(dir, {"250 g all-purpose flour<br>", "115 g butter<br>", "480 ml milk<br>", "180 °C"});
        choose(t.find<QComboBox>(m.scaleBox), 3); // twice the recipe, of the converted amounts
        // Doubling works on the converted amounts: 250 g becomes 500 g, 480 ml becomes 960 ml, and
        // Serves 4 becomes Serves 8.
        expectOnPage(dir, {"500 g all-purpose flour<br>", "960 ml milk<br>", "Serves 8<br>"});
        choose(t.find<QComboBox>(m.scaleBox), 1);

        clickEntry(t, m.tab->list, int(listed(t, m.tab->list).indexOf("Brot")));
        choose(box, 2); // US
        // The cup words follow the recipe's language, German here, singular for 1 and plural for
        // 4.
        expectOnPage(dir, {"1 Tasse Zucker<br>", "4 Tassen Mehl<br>", "350 °F"});

        choose(box, 0);
        clickEntry(t, m.tab->list, int(listed(t, m.tab->list).indexOf("Pancakes")));
        // Back at index 0, the page must match the first one byte for byte.
        EXPECT_EQ(dir.read("Rezept.htm"), asWritten);
    }
    EXPECT_EQ(dir.read("Rezepte.dat"), stored) << "the stored texts never change";
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(MeasuresBox, TheChoiceComesBackAfterARestart)
{
    TempDataDir dir;
    writeRecipes(dir);
    {
        TestProgram t(dir.path());
        showRecipe(t, kOwn, "Pancakes");
        choose(t.find<QComboBox>("MeasuresBox2"), 1);
        // Closing inside the block ends the first program, so the settings file exists before it
        // is read.
        t.program().close();
    }
    const QByteArray ini = dir.read("Saffin.ini");
    EXPECT_TRUE(ini.contains("OwnRecipes.Measures=metric\r\n")) << ini.data();
    // Rejects the catalogue key at the start of the file or at the start of any line; the
    // OwnRecipes key cannot match this because it does not start a line with Recipes.
    EXPECT_FALSE(ini.startsWith("Recipes.Measures=") || ini.contains("\nRecipes.Measures=")) << ini.data();
    TestProgram t(dir.path());
    EXPECT_EQ(t.find<QComboBox>("MeasuresBox2")->currentIndex(), 1);
    EXPECT_EQ(t.find<QComboBox>("MeasuresBox1")->currentIndex(), 0);
    showRecipe(t, kOwn, "Pancakes");
    // The restored metric choice applies at once to the recipe shown.
    expectOnPage(dir, {"250 g all-purpose flour<br>"});
}
