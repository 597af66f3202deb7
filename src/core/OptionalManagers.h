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
struct UpgradeConfig;
enum class ConstraintIcon;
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
    // A looping effect (the waiter's scrubbing): one instance per event name, so
    // playing it again restarts it; stopping lets it fade out.
    virtual void PlayLoop(const std::string& eventName) { (void)eventName; }
    virtual void StopLoop(const std::string& eventName) { (void)eventName; }
    // The player's two switches (stored); on unless turned off.
    virtual bool IsMusicOn() const { return true; }
    virtual bool IsSFXOn() const { return true; }
    virtual void ActiveMusic(bool on) { (void)on; }
    virtual void ActiveSFX(bool on) { (void)on; }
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
    // The next finished level waiting for delivery (nullptr: none), and its delivery.
    virtual const UpgradeConfig* GetRemainUpgradeConfig() { return nullptr; }
    virtual void UpgradeItem(const UpgradeConfig& config) { (void)config; }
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
    virtual void OnConstraintValueChange(LevelType goalType, int amount) {
        (void)goalType;
        (void)amount;
    }
    // The same, told which guest earned it (the goal's feedback flies from there).
    virtual void OnConstraintValueChange(CustomerCharacterController* customer, LevelType goalType, int amount) {
        (void)customer;
        OnConstraintValueChange(goalType, amount);
    }
    // Runs onConstraintsPass unless the level has that constraint, which then fails the level.
    virtual void CheckConstraints(ConstraintIcon type, std::function<void()> onConstraintsPass) {
        (void)type;
        if (onConstraintsPass) onConstraintsPass();
    }
    // Whether the goal counts yet at the player's level.
    virtual bool IsConstraintUnlocked(LevelType goalType) const {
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
    // Raise the manager's guest events (OnCustomerSpendCoin, OnCustomerOrderNotServed, OnCustomerLeaveRoom).
    virtual void RaiseCustomerSpendCoin(int amount) { (void)amount; }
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
    // The full-screen confetti of the lollipop booster.
    virtual void GenerateLollipopConfetti() {}
    // A like or a smile counted towards a goal that is not the level's own,
    // shown over the guest's patience bubble.
    virtual void ShowLikeMessage(GameObject* guest) { (void)guest; }
    virtual void ShowSmileMessage(GameObject* guest) { (void)guest; }
    // A worker's puzzled reaction: a thought bubble under `parent` with the picture for `key`.
    virtual void ShowImaginePopUp(const std::string& key, GameObject* parent) {
        (void)key;
        (void)parent;
    }
    // The lollipop booster's burst over a guest.
    virtual void PlayLollipopAnimation(GameObject* guest) { (void)guest; }
    // The magic wand's sparkle over the floor; stopped when a level ends or a constraint breaks.
    virtual void PlayMagicWandEffect() {}
    virtual void StopMagicWandEffect() {}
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
    // What the level run tells the HUD: the level's goal, constraints and guest
    // count at load; the timer's text each second and its fill and colour each
    // frame; the goal's new fill (may pass 1) and value, and a collected unit's
    // flight from the guest (nullptr when unknown).
    virtual void SetGamePlayDetail(const LevelConfig& level) { (void)level; }
    virtual void SetTimerText(const std::string& text) { (void)text; }
    virtual void SetTimerFill(float fillAmount, Color color) {
        (void)fillAmount;
        (void)color;
    }
    virtual void SetTargetValues(float fillAmount, int archiveValue) {
        (void)fillAmount;
        (void)archiveValue;
    }
    virtual void SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) {
        (void)customer;
        (void)goalType;
    }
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
    // The level run's events; the analytics manager gathers the balances and boosters itself.
    virtual void LogLevelEntry() {}
    virtual void LogBoosterUsed() {}
    virtual void LogLevelSuccess() {}
    virtual void LogLevelFail() {}
    // "MagicWand" or "Lollipop".
    virtual void LogInGameBoosterUsed(const std::string& boosterName) { (void)boosterName; }
    virtual void LogInGameBoosterClick(const std::string& boosterName) { (void)boosterName; }
    // The out-of-lives popup: shown with its advert button, a life bought for gems, the advert button pressed.
    virtual void LogEvent_ExtraLifeShown() {}
    virtual void LogEvent_ExtraLifeGem() {}
    virtual void LogEvent_ExtraLifeAd() {}
    // The level screens: second chance shown and its gem button pressed, the
    // double-coin button, the failed level's way to the upgrades, a finished
    // hotel's OK, a booster bought for gems ("SuperBoots", "Lollipop"...).
    virtual void LogEvent_SecondChance_Shown() {}
    virtual void LogEvent_SecondChanceUsed() {}
    virtual void LogEvent_DoubleCoinsClicked() {}
    virtual void LogEvent_UpgradeButtonAtLevelFail(const std::string& hotelName) { (void)hotelName; }
    virtual void LogEvent_HotelComplete(const std::string& hotelName) { (void)hotelName; }
    virtual void LogEvent_PreGameBoosterBuySuccess(const std::string& boosterName) { (void)boosterName; }
    virtual void LogEvent_InGameBoosterBuySuccess(const std::string& boosterName) { (void)boosterName; }
};

// Rewarded adverts as the screens use them.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual bool IsRewardVideoAvailable() const = 0;
    // callback(true) once the reward was earned, callback(false) otherwise; never inside this call.
    virtual void ShowRewardAd(std::function<void(bool)> callback, const std::string& location) = 0;
};

// Cloud save: the balances and one hotel's record, uploaded when a level is won.
class ICloudSave {
public:
    virtual ~ICloudSave() = default;
    virtual void SetCurrencyAndHotelData(const std::string& hotelName, const std::string& hotelJson) = 0;
};

// The shop screen, opened for a reason the purchase events carry ("LifePurchase"...).
class IShop {
public:
    virtual ~IShop() = default;
    virtual void OpenShop(const std::string& reason) = 0;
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
    // The level run's screens. The objective message explains a failure over
    // the floor (icon: a picture path); the level run hides it 3 s later and
    // opens the guests-over or the constraint-fail offer.
    virtual void ShowObjectiveMessage(const std::string& message, const std::string& icon) {
        (void)message;
        (void)icon;
    }
    virtual void HideObjectiveMessage() {}
    virtual void ShowCustomerOverTimesUp(const std::string& title) { (void)title; }
    virtual void ShowConstraintFail(const std::string& title) { (void)title; }
    virtual void ShowLevelComplete() {}
    // The booster purchase popup for that kind.
    virtual void ShowBoosterPurchase(RewardType rewardType) { (void)rewardType; }
    // The HUD goes when a level is left for the map.
    virtual void HideGamePlay() {}
    // The quit screen over the pause screen; false when the game has none.
    virtual bool ShowQuit() { return false; }
    // The delivery popup of a finished upgrade, and the map's timer of its line.
    virtual void ShowExpressDelivery(const UpgradeConfig& config) { (void)config; }
    virtual void RemoveUpgradeTimerItem(const std::string& upgradeKey) { (void)upgradeKey; }
};

}  // namespace bellhop
