#pragma once
// Decides what the player sees in a hotel scene: the hotel map with at most
// one popup, or a running level. Loads the hotel's configuration, starts
// levels behind the loading screen, takes a life per level, pauses through
// the time scale, hands out the second chances, pays the hotel-complete
// reward and moves on to the next hotel. Other managers are reached through
// the world's services; its events are the scene's GameFlowEvents.
#include <memory>
#include <string>

#include "core/Manager.h"
#include "interfaces/LevelRun.h"

namespace bellhop {

class HotelDataConfig;
struct LevelConfig;

class GameplayManager final : public Manager<GameplayManager, IGameFlow> {
public:
    static constexpr double StartGameDelaySeconds = 3.0;
    static constexpr double UpgradeEffectStartDelaySeconds = 2.0;
    static constexpr double RetryStartDelaySeconds = 0.1;
    static constexpr double AchievementNoticeDelaySeconds = 1.0;
    static constexpr int HotelCompleteGems = 10;

    // Authored per scene.
    std::string hotelName;      // hotel id, e.g. "Hotel-1"
    std::string worldName;      // world the hotel belongs to
    std::string levelStartSFX;  // sound event as play starts

    // A level is being played (from play start until it ends or is reset).
    bool IsGameStarted = false;
    bool IsGamePause = false;

    const std::string& HotelName() const override { return hotelName; }
    const std::string& WorldName() const { return worldName; }
    // Station taps count only while this holds.
    bool IsGameGoingOn() const override { return IsGameStarted && !IsGamePause; }
    // The hotel's runtime copy; nullptr when its asset could not be loaded.
    HotelDataConfig* GetHotelDataConfig() const override { return hotelDataConfig_; }
    // This scene's game-flow events (the level run raises the win and the loss).
    GameFlowEvents& Events() const;
    // The level to play; nullptr past the last level or without a hotel.
    const LevelConfig* CurrentLevel() const { return currentLevel_; }
    // levelIndex of the runtime copy (0 without one).
    int LevelIndex() const;
    // Whether starting the level in play took a life (none is taken at 0 lives or while unlimited).
    bool LifeTakenForLevel() const { return lifeTaken_; }

    // Back to the map from play (or at scene start).
    void ShowMap(bool canShowMapRelatedView);
    void HideMap();
    // At most one map popup, by fixed priority.
    void ShowMapRelatedView();
    // True when the upgrade screen was opened.
    bool ShowUpgradeView();
    void ShowHotelComplete();
    // Stores the next hotel as the last played one and replaces the scene with it.
    void LoadNextHotel();

    // The level-start screen's play and the first tutorial.
    void StartLevel();
    void InitializeLevel();
    void StartGame();
    void UpdateAchievement();
    // Retry after a loss.
    void LoadSameLevel();

    void PauseGame();
    void ResumeGame();
    void ResetGame();
    // Second chance after a failed constraint: the level timer stays stopped.
    void ResumeGameWithBooster();
    // Second chance after the time or the guests ran out.
    void StartWithExtraTimeAndCustomer();

    // Map screen's debug tool; only with DataManager's IsDebugEnable. Not saved.
    void ChangeLevelDebug(int levelIndex);

    static void DeclareFields(Fields<GameplayManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshCurrentLevel();
    void AfterStartDelay();
    // The delayed part of StartGame: timer, OnGameStart, offers, guests.
    void BeginPlay();
    void ShowAchievementNotice();

    std::shared_ptr<HotelDataConfig> asset_;
    HotelDataConfig* hotelDataConfig_ = nullptr;
    const LevelConfig* currentLevel_ = nullptr;
    bool lifeTaken_ = false;
};

}  // namespace bellhop
