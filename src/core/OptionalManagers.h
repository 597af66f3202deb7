#pragma once
// What the game flow and the hotel configuration ask of managers that live
// in other subsystems. Each manager implements its interface and registers
// through Presence<I> while it exists; callers skip the call when absent.
#include <functional>
#include <string>
#include <vector>

#include "content/CustomerConfig.h"
#include "core/Presence.h"
#include "platform/Math.h"

namespace bellhop {

struct InfoData;
struct LevelConfig;
class BaseItem;
class BaseNode;
class CustomerCharacterController;
class GameObject;
struct Reward;
enum class ConstraintType;
enum class LevelType;

class IMapManager {
public:
    virtual ~IMapManager() = default;
    virtual void LoadMap(const std::string& mapName) = 0;
    virtual void ShowMapObject() = 0;
    virtual void HideMapObject() = 0;
};

class ISoundManager {
public:
    virtual ~ISoundManager() = default;
    virtual void PlayMapMusic() = 0;
    virtual void PlayLevelMusic() = 0;
    // A short effect by event name (a guest's order chime...).
    virtual void PlayOneShot(const std::string& eventName) { (void)eventName; }
};

class IUpgradeManager {
public:
    virtual ~IUpgradeManager() = default;
    virtual void ResumeUpgradeTimer() = 0;
    virtual void GivePendingUpgrade() = 0;
    virtual bool IsUpgradeDeliveryAvailable() = 0;
    virtual void ClearNewUpgrade() = 0;
    virtual void MarkNewUpgrade(const std::string& upgradeKey) = 0;
    // Empty when nothing is recommended.
    virtual std::string GetRecommendedUpgradeKey() = 0;
};

class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;
    // True when a tutorial was started.
    virtual bool StartFirstTimeTutorial() = 0;
    virtual bool IsTutorialRunning() const = 0;
};

class IOfferManager {
public:
    virtual ~IOfferManager() = default;
    // True when an offer was shown now.
    virtual bool ShowOffer() = 0;
    virtual void UpdateOffer() = 0;
};

class IDailyRewardManager {
public:
    virtual ~IDailyRewardManager() = default;
    virtual bool IsDailyRewardAvailable() = 0;
};

class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;
    virtual void ReportAchievement(const std::string& achievementId, int amount) = 0;
    virtual void ShowCompletedAchievementNotice() = 0;
};

class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    virtual void LoadLevel() = 0;
    virtual void StartTimer() = 0;
    virtual void StartExtraTimer() = 0;
    virtual bool IsLastLevelFailed() const = 0;
    // A payment, a like, a smile or a room towards the level's goals; ignored
    // when the goal is not part of the level or still locked.
    virtual void OnConstrainValueChange(LevelType goalType, int amount) {
        (void)goalType;
        (void)amount;
    }
    // Runs onConstrainsPass unless the level has that constraint, which then fails the level.
    virtual void CheckConstrains(ConstraintType type, std::function<void()> onConstrainsPass) {
        (void)type;
        if (onConstrainsPass) onConstrainsPass();
    }
    // Whether the goal counts yet at the player's level.
    virtual bool IsConstrainUnlock(LevelType goalType) const {
        (void)goalType;
        return false;
    }
    // Every regular guest was sent and none is left on the floor.
    virtual void OnCustomerFinish() {}
    // The entries of the guests a player buys after running out: the level's
    // extraCustomerCount, drawn from its guest list.
    virtual std::vector<CustomerConfig> GetExtraCustomer() { return {}; }
    // The level is being played (started and not yet ended).
    virtual bool IsGameStarted() const { return false; }
    // The configuration of the level being played; guest set-up deals its
    // dynamic orders into it.
    virtual LevelConfig* CurrentLevelConfig() { return nullptr; }
};

enum class BoosterType;

class IBoosterManager {
public:
    virtual ~IBoosterManager() = default;
    virtual void ReduceUsedBooster() = 0;
    virtual bool IsSuperBootActive() const = 0;
    virtual bool IsSuperMachineActive() const = 0;
    virtual bool IsDoubleCoinActive() const = 0;
};

