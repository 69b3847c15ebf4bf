/*
 * Drives the folders tab of a full TestProgram over a temporary data folder and checks the tree it
 * shows, the Folderlist.dat and Mlist.dat it writes, and the messages it raises. The FoldersWindow
 * fixture builds the program only when a test calls start(), so a test can first write data files
 * that are loaded at start-up. Helpers find nodes by their text path from the root, select them,
 * fire actions by object name and queue the answer to the next dialog before the action that opens
 * it. The tree is compared as text through shown(), so order, expansion and entry pictures all
 * appear in one string.
 */
#include "ui/folders/FoldersTab.h"
#include "core/store/Favourites.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/common/AppContext.h"
#include "ui/folders/QueryTextDialog.h"
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Readable failures: bytes and texts as text.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The tree as the user sees it: one line per node, indented, with "+" on expanded folders and
// "*" on recipe entries.
QString shown(const QTreeWidgetItem *item, int depth = 0)
{
    // Each level adds two spaces, so the root sits at column 0 and its children at 2. For example,
    // an expanded folder A under the root with entry N prints as "  A+" then "    N*".
    QString out = QString(depth * 2, QLatin1Char(' ')) + item->text(0);
    if (FoldersTab::picture(item) == FolderPictureEntry)
        out += QLatin1Char('*');
    // An expanded node without children gets no '+'. Children are printed whether or not their
    // parent is expanded, so only the '+' tells the two states apart.
    if (item->isExpanded() && item->childCount() > 0)
        out += QLatin1Char('+');
    out += QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        out += shown(item->child(i), depth + 1);
    return out;
}

class FoldersWindow : public ::testing::Test {
protected:
    void start()
    {
        t = std::make_unique<TestProgram>(dir.path());
        tab = t->find<FoldersTab>(QStringLiteral("TntTabSheet10"));
        tree = t->find<QTreeWidget>(QStringLiteral("TntTreeView1"));
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(tree, nullptr);
        // The size is fixed before the tab is shown; the drop tests compute their points from
        // visualItemRect under this layout.
        t->main().resize(891, 497);
        t->main().pageControl()->setCurrentWidget(tab);
    }

    // Only the first top-level item and what lies under it are rendered.
    QString treeText() const { return shown(tree->topLevelItem(0)); }

    // The node at the end of the texts, from the root.
    QTreeWidgetItem *node(const QStringList &texts) const
    {
        // An empty list yields the root. The walk returns null as soon as one level has no child
        // with exactly that text, and with duplicate texts it takes the first, because the inner
        // loop stops at the first match.
        QTreeWidgetItem *item = tree->topLevelItem(0);
        for (const QString &text : texts) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; i < item->childCount() && !next; ++i)
                if (item->child(i)->text(0) == text)
                    next = item->child(i);
            if (!next)
                return nullptr;
            item = next;
        }
        return item;
    }

    void select(const QStringList &texts)
    {
        // An unknown path fails the test with the path joined by backslashes. Otherwise the node
        // is both selected and made current.
        QTreeWidgetItem *item = node(texts);
        ASSERT_NE(item, nullptr) << texts.join('\\').toStdString();
        item->setSelected(true);
        tree->setCurrentItem(item);
    }

    // QAction::trigger emits at once, so the checks after it see the files the action wrote.
    void trigger(const char *action) { t->find<QAction>(QLatin1String(action))->trigger(); }

    // Answers the next new-folder question with the text, or cancels it.
    void answer(std::optional<QString> text)
    {
        // This must be queued before the action that opens the dialog. An empty optional rejects;
        // any string, even an empty one, is typed into the field named Edit and accepted.
        t->onNextDialog([text](QDialog &dialog) {
            if (!text)
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(*text);
            return int(QDialog::Accepted);
        });
    }

    void addRecipe(const QByteArray &name)
    {
        // Adds an own recipe straight to the store, so Folderlist.dat stays as the test wrote it.
        // The categories value "100000" marks only the first of six categories.
        NewRecipe recipe;
        recipe.name = name;
        recipe.author = "Cook";
        recipe.ingredients = "Flour";
        recipe.preparation = "Bake.";
        recipe.dimension = "1";
        recipe.categories = "100000";
        recipe.language = "English";
        recipe.own = true;
        t->program().context().store.addRecipe(recipe);
    }

    TempDataDir dir;
    std::unique_ptr<TestProgram> t;
    FoldersTab *tab = nullptr;
    QTreeWidget *tree = nullptr;
};

