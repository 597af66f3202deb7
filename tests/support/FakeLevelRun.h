#pragma once
// Recording fakes of what the level run offers: the level being played, the
// boosters and the game flow (see CallLog.h for the log format).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/CustomerConfig.h"
#include "content/HotelDataConfig.h"
#include "content/LevelConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "interfaces/LevelRun.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeLevelManager final : public FakeService<ILevelManager> {
public:
    using FakeService::FakeService;

    // Answers.
    std::set<ConstraintIcon> forbidden;  // constraints the level has: breaking one fails it
    std::set<LevelType> unlockedGoals;   // goals that count at the player's level
    bool lastLevelFailed = false;
    bool gameStarted = false;
    LevelConfig* currentLevel = nullptr;
    std::vector<CustomerConfig> extraCustomers;  // what GetExtraCustomer hands out

    void LoadLevel() override { Record("LoadLevel"); }
    void StartTimer() override { Record("StartTimer"); }
    void StartExtraTimer() override { Record("StartExtraTimer"); }
    bool IsLastLevelFailed() const override { return lastLevelFailed; }
    void OnConstraintValueChange(LevelType goal, int amount) override {
        Record("OnConstraintValueChange", goal, amount);
    }
    // Which guest earned it is the HUD's business; the count reads the same.
    void OnConstraintValueChange(CustomerCharacterController*, LevelType goal, int amount) override {
        Record("OnConstraintValueChange", goal, amount);
    }
    // A broken constraint is marked; only a kept one runs onPass.
    void CheckConstraints(ConstraintIcon type, std::function<void()> onPass) override {
        if (forbidden.count(type) != 0) {
            Record("CheckConstraints", type, "broken");
            return;
        }
        Record("CheckConstraints", type);
        if (onPass) onPass();
    }
    bool IsConstraintUnlocked(LevelType goal) const override { return unlockedGoals.count(goal) != 0; }
    void OnCustomerFinish() override { Record("OnCustomerFinish"); }
    std::vector<CustomerConfig> GetExtraCustomer() override { return extraCustomers; }
    bool IsGameStarted() const override { return gameStarted; }
    LevelConfig* CurrentLevelConfig() override { return currentLevel; }
};

class FakeBoosterManager final : public FakeService<IBoosterManager> {
public:
    using FakeService::FakeService;

    bool superBoot = false;
    bool superMachine = false;
    bool doubleCoin = false;

    void ReduceUsedBooster() override { Record("ReduceUsedBooster"); }
    bool IsSuperBootActive() const override { return superBoot; }
    bool IsSuperMachineActive() const override { return superMachine; }
    bool IsDoubleCoinActive() const override { return doubleCoin; }
};

class FakeGameFlow final : public FakeService<IGameFlow> {
public:
    using FakeService::FakeService;

    bool gameGoingOn = true;
    std::string hotelName;
    HotelDataConfig* hotel = nullptr;

    bool IsGameGoingOn() const override { return gameGoingOn; }
    const std::string& HotelName() const override { return hotelName; }
    HotelDataConfig* GetHotelDataConfig() const override { return hotel; }
};

}  // namespace bellhop::test
