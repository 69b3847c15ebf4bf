/*
 * Tests the catalogue and own recipes tabs of the browse window. It covers choosing a dimension,
 * ticking values, sorting and listing names, showing the selected recipe, deleting, favourites,
 * printing, popup entries, layout and refreshing. Each test writes a recipe store into a temporary
 * data directory, starts the program on it and drives widgets found by object name. It then checks
 * the lists, the status bar count, the files in the data directory and the navigations recorded by
 * each tab's view. kBothTabs lets most tests run the same steps on both tabs in one program.
 */
#include "core/pages/RecipePage.h"
#include "core/store/RecipeStore.h"
#include "tests/support/BrowseFixture.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Dimension 2 (position 1) holds three listed recipes, one own; dimension 3 holds one.
void writeKitchen(const TempDataDir &dir)
{
    // Names differ in case to test the case-blind order: apfelkuchen sorts before Birnen. Nullen
    // is own and in dimension 2 but has all eight values off, so neither list shows it even with
    // every value ticked.
    writeStore(dir, {
                        {.name = "Zander", .dimension = "2", .own = true, .author = "Bernd"},
                        {.name = "apfelkuchen", .dimension = "2", .author = "Clara"},
                        {.name = "Birnen", .dimension = "2", .own = true, .author = "Dora"},
                        {.name = "Nullen", .dimension = "2", .own = true, .categories = "00000000"},
                        {.name = "Eintopf", .dimension = "3", .own = true},
                    });
}

// Catalogue first, then own; the first test indexes its expected lists in this same order.
const TabNames *const kBothTabs[] = {&kCatalogue, &kOwn};

} // namespace

TEST(RecipeTabs, ChoosingADimensionTicksAllValuesListsSortedAndShowsTheFirst)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    const QStringList expected[] = {{"apfelkuchen", "Birnen", "Zander"}, {"Birnen", "Zander"}};
    for (int i = 0; i < 2; ++i) {
        const TabNames &tab = *kBothTabs[i];
        SCOPED_TRACE(tab.list);
        showPage(t, tab.pageIndex);
        choose(t.find<QComboBox>(tab.box), 1);
        EXPECT_EQ(ticks(t, tab.checkList), QList<bool>(8, true));
        EXPECT_EQ(listed(t, tab.list), expected[i]);
        EXPECT_EQ(selectedEntry(t, tab.list), expected[i].first());
        EXPECT_EQ(shownName(dir), expected[i].first().toUtf8());
        EXPECT_EQ(t.view(tab.view)->current(), dir.file("Rezept.htm"));
        // The count is the number followed by Recipes: 3 Recipes on the catalogue tab and 2 on the
        // own tab.
        EXPECT_EQ(countText(t, tab.statusBar), QString::number(expected[i].size()) + " Recipes");
    }
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(RecipeTabs, ToggleUnticksAllThenTicksAllAgainAndOneEntryCountsInTheSingular)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    for (const TabNames *tab : kBothTabs) {
        SCOPED_TRACE(tab->list);
        showPage(t, tab->pageIndex);
        choose(t.find<QComboBox>(tab->box), 1);
        // The navigation count and the page bytes are kept to show that unticking neither
        // navigates nor rewrites the page.
        const qsizetype navigations = t.view(tab->view)->navigations.size();
        const QByteArray page = dir.read("Rezept.htm");

        clickButton(t, tab->toggle);
        EXPECT_EQ(ticks(t, tab->checkList), QList<bool>(8, false));
        EXPECT_TRUE(listed(t, tab->list).isEmpty());
        EXPECT_EQ(countText(t, tab->statusBar), "0 Recipes");
        EXPECT_EQ(t.view(tab->view)->navigations.size(), navigations) << "the page on show stays";
        EXPECT_EQ(dir.read("Rezept.htm"), page);

        clickButton(t, tab->toggle);
        EXPECT_EQ(ticks(t, tab->checkList), QList<bool>(8, true));
        EXPECT_FALSE(listed(t, tab->list).isEmpty());

        // Position 2 is dimension 3, whose single entry gives the singular Recipe.
        choose(t.find<QComboBox>(tab->box), 2);
        EXPECT_EQ(listed(t, tab->list), QStringList{"Eintopf"});
        EXPECT_EQ(countText(t, tab->statusBar), "1 Recipe");
    }
}