class ICustomerManager {
public:
    virtual ~ICustomerManager() = default;
    virtual void StartSendingCustomer() = 0;
    virtual void StartSendingExtraCustomer() = 0;
    virtual void ResetAllCustomerTimer() = 0;
    // Level load: create the level's guests and deal their orders.
    virtual void SpawnCustomer() {}
    // Level reset and leaving a level: stop sending, destroy every guest.
    virtual void RemoveAllCustomer() {}
    // The lollipop booster reaches every waiting guest.
    virtual void GiveLollipopToCustomer() {}

    // The guests' fixed stations: arrival, exit, check-in desk, check-out desk.
    virtual BaseNode* InitialNode() const { return nullptr; }
    virtual BaseNode* ExitNode() const { return nullptr; }
    virtual BaseNode* ReceptionEnterNode() const { return nullptr; }
    virtual BaseNode* ReceptionExitNode() const { return nullptr; }
    // A guest is done with the level.
    virtual void RemoveFromInGameCustomer(CustomerCharacterController* customer) { (void)customer; }
    // Raise the manager's guest events (OnCustomerSpenCoin, OnCustomerOrderNotServed, OnCustomerLeaveRoom).
    virtual void RaiseCustomerSpenCoin(int amount) { (void)amount; }
    virtual void RaiseCustomerOrderNotServed() {}
    virtual void RaiseCustomerLeaveRoom() {}
};

class IStationEffects {
public:
    virtual ~IStationEffects() = default;
    // A station's one-time upgrade effect is still playing.
    virtual bool IsUpgradeEffectPlaying() const = 0;
};

// The effects manager's pulses on the floor.
class IEffects {
public:
    virtual ~IEffects() = default;
    // The green pulse that marks where to go, as a child of `parent`.
    virtual void ShowGreenIndicator(GameObject* parent, Vec2 localPosition) = 0;
    // Floating coins over a paying guest; with the double-coin booster both the
    // plain and the doubled amount are shown.
    virtual void ShowCoinMessage(GameObject* target, int amount) {
        (void)target;
        (void)amount;
    }
    virtual void ShowDoubleCoinMessage(GameObject* target, int amount, int doubledAmount) {
        (void)target;
        (void)amount;
        (void)doubledAmount;
    }
    // The thank-you bubble over a guest that just checked in.
    virtual void ShowThankYouMessage(GameObject* target) { (void)target; }
};

// The gameplay HUD as the floor and the level run see it.
class IGamePlayView {
public:
    virtual ~IGamePlayView() = default;
    // The waiter's hands; nullptr empties the slot.
    virtual void SetLeftHandItem(BaseItem* item) { (void)item; }
    virtual void SetRightHandItem(BaseItem* item) { (void)item; }
    // Regular guests not yet sent.
    virtual void SetCustomerCount(int count) { (void)count; }
    // A lollipop flies from the HUD to a waiting guest and resets its patience.
    virtual void GenerateAndGiveLollipop(CustomerCharacterController* customer) { (void)customer; }
};

// The info popup that Clickable triggers open.
class IInfoPopup {
public:
    virtual ~IInfoPopup() = default;
    // onHide may be empty.
    virtual void ShowInfo(const InfoData& info, std::function<void()> onHide) = 0;
    virtual void UpdateInfo(const std::string& text) = 0;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogFirstLevelEntry(const std::string& hotelName, int levelIndex) = 0;
};

// The screens the game flow opens. The view framework implements it.
class IGameScreens {
public:
    virtual ~IGameScreens() = default;
    virtual void ShowMapView() = 0;
    virtual void HideMapView() = 0;
    // Shows the loading screen with its fake loading; onComplete runs when it is done.
    virtual void ShowLoading(std::function<void()> onComplete) = 0;
    virtual void ShowGoalInfo() = 0;
    virtual void ShowGamePlay() = 0;
    virtual void ShowLevelGift(const std::vector<Reward>& rewards) = 0;
    virtual void ShowDailyReward() = 0;
    // Empty key: the plain upgrade screen.
    virtual void ShowUpgradeView(const std::string& upgradeKey) = 0;
    virtual void ShowHotelComplete(const std::string& description, std::function<void()> onClose) = 0;
    virtual void ShowComingSoon() = 0;
};

}  // namespace bellhop
