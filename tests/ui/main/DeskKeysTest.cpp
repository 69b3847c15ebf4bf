// Every key of the desk, pressed as the user presses it: the window active, the focus where it would be.
#include "core/store/RecipeStore.h"
#include "tests/support/BrowseFixture.h"
#include "ui/about/DonationWindow.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"
#include "ui/print/PrintWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Writes a store of two own recipes, both in dimension "2", and a Lang.ini holding the language
// followed by CRLF. The delete tests depend on "Apfelkuchen" being selected first and "Birnen"
// being the one left.
void writeKitchen(const TempDataDir &dir, const QByteArray &language = "English")
{
    writeStore(dir, {
                        {.name = "Apfelkuchen", .dimension = "2", .own = true},
                        {.name = "Birnen", .dimension = "2", .own = true},
                    });
    dir.write("Lang.ini", language + "\r\n");
}

// Shows and activates the window, then asserts that it really became active, so later keys arrive
// the way a user's would. The ASSERT only ends this helper, and the calling test goes on.
void activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Sends the key to whichever widget holds the focus, falling back to the window when none does, so
// the key goes wherever the user's key would. Ctrl is the default, so bare keys such as F1 must
// pass Qt::NoModifier.
void press(QWidget &window, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

} // namespace

TEST(DeskKeys, CtrlFOpensTheSearchWithItsFieldFocusedAndEscClosesSideWindows)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    activate(t.main());
    // After Ctrl+F the search window must be visible and active, with its TntEdit1 field holding
    // the focus so that typing goes straight into it.
    press(t.main(), Qt::Key_F);
    SearchWindow &search = t.program().searchDialog();
    ASSERT_TRUE(search.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    EXPECT_EQ(QApplication::focusWidget(), search.findChild<QLineEdit *>(QStringLiteral("TntEdit1")));
    // Esc is sent to the focused field rather than to the window, as a user's key would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(search.isVisible());

    // The print and donation windows are each activated on their own and must close on Esc. The
    // object name in the failure message tells which one stayed open.
    for (QWidget *side :
         std::initializer_list<QWidget *>{&t.program().printWindow(), &t.program().donationWindow()}) {
        activate(*side);
        QTest::keyClick(side, Qt::Key_Escape);
        EXPECT_FALSE(side->isVisible()) << side->objectName().toStdString();
    }
}

TEST(DeskKeys, CtrlNGoesToTheNewRecipeAndCtrlSSavesItTabLeavingTheFields)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    activate(t.main());
    // Ctrl+N must make TntTabSheet5 the current page and put the focus on its name field. That is
    // asserted, because the name is typed into it next.
    press(t.main(), Qt::Key_N);
    QWidget *editor = t.find<QWidget>("TntTabSheet5");
    EXPECT_EQ(t.main().pageControl()->currentWidget(), editor);
    auto *name = editor->findChild<QLineEdit *>(QStringLiteral("TntEdit1"));
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "Zwetschgenkuchen");

    auto *ingredients = t.find<QPlainTextEdit>("TntMemo1");
    ingredients->setFocus();
    // Tab in the ingredient memo must leave the text exactly "1 kg plums", with no tab character
    // typed, and must move the focus away.
    QTest::keyClicks(ingredients, "1 kg plums");
    QTest::keyClick(ingredients, Qt::Key_Tab);
    EXPECT_EQ(ingredients->toPlainText(), "1 kg plums") << "Tab types no tab";
    EXPECT_NE(QApplication::focusWidget(), ingredients);
    // The focus is put back first, so that Shift+Tab, sent as Key_Backtab, is checked to leave the
    // memo as well.
    ingredients->setFocus();
    QTest::keyClick(ingredients, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), ingredients);

    // Ctrl+S must save the typed name into the store without raising any message.
    press(t.main(), Qt::Key_S);
    EXPECT_TRUE(t.program().context().store.findFirst("Zwetschgenkuchen"));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(DeskKeys, CtrlPPrintsCtrlEExportsCtrlIImportsF1ShowsAboutCtrlQCloses)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    showPage(t, kCatalogue.pageIndex);
    activate(t.main());
    // Index 1 of the box lists dimension "2", which holds both recipes. The list gets the focus so
    // the following keys are pressed from there.
    choose(t.find<QComboBox>(kCatalogue.box), 1);
    t.find<QListView>(kCatalogue.list)->setFocus();
    press(t.main(), Qt::Key_P);
    // Ctrl+P counts as exactly one preview on the catalogue's view.
    EXPECT_EQ(t.view(kCatalogue.view)->previews, 1);

    press(t.main(), Qt::Key_E);
    EXPECT_EQ(t.dialogsRun(), 1);

    press(t.main(), Qt::Key_I);
    EXPECT_EQ(t.main().pageControl()->currentWidget(), t.find<QWidget>("TntTabSheet5"));
    EXPECT_EQ(t.dialogsRun(), 2) << "the import dialog";

    // F1 has no modifier and must land on page index 9.
    press(t.main(), Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 9);

    // Lang.ini is emptied first, so the check after Ctrl+Q passes only if closing wrote "English"
    // back.
    dir.write("Lang.ini", "");
    press(t.main(), Qt::Key_Q);
    EXPECT_FALSE(t.main().isVisible());
    EXPECT_TRUE(dir.read("Lang.ini").startsWith("English\r\n")) << "closed as the close box closes";
}

