/*
 * Tests that a backup zip holds every data file with its size and SHA-256 sum, and that a restore
 * puts those files back. A restore moves the files it replaces into a "Before-restore-" folder and
 * keeps the folder's key. The tests also check that damaged archives and full disks are refused
 * with nothing changed, and that leftover staging is cleared when the folder is opened. Restores
 * go through restoreHoldingLock so that a RecipeStore holds the folder while the files are
 * swapped. Data folders come from fillCollection, and results are compared through digest of the
 * folder's files.
 */
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupManifest.h"
#include "core/backup/BackupRestore.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/store/RecipeStore.h"
#include "core/store/RestoreSwap.h"
#include "tests/support/BackupSupport.h"
#include "tests/support/InterchangeSupport.h"
#include "tests/support/SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString folderOf(const QTemporaryDir &dir)
{
    // Callers append file names straight to this path, so it ends in a slash.
    return dir.path() + QLatin1Char('/');
}

// Restores as the command line does: holding the folder's lock while the files are replaced.
QString restoreHoldingLock(const QString &zip, const QString &dataDir)
{
    // The store lives until the function returns, so the lock is held for the whole restore.
    RecipeStore lock(dataDir);
    lock.openData();
    return restoreBackup(zip, dataDir);
}

TEST(Backup, RestoreGivesBackEveryFileByteForByte)
{
    QTemporaryDir dir, target;
    const QString data = folderOf(dir);
    fillCollection(data, "Käsespätzle");
    // With this file gone, the manifest must list exactly the files present, which the size check
    // below relies on.
    removeFileIfExists(data + QStringLiteral("EList.dat")); // a file the backup does not hold
    const auto before = dataFiles(data);
    const QString zip = target.filePath(QStringLiteral("Sicherung ä.zip"));
    const BackupManifest manifest = writeBackup(data, zip);

    ASSERT_EQ(manifest.files.size(), before.size());
    for (const BackupEntry &entry : manifest.files) {
        EXPECT_EQ(entry.size, before.value(entry.name).size()) << entry.name.toStdString();
        EXPECT_EQ(entry.sha256,
                  QCryptographicHash::hash(before.value(entry.name), QCryptographicHash::Sha256).toHex());
    }
    // Reading the zip back must give the same entries the writer reported, in the same order.
    EXPECT_EQ(readBackup(zip).files, manifest.files);
    // Only the zip may be in the target folder; any writer temporary would show up here as a
    // second entry.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("Sicherung ä.zip")})
        << "no temporary file is left beside the backup";

    // Changes after the backup: a recipe added, a file rewritten, one removed, one new.
    addRecipe(data, "Linsensuppe mit Spätzle", false);
    writeFileAtomically(data + QStringLiteral("Cal.dat"), "geändert\r\n");
    removeFileIfExists(data + QStringLiteral("Mlist.dat"));
    writeFileAtomically(data + QStringLiteral("EList.dat"), "Mehl\r\n");
    // A snapshot of the folder as changed, to compare with what the restore moves aside.
    const auto changed = dataFiles(data);

    const QString replaced = restoreHoldingLock(zip, data);
    // The folder must match the backup again: the added recipe, the rewritten and new files are
    // undone and Mlist.dat returns.
    EXPECT_EQ(digest(dataFiles(data)), digest(before));
    EXPECT_TRUE(replaced.startsWith(data + QStringLiteral("Before-restore-"))) << replaced.toStdString();
    EXPECT_EQ(digest(dataFiles(replaced)), digest(changed)) << "the replaced files are kept whole";
    // After a successful restore, neither the staging folder nor the journal may be left.
    EXPECT_FALSE(QFileInfo::exists(restoreStagingFolder(data)));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Restore.journal")));

    // The restored store loads as it was.
    RecipeStore store(data);
    store.openData();
    store.loadIndex();
    EXPECT_TRUE(store.damageReport().isEmpty());
    EXPECT_TRUE(store.findFirst(QByteArray("Käsespätzle")).has_value());
    // The recipe added after the backup must be gone from the loaded index.
    EXPECT_FALSE(store.findFirst(QByteArray("Linsensuppe mit Spätzle")).has_value());
}

TEST(Backup, ARestoreKeepsEveryEarlierReplacedFolder)
{
    QTemporaryDir dir, target;
    const QString data = folderOf(dir);
    fillCollection(data, "Zwiebelkuchen");
    const QString zip = target.filePath(QStringLiteral("a.zip"));
    writeBackup(data, zip);
    // Both restores run on the same folder and zip, so each must pick its own replaced-folder
    // name.
    const QString first = restoreHoldingLock(zip, data);
    const QString second = restoreHoldingLock(zip, data);
    EXPECT_NE(first, second);
    // The first replaced folder holds the data the backup was made from and the second holds the
    // first restore's result, which is the same backup, so both match.
    EXPECT_EQ(digest(dataFiles(first)), digest(dataFiles(second)));
    EXPECT_EQ(digest(dataFiles(data)), digest(dataFiles(second)));
}

