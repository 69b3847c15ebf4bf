/*
 * Checks how the store deals with a folder already locked by another store, damaged or partial
 * index files, texts past the end of the data file, and additions that must fail without writing.
 * Index and data files are built by hand with indexOf and dataOf, which lay records out as
 * additions would: each recipe's preparation and ingredients follow the previous recipe's in the
 * data file. On load a damaged index is kept as far as its records are whole, a copy of the file
 * as found is left beside it, and damageReport names what is wrong. The file itself is only
 * rewritten by the next change. A damaged record stays in the index and fails with an Error naming
 * the recipe when its texts are read.
 */
#include "tests/core/store/StoreFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records carry no picture (-1). The offset grows by each recipe's two texts: if the first has 10
// bytes of preparation and 5 of ingredients, the second record's offset is 15.
QByteArray indexOf(std::initializer_list<NewRecipe> recipes)
{
    QByteArray out;
    qint64 offset = 0;
    for (const NewRecipe &r : recipes) {
        out += recordBytes(r, offset, -1);
        offset += r.preparation.size() + r.ingredients.size();
    }
    return out;
}

QByteArray dataOf(std::initializer_list<NewRecipe> recipes)
{
    QByteArray out;
    for (const NewRecipe &r : recipes)
        out += r.preparation + r.ingredients;
    return out;
}

// Copies are files whose name is RezList.dat followed by at least one character. The path comes
// back only when there is exactly one such file, so a second copy also counts as a failure.
QString theCopyIn(const TempDataDir &dir)
{
    const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("RezList.dat?*")}, QDir::Files);
    return copies.size() == 1 ? dir.file(copies.first()) : QString();
}

} // namespace

TEST(RecipeStoreSafety, ASecondStoreOnTheSameFolderIsLockedOut)
{
    StoreFolder f;
    f.open().addRecipe(sampleRecipe("Mine"));
    const QByteArray index = f.dir.read("RezList.dat");
    // The second store opens the folder while the first still holds it.
    RecipeStore second(f.dir.path());
    EXPECT_THROW(second.openData(), StoreLockedError);
    try {
        second.openData();
    } catch (const StoreLockedError &e) {
        // The lock error must name the folder in the platform's own separators.
        EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(f.dir.path())));
    }
    EXPECT_EQ(f.dir.read("RezList.dat"), index);
    f.store.reset(); // the first one ends: the folder is free again
    RecipeStore third(f.dir.path());
    EXPECT_NO_THROW(third.openData());
}

TEST(RecipeStoreSafety, AnIndexWithAPartialRecordKeepsTheWholeOnesAndACopy)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("A"), b = sampleRecipe("B");
    const QByteArray whole = indexOf({a, b});
    // A third record is cut off after three lines.
    const QByteArray damaged = whole + "C\r\nAnna\r\n4\r\n";
    f.dir.write("RezList.dat", damaged);
    f.dir.write("Rezepte.dat", dataOf({a, b}));
    RecipeStore &store = f.open();

    // Only the two whole records load, and the partial one's name is not taken.
    EXPECT_EQ(store.recordCount(), 2);
    EXPECT_EQ(*store.readIngredients("B"), b.ingredients);
    EXPECT_TRUE(store.isNameFree("C"));
    const QString copy = theCopyIn(f.dir);
    ASSERT_FALSE(copy.isEmpty());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), damaged);
    EXPECT_EQ(f.dir.read("RezList.dat"), damaged); // nothing rewritten before the next change
    const QString report = store.damageReport();
    // The report counts the whole records and gives the copy's path.
    EXPECT_TRUE(report.contains(QStringLiteral("2 complete recipes")));
    EXPECT_TRUE(report.contains(QDir::toNativeSeparators(copy)));

    const NewRecipe c = sampleRecipe("C");
    store.addRecipe(c);
    // The addition writes the index whole without the partial lines. C's texts follow A's and B's
    // in the data file.
    EXPECT_EQ(f.dir.read("RezList.dat"), whole + recordBytes(c, dataOf({a, b}).size(), -1));
}

