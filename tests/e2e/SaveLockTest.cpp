// Two games on one save folder: the second must refuse to start rather than
// write over the first one's progress from its own caches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/SaveFolderLock.h"
#include "support/TempFolder.h"

extern char** environ;

namespace bellhop {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveLockTest : public ::testing::Test {
protected:
    fs::path SaveFolder() const { return scratch_.Root() / "save"; }
    fs::path ErrFile() const { return scratch_.Root() / "stderr.txt"; }

    // The game, headless on the test's save folder; stderr goes to ErrFile.
    pid_t Start(std::vector<std::string> arguments) const {
        std::vector<std::string> all{BELLHOP_BINARY, "--headless", "--save", SaveFolder().string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, ErrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The exit code of a run of a few frames; -1 when it did not exit normally.
    int RunFrames() const {
        const pid_t pid = Start({"--frames", "2"});
        if (pid < 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    test::TempFolder scratch_;
};

TEST_F(SaveLockTest, ASecondGameOnAHeldFolderSaysSoAndExitsWithoutTouchingTheSave) {
    {
        SaveFolderLock held(SaveFolder());  // this test process is the other game
        ASSERT_TRUE(held.Held()) << held.Problem();
        EXPECT_EQ(RunFrames(), 1);
        const std::string err = ReadAll(ErrFile());
        EXPECT_NE(err.find("in use"), std::string::npos) << err;
        EXPECT_NE(err.find(SaveFolder().string()), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(SaveFolder() / "save.db")) << "the refused game opened the save";
    }
    EXPECT_EQ(RunFrames(), 0) << ReadAll(ErrFile());
    EXPECT_TRUE(fs::exists(SaveFolder() / "save.db"));
}

TEST_F(SaveLockTest, AGameKilledWhileRunningLeavesTheFolderFree) {
    const pid_t game = Start({});  // runs until it is killed
    ASSERT_GT(game, 0);
    // The game writes its process id into the lock file once it holds the lock.
    const fs::path lockFile = SaveFolder() / std::string(SaveFolderLock::FileName);
    const std::string expected = std::to_string(game) + "\n";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool locked = false;
    while (!(locked = ReadAll(lockFile) == expected) && std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) break;  // ended early: reported below
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!locked) kill(game, SIGKILL);
    ASSERT_TRUE(locked) << "the game never took the lock: " << ReadAll(ErrFile());
    EXPECT_EQ(SaveFolderLock(SaveFolder()).GetStatus(), SaveFolderLock::Status::InUse);

    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(RunFrames(), 0) << ReadAll(ErrFile());
}

}  // namespace
}  // namespace bellhop
