#pragma once
// The screens the game flow asks for, opened through the view registries.
// A screen that is not part of the game yet is logged (one debug line per
// request) and skipped; the loading screen's action still runs without it,
// so the flow never waits on a screen that is not there.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "interfaces/Screens.h"
#include "platform/Component.h"

namespace bellhop {

class GameScreens : public Component, public IGameScreens, public IViewStack {
public:
    void ShowMapView() override;
    void HideMapView() override;
    void ShowLoading(std::function<void()> onComplete) override;
    void ShowGoalInfo() override;
    void ShowGamePlay() override;
    void HideGamePlay() override;
    void ShowLevelGift(const std::vector<Reward>& rewards) override;
    void ShowDailyReward() override;
    void ShowUpgradeView(const std::string& upgradeKey) override;
    void ShowHotelComplete(const std::string& description, std::function<void()> onClose) override;
    void ShowComingSoon() override;
    void ShowObjectiveMessage(const std::string& message, const std::string& icon) override;
    void HideObjectiveMessage() override;
    void ShowCustomerOverTimesUp(const std::string& title) override;
    void ShowConstraintFail(const std::string& title) override;
    void ShowLevelComplete() override;
    void ShowBoosterPurchase(RewardType rewardType) override;
    void ShowExpressDelivery(const UpgradeConfig& config) override;
    bool ShowQuit() override;
    void RemoveUpgradeTimerItem(const std::string& upgradeKey) override;

    bool IsOtherViewOpen() const override;
    bool IsExpressDeliveryOpen() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A screen closed: a delivery that waited for it shows now, if the map is what is left.
    void OnViewHidden(std::type_index view);

    ServiceRegistration registration_;
    ServiceRegistration viewStackRegistration_;
};

}  // namespace bellhop
