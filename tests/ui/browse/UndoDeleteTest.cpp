/*
 * Tests deleting a recipe on the catalogue or own tab and bringing it back with that tab's undo
 * button or with Ctrl+Z, checking the store files byte for byte. After a delete, RezList.dat no
 * longer holds the record, DelRez.dat gains the name and RezList.bin holds the removed record. An
 * undo moves the record back to the end of the index and empties the bin again. recordOf cuts one
 * record out of the index so these comparisons can be exact. Further cases cover several restores
 * in a row after a restart, a bin entry whose data was cut away, and the look of both undo buttons
 * in two languages.
 */
#include "tests/support/BrowseFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Dimension 2 (position 1): "Zander" and "Birnen" are own, so both tabs list them.
void writeKitchen(const TempDataDir &dir)
{
    // Zander is first in the index, so the check after the undo can see its restored record move
    // to the end.
    writeStore(dir, {
                        {.name = "Zander", .dimension = "2", .own = true, .author = "Bernd"},
                        {.name = "Quitten", .dimension = "2", .author = "Clara"},
                        {.name = "Birnen", .dimension = "2", .own = true, .author = "Dora"},
                    });
}

// The record of `name` as the index file holds it.
QByteArray recordOf(const TempDataDir &dir, const QByteArray &name)
{
    // A record is taken as 18 CRLF-ended lines starting at the name line, so the name must be
    // followed directly by "\r\n" to be found.
    const QByteArray index = dir.read("RezList.dat");
    const qsizetype at = index.indexOf(name + "\r\n");
    qsizetype end = at;
    // The first pass ends the name line itself. For an index of "Zander\r\n" followed by 17 more
    // lines, end lands just past the 18th "\r\n".
    for (int line = 0; line < 18; ++line)
        end = index.indexOf("\r\n", end) + 2;
    return index.mid(at, end - at);
}

// Pairs a tab's names with the object name of its own undo button, so one loop can cover both
// tabs.
struct UndoTab {
    const TabNames *tab;
    const char *undoButton;
};
const UndoTab kUndoTabs[] = {{&kCatalogue, "UndoDeleteButton1"}, {&kOwn, "UndoDeleteButton2"}};

void deleteOnTab(TestProgram &t, const TabNames &tab, const QString &name)
{
    showPage(t, tab.pageIndex);
    choose(t.find<QComboBox>(tab.box), 1);
    clickEntry(t, tab.list, int(listed(t, tab.list).indexOf(name)));
    ASSERT_EQ(selectedEntry(t, tab.list), name);
    // The delete is pressed only after the ASSERT. A failed selection returns from this helper
    // before anything is deleted.
    clickButton(t, tab.deleteButton);
}

// Ctrl+Z as the user types it: the window active and the tab's list holding the focus.
void pressUndo(TestProgram &t, const char *listName)
{
    QWidget &window = t.main();
    window.activateWindow();
    // Ctrl+Z is sent only once the window is confirmed active and the list has focus, as a user's
    // key press would be.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *list = t.find<QListView>(QLatin1String(listName));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

TEST(UndoDelete, ButtonAndCtrlZOnEachTabBringTheRecipeBackListedAndShown)
{
    // Four rounds, one for each tab and each way of undoing. Each round has a fresh folder and
    // program, so no bin or list state carries over.
    for (const UndoTab &undo : kUndoTabs)
        for (const bool byKey : {false, true}) {
            const TabNames &tab = *undo.tab;
            SCOPED_TRACE(std::string(tab.list) + (byKey ? " Ctrl+Z" : " button"));
            TempDataDir dir;
            writeKitchen(dir);
            TestProgram t(dir.path());
            // Both boxes are set to position 1 before the delete, so both lists show Zander and
            // the restore can be checked on each.
            for (const TabNames *each : {&kCatalogue, &kOwn})
                choose(t.find<QComboBox>(each->box), 1);
            const QByteArray record = recordOf(dir, "Zander");
            const QByteArray indexBefore = dir.read("RezList.dat");
            const QByteArray deletedBefore = dir.read("DelRez.dat");

            deleteOnTab(t, tab, "Zander");
            // The delete itself works as before: no question, record gone, name listed as deleted.
            EXPECT_EQ(t.dialogsRun(), 0);
            EXPECT_FALSE(listed(t, tab.list).contains("Zander"));
            EXPECT_FALSE(dir.read("RezList.dat").contains("Zander"));
            EXPECT_EQ(dir.read("DelRez.dat"), deletedBefore + "Zander\r\n");
            // The bin file holds exactly the bytes of the one deleted record.
            EXPECT_EQ(dir.read("RezList.bin"), record);

            // Another recipe on show first, so that showing the restored one is seen.
            clickEntry(t, tab.list, 0);
            ASSERT_NE(shownName(dir), "Zander");
            if (byKey)
                pressUndo(t, tab.list);
            else
                clickButton(t, undo.undoButton);

            // The restored record is appended. An index of Zander, Quitten, Birnen reads Quitten,
            // Birnen, Zander after the undo.
            EXPECT_EQ(dir.read("RezList.dat"), QByteArray(indexBefore).replace(record, "") + record);
            EXPECT_EQ(dir.read("DelRez.dat"), deletedBefore);
            EXPECT_EQ(dir.read("RezList.bin"), "");
            EXPECT_EQ(listed(t, "TntListBox1"), (QStringList{"Birnen", "Quitten", "Zander"}));
            // The own list holds only the two own recipes, Quitten being a catalogue recipe.
            EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"Birnen", "Zander"}));
            EXPECT_EQ(selectedEntry(t, tab.list), "Zander");
            EXPECT_EQ(shownName(dir), "Zander");
            EXPECT_EQ(t.view(tab.view)->current(), dir.file("Rezept.htm"));
            EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
        }
}

