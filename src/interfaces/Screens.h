#pragma once
// What the screens offer the game flow, the level run and the floor: the
// screens to open, the gameplay HUD and the info popup.
#include <functional>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "platform/Math.h"

namespace bellhop {

class BaseItem;
class CustomerCharacterController;
struct InfoData;
struct LevelConfig;
struct Reward;
struct UpgradeConfig;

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
    // The level run's screens. The objective message explains a failure over
    // the floor (icon: a picture path); the level run hides it 3 s later and
    // opens the guests-over or the constraint-fail offer.
    virtual void ShowObjectiveMessage(const std::string& message, const std::string& icon) = 0;
    virtual void HideObjectiveMessage() = 0;
    virtual void ShowCustomerOverTimesUp(const std::string& title) = 0;
    virtual void ShowConstraintFail(const std::string& title) = 0;
    virtual void ShowLevelComplete() = 0;
    // The booster purchase popup for that kind.
    virtual void ShowBoosterPurchase(RewardType rewardType) = 0;
    // The HUD goes when a level is left for the map.
    virtual void HideGamePlay() = 0;
    // The quit screen over the pause screen; false when the game has none.
    virtual bool ShowQuit() = 0;
    // The delivery popup of a finished upgrade, and the map's timer of its line.
    virtual void ShowExpressDelivery(const UpgradeConfig& config) = 0;
    virtual void RemoveUpgradeTimerItem(const std::string& upgradeKey) = 0;
};

// What is on screen, as the upgrade deliveries ask it: a delivery waits
// while any screen but the hotel map and the upgrade screen is open. (The
// view framework also hands the deliveries each screen that closes over
// the map, through IUpgradeManager::GivePendingUpgrade.)
class IViewStack {
public:
    virtual ~IViewStack() = default;
    // A screen other than the hotel map and the upgrade screen is open.
    virtual bool IsOtherViewOpen() const = 0;
    virtual bool IsExpressDeliveryOpen() const = 0;
};

// The gameplay HUD as the floor and the level run see it.
class IGamePlayView {
public:
    virtual ~IGamePlayView() = default;
    // The waiter's hands; nullptr empties the slot.
    virtual void SetLeftHandItem(BaseItem* item) = 0;
    virtual void SetRightHandItem(BaseItem* item) = 0;
    // Regular guests not yet sent.
    virtual void SetCustomerCount(int count) = 0;
    // A lollipop flies from the HUD to a waiting guest and resets its patience.
    virtual void GenerateAndGiveLollipop(CustomerCharacterController* customer) = 0;
    // What the level run tells the HUD: the level's goal, constraints and guest
    // count at load; the timer's text each second and its fill and colour each
    // frame; the goal's new fill (may pass 1) and value, and a collected unit's
    // flight from the guest (nullptr when unknown).
    virtual void SetGamePlayDetail(const LevelConfig& level) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void SetTimerFill(float fillAmount, Color color) = 0;
    virtual void SetTargetValues(float fillAmount, int archiveValue) = 0;
    virtual void SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) = 0;
};

// The info popup that Clickable triggers open.
class IInfoPopup {
public:
    virtual ~IInfoPopup() = default;
    // onHide may be empty.
    virtual void ShowInfo(const InfoData& info, std::function<void()> onHide) = 0;
    virtual void UpdateInfo(const std::string& text) = 0;
};

}  // namespace bellhop
