/*
 * Tests the filter edit on both browse tabs. Typing in it narrows the current dimension's list to
 * names containing the typed text, ignoring case. Keys are sent one by one through QTest so the
 * edit receives real key events, letters beyond ASCII included. After each step the test checks
 * the list, the selection, the status bar count and the shown recipe. One test drives
 * SortedNameModel directly to see how a narrowed model takes in added and removed names, and
 * another checks the tab order around the edit.
 */
#include "core/store/NameCollation.h"
#include "tests/support/BrowseFixture.h"
#include "ui/browse/SortedNameModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Dimension 2 (position 1): four listed on "Rezepte", three own; dimension 3 holds one more cake.
void writeKitchen(const TempDataDir &dir)
{
    // Three names contain kuchen. Käsekuchen is in dimension 3, so typing KUCH at dimension 2 must
    // leave it out. Kürbissuppe is not own, so only the catalogue lists it.
    writeStore(dir, {
                        {.name = "Apfelkuchen", .dimension = "2", .own = true},
                        {.name = "Zwiebelkuchen", .dimension = "2", .own = true},
                        {.name = "Kürbissuppe", .dimension = "2"},
                        {.name = "Äpfel im Schlafrock", .dimension = "2", .own = true},
                        {.name = "Käsekuchen", .dimension = "3", .own = true},
                    });
}

// all is used for the total in the count text and to find rows by name.
struct FilterTab {
    const TabNames *tab;
    const char *edit;
    QStringList all; // dimension 2 as listed without a filter
};
// The order is the list's collated order: plain code point order would put Äpfel last, after
// Zwiebelkuchen.
const FilterTab kFilterTabs[] = {
    {&kCatalogue, "FilterEdit1", {"Äpfel im Schlafrock", "Apfelkuchen", "Kürbissuppe", "Zwiebelkuchen"}},
    {&kOwn, "FilterEdit2", {"Äpfel im Schlafrock", "Apfelkuchen", "Zwiebelkuchen"}},
};

// Typed key by key, letters beyond ASCII too.
void typeKeys(QWidget *widget, const QString &text)
{
    // Key_unknown with the character as the event text makes each event carry just that letter, so
    // non-ASCII letters reach the edit as typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QLineEdit *typeInto(TestProgram &t, const char *editName, const QString &text)
{
    auto *edit = t.find<QLineEdit>(QLatin1String(editName));
    // Focus comes first so the edit takes the key events as typing.
    edit->setFocus();
    typeKeys(edit, text);
    return edit;
}

} // namespace

TEST(QuickFilter, TypingNarrowsTheListCaseBlindAndEscGivesTheWholeListBack)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    for (const FilterTab &filter : kFilterTabs) {
        const TabNames &tab = *filter.tab;
        SCOPED_TRACE(tab.list);
        showPage(t, tab.pageIndex);
        choose(t.find<QComboBox>(tab.box), 1);
        // The count with no filter, compared again after Esc.
        const QString wholeCount = countText(t, tab.statusBar);
        // Zwiebelkuchen is selected before filtering to check that a selection still matching the
        // filter is kept.
        clickEntry(t, tab.list, int(filter.all.indexOf("Zwiebelkuchen")));

        QLineEdit *edit = typeInto(t, filter.edit, "KUCH");
        EXPECT_EQ(listed(t, tab.list), (QStringList{"Apfelkuchen", "Zwiebelkuchen"}))
            << "within the dimension: the cake of dimension 3 stays out";
        // With a filter the count reads matches of total: 2 of 4 on the catalogue tab and 2 of 3
        // on the own tab.
        EXPECT_EQ(countText(t, tab.statusBar), QStringLiteral("2 of %1").arg(filter.all.size()));
        EXPECT_EQ(selectedEntry(t, tab.list), "Zwiebelkuchen") << "a listed selection stays";

        // Appended to KUCH this gives KUCHxyz, which no name contains.
        typeKeys(edit, "xyz");
        EXPECT_TRUE(listed(t, tab.list).isEmpty());
        EXPECT_EQ(countText(t, tab.statusBar), QStringLiteral("0 of %1").arg(filter.all.size()));

        // Esc empties the edit and lifts the filter.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(listed(t, tab.list), filter.all);
        EXPECT_EQ(countText(t, tab.statusBar), wholeCount);

        // Letters beyond ASCII fold as the search folds them; a lost selection moves to the first match,
        // shown.
        typeInto(t, filter.edit, QStringLiteral("äPFEL"));
        EXPECT_EQ(listed(t, tab.list), (QStringList{"Äpfel im Schlafrock"}));
        EXPECT_EQ(selectedEntry(t, tab.list), QStringLiteral("Äpfel im Schlafrock"));
        EXPECT_EQ(shownName(dir), QStringLiteral("Äpfel im Schlafrock").toUtf8());
        // Emptying the edit lifts the filter before the next tab, which runs in the same program.
        edit->clear();
    }
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