TEST(DeskKeys, DeleteOnAListDeletesAndTheStatusBarSaysHowToGetItBack)
{
    // Runs once per interface language, each time with a fresh folder and program, and pairs the
    // language with the exact status text. The texts hold typographic quotes and a dash, hence
    // fromUtf8.
    for (const auto &[language, said] :
         {std::pair{"English", "Deleted \"Apfelkuchen\" – Ctrl+Z brings it back"},
          std::pair{"German", "„Apfelkuchen“ gelöscht – Strg+Z holt es zurück"}}) {
        TempDataDir dir;
        writeKitchen(dir, language);
        TestProgram t(dir.path());
        // Deletes from the first of the catalogue and own tabs that lists anything; the break
        // stops after one deletion. Choosing index 1 lists both recipes, so after Delete only
        // "Birnen" must remain, and the status bar must say how to undo.
        for (const TabNames *tab : {&kCatalogue, &kOwn}) {
            SCOPED_TRACE(tab->list);
            showPage(t, tab->pageIndex);
            activate(t.main());
            choose(t.find<QComboBox>(tab->box), 1);
            if (listed(t, tab->list).isEmpty())
                continue; // deleted on the other tab already
            auto *list = t.find<QListView>(tab->list);
            list->setFocus();
            ASSERT_EQ(selectedEntry(t, tab->list), "Apfelkuchen");
            QTest::keyClick(list, Qt::Key_Delete);
            EXPECT_FALSE(t.program().context().store.findFirst("Apfelkuchen"));
            EXPECT_EQ(listed(t, tab->list), QStringList{"Birnen"});
            EXPECT_EQ(t.find<QStatusBar>(tab->statusBar)->currentMessage(), QString::fromUtf8(said));
            break;
        }
    }
}

TEST(DeskKeys, DeleteOnTheFavouritesRemovesTheFavouriteWithoutSayingARecipeWentAway)
{
    TempDataDir dir;
    writeKitchen(dir);
    // Mlist.dat makes "Birnen" the one favourite, so index 6 of the own box lists only it.
    dir.write("Mlist.dat", "Birnen\r\n");
    TestProgram t(dir.path());
    showPage(t, kOwn.pageIndex);
    activate(t.main());
    choose(t.find<QComboBox>(kOwn.box), 6);
    auto *list = t.find<QListView>(kOwn.list);
    list->setFocus();
    clickEntry(t, kOwn.list, 0);
    // Delete here only takes it off the favourites. The list empties, the recipe stays in the
    // store, and the status bar stays silent.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_TRUE(listed(t, kOwn.list).isEmpty());
    EXPECT_TRUE(t.program().context().store.findFirst("Birnen")) << "the recipe stays";
    EXPECT_TRUE(t.find<QStatusBar>(kOwn.statusBar)->currentMessage().isEmpty());
}

TEST(DeskKeys, ToolTipsAndThePopupMenuNameTheKeysInTheInterfaceLanguage)
{
    // One pass per language, with the key texts the tooltips must show: bracketed on the buttons,
    // bare on the tabs.
    for (const auto &[language, print, del, newRecipe] :
         {std::tuple{"English", "(Ctrl+P)", "(Del)", "Ctrl+N"},
          std::tuple{"German", "(Strg+P)", "(Entf)", "Strg+N"}}) {
        SCOPED_TRACE(language);
        TempDataDir dir;
        writeKitchen(dir, language);
        TestProgram t(dir.path());
        showPage(t, kCatalogue.pageIndex);
        activate(t.main());
        // Sends a real ToolTip help event at the point and reads what QToolTip then shows, which
        // checks the shown text rather than the widget's toolTip property. The tip is hidden again
        // so the next call starts clean.
        auto toolTipOf = [](QWidget *control, QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
            QApplication::sendEvent(control, &help);
            const QString shown = QToolTip::text();
            QToolTip::hideText();
            return shown;
        };
        auto *printButton = t.find<QWidget>(kCatalogue.printButton);
        const QString hint = printButton->toolTip();
        // The shown tip is the held tip, a space and the bracketed key, for example hint + "
        // (Ctrl+P)". The next line checks that the held property itself was left unchanged.
        EXPECT_EQ(toolTipOf(printButton, {5, 5}), hint + " " + print);
        EXPECT_EQ(printButton->toolTip(), hint) << "the tool tip held stays the language file's";
        auto *deleteButton = t.find<QWidget>(kCatalogue.deleteButton);
        EXPECT_TRUE(toolTipOf(deleteButton, {5, 5}).endsWith(QString::fromUtf8(del)));

        QTabBar *tabs = t.main().pageControl()->tabBar();
        // Tab 3's tip is only its key. Tab 9's is "F1" in both languages.
        EXPECT_EQ(toolTipOf(tabs, tabs->tabRect(3).center()), QString::fromUtf8(newRecipe));
        EXPECT_EQ(toolTipOf(tabs, tabs->tabRect(9).center()), "F1");
        EXPECT_EQ(t.find<QAction>("Drucken1")->shortcut(), QKeySequence(QKeySequence::Print));
    }
}