TEST(RecipeStoreSafety, ARecordWithANonNumberLineIsKeptAndNamedWhenUsed)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("Good"), b = sampleRecipe("Br\xC3\xB6tchen");
    QByteArray index = indexOf({a, b});
    // Damage the ingredients length of the second record.
    QList<QByteArray> lines = index.split('\n');
    lines[18 + FieldIngredientsLength] = "twelve\r";
    index = lines.join('\n');
    f.dir.write("RezList.dat", index);
    f.dir.write("Rezepte.dat", dataOf({a, b}));
    RecipeStore &store = f.open();

    // The record with a damaged number is kept and named in the report, unlike a partial record.
    ASSERT_EQ(store.recordCount(), 2);
    EXPECT_TRUE(store.damageReport().contains(QString::fromUtf8("Brötchen")));
    QFile copied(theCopyIn(f.dir));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), index);
    EXPECT_EQ(*store.readIngredients("Good"), a.ingredients);

    // An operation that returns normally is a failure. One that throws must name the damaged
    // recipe.
    auto expectNamed = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8("Brötchen"))) << e.text().toStdString();
        }
    };
    expectNamed([&] { store.readIngredients("Br\xC3\xB6tchen"); });
    expectNamed([&] { store.readRecipe("Br\xC3\xB6tchen"); });
    expectNamed([&] { store.ingredientsOf(1); });
    expectNamed([&] { store.numberField(1, FieldIngredientsLength); });
    EXPECT_EQ(*store.readAuthor("Br\xC3\xB6tchen"), "Anna"); // the text lines are still readable
}

TEST(RecipeStoreSafety, AnOffsetBeyondTheDataFileIsAnErrorNamingTheRecipe)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("Lost");
    f.dir.write("RezList.dat", indexOf({a}));
    // Five bytes of data, shorter than the record's texts at offset 0.
    f.dir.write("Rezepte.dat", "short");
    RecipeStore &store = f.open();
    try {
        store.readIngredients("Lost");
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Lost")));
    }
}

TEST(RecipeStoreSafety, AnAdditionPastTwoGibibytesIsRefusedAndWritesNothing)
{
    StoreFolder f;
    {
        QFile data(f.dir.file("Rezepte.dat"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        // The data file is 40 bytes short of 2^31, so this recipe's 20 + 20 bytes would end
        // exactly at 2^31.
        ASSERT_TRUE(data.resize((qint64(1) << 31) - 40)); // sparse: takes no disk space
    }
    RecipeStore &store = f.open();
    NewRecipe r = sampleRecipe("Too much");
    r.preparation = QByteArray(20, 'p');
    r.ingredients = QByteArray(20, 'i');
    try {
        store.addRecipe(r);
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Too much")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("2 GB")));
    }
    // The refused addition leaves the data file's size unchanged and creates no index.
    EXPECT_EQ(QFileInfo(f.dir.file("Rezepte.dat")).size(), (qint64(1) << 31) - 40);
    EXPECT_FALSE(f.dir.exists("RezList.dat"));
    EXPECT_EQ(store.recordCount(), 0);

    // 20 + 19 bytes end at 2^31 − 1. The ingredients then start at 2^31 − 40 + 20 = 2^31 − 20, the
    // offset checked below.
    r.ingredients = QByteArray(19, 'i'); // ends exactly at the largest offset a record can hold
    store.addRecipe(r);
    EXPECT_EQ(QFileInfo(f.dir.file("Rezepte.dat")).size(), (qint64(1) << 31) - 1);
    EXPECT_EQ(store.line(0, FieldIngredientsOffset), QByteArray::number((qint64(1) << 31) - 20));
}

TEST(RecipeStoreSafety, AnAdditionWithoutItsPictureFileChangesNothing)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("Before"));
    const QByteArray data = f.dir.read("Rezepte.dat"), index = f.dir.read("RezList.dat");
    NewRecipe r = sampleRecipe("Pictured");
    // A picture is asked for, but no temp2.jpg exists.
    r.picture = PictureFrom::HandOverFile;
    try {
        store.addRecipe(r);
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        // The error names the missing exchange file, and neither file nor the name is touched.
        EXPECT_TRUE(e.text().contains(QStringLiteral("temp2.jpg")));
    }
    EXPECT_EQ(f.dir.read("Rezepte.dat"), data);
    EXPECT_EQ(f.dir.read("RezList.dat"), index);
    EXPECT_TRUE(store.isNameFree("Pictured"));
}

TEST(RecipeStoreSafety, AnIndexThatCannotBeWrittenLeavesMemoryAsTheFileSays)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    store.addRecipe(sampleRecipe("Kept"));
    // A folder in place of the deleted-names list: deleting fails before anything changes.
    QDir().mkdir(f.dir.file("DelRez.dat"));
    EXPECT_THROW(store.deleteRecipe("Kept"), Error);
    // The failed delete leaves the record in memory, matching the files.
    EXPECT_FALSE(store.isNameFree("Kept"));
    EXPECT_EQ(store.recordCount(), 1);
}

