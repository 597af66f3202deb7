/*
 * Checks that a save folder has one lock holder at a time, within a process and between processes,
 * and that the lock ends with release, destruction or the holder's death. Status tells a folder in
 * use from one where no lock can be made, and Problem explains a refusal. The last test runs real
 * processes, a forked holder and a spawned child, and has to kill and reap both.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/SaveFolderLock.h"
#include "support/TempFolder.h"

extern char** environ;

namespace bellhop {
namespace {

namespace fs = std::filesystem;
using Status = SaveFolderLock::Status;

TEST(SaveFolderLock, OneHolderAtATimeUntilItLetsGo) {
    test::TempFolder temp;
    const fs::path folder = temp.Root() / "save";
    // An optional lets reset run the destructor in the middle of the test.
    std::optional<SaveFolderLock> first(std::in_place, folder);
    ASSERT_EQ(first->GetStatus(), Status::Held) << first->Problem();
    EXPECT_TRUE(fs::is_directory(folder));

    {
        // Another lock in the same process is refused too: the lock is the open file's.
        SaveFolderLock second(folder);
        EXPECT_EQ(second.GetStatus(), Status::InUse);
        EXPECT_NE(second.Problem().find(folder.string()), std::string::npos) << second.Problem();
        EXPECT_NE(second.Problem().find("process " + std::to_string(getpid())), std::string::npos) << second.Problem();
    }
    {
        // A refused lock takes nothing away from the holder.
        SaveFolderLock again(folder);
        // The lock named second is destroyed by now, so this also shows that its destructor did
        // not unlock what first holds.
        EXPECT_EQ(again.GetStatus(), Status::InUse);
    }

    first->Release();
    EXPECT_EQ(first->GetStatus(), Status::Released);
    EXPECT_TRUE(fs::exists(folder / std::string(SaveFolderLock::FileName))) << "the file stays, unlocked";
    {
        SaveFolderLock third(folder);
        EXPECT_EQ(third.GetStatus(), Status::Held) << third.Problem();
    }
    first.reset();
    SaveFolderLock afterScope(folder);
    EXPECT_EQ(afterScope.GetStatus(), Status::Held) << "the destructor let go";
}

TEST(SaveFolderLock, AFolderThatCannotHoldALockIsNotInUse) {
    test::TempFolder temp;
    const fs::path blocker = temp.WriteFile("blocker", "a file, not a folder");
    const fs::path linked = temp.Root() / "linked";
    fs::create_directories(linked);
    fs::create_symlink(temp.WriteFile("elsewhere.txt", "not to be touched"),
                       linked / std::string(SaveFolderLock::FileName));
    // The first folder cannot be created because its parent is a file; the second exists, but a
    // symbolic link already has the lock file's name.
    for (const fs::path& folder : {blocker / "save", linked}) {
        SCOPED_TRACE(folder.string());
        SaveFolderLock lock(folder);
        EXPECT_EQ(lock.GetStatus(), Status::Unavailable);
        EXPECT_FALSE(lock.Problem().empty());
    }
    std::ifstream in(temp.Root() / "elsewhere.txt");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "not to be touched") << "a lock file that is a link is never followed";
}

// The kernel owns the lock: a holder killed outright leaves nothing behind,
// and a program the holder started does not inherit it.
TEST(SaveFolderLock, AKilledHolderLeavesNoStaleLockAndChildrenDoNotInheritIt) {
    test::TempFolder temp;
    const fs::path folder = temp.Root() / "save";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        SaveFolderLock lock(folder);
        const char byte = lock.Held() ? 'y' : 'n';
        // The byte tells the parent that the lock attempt is over, so the parent does not race it.
        // _exit skips the exit handlers copied from the test program.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();  // only the kill ends it
    }
    // If the parent kept this end open, its read would block forever when the child died before
    // writing.
    close(ready[1]);
    char byte = 0;
    const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    {
        SaveFolderLock refused(folder);
        EXPECT_EQ(refused.GetStatus(), Status::InUse);
        EXPECT_NE(refused.Problem().find("process " + std::to_string(holder)), std::string::npos) << refused.Problem();
    }
    kill(holder, SIGKILL);
    int status = 0;
    // Reaping the holder makes sure it is gone, and its files closed, before the folder is locked
    // again.
    waitpid(holder, &status, 0);
    // Checked only after the kill, because a failed ASSERT returns at once and would leave the
    // child paused forever.
    ASSERT_EQ(got, 1);
    ASSERT_EQ(byte, 'y') << "the child could not lock";

    std::optional<SaveFolderLock> mine(std::in_place, folder);
    ASSERT_EQ(mine->GetStatus(), Status::Held) << mine->Problem();
    // A long-lived child started while we hold the lock.
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "300";
    char* argv[] = {sleepPath, seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0);
    // The child is still sleeping here, so if it had inherited the open lock file, the lock could
    // outlive this reset.
    mine.reset();
    {
        SaveFolderLock next(folder);
        EXPECT_EQ(next.GetStatus(), Status::Held) << "the child kept the lock: " << next.Problem();
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

}  // namespace
}  // namespace bellhop
