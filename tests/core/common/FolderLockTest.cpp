/*
 * Tests FolderLock on a lock file. The file is created when missing, unless ExistingOnly is given.
 * Only one FolderLock holds it at a time, both within this process and across processes, and
 * moving a lock keeps it held. The cross-process checks fork a child that tries the lock and
 * reports its state through the exit code.
 */
#include "core/common/FolderLock.h"
#include "tests/support/TempDataDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a child process finds when it tries the lock, as its exit code: the state's number.
FolderLock::State stateInChild(const QString &lockFile)
{
    // Only the child, which gets 0 from fork, takes the lock. The parent already holds it or not,
    // as each test requires.
    const pid_t child = ::fork();
    if (child == 0) {
        const FolderLock lock(lockFile);
        ::_exit(int(lock.state()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS turns the status from waitpid back into the child's exit code.
    return FolderLock::State(WEXITSTATUS(status));
}

} // namespace

TEST(FolderLock, OneHolderAtATimeInThisProcess)
{
    TempDataDir dir(false);
    const QString file = dir.file("lock");
    FolderLock first(file);
    EXPECT_EQ(first.state(), FolderLock::State::Held);
    EXPECT_TRUE(QFileInfo::exists(file)); // created when missing

    const FolderLock second(file);
    // A second lock on the same file in the same process is refused, not shared.
    EXPECT_EQ(second.state(), FolderLock::State::HeldElsewhere);
    EXPECT_FALSE(second.held());

    first.release();
    EXPECT_EQ(first.state(), FolderLock::State::None);
    // After the release, a fresh lock on the same file gets it.
    EXPECT_TRUE(FolderLock(file).held());
}

TEST(FolderLock, AnotherProcessIsKeptOutUntilTheLockEnds)
{
    TempDataDir dir(false);
    const QString file = dir.file("Rezepte.dat");
    {
        const FolderLock held(file);
        ASSERT_TRUE(held.held());
        // While this scope holds the lock, a child process is kept out.
        EXPECT_EQ(stateInChild(file), FolderLock::State::HeldElsewhere);
    }
    // The lock ended with its scope, so the child now gets it.
    EXPECT_EQ(stateInChild(file), FolderLock::State::Held);
}

TEST(FolderLock, AMovedLockStaysHeld)
{
    TempDataDir dir(false);
    const QString file = dir.file("lock");
    // A default-built lock holds nothing.
    FolderLock moved;
    EXPECT_EQ(moved.state(), FolderLock::State::None);
    moved = FolderLock(file);
    EXPECT_TRUE(moved.held());
    const FolderLock taken(std::move(moved));
    EXPECT_TRUE(taken.held());
    // The moved-to lock still holds the file, so a new one is refused.
    EXPECT_EQ(FolderLock(file).state(), FolderLock::State::HeldElsewhere);
}

TEST(FolderLock, ExistingOnlyNeverCreatesTheFile)
{
    TempDataDir dir(false);
    const FolderLock lock(dir.file("missing"), FolderLock::Opening::ExistingOnly);
    EXPECT_EQ(lock.state(), FolderLock::State::OpenFailed);
    EXPECT_FALSE(lock.errorText().isEmpty());
    // With ExistingOnly, a missing file is reported as OpenFailed with a reason, and it is not
    // created.
    EXPECT_FALSE(dir.exists("missing"));

    // Even the default opening fails when the folder itself is missing.
    const FolderLock inMissingFolder(dir.file("no/such/folder/lock"));
    EXPECT_EQ(inMissingFolder.state(), FolderLock::State::OpenFailed);
}
