/*
 * Writes a small archive with ZipWriter and reads it back with ZipReader, both from the file and
 * from memory. It then checks how damaged archives, failed writes and size limits are reported.
 * Written builds a fresh archive in its own temporary folder for each test. readWhole turns a
 * streamed entry into bytes, and errorOf turns a thrown Error into its text. The reading tests
 * rely on the text file being written first and the zeros second, and on the zeros packing far
 * below their size.
 */
#include "core/common/ZipArchive.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs the code and returns the Error's text, or an empty string when nothing is thrown.
// Exceptions of any other type pass through to the test.
QString errorOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const Error &error) {
        return error.text();
    }
    return QString();
}

// An archive of a file and bytes, written the way the program writes its archives.
struct Written {
    // dir must be declared before path because members are initialised in declaration order and
    // path is built from dir. The folder and all it holds go away with the Written object.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.zip"));
    QByteArray text = "Soup\r\nSalt, water\r\n";
    // Two megabytes of zero bytes, so that the deflated entry is far smaller than its declared
    // size.
    QByteArray zeros = QByteArray(2 * 1024 * 1024, '\0');

    Written()
    {
        // addFile takes a path on disk, so the text file is written first. addBytes takes the
        // zeros directly.
        writeFileAtomically(dir.filePath(QStringLiteral("RezList.dat")), text);
        ZipWriter zip(path);
        EXPECT_TRUE(zip.isOpen()) << zip.failure().toStdString();
        EXPECT_TRUE(zip.addFile("RezList.dat", dir.filePath(QStringLiteral("RezList.dat"))));
        EXPECT_TRUE(zip.addBytes("zeros.bin", zeros, 1));
        // close's result is checked, and the failure text is shown when it is false.
        EXPECT_TRUE(zip.close()) << zip.failure().toStdString();
    }
};

// Gathers the pieces handed to the callback into one array. The entry's name is passed along and
// is the name that appears in read errors, as the damaged-entry check below shows.
QByteArray readWhole(const ZipReader &zip, const ZipEntry &entry)
{
    QByteArray bytes;
    zip.readDeclared(entry, QString::fromUtf8(entry.name),
                     [&bytes](QByteArrayView piece) { bytes.append(piece); });
    return bytes;
}

TEST(ZipArchive, WhatIsWrittenReadsBackFromFileAndMemory)
{
    Written w;
    const QByteArray archive = readWholeFile(w.path);
    // The same checks run once on the file and once on its bytes in memory, so both constructors
    // must list and read the same entries.
    for (const bool fromMemory : {false, true}) {
        const std::unique_ptr<ZipReader> zip =
            fromMemory
                ? std::make_unique<ZipReader>(QByteArrayView(archive), QStringLiteral("The file"), true)
                : std::make_unique<ZipReader>(w.path, QStringLiteral("The file"), true);
        ASSERT_EQ(zip->entryCount(), 2);
        const ZipEntry text = zip->entry(0), zeros = zip->entry(1);
        EXPECT_EQ(text.name, "RezList.dat");
        EXPECT_EQ(text.size, quint64(w.text.size()));
        EXPECT_EQ(zip->entryName(1), "zeros.bin");
        EXPECT_TRUE(zeros.storedOrDeflated);
        EXPECT_FALSE(zeros.encrypted);
        // Two megabytes of zeros must pack to under one percent of their size, which holds only if
        // the entry was deflated.
        EXPECT_LT(zeros.packedSize, zeros.size / 100);
        EXPECT_EQ(readWhole(*zip, text), w.text);
        EXPECT_EQ(readWhole(*zip, zeros), w.zeros);
    }
}

