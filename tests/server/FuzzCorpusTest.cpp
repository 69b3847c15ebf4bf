#include "common/Error.h"
#include "common/FileIO.h"
#include "server/UploadCheck.h"
#include "server/UploadMail.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QStringList filesIn(const QString &folder)
{
    const QDir dir(QStringLiteral(SAFFIN_SOURCE_DIR "/fuzz/server/") + folder);
    QStringList paths;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

QList<PackageRecipe> checkMail(const QByteArray &message)
{
    return checkUpload(readUploadMail(message, 2 << 20).archive, UploadLimits{});
}

} // namespace

// The fuzzers start from good uploads: each of them must pass, or the fuzzers explore only refusals.
TEST(FuzzCorpus, SeedsAreGoodUploads)
{
    const QStringList archives = filesIn(QStringLiteral("corpus/archive"));
    const QStringList mails = filesIn(QStringLiteral("corpus/mail"));
    ASSERT_FALSE(archives.isEmpty());
    ASSERT_EQ(archives.size(), mails.size());
    for (const QString &path : archives)
        EXPECT_FALSE(checkUpload(readWholeFile(path), UploadLimits{}).isEmpty()) << path.toStdString();
    for (const QString &path : mails)
        EXPECT_FALSE(checkMail(readWholeFile(path)).isEmpty()) << path.toStdString();
}

// Inputs the fuzzers once found a fault with: now each is refused (or taken) without one.
TEST(FuzzCorpus, FoundFaultsStayFixed)
{
    for (const QString &path : filesIn(QStringLiteral("regressions/archive"))) {
        try {
            checkUpload(readWholeFile(path), UploadLimits{});
        } catch (const Error &) {
        }
    }
    for (const QString &path : filesIn(QStringLiteral("regressions/mail"))) {
        try {
            checkMail(readWholeFile(path));
        } catch (const Error &) {
        }
    }
}