TEST(RecipeStoreSafety, ALineBreakInsideALineIsRefused)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    // Each single-line field gets a CR and then an LF plus more text, ten attempts in all.
    for (QByteArray NewRecipe::*field : {&NewRecipe::name, &NewRecipe::author, &NewRecipe::dimension,
                                         &NewRecipe::categories, &NewRecipe::language}) {
        for (const char *brk : {"\r", "\n"}) {
            NewRecipe r = sampleRecipe("Split");
            r.*field += QByteArray(brk) + "more";
            EXPECT_THROW(store.addRecipe(r), Error);
        }
    }
    // None of the refused additions wrote to the data file or created the index.
    EXPECT_EQ(f.size("Rezepte.dat"), 0);
    EXPECT_FALSE(f.dir.exists("RezList.dat"));
}

TEST(RecipeStoreSafety, ARecordPastTheDataFilesEndNeverShowsBytesAddedLater)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("A");
    NewRecipe ghost = sampleRecipe("Ghost");
    // Its pieces point where the next recipe's bytes will land.
    f.dir.write("RezList.dat", indexOf({a, ghost}));
    // The data file holds only A's texts, so Ghost's offsets lie past its end.
    f.dir.write("Rezepte.dat", dataOf({a}));
    RecipeStore &store = f.open();
    EXPECT_TRUE(store.damageReport().contains(QStringLiteral("Ghost"))) << store.damageReport().toStdString();
    EXPECT_THROW(store.preparationOf(1), Error);

    NewRecipe next = sampleRecipe("Next");
    next.preparation = ghost.preparation; // the very bytes the damaged record points at
    next.ingredients = ghost.ingredients;
    store.addRecipe(next);
    // After the addition the record still cannot be read, though bytes now exist where it points.
    EXPECT_THROW(store.preparationOf(1), Error);
    EXPECT_THROW(store.readRecipe("Ghost"), Error);
    EXPECT_EQ(store.preparationOf(2), next.preparation);

    // The new bytes went past the furthest end the damaged record claims, the gap filled with zeros,
    // so after a new start its pieces lie inside the file and still show none of them.
    const qint64 claimedEnd = dataOf({a, ghost}).size();
    EXPECT_EQ(f.dir.read("Rezepte.dat"), dataOf({a}) + QByteArray(claimedEnd - dataOf({a}).size(), '\0') +
                                             next.preparation + next.ingredients);
    // open() starts a new store on the same folder.
    RecipeStore &reopened = f.open();
    // Ghost's pieces now lie inside the file, so the report no longer names it, yet its texts must
    // still be refused.
    EXPECT_TRUE(reopened.damageReport().isEmpty()) << reopened.damageReport().toStdString();
    EXPECT_THROW(reopened.preparationOf(1), Error);
    EXPECT_THROW(reopened.ingredientsOf(1), Error);
    EXPECT_THROW(reopened.readRecipe("Ghost"), Error);
    EXPECT_EQ(reopened.readIngredients("Next"), next.ingredients);
    EXPECT_EQ(reopened.preparationOf(2), next.preparation);
}

// A record of the recycle bin keeps its pieces too: what is added never lands where it points, so
// bringing it back never shows another recipe's bytes.
TEST(RecipeStoreSafety, ABinRecordPastTheDataFilesEndNeverShowsBytesAddedLater)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("A");
    const NewRecipe ghost = sampleRecipe("Ghost");
    f.dir.write("Rezepte.dat", dataOf({a}));
    f.dir.write("RezList.dat", indexOf({a}));
    // The bin gets Ghost's record alone: the index for A and Ghost with A's record cut off the
    // front.
    f.dir.write("RezList.bin", QByteArray(indexOf({a, ghost})).remove(0, indexOf({a}).size()));
    // A current time keeps the entry from expiring at start-up.
    f.dir.write("RezTime.bin", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + "\r\n");
    RecipeStore &store = f.open();
    ASSERT_EQ(store.binSize(), 1);

    NewRecipe next = sampleRecipe("Next");
    next.preparation = ghost.preparation;
    next.ingredients = ghost.ingredients;
    store.addRecipe(next);
    // Ghost comes back into the index but still cannot be read, while Next reads its own bytes.
    EXPECT_EQ(store.restoreLastDeleted(), QByteArray("Ghost"));
    EXPECT_THROW(store.readRecipe("Ghost"), Error);
    EXPECT_EQ(store.readIngredients("Next"), next.ingredients);
}