TEST(RecipeTabs, UntickingOneValueFiltersByTheRemainingValues)
{
    TempDataDir dir;
    // Three dimension 1 recipes whose value strings set the first, the second, or both of six
    // values.
    writeStore(dir, {{.name = "Erste", .dimension = "1", .categories = "100000"},
                     {.name = "Zweite", .dimension = "1", .categories = "010000"},
                     {.name = "Beide", .dimension = "1", .categories = "110000"}});
    TestProgram t(dir.path());
    showPage(t, 0);
    // Index 0 of the box is dimension 1.
    choose(t.find<QComboBox>("TntComboBox1"), 0);
    ASSERT_EQ(listed(t, "TntListBox1"), (QStringList{"Beide", "Erste", "Zweite"}));

    // The user clicks the first value's box.
    auto *values = t.find<QListWidget>("TntCheckListBox1");
    const QRect first = values->visualItemRect(values->item(0));
    // The click lands 7 pixels into the row, on its check box, so it flips the tick and does more
    // than select the item.
    QTest::mouseClick(values->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 7, first.center().y()));
    EXPECT_EQ(values->item(0)->checkState(), Qt::Unchecked);
    // Erste has only the first value and drops out; Beide still has the second value and stays.
    EXPECT_EQ(listed(t, "TntListBox1"), (QStringList{"Beide", "Zweite"}));
    EXPECT_EQ(selectedEntry(t, "TntListBox1"), "Beide");
    EXPECT_EQ(countText(t, "StatusBar1"), "2 Recipes");
}

TEST(RecipeTabs, ClickingOrMovingWithTheKeyboardShowsTheEntryAndDuplicatesShowTheFirstRecord)
{
    TempDataDir dir;
    // Two records share the name Suppe; the author tells which record is shown.
    writeStore(dir, {{.name = "Suppe", .author = "Erster"},
                     {.name = "Suppe", .author = "Zweiter"},
                     {.name = "Auflauf", .author = "Dritter"}});
    TestProgram t(dir.path());
    showPage(t, 0);
    EXPECT_EQ(listed(t, "TntListBox1"), (QStringList{"Auflauf", "Suppe", "Suppe"}));
    AppContext &context = t.program().context();
    // Both Suppe rows, in either order, must show the first record.
    for (int row : {2, 1}) {
        clickEntry(t, "TntListBox1", row);
        EXPECT_EQ(shownName(dir), "Suppe");
        EXPECT_EQ(context.display.shownAuthor(), "Erster") << "row " << row;
    }
    clickEntry(t, "TntListBox1", 0);
    EXPECT_EQ(shownName(dir), "Auflauf");
    // Down from row 0 selects the next entry and shows it without a click.
    QTest::keyClick(t.find<QListView>("TntListBox1"), Qt::Key_Down);
    EXPECT_EQ(selectedEntry(t, "TntListBox1"), "Suppe");
    EXPECT_EQ(shownName(dir), "Suppe");

    // Another tab's display blanks this view; clicking the entry on show brings it back.
    const qsizetype before = t.view("EmbeddedWB1")->navigations.size();
    clickEntry(t, "TntListBox1", 1);
    // Two navigations are expected: one that blanks the view and one that loads the recipe page
    // again.
    EXPECT_EQ(t.view("EmbeddedWB1")->navigations.size(), before + 2);
    EXPECT_EQ(t.view("EmbeddedWB1")->current(), dir.file("Rezept.htm"));
}

