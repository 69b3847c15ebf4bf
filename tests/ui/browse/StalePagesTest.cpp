// What the recipe tabs show after the store, the language or the tab in front changed: the stored
// text of the selected recipe, a blank page without a selection, and a count of what the list holds.
#include "tests/support/BrowseFixture.h"

#include "ui/browse/CatalogueTab.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Held as bytes because pageOn and shownName give bytes. List lookups convert it with
// QString::fromUtf8.
const QByteArray kPancakes = "Omas Apfelpfannkuchen";

// Dimension 2 (position 1): two own recipes and one of the catalogue's.
void writeKitchen(const TempDataDir &dir)
{
    // Only the pancakes carry ingredients, which the first test extends by a line before saving.
    writeStore(dir, {
                        {.name = kPancakes, .dimension = "2", .own = true, .ingredients = "3 eggs"},
                        {.name = "Birnen", .dimension = "2", .own = true},
                        {.name = "Zander", .dimension = "2"},
                    });
}

// The page the tab's view shows, as a user would read it: its name, or empty for a blank page.
QByteArray pageOn(TestProgram &t, const TempDataDir &dir, const char *viewName)
{
    const QString page = t.view(QLatin1String(viewName))->current();
    // All recipe views load the same Rezept.htm, so the address alone cannot tell which recipe is
    // shown and the name comes from shownName. Any other address, such as a blank page, gives
    // empty bytes, which equals the empty name of a tab without a selection.
    return page == dir.file(QStringLiteral("Rezept.htm")) ? shownName(dir) : QByteArray();
}

// A name missing from the list gives indexOf -1. The ASSERT then records a fatal failure and
// returns from this helper only.
void pickOn(TestProgram &t, const TabNames &tab, const QString &name)
{
    showPage(t, tab.pageIndex);
    choose(t.find<QComboBox>(tab.box), 1);
    clickEntry(t, tab.list, int(listed(t, tab.list).indexOf(name)));
    ASSERT_EQ(selectedEntry(t, tab.list), name);
}

QString recipes(int count)
{
    // One is the only singular: recipes(1) is "1 Recipe", recipes(0) is "0 Recipes".
    return count == 1 ? QStringLiteral("1 Recipe") : QStringLiteral("%1 Recipes").arg(count);
}

} // namespace

TEST(StalePages, EveryViewOfARecipeShowsItsStoredTextAfterASaveInTheEditor)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    // The recipe on show on both recipe tabs and in the Favourites folder.
    pickOn(t, kCatalogue, QString::fromUtf8(kPancakes));
    // Triggered while the pancakes are selected. The tree search below expects exactly one entry
    // of that name.
    t.find<QAction>("Favoriten1")->trigger();
    showPage(t, 2);
    auto *tree = t.find<QTreeWidget>("TntTreeView1");
    const QList<QTreeWidgetItem *> entries =
        tree->findItems(QString::fromUtf8(kPancakes), Qt::MatchRecursive);
    ASSERT_EQ(entries.size(), 1);
    tree->setCurrentItem(entries.first());
    // A real click on the item's centre follows setCurrentItem, so the view on page 2 shows the
    // recipe as a user's click would make it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entries.first()).center());
    ASSERT_EQ(pageOn(t, dir, "EmbeddedWB4"), kPancakes);
    // Picked last, so the own tab is in front when the editor load is triggered.
    pickOn(t, kOwn, QString::fromUtf8(kPancakes));

    t.find<QAction>("InEditorladen2")->trigger();
    auto *ingredients = t.find<QPlainTextEdit>("TntMemo1");
    ingredients->appendPlainText(QStringLiteral("2 apples"));
    t.find<QPushButton>("TntBitBtn1")->click();
    ASSERT_TRUE(t.messages.isEmpty()) << t.messages.join(u'\n').toStdString();

    // Every tab must still select the recipe and point its view at the page file, and that file
    // must hold the saved line.
    for (const TabNames *tab : {&kOwn, &kCatalogue}) {
        SCOPED_TRACE(tab->view);
        showPage(t, tab->pageIndex);
        EXPECT_EQ(selectedEntry(t, tab->list), QString::fromUtf8(kPancakes));
        EXPECT_EQ(pageOn(t, dir, tab->view), kPancakes);
        EXPECT_TRUE(dir.read("Rezept.htm").contains("2 apples")) << "the page shows the saved text";
        // The count is built from what the list holds at that moment, so it checks that the two
        // agree rather than a fixed number.
        EXPECT_EQ(countText(t, tab->statusBar), recipes(int(listed(t, tab->list).size())));
    }
    showPage(t, 2);
    EXPECT_EQ(pageOn(t, dir, "EmbeddedWB4"), kPancakes);
    EXPECT_TRUE(dir.read("Rezept.htm").contains("2 apples"));
}

