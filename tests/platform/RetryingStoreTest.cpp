#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Log.h"
#include "platform/RetryingStore.h"
#include "platform/SqliteStore.h"
#include "support/FailingStore.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

namespace fs = std::filesystem;

// The disk fills up mid-session and frees again: nothing written meanwhile is lost, and what
// failed as one batch reaches the file as one.
TEST(RetryingStore, ValuesThatCouldNotBeSavedWaitAndGoTogetherOnceThereIsRoom) {
    test::FailingStore* disk = nullptr;
    RetryingStore store([&disk]() -> std::unique_ptr<KeyValueStore> {
        auto made = std::make_unique<test::FailingStore>();
        disk = made.get();
        return made;
    });
    ASSERT_NE(disk, nullptr);
    ASSERT_TRUE(store.SetInt("Coins", 27));
    EXPECT_FALSE(store.Failing());

    disk->SetFull(true);
    store.BeginBatch();
    store.SetInt("Coins", 251);
    store.SetString("Hotel-1", "level 3");
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_TRUE(store.Failing());
    // The session goes on with what it wrote; the file keeps what it had.
    EXPECT_EQ(store.GetInt("Coins", 0), 251);
    EXPECT_EQ(store.GetString("Hotel-1", ""), "level 3");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Coins", "Hotel-1"}));
    EXPECT_EQ(disk->inner.GetInt("Coins", 0), 27);
    EXPECT_FALSE(disk->inner.HasKey("Hotel-1"));
    EXPECT_FALSE(store.SetInt("Lives", 5));

    // Room again, but only for one write: the next try fails whole, not in part.
    disk->writesLeft = 1;
    EXPECT_FALSE(store.SetInt("Gems", 30));
    EXPECT_EQ(disk->inner.GetInt("Coins", 0), 27);
    EXPECT_EQ(disk->inner.Keys(), std::vector<std::string>{"Coins"});

    disk->SetFull(false);
    const int commitsBefore = disk->commits;
    store.Checkpoint();  // the game pausing or quitting
    EXPECT_FALSE(store.Failing());
    EXPECT_EQ(disk->commits, commitsBefore + 1) << "everything pending in one batch";
    EXPECT_EQ(disk->inner.GetInt("Coins", 0), 251);
    EXPECT_EQ(disk->inner.GetString("Hotel-1", ""), "level 3");
    EXPECT_EQ(disk->inner.GetInt("Lives", 0), 5);
    EXPECT_EQ(disk->inner.GetInt("Gems", 0), 30);
}

// A save folder that cannot be made at first (a file stands where it should be): the session
// keeps its values, and once the folder can be made the next write opens the save and brings them.
TEST(RetryingStore, ASaveThatCannotBeOpenedIsOpenedOnALaterWrite) {
    test::TempFolder root;
    const fs::path blocker = root.WriteFile("profile", "a file where the folder goes");
    const fs::path folder = blocker / "bellhop";
    std::unique_ptr<RetryingStore> store;
    {
        LogCapture quiet;
        store = std::make_unique<RetryingStore>(
            [folder]() -> std::unique_ptr<KeyValueStore> { return SqliteStore::Open(folder); });
        EXPECT_FALSE(store->Opened());
        EXPECT_TRUE(store->Failing());
        EXPECT_FALSE(store->SetInt("Coins", 251));
        EXPECT_FALSE(store->SetString("Hotel-1", "level 3"));
    }
    EXPECT_EQ(store->GetInt("Coins", 0), 251);
    EXPECT_TRUE(store->HasKey("Hotel-1"));

    fs::remove(blocker);
    EXPECT_TRUE(store->SetInt("Gems", 30));
    EXPECT_TRUE(store->Opened());
    EXPECT_FALSE(store->Failing());
    store.reset();

    auto reopened = SqliteStore::Open(folder);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins", 0), 251);
    EXPECT_EQ(reopened->GetString("Hotel-1", ""), "level 3");
    EXPECT_EQ(reopened->GetInt("Gems", 0), 30);
}

// A read-only save folder: the save cannot be opened for writing until the folder is writable.
TEST(RetryingStore, AReadOnlyFolderIsRetriedWhenTheGamePauses) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder root;
    const fs::path folder = root.Root() / "save";
    fs::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    std::unique_ptr<RetryingStore> store;
    {
        LogCapture quiet;
        store = std::make_unique<RetryingStore>(
            [folder]() -> std::unique_ptr<KeyValueStore> { return SqliteStore::Open(folder); });
        EXPECT_FALSE(store->Opened());
        EXPECT_FALSE(store->SetInt("Coins", 251));
        store->Checkpoint();
        EXPECT_TRUE(store->Failing());
    }
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    store->Checkpoint();
    EXPECT_FALSE(store->Failing());
    store.reset();
    auto reopened = SqliteStore::Open(folder);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coins", 0), 251);
}

}  // namespace
}  // namespace bellhop