// The list's ticks and the remembered places go into a backup and come back with it; a backup
// without ticks clears the ticks of the list it replaces; the household key of the folder stays.
TEST(Backup, TicksAndPlacesComeBackAndTheKeyStays)
{
    QTemporaryDir dir, target;
    const QString data = folderOf(dir);
    fillCollection(data, "Zwiebelkuchen");
    writeFileAtomically(data + QStringLiteral("EList.ticks"), "1\t500 g Äpfel\n");
    writeFileAtomically(data + QStringLiteral("Saffin.ini"), "Tab=2\n");
    writeFileAtomically(data + QStringLiteral("Serve.key"), "old-key");
    const QString zip = target.filePath(QStringLiteral("a.zip"));
    QStringList backedUp;
    for (const BackupEntry &entry : writeBackup(data, zip).files)
        backedUp.append(entry.name);
    // The ticks, the settings file and the key file are all expected in the manifest.
    for (const char *name : {"EList.ticks", "Saffin.ini", "Serve.key"})
        EXPECT_TRUE(backedUp.contains(QLatin1String(name))) << name;

    // Ticked after the backup, and a new key: the restore brings the backup's ticks, keeps the key.
    writeFileAtomically(data + QStringLiteral("EList.ticks"), "1\t500 g Äpfel\n1\tMehl\n");
    writeFileAtomically(data + QStringLiteral("Saffin.ini"), "Tab=5\n");
    writeFileAtomically(data + QStringLiteral("Serve.key"), "present-key");
    restoreHoldingLock(zip, data);
    EXPECT_EQ(readWholeFile(data + QStringLiteral("EList.ticks")), QByteArray("1\t500 g Äpfel\n"));
    EXPECT_EQ(readWholeFile(data + QStringLiteral("Saffin.ini")), QByteArray("Tab=2\n"));
    // The key is the exception: the folder's present key survives the restore even though the
    // backup holds an older one.
    EXPECT_EQ(readWholeFile(data + QStringLiteral("Serve.key")), QByteArray("present-key"));

    // A backup made before any line was ticked: the restored list has no ticks.
    QTemporaryDir older;
    fillCollection(folderOf(older), "Apfelkuchen");
    const QString untickedZip = target.filePath(QStringLiteral("b.zip"));
    writeBackup(folderOf(older), untickedZip);
    // This zip comes from another folder and holds no EList.ticks, so the restore must remove the
    // current ticks file.
    const QString replaced = restoreHoldingLock(untickedZip, data);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("EList.ticks")));
    // The ticks that were removed stay readable in the replaced folder.
    EXPECT_EQ(readWholeFile(replaced + QStringLiteral("EList.ticks")), QByteArray("1\t500 g Äpfel\n"));
    EXPECT_EQ(readWholeFile(data + QStringLiteral("Serve.key")), QByteArray("present-key"));
}

// Each case turns the entries of a good backup into a damaged archive.
struct Damage {
    // Names the case in failure messages.
    const char *what;
    const char *reason; // in the text the user reads
    // Receives the good backup's entries by value and returns the bytes of the damaged archive.
    std::function<QByteArray(QList<QPair<QString, QByteArray>> entries)> make;
};

// Builds a zip whose manifest describes the listed entries while the archive actually holds the
// stored ones, so the two can be made to disagree.
QByteArray withManifestOf(const QList<QPair<QString, QByteArray>> &listed,
                          QList<QPair<QString, QByteArray>> stored)
{
    // The manifest goes first in the archive, under the name kManifestEntry.
    stored.prepend({QString::fromLatin1(kManifestEntry), manifestFor(listed)});
    return zipArchive(stored);
}

