/*
 * Tests the About tab's backup and restore buttons through the whole program. The file dialogs and
 * the restore question are answered by handlers queued on TestProgram, and messages are read from
 * its recording hooks. The tests check that a restore brings back the backed-up data files byte
 * for byte and restarts the main window, and that a damaged backup, a cancelled dialog or a
 * declined question changes nothing.
 */
#include "core/backup/BackupArchive.h"
#include "core/common/FileIO.h"
#include "core/store/Favourites.h"
#include "core/store/RecipeStore.h"
#include "tests/support/BackupSupport.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

namespace {

class BackupButtons : public ::testing::Test {
protected:
    BackupButtons()
    {
        // The collection is written before the program opens the folder, because a running program
        // holds the store's lock, as the last check of the first test shows.
        fillCollection(dir.path(), "Linzer Torte");
        t = std::make_unique<TestProgram>(dir.path());
    }

    // Backups go to a separate directory, so they never change the data folder whose contents the
    // tests digest.
    QString zip(const char *name) const { return target.filePath(QString::fromUtf8(name)); }
    // The store is looked up through the program each time, so after a restart it is the new
    // program's store.
    RecipeStore &store() { return t->program().context().store; }

    // Clicks the button of the About tab, answering its file dialog with the file and the question
    // before a restore, when one is expected, with the answer; the question's text goes to `questions`.
    void click(const char *button, const QString &file,
               std::optional<QMessageBox::StandardButton> answer = std::nullopt)
    {
        // Handlers serve dialogs in queue order: the file dialog first, then the question. The
        // expected dialog name comes from the button's name, so "RestoreButton" expects
        // "RestoreFileDialog".
        t->onNextDialog([button, file](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QString::fromLatin1(button).replace(QStringLiteral("Button"),
                                                                               QStringLiteral("FileDialog")));
            static_cast<QFileDialog &>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
        // With no answer given, no question handler is queued, so any second dialog would be
        // rejected.
        if (answer)
            t->onNextDialog([this, answer](QDialog &dialog) {
                EXPECT_EQ(dialog.objectName(), QStringLiteral("RestoreQuestion"));
                questions << static_cast<QMessageBox &>(dialog).text();
                return int(*answer);
            });
        QPushButton *pressed = t->find<QPushButton>(QLatin1String(button));
        // A failed ASSERT returns only from click, not from the test.
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    }

    // The own recipes tab showing the favourites.
    bool favourite(const QString &name)
    {
        QComboBox *box = t->find<QComboBox>(QStringLiteral("TntComboBox4"));
        box->setCurrentIndex(OwnRecipesTab::kFavouritesPosition);
        // Emitted by hand because setCurrentIndex alone does not run the handlers of a user's
        // choice.
        Q_EMIT box->activated(OwnRecipesTab::kFavouritesPosition);
        return listed("TntListBox2", name);
    }

    bool listed(const char *list, const QString &name)
    {
        auto *view = t->find<QAbstractItemView>(QLatin1String(list));
        // Searches from row 0 for one exact display-text match; a missing view counts as not
        // listed.
        return view && !view->model()
                            ->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                            .isEmpty();
    }

    TempDataDir dir;
    QTemporaryDir target;
    std::unique_ptr<TestProgram> t;
    QStringList questions;
};

// The question as the German interface asks it: the backup's date in local time, then the counts.
QString germanQuestion(const QString &zipPath, int inBackup, int now)
{
    // The question shows the backup's time in local time, in German date form; for example 14:05
    // on 5 March 2024 prints as "5. März 2024, 14:05 Uhr".
    const QDateTime created = readBackup(zipPath).created.toLocalTime();
    return QStringLiteral(
               "Die ganze Sammlung durch die Sicherung vom %1 ersetzen?\n\nDie Sicherung enthält %2 "
               "Rezepte, die Sammlung jetzt %3. Die jetzigen Dateien bleiben in einem Ordner "
               "„Before-restore-…“ im Datenordner erhalten.")
        .arg(QLocale(QLocale::German).toString(created, QStringLiteral("d. MMMM yyyy, HH:mm 'Uhr'")))
        .arg(inBackup)
        .arg(now);
}

TEST_F(BackupButtons, TheWindowShowsTheRestoredCollection)
{
    // Any message at start-up would throw off every message count that follows.
    ASSERT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
    // The digest of the data files as they are backed up, compared against the folder after the
    // restore.
    const auto backedUp = digest(dataFiles(dir.path()));
    click("BackupButton", zip("Sicherung März.zip"));
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_EQ(
        t->messages[0],
        QStringLiteral("10 Datendateien wurden in %1 gesichert und geprüft.").arg(zip("Sicherung März.zip")));

    // The collection changes after the backup: a recipe more, a favourite less, another language.
    ASSERT_TRUE(favourite(QStringLiteral("Schwäbischer Kartoffelsalat")));
    t->program().context().favourites.remove(QByteArray("Schwäbischer Kartoffelsalat"));
    // Saved, so that the favourites on disk really differ from the backup.
    t->program().context().favourites.save();
    NewRecipe added;
    added.name = "Kirschenmichel";
    added.own = true;
    added.language = "German";
    added.dimension = "1";
    store().addRecipe(added);
    // The backup holds German, so after the restore the button texts must be German again.
    writeFileAtomically(dir.file(QStringLiteral("Lang.ini")), "English\r\n");
    // Kept only for comparison after the restart; it is never dereferenced.
    const MainWindow *before = &t->main();

    click("RestoreButton", zip("Sicherung März.zip"), QMessageBox::Yes);
    ASSERT_EQ(questions.size(), 1);
    // The question is asked before the restart, so store() still holds the one recipe added after
    // the backup: with 11 records now, the backup has 10.
    EXPECT_EQ(questions[0],
              germanQuestion(zip("Sicherung März.zip"), store().recordCount() - 1, store().recordCount()));
    ASSERT_EQ(t->messages.size(), 2);
    EXPECT_TRUE(t->messages[1].startsWith(
        QStringLiteral("%1 wurde zurückgespielt. Die ersetzten Dateien liegen in %2Before-restore-")
            .arg(zip("Sicherung März.zip"), dir.path())))
        << t->messages[1].toStdString();
    // The restart waits for the event loop, so only the checks below see the new program.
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
    // The restart itself adds no message.
    EXPECT_EQ(t->messages.size(), 2) << t->messages.join('\n').toStdString();

    // The restarted program holds the folder as the first did.
    RecipeStore second(dir.path());
    // A second store on the folder must be refused, which shows the restarted program took the
    // lock.
    EXPECT_THROW(second.openData(), StoreLockedError);
}

TEST_F(BackupButtons, ADamagedBackupIsRefusedAndTheWindowStays)
{
    // All folder contents are digested, not only the data files, so any leftover file or folder
    // from a refused restore would show.
    const auto before = digest(folderContents(dir.path()));
    // The zip local-file signature followed by garbage, so the file looks like a zip but fails the
    // checks.
    writeFileAtomically(zip("kaputt.zip"), "PK\x03\x04 kaputt");
    const MainWindow *window = &t->main();
    click("RestoreButton", zip("kaputt.zip"));
    QCoreApplication::processEvents();
    // A count of one means only the file dialog ran, with no restore question.
    EXPECT_EQ(t->dialogsRun(), 1) << "a backup that fails its checks is refused before any question";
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
    // No new backup was written, and only the damaged zip remains in the target directory.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("kaputt.zip")});
}

// Declining the question leaves every file, the window and the collection as they were; saying yes
// afterwards restores.
TEST_F(BackupButtons, ARestoreAsksFirstAndDecliningChangesNothing)
{
    click("BackupButton", zip("vorher.zip"));
    const int backedUp = store().recordCount();
    // Releases the program's lock so addRecipe can open the store.
    t.reset(); // lets go of the folder for two recipes more
    addRecipe(dir.path(), "Kirschenmichel", false);
    addRecipe(dir.path(), "Dampfnudeln", true);
    t = std::make_unique<TestProgram>(dir.path());
    // Digested after the new program has started, so files written at start-up are already
    // counted.
    const auto before = digest(folderContents(dir.path()));
    const MainWindow *window = &t->main();

    click("RestoreButton", zip("vorher.zip"), QMessageBox::No);
    QCoreApplication::processEvents();
    ASSERT_EQ(questions.size(), 1);
    // The backup holds backedUp records and the collection now has two more.
    EXPECT_EQ(questions[0], germanQuestion(zip("vorher.zip"), backedUp, backedUp + 2));
    EXPECT_TRUE(t->messages.isEmpty()) << t->messages.join('\n').toStdString();
    EXPECT_EQ(digest(folderContents(dir.path())), before);
    EXPECT_EQ(&t->main(), window);
    EXPECT_TRUE(store().findFirst(QByteArray("Dampfnudeln")).has_value());

    click("RestoreButton", zip("vorher.zip"), QMessageBox::Yes);
    QCoreApplication::processEvents();
    ASSERT_EQ(questions.size(), 2);
    // Declining changed nothing, so the question asked again reads exactly the same.
    EXPECT_EQ(questions[1], questions[0]);
    // Only the restore's own report, since the declined attempt showed no message.
    ASSERT_EQ(t->messages.size(), 1);
    EXPECT_FALSE(store().findFirst(QByteArray("Dampfnudeln")).has_value());
    EXPECT_EQ(store().recordCount(), backedUp);
}

} // namespace
