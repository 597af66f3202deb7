#pragma once
// Achievements: long-running counters the game reports to by key. The player
// knows the common ones plus every one with saved progress; tiers reached wait
// for their gems on the achievement screen and are announced on the map, one
// notice after another, once the player has played some levels.
//
// Authored fields (component "AchievementManager"):
//   commonAchievementIds: ids every player has ("Achievements/Achievement-<id>"), in card order
//   noticeSeconds: how long each notice stays up
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionSystem.h"
#include "core/Manager.h"
#include "interfaces/Meta.h"
#include "meta/AchievementConfig.h"

namespace bellhop {

class Currency;

class AchievementManager final : public Manager<AchievementManager, IAchievementManager> {
public:
    static constexpr const char* AchievementDataKey = "AchievementData";
    static constexpr const char* CoinKey = "WealthOfNewYork";
    // Notices wait until the level progress is above this.
    static constexpr int NoticeLevelThreshold = 9;

    std::vector<int> commonAchievementIds;
    double noticeSeconds = 2.0;

    ActionSystem<AchievementConfig*> onAchievementComplete;
    ActionSystem<> onAchievementDataChange;

    AchievementManager();
    ~AchievementManager() override;

    // IAchievementManager.
    void ReportAchievement(const std::string& key, int amount) override { UpdateAchievement(key, amount); }
    void ShowCompletedAchievementNotice() override { ShowCompleteAchievementNotification(); }
    bool CanShowNotification() override;
    void ShowAchievementScreen() override;
    ActionSystem<>& OnAchievementDataChange() override { return onAchievementDataChange; }

    void UpdateAchievement(const std::string& key, int value);
    void CoinEarn(int coins);
    void OnAchievementComplete(AchievementConfig& config);
    void ShowCompleteAchievementNotification();
    int CompletedAchievements() const;
    void SaveData();
    // Loads the asset of `id` and adds it under its key, unless the key is taken or the asset missing.
    AchievementConfig* AddNewAchievement(int id);

    // In load order.
    const std::vector<AchievementConfig*>& Achievements() const { return order_; }
    AchievementConfig* Find(const std::string& key) const;
    const std::vector<AchievementConfig*>& PendingNotices() const { return currentCompleteAchievementConfigs_; }

    static void DeclareFields(Fields<AchievementManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadData();
    void LoadAchievementConfigs();
    void InitAllAchievements();
    AchievementDataConfig& GetAchievementDataConfig(int id);
    int LevelProgress() const;

    std::map<int, AchievementDataConfig> achievementDataConfigs_;
    std::map<std::string, std::unique_ptr<AchievementConfig>> achievementConfigs_;
    std::vector<AchievementConfig*> order_;
    std::vector<AchievementConfig*> currentCompleteAchievementConfigs_;
    Currency* coins_ = nullptr;
    bool noticeShowing_ = false;
    bool started_ = false;
};

}  // namespace bellhop
