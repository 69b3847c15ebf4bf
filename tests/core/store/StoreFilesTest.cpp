/*
 * Checks the file layout the store reads and writes. Rezepte.dat gets each recipe's preparation,
 * ingredients and optional picture appended, RezList.dat gets one record of lines per recipe, and
 * DelRez.dat gets one CRLF-ended name per delete. Tests cover an empty folder, additions with
 * pictures of several sizes, deletes and duplicate names, the page picture temp.jpg, and indexes
 * with Windows-1252 text or other line ends. They also cover very long lines and many names
 * through deletions. Files built by windowsRecord must load unchanged, and any rewrite must give
 * CRLF records byte for byte.
 */
#include "tests/core/store/StoreFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The byte at i is i * 7 + 3 cut to a char, so byte 0 is 3 and byte 1 is 10, and a shifted or
// truncated block shows as a mismatch.
QByteArray pictureOfSize(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

QStringList filesIn(const TempDataDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(RecipeStoreFiles, NoDataFilesGivesAnEmptyStoreAndCreatesTheDataFile)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    // Opening an empty folder creates only an empty data file.
    EXPECT_EQ(filesIn(f.dir), QStringList{"Rezepte.dat"});
    EXPECT_EQ(f.size("Rezepte.dat"), 0);
    EXPECT_EQ(store.recordCount(), 0);
    EXPECT_TRUE(store.isNameFree("anything"));
    EXPECT_TRUE(store.isNameFree(""));
    // A name not found gives an empty optional, not an error.
    EXPECT_FALSE(store.readIngredients("anything"));
}

class PictureSizes : public ::testing::TestWithParam<int> {};

TEST_P(PictureSizes, AddAppendsTextsAndPictureAndEighteenLines)
{
    const int pictureBytes = GetParam(); // -1: no picture
    StoreFolder f;
    // Bytes already in the data file make the first offset non-zero.
    f.dir.write("Rezepte.dat", "earlier bytes");
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("first"));
    const QByteArray dataBefore = f.dir.read("Rezepte.dat");
    const QByteArray indexBefore = f.dir.read("RezList.dat");

    NewRecipe r = sampleRecipe("Käsekuchen", "Ölmann");
    // A size of -1 gives an empty picture; the flag below tells no picture apart from an empty
    // one.
    const QByteArray picture = pictureOfSize(std::max(pictureBytes, 0));
    if (pictureBytes >= 0) {
        f.dir.write("temp2.jpg", picture);
        r.picture = PictureFrom::HandOverFile;
    }
    store.addRecipe(r);

    EXPECT_EQ(f.dir.read("Rezepte.dat"), dataBefore + r.preparation + r.ingredients +
                                             (r.picture == PictureFrom::HandOverFile ? picture : ""));
    // The record points at offset dataBefore.size() and carries the picture's size, or -1 without
    // one.
    EXPECT_EQ(f.dir.read("RezList.dat"), indexBefore + recordBytes(r, dataBefore.size(), pictureBytes));

    // The exchange file is removed so the check below shows whether reading writes the picture
    // back.
    QFile::remove(f.dir.file("temp2.jpg"));
    const auto back = store.readRecipe("Käsekuchen");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->preparation, r.preparation);
    EXPECT_EQ(back->ingredients, r.ingredients);
    EXPECT_EQ(back->hasPicture, pictureBytes >= 0);
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->author, r.author);
    EXPECT_EQ(back->dimension, r.dimension);
    EXPECT_EQ(back->categories, r.categories);
    EXPECT_EQ(back->language, r.language);
    EXPECT_EQ(f.dir.exists("temp2.jpg"), pictureBytes >= 0);
    if (pictureBytes >= 0) {
        EXPECT_EQ(f.dir.read("temp2.jpg"), picture);
    }
}

// Sizes from none and empty up to 1000, several at or around multiples of 256.
INSTANTIATE_TEST_SUITE_P(Blocks, PictureSizes, ::testing::Values(-1, 0, 100, 255, 256, 512, 1000));