TEST(StalePages, ARememberedRecipeIsShownOnTheTabThatWasNotInFront)
{
    TempDataDir dir;
    writeKitchen(dir);
    // Written once for both rounds; each round rewrites only Saffin.ini.
    dir.write("Lang.ini", "English\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
    // Each tab is in front at start in one round, so each is also once the tab that was not in
    // front.
    for (const int front : {kOwn.pageIndex, kCatalogue.pageIndex}) {
        SCOPED_TRACE(front);
        // Each tab's section remembers its own recipe, and both must be selected and shown after
        // the start.
        dir.write("Saffin.ini",
                  QByteArray("Tab=") + QByteArray::number(front) +
                      "\r\nMaximized=0\r\nRecipes.Dimension=1\r\nRecipes.Ticks=11111111\r\n"
                      "Recipes.Recipe=Zander\r\nRecipes.Reading=0\r\nOwnRecipes.Dimension=1\r\n"
                      "OwnRecipes.Ticks=11111111\r\nOwnRecipes.Recipe=Birnen\r\nOwnRecipes.Reading=0\r\n");
        TestProgram t(dir.path());
        // Lets queued start-up work run before the tabs are read.
        QApplication::processEvents();
        for (const auto &[tab, name] :
             {std::pair{&kCatalogue, QByteArray("Zander")}, {&kOwn, QByteArray("Birnen")}}) {
            showPage(t, tab->pageIndex);
            EXPECT_EQ(selectedEntry(t, tab->list), QString::fromUtf8(name));
            EXPECT_EQ(pageOn(t, dir, tab->view), name) << "no blank page beside a selected recipe";
        }
    }
}

TEST(StalePages, AfterTheLanguageChangedTheOwnTabShowsTheSelectedRecipeInTheNewLanguage)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    pickOn(t, kOwn, QStringLiteral("Birnen"));
    showPage(t, 9);
    // The language is chosen with page 9 in front; the recipe tabs must show the change when they
    // come forward again.
    choose(t.find<QComboBox>(QStringLiteral("TntComboBox7")),
           t.find<QComboBox>(QStringLiteral("TntComboBox7"))->findText(QStringLiteral("German")));
    for (const TabNames *tab : {&kOwn, &kCatalogue}) {
        SCOPED_TRACE(tab->view);
        showPage(t, tab->pageIndex);
        const QString selected = selectedEntry(t, tab->list);
        // Whatever the tab selects after the switch decides what is expected: its page for a name,
        // a blank page for none.
        EXPECT_EQ(pageOn(t, dir, tab->view), selected.toUtf8())
            << "the page is the selected entry's, or blank";
        if (!selected.isEmpty()) {
            // Checked only when something is selected, since otherwise the file may hold another
            // tab's page.
            EXPECT_TRUE(dir.read("Rezept.htm").contains("<b>Zutaten</b>"))
                << "the headings of the new language";
        }
        EXPECT_EQ(countText(t, tab->statusBar),
                  QStringLiteral("%1 Rezepte").arg(listed(t, tab->list).size()));
    }
}

TEST(StalePages, TheCountSaysWhatTheListHoldsAfterAnyChangeOfIt)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    pickOn(t, kOwn, QStringLiteral("Birnen"));
    // Two own recipes are in dimension 2, so the own tab starts at "2 Recipes".
    ASSERT_EQ(countText(t, kOwn.statusBar), recipes(2));

    // A recipe added by another tab (the editor, as the exchange's adding does).
    showPage(t, 3);
    choose(t.find<QComboBox>("TntComboBox2"), 1);
    t.find<QLineEdit>("TntEdit1")->setText(QStringLiteral("Quark"));
    // Saving Quark from the editor with position 1 in its box makes it the own list's third entry.
    t.find<QPushButton>("TntBitBtn1")->click();
    EXPECT_EQ(listed(t, kOwn.list).size(), 3);
    for (const TabNames *tab : {&kOwn, &kCatalogue})
        EXPECT_EQ(countText(t, tab->statusBar), recipes(int(listed(t, tab->list).size()))) << tab->view;

    // Search hits put into the list.
    showPage(t, kCatalogue.pageIndex);
    // setNames fills the catalogue list directly, as search hits would, and the count must follow.
    t.find<CatalogueTab>("TntTabSheet1")->setNames({"Zander", "Birnen", "Quark"});
    EXPECT_EQ(listed(t, kCatalogue.list).size(), 3);
    EXPECT_EQ(countText(t, kCatalogue.statusBar), recipes(3));

    // A delete and its undo: the count follows, and the word on the delete goes with the undo.
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);
    const int before = int(listed(t, kOwn.list).size());
    clickEntry(t, kOwn.list, 0);
    auto *list = t.find<QListView>(QLatin1String(kOwn.list));
    // The Delete key reaches the list only while the window is active and the list has focus.
    t.main().activateWindow();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(countText(t, kOwn.statusBar), recipes(before - 1));
    auto *bar = t.find<QStatusBar>(QLatin1String(kOwn.statusBar));
    // The hint to undo is shown after the delete, and the undo must clear it again.
    EXPECT_TRUE(bar->currentMessage().contains(QStringLiteral("Ctrl+Z")));
    t.find<QAbstractButton>("UndoDeleteButton2")->click();
    EXPECT_EQ(countText(t, kOwn.statusBar), recipes(before));
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << bar->currentMessage().toStdString();
}