TEST(RecipeTabs, ListsFollowTheCookbookOrderIgnoringCase)
{
    TempDataDir dir;
    // Mixed case and umlauts. The list folds case and accents, and names that fold equal keep a
    // fixed order, as in apfel, Apfel, Äpfel.
    writeStore(dir, {{.name = "banana"},
                     {.name = "Birne"},
                     {.name = "Äpfel"},
                     {.name = "apfel"},
                     {.name = "Apfel"},
                     {.name = "Zwiebel"},
                     {.name = "Öl"}});
    TestProgram t(dir.path());
    EXPECT_EQ(listed(t, "TntListBox1"),
              (QStringList{"apfel", "Apfel", "Äpfel", "banana", "Birne", "Öl", "Zwiebel"}));
}

TEST(RecipeTabs, DeletingRemovesTheRecipeShowsTheNextWhileTheOtherTabKeepsItUntilItFiltersAgain)
{
    struct Case {
        const TabNames *from, *other;
    };
    // Runs once from each tab, each time in a fresh directory and program.
    for (const Case &c : {Case{&kCatalogue, &kOwn}, Case{&kOwn, &kCatalogue}}) {
        SCOPED_TRACE(c.from->list);
        TempDataDir dir;
        writeKitchen(dir);
        TestProgram t(dir.path());
        // Both tabs are set to dimension 2 first, so the other tab lists Birnen too.
        for (const TabNames *tab : kBothTabs)
            choose(t.find<QComboBox>(tab->box), 1);
        showPage(t, c.from->pageIndex);
        const int row = int(listed(t, c.from->list).indexOf("Birnen"));
        clickEntry(t, c.from->list, row);

        // The entry that takes the deleted one's place is selected and on show.
        clickButton(t, c.from->deleteButton);
        // The deleted name is written to DelRez.dat with CRLF and removed from RezList.dat.
        EXPECT_EQ(dir.read("DelRez.dat"), "Birnen\r\n");
        EXPECT_FALSE(dir.read("RezList.dat").contains("Birnen"));
        EXPECT_FALSE(listed(t, c.from->list).contains("Birnen"));
        // The entry that moved up into the deleted row is the one selected.
        EXPECT_EQ(selectedEntry(t, c.from->list), listed(t, c.from->list).at(row));
        EXPECT_EQ(shownName(dir), selectedEntry(t, c.from->list).toUtf8());
        EXPECT_EQ(t.view(c.from->view)->current(), dir.file("Rezept.htm"));
        // The count says what the list holds now.
        const qsizetype left = listed(t, c.from->list).size();
        // Singular for one entry, plural otherwise.
        EXPECT_EQ(countText(t, c.from->statusBar),
                  left == 1 ? QStringLiteral("1 Recipe") : QStringLiteral("%1 Recipes").arg(left));
        EXPECT_TRUE(listed(t, c.other->list).contains("Birnen"));

        // The last entry deleted: the one before it; the only one: nothing selected, a blank page.
        while (!listed(t, c.from->list).isEmpty()) {
            const QStringList before = listed(t, c.from->list);
            // The last row is always deleted, so the entry before it must take the selection.
            clickEntry(t, c.from->list, int(before.size()) - 1);
            clickButton(t, c.from->deleteButton);
            EXPECT_EQ(listed(t, c.from->list), before.mid(0, before.size() - 1));
            // With one entry left there is none before it, and the loop ends on an empty list.
            if (before.size() > 1) {
                EXPECT_EQ(selectedEntry(t, c.from->list), before.at(before.size() - 2));
                EXPECT_EQ(shownName(dir), before.at(before.size() - 2).toUtf8());
                EXPECT_EQ(t.view(c.from->view)->current(), dir.file("Rezept.htm"));
            }
        }
        EXPECT_EQ(selectedEntry(t, c.from->list), QString());
        EXPECT_EQ(t.view(c.from->view)->current(), QStringLiteral("about:blank"));

        // With nothing selected, the button changes nothing.
        const QByteArray deleted = dir.read("DelRez.dat");
        // The view's history is kept to show that the button leaves the view alone.
        const QStringList viewHistory = t.view(c.from->view)->history;
        clickButton(t, c.from->deleteButton);
        EXPECT_TRUE(listed(t, c.from->list).isEmpty());
        EXPECT_EQ(dir.read("DelRez.dat"), deleted);
        EXPECT_EQ(t.view(c.from->view)->history, viewHistory);

        // Filtering the other tab again reads the store, in which Birnen is gone.
        choose(t.find<QComboBox>(c.other->box), 1);
        EXPECT_FALSE(listed(t, c.other->list).contains("Birnen"));
        EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    }
}