TEST_F(FoldersWindow, EmptyFolderShowsRootAndFavouritesAndWritesNothing)
{
    start();
    // An empty data folder still gives the root, shown as a backslash and expanded, with
    // Favourites beneath it and nothing selected.
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  Favourites\n"));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    // Starting alone must not create either list file.
    EXPECT_FALSE(dir.exists("Folderlist.dat"));
    EXPECT_FALSE(dir.exists("Mlist.dat"));
    EXPECT_EQ(tree->indentation(), 19);
    auto *splitter = qobject_cast<QSplitter *>(tree->parentWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->handleWidth(), 1);
    EXPECT_NE(t->view(QStringLiteral("EmbeddedWB4")), nullptr);
    EXPECT_EQ(tab->view(), t->view(QStringLiteral("EmbeddedWB4")));
    EXPECT_TRUE(t->messages.isEmpty());
}

TEST_F(FoldersWindow, NewFolderAsksForItsNameAndFilesIt)
{
    start();
    select({});
    answer(QStringLiteral("Soups"));
    trigger("Ordnerhinzufgen1");
    // A folder line ends in a backslash before CR LF. That is what sets it apart from a recipe
    // entry such as "A\N".
    EXPECT_EQ(dir.read("Folderlist.dat"), "Soups\\\r\n");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  Favourites\n  Soups\n"));
    EXPECT_TRUE(tree->selectedItems().isEmpty());

    // Both a cancelled question and an accepted empty name leave the file as it was. Together with
    // the first question, that makes three dialogs.
    for (const std::optional<QString> &reply :
         {std::optional<QString>(), std::optional<QString>(QString())}) {
        select({QStringLiteral("Soups")});
        answer(reply);
        trigger("Ordnerhinzufgen1");
        EXPECT_EQ(dir.read("Folderlist.dat"), "Soups\\\r\n");
    }
    EXPECT_EQ(t->dialogsRun(), 3);

    // With Favourites selected the action asks nothing, so the dialog count stays at 3.
    select({QStringLiteral("Favourites")});
    trigger("Ordnerhinzufgen1");
    EXPECT_EQ(t->dialogsRun(), 3);
    EXPECT_TRUE(t->messages.isEmpty());
}

