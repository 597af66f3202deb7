#pragma once
// Runs one level from loading to its end: prepares the floor, the guests and
// the HUD, keeps one goal counter per goal type, runs the level timer (and
// the extra timer of a second chance), decides once at the end whether the
// level is won or lost, pays the level's coins and moves the hotel on. A
// broken constraint interrupts the level with a paid second chance.
//
// Authored fields (component "LevelManager"):
//   levelConstraints: {"Coin": {"rewardMultiplier": 0.5}, ...} one counter per goal type in use
//   constraintUnlockMapping: {"Coin": 0, ...} overall player level from which a type counts
//   extraCustomerCount (3), extraTimeInSeconds (60): the guests-over second chance
//   levelCompleteSFX, levelFailedSFX: sound event names
//   likeSFX, smileSFX: sound events of a like and a smile counted
//   timeRunningOutSFX: sound event as the level's clock enters its last TimeRunningOutSeconds
//   levelSpriteConfig: {"sprites": {"Coin": path, ...}, "noTrash": path, "noOrder": path, "noRoom": path}
//   greenFillColor, yellowFillColor, redFillColor: the timer fill's colours
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/ConstraintCheck.h"
#include "content/LevelSpriteConfig.h"
#include "core/Manager.h"
#include "interfaces/LevelRun.h"
#include "levelrun/LevelConstraint.h"
#include "platform/Math.h"

namespace bellhop {

class GameplayManager;

class LevelManager final : public Manager<LevelManager, ILevelManager> {
public:
    static constexpr int ConstraintBonusCoins = 50;
    // The price of both second chances; 20 gems are enough.
    static constexpr int SecondChanceGems = 20;
    static constexpr double LossPresentationDelaySeconds = 2.5;  // game time
    static constexpr double WinScreenDelaySeconds = 3.0;         // game time
    static constexpr double ObjectiveMessageSeconds = 3.0;       // real time
    static constexpr int TimeRunningOutSeconds = 10;
    static constexpr const char* ObjectiveNotCompletedText = "Objective's not Completed";
    static constexpr const char* GuestsOverTitle = "Guests are over";

    struct ConstraintFailure {
        const char* title;
        const char* message;
    };
    static ConstraintFailure FailureText(ConstraintCheck type);
    // Green up to 0.4, blending to yellow by 0.7, then to red by 1.
    static Color TimerFillColor(float fill, Color green, Color yellow, Color red);

    // Authored.
    std::map<LevelType, LevelConstraint> levelConstraints;
    int extraCustomerCount = 3;
    int extraTimeInSeconds = 60;
    std::map<LevelType, int> constraintUnlockMapping;
    std::string levelCompleteSFX;
    std::string levelFailedSFX;
    std::string likeSFX;
    std::string smileSFX;
    std::string timeRunningOutSFX;
    LevelSpriteConfig levelSpriteConfig;
    Color greenFillColor = Color::FromRgba8(0x4c, 0xc2, 0x4a);
    Color yellowFillColor = Color::FromRgba8(0xf5, 0xc2, 0x2b);
    Color redFillColor = Color::FromRgba8(0xe5, 0x48, 0x3c);

    // ILevelManager.
    void LoadLevel() override;
    void StartTimer() override;
    void StartExtraTimer() override;
    bool IsLastLevelFailed() const override { return isLastLevelFailed_; }
    void OnConstraintValueChange(LevelType type, int value) override;
    // The callers' ConstraintIcon, matched by constraint to the checks' ConstraintCheck.
    void CheckConstraints(ConstraintIcon type, std::function<void()> onConstraintsPass) override;
    bool IsConstraintUnlocked(LevelType type) const override;
    void OnCustomerFinish() override { OnCustomerOver(); }
    std::vector<CustomerConfig> GetExtraCustomer() override;
    bool IsGameStarted() const override;
    LevelConfig* CurrentLevelConfig() override;

    // `customer` may be nullptr; the HUD's flight then starts from the goal icon.
    void OnConstraintValueChange(CustomerCharacterController* customer, LevelType type, int value) override;
    // A forbidden event happened: breaks the level's constraint if it has it
    // and is being played, otherwise runs onConstraintsPass (may be empty).
    void CheckConstraints(ConstraintCheck type, std::function<void()> onConstraintsPass);
    void OnConstraintFailed(const std::string& title, const std::string& message, const std::string& icon);

    // Abandons the level (map, quit, before a retry): no timer, no guests, counters at 0.
    void ResetLevel(bool resetBooster);

    int GetConstraintValue(LevelType type) const;
    int GetConstraintReward(LevelType type) const;
    // The coins one unit of that counter is worth at a win.
    double GetConstraintRate(LevelType type) const;
    // The level's goal counter reached its target. A level whose goal has no
    // counter is logged and counts as lost.
    bool IsLevelSuccess() const;
    // Both end the level once; later calls do nothing.
    void OnTimeOver();
    void OnCustomerOver();
    // The debug screen's buttons; only while the level is being played.
    void WinLevel();
    void LossLevel();
    // The coins a win pays now: counter rewards, 50 per constraint, doubled when Hard.
    int LevelCoins() const;
    // Pays LevelCoins(); returns the amount paid.
    int AddLevelCoin();
    void UpdateAchievements();
    void ShowLevelFailed();
    void PlayLevelWinSound();

    // The second chances' gem buttons. False (nothing taken) with fewer than
    // 20 gems: the screen opens the shop instead.
    bool PaySecondChance();
    bool BuyExtraTimeAndCustomer();
    bool BuyConstraintSecondChance();

    // The level timer (game time); the HUD is told what to show.
    void StopTimer();
    bool IsTimerRunning() const { return static_cast<bool>(countdown_); }
    // Whole seconds left on the timer (what it stopped at once stopped).
    int RemainTime() const { return remainSeconds_; }
    bool IsObjectiveMessageShowing() const { return objectiveMessageShowing_; }

    static void DeclareFields(Fields<LevelManager>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override;
    void OnDestroy() override;

private:
    const LevelConfig* Level() const;
    GameplayManager* Gameplay() const;
    void EndLevel();
    void RunWinSequence();
    void OnLevelSuccess();
    void OnTargetValueChange(CustomerCharacterController* customer, int targetValue, int archiveValue);
    // A like or a smile that is not the level's goal still shows over the guest.
    void OnNonTargetValueChanged(CustomerCharacterController* customer, LevelType type);
    void StartLevelTimer(int seconds);
    void ShowTimerText(int seconds);
    void PlaySound(const std::string& eventName) const;
    void ShowObjectiveMessage(const std::string& message, const std::string& icon);
    void HideObjectiveMessage();
    Routine Countdown();
    Routine TimerFill(int seconds);
    void Schedule(double seconds, bool realTime, std::function<void()> action);
    // True when a step was still waiting.
    bool StopPendingSteps();

    bool isLastLevelFailed_ = false;
    bool objectiveMessageShowing_ = false;
    int remainSeconds_ = 0;
    RoutineHandle countdown_;
    RoutineHandle fill_;
    std::vector<RoutineHandle> pending_;
};

}  // namespace bellhop
