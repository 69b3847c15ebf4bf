/*
 * Tests the search window. The tests check its labels and defaults, and how the field text, the
 * search-in mode and the dimension entry decide which records fill the recipe list TntListBox1.
 * They also check that Return and keypad Enter start a search, that the author buttons on both
 * tabs search by the author on show, and that the plain search buttons only show the window.
 * Further tests check how an unreadable record is reported and that letter case outside ASCII is
 * ignored. SearchDialog finds the window's children by object name at each call, and its search()
 * sets the text, mode and dimension entry before clicking Search.
 */
#include "core/pages/RecipePage.h"
#include "tests/support/BrowseFixture.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void writePantry(const TempDataDir &dir)
{
    // Each record is placed where the cases can tell fields apart. Paprika appears only in
    // ingredients, Essig only in preparation, and "Anton" in two authors of two Gulasch records in
    // different dimensions. Uralt is in dimension 0.
    writeStore(
        dir, {
                 {.name = "Gulasch", .dimension = "3", .author = "Ärger Anton", .ingredients = "Paprika"},
                 {.name = "Linsen",
                  .dimension = "3",
                  .own = true,
                  .author = "Bernd",
                  .preparation = "Mit Essig abschmecken."},
                 {.name = "Rösti", .dimension = "4", .author = "Clara", .ingredients = "Kartoffeln, Paprika"},
                 {.name = "Uralt", .dimension = "0", .author = "Dora", .categories = "1"},
                 {.name = "Gulasch", .dimension = "4", .author = "Zweiter Anton"},
             });
}

// Holds only a reference to the window, so it must not outlive the program that owns the window.
struct SearchDialog {
    SearchWindow &form;
    QLineEdit *field() const { return form.findChild<QLineEdit *>("TntEdit1"); }
    QComboBox *box() const { return form.findChild<QComboBox *>("TntComboBox1"); }
    QList<QRadioButton *> searchIn() const
    {
        // The buttons come in the order checked at start-up: 0 is name and author, 1 is
        // ingredients, 2 is all.
        return form.findChild<QGroupBox *>("TntRadioGroup1")->findChildren<QRadioButton *>();
    }
    // All three settings are put in place before the click, so that the search runs with them.
    void search(const QString &text, int mode, int dimensionEntry) const
    {
        field()->setText(text);
        searchIn().at(mode)->setChecked(true);
        box()->setCurrentIndex(dimensionEntry);
        QTest::mouseClick(form.findChild<QPushButton *>("TntBitBtn1"), Qt::LeftButton);
    }
};

} // namespace

TEST(SearchDialog, IsLabelledWithItsDimensionsAndItemZeroSelected)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    const SearchDialog dialog{t.program().searchDialog()};
    EXPECT_EQ(dialog.form.size(), QSize(230, 208));
    // Seven dimension entries, with entry 0 covering all categories.
    ASSERT_EQ(dialog.box()->count(), 7);
    EXPECT_EQ(dialog.box()->itemText(0), "All categories");
    EXPECT_EQ(dialog.box()->currentIndex(), 0);
    ASSERT_EQ(dialog.searchIn().size(), 3);
    EXPECT_EQ(dialog.searchIn().at(0)->text(), "Name and author");
    EXPECT_EQ(dialog.searchIn().at(1)->text(), "Ingredients");
    EXPECT_EQ(dialog.searchIn().at(2)->text(), "All");
    EXPECT_TRUE(dialog.searchIn().at(0)->isChecked());
    EXPECT_EQ(dialog.form.findChild<QPushButton *>("TntBitBtn1")->text(), "Search");
}