TEST(RecipeTabs, FavouritesEntryListsTheFavouritesAndDeletingRemovesOnlyTheFavourite)
{
    TempDataDir dir;
    writeKitchen(dir);
    // birnen is lower case while the store has Birnen; the favourites list shows the name as the
    // file has it.
    dir.write("Mlist.dat", "Zander\r\nEintopf\r\nbirnen\r\n");
    TestProgram t(dir.path());
    auto *own = t.find<OwnRecipesTab>("TntTabSheet8");
    // Counts favouritesChanged, expected once per click of the delete button.
    QSignalSpy rebuilt(own, &OwnRecipesTab::favouritesChanged);
    showPage(t, 1);
    choose(t.find<QComboBox>("TntComboBox4"), OwnRecipesTab::kFavouritesPosition);
    // The favourites entry has no values, so the value list is empty.
    EXPECT_EQ(t.find<QListWidget>("TntCheckListBox4")->count(), 0);
    EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"birnen", "Eintopf", "Zander"}));
    EXPECT_EQ(selectedEntry(t, "TntListBox2"), "birnen");
    EXPECT_EQ(countText(t, "StatusBar2"), "3 Recipes");

    clickEntry(t, "TntListBox2", 1);
    // Row 1 is Eintopf; on the favourites list the delete button removes it from the favourites
    // only.
    clickButton(t, "TntToolButton14");
    // The folder tree sorted the favourites in memory at start-up; the file takes that order now.
    EXPECT_EQ(dir.read("Mlist.dat"), "birnen\r\nZander\r\n");
    EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"birnen", "Zander"}));
    // Zander, now at row 1, is selected and shown.
    EXPECT_EQ(selectedEntry(t, "TntListBox2"), "Zander");
    EXPECT_EQ(shownName(dir), "Zander");
    // The recipe itself stays in the store and is not recorded as deleted.
    EXPECT_TRUE(dir.read("RezList.dat").contains("Eintopf"));
    EXPECT_FALSE(dir.exists("DelRez.dat") && dir.read("DelRez.dat").contains("Eintopf"));
    EXPECT_EQ(rebuilt.count(), 1);
    // Position 2 of the catalogue box is dimension 3, where Eintopf is still listed.
    choose(t.find<QComboBox>("TntComboBox1"), 2);
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{"Eintopf"});

    // Nothing selected: the file is written again as it is, the list stays.
    t.find<QListView>("TntListBox2")->selectionModel()->clearSelection();
    // The file is emptied first, so the bytes read next can only come from the program.
    dir.write("Mlist.dat", "");
    clickButton(t, "TntToolButton14");
    EXPECT_EQ(dir.read("Mlist.dat"), "birnen\r\nZander\r\n");
    EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"birnen", "Zander"}));
    // The signal fires again even though nothing was removed.
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(RecipeTabs, OpeningARecipeChoosesItsDimensionAndKeepsItOnDisplay)
{
    TempDataDir dir;
    writeKitchen(dir);
    // The second writeStore call adds Ohne, with dimension 0, to the store already written; Zander
    // is still there.
    writeStore(dir, {{.name = "Ohne", .dimension = "0"}});
    TestProgram t(dir.path());
    auto *catalogue = t.find<CatalogueTab>("TntTabSheet1");
    auto *box = t.find<QComboBox>("TntComboBox1");

    catalogue->openRecipe("Zander");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(ticks(t, "TntCheckListBox1"), QList<bool>(8, true));
    EXPECT_EQ(selectedEntry(t, "TntListBox1"), "Zander");
    EXPECT_EQ(shownName(dir), "Zander");
    EXPECT_EQ(t.view("EmbeddedWB1")->current(), dir.file("Rezept.htm"));

    // A recipe filed under no dimension: no box entry, no values, an empty list, and no failure.
    catalogue->openRecipe("Ohne");
    // Dimension 0 has no entry in the box, so its index is -1.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(t.find<QListWidget>("TntCheckListBox1")->count(), 0);
    EXPECT_TRUE(listed(t, "TntListBox1").isEmpty());
    EXPECT_EQ(countText(t, "StatusBar1"), "0 Recipes");
    EXPECT_EQ(shownName(dir), "Ohne");
    // Two of the tab's buttons are pressed with an empty list; they must leave the list empty and
    // show no message.
    clickButton(t, "SpeedButton1");
    clickButton(t, "TntToolButton45");
    EXPECT_TRUE(listed(t, "TntListBox1").isEmpty());
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(RecipeTabs, PopupEntriesRunTheirToolButtonsHandlers)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    auto *catalogue = t.find<CatalogueTab>("TntTabSheet1");
    auto *own = t.find<OwnRecipesTab>("TntTabSheet8");
    // Each row names a tab, a tool button, a popup action and a spy on the signal both should
    // emit; a null button or entry means the row has no such path.
    struct Row {
        QObject *tab;
        const char *button, *entry;
        QSignalSpy spy;
    };
    Row rows[] = {
        {catalogue, "ML2", "Favoriten1", QSignalSpy(catalogue, &CatalogueTab::addToFavouritesRequested)},
        {catalogue, "TntToolButton3", "Einkaufsliste1",
         QSignalSpy(catalogue, &CatalogueTab::addToShoppingListRequested)},
        {catalogue, "TntButton70", "Calender1", QSignalSpy(catalogue, &CatalogueTab::addToCalendarRequested)},
        {catalogue, "TntToolButton52", "Drucken1", QSignalSpy(catalogue, &CatalogueTab::printRequested)},
        {catalogue, nullptr, "InEditorladen1", QSignalSpy(catalogue, &CatalogueTab::editRequested)},
        {catalogue, "TntToolButton4", nullptr, QSignalSpy(catalogue, &CatalogueTab::authorRecipesRequested)},
        {catalogue, "TntToolButton1", nullptr, QSignalSpy(catalogue, &CatalogueTab::searchRequested)},
        {own, "ML1", "Favoriten2", QSignalSpy(own, &OwnRecipesTab::addToFavouritesRequested)},
        {own, "TntToolButton9", "Einkaufsliste2",
         QSignalSpy(own, &OwnRecipesTab::addToShoppingListRequested)},
        {own, "TntToolButton7", "Calender2", QSignalSpy(own, &OwnRecipesTab::addToCalendarRequested)},
        {own, "TntToolButton10", "Drucken2", QSignalSpy(own, &OwnRecipesTab::printRequested)},
        {own, nullptr, "InEditorladen2", QSignalSpy(own, &OwnRecipesTab::editRequested)},
        {own, "TntToolButton8", nullptr, QSignalSpy(own, &OwnRecipesTab::authorRecipesRequested)},
        {own, "TntToolButton6", nullptr, QSignalSpy(own, &OwnRecipesTab::searchRequested)},
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.button ? row.button : row.entry);
        int expected = 0;
        if (row.button) {
            // Shows the row's page, 0 for the catalogue and 1 for own, before clicking its button.
            showPage(t, row.tab == catalogue ? 0 : 1);
            clickButton(t, row.button);
            ++expected;
        }
        if (row.entry) {
            // Triggering the action must emit the same signal as the button, so the count rises by
            // one for each path.
            row.tab->findChild<QAction *>(QLatin1String(row.entry))->trigger();
            ++expected;
        }
        // The count is 2 for rows with both a button and an entry, and 1 otherwise.
        EXPECT_EQ(row.spy.count(), expected);
    }
    t.program().searchDialog().hide();

    // The list's context menu request (a right click) opens its popup menu.
    for (const auto &[page, list, menu] :
         {std::tuple{0, "TntListBox1", "TntPopupMenu4"}, std::tuple{1, "TntListBox2", "TntPopupMenu5"}}) {
        showPage(t, page);
        // Emitting the signal directly acts as a right click at (5, 5) inside the list.
        Q_EMIT t.find<QListView>(QLatin1String(list))->customContextMenuRequested(QPoint(5, 5));
        auto *popup = t.find<QMenu>(QLatin1String(menu));
        EXPECT_TRUE(popup->isVisible()) << menu;
        popup->hide();
    }
}

