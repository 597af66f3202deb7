/*
 * Answers login, write and read requests for player accounts from a local SQLite database. Each
 * request first passes Refusal, which applies the configured outcome, checks the title and opens
 * the database on first use; the SQL work then runs at once, on the caller's thread. An empty
 * errorReport is the signal that carries a request from one step to the next, and the first
 * failure fills it. Whatever happened, the request ends in Answer, which posts the reply to the
 * main thread's queue with the configured delay.
 */
#include "platform/services/CloudStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

// How long SQLite keeps retrying when another connection holds a lock, before a statement fails as
// busy. The wait blocks the calling thread.
constexpr int BusyTimeoutMs = 2000;

// Run at every opening, so it must leave existing tables alone. The accounts key allows one
// account per title and install, and the userData key is what the upsert in UpdateUserData relies
// on.
const char* const Schema =
    "CREATE TABLE IF NOT EXISTS accounts(title TEXT NOT NULL, installId TEXT NOT NULL, accountId TEXT NOT NULL "
    "UNIQUE, deviceModel TEXT, dataVersion INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(title, installId));"
    "CREATE TABLE IF NOT EXISTS userData(accountId TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
    "PRIMARY KEY(accountId, key));";

// One prepared statement, finalised however the caller leaves.
class Statement {
public:
    // A failed prepare leaves statement_ null, and finalising null does nothing, so the destructor
    // needs no check.
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // code_ holds the latest result. Bind and Step do nothing once it is an error, so a chain of
    // calls can be checked once at its end and still shows the first failure.
    bool Ok() const { return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE; }
    Statement& Bind(int index, std::string_view text) {
        if (Ok()) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step. An
            // empty view can have a null pointer, which would bind NULL and break the NOT NULL
            // columns, hence the "".
            code_ = sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                                        SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        if (!Ok()) return false;
        code_ = sqlite3_step(statement_);
        // False means either the end of the rows or an error; Ok tells the two apart. A write
        // without results also returns false here when it succeeds.
        return code_ == SQLITE_ROW;
    }
    std::string Text(int column) const {
        // Column reads are valid only after a Step that returned true. A NULL column reads as an
        // empty string.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

// SQLite hands back a null connection when it cannot allocate one, so there is nothing to ask for
// a message then.
std::string Message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// A stable id per title and install, in the shape account ids usually take (16 hex digits).
std::string AccountIdFor(std::string_view title, std::string_view installId) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::string_view text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    mix(title);
    // The separator keeps neighbouring texts apart: "ab" with "c" and "a" with "bc" would
    // otherwise feed in the same bytes.
    mix("/");
    mix(installId);
    // Sixteen digits, padded with zeros, and the closing null character.
    char id[17];
    std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(hash));
    return id;
}

}  // namespace

// The database is not opened here but by the first request that gets that far, so setting up the
// store touches no disk.
CloudStore::CloudStore(World& world) : world_(world), db_(nullptr, &sqlite3_close) {}

CloudStore::~CloudStore() = default;

template <typename Reply>
void CloudStore::Answer(std::function<void(const Reply&)> done, Reply answer) {
    // Without a callback nothing is posted, though the request's work has already been done.
    if (!done) return;
    // The posted task owns both the callback and the reply and does not hold this store, so it can
    // still run after the store is gone.
    world_.MainThread().Post([done = std::move(done), answer = std::move(answer)] { done(answer); },
                             ServiceSettingsOf(world_).cloud.delaySeconds);
}

std::string CloudStore::Refusal(std::string_view request) {
    const std::string name(request);
    // A configured failure returns before the database is opened, so such a request creates
    // neither folder nor file.
    switch (ServiceSettingsOf(world_).cloud.outcome) {
        case ServiceOutcome::Success:
            break;
        case ServiceOutcome::Failure:
            return name + ": the service could not complete the request (ServiceFailure)";
        case ServiceOutcome::Unavailable:
            return name + ": the service is unavailable (ServiceUnavailable)";
        case ServiceOutcome::Offline:
            return name + ": the service cannot be reached (ConnectionError)";
    }
    if (titleId_.empty()) return name + ": no title id is set (InvalidTitleId)";
    std::string error;
    if (!OpenDatabase(error)) return name + ": " + error;
    return {};
}

