/*
 * Runs one set of key-value checks against the memory store and the SQLite store, then tests what
 * depends on a file: reopening, killed writers, a full disk, foreign or damaged databases, edited
 * values and the default folder. The shared tests reach a store through KeyValueStore, and
 * Backend::Make picks the implementation. The file tests mostly close one store by leaving a block
 * and open another on the same folder, so that they judge what the file holds. Some change the
 * file with raw sqlite3 calls or plain byte writes, which has to happen while no store has it
 * open. Tests that expect a dated name for a moved file set the clock first, and the fixture's
 * TearDown puts it back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

namespace bellhop {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, gone afterwards.
class TempFolder {
public:
    TempFolder() {
        // Shared by the folders of one process: the first gets a name ending in -0, the next -1.
        // The process id in front separates parallel runs.
        static std::atomic<int> counter{0};
        path_ =
            fs::temp_directory_path() / ("bellhop-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder of this name behind, so it is
        // emptied before use.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, which a destructor must
        // not do.
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so callers check that a moved file exists
// before comparing its bytes.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void Overwrite(const fs::path& path, size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content and does not create a
    // missing file. Bytes outside the written range stay as they were.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out << bytes;
}

// ---- Behaviour shared by every store --------------------------------------

struct MemoryBackend {
    static std::unique_ptr<KeyValueStore> Make(const fs::path&) { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
    static std::unique_ptr<KeyValueStore> Make(const fs::path& folder) { return SqliteStore::Open(folder); }
};

template <typename Backend>
class StoreBehaviour : public ::testing::Test {
protected:
    // The folder has to exist before the backend opens in it. A failed assertion here makes the
    // test body be skipped, so Store() can dereference without a check.
    void SetUp() override {
        folder_.emplace();
        store_ = Backend::Make(folder_->Path());
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override {
        // The store goes first, so that its file is closed before the folder is deleted.
        store_.reset();
        folder_.reset();
    }

    KeyValueStore& Store() { return *store_; }

private:
    std::optional<TempFolder> folder_;
    std::unique_ptr<KeyValueStore> store_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(StoreBehaviour, Backends, BackendNames);

TYPED_TEST(StoreBehaviour, AbsentKeysGiveTheDefaults) {
    // `this->` is needed because the fixture is a template base, where an unqualified Store()
    // would not be found.
    KeyValueStore& store = this->Store();
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("name", "guest"), "guest");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(StoreBehaviour, EachTypeReadsBackExactly) {
    KeyValueStore& store = this->Store();
    const int ints[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Values that a detour through text or a narrower format would spoil. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal is already 16777216 before it is stored.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    for (int value : ints) {
        ASSERT_TRUE(store.SetInt("i", value));
        // The default, 5, is not among the tested values, so a read that fell back to it would
        // show.
        EXPECT_EQ(store.GetInt("i", 5), value);
    }
    for (float value : floats) {
        ASSERT_TRUE(store.SetFloat("f", value));
        // Bit for bit, so a sign or a lost digit shows.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("f", 5.0f)), std::bit_cast<uint32_t>(value)) << value;
    }
    ASSERT_TRUE(store.SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    // NaN is unequal even to itself and has many bit patterns, so the test asks for no more than
    // that it is still a NaN.
    EXPECT_TRUE(std::isnan(store.GetFloat("f", 5.0f)));

    ASSERT_TRUE(store.SetString("s", "Grand Lobby"));
    EXPECT_EQ(store.GetString("s", "x"), "Grand Lobby");
    // A default string_view has a null data pointer. Handed to SQLite as it is, that would bind
    // NULL rather than an empty text.
    ASSERT_TRUE(store.SetString("s", std::string_view{}));  // empty, not absent
    EXPECT_TRUE(store.HasKey("s"));
    EXPECT_EQ(store.GetString("s", "x"), "");
}

TYPED_TEST(StoreBehaviour, ValueHasOneTypeAndOverwriteChangesIt) {
    KeyValueStore& store = this->Store();
    ASSERT_TRUE(store.SetInt("k", 5));
    // A read of another type gives the caller's default and does not convert: the int 5 does not
    // come back as 5.0.
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    ASSERT_TRUE(store.SetString("k", "12"));
    // Text that looks like a number is still text, so "12" gives the int default -3.
    EXPECT_EQ(store.GetInt("k", -3), -3);
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("k", "d"), "12");

    ASSERT_TRUE(store.SetFloat("k", 2.75f));
    EXPECT_EQ(store.GetInt("k", -3), -3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetFloat("k", 1.5f), 2.75f);

    ASSERT_TRUE(store.SetInt("k", 9));
    EXPECT_EQ(store.GetInt("k", -3), 9);
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    // Four writes of three types have left one entry, because a new type replaces the old value
    // under the same key.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

TYPED_TEST(StoreBehaviour, DeletesAndListsKeysInOrder) {
    KeyValueStore& store = this->Store();
    ASSERT_TRUE(store.SetString("b", "x"));
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetFloat("c", 2.0f));
    ASSERT_TRUE(store.SetInt("B", 3));  // upper case sorts first, byte order
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "a", "b", "c"}));

    store.DeleteKey("b");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("b", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "a", "c"}));

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 0), 0);
    // Clearing leaves a store that still takes writes.
    ASSERT_TRUE(store.SetInt("a", 4));
    EXPECT_EQ(store.GetInt("a", 0), 4);
}

TYPED_TEST(StoreBehaviour, HostileTextIsKeptByteForByte) {
    KeyValueStore& store = this->Store();
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "a;b;c",
        "'); DROP TABLE prefs;--",
        "x' OR '1'='1",
        "line one\nline two\r\n",
        "h\xC3\xB4tel \xE3\x83\x9B\xE3\x83\x86\xE3\x83\xAB",
        std::string("nul\0inside", 10),
        "",
    };
    // Each text serves as a key and, with a suffix, as its own value, so a mix-up of two entries
    // would show. The NUL text is built with its length, 3 + 1 + 6 = 10 bytes, because a plain
    // literal would end at "nul".
    for (const std::string& text : texts) ASSERT_TRUE(store.SetString(text, text + "|value"));
    for (const std::string& text : texts) EXPECT_EQ(store.GetString(text, "absent"), text + "|value");

    std::vector<std::string> sorted = texts;
    // std::string compares bytes as unsigned, so the empty key comes first and the UTF-8 one after
    // plain ASCII keys that share its first letter. Keys() must give the same order.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store.Keys(), sorted);

    store.DeleteKey("'); DROP TABLE prefs;--");
    // One entry fewer shows that the SQL in the key was matched as text and not run.
    EXPECT_EQ(store.Keys().size(), texts.size() - 1);
    EXPECT_EQ(store.GetString("it's", "absent"), "it's|value");
}

TYPED_TEST(StoreBehaviour, BatchesNestAndShowTheirWritesAtOnce) {
    KeyValueStore& store = this->Store();
    ASSERT_TRUE(store.SetInt("coins", 27));
    store.BeginBatch();
    ASSERT_TRUE(store.SetInt("coins", 251));
    store.BeginBatch();  // joins the outer batch
    ASSERT_TRUE(store.SetString("Hotel-1", "{\"levelIndex\":3}"));
    EXPECT_TRUE(store.CommitBatch());
    // Reads inside the batch see its writes.
    EXPECT_EQ(store.GetInt("coins", 0), 251);
    EXPECT_EQ(store.GetString("Hotel-1", ""), "{\"levelIndex\":3}");
    // Two BeginBatch calls need two commits. This one closes the outer batch.
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(store.GetInt("coins", 0), 251);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Hotel-1", "coins"}));
    EXPECT_TRUE(store.CommitBatch()) << "a commit without a batch has nothing to do";
    ASSERT_TRUE(store.SetInt("coins", 351));  // writes after the batch commit on their own again
    EXPECT_EQ(store.GetInt("coins", 0), 351);
}

// ---- The save file ---------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
protected:
    // The clock source is shared by the whole process. Resetting it here also covers a test that
    // stopped at a failed assertion.
    void TearDown() override { Clock::ResetSource(); }

    const fs::path& Folder() const { return folder_.Path(); }
    fs::path SavePath() const { return Folder() / "save.db"; }

    // Files in the folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempFolder folder_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningAndCheckpointEmptiesTheLog) {
    // Neither folder exists yet, so Open has to create both levels.
    const fs::path nested = Folder() / "profiles" / "one";
    {
        auto store = SqliteStore::Open(nested, "player.db");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("coins", 1250));
        ASSERT_TRUE(store->SetFloat("music", 0.6f));
        ASSERT_TRUE(store->SetString("hotel", "Seaside"));
        // Committed writes go to the write-ahead log first. This check makes sure the log holds
        // something before Checkpoint is asked to empty it.
        EXPECT_GT(fs::file_size(nested / "player.db-wal"), 0u);
        store->Checkpoint();
        // Size zero asks for more than copying the log into the main file: the log file itself
        // must be cut short.
        EXPECT_EQ(fs::file_size(nested / "player.db-wal"), 0u);
        // Written after the checkpoint, so reading 1300 and not 1250 below shows that the emptied
        // log still takes writes.
        ASSERT_TRUE(store->SetInt("coins", 1300));
    }
    auto store = SqliteStore::Open(nested, "player.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), nested / "player.db");
    EXPECT_EQ(store->GetInt("coins", 0), 1300);
    EXPECT_EQ(store->GetFloat("music", 0.0f), 0.6f);
    EXPECT_EQ(store->GetString("hotel", ""), "Seaside");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "hotel", "music"}));
}

TEST_F(SqliteStoreTest, ValueSurvivesAProcessKilledRightAfterSet) {
    // The pipe tells the parent when the child has saved. One byte means the value is set; if the
    // child exits early, its end closes and the read returns 0, so `got` is not 1.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        auto store = SqliteStore::Open(Folder());
        // _exit ends the child at once, without exit handlers or a second flush of output buffers
        // copied from the parent. Returning instead would let the child carry on with the test
        // run.
        if (!store || !store->SetString("progress", "floor 7, day 3")) _exit(1);
        char byte = 'k';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();  // never closes the store: the kill is the only way out
    }
    // The parent must give up its own write end, or the read below would wait forever when the
    // child dies without writing.
    close(ready[1]);
    char byte = 0;
    ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is dead and its file locks are released before the store
    // is opened again. It also reaps the process.
    waitpid(pid, &status, 0);
    ASSERT_EQ(got, 1) << "the child did not get as far as saving";
    // Confirms that the kill ended the child. A normal exit could have closed the store and proved
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Still in the log, not folded into the main file: the reopen has to recover it.
    EXPECT_TRUE(fs::exists(Folder() / "save.db-wal"));

    auto store = SqliteStore::Open(Folder());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("progress", "lost"), "floor 7, day 3");
}

// A child process writes in a batch and is killed before or after its commit;
// the reopened file has all of the batch or none of it.
TEST_F(SqliteStoreTest, ABatchSurvivesAKillWholeOrNotAtAll) {
    for (bool commitFirst : {false, true}) {
        SCOPED_TRACE(commitFirst ? "killed after the commit" : "killed inside the batch");
        fs::remove(SavePath());
        // `+=` on a path appends to the file name with no separator, giving save.db-wal. The side
        // files must go with the database, because a leftover log could be taken for part of the
        // new one. Removing a missing file is no error.
        fs::remove(fs::path(SavePath()) += "-wal");
        fs::remove(fs::path(SavePath()) += "-shm");
        {
            // The starting values are written and the store closed before the fork, because an
            // open SQLite connection must not be carried into a child process.
            auto store = SqliteStore::Open(Folder());
            ASSERT_NE(store, nullptr);
            ASSERT_TRUE(store->SetInt("coins", 27));
            ASSERT_TRUE(store->SetString("hotel", "level 2"));
        }
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            auto store = SqliteStore::Open(Folder());
            if (!store) _exit(1);
            store->BeginBatch();
            if (!store->SetInt("coins", 251) || !store->SetString("hotel", "level 3")) _exit(1);
            // In the first round the child signals with its batch still open, in the second after
            // the commit. The kill therefore lands on a known side of it.
            if (commitFirst && !store->CommitBatch()) _exit(1);
            char byte = 'k';
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        ssize_t got = read(ready[0], &byte, 1);
        close(ready[0]);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_EQ(got, 1) << "the child did not get as far as writing";

        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr);
        // Both keys are checked against the same round: 27 with level 2, or 251 with level 3. A
        // mixed pair would mean a batch was split.
        EXPECT_EQ(store->GetInt("coins", 0), commitFirst ? 251 : 27);
        EXPECT_EQ(store->GetString("hotel", ""), commitFirst ? "level 3" : "level 2");
    }
}

// A full disk refuses a write inside the batch: nothing of the batch is kept,
// not even the writes that went in before it, and later writes commit alone.
TEST_F(SqliteStoreTest, ABatchThatCannotBeWrittenLeavesTheFileAsBefore) {
    {
        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("coins", 27));
        ASSERT_TRUE(store->SetString("hotel", "level 2"));
        // The limit comes after the first writes, so the table already has its pages. Changing a
        // small int fits in them, while 20000 bytes of text need several new ones.
        store->LimitToPresentSize();

        LogCapture cap;
        store->BeginBatch();
        // Inside a batch, true means that the write was accepted so far. This one is still lost
        // when the batch fails, and coins reads 27 again below.
        EXPECT_TRUE(store->SetInt("coins", 251));                          // fits in the page it has
        EXPECT_FALSE(store->SetString("hotel", std::string(20000, 'x')));  // needs pages the disk lacks
        EXPECT_FALSE(store->SetInt("lives", 5)) << "the batch has failed; nothing more goes in";
        EXPECT_FALSE(store->CommitBatch());
        EXPECT_TRUE(cap.Contains("keeps what it had before")) << cap.Text();

        EXPECT_EQ(store->GetInt("coins", 0), 27);
        EXPECT_EQ(store->GetString("hotel", ""), "level 2");
        EXPECT_FALSE(store->HasKey("lives"));
        // Replacing 27 with 30 needs no new page, so it succeeds although the size limit still
        // holds.
        EXPECT_TRUE(store->SetInt("coins", 30)) << "the store goes on after a failed batch";
    }
    // Opened again so that the answers come from the file and not from anything the first store
    // remembered.
    auto store = SqliteStore::Open(Folder());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins", 0), 30);
    EXPECT_EQ(store->GetString("hotel", ""), "level 2");
    EXPECT_FALSE(store->HasKey("lives"));
}

TEST_F(SqliteStoreTest, ADatabaseOfAnotherLayoutIsMovedAsideLikeADamagedOne) {
    // A fixed clock makes the name of the moved file predictable: 2024-03-05 14:15:16 becomes
    // 20240305-141516.
    Clock::SetSource(std::make_shared<FakeClock>(DateTime(2024, 3, 5, 14, 15, 16, DateTimeKind::Local)));
    const char* const layouts[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('coins', '900');",
        "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);",
        // Ours, with a table of someone else's beside it: still not written into.
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, "
        "sval TEXT); CREATE TABLE notes(text TEXT);",
    };
    int n = 0;
    for (const char* sql : layouts) {
        SCOPED_TRACE(sql);
        fs::remove(SavePath());
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            // The raw connection is closed before the bytes are read and the store opens, so the
            // file is complete and unlocked.
            sqlite3_close(db);
        }
        const std::string before = ReadBytes(SavePath());

        LogCapture cap;
        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr) << cap.Text();
        // The clock stands still, so the three rounds want the same name. The first gets it bare,
        // the second ends in -1 and the third in -2.
        const std::string moved =
            std::string("save.db.corrupt-20240305-141516") + (n > 0 ? "-" + std::to_string(n) : "");
        ++n;
        ASSERT_TRUE(fs::exists(Folder() / moved)) << cap.Text();
        EXPECT_EQ(ReadBytes(Folder() / moved), before) << "moved aside exactly as found";
        EXPECT_TRUE(cap.Contains("not a save of this game")) << cap.Text();
        EXPECT_TRUE(store->Keys().empty());
        // The save of the last round stays in place and is what the reopen after the loop reads.
        ASSERT_TRUE(store->SetInt("coins", 3));
    }
    // Our own layout, empty or not, stays where it is.
    {
        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("coins", 0), 3);
    }
    // One moved file for each layout. A fourth would mean that the reopen had moved a file of the
    // store's own layout aside.
    EXPECT_EQ(FilesStartingWith("save.db.corrupt-").size(), 3u);
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    Clock::SetSource(std::make_shared<FakeClock>(DateTime(2024, 3, 5, 14, 15, 16, DateTimeKind::Local)));
    // Repeats a 15-byte phrase until it reaches at least 4096 bytes: 274 times, or 4110 bytes. The
    // text does not begin with SQLite's header, so it cannot open as a database.
    std::string garbage;
    while (garbage.size() < 4096) garbage += "not a database ";

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* movedName;
    };
    // The order matters: the second case expects the suffix -1 because the first has already taken
    // the plain name for this second.
    const Case cases[] = {
        {"garbage with a log beside it",
         [&](const fs::path& path) {
             WriteBytes(path, garbage);
             WriteBytes(fs::path(path) += "-wal", "stale log");
         },
         "save.db.corrupt-20240305-141516"},
        // A real save with a leaf page overwritten: opens, but fails the check.
        {"damaged leaf page",
         [&](const fs::path& path) {
             {
                 // Leaving this block closes the store, which folds the log into the main file.
                 // The size check and the overwrite then work on the real pages, with no log to
                 // cover the damage.
                 auto store = SqliteStore::Open(path.parent_path());
                 ASSERT_NE(store, nullptr);
                 for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), garbage.substr(0, 100));
             }
             // The damage starts at 5 * 4096 + 3520 = 24000 and is 50 bytes long. A file larger
             // than 6 * 4096 = 24576 bytes therefore has it wholly inside the sixth page and does
             // not grow.
             ASSERT_GT(fs::file_size(path), 6 * 4096u);
             Overwrite(path, 5 * 4096 + 3520, std::string(50, '\xA5'));  // inside a leaf page's cells
         },
         "save.db.corrupt-20240305-141516-1"},  // same second as the first: numbered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(SavePath());
        fs::remove(fs::path(SavePath()) += "-wal");
        fs::remove(fs::path(SavePath()) += "-shm");
        // An ASSERT that fails inside the damage function returns from that function alone, and
        // the loop body goes on.
        c.damage(SavePath());
        // Taken after the damage and before Open, so the later comparison shows that the move did
        // not alter the file.
        const std::string before = ReadBytes(SavePath());

        LogCapture cap;
        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr);

        const fs::path moved = Folder() / c.movedName;
        ASSERT_TRUE(fs::exists(moved));
        EXPECT_EQ(ReadBytes(moved), before);
        EXPECT_TRUE(store->Keys().empty());
        ASSERT_TRUE(store->SetInt("coins", 3));
        EXPECT_EQ(store->GetInt("coins", 0), 3);

        // One line, naming both paths.
        const std::string& text = cap.Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        // The space after the path matters. The moved path begins with the same text, "save.db",
        // but continues with ".corrupt-", so it cannot satisfy this search.
        EXPECT_NE(text.find(SavePath().string() + " "), std::string::npos) << text;
        EXPECT_NE(text.find(moved.string()), std::string::npos) << text;
    }
    // The stale log went with the file it belonged to.
    EXPECT_EQ(ReadBytes(Folder() / "save.db.corrupt-20240305-141516-wal"), "stale log");
}

TEST_F(SqliteStoreTest, UnusableLocationGivesNullAndAnError) {
    WriteBytes(Folder() / "blocker", "a file, not a folder");
    fs::create_directories(Folder() / "taken");
    struct Case {
        fs::path folder;
        const char* fileName;
    };
    // One case fails at creating the folder, the other at opening the file. Both must end in null
    // with a logged error, not in an exception.
    const Case cases[] = {
        {Folder() / "blocker" / "saves", "save.db"},  // folder cannot be created
        {Folder(), "taken"},                          // the save file's name is a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string() + " " + c.fileName);
        LogCapture cap;
        EXPECT_EQ(SqliteStore::Open(c.folder, c.fileName), nullptr);
        EXPECT_TRUE(cap.Contains("SqliteStore: cannot")) << cap.Text();
    }
    // Not a damaged save: nothing was moved.
    EXPECT_TRUE(fs::is_directory(Folder() / "taken"));
    EXPECT_TRUE(FilesStartingWith("taken.corrupt-").empty());
}

// A save edited outside the game: an int column can hold any 64-bit value, a NULL, text or a real.
TEST_F(SqliteStoreTest, EditedIntsBeyondTheIntRangeReadAsTheDefaultAndStayInTheFile) {
    struct Case {
        const char* assignment;  // SQL for the row of "coins"
        int expected;
        // Whether the log should mention the value. A number that is no int is reported, while a
        // row of another type gives the default quietly, like an ordinary read of the wrong type.
        bool reported;
    };
    // The ranges are tested on both sides of each edge: 2147483647 and -2147483648 are read, and
    // -2147483649 is refused. Text that is no number and 5.5 keep their own types in an INTEGER
    // column, so they reach the store as edited.
    const Case cases[] = {
        {"ival = 4294967301", -1, true},  // 2^32 + 5: a narrow read gave 5
        {"ival = -2147483649", -1, true},
        {"ival = 9223372036854775807", -1, true},
        {"ival = NULL", -1, true},
        {"ival = 'twelve'", -1, true},
        {"ival = 5.5", -1, true},
        {"type = 4294967297", -1, false},  // 2^32 + 1 is not the int type: a value of another type
        {"ival = 2147483647", std::numeric_limits<int>::max(), false},
        {"ival = -2147483648", std::numeric_limits<int>::min(), false},
        {"ival = '42'", 42, false},  // the column's affinity makes it the integer 42
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        {
            auto store = SqliteStore::Open(Folder());
            ASSERT_NE(store, nullptr);
            // Writes a valid int first, which also undoes the value or type that the previous
            // round edited in.
            ASSERT_TRUE(store->SetInt("coins", 251));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
        const std::string edit = std::string("UPDATE prefs SET ") + c.assignment + " WHERE key = 'coins'";
        EXPECT_EQ(sqlite3_exec(db, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);

        LogCapture cap;
        auto store = SqliteStore::Open(Folder());
        ASSERT_NE(store, nullptr);
        // The default, -1, differs from the stored 251, so an edit that did not take effect would
        // be noticed.
        EXPECT_EQ(store->GetInt("coins", -1), c.expected);
        // Compares the two flags, so a missing warning and an unwanted one both fail.
        EXPECT_EQ(cap.Contains("coins does not hold an int"), c.reported) << cap.Text();
        EXPECT_TRUE(store->HasKey("coins")) << "a read never removes what it cannot use";
    }
    // Reading wrote nothing back: the edited value is still in the file.
    {
        auto store = SqliteStore::Open(Folder());
        ASSERT_TRUE(store->SetInt("coins", 251));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE prefs SET ival = 4294967301 WHERE key = 'coins'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        auto store = SqliteStore::Open(Folder());
        // 2^32 + 5 cut to 32 bits would read as 5, so the default 0 shows that the value was
        // refused and not narrowed.
        EXPECT_EQ(store->GetInt("coins", 0), 0);
    }
    ASSERT_EQ(sqlite3_open(SavePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = 'coins'", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // Read as 64 bits, because sqlite3_column_int would cut the number to 5 and hide whether the
    // file still holds it.
    EXPECT_EQ(sqlite3_column_int64(read, 0), 4294967301LL);
    // The statement must be finalized before the close, or sqlite3_close would refuse and leave
    // the connection open.
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST(SqliteStoreFolder, DefaultFollowsTheDataHome) {
    struct Saved {
        const char* name;
        // A copy and not the pointer from getenv, which a later setenv can make invalid. An empty
        // optional means the variable was not set, which differs from set but empty.
        std::optional<std::string> value;
    };
    Saved saved[] = {{"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) s.value = v;
    }
    // A null value removes the variable, so the cases and the restore below can both express "not
    // set".
    auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute data home gets /bellhop added, otherwise the path is built from the home folder,
    // and with neither set it is ./save.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/bellhop"},
        {"relative/data", "/home/me", "/home/me/.local/share/bellhop"},  // a relative data home is ignored
        {nullptr, "/home/me", "/home/me/.local/share/bellhop"},
        {nullptr, nullptr, "./save"},
    };
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT and not ASSERT: returning here would skip the restore below and leave later tests
        // with a changed environment.
        EXPECT_EQ(SqliteStore::DefaultSaveFolder(), c.expected)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    for (const Saved& s : saved) set(s.name, s.value ? s.value->c_str() : nullptr);
}

}  // namespace
}  // namespace bellhop
