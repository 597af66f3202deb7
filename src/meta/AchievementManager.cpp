/*
 * Ties three collections together: saved records by id, loaded configs by key, and order_, which
 * points at those configs in load order. Awake reads the save and loads the configs, and Start
 * then gives each config its record and begins listening for earned coins. Reports go through
 * UpdateAchievement to the config under that key. Configs handed to OnAchievementComplete wait in
 * a queue, from which ShowCompleteAchievementNotification takes one at a time.
 */
#include "meta/AchievementManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "meta/AchievementNotification.h"
#include "meta/AchievementView.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "screens/GameplayUiManager.h"

namespace bellhop {

void AchievementManager::DeclareFields(Fields<AchievementManager>& fields) {
    fields.Base<Component>()
        .Value("commonAchievementIds", &AchievementManager::commonAchievementIds)
        .Describe("ids every player has, in card order")
        .Value("noticeSeconds", &AchievementManager::noticeSeconds)
        .Describe("how long each map notice stays up");
}

AchievementManager::AchievementManager() = default;
AchievementManager::~AchievementManager() = default;

void AchievementManager::Awake() {
    Manager::Awake();
    // An instance that did not register loads nothing here, and Start and OnDestroy make the same
    // check.
    if (!IsRegistered()) return;
    LoadData();
    // Saved ids load first, ascending as the map holds them, then the common ids not yet known, in
    // authored order. With 2 and 7 saved and 5, 2, 1 authored, order_ becomes 2, 7, 5, 1 if all of
    // them load.
    LoadAchievementConfigs();
    for (int id : commonAchievementIds) AddNewAchievement(id);
}

void AchievementManager::Start() {
    if (!IsRegistered()) return;
    InitAllAchievements();
    coins_ = DataAsset(*this, &DataManager::Coin);
    // OnDestroy builds this same Action again to deregister, so object and method must match in
    // both places.
    if (coins_ != nullptr) coins_->OnCurrencyEarn.RegisterEvent(Action<int>::Of(this, &AchievementManager::CoinEarn));
    // Set only after InitAllAchievements: from here on AddNewAchievement initialises a new config
    // itself, while earlier ones were left to that pass.
    started_ = true;
}

void AchievementManager::OnDestroy() {
    if (IsRegistered()) {
        onAchievementComplete.ClearEvents();
        onAchievementDataChange.ClearEvents();
        for (AchievementConfig* config : order_) config->Destroy();
        // The coin asset outlives the scene.
        if (coins_ != nullptr)
            coins_->OnCurrencyEarn.DeRegisterEvent(Action<int>::Of(this, &AchievementManager::CoinEarn));
        coins_ = nullptr;
    }
    Manager::OnDestroy();
}

void AchievementManager::LoadData() {
    achievementDataConfigs_.clear();
    std::optional<nlohmann::ordered_json> saved = PlayerPrefsHelper::GetJson(AchievementDataKey);
    // No save yet is the normal case for a new player and leaves the map empty without a warning.
    if (!saved || saved->is_null()) return;
    if (!saved->is_object()) {
        Log::Warning(AchievementDataKey, ": saved achievements are not an object; starting afresh");
        return;
    }
    for (const auto& [key, record] : saved->items()) {
        int id = 0;
        try {
            size_t used = 0;
            // stoi stops at the first character that is not a digit, so "12abc" would read as 12;
            // comparing the used length with the whole key refuses it. Text that is no number or
            // overflows an int throws by itself and ends in the same handler, which skips just
            // that record.
            id = std::stoi(key, &used);
            if (used != key.size()) throw std::invalid_argument(key);
        } catch (const std::exception&) {
            Log::Warning(AchievementDataKey, ": skipped the record under \"", key, "\": not an id");
            continue;
        }
        std::string where(AchievementDataKey);
        where.append("/").append(key);
        achievementDataConfigs_[id] = AchievementDataConfig::FromJson(record, where);
    }
}

void AchievementManager::LoadAchievementConfigs() {
    for (const auto& [id, data] : achievementDataConfigs_) AddNewAchievement(id);
}

AchievementConfig* AchievementManager::AddNewAchievement(int id) {
    // An id that is both saved and common arrives here twice; the second call returns the config
    // already loaded.
    for (AchievementConfig* known : order_) {
        if (known->id == id) return known;
    }
    std::unique_ptr<AchievementConfig> config = AchievementConfig::Load(GetWorld().GetResources(), id);
    if (!config) return nullptr;
    // Keys must be unique because reports find their config by key; the first one loaded keeps it.
    if (achievementConfigs_.contains(config->achievementKey)) {
        Log::Warning("Achievement ", id, ": key ", config->achievementKey, " is taken by another achievement");
        return nullptr;
    }
    // Taken before the move below empties config. The object itself stays where it is on the heap,
    // so order_ can hold this pointer for as long as the map owns it.
    AchievementConfig* raw = config.get();
    achievementConfigs_[config->achievementKey] = std::move(config);
    order_.push_back(raw);
    if (started_) {
        raw->Init(GetAchievementDataConfig(id), *this, GetWorld());
        onAchievementDataChange.Invoke();
    }
    return raw;
}

// Gives the record of an id, creating and saving a default one if there is none. Configs are
// initialised with this reference, which stays valid when other records are added because std::map
// does not move its entries; erasing or clearing records after Start would break it.
AchievementDataConfig& AchievementManager::GetAchievementDataConfig(int id) {
    auto it = achievementDataConfigs_.find(id);
    if (it != achievementDataConfigs_.end()) return it->second;
    AchievementDataConfig& made = achievementDataConfigs_[id];
    SaveData();
    return made;
}

void AchievementManager::InitAllAchievements() {
    for (AchievementConfig* config : order_) config->Init(GetAchievementDataConfig(config->id), *this, GetWorld());
    onAchievementDataChange.Invoke();
}

AchievementConfig* AchievementManager::Find(const std::string& key) const {
    auto it = achievementConfigs_.find(key);
    return it != achievementConfigs_.end() ? it->second.get() : nullptr;
}

void AchievementManager::UpdateAchievement(const std::string& key, int value) {
    if (key.empty()) return;
    // A key with no loaded config is ignored, so callers need not know which achievements this
    // player has.
    if (AchievementConfig* config = Find(key)) config->UpdateTask(value);
}

void AchievementManager::CoinEarn(int coins) { UpdateAchievement(CoinKey, coins); }

void AchievementManager::OnAchievementComplete(AchievementConfig& config) {
    // A config already waiting is not queued again, so two tiers reached before its notice give
    // one notice. The event below still fires for both.
    if (std::find(currentCompleteAchievementConfigs_.begin(), currentCompleteAchievementConfigs_.end(), &config) ==
        currentCompleteAchievementConfigs_.end()) {
        currentCompleteAchievementConfigs_.push_back(&config);
    }
    onAchievementComplete.Invoke(&config);
}

int AchievementManager::LevelProgress() const {
    const LevelCurrency* level = DataAsset(*this, &DataManager::GetLevelCurrency);
    // Without a level asset progress counts as 0, which holds the notices back.
    return level != nullptr ? level->Value() : 0;
}

void AchievementManager::ShowCompleteAchievementNotification() {
    // One notice at a time: the one on screen asks for the next when it hides.
    if (noticeShowing_ || currentCompleteAchievementConfigs_.empty()) return;
    // A progress of 9 still waits and 10 passes. This return and the next come before the queue is
    // touched, so a config that cannot be announced yet stays in it.
    if (LevelProgress() <= NoticeLevelThreshold) return;
    AchievementNotification* notice = Optional<AchievementNotification>();
    if (notice == nullptr) return;
    AchievementConfig* config = currentCompleteAchievementConfigs_.front();
    currentCompleteAchievementConfigs_.erase(currentCompleteAchievementConfigs_.begin());
    // Must be set before ShowNotification: a notice without a panel calls back immediately, and
    // setting the flag afterwards would leave it true and block later notices. Such nested calls
    // end because each removes one config from the queue first.
    noticeShowing_ = true;
    Handle<AchievementManager> self(this);
    notice->ShowNotification(
        config->title, config->icon,
        [self] {
            if (AchievementManager* live = self.Get()) {
                live->noticeShowing_ = false;
                live->ShowCompleteAchievementNotification();
            }
        },
        noticeSeconds);
}

bool AchievementManager::CanShowNotification() {
    return std::any_of(order_.begin(), order_.end(),
                       [](const AchievementConfig* config) { return config->HasReward(); });
}

void AchievementManager::ShowAchievementScreen() {
    GameplayUiManager* registry = Require<GameplayUiManager>();
    // Without the registry or the view nothing opens.
    if (AchievementView* view = registry != nullptr ? registry->GetView<AchievementView>() : nullptr) view->ShowView();
}

int AchievementManager::CompletedAchievements() const {
    // Counts over the records, not over the loaded configs in order_.
    return static_cast<int>(std::count_if(achievementDataConfigs_.begin(), achievementDataConfigs_.end(),
                                          [](const auto& entry) { return entry.second.isComplete; }));
}

void AchievementManager::SaveData() {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    // Every record is written each time, under its id in decimal, the form LoadData parses back.
    for (const auto& [id, data] : achievementDataConfigs_) all[std::to_string(id)] = data.ToJson();
    PlayerPrefsHelper::SetJson(AchievementDataKey, all);
}

}  // namespace bellhop
