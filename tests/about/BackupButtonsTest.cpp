/*
 * Tests drive the About tab's backup and restore buttons in a running test program, answering each
 * file dialog from a queued handler and checking the messages the program reports. The fixture
 * fills a temporary data folder with a collection before starting the program, and backup zips are
 * written to a separate temporary folder. The first test backs up, changes the collection,
 * restores, and checks that the program came back on byte-equal data files. The second test checks
 * that a damaged zip and a cancelled dialog leave everything as it was.
 */
#include "app/Dizevadi.h"
#include "browse/RecipeTabs.h"
#include "cli/CommandLine.h"
#include "common/FileIO.h"
#include "store/AppContext.h"
#include "store/Database.h"
#include "store/Favourites.h"
#include "tests/interchange/BackupSupport.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class BackupButtons : public ::testing::Test {
protected:
    BackupButtons()
    {
        // The collection must exist before TestProgram is built, so the program opens a folder
        // that already holds data.
        fillCollection(dir.path(), "Linzer Torte");
        t = std::make_unique<TestProgram>(dir.path());
    }

    // Backup files go to their own temporary folder, so a backup never becomes one of the data
    // folder's files.
    QString zip(const char *name) const { return target.filePath(QString::fromUtf8(name)); }
    RecipeStore &store() { return t->program().context().store; }

    // Clicks the button of the About tab, answering its file dialog with the file.
    void click(const char *button, const QString &file)
    {
        // The handler is queued before the click because the click opens the modal dialog. The
        // expected dialog name comes from the button name: "BackupButton" becomes
        // "BackupFileDialog".
        t->onNextDialog([button, file](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QString::fromLatin1(button).replace(QStringLiteral("Button"),
                                                                               QStringLiteral("FileDialog")));
            static_cast<QFileDialog &>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
        QPushButton *pressed = t->find<QPushButton>(QLatin1String(button));
        // ASSERT_NE in a void helper only returns from click, so the calling test goes on and
        // fails on its later checks.
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    }

    // The own recipes tab showing the favourites.
    bool favourite(const QString &name)
    {
        // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
        // choices, so the signal is emitted by hand to make the tab switch its list.
        QComboBox *box = t->find<QComboBox>(QStringLiteral("TntComboBox4"));
        box->setCurrentIndex(OwnRecipesTab::kFavouritesPosition);
        Q_EMIT box->activated(OwnRecipesTab::kFavouritesPosition);
        return listed("TntListBox2", name);
    }

    bool listed(const char *list, const QString &name)
    {
        auto *view = t->find<QAbstractItemView>(QLatin1String(list));
        // Searches column 0 from row 0 for one exact display match. A list that cannot be found
        // also counts as not listed.
        return view && !view->model()
                            ->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                            .isEmpty();
    }

    // Members are destroyed in reverse order, so the program in t shuts down before the data
    // folder is removed.
    TempDataDir dir;
    QTemporaryDir target;
    std::unique_ptr<TestProgram> t;
};

TEST_F(BackupButtons, TheWindowShowsTheRestoredCollection)
{
    // Startup must report nothing, so the message counts below hold only the backup and restore
    // messages.
    ASSERT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
    // Digest of the data files as backed up, compared with the folder after the restore.
    const auto backedUp = digest(dataFiles(dir.path()));
    click("BackupButton", zip("Sicherung März.zip"));
    // A backup reports exactly one message, which names the count of data files and the zip path.
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_EQ(
        t->messages[0],
        QStringLiteral("10 Datendateien wurden in %1 gesichert und geprüft.").arg(zip("Sicherung März.zip")));

    // The collection changes after the backup: a recipe more, a favourite less, another language.
    ASSERT_TRUE(favourite(QStringLiteral("Schwäbischer Kartoffelsalat")));
    t->program().context().favourites.remove(QByteArray("Schwäbischer Kartoffelsalat"));
    // Saving puts the removed favourite into the folder's files, so the restore has a real change
    // to undo.
    t->program().context().favourites.save();
    NewRecipe added;
    added.name = "Kirschenmichel";
    added.own = true;
    added.language = "German";
    added.dimension = "1";
    store().addRecipe(added);
    // Switching Lang.ini to English lets the restore be seen in the button text, which must come
    // back in German.
    writeFileAtomically(dir.file(QStringLiteral("Lang.ini")), "English\r\n");
    // The old window's address shows later that the restore built a new main window.
    const TForm1 *before = &t->main();

    click("RestoreButton", zip("Sicherung März.zip"));
    ASSERT_EQ(t->messages.size(), 2);
    EXPECT_TRUE(t->messages[1].startsWith(
        QStringLiteral("%1 wurde zurückgespielt. Die ersetzten Dateien liegen in %2Before-restore-")
            .arg(zip("Sicherung März.zip"), dir.path())))
        << t->messages[1].toStdString();
    // Without processing events, the queued restart would not yet have run and the checks below
    // would still see the old program.
    QCoreApplication::processEvents(); // the program starts anew on the restored folder

    EXPECT_EQ(digest(dataFiles(dir.path())), backedUp);
    EXPECT_NE(&t->main(), before);
    EXPECT_TRUE(t->main().isVisible());
    EXPECT_TRUE(t->program().isRunning());
    EXPECT_FALSE(store().findFirst(QByteArray("Kirschenmichel")).has_value());
    EXPECT_TRUE(store().findFirst(QByteArray("Linzer Torte")).has_value());
    EXPECT_TRUE(favourite(QStringLiteral("Schwäbischer Kartoffelsalat")));
    EXPECT_EQ(t->find<QPushButton>(QStringLiteral("RestoreButton"))->text(),
              QStringLiteral("Sicherung zurückspielen"))
        << "the restored settings chose German";
    // The restarted program must add no messages of its own.
    EXPECT_EQ(t->messages.size(), 2) << t->messages.join('\n').toStdString();

    // The restarted program holds the folder as the first did.
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // A command-line restore on the same folder is refused with ExitStoreLocked, which proves the
    // restarted program holds the store's lock.
    EXPECT_EQ(runCommandLine({QStringLiteral("restore"), zip("Sicherung März.zip")}, dir.path(),
                             dir.path() + QStringLiteral("Languages/"), outStream, errStream),
              ExitStoreLocked);
}

TEST_F(BackupButtons, ADamagedBackupIsRefusedAndTheWindowStays)
{
    // The digest covers the whole folder, not only the data files, so a refused restore may also
    // create no folder of replaced files.
    const auto before = digest(folderContents(dir.path()));
    // The ZIP local file header signature followed by junk makes a file that looks like a zip but
    // cannot be read.
    writeFileAtomically(zip("kaputt.zip"), "PK\x03\x04 kaputt");
    const TForm1 *window = &t->main();
    click("RestoreButton", zip("kaputt.zip"));
    QCoreApplication::processEvents();
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_TRUE(t->messages[0].startsWith(
        QStringLiteral("Die Sicherung wurde nicht zurückgespielt; es wurde nichts geändert:\n")))
        << t->messages[0].toStdString();
    EXPECT_EQ(&t->main(), window);
    EXPECT_EQ(digest(folderContents(dir.path())), before);

    // A cancelled file dialog does nothing at all.
    t->onNextDialog([](QDialog &) { return int(QDialog::Rejected); });
    t->find<QPushButton>(QStringLiteral("BackupButton"))->click();
    EXPECT_EQ(t->messages.size(), 1);
    // The target folder still holds only the damaged zip, so the cancelled backup wrote nothing.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("kaputt.zip")});
}

} // namespace
