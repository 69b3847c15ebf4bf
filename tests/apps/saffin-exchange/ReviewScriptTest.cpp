/*
 * Runs the saffin-exchange program and the exchange-review.sh script as separate processes, with
 * SAFFIN_EXCHANGE pointing the script at the built program. The tests check exit codes and which
 * stream carries help and errors, and that a held folder lock turns publish away. They also check
 * that the script receives, accepts and publishes mailed uploads, changes nothing on a second run,
 * and refuses a single folder argument.
 */
#include "apps/saffin-exchange/ExchangeCommand.h"
#include "apps/saffin-exchange/ExchangeFolder.h"
#include "core/common/FileIO.h"
#include "core/common/TextLines.h"
#include "tests/apps/saffin-exchange/KitFixture.h"
#include "tests/support/ProgramRun.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs a program with the kit the review script uses.
ProgramRun runScript(const QString &program, const QStringList &arguments)
{
    return runProgram(program, arguments,
                      {{QStringLiteral("SAFFIN_EXCHANGE"), QStringLiteral(SAFFIN_EXCHANGE_PROGRAM)}});
}

ProgramRun kit(const QStringList &arguments)
{
    return runScript(QStringLiteral(SAFFIN_EXCHANGE_PROGRAM), arguments);
}

} // namespace

TEST(ExchangeProgram, ExitCodesAndStreams)
{
    const ProgramRun help = kit({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, ExitOk);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: saffin-exchange")));

    // An unknown command must fail with ExitUsage and write only to the error stream.
    const ProgramRun wrong = kit({QStringLiteral("bake"), QStringLiteral("/tmp")});
    EXPECT_EQ(wrong.exitCode, ExitUsage);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Unknown command \"bake\"")));

    KitFolder folder;
    ASSERT_EQ(kit({QStringLiteral("init"), folder.exchange()}).exitCode, ExitOk);
    {
        // The lock lives only in this block, and once it is released the same publish succeeds.
        const FolderLock held(folder.file(QStringLiteral("private/lock")));
        const ProgramRun locked = kit({QStringLiteral("publish"), folder.exchange()});
        EXPECT_EQ(locked.exitCode, ExitFolderLocked);
        EXPECT_TRUE(locked.err.contains(QStringLiteral("in use")));
    }
    EXPECT_EQ(kit({QStringLiteral("publish"), folder.exchange()}).exitCode, ExitOk);
}

TEST(ExchangeProgram, TheReviewScriptReceivesAcceptsAndPublishes)
{
    KitFolder folder;
    folder.deliver(
        QStringLiteral("1.M1.host"),
        uploadMail(uploadOf({sampleRecipe("Bratkartoffeln"), sampleRecipe("Kartoffelsalat", false)})));
    folder.deliver(QStringLiteral("2.M2.host"), plainMail("Where is my recipe?"));
    const QString script = QStringLiteral(SAFFIN_SOURCE_DIR "/scripts/exchange-review.sh");

    const ProgramRun first = runScript(script, {folder.exchange(), folder.maildir()});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("2.M2.host: set aside: The message has no attachment")));
    EXPECT_TRUE(first.out.contains(QStringLiteral("Recipe 2 published as package 2.")));
    const QList<QByteArray> catalogue =
        splitLines(readWholeFile(folder.file(QStringLiteral("Saffin/Rezepte.txt"))));
    ASSERT_EQ(catalogue.size(), 12);
    EXPECT_EQ(catalogue[1], "Bratkartoffeln");
    EXPECT_EQ(catalogue[7], "Kartoffelsalat");

    const auto published = folder.publishedFiles();
    const ProgramRun again = runScript(script, {folder.exchange(), folder.maildir()});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("No recipe is waiting for review.")));
    // Both bytes and modification times must match, so the second run rewrote no published file.
    EXPECT_EQ(folder.publishedFiles(), published);
}

TEST(ExchangeProgram, TheReviewScriptRefusesASingleFolder)
{
    KitFolder folder;
    const ProgramRun one =
        runScript(QStringLiteral(SAFFIN_SOURCE_DIR "/scripts/exchange-review.sh"), {folder.exchange()});
    EXPECT_EQ(one.exitCode, ExitUsage);
    EXPECT_TRUE(one.err.startsWith(QStringLiteral("Usage: "))) << one.err.toStdString();
    // A usage error must leave the file system untouched, so the exchange folder is not created.
    EXPECT_FALSE(QFileInfo::exists(folder.exchange()));
}
