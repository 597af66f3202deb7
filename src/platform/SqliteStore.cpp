/*
 * Stores typed values by key in one SQLite table, through prepared statements that Start compiles
 * once and later calls share. Open has Start examine the file before anything is written, moves a
 * damaged or foreign one aside and then tries once more with a fresh file. A write passes through
 * BeginWrite, the binding of its value and Commit, in that order. Batches nest by a depth counter:
 * the outermost begin and commit alone reach SQLite, and one failed write makes the whole batch
 * roll back. Since statements are shared, a use must reset its statement before the next one
 * starts.
 */
#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace bellhop {
namespace {

// These numbers are written to the type column, so changing one would make values in existing
// saves read as the wrong type.
enum ValueType { IntType = 1, FloatType = 2, StringType = 3 };

constexpr int BusyTimeoutMs = 5000;

// Indexed by the Statement enum, whose order must match. In the upsert, excluded is the row that
// was to be inserted: columns left unbound arrive as NULL, so a key that changes from string to
// int loses its old text.
const char* const StatementSql[] = {
    "SELECT type, ival, fval, sval FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, fval = excluded.fval, "
    "sval = excluded.sval",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
};

// Leaves a shared statement ready for its next use, whichever way the caller leaves.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    // A SELECT left unreset keeps its read transaction open, which can hold back a checkpoint.
    // Bindings survive a reset, so without the clear a SetInt would write the text of an earlier
    // SetString.
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// An empty view may carry a null pointer, which SQLite would store as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

bool IsCorruption(int code) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// The check reports many lines; the log keeps the damage to one.
std::string OneLine(std::string text) {
    constexpr size_t Limit = 160;
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (text.size() > Limit) {
        text.resize(Limit);
        text.append("...");
    }
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // += extends the file name, where / would add a folder level; SQLite names its log the same
    // way, as in save.db-wal.
    result += std::string(suffix);
    return result;
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    // Looks at a link itself, so a dangling one still counts as a taken name. A path that cannot
    // be examined counts as absent.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Renames the damaged file and its WAL companions to a name no earlier move used.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error) {
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::filesystem::path base = WithSuffix(path, stamp);
    std::filesystem::path target = base;
    // rename would silently replace an existing target, so all three names must be free. A second
    // move within the same second gets -1, a third -2.
    for (int n = 1;
         PathExists(target) || PathExists(WithSuffix(target, "-wal")) || PathExists(WithSuffix(target, "-shm")); ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }

    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        error = "could not move " + path.string() + " to " + target.string() + ": " + ec.message();
        return std::nullopt;
    }
    // A stale WAL left beside the fresh file would be replayed into it.
    for (std::string_view companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path, companion);
        if (!PathExists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        // A failure here gives up although the main file has already moved, so Open does not
        // create a new file beside the old log.
        if (ec) {
            error = "could not move " + from.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// The columns (name, type, key flag) of the one table this game keeps.
constexpr const char* OurColumns = "key TEXT 1,type INTEGER 0,ival INTEGER 0,fval REAL 0,sval TEXT 0";

// BELLHOP_TEST_KILL_AFTER_COMMIT, read once; 0 when unset.
long KillAfterCommit() {
    static const long count = [] {
        const char* text = std::getenv("BELLHOP_TEST_KILL_AFTER_COMMIT");
        return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
    }();
    return count;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(Token, std::filesystem::path path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    // sqlite3_close refuses a connection that still has prepared statements, so they go first.
    for (auto& statement : statements_) statement.reset();
    if (ready_) Checkpoint();
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& folder, std::string_view fileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("SqliteStore: cannot create save folder ", folder.string(), ": ", ec.message());
        return nullptr;
    }
    const std::filesystem::path path = folder / std::string(fileName);

    std::string error;
    auto store = std::make_unique<SqliteStore>(Token{}, path);
    Outcome outcome = store->Start(error);
    if (outcome == Outcome::Ok) return store;
    store.reset();  // the file must be closed before it can be moved

    // Only damage justifies a move: a locked or unreadable file may be sound, so it stays in place
    // and Open fails.
    if (outcome == Outcome::Corrupt && PathExists(path)) {
        std::string moveError;
        std::optional<std::filesystem::path> movedTo = MoveAside(path, moveError);
        if (!movedTo) {
            Log::Error("SqliteStore: ", path.string(), " is damaged (", error, ") and ", moveError);
            return nullptr;
        }
        Log::Warning("SqliteStore: ", path.string(), " is damaged (", error, "); moved it to ", movedTo->string(),
                     " and started a fresh save");
        store = std::make_unique<SqliteStore>(Token{}, path);
        if (store->Start(error) == Outcome::Ok) {
            store->movedAside_ = *movedTo;
            return store;
        }
    }
    Log::Error("SqliteStore: cannot open ", path.string(), ": ", error);
    return nullptr;
}

SqliteStore::Outcome SqliteStore::Start(std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // closed by the handle even when opening failed
    auto fail = [&](int code) {
        error = Message(db_.get());
        return IsCorruption(code) ? Outcome::Corrupt : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Until the file proves sound, closing must not fold a log into it or delete the log:
    // a damaged save is moved aside exactly as it was found.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);

    // Reads the first column of every row a statement yields.
    auto query = [&](const char* sql, std::vector<std::string>& rows) {
        sqlite3_stmt* prepared = nullptr;
        int code = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
        std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(prepared);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    // Checked before anything writes to the file.
    std::vector<std::string> check;
    if ((rc = query("PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    // A sound file yields exactly one row, ok; otherwise the rows describe the damage and the
    // first goes into the message.
    if (check.size() != 1 || check.front() != "ok") {
        error = "integrity check failed: " + OneLine(check.empty() ? std::string("no result") : check.front());
        return Outcome::Corrupt;
    }

    // Another program's database (or another layout of ours) is not written into: it goes aside whole.
    std::vector<std::string> foreign;
    // SQLite makes sqlite_autoindex_prefs_1 by itself for the TEXT primary key, so it belongs to
    // our own layout; another table, index, view or trigger marks the file as foreign.
    if ((rc = query("SELECT type || ' ' || name FROM sqlite_master WHERE name NOT IN "
                    "('prefs', 'sqlite_autoindex_prefs_1') ORDER BY name",
                    foreign)) != SQLITE_OK) {
        return fail(rc);
    }
    std::vector<std::string> columns;
    // Builds the same form as OurColumns. With no prefs table group_concat still yields one row, a
    // NULL that query turns into an empty text, so a new file gives hasPrefs false and passes.
    if ((rc = query("SELECT group_concat(name || ' ' || type || ' ' || pk, ',') FROM "
                    "(SELECT * FROM pragma_table_info('prefs') ORDER BY cid)",
                    columns)) != SQLITE_OK) {
        return fail(rc);
    }
    const bool hasPrefs = !columns.empty() && !columns.front().empty();
    if (!foreign.empty() || (hasPrefs && columns.front() != OurColumns)) {
        error = "not a save of this game: " +
                OneLine(!foreign.empty() ? "it holds " + foreign.front() : "prefs has columns " + columns.front());
        return Outcome::Corrupt;
    }

    std::vector<std::string> mode;
    if ((rc = query("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode.empty() || mode.front() != "wal") {
        // Still durable with synchronous=FULL, just slower; some file systems lack shared memory.
        Log::Warning("SqliteStore: ", path_.string(), " runs in journal mode ",
                     mode.empty() ? std::string("?") : mode.front(), " instead of WAL");
    }
    std::vector<std::string> ignored;
    // FULL syncs the log at each commit, so a finished commit survives a power cut. The setting
    // belongs to the connection and is made again at each open.
    if ((rc = query("PRAGMA synchronous=FULL", ignored)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_.get(),
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                      "ival INTEGER, fval REAL, sval TEXT)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    for (int i = 0; i < StatementCount; ++i) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(db_.get(), StatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        statements_[i].reset(statement);
        if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    ready_ = true;
    return Outcome::Ok;
}

// On a hit the statement is left standing on its row, and the caller reads the columns and then
// resets it; their text is gone after the reset. A miss or a read error gives null with the
// statement already reset, so the getters treat both as an absent key.
sqlite3_stmt* SqliteStore::Find(std::string_view key) {
    sqlite3_stmt* statement = statements_[SelectRow].get();
    BindText(statement, 1, key);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return statement;
    if (rc != SQLITE_DONE) Log::Error("SqliteStore: cannot read ", key, ": ", Message(db_.get()));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return nullptr;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* row = Find(key);
    if (row == nullptr) return defaultValue;
    ResetOnExit reset(row);
    if (sqlite3_column_int64(row, 0) != IntType) return defaultValue;
    // The storage class first: reading the value may convert it.
    const int storage = sqlite3_column_type(row, 1);
    // Read wide: a narrow read would cut an edited 4294967301 down to 5.
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    // NULL, text, a real number and an integer outside int end up here; column_text turns the last
    // two into text for the message.
    const unsigned char* text = storage == SQLITE_NULL ? nullptr : sqlite3_column_text(row, 1);
    // Left as it is in the file: only the game's next write of the key replaces it.
    Log::Warning("SqliteStore: ", key, " does not hold an int (",
                 text != nullptr ? OneLine(reinterpret_cast<const char*>(text)) : std::string("NULL"),
                 "); using the default");
    return defaultValue;
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) {
    sqlite3_stmt* row = Find(key);
    if (row == nullptr) return defaultValue;
    ResetOnExit reset(row);
    if (sqlite3_column_int(row, 0) != FloatType) return defaultValue;
    // SetFloat keeps the exact bits in ival: 1.0f is stored as 1065353216 and cast back to 1.0f.
    // If ival holds no integer, the plain number in fval is used.
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        return std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(row, 1)));
    }
    // Every float is exact as a double.
    return static_cast<float>(sqlite3_column_double(row, 2));
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* row = Find(key);
    if (row == nullptr) return std::string(defaultValue);
    ResetOnExit reset(row);
    if (sqlite3_column_int(row, 0) != StringType) return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(row, 3);
    if (text == nullptr) return std::string();
    // The byte count keeps zero bytes inside the text; it is asked for after column_text, which
    // may convert the value and change its length.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(row, 3)));
}

// Only binds the key and type. The caller must bind its value column (3 int or float bits, 4
// float, 5 string) and then call Commit, which runs and resets the statement.
sqlite3_stmt* SqliteStore::BeginWrite(std::string_view key, int type) {
    sqlite3_stmt* statement = statements_[UpsertRow].get();
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, type);
    return statement;
}

bool SqliteStore::Commit(std::string_view key) {
    sqlite3_stmt* statement = statements_[UpsertRow].get();
    ResetOnExit reset(statement);
    // After a failure SQLite may have ended the transaction itself; a later write would then
    // commit on its own, outside the batch.
    if (batchDepth_ > 0 && batchFailed_) return false;
    if (sqlite3_step(statement) == SQLITE_DONE) {
        // Outside a batch the step is a transaction of its own and is committed by now; inside
        // one, nothing is committed until the outermost CommitBatch.
        if (batchDepth_ == 0) Committed();
        return true;
    }
    Log::Error("SqliteStore: cannot save ", key, ": ", Message(db_.get()));
    if (batchDepth_ > 0) batchFailed_ = true;
    return false;
}

void SqliteStore::Committed() {
    static long commits = 0;
    const long killAfter = KillAfterCommit();
    // The count spans the stores of the process. With the variable at 3 the third commit ends the
    // process at once, with no destructor or checkpoint run, so the files stay as that commit left
    // them.
    if (killAfter > 0 && ++commits == killAfter) std::raise(SIGKILL);
}

bool SqliteStore::Exec(const char* sql, const char* what) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("SqliteStore: cannot ", what, " in ", path_.string(), ": ", Message(db_.get()));
    return false;
}

void SqliteStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    // IMMEDIATE: the write lock is taken now, so the commit cannot be refused as busy halfway.
    batchFailed_ = !Exec("BEGIN IMMEDIATE", "begin a batch");
}

bool SqliteStore::CommitBatch() {
    if (batchDepth_ == 0) return true;
    // After two BeginBatch calls the first CommitBatch takes the depth from 2 to 1 and only tells
    // whether a write has failed so far; the second reaches 0 and ends the transaction.
    if (--batchDepth_ > 0) return !batchFailed_;
    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (!failed && Exec("COMMIT", "commit a batch")) {
        Committed();
        return true;
    }
    // A failed COMMIT may leave the transaction open; whatever is left of it goes.
    if (sqlite3_get_autocommit(db_.get()) == 0) Exec("ROLLBACK", "roll back a batch");
    Log::Error("SqliteStore: a batch of related values was not saved; ", path_.string(), " keeps what it had before");
    return false;
}

// SQLite raises a limit below the present size to that size, so 1 means no further growth: writes
// still fit into free space, and one that needs a new page fails with SQLITE_FULL.
void SqliteStore::LimitToPresentSize() {
    sqlite3_exec(db_.get(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

bool SqliteStore::SetInt(std::string_view key, int value) {
    sqlite3_bind_int(BeginWrite(key, IntType), 3, value);
    return Commit(key);
}

bool SqliteStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* statement = BeginWrite(key, FloatType);
    // A REAL column turns -0.0 into 0 and NaN into NULL, so the exact bits ride along.
    sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(value));
    sqlite3_bind_double(statement, 4, static_cast<double>(value));
    return Commit(key);
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
    BindText(BeginWrite(key, StringType), 5, value);
    return Commit(key);
}

bool SqliteStore::HasKey(std::string_view key) {
    sqlite3_stmt* statement = statements_[KeyExists].get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    // Looks for the key alone, so a key of a different type than a getter expects is still present
    // here.
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("SqliteStore: cannot read ", key, ": ", Message(db_.get()));
    return rc == SQLITE_ROW;
}

void SqliteStore::Run(Statement which, std::string_view key, const char* what) {
    sqlite3_stmt* statement = statements_[which].get();
    ResetOnExit reset(statement);
    if (which == DeleteRow) BindText(statement, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it is no error.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("SqliteStore: cannot ", what, ": ", Message(db_.get()));
        if (batchDepth_ > 0) batchFailed_ = true;
    } else if (batchDepth_ == 0) {
        Committed();
    }
}

void SqliteStore::DeleteKey(std::string_view key) { Run(DeleteRow, key, "delete a key"); }

void SqliteStore::DeleteAll() { Run(DeleteRows, {}, "delete all keys"); }

std::vector<std::string> SqliteStore::Keys() {
    std::vector<std::string> keys;
    sqlite3_stmt* statement = statements_[ListKeys].get();
    ResetOnExit reset(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (text == nullptr) text = reinterpret_cast<const unsigned char*>("");
        keys.emplace_back(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (rc != SQLITE_DONE) Log::Error("SqliteStore: cannot list keys: ", Message(db_.get()));
    return keys;
}

void SqliteStore::Checkpoint() {
    // A checkpoint cannot run inside this connection's own open transaction, and before Start has
    // finished the file must not be touched.
    if (!ready_ || batchDepth_ > 0) return;
    // TRUNCATE copies the log into the main file and cuts it to zero length. On failure the
    // commits stay in the log, hence a warning and no error.
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Warning("SqliteStore: checkpoint of ", path_.string(), " failed: ", Message(db_.get()));
}

std::filesystem::path SqliteStore::DefaultSaveFolder() {
    // A relative or empty value is ignored, as the XDG rules ask, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "bellhop";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "bellhop";
    }
    return std::filesystem::path(".") / "save";
}

}  // namespace bellhop
