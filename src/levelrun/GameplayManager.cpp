/*
 * Drives a hotel scene from its map to the first customer of a level. StartLevel prepares the
 * level, waits for the loading screen and reaches StartGame, which takes the costs and schedules
 * BeginPlay; LoadSameLevel joins that path at StartGame. hotelDataConfig_ points into asset_, and
 * currentLevel_ is a cached pointer that has to be refreshed when the level index changes. Screens
 * and event listeners may replace the scene, so methods hold a handle to this manager and test it
 * before going on.
 */
#include "levelrun/GameplayManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/HotelDataConfig.h"
#include "core/ObjectPool.h"
#include "core/TimedActionRunner.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "interfaces/Floor.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Meta.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "interfaces/Tutorial.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

// hotelName selects the resource to load and is also the key for unlocking, progress and
// analytics, so these follow when it changes.
void GameplayManager::DeclareFields(Fields<GameplayManager>& fields) {
    fields.Base<Component>()
        .Value("hotelName", &GameplayManager::hotelName)
        .Describe("hotel id, e.g. \"Hotel-1\"")
        .Value("worldName", &GameplayManager::worldName)
        .Describe("world the hotel belongs to")
        .Value("levelStartSFX", &GameplayManager::levelStartSFX);
}

void GameplayManager::Awake() {
    Manager::Awake();
    if (!IsRegistered()) return;
    asset_ = HotelDataConfig::Load(GetWorld().GetResources(), hotelName);
    // On failure hotelDataConfig_ stays null. The manager remains registered, and the later
    // methods test the pointer before using it.
    if (!asset_) {
        Log::Error("GameplayManager: no hotel data for ", hotelName, " (", HotelDataConfig::ResourcePath(hotelName),
                   ")");
        return;
    }
    // The game only ever works on the runtime copy; it lives as long as the asset.
    hotelDataConfig_ = asset_->GetData().get();
    RefreshCurrentLevel();
}

void GameplayManager::Start() {
    if (!IsRegistered()) return;
    HotelDataConfig* hotel = hotelDataConfig_;
    // The map is loaded here, before ShowMap at the end of Start makes it visible.
    if (IMapManager* map = Optional<IMapManager>(); map != nullptr && hotel != nullptr) map->LoadMap(hotel->mapName);
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->ResumeUpgradeTimer();
    if (WorldData* world = DataAsset(*this, &DataManager::GetWorldData)) world->UnlockHotel(hotelName);
    bool tutorialStarted = false;
    // No tutorial manager counts as no tutorial started, so the map popups are allowed.
    if (ITutorialManager* tutorial = Optional<ITutorialManager>()) tutorialStarted = tutorial->StartFirstTimeTutorial();
    if (LevelCurrency* progress = DataAsset(*this, &DataManager::GetLevelCurrency))
        progress->Add(hotelName, LevelIndex());
    // A tutorial that started runs the first level itself; popups would get in its way.
    ShowMap(!tutorialStarted);
}

void GameplayManager::OnDestroy() {
    // Read before the base call, which may end the registration. The events are shared by the
    // scene, so an instance that never registered must not clear the listeners of the one that
    // did.
    const bool wasRegistered = IsRegistered();
    Manager::OnDestroy();
    if (!wasRegistered) return;
    // Listeners must never hear a later manager's flow.
    GameFlowEvents& events = Events();
    events.onLevelStart.ClearEvents();
    events.onMapLoad.ClearEvents();
    events.onGameStateChange.ClearEvents();
    events.onGameStart.ClearEvents();
    events.onLevelWin.ClearEvents();
    events.onLevelLoss.ClearEvents();
}

GameFlowEvents& GameplayManager::Events() const { return GetWorld().SceneLocal<GameFlowEvents>(); }

// Zero-based, and 0 as well when there is no hotel data.
int GameplayManager::LevelIndex() const { return hotelDataConfig_ != nullptr ? hotelDataConfig_->levelIndex : 0; }

void GameplayManager::RefreshCurrentLevel() {
    currentLevel_ = hotelDataConfig_ != nullptr ? hotelDataConfig_->GetCurrentLevel() : nullptr;
}

// Runs in a fixed order: listeners, the gift or one of the popups, the hotel-complete check, then
// the pending upgrade. Passing false skips only the popup step.
void GameplayManager::ShowMap(bool canShowMapRelatedView) {
    // Any of the steps below may destroy this manager. The handle then tests false, and the method
    // returns before it touches a member.
    Handle<GameplayManager> self(this);
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->SetMapMusic();
    // The level index may have moved since the last refresh, so the cached level is fetched again.
    RefreshCurrentLevel();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowMapView();
    if (IMapManager* map = Optional<IMapManager>()) map->ShowMap(true);
    Events().onMapLoad.Invoke(LevelIndex());
    if (!self) return;
    if (canShowMapRelatedView) ShowMapRelatedView();
    if (!self) return;
    ShowHotelComplete();
    // A screen may have replaced the scene already.
    if (!self) return;
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->GivePendingUpgrade();
}

