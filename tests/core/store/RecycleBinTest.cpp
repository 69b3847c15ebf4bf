/*
 * Checks the store's recycle bin. A delete with KeepInBin::Yes moves a recipe's index record into
 * RezList.bin, stamps it in RezTime.bin and appends its name to DelRez.dat. restoreLastDeleted
 * takes the newest entry back to the end of RezList.dat and undoes that name, without copying any
 * data. Each test builds a BinFolder and compares the files byte for byte. Several close and
 * reopen the store to see what start-up makes of the bin files: entries past thirty days, a
 * missing time, texts gone from the data file, or a damaged bin.
 */
#include "tests/core/store/StoreFixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A store with three recipes (one with a picture, umlauts in names) and one deleted name listed.
struct BinFolder : StoreFolder {
    // "Brötchen" is added, deleted plainly and added again, so DelRez.dat starts with one name
    // that no restore may take away. "Käsekuchen" takes the 700-byte temp2.jpg as its picture.
    BinFolder()
    {
        RecipeStore &s = open();
        s.addRecipe(sampleRecipe("Suppe"));
        dir.write("temp2.jpg", QByteArray(700, 'p'));
        NewRecipe cake = sampleRecipe("Käsekuchen", "Ölmann");
        cake.picture = PictureFrom::HandOverFile;
        cake.own = false;
        s.addRecipe(cake);
        s.addRecipe(sampleRecipe("Brötchen"));
        s.deleteRecipe("Brötchen"); // an earlier delete, not undoable: only its name is listed
        s.addRecipe(sampleRecipe("Brötchen"));
    }
    // The record of `name` as the index file holds it.
    QByteArray recordOf(const QByteArray &name) const
    {
        const QByteArray index = dir.read("RezList.dat");
        // The record starts at the first place where the name is followed by a line break.
        const qsizetype at = index.indexOf(name + "\r\n");
        qsizetype end = at;
        // Each pass moves past the next CRLF, one per record line, so the slice runs from the name
        // through the break that ends the record's last line.
        for (int line = 0; line < RecordLineCount; ++line)
            end = index.indexOf("\r\n", end) + 2;
        return index.mid(at, end - at);
    }
};

} // namespace

TEST(RecycleBin, DeleteThenRestoreGivesTheRecordAndTheDeletedNamesBack)
{
    BinFolder f;
    RecipeStore &store = *f.store;
    const QByteArray record = f.recordOf("Käsekuchen");
    const QByteArray indexBefore = f.dir.read("RezList.dat");
    const QByteArray deletedBefore = f.dir.read("DelRez.dat");
    const QByteArray dataBefore = f.dir.read("Rezepte.dat");

    ASSERT_TRUE(store.deleteRecipe("Käsekuchen", KeepInBin::Yes));
    // The bin file holds exactly the record's bytes as they stood in the index.
    EXPECT_EQ(f.dir.read("RezList.bin"), record); // the index's layout, bytes as stored
    EXPECT_EQ(f.dir.read("DelRez.dat"), deletedBefore + "Käsekuchen\r\n");
    EXPECT_EQ(store.binSize(), 1);

    EXPECT_EQ(store.restoreLastDeleted(), QByteArray("Käsekuchen"));
    // A restored record goes to the end of the index, not back to its old place: the expected
    // index is the old one with the record cut out and appended.
    EXPECT_EQ(f.dir.read("RezList.dat"), QByteArray(indexBefore).replace(record, "") + record);
    EXPECT_EQ(f.dir.read("DelRez.dat"), deletedBefore);
    EXPECT_EQ(f.dir.read("Rezepte.dat"), dataBefore); // nothing copied
    EXPECT_EQ(f.dir.read("RezList.bin"), "");
    EXPECT_EQ(store.binSize(), 0);
    EXPECT_FALSE(store.isDeleted("Käsekuchen"));
    const auto back = store.readRecipe("Käsekuchen");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->hasPicture);
    // Reading the restored recipe leaves the picture exchange file with the same 700 bytes.
    EXPECT_EQ(f.dir.read("temp2.jpg"), QByteArray(700, 'p'));
    EXPECT_EQ(store.restoreLastDeleted(), std::nullopt); // an empty bin: nothing happens
}