const Damage kDamages[] = {
    {"a sum that differs", "SHA-256 sum differs",
     [](auto entries) {
         // The manifest keeps the original sums, while the stored Cal.dat gets a changed first
         // byte. The byte becomes 'x', or 'y' if it already was 'x', so it always differs.
         auto stored = entries;
         for (auto &[name, bytes] : stored)
             if (name == QLatin1String("Cal.dat"))
                 bytes[0] = bytes[0] == 'x' ? 'y' : 'x';
         return withManifestOf(entries, stored);
     }},
    {"no manifest", "holds no \"manifest.json\"", [](auto entries) { return zipArchive(entries); }},
    {"an entry of another name", "\"notes.txt\", which is no file",
     [](auto entries) {
         // Both lists lose their last file, so the only mismatch is the extra notes.txt in the
         // archive.
         entries.removeLast();
         auto stored = entries;
         stored.append({QStringLiteral("notes.txt"), "hello"});
         return withManifestOf(entries, stored);
     }},
    {"a data file the manifest does not list", "but its manifest lists",
     [](auto entries) {
         auto listed = entries;
         listed.removeLast();
         // The archive holds one file more than the manifest lists.
         return withManifestOf(listed, entries);
     }},
    {"a listed file missing", "but its manifest lists",
     [](auto entries) {
         auto stored = entries;
         // The manifest lists one file that the archive lacks.
         stored.removeLast();
         return withManifestOf(entries, stored);
     }},
    {"a name leading out of the folder", "\"../Lang.ini\", which is no file",
     [](auto entries) {
         for (auto &[name, bytes] : entries)
             if (name == QLatin1String("Lang.ini"))
                 name = QStringLiteral("../Lang.ini");
         // This archive has no manifest either; the expected text still names the escaping entry.
         return zipArchive(entries);
     }},
    {"a truncated zip", "not a readable zip archive",
     [](auto entries) {
         const QByteArray whole = withManifestOf(entries, entries);
         // Half the zip is kept, so its central directory at the end is lost.
         return whole.left(whole.size() / 2);
     }},
    {"the end of a truncated zip", "not a readable zip archive",
     [](auto entries) {
         const QByteArray whole = withManifestOf(entries, entries);
         // Only the last 10 bytes are cut, which breaks the end-of-central-directory record that
         // closes a zip.
         return whole.left(whole.size() - 10);
     }},
    {"no zip at all", "not a readable zip archive",
     [](auto) { return QByteArray("RezList.dat\r\nKäse\r\n"); }},
    {"a manifest that is no JSON", "manifest is not readable",
     [](auto entries) {
         // An unclosed JSON array, so the manifest entry is present but cannot be parsed.
         entries.prepend({QString::fromLatin1(kManifestEntry), "{\"files\": ["});
         return zipArchive(entries);
     }},
    {"a manifest giving another size", "but the manifest says",
     [](auto entries) {
         auto listed = entries;
         // The manifest is computed from a last file with one extra byte, so its size is one more
         // than the stored entry.
         listed.last().second.append('!');
         return withManifestOf(listed, entries);
     }},
    {"a record whose pieces lie past the data file", "point outside its data file",
     [](auto entries) {
         for (auto &[name, bytes] : entries)
             if (name == QLatin1String("Rezepte.dat"))
                 bytes.chop(300); // into the last recipe of the index, past the deleted one
         // The manifest is built from the chopped bytes, so sizes and sums agree and only the
         // check of the recipe data itself can catch this.
         return withManifestOf(entries, entries);
     }},
    {"an index whose last record is cut off", "make no whole recipe",
     [](auto entries) {
         for (auto &[name, bytes] : entries)
             if (name == QLatin1String("RezList.dat"))
                 bytes.chop(20);
         // Cutting 20 bytes leaves a partial last record in the index, again with a consistent
         // manifest.
         return withManifestOf(entries, entries);
     }},
    {"a zip bomb", "a zip bomb",
     [](auto entries) {
         for (auto &[name, bytes] : entries)
             if (name == QLatin1String("Rezepte.dat"))
                 bytes.append(QByteArray(24 * 1024 * 1024, '\0'));
         // 24 MiB of zeros compresses to very little, and the manifest matches it; the refusal has
         // to come from the unpacked size.
         return withManifestOf(entries, entries);
     }},
};