TEST(RecipeStoreFiles, DeleteKeepsTheDataAndListsTheNameEveryTime)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("Soup", "first"));
    store.addRecipe(sampleRecipe("Cake"));
    store.addRecipe(sampleRecipe("Soup", "second"));
    const qint64 dataSize = f.size("Rezepte.dat");
    const QByteArray cake =
        recordBytes(sampleRecipe("Cake"),
                    sampleRecipe("Soup").preparation.size() + sampleRecipe("Soup").ingredients.size(), -1);

    EXPECT_EQ(*store.readAuthor("Soup"), "first");
    ASSERT_TRUE(store.deleteRecipe("Soup"));
    // Deleting removes only the index record. The data file keeps its size and the name is
    // appended to DelRez.dat.
    EXPECT_EQ(f.size("Rezepte.dat"), dataSize);
    EXPECT_EQ(f.dir.read("DelRez.dat"), "Soup\r\n");
    EXPECT_EQ(store.recordCount(), 2);
    EXPECT_EQ(*store.readAuthor("Soup"), "second"); // the later one is reached now
    EXPECT_TRUE(f.dir.read("RezList.dat").startsWith(cake));

    ASSERT_TRUE(store.deleteRecipe("Soup"));
    EXPECT_EQ(f.dir.read("DelRez.dat"), "Soup\r\nSoup\r\n");
    EXPECT_EQ(f.dir.read("RezList.dat"), cake);
    EXPECT_TRUE(store.isNameFree("Soup"));
    // With no "Soup" left, the delete returns false and DelRez.dat stays as it was.
    EXPECT_FALSE(store.deleteRecipe("Soup"));
    EXPECT_EQ(f.dir.read("DelRez.dat"), "Soup\r\nSoup\r\n");
    EXPECT_EQ(f.size("Rezepte.dat"), dataSize);

    RecipeStore &again = f.open();
    EXPECT_EQ(again.deletedNames(), (QList<QByteArray>{"Soup", "Soup"}));
    // isDeleted ignores case.
    EXPECT_TRUE(again.isDeleted("sOUP"));
    EXPECT_EQ(again.recordCount(), 1);
}

TEST(RecipeStoreFiles, DuplicateNamesActOnTheFirstAndCaseMatters)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    for (const char *author : {"one", "two", "three"})
        store.addRecipe(sampleRecipe("Stew", author));
    store.addRecipe(sampleRecipe("stew", "lower"));
    // Name lookup is exact: "stew" is its own record, and "STEW" matches nothing.
    EXPECT_EQ(*store.findFirst("Stew"), 0);
    EXPECT_EQ(*store.findFirst("stew"), 3);
    EXPECT_FALSE(store.findFirst("STEW"));
    EXPECT_EQ(store.readRecipe("Stew")->author, "one");

    // Each delete takes the first record of that name, so "Stew" goes from "one" to "two". The
    // later "four" is appended and reached only after "three" is gone.
    store.deleteRecipe("Stew");
    EXPECT_EQ(*store.readAuthor("Stew"), "two");
    store.deleteRecipe("stew");
    EXPECT_EQ(*store.readAuthor("Stew"), "two");
    store.deleteRecipe("Stew");
    EXPECT_EQ(*store.readAuthor("Stew"), "three");
    store.addRecipe(sampleRecipe("Stew", "four"));
    EXPECT_EQ(*store.readAuthor("Stew"), "three");
    store.deleteRecipe("Stew");
    EXPECT_EQ(*store.readAuthor("Stew"), "four");
    EXPECT_EQ(store.recordCount(), 1);
}

TEST(RecipeStoreFiles, LookingUpAMissingNameWritesNothing)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("Present"));
    f.dir.write("temp.jpg", "page picture");
    const QStringList before = filesIn(f.dir);
    const QByteArray index = f.dir.read("RezList.dat");

    EXPECT_FALSE(store.readRecipe("Absent"));
    EXPECT_FALSE(store.readIngredients("Absent"));
    EXPECT_FALSE(store.readAuthor("Absent"));
    // A failed delete must not add the name to DelRez.dat.
    EXPECT_FALSE(store.deleteRecipe("Absent"));
    EXPECT_FALSE(store.readRecipe("present"));
    EXPECT_EQ(filesIn(f.dir), before);
    EXPECT_EQ(f.dir.read("temp.jpg"), "page picture");
    EXPECT_EQ(f.dir.read("RezList.dat"), index);
}

TEST(RecipeStoreFiles, ReadRecipeDeletesThePagePicture)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("Plain"));
    f.dir.write("temp.jpg", "old");
    f.dir.write("temp2.jpg", "old exchange");
    // Reading a recipe without a picture removes temp.jpg and leaves temp2.jpg alone.
    ASSERT_TRUE(store.readRecipe("Plain"));
    EXPECT_FALSE(f.dir.exists("temp.jpg"));
    EXPECT_EQ(f.dir.read("temp2.jpg"), "old exchange"); // no picture: the exchange file is not touched
}

