#pragma once
// What the game flow and the hotel configuration ask of managers that live
// in other subsystems. Each manager implements its interface and registers
// through Presence<I> while it exists; callers skip the call when absent.
#include <functional>
#include <string>
#include <vector>

#include "core/Presence.h"

namespace bellhop {

struct Reward;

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
};

class IStationEffects {
public:
    virtual ~IStationEffects() = default;
    // A station's one-time upgrade effect is still playing.
    virtual bool IsUpgradeEffectPlaying() const = 0;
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
