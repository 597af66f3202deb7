#pragma once
// The save file: a KeyValueStore on SQLite in WAL mode. Every Set outside a
// batch is its own committed transaction, a batch is one transaction, so a
// crash right after either returns loses nothing.
//
// Test hook: with BELLHOP_TEST_KILL_AFTER_COMMIT=N in the environment the
// process kills itself (SIGKILL) right after its Nth commit returns; the kill
// harness uses it to stop the game after each write in turn.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bellhop {

class SqliteStore final : public KeyValueStore {
    struct Token {
        explicit Token() = default;
    };

public:
    // Creates the folder if missing. A file that is not a readable database, or
    // holds tables this game did not make, is moved aside to "<fileName>.corrupt-YYYYMMDD-HHMMSS" and a fresh one
    // started. nullptr (after an error line) when no store can be opened there at all.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& folder,
                                             std::string_view fileName = "save.db");

    // $XDG_DATA_HOME/bellhop, else $HOME/.local/share/bellhop, else ./save.
    static std::filesystem::path DefaultSaveFolder();

    SqliteStore(Token, std::filesystem::path path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Where Open put the damaged save it found, when it started this fresh one in its place.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() override;

    void BeginBatch() override;
    bool CommitBatch() override;

    void Checkpoint() override;

    // Tests: the file may not grow past its present size, as on a full disk.
    void LimitToPresentSize();

private:
    enum class Outcome { Ok, Corrupt, Failed };
    enum Statement { SelectRow, UpsertRow, KeyExists, DeleteRow, DeleteRows, ListKeys, StatementCount };

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };

    // Opens, checks and prepares; on failure `error` says why.
    Outcome Start(std::string& error);
    // The select stepped to the key's row (reset it when done), or nullptr.
    sqlite3_stmt* Find(std::string_view key);
    // The upsert with key and type bound; the caller binds the value and commits.
    sqlite3_stmt* BeginWrite(std::string_view key, int type);
    bool Commit(std::string_view key);
    // A write or a batch reached the disk.
    void Committed();
    bool Exec(const char* sql, const char* what);
    void Run(Statement statement, std::string_view key, const char* what);

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::array<std::unique_ptr<sqlite3_stmt, FinalizeStatement>, StatementCount> statements_;
    bool ready_ = false;
    std::optional<std::filesystem::path> movedAside_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // a write in the open batch failed: nothing of it may be kept
};

}  // namespace bellhop