bool CloudStore::OpenDatabase(std::string& error) {
    // The folder setting counts only for the first successful opening; later requests keep using
    // the same connection.
    if (db_) return true;
    const std::filesystem::path folder = ServiceSettingsOf(world_).folder;
    std::string path = ":memory:";
    if (!folder.empty()) {
        std::error_code ignored;
        // An error here is passed over because the opening below then fails and reports the path.
        std::filesystem::create_directories(folder, ignored);
        path = (folder / FileName).string();
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can return a connection even when opening fails, and it has to be closed all the
    // same. Owning it here covers each early return, after its message has been read.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) {
        error = "the cloud store " + path + " cannot be opened: " + Message(raw);
        return false;
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    char* message = nullptr;
    if (sqlite3_exec(raw, Schema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = "the cloud store " + path + " cannot be used: " + (message != nullptr ? message : Message(raw));
        sqlite3_free(message);
        return false;
    }
    // Stored only once the schema is in place, so after a failure db_ stays empty and the next
    // request tries again.
    db_ = std::move(db);
    return true;
}

bool CloudStore::AccountExists(const std::string& accountId, uint32_t* dataVersion, std::string& error) {
    // The title is matched too, so an account id from another title counts as unknown.
    Statement find(db_.get(), "SELECT dataVersion FROM accounts WHERE accountId = ?1 AND title = ?2");
    find.Bind(1, accountId).Bind(2, titleId_);
    if (find.Step()) {
        if (dataVersion != nullptr) *dataVersion = static_cast<uint32_t>(find.Int(0));
        return true;
    }
    // No row without an error means the account is missing, and an empty id is reported as not
    // being logged in. Otherwise the message comes from SQLite.
    error = find.Ok() ? (accountId.empty() ? "not logged in (NotAuthenticated)" : "no such account (AccountNotFound)")
                      : Message(db_.get());
    return false;
}

void CloudStore::LoginWithInstallId(const std::string& installId, const std::string& deviceModel, bool createAccount,
                                    std::function<void(const CloudLoginAnswer&)> done) {
    CloudLoginAnswer answer;
    answer.errorReport = Refusal("LoginWithInstallId");
    if (answer.errorReport.empty() && installId.empty()) {
        answer.errorReport = "LoginWithInstallId: no install id given (InvalidParams)";
    }
    if (answer.errorReport.empty()) {
        Statement find(db_.get(), "SELECT accountId FROM accounts WHERE title = ?1 AND installId = ?2");
        find.Bind(1, titleId_).Bind(2, installId);
        if (find.Step()) {
            // A known install gets its stored id back; the device model passed in is not written
            // again.
            answer.ok = true;
            answer.accountId = find.Text(0);
        } else if (!find.Ok()) {
            answer.errorReport = "LoginWithInstallId: " + Message(db_.get());
        } else if (!createAccount) {
            answer.errorReport = "LoginWithInstallId: no account for this install (AccountNotFound)";
        } else {
            const std::string accountId = AccountIdFor(titleId_, installId);
            Statement insert(db_.get(),
                             "INSERT INTO accounts(title, installId, accountId, deviceModel) VALUES(?1, ?2, ?3, ?4)");
            insert.Bind(1, titleId_).Bind(2, installId).Bind(3, accountId).Bind(4, deviceModel).Step();
            // Step returns false for a successful insert, so success is read from Ok instead.
            if (insert.Ok()) {
                answer.ok = true;
                answer.accountId = accountId;
                answer.newlyCreated = true;
            } else {
                answer.errorReport = "LoginWithInstallId: " + Message(db_.get());
            }
        }
    }
    Answer(std::move(done), std::move(answer));
}

void CloudStore::UpdateUserData(const std::string& accountId, const Entries& entries,
                                std::function<void(const CloudUpdateAnswer&)> done) {
    CloudUpdateAnswer answer;
    answer.errorReport = Refusal("UpdateUserData");
    std::string error;
    if (answer.errorReport.empty() && !AccountExists(accountId, nullptr, error)) {
        answer.errorReport = "UpdateUserData: " + error;
    }
    if (answer.errorReport.empty()) {
        sqlite3* db = db_.get();
        // All the entries and the new version, or nothing.
        bool kept = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // When a key appears twice in entries, the later value replaces the earlier one.
        for (const auto& [key, value] : entries) {
            if (!kept) break;
            Statement write(db,
                            "INSERT INTO userData(accountId, key, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(accountId, key) DO UPDATE SET value = excluded.value");
            write.Bind(1, accountId).Bind(2, key).Bind(3, value).Step();
            kept = write.Ok();
        }
        if (kept) {
            // Raised once per request, whatever the number of entries: version 4 becomes 5 after
            // three entries, and also after none.
            Statement raise(db, "UPDATE accounts SET dataVersion = dataVersion + 1 WHERE accountId = ?1");
            raise.Bind(1, accountId).Step();
            kept = raise.Ok();
        }
        if (kept) kept = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!kept) {
            // The message is read before the rollback, which would replace the connection's last
            // error. If BEGIN itself failed there is nothing to roll back, and that result is
            // ignored.
            answer.errorReport = "UpdateUserData: " + Message(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (AccountExists(accountId, &answer.dataVersion, error)) {
            answer.ok = true;
        } else {
            answer.errorReport = "UpdateUserData: " + error;
        }
    }
    Answer(std::move(done), std::move(answer));
}

void CloudStore::GetUserData(const std::string& accountId, const std::vector<std::string>& keys,
                             std::function<void(const CloudReadAnswer&)> done) {
    CloudReadAnswer answer;
    answer.errorReport = Refusal("GetUserData");
    std::string error;
    if (answer.errorReport.empty() && !AccountExists(accountId, &answer.dataVersion, error)) {
        answer.errorReport = "GetUserData: " + error;
    }
    if (answer.errorReport.empty()) {
        Statement read(db_.get(), "SELECT key, value FROM userData WHERE accountId = ?1");
        read.Bind(1, accountId);
        while (read.Step()) {
            std::string key = read.Text(0);
            // The filter runs here over all the account's rows. A key the account does not hold is
            // simply absent from the data and is no error.
            if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
                answer.data.emplace(std::move(key), read.Text(1));
            }
        }
        // The loop also ends on an error, so the rows gathered so far count only if the last step
        // was clean; otherwise they are dropped rather than returned as a partial answer.
        if (read.Ok()) {
            answer.ok = true;
        } else {
            answer.errorReport = "GetUserData: " + Message(db_.get());
            answer.data.clear();
        }
    }
    Answer(std::move(done), std::move(answer));
}

}  // namespace bellhop