// A large index is looked over on both cores: the damaged records of every part are found, named
// in index order, and every record reads as it should, duplicates of a name included.
TEST(RecipeStoreSafety, ALargeIndexFindsEveryDamagedRecordInIndexOrder)
{
    StoreFolder f;
    QByteArray index, data;
    const QByteArray text = dataOf({sampleRecipe("x")});
    for (int i = 0; i < 6000; ++i) {
        // Records 7, 1007, …, 5007 are all named "Twin". Every record points at the same texts at
        // offset 0.
        NewRecipe r = sampleRecipe(i % 1000 == 7 ? "Twin" : "Dish " + QByteArray::number(i));
        r.own = i % 2;
        r.preparation = sampleRecipe("x").preparation; // every record points at the same texts
        QByteArray record = recordBytes(r, 0, -1);
        if (i == 10 || i == 4500)
            record.replace("\r\n0\r\n", "\r\nzero\r\n"); // its preparation's offset
        if (i == 2000)
            record = recordBytes(r, text.size(), -1); // its texts past the data file's end
        index += record;
    }
    f.dir.write("RezList.dat", index);
    f.dir.write("Rezepte.dat", text);
    RecipeStore &store = f.open();
    ASSERT_EQ(store.recordCount(), 6000);
    const QString report = store.damageReport();
    // Both number-damaged records are listed together in index order.
    EXPECT_TRUE(
        report.contains(QStringLiteral("damaged number lines and cannot be opened: Dish 10, Dish 4500")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("cannot be opened: Dish 2000"))) << report.toStdString();
    for (int i : {10, 2000, 4500})
        EXPECT_TRUE(store.namedInDamageReport(i)) << i;
    for (int i : {0, 1999, 2001, 5999}) {
        EXPECT_FALSE(store.namedInDamageReport(i)) << i;
        EXPECT_EQ(store.isOwn(i), i % 2 == 1) << i;
        EXPECT_EQ(store.preparationOf(i), sampleRecipe("x").preparation) << i;
    }
    // Six records share the name "Twin"; the first is at index 7.
    EXPECT_EQ(store.findFirst("Twin"), 7);
    EXPECT_EQ(store.findFirst("Dish 5999"), 5999);
}

TEST(RecipeStoreSafety, OneEmptyLineAfterTheLastRecordIsNoDamage)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("A");
    for (const char *end : {"\r\n", "\n", "\r"}) {
        // The previous store is closed before the files are replaced, so the new open reads them
        // fresh.
        f.store.reset();
        f.dir.write("RezList.dat", indexOf({a}) + end);
        f.dir.write("Rezepte.dat", dataOf({a}));
        RecipeStore &store = f.open();
        EXPECT_TRUE(store.damageReport().isEmpty()) << store.damageReport().toStdString();
        EXPECT_EQ(store.recordCount(), 1);
        // A trailing empty line is no damage, so no copy is made.
        EXPECT_TRUE(theCopyIn(f.dir).isEmpty());
        // The next addition writes the file whole: the empty line does not end up between records.
        store.addRecipe(sampleRecipe("B"));
        EXPECT_EQ(f.dir.read("RezList.dat"),
                  indexOf({a}) + recordBytes(sampleRecipe("B"), dataOf({a}).size(), -1));
    }
}

TEST(RecipeStoreSafety, ADamagedIndexIsCopiedAsideOnceWhileItStaysTheSame)
{
    StoreFolder f;
    const NewRecipe a = sampleRecipe("A");
    // A record cut after two lines makes the index damaged on every open.
    f.dir.write("RezList.dat", indexOf({a}) + "C\r\nAnna\r\n");
    f.dir.write("Rezepte.dat", dataOf({a}));
    for (int start = 0; start < 3; ++start) {
        f.store.reset();
        RecipeStore &store = f.open();
        EXPECT_FALSE(store.damageReport().isEmpty());
        // theCopyIn finds a path only when exactly one copy exists, so each start must not add
        // another copy of the unchanged file.
        EXPECT_FALSE(theCopyIn(f.dir).isEmpty()) << "start " << start << ": exactly one copy";
    }
}
