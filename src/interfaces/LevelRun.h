#pragma once
// What the level run offers the floor and the screens: the level being
// played, the boosters, the game flow and the flow's scene events.
#include <functional>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"
#include "core/ActionSystem.h"
#include "core/GameState.h"

namespace bellhop {

class CustomerCharacterController;
class HotelDataConfig;
struct LevelConfig;

class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    virtual void LoadLevel() = 0;
    virtual void StartTimer() = 0;
    virtual void StartExtraTimer() = 0;
    virtual bool IsLastLevelFailed() const = 0;
    // A payment, a like, a smile or a room towards the level's goals; ignored
    // when the goal is not part of the level or still locked.
    virtual void OnConstraintValueChange(LevelType goalType, int amount) = 0;
    // The same, told which guest earned it (the goal's feedback flies from there).
    virtual void OnConstraintValueChange(CustomerCharacterController* customer, LevelType goalType, int amount) = 0;
    // Runs onConstraintsPass unless the level has that constraint, which then fails the level.
    virtual void CheckConstraints(ConstraintIcon type, std::function<void()> onConstraintsPass) = 0;
    // Whether the goal counts yet at the player's level.
    virtual bool IsConstraintUnlocked(LevelType goalType) const = 0;
    // Every regular guest was sent and none is left on the floor.
    virtual void OnCustomerFinish() = 0;
    // The entries of the guests a player buys after running out: the level's
    // extraCustomerCount, drawn from its guest list.
    virtual std::vector<CustomerConfig> GetExtraCustomer() = 0;
    // The level is being played (started and not yet ended).
    virtual bool IsGameStarted() const = 0;
    // The configuration of the level being played; guest set-up deals its
    // dynamic orders into it.
    virtual LevelConfig* CurrentLevelConfig() = 0;
};

class IBoosterManager {
public:
    virtual ~IBoosterManager() = default;
    virtual void ReduceUsedBooster() = 0;
    virtual bool IsSuperBootActive() const = 0;
    virtual bool IsSuperMachineActive() const = 0;
    virtual bool IsDoubleCoinActive() const = 0;
};

// The game flow as the floor sees it.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    // Station taps count only while this holds.
    virtual bool IsGameGoingOn() const = 0;
    // Hotel id, e.g. "Hotel-1".
    virtual const std::string& HotelName() const = 0;
    // The hotel's runtime copy; nullptr when its asset could not be loaded.
    virtual HotelDataConfig* GetHotelDataConfig() const = 0;
};

// The game flow's events, one set per scene (World::SceneLocal).
struct GameFlowEvents {
    ActionSystem<int> onLevelStart;  // levelIndex
    ActionSystem<int> onMapLoad;     // levelIndex
    ActionSystem<GameState> onGameStateChange;
    ActionSystem<> onGameStart;  // guests start arriving
    ActionSystem<> onLevelWin;   // raised by the level run
    ActionSystem<> onLevelLoss;  // raised by the level run
};

}  // namespace bellhop