TEST(ZipArchive, DamagedArchivesAndMissingFilesAreToldWithTheirName)
{
    Written w;
    const QByteArray archive = readWholeFile(w.path);
    // Three damaged forms: the end cut off, the start cut off, and a two-byte stub. Each must fail
    // while the reader is being built, with the caller's name at the front of the message.
    for (const QByteArray &damaged :
         {archive.first(archive.size() - 10), archive.sliced(10), QByteArray("PK")}) {
        const QString told =
            errorOf([&] { ZipReader(QByteArrayView(damaged), QStringLiteral("The attachment"), true); });
        EXPECT_TRUE(told.startsWith(QStringLiteral("The attachment is not a readable zip archive: ")))
            << told.toStdString();
    }
    // A flipped byte inside the packed zeros: the directory is whole, the entry is not.
    QByteArray flipped = archive;
    // The packed size is taken from a reader on the intact file.
    const qsizetype packed = qsizetype(ZipReader(w.path, QString(), true).entry(1).packedSize);
    // The offset lands in the middle of the packed zeros: the first place the name appears, past
    // its nine bytes, then half the packed length further on.
    const qsizetype inside = archive.indexOf("zeros.bin") + 9 + packed / 2;
    // XOR with 0x55 changes the byte whatever its value, so the packed data no longer inflates as
    // written.
    flipped[inside] = char(flipped[inside] ^ 0x55);
    const ZipReader zip(QByteArrayView(flipped), QStringLiteral("The file"), false);
    // The directory is untouched, so the damage only shows while reading the entry, and the
    // message names that entry.
    const QString told = errorOf([&] { readWhole(zip, zip.entry(1)); });
    EXPECT_TRUE(told.startsWith(QStringLiteral("The archive entry \"zeros.bin\""))) << told.toStdString();

    // The folder does not exist, so the writer may fail on open or only on close. Either way a
    // failure text must be left.
    ZipWriter nowhere(w.dir.filePath(QStringLiteral("missing/b.zip")));
    if (nowhere.isOpen()) {
        EXPECT_TRUE(nowhere.addBytes("a", "a"));
        EXPECT_FALSE(nowhere.close());
    }
    EXPECT_FALSE(nowhere.failure().isEmpty());
    ZipWriter writer(w.dir.filePath(QStringLiteral("c.zip")));
    // Because of the &&, close runs only if addFile succeeded. A missing source file must
    // therefore fail in one of the two and leave a failure text.
    EXPECT_FALSE(writer.addFile("x", w.dir.filePath(QStringLiteral("no such file"))) && writer.close());
    EXPECT_FALSE(writer.failure().isEmpty());
}

TEST(ZipArchive, BoundsAreKeptBeforeAndWhileInflating)
{
    Written w;
    const ZipReader zip(w.path, QStringLiteral("The file"), true);
    const ZipEntry zeros = zip.entry(1);
    // The message pattern checkEntry uses for an entry packed too tightly. As the later check
    // shows, %1 becomes the quoted entry name.
    const QString bomb = QStringLiteral("\"%1\" is packed %2 to 1.");
    EXPECT_EQ(errorOf([&] {
                  // The limits allow exactly the declared size and the packing stays within them,
                  // so nothing is thrown.
                  checkEntry(zeros, QStringLiteral("zeros.bin"), {qint64(zeros.size), 1024, 5000, bomb});
              }),
              QString());
    EXPECT_TRUE(
        errorOf([&] {
            // One byte under the declared size is refused, and the message states both numbers:
            // 2097152, the two megabytes, against 2097151.
            checkEntry(zeros, QStringLiteral("zeros.bin"), {qint64(zeros.size) - 1, 1024, 5000, bomb});
        }).contains(QStringLiteral("declares 2097152 bytes, more than the 2097151 allowed")));
    EXPECT_TRUE(errorOf([&] {
                    // Only the third limit differs from the first call, and now the packing check
                    // fails.
                    checkEntry(zeros, QStringLiteral("zeros.bin"), {qint64(zeros.size), 1024, 100, bomb});
                }).startsWith(QStringLiteral("\"zeros.bin\" is packed ")));
    // Below the floor an entry may be packed as tightly as it likes.
    EXPECT_EQ(errorOf([&] {
                  checkEntry(zeros, QStringLiteral("zeros.bin"),
                             {qint64(zeros.size), qint64(zeros.size), 100, bomb});
              }),
              QString());

    // Reading stops one byte past the bound, and nothing past it is handed on.
    for (const qint64 bound : {qint64(0), qint64(1000), qint64(64 * 1024), qint64(zeros.size) - 1}) {
        // Counts only the bytes that are handed on. The returned status tells whether the bound
        // was passed.
        qint64 taken = 0;
        QString reason;
        // Every bound from zero up to one byte short of the size must end in PastBound.
        EXPECT_EQ(zip.read(
                      1, bound, [&taken](QByteArrayView piece) { taken += piece.size(); }, &reason),
                  ZipReader::Read::PastBound)
            << bound;
        EXPECT_LE(taken, bound);
    }
    QString reason;
    // With the bound equal to the size, the whole entry is read and Whole is returned.
    EXPECT_EQ(zip.read(
                  1, qint64(zeros.size), [](QByteArrayView) {}, &reason),
              ZipReader::Read::Whole);
}

} // namespace
