/*
 * Runs the backup and restore commands on a temporary data folder, in-process through the
 * fixture's run() or as the built executable. Archives go into a second temporary folder, so a
 * backup never writes into the folder it backs up. Each test digests the data folder before and
 * after to show what a command changed, or that a failing or refused command changed nothing.
 */
#include "core/common/FileIO.h"
#include "core/store/RecipeStore.h"
#include "core/store/RestoreSwap.h"
#include "tests/apps/saffin/CommandLineFixture.h"
#include "tests/support/BackupSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Adds m_target, a folder apart from the data folder, to hold the archives the tests write and
// read.
class BackupCommandTest : public CommandLineFixture {
protected:
    QString zip(const char *name) const { return m_target.filePath(QLatin1String(name)); }

    QTemporaryDir m_target;
};

// Between the backup and the restore the folder gains a recipe and a rewritten "Lang.ini", so
// equal digests afterwards show that the restore put back exactly the saved files.
TEST_F(BackupCommandTest, BackupAndRestoreRoundTrip)
{
    fillCollection(dataDir(), "Flädlesuppe");
    const auto before = dataFiles(dataDir());
    ASSERT_EQ(run({QStringLiteral("backup"), zip("küche.zip")}), ExitSuccess) << m_err.toStdString();
    EXPECT_EQ(m_out, QStringLiteral("Backed up 10 files to %1\n").arg(zip("küche.zip")));

    addRecipe(dataDir(), "Maultaschen", true);
    writeFileAtomically(dataDir() + QStringLiteral("Lang.ini"), "English\r\n");
    ASSERT_EQ(run({QStringLiteral("restore"), zip("küche.zip")}), ExitSuccess) << m_err.toStdString();
    // The restore moves the files it replaces into a "Before-restore-" folder inside the data
    // folder; only the start of that name is checked.
    EXPECT_TRUE(m_out.startsWith(QStringLiteral("Restored %1; the replaced files are in %2Before-restore-")
                                     .arg(zip("küche.zip"), dataDir())))
        << m_out.toStdString();
    EXPECT_EQ(digest(dataFiles(dataDir())), digest(before));
}

// A usage error needs exactly one archive name. A file that is not a zip, a missing archive and a
// backup into a missing folder are failures instead, with ExitSomeFailed.
TEST_F(BackupCommandTest, WrongCommandLinesAndBadArchives)
{
    fillCollection(dataDir(), "Rote Grütze");
    const auto before = digest(folderContents(dataDir()));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("backup")}, QStringList{QStringLiteral("restore")},
          QStringList{QStringLiteral("restore"), zip("a.zip"), zip("b.zip")}}) {
        EXPECT_EQ(run(arguments), ExitUsage) << arguments.join(' ').toStdString();
        EXPECT_TRUE(m_err.contains(QStringLiteral("name one FILE.zip"))) << m_err.toStdString();
    }
    writeFileAtomically(zip("not.zip"), "Rote Grütze\r\n");
    EXPECT_EQ(run({QStringLiteral("restore"), zip("not.zip")}), ExitSomeFailed);
    EXPECT_TRUE(m_err.startsWith(QStringLiteral("Failed: "))) << m_err.toStdString();
    EXPECT_EQ(run({QStringLiteral("restore"), zip("missing.zip")}), ExitSomeFailed);
    EXPECT_EQ(run({QStringLiteral("backup"), m_target.filePath(QStringLiteral("no/such/folder.zip"))}),
              ExitSomeFailed);
    // folderContents covers the whole folder, so this also shows that no failed command left a
    // stray file behind.
    EXPECT_EQ(digest(folderContents(dataDir())), before);
}

TEST_F(BackupCommandTest, AHeldFolderExits3AndNothingChanges)
{
    fillCollection(dataDir(), "Ofenschlupfer");
    // The recipe added after this backup makes the folder differ from good.zip, so a restore that
    // went ahead would show in the digest.
    ASSERT_EQ(run({QStringLiteral("backup"), zip("good.zip")}), ExitSuccess);
    addRecipe(dataDir(), "Dampfnudeln", false);
    const auto before = digest(folderContents(dataDir()));
    // Opening the data in this process holds the folder the way a running program does, until the
    // end of the test.
    RecipeStore running(dataDir());
    running.openData();
    EXPECT_EQ(run({QStringLiteral("restore"), zip("good.zip")}), ExitStoreLocked);
    EXPECT_TRUE(m_err.contains(QStringLiteral("already open"))) << m_err.toStdString();
    EXPECT_EQ(run({QStringLiteral("backup"), zip("other.zip")}), ExitStoreLocked);
    // A refused backup must not leave even an empty archive.
    EXPECT_FALSE(QFile::exists(zip("other.zip")));
    EXPECT_EQ(digest(folderContents(dataDir())), before);
}