void GameplayManager::HideMap() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->SetInGameMusic();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->HideMapView();
    if (IMapManager* map = Optional<IMapManager>()) map->ShowMap(false);
}

// Picks at most one thing to show. A level gift comes before everything else, and the achievement
// notice is scheduled when nothing earlier in the chain applied.
void GameplayManager::ShowMapRelatedView() {
    HotelDataConfig* hotel = hotelDataConfig_;
    if (hotel != nullptr && hotel->IsLevelGiftAvailable()) {
        // Copied first: paying marks the gift claimed.
        std::vector<Reward> rewards;
        if (const RewardConfig* reward = hotel->GetLevelProgressionReward()) rewards = reward->rewards;
        if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
            achievements->ReportAchievement("ThrillSeeker", 1);
        }
        // Paid before the screen opens, so the screen merely displays rewards the player already
        // has.
        hotel->GiveLevelProgressionReward(Require<DataManager>());
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowLevelGift(rewards);
        return;
    }
    // Asked in this order; once one answers true the rest are not asked.
    if (ITutorialManager* tutorial = Optional<ITutorialManager>();
        tutorial != nullptr && tutorial->IsTutorialRunning()) {
        return;
    }
    if (IOfferManager* offers = Optional<IOfferManager>(); offers != nullptr && offers->ShowOffer()) return;
    // Nothing is opened here. The return keeps other popups away, and ShowMap goes on to call
    // GivePendingUpgrade.
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>();
        upgrades != nullptr && upgrades->IsUpgradeDeliveryAvailable()) {
        return;
    }
    if (IDailyRewardManager* daily = Optional<IDailyRewardManager>();
        daily != nullptr && daily->IsDailyRewardAvailable()) {
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowDailyReward();
        return;
    }
    if (ShowUpgradeView()) return;
    After(AchievementNoticeDelaySeconds, RoutineClock::Game, [this] { ShowAchievementNotice(); });
}

void GameplayManager::ShowAchievementNotice() {
    if (IAchievementManager* achievements = Optional<IAchievementManager>())
        achievements->ShowCompletedAchievementNotice();
}

// Opens the shop for either of two reasons: the last level was failed, or the current index is
// listed. With upgradeShopShowLevels of 2 and 5, index 5 opens it and index 4 does not unless the
// last level failed. The result tells ShowMapRelatedView whether to stop.
bool GameplayManager::ShowUpgradeView() {
    const ILevelManager* level = Require<ILevelManager>();
    const bool lastLevelFailed = level != nullptr && level->IsLastLevelFailed();
    const HotelDataConfig* hotel = hotelDataConfig_;
    const bool shopLevel =
        hotel != nullptr && std::find(hotel->upgradeShopShowLevels.begin(), hotel->upgradeShopShowLevels.end(),
                                      hotel->levelIndex) != hotel->upgradeShopShowLevels.end();
    if (!lastLevelFailed && !shopLevel) return false;
    std::string key;
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) key = upgrades->GetRecommendedUpgradeKey();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowUpgradeView(key);
    return true;
}

// Pays the completion reward once and offers the way to the next hotel. Later visits to the map
// take the claimed branch, which repeats the offer without paying.
void GameplayManager::ShowHotelComplete() {
    HotelDataConfig* hotel = hotelDataConfig_;
    if (hotel == nullptr) return;
    Handle<GameplayManager> self(this);
    // The screen may call this long after it opened, so it captures a handle and does nothing once
    // the manager is gone.
    auto loadNext = [self] {
        if (GameplayManager* live = self.Get()) live->LoadNextHotel();
    };
    if (hotel->isHotelCompleteRewardClaimed) {
        if (!hotel->nextHotelData) return;
        const WorldData* world = DataAsset(*this, &DataManager::GetWorldData);
        // Once the next hotel is open the player needs no further invitation.
        if (world != nullptr && world->IsHotelOpen(hotel->nextHotelData->nextHotelId)) return;
        if (IGameScreens* screens = Require<IGameScreens>()) {
            screens->ShowHotelComplete(hotel->nextHotelData->description, loadNext);
        }
        return;
    }
    // With 40 levels this passes at an extraLevelIndex of 40 and at no other value.
    if (hotel->extraLevelIndex != static_cast<int>(hotel->levels.size())) return;
    // Paid and saved before any screen opens: its closing may replace the scene at once.
    {
        // The batch covers the claim and the gems together, and its scope ends before a screen is
        // opened.
        PlayerPrefsHelper::Batch claimAndPay;
        hotel->isHotelCompleteRewardClaimed = true;
        hotel->SaveData();
        if (Currency* gems = DataAsset(*this, &DataManager::Gems)) {
            gems->Add(HotelCompleteGems);
        } else {
            Log::Warning("GameplayManager: no gem balance in this scene; hotel-complete gems of ", hotelName, " lost");
        }
    }
    // Without screens the method ends here, with the reward already settled.
    IGameScreens* screens = Require<IGameScreens>();
    if (screens == nullptr) return;
    if (hotel->nextHotelData) {
        screens->ShowHotelComplete(hotel->nextHotelData->description, loadNext);
    } else {
        screens->ShowComingSoon();
    }
}

