/*
 * Tests the two export buttons of the browse tabs. Each test writes a small recipe store into a
 * temporary data directory, starts the program on it, and scripts the export dialog through
 * handlers queued with onNextDialog before the button is clicked. fillExport builds such a
 * handler: it checks the dialog's object name, picks the scope radio button and the format index,
 * then either types a target path or presses the browse button, so that a second queued handler
 * answers the file dialog. Results are checked on disk with foldersIn and through the messages the
 * program records.
 */
#include "tests/support/BrowseFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Dimension 2 (position 1): "Zander" and "Birnen" are own, so both tabs list them.
void writeKitchen(const TempDataDir &dir)
{
    // Quitten, in dimension 2 but not own, appears only on the catalogue tab. Gulasch, in
    // dimension 4, lies outside both lists and must not appear in any export.
    writeStore(dir, {
                        {.name = "Zander", .dimension = "2", .own = true, .author = "Bernd"},
                        {.name = "Quitten", .dimension = "2", .author = "Clara"},
                        {.name = "Birnen", .dimension = "2", .own = true, .author = "Dora"},
                        {.name = "Gulasch", .dimension = "4", .author = "Emil"},
                    });
}

// One row per tab: the tab's widget names, the object name of its export button, and the sorted
// names expected in its list. The same names are the folder names expected after exporting
// everything.
struct ExportTab {
    const TabNames *tab;
    const char *button;
    QStringList listed; // at dimension position 1
};
const ExportTab kExportTabs[] = {
    {&kCatalogue,
     "ExportButton1",
     {QStringLiteral("Birnen"), QStringLiteral("Quitten"), QStringLiteral("Zander")}},
    {&kOwn, "ExportButton2", {QStringLiteral("Birnen"), QStringLiteral("Zander")}},
};

// Fills the export dialog as a user does and accepts it.
TestProgram::DialogHandler fillExport(const char *which, int format, const QString &target)
{
    // The lambda captures the arguments by value because it runs later, when the program opens the
    // dialog, after fillExport has returned.
    return [which, format, target](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("ExportDialog"));
        dialog.findChild<QRadioButton *>(QLatin1String(which))->setChecked(true);
        // format is a combo index: the tests use 0 for the folder export with recipe.json files
        // and 1 for the HTML cookbook.
        dialog.findChild<QComboBox *>(QStringLiteral("ExportFormatBox"))->setCurrentIndex(format);
        // An empty target means the user browses instead. The click opens a file dialog, which the
        // next handler queued with onNextDialog must answer.
        if (target.isEmpty())
            dialog.findChild<QPushButton *>(QStringLiteral("ExportBrowseButton"))->click();
        else
            dialog.findChild<QLineEdit *>(QStringLiteral("ExportTargetEdit"))->setText(target);
        // Returning Accepted acts as the user pressing OK; the filled values are read after this
        // returns.
        return int(QDialog::Accepted);
    };
}