// The real executable restores and is killed at moments spread over its run; whoever opens the folder
// next finds either every old file or every new one.
TEST_F(BackupCommandTest, AKilledRestoreLeavesAllOldOrAllNewFiles)
{
    // Two complete collections: oldDir is what each try starts from, and newDir is what new.zip
    // holds.
    QTemporaryDir oldFiles, newFiles;
    const QString oldDir = oldFiles.path() + QLatin1Char('/'), newDir = newFiles.path() + QLatin1Char('/');
    fillCollection(oldDir, "Bubespitzle");
    fillCollection(newDir, "Schupfnudeln");
    // A data file of some size, so that unpacking takes a while.
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run; fillRange counts quint32 words, so the
    // count is the byte size over 4.
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QFile data(newDir + QStringLiteral("Rezepte.dat"));
    ASSERT_TRUE(data.open(QIODevice::Append));
    data.write(noise);
    data.close();
    // Both output streams of the in-process backup write into m_out, which this test never checks.
    QTextStream ignored(&m_out);
    ASSERT_EQ(runCommandLine({QStringLiteral("backup"), zip("new.zip")}, newDir,
                             newDir + QStringLiteral("Languages/"), ignored, ignored),
              ExitSuccess);
    const auto olds = digest(dataFiles(oldDir)), news = digest(dataFiles(newDir));

    // The executable's folder is its data folder.
    const QString program = dataDir() + QStringLiteral("saffin");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAFFIN_PROGRAM), program));
    writeFileAtomically(dataDir() + QStringLiteral("portable"), "");
    // Puts the old files back into the data folder before each try. The copied executable and its
    // "portable" file are kept, and everything else, folders and leftovers of a killed restore
    // included, is removed.
    auto reset = [&] {
        for (const QFileInfo &entry :
             QDir(dataDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else if (entry.fileName() != QLatin1String("saffin") &&
                     entry.fileName() != QLatin1String("portable"))
                QFile::remove(entry.filePath());
        }
        for (const auto &[name, bytes] : dataFiles(oldDir).asKeyValueRange())
            writePlainFile(dataDir() + name, bytes);
    };
    auto start = [&](QProcess &process) {
        process.setProgram(program);
        process.setArguments({QStringLiteral("restore"), zip("new.zip")});
        process.start();
        return process.waitForStarted();
    };

    reset();
    QElapsedTimer clock;
    clock.start();
    {
        QProcess whole;
        ASSERT_TRUE(start(whole));
        ASSERT_TRUE(whole.waitForFinished(60000));
        ASSERT_EQ(whole.exitCode(), ExitSuccess) << whole.readAllStandardError().toStdString();
    }
    // The length of an undisturbed restore, with a floor of 10 ms so the scaled delays below are
    // not all zero.
    const qint64 wholeMs = std::max<qint64>(clock.elapsed(), 10);

    int sawOld = 0, sawNew = 0, finished = 0;
    const int tries = 32;
    for (int i = 0; i < tries; ++i) {
        reset();
        QProcess process;
        ASSERT_TRUE(start(process));
        // Most tries fall in the last part of the run, where the files are swapped.
        const qint64 delayMs = i < tries / 4 ? wholeMs * i / (tries / 4) : wholeMs * (60 + i) / 100;
        // waitForFinished returns true when the restore ended by itself before the delay, and then
        // nothing is killed.
        if (!process.waitForFinished(int(delayMs)))
            process.kill(); // SIGKILL
        process.waitForFinished(60000);

        // Counts the tries that left a journal behind, which the opening below has to finish.
        finished += QFile::exists(dataDir() + QStringLiteral("Restore.journal"));
        {
            // The store is closed at the end of this block, before the files are read for the
            // digest.
            RecipeStore opened(dataDir());
            opened.openData(); // what every start of the program and of the command line does first
        }
        const auto found = digest(dataFiles(dataDir()));
        EXPECT_TRUE(found == olds || found == news) << "try " << i << " after " << delayMs << " ms";
        (found == olds ? sawOld : sawNew) += 1;
        EXPECT_FALSE(QFileInfo::exists(restoreStagingFolder(dataDir()))) << i;
        EXPECT_FALSE(QFileInfo::exists(dataDir() + QStringLiteral("Restore.journal"))) << i;
    }
    std::printf("killed restores: %d left the old files, %d the new ones, %d finished by the next opening "
                "(a whole run %lld ms)\n",
                sawOld, sawNew, finished, qlonglong(wholeMs));
}