// With Lang.ini set to German the count uses von. Changing the dimension keeps the filter text
// applied to the new list.
TEST(QuickFilter, StaysInForceWhenTheCategoryChangesAndCountsInGerman)
{
    TempDataDir dir;
    writeKitchen(dir);
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    showPage(t, kCatalogue.pageIndex);
    choose(t.find<QComboBox>(kCatalogue.box), 1);
    typeInto(t, "FilterEdit1", "kuchen");
    EXPECT_EQ(countText(t, kCatalogue.statusBar), "2 von 4");
    // Position 2 is dimension 3, whose only recipe also contains kuchen, so it stays listed and
    // counts 1 von 1.
    choose(t.find<QComboBox>(kCatalogue.box), 2);
    EXPECT_EQ(listed(t, kCatalogue.list), (QStringList{"Käsekuchen"}));
    EXPECT_EQ(countText(t, kCatalogue.statusBar), "1 von 1");
    EXPECT_EQ(t.find<QLineEdit>("FilterEdit1")->placeholderText(), "Namen filtern");
}

TEST(QuickFilter, NarrowedListTakesInAddedNamesAndLosesRemovedOnes)
{
    // The model is tested without the program: narrow hides names that do not contain the text,
    // ignoring case, while the model keeps every name it was given.
    NameCollation collation;
    SortedNameModel model(collation);
    // Names go in unsorted; names() returns only the shown names, in sorted order.
    model.setNames({"Zander", "Apfelkuchen", "Kuchen"});
    model.narrow(QStringLiteral("KUCHEN"));
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Apfelkuchen", "Kuchen"}));
    // Butterkuchen matches the filter and takes its sorted place among the shown names.
    model.refreshNames({"Zander", "Apfelkuchen", "Kuchen", "Butterkuchen"});
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Apfelkuchen", "Butterkuchen", "Kuchen"}));
    model.refreshNames({"Zander", "Apfelkuchen", "Kuchen", "Butterkuchen", "Brot"});
    EXPECT_EQ(model.rowCount(), 3) << "a name that does not match is kept, not shown";
    // rowCount counts shown rows, 3, while totalCount counts all five names kept.
    EXPECT_EQ(model.totalCount(), 5);
    // Row 1 of the narrowed list is Butterkuchen; removing it by row drops it from the kept names
    // as well.
    model.removeName(1);
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Apfelkuchen", "Kuchen"}));
    // An empty text lifts the filter, and all four kept names come back sorted, Brot among them.
    model.narrow(QString());
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Apfelkuchen", "Brot", "Kuchen", "Zander"}));
    model.refreshNames({"Zander", "Apfelkuchen", "Kuchen", "Brot"});
    EXPECT_EQ(model.rowCount(), 4) << "what was removed is no longer among the names given";
}

// On each tab the focus chain runs from the value list to the filter edit to the recipe list.
// Backtab goes back one step, and Down moves from the edit to the list.
TEST(QuickFilter, TabReachesItBetweenTheValuesAndTheListAndTheDownKeyGoesOnToTheList)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    for (const FilterTab &filter : kFilterTabs) {
        SCOPED_TRACE(filter.edit);
        showPage(t, filter.tab->pageIndex);
        QWidget *values = t.find<QWidget>(filter.tab->checkList);
        auto *edit = t.find<QLineEdit>(filter.edit);
        auto *list = t.find<QWidget>(filter.tab->list);
        QWidget &window = t.main();
        window.activateWindow();
        // Key clicks move focus only within an active window, so the test waits until the main
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        values->setFocus();
        QTest::keyClick(values, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), list);
    }
}