TEST(SearchDialog, FindsByModeAndDimensionIgnoringCaseAndFillsOnlyTheRecipeList)
{
    TempDataDir dir;
    writePantry(dir);
    TestProgram t(dir.path());
    const SearchDialog dialog{t.program().searchDialog()};
    // The ticks and the own-recipe list are captured here and compared at the end. This shows that
    // a search changes only the recipe list.
    const QList<bool> marks = ticks(t, "TntCheckListBox1");
    const QStringList own = listed(t, "TntListBox2");
    struct Case {
        const char *text;
        int mode, dimensionEntry;
        QStringList found;
    };
    // Empty text finds nothing, even with "All". Mode 0 searches names and authors only, so
    // "paprika" needs mode 1 and "essig" needs mode 2. Entry 3 keeps only dimension-3 records, so
    // "n" drops the dimension-4 Gulasch and Rösti, and "dora" loses Uralt.
    const Case cases[] = {
        {"", 2, 0, {}},
        {"anton", 0, 0, {"Gulasch", "Gulasch"}},
        {"ÄRGER", 0, 0, {"Gulasch"}},
        {"rö", 0, 0, {"Rösti"}},
        {"paprika", 0, 0, {}},
        {"paprika", 1, 0, {"Gulasch", "Rösti"}},
        {"essig", 1, 0, {}},
        {"essig", 2, 0, {"Linsen"}},
        {"n", 0, 3, {"Gulasch", "Linsen"}},
        {"dora", 0, 0, {"Uralt"}},
        {"dora", 0, 3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.mode);
        dialog.search(QString::fromUtf8(c.text), c.mode, c.dimensionEntry);
        EXPECT_EQ(listed(t, "TntListBox1"), c.found);
        // With no hits, value(0) is an empty string, which matches having no selection.
        EXPECT_EQ(selectedEntry(t, "TntListBox1"), c.found.value(0)) << "the first hit is shown";
        // The count says what the list holds: the hits.
        EXPECT_EQ(countText(t, "StatusBar1"), c.found.size() == 1
                                                  ? QStringLiteral("1 Recipe")
                                                  : QStringLiteral("%1 Recipes").arg(c.found.size()));
    }
    EXPECT_EQ(ticks(t, "TntCheckListBox1"), marks);
    EXPECT_EQ(listed(t, "TntListBox2"), own);
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(SearchDialog, ReleasingEnterInTheFieldSearchesOtherKeysOnlyType)
{
    TempDataDir dir;
    writePantry(dir);
    TestProgram t(dir.path());
    const SearchDialog dialog{t.program().searchDialog()};
    const QStringList before = listed(t, "TntListBox1");
    dialog.field()->clear();
    // Typing alone does not search; the list is still the one from before.
    QTest::keyClicks(dialog.field(), "bernd");
    EXPECT_EQ(listed(t, "TntListBox1"), before);
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{"Linsen"});
    dialog.field()->setText("clara");
    // Keypad Enter carries KeypadModifier and searches just as Return does.
    QTest::keyClick(dialog.field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{"Rösti"});
}

TEST(SearchDialog, AuthorSearchFromEitherTabFillsTheRecipeListWithTheShownAuthor)
{
    TempDataDir dir;
    writePantry(dir);
    TestProgram t(dir.path());
    SearchWindow &form = t.program().searchDialog();
    const SearchDialog dialog{form};
    // Settings other than the defaults are set here, to show that the author button replaces them.
    dialog.field()->setText("something else");
    dialog.searchIn().at(2)->setChecked(true);
    dialog.box()->setCurrentIndex(5);

    // Start-up showed the first entry of the fourth dimension, "Gulasch"; the first record of that
    // name is the one by Ärger Anton.
    showPage(t, 0);
    // The catalogue tab's author button shows the window, puts the shown recipe's author into the
    // field, and resets the mode and the dimension to entry 0 before searching.
    clickButton(t, "TntToolButton4");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialog.field()->text(), "Ärger Anton");
    EXPECT_TRUE(dialog.searchIn().at(0)->isChecked());
    EXPECT_EQ(dialog.box()->currentIndex(), 0);
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{"Gulasch"});

    // On the own tab the own recipe on show counts.
    showPage(t, 1);
    // Entry 2 of the own tab's box lists only Linsen, which is then shown.
    choose(t.find<QComboBox>("TntComboBox4"), 2);
    const QStringList own = listed(t, "TntListBox2");
    ASSERT_EQ(own, QStringList{"Linsen"});
    clickButton(t, "TntToolButton8");
    EXPECT_EQ(dialog.field()->text(), "Bernd");
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{"Linsen"});
    EXPECT_EQ(listed(t, "TntListBox2"), own);
    // The author search fills the recipe list but leaves the own tab in front.
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 1);
    form.hide();
}

TEST(SearchDialog, AuthorSearchBeforeAnythingWasShownEmptiesTheRecipeList)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Linsen", .dimension = "3", .own = true, .author = "Bernd"}});
    TestProgram t(dir.path());
    // Nothing has been shown on the own tab yet. The author search therefore gets an empty author
    // and empties the recipe list.
    choose(t.find<QComboBox>("TntComboBox1"), 2);
    ASSERT_EQ(listed(t, "TntListBox1"), QStringList{"Linsen"});
    showPage(t, 1);
    clickButton(t, "TntToolButton8");
    EXPECT_EQ(t.program().searchDialog().findChild<QLineEdit *>("TntEdit1")->text(), "");
    EXPECT_TRUE(listed(t, "TntListBox1").isEmpty());
    t.program().searchDialog().hide();
}