TEST_F(FoldersWindow, QuestionIsLaidOutInDialogUnitsWithTheNameSelected)
{
    start();
    select({});
    bool asked = false;
    t->onNextDialog([&](QDialog &dialog) {
        asked = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New folder"));
        auto *prompt = dialog.findChild<QLabel *>(QStringLiteral("Prompt"));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OkButton"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("CancelButton"));
        EXPECT_EQ(prompt->text(), QStringLiteral("New folder:"));
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));

        // Dialog units as the test computes them: cx is the average width of the 52 letters, cy
        // the font height, and mulDiv rounds a*b/c to the nearest integer. With cx = 6, the
        // 180-unit width is (180*6 + 2) / 4 = 270 pixels.
        const QFontMetrics metrics(dialog.font());
        const int cx = metrics.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                       52;
        const int cy = metrics.height();
        auto mulDiv = [](int a, int b, int c) { return (a * b + c / 2) / c; };
        EXPECT_EQ(dialog.width(), mulDiv(180, cx, 4));
        EXPECT_EQ(prompt->pos(), QPoint(mulDiv(8, cx, 4), mulDiv(8, cy, 8)));
        // The vertical gaps are plain pixel offsets from the previous control's bottom edge: 5
        // below the prompt, 15 below the edit and 13 below the buttons.
        EXPECT_EQ(edit->geometry().topLeft(), QPoint(mulDiv(8, cx, 4), prompt->geometry().bottom() + 1 + 5));
        EXPECT_EQ(edit->width(), mulDiv(164, cx, 4));
        EXPECT_EQ(ok->geometry(), QRect(mulDiv(38, cx, 4), edit->geometry().bottom() + 1 + 15,
                                        mulDiv(50, cx, 4), mulDiv(14, cy, 8)));
        EXPECT_EQ(cancel->geometry().topLeft(), QPoint(mulDiv(92, cx, 4), ok->y()));
        EXPECT_EQ(dialog.height(), cancel->geometry().bottom() + 1 + 13);

        // The field holds narrow text: what the code page lacks becomes "?".
        edit->setText(QStringLiteral("Käse \u0416"));
        return int(QDialog::Accepted);
    });
    trigger("Ordnerhinzufgen1");
    EXPECT_TRUE(asked);
    EXPECT_EQ(dir.read("Folderlist.dat"), QByteArray("K\xC3\xA4se ?\\\r\n"));

    // AskText is called directly here. On opening, the preset text fills the field and is all
    // selected. A rejected question returns false and leaves the passed value as it was.
    QString value = QStringLiteral("preset");
    t->onNextDialog([](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit"));
        EXPECT_EQ(edit->text(), QStringLiteral("preset"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("preset"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(tab->AskText(QStringLiteral("C"), QStringLiteral("P"), value));
    EXPECT_EQ(value, QStringLiteral("preset"));
}

TEST_F(FoldersWindow, NewFolderUnderAnEntryKeepsShowingItsRecipe)
{
    // One entry N sits in folder A. The recipe named N is added after start, so selecting the
    // entry can render it.
    dir.write("Folderlist.dat", "A\\N\r\n");
    start();
    addRecipe("N");
    select({QStringLiteral("A"), QStringLiteral("N")});
    answer(QStringLiteral("X"));
    trigger("Ordnerhinzufgen1");
    // The new folder goes beneath the entry's own path as A\N\X\, and the entry line itself is
    // kept.
    EXPECT_EQ(dir.read("Folderlist.dat"), "A\\N\r\nA\\N\\X\\\r\n");
    QTreeWidgetItem *n = node({QStringLiteral("A"), QStringLiteral("N")});
    ASSERT_NE(n, nullptr);
    // NodePath joins node texts with backslashes and gives a lone backslash for the root.
    EXPECT_EQ(FoldersTab::NodePath(n), "A\\N");
    EXPECT_EQ(FoldersTab::NodePath(tree->topLevelItem(0)), "\\");
    // Once it has a child folder, the entry's node takes the folder picture, yet clicking it below
    // still renders the recipe.
    EXPECT_EQ(FoldersTab::picture(n), FolderPictureFolder);

    RecordingHtmlView *view = t->view(QStringLiteral("EmbeddedWB4"));
    view->navigations.clear();
    select({QStringLiteral("A"), QStringLiteral("N")});
    // The click signal is emitted directly rather than through a mouse event. Exactly one
    // navigation must follow, to the Rezept.htm written into the data folder.
    emit tree->itemClicked(n, 0);
    ASSERT_EQ(view->navigations.size(), 1);
    EXPECT_TRUE(view->navigations.first().endsWith(QStringLiteral("Rezept.htm")));
    EXPECT_TRUE(dir.read("Rezept.htm").contains("Bake."));

    // A folder named like no recipe leaves the page as it was.
    select({QStringLiteral("A")});
    tab->showSelectedRecipe();
    EXPECT_EQ(view->navigations.size(), 1);
    EXPECT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
}

TEST_F(FoldersWindow, DraggedEntryIsRefiledWhereItIsDropped)
{
    dir.write("Folderlist.dat", "A\\N\r\nB\\\r\n");
    start();
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  A+\n    N*\n  B\n  Favourites\n"));
    // Only drags that start in the tree itself are accepted; the main window is refused.
    EXPECT_TRUE(tab->acceptsDragFrom(tree));
    EXPECT_FALSE(tab->acceptsDragFrom(&t->main()));

    select({QStringLiteral("A"), QStringLiteral("N")});
    const QPoint b = tree->visualItemRect(node({QStringLiteral("B")})).center();
    // moveSelectedTo takes viewport coordinates, here the centre of B's row. The entry's line
    // becomes B\N, and A disappears from the file because it existed only through that entry's
    // path.
    tab->moveSelectedTo(b.x(), b.y());
    EXPECT_EQ(dir.read("Folderlist.dat"), "B\\\r\nB\\N\r\n");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  B+\n    N*\n  Favourites\n"));

    // Onto the root: the bare name, shown directly beneath it.
    tree->expandAll();
    select({QStringLiteral("B"), QStringLiteral("N")});
    const QPoint root = tree->visualItemRect(tree->topLevelItem(0)).center();
    tab->moveSelectedTo(root.x(), root.y());
    // A recipe filed at the root is stored with no folder prefix, just "N".
    EXPECT_EQ(dir.read("Folderlist.dat"), "B\\\r\nN\r\n");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  B\n  Favourites\n  N*\n"));

    // Onto the favourites, and from there out again.
    select({QStringLiteral("N")});
    const QPoint favourites = tree->visualItemRect(node({QStringLiteral("Favourites")})).center();
    tab->moveSelectedTo(favourites.x(), favourites.y());
    // A drop onto Favourites takes the line out of Folderlist.dat and writes the name to Mlist.dat
    // instead.
    EXPECT_EQ(dir.read("Folderlist.dat"), "B\\\r\n");
    EXPECT_EQ(dir.read("Mlist.dat"), "N\r\n");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  B\n  Favourites+\n    N*\n"));

    // A drop beside every node does nothing.
    tree->expandAll();
    select({QStringLiteral("Favourites"), QStringLiteral("N")});
    // The point lies in the viewport's last pixels, where no row is, so the drop hits no item and
    // Mlist.dat keeps its line.
    tab->moveSelectedTo(5, tree->viewport()->height() - 2);
    EXPECT_EQ(dir.read("Mlist.dat"), "N\r\n");
    EXPECT_TRUE(t->messages.isEmpty());
}

TEST_F(FoldersWindow, DeleteTakesTheSelectedEntryOrFolder)
{
    // Deleting A must take A, its subfolder A\B and its entry A\N. AB stays, although its name
    // starts with the same letter.
    dir.write("Folderlist.dat", "A\\\r\nA\\B\\\r\nA\\N\r\nAB\\\r\n");
    dir.write("Mlist.dat", "Pie\r\n");
    start();
    select({QStringLiteral("A")});
    trigger("Lschen1");
    EXPECT_EQ(dir.read("Folderlist.dat"), "AB\\\r\n");

    // Favourites itself is not deleted: the tree keeps it and its entry Pie.
    select({QStringLiteral("Favourites")});
    trigger("Lschen1");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  AB\n  Favourites+\n    Pie*\n"));

    select({QStringLiteral("Favourites"), QStringLiteral("Pie")});
    trigger("Lschen1");
    // Deleting the entry under Favourites leaves Mlist.dat empty.
    EXPECT_EQ(dir.read("Mlist.dat"), "");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  AB\n  Favourites\n"));

    tree->clearSelection();
    // With nothing selected the action changes nothing.
    trigger("Lschen1");
    EXPECT_EQ(dir.read("Folderlist.dat"), "AB\\\r\n");
}

TEST_F(FoldersWindow, ExpandedFoldersStayExpandedAcrossReloadsWhateverTheirCase)
{
    dir.write("Folderlist.dat", "A\\x\r\nB\\y\r\n");
    start();
    // B is collapsed by hand before the file is rewritten with a lower-case a. After the reload, a
    // is still expanded, so expansion is matched ignoring case, and B stays collapsed.
    node({QStringLiteral("B")})->setExpanded(false);
    dir.write("Folderlist.dat", "a\\x\r\nB\\y\r\n");
    tab->ReloadFolderTree();
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  a+\n    x*\n  B\n    y*\n  Favourites\n"));
    EXPECT_TRUE(tree->selectedItems().isEmpty());
}

TEST_F(FoldersWindow, FavouritesFromTheRecipeTabsShowInTheTree)
{
    start();
    // A single addFavourite call both writes Mlist.dat and expands Favourites to show the entry.
    tab->addFavourite("Pie");
    EXPECT_EQ(dir.read("Mlist.dat"), "Pie\r\n");
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  Favourites+\n    Pie*\n"));

    // The own-recipes tab took one out again.
    FavouriteNames &favourites = t->program().context().favourites;
    // After the own-recipes tab emits favouritesChanged, the tree shows the shared list as it now
    // stands: Pie gone, Cake added.
    favourites.remove("Pie");
    favourites.append("Cake");
    emit t->find<OwnRecipesTab>(QStringLiteral("TntTabSheet8"))->favouritesChanged();
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  Favourites+\n    Cake*\n"));
}

TEST_F(FoldersWindow, AFileThatCannotBeWrittenIsReportedAndTheTreeStays)
{
    start();
    // A directory in place of Folderlist.dat makes the write fail. One message names the file, the
    // new folder is not added, and the root stays selected.
    QDir(dir.path()).mkdir(QStringLiteral("Folderlist.dat"));
    select({});
    answer(QStringLiteral("Soups"));
    trigger("Ordnerhinzufgen1");
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(t->messages.first().contains(QStringLiteral("Folderlist.dat")))
        << t->messages.first().toStdString();
    EXPECT_EQ(treeText(), QStringLiteral("\\+\n  Favourites\n"));
    EXPECT_EQ(tree->selectedItems().size(), 1);
}

} // namespace

namespace {

// 60,000 levels once took the program down at every start.
TEST_F(FoldersWindow, APathDeeperThanTheLimitIsKeptInTheFileButNotShown)
{
    // 60,000 levels of "a" lie far past kMaxFolderDepth. A second path exactly kMaxFolderDepth
    // levels of "b" deep must still be shown.
    QByteArray deep;
    for (int i = 0; i < 60000; ++i)
        deep += "a\\";
    QByteArray limit;
    for (int i = 0; i < kMaxFolderDepth; ++i)
        limit += "b\\";
    const QByteArray lines = "Kuchen\\\r\n" + deep + "\r\n" + limit + "\r\n";
    dir.write("Folderlist.dat", lines);
    start();
    // The over-deep line is reported once at start, with the limit in the message. Its whole
    // branch is left out of the tree, since not even the first "a" node exists.
    ASSERT_EQ(t->messages.size(), 1) << t->messages.join('\n').toStdString();
    EXPECT_TRUE(t->messages[0].contains(QString::number(kMaxFolderDepth)));
    EXPECT_NE(node({QStringLiteral("Kuchen")}), nullptr);
    EXPECT_EQ(node({QStringLiteral("a")}), nullptr);
    EXPECT_NE(node(QStringList(kMaxFolderDepth, QStringLiteral("b"))), nullptr)
        << "the limit itself is shown";

    // Reloads do not tell it again, and a change keeps the deep line in the file.
    select({QStringLiteral("Kuchen")});
    answer(QStringLiteral("Torten"));
    trigger("Ordnerhinzufgen1");
    EXPECT_EQ(t->messages.size(), 1);
    // Rewriting the file for the new folder Torten carries the unshown line along unchanged, and
    // no second message is raised.
    EXPECT_TRUE(dir.read("Folderlist.dat").contains(deep));
    EXPECT_NE(node({QStringLiteral("Kuchen"), QStringLiteral("Torten")}), nullptr);
}

} // namespace