namespace {

// A record as a Windows copy of the program wrote it, with a Windows-1252 language name.
QByteArray windowsRecord(const QByteArray &name, qint64 offset, const QByteArray &prep, const QByteArray &ing)
{
    // Builds CRLF-ended lines: the name, a UTF-8 author, fixed lines including the Windows-1252
    // language, the two texts' offsets and lengths, and further fixed lines. For example, offset
    // 19 with "Prep two\r\n" and "Ing two" gives 19, 10, 29 and 7.
    return name +
           "\r\nJos\xC3\xA9\r\n2\r\n01100000\r\nFran\xE7"
           "ais\r\nFalse\r\n\r\n" +
           QByteArray::number(offset) + "\r\n" + QByteArray::number(prep.size()) + "\r\n" +
           QByteArray::number(offset + prep.size()) + "\r\n" + QByteArray::number(ing.size()) +
           "\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\nFalse\r\nFalse\r\n";
}

} // namespace

TEST(RecipeStoreFiles, AWindowsDataFolderLoadsUnchangedAndRewritesIdentically)
{
    StoreFolder f;
    const QByteArray data = "Prep one\r\nIng one\r\nPrep two\r\nIng two";
    // The second record's offset 19 is the 10 bytes of "Prep one\r\n" plus the 9 of "Ing one\r\n".
    const QByteArray index = windowsRecord("Cr\xC3\xAApe", 0, "Prep one\r\n", "Ing one\r\n") +
                             windowsRecord("Gratin", 19, "Prep two\r\n", "Ing two");
    f.dir.write("RezList.dat", index);
    f.dir.write("Rezepte.dat", data);
    f.dir.write("DelRez.dat", "Old\r\n");
    RecipeStore &store = f.open();
    ASSERT_EQ(store.recordCount(), 2);
    EXPECT_TRUE(store.damageReport().isEmpty());
    // The language bytes come back as stored, without conversion.
    EXPECT_EQ(store.line(0, FieldLanguage), "Fran\xE7"
                                            "ais");
    EXPECT_EQ(*store.readIngredients("Gratin"), "Ing two");
    // Loading rewrites neither file.
    EXPECT_EQ(f.dir.read("RezList.dat"), index);
    EXPECT_EQ(f.dir.read("Rezepte.dat"), data);

    store.deleteRecipe("Gratin");
    // The delete rewrites the index with only the first record, byte for byte as before.
    EXPECT_EQ(f.dir.read("RezList.dat"), windowsRecord("Cr\xC3\xAApe", 0, "Prep one\r\n", "Ing one\r\n"));
    EXPECT_EQ(f.dir.read("DelRez.dat"), "Old\r\nGratin\r\n");
    EXPECT_EQ(f.dir.read("Rezepte.dat"), data);
}

TEST(RecipeStoreFiles, AnIndexWithOtherLineEndsIsRewrittenWithCrLfByTheNextAddition)
{
    for (const QByteArray &ending : {QByteArray("\n"), QByteArray("\r")}) {
        StoreFolder f;
        QByteArray canonical = windowsRecord("Gratin", 0, "P", "I");
        QByteArray odd = canonical;
        // Every CRLF becomes the single break under test.
        odd.replace("\r\n", ending);
        f.dir.write("RezList.dat", odd);
        f.dir.write("Rezepte.dat", "PI");
        RecipeStore &store = f.open();
        ASSERT_EQ(store.recordCount(), 1);
        EXPECT_EQ(store.line(0, FieldLanguage), "Fran\xE7"
                                                "ais");
        EXPECT_EQ(*store.readIngredients("Gratin"), "I");
        EXPECT_EQ(f.dir.read("RezList.dat"), odd); // loading writes nothing

        const NewRecipe r = sampleRecipe("Next");
        store.addRecipe(r);
        // The addition rewrites the whole index with CRLF. The new texts start at 2, after "PI".
        EXPECT_EQ(f.dir.read("RezList.dat"), canonical + recordBytes(r, 2, -1));
    }
}