TEST(UndoDelete, RestoresAgainAndAgainAlsoAfterARestart)
{
    TempDataDir dir;
    writeKitchen(dir);
    const QByteArray indexBefore = dir.read("RezList.dat");
    {
        TestProgram t(dir.path());
        deleteOnTab(t, kCatalogue, "Quitten");
        deleteOnTab(t, kOwn, "Birnen");
        deleteOnTab(t, kCatalogue, "Zander");
        EXPECT_EQ(dir.read("RezList.dat"), "");
        // The program is closed inside the block, so the second program starts on files the first
        // one has finished writing.
        t.program().close();
    }
    TestProgram t(dir.path());
    showPage(t, 1);
    choose(t.find<QComboBox>("TntComboBox4"), 1);
    // The own list is empty after the restart, so anything restored below comes from the files.
    EXPECT_TRUE(listed(t, "TntListBox2").isEmpty());
    // Each press restores the latest remaining deletion: Zander, deleted last, comes back first.
    for (const QString expected : {"Zander", "Birnen", "Quitten"}) {
        clickButton(t, "UndoDeleteButton2");
        EXPECT_EQ(shownName(dir), expected.toUtf8());
    }
    // The records come back in reverse order of deletion: the first restored is the last deleted.
    EXPECT_EQ(dir.read("RezList.dat"),
              recordOf(dir, "Zander") + recordOf(dir, "Birnen") + recordOf(dir, "Quitten"));
    // The index has its original size again: the three records came back whole and only their
    // order changed.
    EXPECT_EQ(dir.read("RezList.dat").size(), indexBefore.size());
    EXPECT_EQ(dir.read("DelRez.dat"), "");
    clickButton(t, "UndoDeleteButton1"); // an empty bin: nothing happens
    // The empty bin leaves the own list as the three restores made it.
    EXPECT_EQ(listed(t, "TntListBox2"), (QStringList{"Birnen", "Zander"}));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(UndoDelete, ABinEntryWhoseDataIsGoneIsToldAboutNotRestored)
{
    TempDataDir dir;
    writeKitchen(dir);
    {
        TestProgram t(dir.path());
        deleteOnTab(t, kCatalogue, "Birnen");
        // Closed first, so the data file is cut short with no program running on the folder.
        t.program().close();
    }
    QFile data(dir.file("Rezepte.dat"));
    ASSERT_TRUE(data.resize(26)); // the pieces of the first two recipes stay, those of "Birnen" are gone
    TestProgram t(dir.path());
    // Read after the restart, so the comparison shows that the refused undo wrote nothing to the
    // index.
    const QByteArray index = dir.read("RezList.dat");
    clickButton(t, "UndoDeleteButton1");
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages[0].contains("Birnen")) << t.messages[0].toStdString();
    EXPECT_EQ(dir.read("RezList.dat"), index);
}

TEST(UndoDelete, TheButtonsSayWhatTheyDoInTheInterfaceLanguage)
{
    for (const auto &[language, hint] :
         {std::pair{"English", "Restore the last deleted recipe (Ctrl+Z)"},
          std::pair{"German", "Zuletzt gelöschtes Rezept wiederherstellen (Strg+Z)"}}) {
        TempDataDir dir;
        // Each language gets its own folder, whose Lang.ini holds only the language line.
        dir.write("Lang.ini", QByteArray(language) + "\r\n");
        TestProgram t(dir.path());
        for (const UndoTab &undo : kUndoTabs) {
            auto *button = t.find<QToolButton>(QLatin1String(undo.undoButton));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
            EXPECT_FALSE(button->icon().isNull());
            // Both undo buttons must have this fixed size in either language.
            EXPECT_EQ(button->size(), QSize(41, 31));
        }
    }
}