TEST(Backup, DamagedArchivesAreRefusedWholeAndNothingChanges)
{
    QTemporaryDir source, dir, target;
    fillCollection(folderOf(source), "Rührei");
    QList<QPair<QString, QByteArray>> good;
    // The good entries come from a separate folder, so a restore would visibly change the data
    // folder.
    for (const auto &[name, bytes] : dataFiles(folderOf(source)).asKeyValueRange())
        good.append({name, bytes});
    const QString data = folderOf(dir);
    fillCollection(data, "Grünkohl");
    // folderContents covers the whole folder, so any stray staging or journal file would also fail
    // the comparison.
    const auto before = folderContents(data);

    for (const Damage &damage : kDamages) {
        const QString zip = target.filePath(QStringLiteral("damaged.zip"));
        // Every case reuses one zip path, overwriting the previous damaged archive.
        writeFileAtomically(zip, damage.make(good));
        try {
            restoreHoldingLock(zip, data);
            // Reached only if the damaged archive was accepted.
            ADD_FAILURE() << "restored " << damage.what;
        } catch (const Error &error) {
            EXPECT_TRUE(error.text().contains(QLatin1String(damage.reason))) << error.text().toStdString();
        }
        // Whether the error text matched or not, the folder must be exactly as before.
        EXPECT_EQ(digest(folderContents(data)), digest(before)) << damage.what;
    }
    // The good entries restore: the cases above fail for their damage alone.
    const QString zip = target.filePath(QStringLiteral("good.zip"));
    // The same good entries under a matching manifest must restore, which shows that only the
    // damage caused each refusal.
    writeFileAtomically(zip, withManifestOf(good, good));
    restoreHoldingLock(zip, data);
    EXPECT_EQ(digest(dataFiles(data)), digest(dataFiles(folderOf(source))));
}

TEST(Backup, AFullDiskLeavesTheOldFilesWhole)
{
    // An 8 MiB file system that SmallDisk mounts, which needs root.
    SmallDisk disk(8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir source, target;
    fillCollection(folderOf(source), "Apfelküchle");
    // Pictures do not compress: a data file of 3 MB that the disk can hold only once.
    QByteArray noise(3 * 1024 * 1024, Qt::Uninitialized);
    // The fixed seed makes the noise repeatable. Filling size/4 quint32 words, here 786432, covers
    // every byte.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QFile data(folderOf(source) + QStringLiteral("Rezepte.dat"));
    ASSERT_TRUE(data.open(QIODevice::Append));
    data.write(noise);
    data.close();
    const QString zip = target.filePath(QStringLiteral("big.zip"));
    writeBackup(folderOf(source), zip);

    fillCollection(disk.path(), "Bratkartoffeln");
    const auto before = folderContents(disk.path());
    // The filler takes all free space; below, shrinking it frees exactly the amount of room under
    // test.
    disk.fill();
    const QString filler = disk.file(QStringLiteral("filler"));
    const qint64 full = QFileInfo(filler).size();
    // Even 3 MiB of room is less than the restored Rezepte.dat, which is the 3 MiB of noise plus
    // the collection's own bytes. So every step must fail, at different points of the restore.
    for (const qint64 room : {qint64(0), qint64(8 * 1024), qint64(256 * 1024), qint64(2 * 1024 * 1024),
                              qint64(3 * 1024 * 1024)}) {
        // The value is clamped at zero in case the filler is smaller than the room asked for.
        ASSERT_TRUE(QFile::resize(filler, std::max<qint64>(full - room, 0)));
        EXPECT_THROW(restoreHoldingLock(zip, disk.path()), Error) << room;
        auto after = folderContents(disk.path());
        // The filler is the only file expected to differ from the snapshot.
        after.remove(QStringLiteral("filler"));
        EXPECT_EQ(digest(after), digest(before)) << room << " bytes free";
    }
    disk.release();
    // With the space released, the same zip restores in full.
    restoreHoldingLock(zip, disk.path());
    EXPECT_EQ(digest(dataFiles(disk.path())), digest(dataFiles(folderOf(source))));
}

TEST(Backup, ABackupThatCannotBeWrittenLeavesNoFile)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir dir;
    fillCollection(folderOf(dir), "Pfannkuchen");
    QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    // 2 MiB of random data cannot shrink enough to fit a zip onto the 1 MiB disk.
    writeFileAtomically(folderOf(dir) + QStringLiteral("Cal.dat"), noise);
    const QStringList before = QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_THROW(writeBackup(folderOf(dir), disk.file(QStringLiteral("backup.zip"))), Error);
    // The failed write must leave no partial backup or temporary file on the disk.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // A target in a folder that does not exist must also throw.
    EXPECT_THROW(writeBackup(folderOf(dir), folderOf(dir) + QStringLiteral("missing/backup.zip")), Error);
}

TEST(Backup, AStagingLeftWithoutJournalGoesWhenTheFolderIsOpened)
{
    QTemporaryDir dir;
    const QString data = folderOf(dir);
    fillCollection(data, "Quarkspeise");
    // The snapshot is taken before the staging folder exists, so opening the store must remove it
    // entirely.
    const auto before = folderContents(data);
    QDir().mkpath(restoreStagingFolder(data));
    writeFileAtomically(restoreStagingFolder(data) + QStringLiteral("RezList.dat"), "half");
    RecipeStore store(data);
    store.openData();
    EXPECT_EQ(digest(folderContents(data)), digest(before));
}

} // namespace