void GameplayManager::LoadNextHotel() {
    if (hotelDataConfig_ == nullptr || !hotelDataConfig_->nextHotelData) return;
    // A copy, because the hotel data may go away with the scene while the name is still in use.
    const std::string scene = hotelDataConfig_->nextHotelData->sceneName;
    // Without world data the hotel list cannot be consulted, and the existence of the scene alone
    // decides.
    const WorldData* world = DataAsset(*this, &DataManager::GetWorldData);
    // A name we do not know must not become the hotel the title opens.
    if ((world != nullptr && !world->KnowsHotel(scene)) || !GetWorld().SceneExists(scene)) {
        Log::Error("No Scene Found : ", scene);
        return;
    }
    DataManager::SetLastPlayedHotel(scene);
    // Last: outside a frame this replaces the scene, and this manager with it, at once.
    GetWorld().LoadScene(scene);
}

// Prepares the level behind the map, then continues in onLoaded when the loading screen calls
// back.
void GameplayManager::StartLevel() {
    InitializeLevel();
    ObjectPool::In(GetWorld()).RecycleAll();
    // The event is sent before the level is marked, and the mark keeps a later start of the same
    // level from sending it again.
    if (HotelDataConfig* hotel = hotelDataConfig_; hotel != nullptr && !hotel->IsLevelPlayed()) {
        if (IAnalytics* analytics = Optional<IAnalytics>())
            analytics->LogEvent_UniqueLevelEntry(hotelName, hotel->levelIndex);
        hotel->MarkAsPlayedLevel();
    }
    const IStationEffects* effects = Require<IStationEffects>();
    // Sampled before the loading screen and captured by value, so onLoaded acts on the state at
    // the moment of the tap.
    const bool effectPlaying = effects != nullptr && effects->IsUpgradeEffectPlaying();
    Handle<GameplayManager> self(this);
    auto onLoaded = [self, effectPlaying] {
        GameplayManager* live = self.Get();
        if (live == nullptr) return;
        if (IGameScreens* screens = live->Require<IGameScreens>()) screens->HideMapView();
        // Let a station's upgrade effect finish before the goal covers it.
        if (effectPlaying) {
            live->After(UpgradeEffectStartDelaySeconds, RoutineClock::Game, [live] { live->AfterStartDelay(); });
        } else {
            live->AfterStartDelay();
        }
    };
    // Without a loading screen nobody would call back, so the continuation runs directly.
    if (IGameScreens* screens = Require<IGameScreens>()) {
        screens->ShowLoading(onLoaded);
    } else {
        onLoaded();
    }
}

// StartGame follows the goal at once; the timer and the customers wait until BeginPlay,
// StartGameDelaySeconds later.
void GameplayManager::AfterStartDelay() {
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowGoalInfo();
    StartGame();
}

// Common ground of a first start and a retry. Both flags are cleared until StartGame sets the
// level going.
void GameplayManager::InitializeLevel() {
    IsGameStarted = false;
    IsGamePause = false;
    // Comes before LoadLevel, so code that asks for the current level during loading gets the one
    // about to be played.
    RefreshCurrentLevel();
    if (ILevelManager* level = Require<ILevelManager>()) level->LoadLevel();
    HideMap();
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->ClearNewUpgrade();
}

