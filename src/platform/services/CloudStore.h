#pragma once
// The local stand-in for the cloud save service: accounts keyed by an install
// id within a title, each with string entries by key and a data version that
// rises by one with every update. Kept in its own SQLite file, "cloud.db" in
// the save folder (in memory when the world has no save folder), apart from
// the game's own save.
//
// A request does its work when asked; its answer comes through the world's
// main-thread queue after the settings' delay, never inside the call. The
// settings' outcome is the failure switch: Failure, Unavailable and Offline
// refuse the request (nothing changes) with an error report.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace bellhop {

class World;

struct CloudLoginAnswer {
    bool ok = false;
    std::string accountId;
    bool newlyCreated = false;
    std::string errorReport;
};

struct CloudUpdateAnswer {
    bool ok = false;
    uint32_t dataVersion = 0;
    std::string errorReport;
};

struct CloudReadAnswer {
    bool ok = false;
    std::map<std::string, std::string> data;  // the asked keys the account holds
    uint32_t dataVersion = 0;
    std::string errorReport;
};

class CloudStore {
public:
    static constexpr std::string_view FileName = "cloud.db";
    using Entries = std::vector<std::pair<std::string, std::string>>;

    explicit CloudStore(World& world);
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // Which game's accounts the requests reach; requests are refused until it is set.
    void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
    const std::string& TitleId() const { return titleId_; }

    // Finds the install's account, making one when asked to.
    void LoginWithInstallId(const std::string& installId, const std::string& deviceModel, bool createAccount,
                            std::function<void(const CloudLoginAnswer&)> done);
    // Writes every entry and raises the account's data version once.
    void UpdateUserData(const std::string& accountId, const Entries& entries,
                        std::function<void(const CloudUpdateAnswer&)> done);
    // Reads the keys asked for; an empty list reads every entry.
    void GetUserData(const std::string& accountId, const std::vector<std::string>& keys,
                     std::function<void(const CloudReadAnswer&)> done);

private:
    // Empty when the request may go ahead; else the error report.
    std::string Refusal(std::string_view request);
    bool OpenDatabase(std::string& error);
    bool AccountExists(const std::string& accountId, uint32_t* dataVersion, std::string& error);
    template <typename Reply>
    void Answer(std::function<void(const Reply&)> done, Reply answer);

    World& world_;
    std::string titleId_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
};

}  // namespace bellhop
