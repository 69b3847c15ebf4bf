/*
 * Replays the inputs under the source tree's fuzz/ folder through the same three entry points the
 * fuzz targets drive: a raw upload archive, a whole upload mail, and a records input that filesOf
 * splits into index and data. Each seed under corpus/ must yield at least one recipe. Each input
 * under regressions/ only has to finish, and an Error counts as an ordinary refusal.
 */
#include "apps/saffin-exchange/UploadArchive.h"
#include "apps/saffin-exchange/UploadCheck.h"
#include "apps/saffin-exchange/UploadMail.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QStringList filesIn(const QString &folder)
{
    // Names are sorted so failures are reported in a stable order, and QDir::Files skips
    // subfolders.
    const QDir dir(QStringLiteral(SAFFIN_SOURCE_DIR "/fuzz/") + folder);
    QStringList paths;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

QList<PackageRecipe> checkMail(const QByteArray &message)
{
    // The mail is parsed first and only its archive is checked, so a mail seed passes only when
    // both steps succeed.
    return checkUpload(readUploadMail(message, 2 << 20).archive, UploadLimits{});
}

// The records target's input: 4 bytes little-endian index length, the index, the data.
UploadFiles filesOf(const QByteArray &input)
{
    // Four zero bytes are appended so that a header shorter than four bytes reads as length 0. A
    // 2-byte input gives indexSize = min(0, …) = 0 and two empty parts. The top byte is widened
    // before the shift by 24 so that values of 0x80 and up stay clear of an int's sign bit.
    const QByteArray header = input.first(std::min<qsizetype>(4, input.size())) + QByteArray(4, '\0');
    const qsizetype indexSize =
        std::min<qsizetype>(std::max<qsizetype>(input.size() - 4, 0),
                            uchar(header[0]) | uchar(header[1]) << 8 | uchar(header[2]) << 16 |
                                qsizetype(uchar(header[3])) << 24);
    // A declared length larger than what follows is cut down to the rest. For example, 05 00 00 00
    // followed by 10 bytes gives a 5-byte index and 5 bytes of data.
    return {input.mid(4, indexSize), input.mid(4 + indexSize)};
}

} // namespace

// The fuzzers start from good uploads: each of them must pass, or the fuzzers explore only refusals.
TEST(FuzzCorpus, SeedsAreGoodUploads)
{
    const QStringList archives = filesIn(QStringLiteral("corpus/server_archive"));
    const QStringList mails = filesIn(QStringLiteral("corpus/server_mail"));
    ASSERT_FALSE(archives.isEmpty());
    ASSERT_EQ(archives.size(), mails.size());
    for (const QString &path : archives)
        EXPECT_FALSE(checkUpload(readWholeFile(path), UploadLimits{}).isEmpty()) << path.toStdString();
    for (const QString &path : mails)
        EXPECT_FALSE(checkMail(readWholeFile(path)).isEmpty()) << path.toStdString();
    for (const QString &path : filesIn(QStringLiteral("corpus/server_records")))
        EXPECT_FALSE(checkUploadFiles(filesOf(readWholeFile(path)), UploadLimits{}).isEmpty())
            << path.toStdString();
}

// Inputs the fuzzers once found a fault with: now each is refused (or taken) without one.
TEST(FuzzCorpus, FoundFaultsStayFixed)
{
    for (const QString &path : filesIn(QStringLiteral("regressions/server_archive"))) {
        // Only Error is caught, so any other exception or a crash fails the test; whether the
        // input is taken is not checked.
        try {
            checkUpload(readWholeFile(path), UploadLimits{});
        } catch (const Error &) {
        }
    }
    for (const QString &path : filesIn(QStringLiteral("regressions/server_records"))) {
        try {
            checkUploadFiles(filesOf(readWholeFile(path)), UploadLimits{});
        } catch (const Error &) {
        }
    }
    for (const QString &path : filesIn(QStringLiteral("regressions/server_mail"))) {
        try {
            checkMail(readWholeFile(path));
        } catch (const Error &) {
        }
    }
}
