/*
 * Tests the file helpers: atomic writes, reads, removal, and error texts that name the file.
 * writeFilesAtomically changes several files together, and on a full disk either all files change
 * or none do, including appends and offset writes. The file also covers LanguageTexts loading a
 * text table that falls back to built-in texts. Tests that need a nearly full file system skip
 * unless SmallDisk can mount one.
 */
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Returns the Error's text, or an empty string when f does not throw, so callers can check both
// "failed" and "named the file".
template <typename F> QString errorOf(F f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST(FileIO, WritesReadsAndRemoves)
{
    TempDataDir dir(false);
    const QString path = dir.file("a.dat");
    EXPECT_FALSE(readFileIfExists(path));
    // The explicit length of 7 keeps the embedded NUL, which must survive the round trip.
    writeFileAtomically(path, QByteArray("one\0two", 7));
    EXPECT_EQ(*readFileIfExists(path), QByteArray("one\0two", 7));
    writeFileAtomically(path, "x");
    EXPECT_EQ(readWholeFile(path), "x");
    // An empty write leaves an empty file, not a missing one.
    writeFileAtomically(path, "");
    EXPECT_EQ(readWholeFile(path), "");
    removeFileIfExists(path);
    EXPECT_FALSE(dir.exists("a.dat"));
    // Removing a file that is already gone is not an error.
    EXPECT_NO_THROW(removeFileIfExists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}); // no temporaries left
}

TEST(FileIO, FailuresNameTheFile)
{
    TempDataDir dir(false);
    // A folder named like the file makes the writes and reads below fail.
    QDir().mkdir(dir.file("Busy.dat"));
    // Error texts use native separators, so the expected name is converted the same way.
    const QString busy = QDir::toNativeSeparators(dir.file("Busy.dat"));
    EXPECT_TRUE(errorOf([&] { writeFileAtomically(dir.file("Busy.dat"), "x"); }).contains(busy));
    EXPECT_TRUE(errorOf([&] { writePlainFile(dir.file("Busy.dat"), "x"); }).contains(busy));
    EXPECT_TRUE(
        errorOf([&] { writeFileAtomically(dir.file("No/such/folder.dat"), "x"); }).contains("folder.dat"));
    EXPECT_TRUE(errorOf([&] { readWholeFile(dir.file("Missing.dat")); }).contains("Missing.dat"));
    EXPECT_TRUE(errorOf([&] { readFileIfExists(dir.file("Busy.dat")); }).contains(busy));
    QDir().mkpath(dir.file("Full/inside"));
    // A folder that still has contents cannot be removed, and the error names it.
    EXPECT_TRUE(errorOf([&] { removeFileIfExists(dir.file("Full")); }).contains("Full"));
}

TEST(FileIO, FilesReplacedTogetherChangeAllOrNone)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    writeFileAtomically(disk.file("a.dat"), "old a");
    writeFileAtomically(disk.file("b.dat"), "old b");
    const QByteArray big(600 * 1024, 'x');

    // Together they do not fit: the second fails, so the first is not replaced either.
    writeFileAtomically(disk.file("c.dat"), big);
    EXPECT_FALSE(
        errorOf([&] {
            writeFilesAtomically({{disk.file("a.dat"), {"new a"}}, {disk.file("b.dat"), {big, "b"}}});
        }).isEmpty());
    EXPECT_EQ(disk.read("a.dat"), "old a");
    EXPECT_EQ(disk.read("b.dat"), "old b");
    // No temporary whose name contains "saving" may remain after the failure.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).filter("saving"), QStringList{});

    removeFileIfExists(disk.file("c.dat"));
    // With c.dat gone both fit. Each file's pieces are joined, so "new " and "a" give "new a".
    writeFilesAtomically({{disk.file("a.dat"), {"new ", "a"}}, {disk.file("b.dat"), {big, "b"}}});
    EXPECT_EQ(disk.read("a.dat"), "new a");
    EXPECT_EQ(disk.read("b.dat"), big + "b");
}

