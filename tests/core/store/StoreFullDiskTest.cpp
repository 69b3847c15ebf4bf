// Each change of the store on a disk with ever more room: it fails leaving every file as it was, or
// writes every file as the same change does on a roomy disk.
#include "core/common/Error.h"
#include "core/import/StoreImport.h"
#include "tests/core/store/StoreFixture.h"
#include "tests/support/SmallDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

namespace {

// These are the files a change may touch. Comparing all of them is how the test tells "all
// written" from "none written".
const char *const kStoreFiles[] = {"RezList.dat", "Rezepte.dat", "DelRez.dat", "RezList.bin", "RezTime.bin"};

QMap<QString, QByteArray> storeFiles(const QString &dataDir)
{
    QMap<QString, QByteArray> files;
    for (const char *name : kStoreFiles) {
        QFile file(dataDir + QLatin1String(name));
        files[QLatin1String(name)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    return files;
}

std::unique_ptr<RecipeStore> openStore(const QString &dataDir)
{
    auto store = std::make_unique<RecipeStore>(dataDir);
    store->openData();
    store->loadIndex();
    store->loadDeletedNames();
    store->loadRecycleBin();
    return store;
}

// Two recipes and one deleted into the bin. The index fills its last page of the disk to the byte (the
// second recipe's author pads it), so adding to it takes a new page, while the data file has room in its
// last page for a short text.
void makeCollection(const QString &dataDir, int pad)
{
    // The store is destroyed when this function returns, before the caller reads the files.
    const auto store = openStore(dataDir);
    store->addRecipe(sampleRecipe("Suppe"));
    store->addRecipe(sampleRecipe("Brot"));
    store->addRecipe(sampleRecipe("Kuchen", QByteArray(pad, 'a')));
    store->deleteRecipe("Brot", KeepInBin::Yes);
}

void makePaddedCollection(const QString &dataDir)
{
    TempDataDir unpadded(false);
    makeCollection(unpadded.path(), 0);
    // Builds the collection once without padding to measure the index, then pads the last author
    // by the bytes missing to the next 4096 boundary. For example, an index of 5000 bytes gives
    // 5000 % 4096 = 904 and a pad of 3192. The outer % 4096 makes the pad 0 when the index is
    // already aligned. The assert in the test confirms the result.
    makeCollection(dataDir, int((4096 - unpadded.read("RezList.dat").size() % 4096) % 4096));
}

// Each change throws Error when the store refuses it, which is how the loop below tells failure
// from success.
struct Change {
    const char *what;
    std::function<void(RecipeStore &)> make;
};

const Change kChanges[] = {
    {"adding a recipe", [](RecipeStore &store) { store.addRecipe(sampleRecipe("Neu")); }},
    {"saving a recipe again",
     [](RecipeStore &store) {
         NewRecipe soup = sampleRecipe("Suppe");
         soup.preparation = "Kurz.";
         store.replaceRecipe(soup);
     }},
    {"bringing a deleted recipe back",
     [](RecipeStore &store) {
         // An empty bin is reported as false, not thrown, so it is turned into an Error that
         // counts as a failure.
         if (!store.restoreLastDeleted())
             throw Error(QStringLiteral("the recycle bin was empty"));
     }},
    {"importing a recipe",
     [](RecipeStore &store) {
         const CategoryMatcher matcher =
             CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
         ImportedRecipe soup;
         soup.name = QStringLiteral("Suppe");
         soup.ingredients = QStringList{QStringLiteral("1 l Wasser")};
         soup.preparation = QStringList{QStringLiteral("Kochen.")};
         const ImportOutcome outcome =
             importRecipes(store, {soup}, ImportContext{matcher, QStringLiteral("German"), {}});
         // Import collects its failures in the outcome instead of throwing, so they are joined
         // into one Error.
         if (!outcome.failures.isEmpty())
             throw Error(outcome.failures.join(QLatin1Char('\n')));
     }},
};

class StoreOnAFullDisk : public ::testing::TestWithParam<Change> {};

TEST_P(StoreOnAFullDisk, WritesAllOfItsFilesOrNone)
{
    // A 1 MiB file system. The test is skipped when it cannot be mounted.
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    TempDataDir roomy(false);
    makePaddedCollection(roomy.path());
    ASSERT_EQ(roomy.read("RezList.dat").size() % 4096, 0);
    for (const char *name : kStoreFiles)
        ASSERT_TRUE(QFile::copy(roomy.file(QLatin1String(name)), disk.file(QLatin1String(name)))) << name;
    // The expected states: before is the copy on the small disk, after is what the same change
    // writes in the roomy folder. The store made for the change is destroyed at the end of its
    // statement, before the files are read.
    const auto before = storeFiles(disk.path());
    GetParam().make(*openStore(roomy.path()));
    const auto after = storeFiles(roomy.path());
    // A change that altered nothing would make the comparisons below prove nothing.
    ASSERT_NE(after, before);

    disk.fill();
    const QString filler = disk.file(QStringLiteral("filler"));
    const qint64 full = QFileInfo(filler).size();
    bool done = false;
    // Each round frees one more 4096-byte page, up to 8, and opens a fresh store. A failed change
    // must leave the files as before, so the next round starts from the same state. Success ends
    // the loop after one comparison with after.
    for (int pages = 0; pages <= 8 && !done; ++pages) {
        ASSERT_TRUE(QFile::resize(filler, std::max<qint64>(full - pages * 4096, 0)));
        const auto store = openStore(disk.path());
        try {
            GetParam().make(*store);
            done = true;
        } catch (const Error &) {
        }
        EXPECT_EQ(storeFiles(disk.path()), done ? after : before) << pages << " pages free";
        if (pages == 0) {
            // With no page free, the change must fail, or the test never exercises a full disk.
            EXPECT_FALSE(done) << "the disk was not full";
        }
    }
    EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StoreOnAFullDisk, ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change> &info) {
        // Test names are the descriptions without spaces, for example "addingarecipe".
        return QString::fromLatin1(info.param.what).remove(QLatin1Char(' ')).toStdString();
    });

} // namespace