// A name of the data folder that holds no regular file (a device behind a link, a folder, a link to
// nothing) fails the backup with a message that names it, and no archive is left.
TEST_F(BackupCommandTest, ADataFileThatIsNoRegularFileFailsTheBackup)
{
    // Each case puts something other than a regular file under a data file's name and expects the
    // backup to fail naming that file. Afterwards the real file is moved back, so the next case
    // starts from a complete folder.
    fillCollection(dataDir(), "Linsen mit Spätzle");
    struct Odd {
        const char *file;
        std::function<bool(const QString &path)> make;
    };
    const Odd odds[] = {
        {"Rezepte.dat", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"Rezepte.dat", [](const QString &path) { return QDir().mkdir(path); }},
        {"DelRez.dat", [](const QString &path) { return QDir().mkdir(path); }},
        {"Cal.dat",
         [this](const QString &path) { return QFile::link(dataDir() + QStringLiteral("gone"), path); }},
    };
    for (const Odd &odd : odds) {
        const QString path = dataDir() + QLatin1String(odd.file), kept = path + QStringLiteral(".kept");
        // The real file is kept aside under a ".kept" name and is restored after the case.
        ASSERT_TRUE(QFile::rename(path, kept));
        ASSERT_TRUE(odd.make(path));
        EXPECT_EQ(run({QStringLiteral("backup"), zip("odd.zip")}), ExitSomeFailed) << odd.file;
        EXPECT_TRUE(m_err.startsWith(QStringLiteral("Failed: ")) && m_err.contains(QLatin1String(odd.file)))
            << m_err.toStdString();
        EXPECT_TRUE(m_out.isEmpty()) << m_out.toStdString();
        EXPECT_FALSE(QFile::exists(zip("odd.zip")));
        // Hidden entries are listed too, so a temporary file left by the failed backup would also
        // fail this check.
        EXPECT_EQ(QDir(m_target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        // A link is removed with QFile::remove; a folder makes that fail, so rmdir removes it
        // instead.
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path));
        ASSERT_TRUE(QFile::rename(kept, path));
    }
    // A good backup at the end shows that every case put the folder back as it was.
    EXPECT_EQ(run({QStringLiteral("backup"), zip("good.zip")}), ExitSuccess) << m_err.toStdString();
}

// Links under the names the program cleans up point at a folder outside full of files: opening the
// folder for a command and a restore never follow them, and what they point at stays as it was.
TEST_F(BackupCommandTest, CleaningUpNeverFollowsALink)
{
    // The outside folder holds files named like data files, like a damaged copy of one, and a
    // folder of its own. A link that was followed would show up as a change to the outside digest.
    copyLanguages();
    fillCollection(dataDir(), "Kartoffelsalat");
    // good.zip is taken before any link exists, so the refused restore below has a readable
    // archive to work with.
    ASSERT_EQ(run({QStringLiteral("backup"), zip("good.zip")}), ExitSuccess) << m_err.toStdString();
    QTemporaryDir outside;
    for (const char *name : {"RezList.dat", "Rezepte.dat", "RezList.dat.damaged-1", "Urlaub.jpg"})
        writeFileAtomically(outside.filePath(QLatin1String(name)), QByteArray("outside: ") + name);
    QDir().mkdir(outside.filePath(QStringLiteral("Briefe")));
    writeFileAtomically(outside.filePath(QStringLiteral("Briefe/Oma.txt")), "Liebe Oma");
    const auto outsideBefore = digest(folderContents(outside.path() + QLatin1Char('/')));
    const auto dataBefore = digest(dataFiles(dataDir()));
    const QString staging = dataDir() + QStringLiteral("Restore.staging");
    const QString exportTo = m_target.filePath(QStringLiteral("export"));

    // A link in place of the staging folder: the export runs, the restore is refused.
    ASSERT_TRUE(QFile::link(outside.path(), staging));
    EXPECT_EQ(run({QStringLiteral("export"), exportTo}), ExitSuccess) << m_err.toStdString();
    EXPECT_EQ(run({QStringLiteral("restore"), zip("good.zip")}), ExitSomeFailed);
    EXPECT_TRUE(m_err.contains(QStringLiteral("Restore.staging"))) << m_err.toStdString();
    EXPECT_EQ(digest(folderContents(outside.path() + QLatin1Char('/'))), outsideBefore);
    EXPECT_TRUE(QFileInfo(staging).isSymLink());
    EXPECT_EQ(digest(dataFiles(dataDir())), dataBefore);

    // A staging folder left behind with links inside, and a link named as an unfinished journal: the
    // links stay, the files the restore wrote go.
    ASSERT_TRUE(QFile::remove(staging));
    ASSERT_TRUE(QDir().mkdir(staging));
    writeFileAtomically(staging + QStringLiteral("/Cal.dat"), "staged");
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Rezepte.dat")),
                            staging + QStringLiteral("/Rezepte.dat")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Briefe")), staging + QStringLiteral("/Briefe")));
    const QString journalLink = dataDir() + QStringLiteral("Restore.journal.saving-x1Y2z3");
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Urlaub.jpg")), journalLink));
    // The export opens the folder, which cleans up leftovers: the staged real file is removed,
    // while the links and what they point at stay.
    EXPECT_EQ(run({QStringLiteral("export"), exportTo + QStringLiteral("2")}), ExitSuccess)
        << m_err.toStdString();
    EXPECT_EQ(digest(folderContents(outside.path() + QLatin1Char('/'))), outsideBefore);
    EXPECT_FALSE(QFile::exists(staging + QStringLiteral("/Cal.dat")));
    EXPECT_TRUE(QFileInfo(staging + QStringLiteral("/Rezepte.dat")).isSymLink());
    EXPECT_TRUE(QFileInfo(journalLink).isSymLink());
    EXPECT_EQ(digest(dataFiles(dataDir())), dataBefore);
}

} // namespace