TEST(FileIO, AppendsGrowFilesInPlaceWithTheReplacements)
{
    TempDataDir dir(false);
    writeFileAtomically(dir.file("log.dat"), "abc");
    writeFileAtomically(dir.file("list.dat"), "old");
    // kAtEnd appends, nullopt replaces the whole file, and a number writes at that offset. A
    // target file that does not exist is created.
    writeFilesAtomically({{dir.file("log.dat"), {"de", "f"}, FileContent::kAtEnd},
                          {dir.file("list.dat"), {"new"}, std::nullopt},
                          {dir.file("gap.dat"), {"Z"}, 3},
                          {dir.file("empty.dat"), {""}, 2},
                          {dir.file("made.dat"), {"first"}, FileContent::kAtEnd}});
    EXPECT_EQ(dir.read("log.dat"), "abcdef");
    EXPECT_EQ(dir.read("list.dat"), "new");
    EXPECT_EQ(dir.read("gap.dat"), QByteArray("\0\0\0Z", 4)); // the gap before the offset reads as zeros
    // Empty content at offset 2 still grows the new file to 2 zero bytes.
    EXPECT_EQ(dir.read("empty.dat"), QByteArray(2, '\0'));
    EXPECT_EQ(dir.read("made.dat"), "first");
}

// On a full disk a change whose last append finds no room takes back the appends made before it
// and removes a file it made, so every file is as it was.
TEST(FileIO, AFailedChangeTakesItsAppendsBack)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    // Ten bytes leave slack in the file's last block, so an append to it can succeed even on a
    // full disk.
    writeFileAtomically(disk.file("roomy.dat"), "ten bytes!");          // room left in its last page
    // Exactly 4096 bytes fill the block, so any append needs a new one and fails.
    writeFileAtomically(disk.file("tight.dat"), QByteArray(4096, 't')); // none
    disk.fill();
    const auto attempt = [&](const QList<FileContent> &files) {
        EXPECT_TRUE(errorOf([&] { writeFilesAtomically(files); }).contains("tight.dat"));
        EXPECT_EQ(disk.read("roomy.dat"), "ten bytes!");
        EXPECT_EQ(disk.read("tight.dat"), QByteArray(4096, 't'));
        // Only the three files from before may exist; new.dat, made by the failed change, must be
        // gone.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"filler", "roomy.dat", "tight.dat"}));
    };
    // The append to roomy.dat and the creation of new.dat both succeed before tight.dat fails, so
    // both must be undone.
    attempt({{disk.file("roomy.dat"), {"more"}, FileContent::kAtEnd},
             {disk.file("new.dat"), {}, FileContent::kAtEnd},
             {disk.file("tight.dat"), {"x"}, FileContent::kAtEnd}});
    // Writing at offset 100 stretches roomy.dat to 104 bytes, and that too must be taken back.
    attempt({{disk.file("roomy.dat"), {"more"}, 100}, {disk.file("tight.dat"), {"x"}, FileContent::kAtEnd}});
}

TEST(FileIO, PlainWriteReplacesTheFile)
{
    TempDataDir dir(false);
    writePlainFile(dir.file("page.htm"), "a longer first version");
    // The shorter second write must not keep the tail of the first.
    writePlainFile(dir.file("page.htm"), "short");
    EXPECT_EQ(dir.read("page.htm"), "short");
}

TEST(LanguageTexts, AShortFileFallsBackToTheBuiltInTexts)
{
    TempDataDir dir(false);
    // Three lines, the last without a line end; the leading UTF-8 byte-order mark is expected not
    // to become part of the first text.
    dir.write("Short.txt", "\xEF\xBB\xBFnull\r\neins\r\nzw\xC3\xB6lf");
    LanguageTexts texts;
    texts.load(dir.file("Short.txt"));
    EXPECT_EQ(texts.loadedCount(), 3);
    EXPECT_EQ(texts.text(0), "null");
    EXPECT_EQ(texts.text(2), QString::fromUtf8("zwölf"));
    ASSERT_GE(LanguageTexts::builtIn().size(), LanguageTexts::kCount);
    // Indexes past the loaded lines fall back to the built-in table, which holds at least kCount
    // texts.
    EXPECT_EQ(texts.text(3), LanguageTexts::builtIn().at(3));
    EXPECT_EQ(texts.text(128), LanguageTexts::builtIn().at(128));
    EXPECT_FALSE(texts.text(128).isEmpty());
    // Indexes outside every table give an empty string.
    EXPECT_EQ(texts.text(-1), QString());
    EXPECT_EQ(texts.text(100000), QString());
}

TEST(LanguageTexts, AFileThatCannotBeReadLeavesTheTable)
{
    TempDataDir dir(false);
    dir.write("Two.txt", "a\nb\n");
    LanguageTexts texts;
    texts.load(dir.file("Two.txt"));
    // The failed load throws and must leave the texts and path of the earlier load in place.
    EXPECT_THROW(texts.load(dir.file("Missing.txt")), Error);
    EXPECT_EQ(texts.text(1), "b");
    EXPECT_EQ(texts.loadedPath(), dir.file("Two.txt"));
}