TEST(RecycleBin, SeveralDeletesComeBackInReverseOrderAlsoAfterARestart)
{
    // Each pass runs the same deletes. The second closes and reopens the store before restoring,
    // so the bin must be rebuilt from RezList.bin and RezTime.bin.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "with restart" : "same session");
        BinFolder f;
        const QList<QByteArray> names = {"Suppe", "Brötchen", "Käsekuchen"};
        QList<QByteArray> records;
        for (const QByteArray &name : names) {
            records.append(f.recordOf(name));
            ASSERT_TRUE(f.store->deleteRecipe(name, KeepInBin::Yes));
        }
        EXPECT_EQ(f.dir.read("RezList.dat"), "");
        if (restart) {
            f.store.reset(); // the lock goes with it
            f.open();
        }
        ASSERT_EQ(f.store->binSize(), 3);
        QByteArray expectedIndex;
        // Restores come back newest first, and each record is appended. The index grows as the
        // third record, then third plus second, then all three in reverse order.
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            EXPECT_EQ(f.store->restoreLastDeleted(), names[i]);
            expectedIndex += records[i];
            EXPECT_EQ(f.dir.read("RezList.dat"), expectedIndex);
        }
        // The first "Brötchen" line stays: it belongs to the earlier delete.
        EXPECT_EQ(f.dir.read("DelRez.dat"), "Brötchen\r\n");
        // After every restore, a reopen must find three records and an empty bin, so nothing is
        // left in the bin files.
        EXPECT_EQ(f.store->recordCount(), 3);
        f.store.reset();
        EXPECT_EQ(f.open().recordCount(), 3);
        EXPECT_EQ(f.store->binSize(), 0);
    }
}

TEST(RecycleBin, EntriesOlderThanThirtyDaysLeaveTheBinAtStartUp)
{
    BinFolder f;
    const QByteArray oldRecord = f.recordOf("Suppe");
    const QByteArray newRecord = f.recordOf("Brötchen");
    f.store->deleteRecipe("Suppe", KeepInBin::Yes);
    f.store->deleteRecipe("Brötchen", KeepInBin::Yes);
    // The store is closed first, so the times written next are what the following open reads.
    f.store.reset();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One time line per bin entry, in delete order. The first is 31 days old and past the limit;
    // the second is 29 days old and stays.
    f.dir.write("RezTime.bin", now.addDays(-31).toString(Qt::ISODate).toLatin1() + "\r\n" +
                                   now.addDays(-29).toString(Qt::ISODate).toLatin1() + "\r\n");
    RecipeStore &store = f.open();
    // Start-up drops the expired entry from both bin files and keeps only the newer record and its
    // time line.
    EXPECT_EQ(store.binSize(), 1);
    EXPECT_EQ(f.dir.read("RezList.bin"), newRecord);
    EXPECT_EQ(f.dir.read("RezTime.bin"), now.addDays(-29).toString(Qt::ISODate).toLatin1() + "\r\n");
    EXPECT_EQ(store.restoreLastDeleted(), QByteArray("Brötchen"));
    EXPECT_EQ(store.restoreLastDeleted(), std::nullopt);
    // An expired entry is not put back into the index.
    EXPECT_FALSE(f.dir.read("RezList.dat").contains(oldRecord));
}

TEST(RecycleBin, ARecordWithoutItsTimeCountsAsDeletedNow)
{
    // What a crash between writing the times and the records leaves behind.
    BinFolder f;
    f.store->deleteRecipe("Suppe", KeepInBin::Yes);
    f.store.reset();
    // An empty times file leaves one bin record without a time.
    f.dir.write("RezTime.bin", "");
    EXPECT_EQ(f.open().binSize(), 1);
    // The open writes a fresh time for it. Only the length is compared, since the current time is
    // not known; the literal just has the length of one ISO time plus CRLF.
    EXPECT_EQ(f.dir.read("RezTime.bin").size(), QByteArray("2026-01-01T00:00:00Z\r\n").size());
    EXPECT_EQ(f.store->restoreLastDeleted(), QByteArray("Suppe"));
}