TEST(DeskKeys, TabGoesThroughEachTabInReadingOrderAndShiftTabBack)
{
    const QStringList walks[] = {
        {"TntComboBox1", "SpeedButton1", "TntCheckListBox1", "FilterEdit1", "TntListBox1", "ML2",
         "TntToolButton3", "TntButton70", "TntToolButton4", "TntToolButton1", "TntToolButton52",
         "TntToolButton45", "UndoDeleteButton1", "ExportButton1", "ReadingViewButton", "ScaleBox1",
         "MeasuresBox1"},
        {"TntComboBox4", "SpeedButton3", "TntCheckListBox4", "FilterEdit2", "TntListBox2", "ML1",
         "TntToolButton9", "TntToolButton7", "TntToolButton8", "TntToolButton6", "TntToolButton10",
         "TntToolButton14", "UndoDeleteButton2", "ExportButton2", "ReadingViewButton", "ScaleBox2",
         "MeasuresBox2"},
        {"TntTreeView1"},
        {"TntEdit1", "TntEdit2", "TntComboBox2", "TntCheckListBox3", "TntComboBox3", "TntMemo1", "TntMemo2",
         "TntToolButton23", "TntToolButton12", "ImportButton", "TntBitBtn1", "CancelRecipeButton"},
        {"TntToolButton11", "MergeButton", "TntMemo3"},
        {"TntToolButton2", "PlanToListButton"},
        {"TntToolButton20", "TB76", "TntCheckListBox2"},
        {"TntComboBox5", "SpeedButton2", "TntCheckListBox5", "TntComboBox6", "TntBitBtn3", "BitBtn1",
         "TntBitBtn2", "ExchangeAddressEdit", "ExchangeAddressButton", "TntListView1"},
        {"TntToolButton22", "Back"},
        {"Button1", "Button2", "TntComboBox7", "ComboBox1", "ComboBox2", "BackupButton", "RestoreButton",
         "ServeButton"},
    };
    TempDataDir dir;
    writeStore(dir, {{.name = "Apfelkuchen", .dimension = "2", .own = true}});
    dir.write("Lang.ini", "English\r\n");
    TestProgram t(dir.path());
    activate(t.main());
    QTabWidget *pages = t.main().pageControl();
    ASSERT_EQ(pages->count(), int(std::size(walks)));
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        SCOPED_TRACE(page->objectName().toStdString());
        showPage(t, i);
        if (i == 3) // save and cancel take part once there is a name to save
            QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("TntEdit1")), "Zwetschgenkuchen");
        QStringList reachable;
        for (const QWidget *control : page->findChildren<QWidget *>())
            if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) &&
                !control->focusProxy())
                reachable << control->objectName();

        // Starts on the tab bar and presses the key until the focus returns there, recording each
        // name on the way. The loop is capped at reachable.size() + 1 presses, so a cycle that
        // never returns ends instead of hanging.
        auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            pages->tabBar()->setFocus(Qt::TabFocusReason);
            QStringList reached;
            for (int step = 0; step <= reachable.size(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
                if (QApplication::focusWidget() == pages->tabBar())
                    break;
                reached << QApplication::focusWidget()->objectName();
            }
            return reached;
        };
        const QStringList forward = walk(Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(forward, walks[i]);
        EXPECT_EQ(QApplication::focusWidget(), pages->tabBar()) << "Tab comes back round";
        // Shift+Tab, reversed, must give exactly the forward order.
        QStringList backward = walk(Qt::Key_Backtab, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward);
        EXPECT_EQ(QSet<QString>(forward.begin(), forward.end()),
                  QSet<QString>(reachable.begin(), reachable.end()))
            << "every control that takes the focus is reached";
    }
}
