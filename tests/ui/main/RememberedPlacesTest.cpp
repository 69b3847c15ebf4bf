/*
 * Checks that the program stores in Saffin.ini where the user left it: tab, dimension, ticks,
 * selected recipe, reading view and maximised window. It checks that these come back at the next
 * start, that nothing is written when nothing moved, and that damaged files are ignored and left
 * untouched. Two starts share one data folder, so the second TestProgram reads what the first one
 * wrote on close. The last two tests call RememberedPlaces::format and parse directly and require
 * that parsing formatted bytes gives the same Places back.
 */
#include "ui/main/RememberedPlaces.h"
#include "tests/support/BrowseFixture.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Dimension 2 (position 1) holds three recipes, two of them own; a language is chosen.
void writeKitchen(const TempDataDir &dir)
{
    writeStore(dir, {
                        {.name = "Apfelkuchen", .dimension = "2", .own = true},
                        {.name = "Birnen", .dimension = "2", .own = true},
                        {.name = "Zander", .dimension = "2"},
                    });
    dir.write("Lang.ini", "English\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
}

} // namespace

TEST(RememberedPlaces, TabDimensionTicksRecipeAndMaximisedWindowComeBackAtTheNextStart)
{
    TempDataDir dir;
    writeKitchen(dir);
    {
        TestProgram t(dir.path());
        showPage(t, kCatalogue.pageIndex);
        choose(t.find<QComboBox>(kCatalogue.box), 1);
        // Entry 2 of the catalogue list is "Zander", which the second start must select again.
        clickEntry(t, kCatalogue.list, 2);
        showPage(t, kOwn.pageIndex);
        choose(t.find<QComboBox>(kOwn.box), 1);
        auto *values = t.find<QListWidget>(kOwn.checkList);
        values->item(0)->setCheckState(Qt::Unchecked); // the filter runs as for a click
        // Entry 1 of the own list is "Birnen", as the second start expects.
        clickEntry(t, kOwn.list, 1);
        t.find<QWidget>("TntTabSheet8")->findChild<QToolButton *>("ReadingViewButton")->click();
        t.main().showMaximized();
        // The program is closed explicitly, and the block's end destroys it before the second
        // start.
        t.program().close();
    }
    // The places must not be appended to Lang.ini.
    EXPECT_EQ(dir.read("Lang.ini").count('\n'), 7) << "Lang.ini keeps its seven lines";
    const QByteArray ini = dir.read("Saffin.ini");
    // Only the Tab line is checked as bytes; the other values are checked by what the second start
    // shows.
    EXPECT_TRUE(ini.contains("Tab=1\r\n")) << ini.data();

    TestProgram t(dir.path());
    EXPECT_EQ(t.main().pageControl()->currentIndex(), kOwn.pageIndex);
    EXPECT_TRUE(t.main().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(t.find<QComboBox>(kCatalogue.box)->currentIndex(), 1);
    EXPECT_EQ(selectedEntry(t, kCatalogue.list), "Zander");
    EXPECT_EQ(t.find<QComboBox>(kOwn.box)->currentIndex(), 1);
    // Eight ticks, all set except the first, which was unticked before closing.
    QList<bool> ownTicks(8, true);
    ownTicks[0] = false;
    EXPECT_EQ(ticks(t, kOwn.checkList), ownTicks);
    EXPECT_EQ(selectedEntry(t, kOwn.list), "Birnen");
    EXPECT_TRUE(t.find<QWidget>("TntTabSheet8")->findChild<QToolButton *>("ReadingViewButton")->isChecked());
    // The reading view writes the recipe into Lesen.htm, and after the restart the view shows that
    // file.
    EXPECT_EQ(t.view(kOwn.view)->current(), dir.file("Lesen.htm"));
    EXPECT_TRUE(dir.read("Lesen.htm").contains("<h1>Birnen</h1>"));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(RememberedPlaces, AStartLeftAsItCameWritesNoFile)
{
    TempDataDir dir;
    writeKitchen(dir);
    {
        TestProgram t(dir.path());
        t.program().close();
    }
    EXPECT_FALSE(dir.exists("Saffin.ini"));
}

TEST(RememberedPlaces, ADamagedFileIsIgnoredAndKeptWhileNothingMoves)
{
    // Three kinds of damage: a tab that is not a number; bytes that are not text, kept past the
    // zero byte by the explicit length 9; and a file with every key whose values parse still
    // rejects.
    for (const QByteArray &damaged :
         {QByteArray("Tab=one\r\n"), QByteArray("\xFF\x00garbage", 9),
          QByteArray("Tab=1\r\nMaximized=0\r\nRecipes.Dimension=1\r\nRecipes.Ticks=12\r\nRecipes.Recipe=\r\n"
                     "OwnRecipes.Dimension=1\r\nOwnRecipes.Ticks=\r\nOwnRecipes.Recipe=\r\n")}) {
        SCOPED_TRACE(damaged.toStdString());
        EXPECT_FALSE(RememberedPlaces::parse(damaged));
        TempDataDir dir;
        writeKitchen(dir);
        dir.write("Saffin.ini", damaged);
        TestProgram t(dir.path());
        EXPECT_EQ(t.main().pageControl()->currentIndex(), 0);
        // The start falls back to defaults: the first tab and the catalogue box at index 3.
        EXPECT_EQ(t.find<QComboBox>(kCatalogue.box)->currentIndex(), 3);
        EXPECT_TRUE(t.messages.isEmpty());
        t.program().close();
        // Nothing moved, so close writes nothing and the damaged bytes survive unchanged.
        EXPECT_EQ(dir.read("Saffin.ini"), damaged);
    }
}

TEST(RememberedPlaces, PlacesWriteAndReadBackWhateverTheyHold)
{
    RememberedPlaces::Places places;
    places.tab = 5;
    places.maximized = true;
    // The values include an empty ticks string and a name with non-ASCII letters and its own " =
    // ". ownRecipes gives only three fields. Parse must return all of them unchanged.
    places.recipes = {6, "", "Grüne Soße = Frankfurter Art", true};
    places.ownRecipes = {0, "1010", ""};
    const QByteArray bytes = RememberedPlaces::format(places);
    // Every line ends in CRLF, the last one included.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(RememberedPlaces::parse(bytes), places);
}

// The exchange's address is a line of its own, there only once the user set one: a file without it
// reads as before and writes back byte for byte.
TEST(RememberedPlaces, TheExchangeAddressIsKeptOnlyOnceSet)
{
    RememberedPlaces::Places places;
    places.recipes = {6, "", "Käsespätzle", false};
    const QByteArray without = RememberedPlaces::format(places);
    EXPECT_FALSE(without.contains("Exchange"));
    // With no exchange address, formatting what was parsed must give back identical bytes.
    EXPECT_EQ(RememberedPlaces::format(*RememberedPlaces::parse(without)), without);
    // Both a real and an empty address are written as a final Exchange line, so an empty value
    // that was set still reads back as set.
    for (const QByteArray &address : {QByteArray("http://192.168.1.20:8765/"), QByteArray()}) {
        places.exchange = address;
        const QByteArray bytes = RememberedPlaces::format(places);
        EXPECT_TRUE(bytes.endsWith("Exchange=" + address + "\r\n"));
        EXPECT_EQ(RememberedPlaces::parse(bytes), places);
    }
}