TEST(SearchDialog, SearchButtonsOnlyBringTheDialogUpWithItsSettings)
{
    TempDataDir dir;
    writePantry(dir);
    TestProgram t(dir.path());
    SearchWindow &form = t.program().searchDialog();
    const SearchDialog dialog{form};
    for (const auto &[page, button] : {std::pair{0, "TntToolButton1"}, std::pair{1, "TntToolButton6"}}) {
        SCOPED_TRACE(button);
        // The window is hidden first, so that its visibility afterwards shows that the button
        // brought it up.
        form.hide();
        dialog.field()->setText("kept");
        dialog.searchIn().at(1)->setChecked(true);
        const QStringList before = listed(t, "TntListBox1");
        showPage(t, page);
        clickButton(t, button);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dialog.field()->text(), "kept");
        EXPECT_TRUE(dialog.searchIn().at(1)->isChecked());
        EXPECT_EQ(listed(t, "TntListBox1"), before);
        const QPoint centre = t.main().frameGeometry().center();
        // The window is centred on the main window to within 40 pixels of Manhattan distance.
        EXPECT_LE((form.frameGeometry().center() - centre).manhattanLength(), 40);
    }
    form.hide();
}

TEST(SearchDialog, ARecordThatCannotBeReadReachesTheErrorReportAndTheListsStay)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Heil", .ingredients = "Mehl"}, {.name = "Kaputt", .ingredients = "Mehl"}});
    QList<QByteArray> lines = dir.read("RezList.dat").split('\n');
    // The value keeps its trailing "\r" because the file was split on '\n' only. Each line
    // therefore ends in CR again after the join.
    lines[18 + 9] = "x\r"; // the second record's ingredients offset
    dir.write("RezList.dat", lines.join('\n'));
    TestProgram t(dir.path());
    t.messages.clear(); // the start-up's word on the damaged index
    showPage(t, 0);
    ASSERT_EQ(listed(t, "TntListBox1"), (QStringList{"Heil", "Kaputt"}));

    SearchDialog{t.program().searchDialog()}.search("mehl", 1, 0);
    // Reading the damaged record gives exactly one message, and the recipe list keeps both
    // entries.
    EXPECT_EQ(t.messages.size(), 1);
    EXPECT_EQ(listed(t, "TntListBox1"), (QStringList{"Heil", "Kaputt"}));

    // Clicking the damaged entry reports a second message and leaves Heil's page on show. Clicking
    // Heil afterwards adds no message.
    clickEntry(t, "TntListBox1", 1);
    EXPECT_EQ(t.messages.size(), 2);
    EXPECT_EQ(shownName(dir), "Heil");
    clickEntry(t, "TntListBox1", 0);
    EXPECT_EQ(shownName(dir), "Heil");
    EXPECT_EQ(t.messages.size(), 2);
}

// The dotted capital I folds to "i" on both sides, whatever letter case is typed.
TEST(SearchDialog, LetterCaseOutsideAsciiIsIgnoredCharacterByCharacter)
{
    TempDataDir dir;
    writeStore(dir,
               {{.name = "Pilav", .author = "\xC4\xB0smail"}, {.name = "\xC3\x96lkuchen", .author = "Anna"}});
    TestProgram t(dir.path());
    const SearchDialog dialog{t.program().searchDialog()};
    // Lowercase, all dotted capitals, plain ASCII capitals and the name as stored all find the
    // same record.
    for (const char *typed : {"ismail", "\xC4\xB0SMA\xC4\xB0L", "ISMAIL", "\xC4\xB0smail"}) {
        dialog.search(QString::fromUtf8(typed), 0, 0);
        EXPECT_EQ(listed(t, "TntListBox1"), QStringList{QStringLiteral("Pilav")}) << typed;
    }
    // Uppercase Ö matches the lowercase ö in the stored name.
    dialog.search(QStringLiteral("ÖLKUCHEN"), 0, 0);
    EXPECT_EQ(listed(t, "TntListBox1"), QStringList{QStringLiteral("Ölkuchen")});
}
