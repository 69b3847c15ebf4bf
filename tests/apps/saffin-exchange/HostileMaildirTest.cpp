#include "apps/saffin-exchange/ExchangeCommand.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "core/common/FileIO.h"
#include "tests/apps/saffin-exchange/KitFixture.h"
#include "tests/support/ProgramRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

ReviewState stateOf(const KitFolder &kit)
{
    return ReviewState::load(kit.file(QStringLiteral("private/review.json")));
}

// "saffin-exchange receive" as the mail server's cron job runs it, held to a gigabyte of memory.
ProgramRun receive(const KitFolder &kit)
{
    return runProgram(QStringLiteral(SAFFIN_EXCHANGE_PROGRAM),
                      {QStringLiteral("receive"), kit.exchange(), kit.maildir()}, {}, [] {
                          const rlimit memory{1ull << 30, 1ull << 30};
                          setrlimit(RLIMIT_AS, &memory);
                      });
}

class HostileMaildir : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(kit.run(QStringLiteral("init")), ExitOk) << kit.err.toStdString(); }
    KitFolder kit;
};

// Millions of empty parts in a message of an upload's size: refused before they are built, and the
// good upload behind it is received in the same run.
TEST_F(HostileMaildir, AMessageOfCountlessPartsIsSetAsideAndTheNextOneReceived)
{
    const QByteArray parts = "From: <a@b.invalid>\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"x\"\r\n\r\n" +
                             QByteArray("--x\r\n\r\n").repeated(2'500'000) + "--x--\r\n";
    kit.deliver(QStringLiteral("1.parts"), parts);
    kit.deliver(QStringLiteral("2.good"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    const ProgramRun run = receive(kit);
    ASSERT_EQ(run.exitCode, ExitOk) << run.err.toStdString();
    const ReviewState state = stateOf(kit);
    ASSERT_EQ(state.setAside.size(), 1);
    EXPECT_EQ(state.setAside[0].message, QStringLiteral("1.parts"));
    EXPECT_EQ(state.setAside[0].reason,
              QStringLiteral("The message has more than 32 parts; an upload has two."));
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
}

// A run that ended while reading a message left its name behind: the next run sets that message
// aside unread and goes on, and later runs never meet it again.
TEST_F(HostileMaildir, AMessageThatEndedARunIsSetAsideNotRetried)
{
    kit.deliver(QStringLiteral("1.fatal"), uploadMail(uploadOf({sampleRecipe("Kartoffelsalat")})));
    kit.deliver(QStringLiteral("2.good"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    writeFileAtomically(kit.file(QStringLiteral("private/reading")), "1.fatal");
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();
    ReviewState state = stateOf(kit);
    ASSERT_EQ(state.setAside.size(), 1);
    EXPECT_EQ(state.setAside[0].reason,
              QStringLiteral("An earlier run ended while reading this message; it is set aside unread."));
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(QFile::exists(kit.file(QStringLiteral("private/reading"))));

    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();
    EXPECT_TRUE(kit.out.contains(QStringLiteral("No new mail"))) << kit.out.toStdString();
    EXPECT_EQ(stateOf(kit).setAside.size(), 1);
}

// A link in new/ is not followed (what it names is never copied), and a FIFO does not hold the run:
// both are set aside with their reason, and the upload beside them is received.
TEST_F(HostileMaildir, OnlyRegularFilesAreReadAndLinksAreNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath(QStringLiteral("passwd"));
    writeFileAtomically(secret, "root:x:0:0:secret\n");
    ASSERT_TRUE(QFile::link(secret, kit.maildir() + QStringLiteral("/new/1.link")));
    ASSERT_EQ(mkfifo(QFile::encodeName(kit.maildir() + QStringLiteral("/new/2.fifo")).constData(), 0600), 0);
    kit.deliver(QStringLiteral("3.good"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));

    const ProgramRun run = receive(kit);
    ASSERT_EQ(run.exitCode, ExitOk) << run.err.toStdString();
    const ReviewState state = stateOf(kit);
    ASSERT_EQ(state.setAside.size(), 2);
    EXPECT_TRUE(state.setAside[0].reason.contains(QStringLiteral("is a link and is not read")))
        << state.setAside[0].reason.toStdString();
    EXPECT_TRUE(state.setAside[1].reason.contains(QStringLiteral("is not a regular file")))
        << state.setAside[1].reason.toStdString();
    for (const char *key : {"1.link", "2.fifo"}) {
        const QString kept = kit.file(QStringLiteral("private/set-aside/") + QLatin1String(key));
        EXPECT_FALSE(QFileInfo(kept).isSymLink()) << key;
        EXPECT_FALSE(readWholeFile(kept).contains("secret")) << key;
    }
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
}

} // namespace