TEST(RecipeTabs, PrintingRendersIntoTheTabsOwnViewAndPreviewsItOnlyWithASelection)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    for (const TabNames *tab : kBothTabs) {
        SCOPED_TRACE(tab->list);
        showPage(t, tab->pageIndex);
        choose(t.find<QComboBox>(tab->box), 1);
        // Without a selection the print button must preview nothing.
        t.find<QListView>(tab->list)->selectionModel()->clearSelection();
        clickButton(t, tab->printButton);
        EXPECT_EQ(t.view(tab->view)->previews, 0);

        clickEntry(t, tab->list, int(listed(t, tab->list).indexOf("Zander")));
        // Choosing dimension 3 on the other tab shows another recipe, so the page file no longer
        // holds Zander.
        choose(t.find<QComboBox>(tab == &kCatalogue ? "TntComboBox4" : "TntComboBox1"), 2);
        ASSERT_NE(shownName(dir), "Zander");
        const qsizetype navigations = t.view(tab->view)->navigations.size();
        clickButton(t, tab->printButton);
        EXPECT_EQ(t.view(tab->view)->previews, 1);
        EXPECT_EQ(shownName(dir), "Zander");
        // Printing first shows the selected recipe again: mode 0 takes two navigations, the other
        // mode one.
        EXPECT_EQ(t.view(tab->view)->navigations.size(), navigations + (tab->mode == 0 ? 2 : 1));
        EXPECT_EQ(t.view(tab->view)->current(), dir.file("Rezept.htm"));
    }
    // Each tab previewed exactly once, in its own view.
    EXPECT_EQ(t.view("EmbeddedWB1")->previews, 1);
    EXPECT_EQ(t.view("EmbeddedWB3")->previews, 1);
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(RecipeTabs, LayoutFollowsTheWindowDesign)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    // For each tab: the page index, the left panel, the dimension box, and the tool buttons of the
    // tab that must all share one size, an icon and a tooltip.
    for (const auto &[page, panel, area, buttons] :
         {std::tuple{0, "Panel2", "TntComboBox1",
                     "ML2 TntToolButton3 TntButton70 TntToolButton4 TntToolButton1 "
                     "TntToolButton52 TntToolButton45"},
          std::tuple{1, "Panel11", "TntComboBox4",
                     "ML1 TntToolButton9 TntToolButton7 TntToolButton8 TntToolButton6 "
                     "TntToolButton10 TntToolButton14"}}) {
        SCOPED_TRACE(panel);
        showPage(t, page);
        const TabNames &tab = page == 0 ? kCatalogue : kOwn;
        auto *left = t.find<QWidget>(QLatin1String(panel));
        // The left panel is 185 pixels wide and sits in a splitter with a 1 pixel handle.
        EXPECT_EQ(left->width(), 185);
        EXPECT_NE(qobject_cast<QSplitter *>(left->parentWidget()), nullptr);
        EXPECT_EQ(qobject_cast<QSplitter *>(left->parentWidget())->handleWidth(), 1);
        // The height checked is that of the box's parent, the area around the box.
        EXPECT_EQ(t.find<QWidget>(QLatin1String(area))->parentWidget()->height(), 160);
        EXPECT_EQ(t.find<QWidget>(QLatin1String(tab.toggle))->height(), 17);
        EXPECT_FALSE(t.find<QComboBox>(QLatin1String(tab.box))->isEditable());
        auto *values = t.find<QListWidget>(QLatin1String(tab.checkList));
        ASSERT_GT(values->count(), 0);
        EXPECT_EQ(values->visualItemRect(values->item(0)).height(), 13);
        EXPECT_EQ(t.find<QWidget>(QLatin1String(tab.statusBar))->height(), 19);
        // The status bar panels are labels named after the bar plus Panel0 and Panel1.
        EXPECT_EQ(t.find<QLabel>(QLatin1String(tab.statusBar) + "Panel0")->width(), 200);
        EXPECT_EQ(t.find<QLabel>(QLatin1String(tab.statusBar) + "Panel1")->width(), 50);
        for (const QString &name : QString::fromLatin1(buttons).split(' ')) {
            auto *button = t.find<QToolButton>(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_EQ(button->size(), QSize(41, 31)) << name.toStdString();
            EXPECT_FALSE(button->icon().isNull()) << name.toStdString();
            EXPECT_FALSE(button->toolTip().isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(t.find<QToolButton>("TntToolButton45")->toolTip(), "Delete");
    EXPECT_EQ(t.find<QAction>("Drucken2")->text(), "Print");
}

TEST(RecipeTabs, LeftPanelWidthComesBackFromTheSettingsFile)
{
    TempDataDir dir;
    // Lang.ini lines are read by position; the sixth line, 240, sets both left panels' width.
    dir.write("Lang.ini", "English\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n240\r\n161\r\n");
    {
        TestProgram t(dir.path());
        showPage(t, 1);
        EXPECT_EQ(t.find<QWidget>("Panel2")->width(), 240);
        EXPECT_EQ(t.find<QWidget>("Panel11")->width(), 240);
        t.program().close();
    }
    // Splitting at LF leaves the CR, and value(5) is the sixth line, written back on close.
    EXPECT_EQ(dir.read("Lang.ini").split('\n').value(5), "240\r");
}

TEST(RecipeTabs, RefreshingTheListsKeepsSelectionPageCountAndTheFavourites)
{
    TempDataDir dir;
    writeKitchen(dir);
    dir.write("Mlist.dat", "Zander\r\nEintopf\r\n");
    TestProgram t(dir.path());
    // The own tab shows the favourites and the catalogue shows dimension 2 before page 0 is shown.
    choose(t.find<QComboBox>("TntComboBox4"), OwnRecipesTab::kFavouritesPosition);
    choose(t.find<QComboBox>("TntComboBox1"), 1);
    showPage(t, 0);
    // Row 1 is Birnen.
    clickEntry(t, "TntListBox1", 1);
    // setNames puts an unrelated list into the catalogue, so the refresh has to rebuild it from
    // the store.
    t.find<CatalogueTab>("TntTabSheet1")->setNames({"Fremd"});

    t.main().RefreshRecipeLists();
    EXPECT_EQ(listed(t, "TntListBox1"), (QStringList{"apfelkuchen", "Birnen", "Zander"}));
    // Here the refresh restores no catalogue selection, unlike the own tab and the later case
    // below.
    EXPECT_EQ(selectedEntry(t, "TntListBox1"), QString());
    EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"Eintopf", "Zander"}));
    // The favourites from Mlist.dat are listed sorted, and Eintopf, the first, stays selected.
    EXPECT_EQ(selectedEntry(t, "TntListBox2"), "Eintopf");
    EXPECT_EQ(countText(t, "StatusBar1"), "3 Recipes");

    // Row 2 is Zander; this time the refresh keeps it selected and writes its page again.
    clickEntry(t, "TntListBox1", 2);
    t.main().RefreshRecipeLists();
    EXPECT_EQ(selectedEntry(t, "TntListBox1"), "Zander");
    // The page shows the selected recipe as it is stored now.
    EXPECT_EQ(t.view("EmbeddedWB1")->current(), dir.file("Rezept.htm"));
    EXPECT_EQ(shownName(dir), "Zander");
}