// Lists the subfolder names of path without . and .., sorted so they compare with a tab's sorted
// list; a path that does not exist gives an empty list.
QStringList foldersIn(const QString &path)
{
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

TEST(ExportButtons, EachTabExportsItsListAsRecipeFolders)
{
    // Each row gets a fresh data directory and program, so one tab's export cannot affect the
    // other's.
    for (const ExportTab &each : kExportTabs) {
        SCOPED_TRACE(each.button);
        TempDataDir dir;
        writeKitchen(dir);
        TestProgram t(dir.path());
        showPage(t, each.tab->pageIndex);
        choose(t.find<QComboBox>(each.tab->box), 1);
        // ASSERT stops this row if the list differs, since the exported folders are compared with
        // it.
        ASSERT_EQ(listed(t, each.tab->list), each.listed);

        QTemporaryDir out;
        // The target is a subfolder that does not exist yet inside a temporary directory, so the
        // export has to create it.
        const QString target = out.filePath(QStringLiteral("Rezepte"));
        // The handler is queued before the click because the click is what opens the dialog.
        t.onNextDialog(fillExport("ExportAllButton", 0, target));
        clickButton(t, each.button);
        EXPECT_EQ(foldersIn(target), each.listed);
        // Each recipe becomes a folder holding recipe.json; Zander is own and in dimension 2, so
        // both rows expect it.
        EXPECT_TRUE(QFile::exists(target + QStringLiteral("/Zander/recipe.json")));
        ASSERT_EQ(t.messages.size(), 1);
        // The single message must hold the count written and the target in the platform's
        // separators, for example 3 on the catalogue row and 2 on the own row.
        EXPECT_TRUE(t.messages.last().contains(QString::number(each.listed.size())) &&
                    t.messages.last().contains(QDir::toNativeSeparators(target)))
            << t.messages.last().toStdString();
    }
}

TEST(ExportButtons, OnlyTheSelectedRecipeIntoAnHtmlCookbookChosenWithBrowse)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    showPage(t, kCatalogue.pageIndex);
    choose(t.find<QComboBox>(kCatalogue.box), 1);
    // The row index is looked up by name in the list as shown, because the list is sorted rather
    // than in store order.
    clickEntry(t, kCatalogue.list, int(listed(t, kCatalogue.list).indexOf(QStringLiteral("Quitten"))));

    QTemporaryDir out;
    const QString book = out.filePath(QStringLiteral("Quitten.html"));
    // An empty target makes the first handler press the browse button, which opens a second
    // dialog.
    t.onNextDialog(fillExport("ExportSelectedButton", 1, QString()));
    // This second handler answers the file dialog opened by the browse button and picks the HTML
    // file path.
    t.onNextDialog([&book](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("ExportFileDialog"));
        static_cast<QFileDialog &>(dialog).selectFile(book);
        return int(QDialog::Accepted);
    });
    clickButton(t, "ExportButton1");
    // Two dialogs run confirms that the path came through the file dialog.
    EXPECT_EQ(t.dialogsRun(), 2);
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("Quitten")));
    // Zander is in the same list, so its absence shows that only the selection was exported.
    EXPECT_FALSE(page.contains(QStringLiteral("Zander")));
    ASSERT_EQ(t.messages.size(), 1);
    // The message starts with the count, here 1 for the single selected recipe.
    EXPECT_TRUE(t.messages.last().startsWith(QStringLiteral("1 "))) << t.messages.last().toStdString();
}

TEST(ExportButtons, AFolderInTheWayIsRefusedWithAMessageAndCancelWritesNothing)
{
    TempDataDir dir;
    writeKitchen(dir);
    TestProgram t(dir.path());
    showPage(t, kOwn.pageIndex);
    choose(t.find<QComboBox>(kOwn.box), 1);

    QTemporaryDir out;
    // mkpath creates busy with a notes folder inside it, so the target is a folder that is not
    // empty.
    QDir().mkpath(out.filePath(QStringLiteral("busy/notes")));
    t.onNextDialog(fillExport("ExportAllButton", 0, out.filePath(QStringLiteral("busy"))));
    clickButton(t, "ExportButton2");
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages.last().contains(QStringLiteral("not an empty folder")))
        << t.messages.last().toStdString();
    // busy still holds only notes, so the refused export added no recipe folders.
    EXPECT_EQ(foldersIn(out.filePath(QStringLiteral("busy"))), QStringList{QStringLiteral("notes")});

    // Rejecting the dialog acts as the user pressing Cancel.
    t.onNextDialog([](QDialog &) { return int(QDialog::Rejected); });
    clickButton(t, "ExportButton2");
    // Still one message: cancelling adds none.
    EXPECT_EQ(t.messages.size(), 1);
    // Hidden is included so that a hidden file written by the export would also be caught; only
    // busy may be there.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("busy")});
}