// Marks the level as started and takes its price: the chosen boosters, then a life. A retry passes
// through here too and pays again.
void GameplayManager::StartGame() {
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowGamePlay();
    IsGameStarted = true;
    IsGamePause = false;
    if (ISoundManager* sound = Optional<ISoundManager>(); sound != nullptr && !levelStartSFX.empty()) {
        sound->PlayOneShot(levelStartSFX);
    }
    // The level-start listeners may end the scene; in that case neither boosters nor a life are
    // taken.
    Handle<GameplayManager> self(this);
    Events().onLevelStart.Invoke(LevelIndex());
    if (!self) return;
    if (IBoosterManager* boosters = Require<IBoosterManager>()) boosters->ReduceUsedBooster();
    UpdateAchievement();
    // A level costs a life; the win gives it back. Unlimited periods cost nothing.
    lifeTaken_ = false;
    if (CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
        lives != nullptr && !lives->IsInfiniteOnGoing()) {
        // With 5 lives the value drops to 4 and lifeTaken_ becomes true. At 0 the level still
        // starts, but lifeTaken_ stays false so there is nothing to give back.
        if (lives->Value() > 0) {
            lives->Add(-1);
            lifeTaken_ = true;
        }
    }
    After(StartGameDelaySeconds, RoutineClock::Game, [this] { BeginPlay(); });
}

// The level timer runs before the listeners hear of the start, and customers come last, after the
// offers are updated.
void GameplayManager::BeginPlay() {
    if (ILevelManager* level = Require<ILevelManager>()) level->StartTimer();
    Handle<GameplayManager> self(this);
    Events().onGameStart.Invoke();
    if (!self) return;
    if (IOfferManager* offers = Optional<IOfferManager>()) offers->UpdateOffer();
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->StartSendingCustomer();
}

// Reads the choice flags, which ReduceUsedBooster leaves on, so it has to run before they are
// reset. Boosters chosen for free count as well.
void GameplayManager::UpdateAchievement() {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    IAchievementManager* achievements = Optional<IAchievementManager>();
    if (boosters == nullptr || achievements == nullptr) return;
    if (boosters->IsSuperBootActive()) achievements->ReportAchievement("LikeTheWind", 1);
    if (boosters->IsSuperMachineActive()) achievements->ReportAchievement("TimeMachine", 1);
    if (boosters->IsDoubleCoinActive()) achievements->ReportAchievement("DoubleIncome", 1);
}

// The retry is shorter than StartLevel: no played mark, no pool recycling and no goal screen. The
// loading callback is empty because the fixed delay below starts the game instead.
void GameplayManager::LoadSameLevel() {
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowLoading([] {});
    InitializeLevel();
    After(RetryStartDelaySeconds, RoutineClock::Game, [this] { StartGame(); });
}

// Time and flag change before the event, so listeners that query the manager already see the
// paused state.
void GameplayManager::PauseGame() {
    Time::SetTimeScale(0.0);
    IsGamePause = true;
    Events().onGameStateChange.Invoke(GameState::Pause);
}

void GameplayManager::ResumeGame() {
    Time::SetTimeScale(1.0);
    IsGamePause = false;
    Events().onGameStateChange.Invoke(GameState::Running);
}

// Restores normal time and clears both flags without raising onGameStateChange, unlike ResumeGame.
// Leaving a paused level without it would keep the time scale at 0.
void GameplayManager::ResetGame() {
    Time::SetTimeScale(1.0);
    IsGameStarted = false;
    IsGamePause = false;
}

// Continues the same level without going through StartGame, so no life or booster is charged. The
// customers' timers are reset before ResumeGame lets time run again.
void GameplayManager::ResumeGameWithBooster() {
    IsGameStarted = true;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowGamePlay();
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->ResetAllCustomerTimer();
    ResumeGame();
}

// Also bypasses StartGame and its costs. onGameStart is raised again within the same level, so its
// listeners must cope with hearing it more than once.
void GameplayManager::StartWithExtraTimeAndCustomer() {
    IsGameStarted = true;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowGamePlay();
    if (ILevelManager* level = Require<ILevelManager>()) level->StartExtraTimer();
    Handle<GameplayManager> self(this);
    Events().onGameStart.Invoke();
    if (!self) return;
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->StartSendingExtraCustomer();
    ResumeGame();
}

void GameplayManager::ChangeLevelDebug(int levelIndex) {
    const DataManager* data = Require<DataManager>();
    if (data == nullptr || !data->IsDebugEnable) return;
    HotelDataConfig* hotel = hotelDataConfig_;
    // With 40 levels, 0 to 39 are accepted; other values change nothing.
    if (hotel == nullptr || levelIndex < 0 || levelIndex >= static_cast<int>(hotel->levels.size())) return;
    hotel->levelIndex = levelIndex;
    // Needed because currentLevel_ would otherwise still point at the previous level.
    RefreshCurrentLevel();
}

}  // namespace bellhop