TEST(RecycleBin, ReplacingAndPlainDeleteLeaveTheBinEmpty)
{
    BinFolder f;
    // Neither replacing a recipe nor a delete without KeepInBin::Yes puts anything in the bin.
    f.store->replaceRecipe(sampleRecipe("Suppe", "Neu")); // what the editor's Save does
    f.store->deleteRecipe("Brötchen");
    EXPECT_EQ(f.store->binSize(), 0);
    EXPECT_EQ(f.dir.read("RezList.bin"), "");
    EXPECT_EQ(f.store->restoreLastDeleted(), std::nullopt);
}

TEST(RecycleBin, AnEntryWhosePiecesAreGoneIsNotRestored)
{
    BinFolder f;
    const QByteArray index = f.dir.read("RezList.dat");
    f.store->deleteRecipe("Käsekuchen", KeepInBin::Yes);
    f.store.reset();
    QFile data(f.dir.file("Rezepte.dat"));
    // Cutting the data file to 10 bytes leaves the bin record pointing past its end.
    ASSERT_TRUE(data.resize(10)); // the data file was replaced by a shorter one
    RecipeStore &store = f.open();
    const QByteArray indexBefore = f.dir.read("RezList.dat");
    // The restore must throw an Error that names both the recipe and the data file.
    try {
        const std::optional<QByteArray> restored = store.restoreLastDeleted();
        FAIL() << "restored a record whose pieces are gone: " << restored.value_or("").toStdString();
    } catch (const Error &error) {
        EXPECT_TRUE(error.text().contains("Käsekuchen")) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains("Rezepte.dat")) << error.text().toStdString();
    }
    // The failed restore changes nothing: the index, the bin entry and the deleted name all stay.
    EXPECT_EQ(f.dir.read("RezList.dat"), indexBefore);
    EXPECT_EQ(store.binSize(), 1);
    EXPECT_TRUE(f.dir.read("DelRez.dat").endsWith("Käsekuchen\r\n"));
}

TEST(RecycleBin, ADamagedBinIsToldAboutKeptAndNeverRestored)
{
    // Two kinds of damage: a bin holding only the first two lines of a record, and a times file
    // whose line is not a time. A null bin keeps the bin that the delete wrote.
    const struct {
        const char *name;
        QByteArray bin, times;
    } cases[] = {
        {"partial record", "Suppe\r\nAnna\r\n", "2026-01-01T00:00:00Z\r\n"},
        {"bad time", QByteArray(), "yesterday\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BinFolder f;
        f.store->deleteRecipe("Suppe", KeepInBin::Yes);
        f.store.reset();
        // isNull tells the default QByteArray() apart from a given bin.
        const QByteArray bin = c.bin.isNull() ? f.dir.read("RezList.bin") : c.bin;
        f.dir.write("RezList.bin", bin);
        f.dir.write("RezTime.bin", c.times);
        // The store is opened step by step instead of through open(), so loadRecycleBin can be
        // called and checked to throw by itself.
        f.store = std::make_unique<RecipeStore>(f.dir.path());
        f.store->openData();
        f.store->loadIndex();
        f.store->loadDeletedNames();
        EXPECT_THROW(f.store->loadRecycleBin(), Error);
        // After a failed load the bin stays unusable, and restoring throws too.
        EXPECT_THROW(f.store->restoreLastDeleted(), Error);
        // A delete still works; the bin file stays as found.
        EXPECT_TRUE(f.store->deleteRecipe("Brötchen", KeepInBin::Yes));
        // The new delete does not rewrite the damaged bin files.
        EXPECT_EQ(f.dir.read("RezList.bin"), bin);
        EXPECT_EQ(f.dir.read("RezTime.bin"), c.times);
    }
}