// The search reads a record's lines from its bytes on another thread: they must be the lines the
// store gives, whatever ends them, an added record's and the last line without a break too.
TEST(RecipeStoreFiles, ARecordsBytesSplitIntoTheLinesTheStoreGives)
{
    for (const QByteArray &ending :
         {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r"), QByteArray("\n\r")}) {
        StoreFolder f;
        // The second record has an empty name and empty texts, so several of its lines are empty.
        QByteArray index = windowsRecord("Gratin", 0, "P", "I") + windowsRecord("", 1, "", "");
        index.replace("\r\n", ending);
        // With "\n\r" the chop removes both bytes, so the last line ends without any break.
        index.chop(ending.size()); // the last line has no break
        f.dir.write("RezList.dat", index);
        f.dir.write("Rezepte.dat", "PI");
        RecipeStore &store = f.open();
        store.addRecipe(sampleRecipe("Next"));
        ASSERT_GE(store.recordCount(), 3) << ending.toHex().constData();
        for (int r = 0; r < store.recordCount(); ++r) {
            // recordLinesOf must split a record's raw bytes into the same lines the store gives
            // for it.
            const auto lines = recordLinesOf(store.recordBytes(r));
            for (int field = 0; field < RecordLineCount; ++field)
                EXPECT_EQ(lines[size_t(field)], store.line(r, field))
                    << ending.toHex().constData() << " record " << r << " line " << field;
        }
    }
}

TEST(RecipeStoreFiles, AppendedIndexEqualsAWholeRewrite)
{
    // The same additions on a canonical index (appended to) and on an LF index (rewritten whole).
    StoreFolder appended, rewritten;
    const QByteArray start = windowsRecord("Gratin", 0, "P", "I");
    QByteArray lf = start;
    lf.replace("\r\n", "\n");
    appended.dir.write("RezList.dat", start);
    rewritten.dir.write("RezList.dat", lf);
    for (StoreFolder *f : {&appended, &rewritten}) {
        f->dir.write("Rezepte.dat", "PI");
        RecipeStore &store = f->open();
        for (int i = 0; i < 5; ++i) {
            NewRecipe r = sampleRecipe("Dish " + QByteArray::number(i));
            r.own = i % 2;
            store.addRecipe(r);
            // The delete in the middle makes both stores drop "Dish 1" before the remaining
            // additions.
            if (i == 2)
                store.deleteRecipe("Dish 1");
        }
        store.addRecipe(sampleRecipe("Last"));
    }
    const QByteArray bytes = appended.dir.read("RezList.dat");
    EXPECT_EQ(bytes, rewritten.dir.read("RezList.dat"));
    // The expected index is every line the store gives, each ended by CRLF.
    QByteArray expected;
    for (int r = 0; r < appended.store->recordCount(); ++r)
        for (int field = 0; field < RecordLineCount; ++field)
            expected += appended.store->line(r, field).toByteArray() + "\r\n";
    EXPECT_EQ(bytes, expected);
    // One start record plus five additions, less one delete, plus "Last" gives 6.
    EXPECT_EQ(appended.store->recordCount(), 6);
}

TEST(RecipeStoreFiles, RecordsLongerThanSixtyFourKibibytes)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    // Both lines are far longer than 65535 bytes.
    const QByteArray longAuthor(70000, 'a'), longCategories(140000, '1');
    store.addRecipe(sampleRecipe("Short"));
    NewRecipe wide = sampleRecipe("Wide", longAuthor);
    wide.categories = longCategories;
    store.addRecipe(wide);
    store.addRecipe(sampleRecipe("After"));
    auto check = [&](RecipeStore &s) {
        ASSERT_EQ(s.recordCount(), 3);
        EXPECT_EQ(*s.readAuthor("Wide"), longAuthor);
        EXPECT_EQ(s.line(1, FieldCategories), longCategories);
        EXPECT_EQ(s.line(1, FieldLanguage), "English");
        EXPECT_EQ(*s.readIngredients("Wide"), wide.ingredients);
        EXPECT_EQ(*s.readAuthor("After"), "Anna");
    };
    check(store);
    check(f.open()); // the same from the file
    // Deleting "Short" moves "Wide" to index 0.
    f.store->deleteRecipe("Short");
    EXPECT_EQ(*f.store->readAuthor("Wide"), longAuthor);
    EXPECT_EQ(f.store->line(0, FieldCategories), longCategories);
    EXPECT_TRUE(f.store->isNameFree("Short"));
}

TEST(RecipeStoreFiles, ManyNamesStayFoundThroughDeletions)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    // i % 200 adds "Dish 0" to "Dish 99" twice and the rest once.
    for (int i = 0; i < 300; ++i)
        store.addRecipe(sampleRecipe("Dish " + QByteArray::number(i % 200)));
    // i = 0, 3, …, 297 gives 100 deletes, each removing the first record of its name.
    for (int i = 0; i < 300; i += 3)
        store.deleteRecipe("Dish " + QByteArray::number(i % 200));
    RecipeStore &reloaded = f.open();
    for (RecipeStore *s : {f.store.get(), &reloaded}) {
        for (int r = 0; r < s->recordCount(); ++r) {
            const QByteArray name = s->line(r, FieldName).toByteArray();
            // A linear scan finds the first record of the name, which findFirst must match.
            int first = 0;
            while (s->line(first, FieldName) != name)
                ++first;
            EXPECT_EQ(*s->findFirst(name), first) << name.toStdString();
        }
        for (int i = 0; i < 200; ++i) {
            const QByteArray name = "Dish " + QByteArray::number(i);
            bool present = false;
            for (int r = 0; r < s->recordCount(); ++r)
                present = present || s->line(r, FieldName) == name;
            // A name is free exactly when no record carries it.
            EXPECT_EQ(!s->isNameFree(name), present) << name.toStdString();
        }
    }
}
