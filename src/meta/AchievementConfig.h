#pragma once
// One achievement as authored in "Achievements/Achievement-<id>": the key the
// game reports under, its texts and icon, its tiers (a target count and a gem
// reward each), the controller that decides whether a report counts, what the
// card's go button does, and an optional hotel it is bound to. Its saved
// progress (AchievementDataConfig) is attached by the manager at start.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharacterType.h"

namespace bellhop {

class AchievementManager;
class Resources;
class World;
struct AchievementConfig;
template <typename T>
class Fields;

struct AchievementTaskConfig {
    int taskCount = 1;
    int gemsReward = 0;

    static void DeclareFields(Fields<AchievementTaskConfig>& fields);
};

// Saved per id under "AchievementData"; member names as the save has them.
struct AchievementDataConfig {
    // Tier index -> claimed; a tier is listed once it is reached.
    std::map<int, bool> unclaimRewards;
    int tier = 0;
    int progress = 0;
    bool isComplete = false;

    nlohmann::ordered_json ToJson() const;
    // Members of the wrong type keep their defaults (reported).
    static AchievementDataConfig FromJson(const nlohmann::ordered_json& json, std::string_view where);
};

// Decides whether a report counts. Per-level controllers start refusing until a level starts.
class AchievementController {
public:
    virtual ~AchievementController() = default;
    virtual bool IsValidForUpdate() = 0;
    // Stores the config and starts listening to the world's scene events.
    virtual void Init(AchievementConfig& config, World& world);
    // Stops listening.
    virtual void Destroy() {}

    static void DeclareFields(Fields<AchievementController>&) {}

protected:
    AchievementConfig* achievementConfig = nullptr;
    World* world = nullptr;
};

// Every report counts.
class CountAchievementController final : public AchievementController {
public:
    bool IsValidForUpdate() override { return true; }
    static void DeclareFields(Fields<CountAchievementController>&) {}
};

// Counts while the waiter has thrown nothing away since the level started.
class WaiterItemDiscardController final : public AchievementController {
public:
    bool IsValidForUpdate() override { return levelStarted_ && !discarded_; }
    void Init(AchievementConfig& config, World& world) override;
    void Destroy() override;
    void OnLevelStart(int levelIndex);
    void OnItemDiscard(CharacterType characterType);
    static void DeclareFields(Fields<WaiterItemDiscardController>&) {}

private:
    bool levelStarted_ = false;
    bool discarded_ = false;
    bool listening_ = false;
};

// Counts while no order has gone unserved since the level started.
class ServeAllCustomerController final : public AchievementController {
public:
    bool IsValidForUpdate() override { return levelStarted_ && !missed_; }
    void Init(AchievementConfig& config, World& world) override;
    void Destroy() override;
    void OnLevelStart(int levelIndex);
    void OnOrderNotServed();
    static void DeclareFields(Fields<ServeAllCustomerController>&) {}

private:
    bool levelStarted_ = false;
    bool missed_ = false;
    bool listening_ = false;
};

// Counts after a won level; a lost one also zeroes the current tier's progress.
class WinStreakController final : public AchievementController {
public:
    bool IsValidForUpdate() override { return lastLevelWon_; }
    void Init(AchievementConfig& config, World& world) override;
    void Destroy() override;
    void OnLevelWin();
    void OnLevelLoss();
    static void DeclareFields(Fields<WinStreakController>&) {}

private:
    bool lastLevelWon_ = false;
    bool listening_ = false;
};

// What the card's go button does once the achievement screen is hidden.
class IFindAction {
public:
    virtual ~IFindAction() = default;
    virtual void Find(World& world) = 0;
    static void DeclareFields(Fields<IFindAction>&) {}
};

// Opens a screen by its type name, from the global or the hotel's screens.
class OpenViewFindAction final : public IFindAction {
public:
    std::string viewType;
    bool isGlobalView = false;
    void Find(World& world) override;
    static void DeclareFields(Fields<OpenViewFindAction>& fields);
};

// Presses the map's play button: the way to achievements that count levels.
class PlayLevelFindAction final : public IFindAction {
public:
    void Find(World& world) override;
    static void DeclareFields(Fields<PlayLevelFindAction>&) {}
};

struct AchievementConfig {
    static constexpr std::string_view PathPrefix = "Achievements/Achievement-";
    static constexpr std::string_view ValueTag = "#value#";

    int id = 0;
    std::string achievementKey;
    std::string title;
    std::string icon;
    std::string detail;
    std::string hotelName;
    std::unique_ptr<IFindAction> findAction;
    std::unique_ptr<AchievementController> achievementController;
    std::vector<AchievementTaskConfig> achievementTaskConfigs;

    // Attached at start; owned by the manager's map.
    AchievementDataConfig* achievementData = nullptr;
    AchievementManager* manager = nullptr;

    AchievementConfig();
    ~AchievementConfig();
    AchievementConfig(AchievementConfig&&) noexcept;
    AchievementConfig& operator=(AchievementConfig&&) noexcept;

    static std::string ResourcePath(int id);
    // Absent, with its problems logged, when the file is missing or does not read cleanly.
    static std::unique_ptr<AchievementConfig> Load(Resources& resources, int id);

    void Init(AchievementDataConfig& data, AchievementManager& owner, World& world);
    // A report of `value`: counts it (unless refused), climbs at most one tier, saves.
    void UpdateTask(int value);
    void Destroy();
    void ResetCurrentProgress();
    std::string GetDetail() const;
    bool HasReward() const;
    int GetReward() const;
    void GiveReward();
    void SaveData();

    bool IsComplete() const { return achievementData != nullptr && achievementData->isComplete; }
    int Tier() const { return achievementData != nullptr ? achievementData->tier : 0; }
    int Progress() const { return achievementData != nullptr ? achievementData->progress : 0; }
    // The current tier (the last one once complete).
    const AchievementTaskConfig* CurrentTask() const;

    static void DeclareFields(Fields<AchievementConfig>& fields);

private:
    void MarkReached(int tierIndex);
};

// Registers the controller and find-action kinds the files name.
void RegisterAchievementKinds();

}  // namespace bellhop
