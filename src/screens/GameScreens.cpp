/*
 * Turns the game flow's requests for screens into calls on whatever shows them. Level screens are
 * looked up in the scene's view registry, the loading screen in the global one, and the map,
 * upgrade and reward screens through their services. The lookup is repeated for each request and
 * no pointer is kept, so a screen may come or go between two calls. The same object also answers
 * which views are open, and it listens for closing views to hand out an upgrade that is waiting.
 */
#include "screens/GameScreens.h"

#include "interfaces/Floor.h"
#include "interfaces/Meta.h"
#include "platform/Log.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/GamePlayView.h"
#include "screens/GameplayUiManager.h"
#include "screens/GlobalUIManager.h"
#include "screens/GoalInfoView.h"
#include "screens/HotelNoticeViews.h"
#include "screens/InGameBoosterPurchaseView.h"
#include "screens/LevelCompleteView.h"
#include "screens/LoadingView.h"
#include "screens/ObjectiveMessageView.h"
#include "screens/QuitView.h"
#include "screens/SecondChanceViews.h"

namespace bellhop {
namespace {

void Missing(const char* request) { Log::Debug("GameScreens: ", request, " has no screen yet"); }

// Gives null both when the scene has no registry and when the registry has no such view, so
// callers need one check for the two cases.
template <typename V>
V* GameplayView(const Component& asker) {
    const GameplayUiManager* registry = asker.Require<GameplayUiManager>();
    return registry != nullptr ? registry->GetView<V>() : nullptr;
}

}  // namespace

// The services are offered from Awake to OnDestroy, so requests are still answered while this
// component is disabled. Only the listening for closed views stops then, because that is tied to
// OnEnable and OnDisable.
void GameScreens::Awake() {
    registration_ = Services().Scoped<IGameScreens>(*this);
    viewStackRegistration_ = Services().Scoped<IViewStack>(*this);
}

void GameScreens::OnDestroy() {
    registration_.Reset();
    viewStackRegistration_.Reset();
}

bool GameScreens::IsOtherViewOpen() const {
    // The map and the upgrade screen live in a layer above this one: known by their services.
    std::vector<std::type_index> ignore;
    // The service interface says nothing about views, hence the cast. A missing service, or one
    // that is not a BaseView, gives null and adds nothing to the list.
    if (const auto* map = dynamic_cast<const BaseView*>(Optional<IMapScreen>())) ignore.push_back(map->Type());
    if (const auto* upgrades = dynamic_cast<const BaseView*>(Optional<IUpgradeScreen>())) {
        ignore.push_back(upgrades->Type());
    }
    return BaseView::IsOtherViewOpen(GetWorld(), ignore);
}

bool GameScreens::IsExpressDeliveryOpen() const { return BaseView::IsViewOpen<ExpressDeliveryView>(GetWorld()); }

void GameScreens::OnEnable() {
    BaseView::State(GetWorld())
        .onViewHideEvent.RegisterEvent(Action<std::type_index>::Of(this, &GameScreens::OnViewHidden));
}

// The Action is built anew here, so it must name the same object and method as in OnEnable to
// match the one registered there.
void GameScreens::OnDisable() {
    BaseView::State(GetWorld())
        .onViewHideEvent.DeRegisterEvent(Action<std::type_index>::Of(this, &GameScreens::OnViewHidden));
}

// Which view closed does not matter, only what is left on screen. While the map is not shown
// nothing is asked of the upgrade manager, and the next view to close brings another try.
void GameScreens::OnViewHidden(std::type_index) {
    const IMapScreen* map = Optional<IMapScreen>();
    if (map == nullptr || !map->IsMapShown()) return;
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->GivePendingUpgrade();
}

// No quit screen yet: the pause screen quits to the map on its own.
bool GameScreens::ShowQuit() {
    // A missing quit screen is reported through the result instead of the log, so the caller can
    // take its own way out.
    QuitView* quit = GameplayView<QuitView>(*this);
    if (quit == nullptr) return false;
    quit->ShowView();
    return true;
}

void GameScreens::RemoveUpgradeTimerItem(const std::string& upgradeKey) {
    // With no map there is no item to take away, so this request passes silently.
    if (IMapScreen* map = Optional<IMapScreen>()) map->RemoveUpgradeItem(upgradeKey);
}

// onComplete is moved from only on the path that returns, so it is still whole for the fallback
// below. There it runs at once, before ShowLoading returns, and the caller must be ready for that.
void GameScreens::ShowLoading(std::function<void()> onComplete) {
    const GlobalUIManager* global = Require<GlobalUIManager>();
    if (LoadingView* loading = global != nullptr ? global->GetView<LoadingView>() : nullptr) {
        loading->ShowWithFakeLoading(std::move(onComplete));
        return;
    }
    Missing("ShowLoading");
    // Calling an empty std::function throws, and a caller may pass none.
    if (onComplete) onComplete();
}

void GameScreens::ShowMapView() {
    // Returning the void call leaves the method early, so the line about a missing screen is
    // logged only when nothing took the request. The methods below use the same form.
    if (IMapScreen* map = Optional<IMapScreen>()) return map->ShowMapView();
    Missing("ShowMapView");
}
void GameScreens::HideMapView() {
    if (IMapScreen* map = Optional<IMapScreen>()) return map->HideMapView();
    Missing("HideMapView");
}
void GameScreens::ShowGoalInfo() {
    if (auto* view = GameplayView<GoalInfoView>(*this)) return view->ShowView();
    Missing("ShowGoalInfo");
}
void GameScreens::ShowGamePlay() {
    if (auto* view = GameplayView<GamePlayView>(*this)) return view->ShowView();
    Missing("ShowGamePlay");
}
void GameScreens::HideGamePlay() {
    if (auto* view = GameplayView<GamePlayView>(*this)) return view->HideView();
    Missing("HideGamePlay");
}
void GameScreens::ShowLevelGift(const std::vector<Reward>& rewards) {
    if (IRewardScreens* screens = Optional<IRewardScreens>()) return screens->ShowGift(rewards);
    Missing("ShowLevelGift");
}
void GameScreens::ShowDailyReward() {
    if (IRewardScreens* screens = Optional<IRewardScreens>()) return screens->ShowDailyReward();
    Missing("ShowDailyReward");
}
void GameScreens::ShowUpgradeView(const std::string& upgradeKey) {
    if (IUpgradeScreen* upgrades = Optional<IUpgradeScreen>()) return upgrades->ShowUpgradeScreen(upgradeKey);
    Missing("ShowUpgradeView");
}
void GameScreens::ShowHotelComplete(const std::string& description, std::function<void()> onClose) {
    if (auto* view = GameplayView<HotelCompleteView>(*this)) return view->ShowView(description, std::move(onClose));
    Missing("ShowHotelComplete");
}
void GameScreens::ShowComingSoon() {
    if (auto* view = GameplayView<ComingSoonView>(*this)) return view->ShowView();
    Missing("ShowComingSoon");
}
void GameScreens::ShowObjectiveMessage(const std::string& message, const std::string& icon) {
    if (auto* view = GameplayView<ObjectiveMessageView>(*this)) return view->ShowView(message, icon);
    Missing("ShowObjectiveMessage");
}
void GameScreens::HideObjectiveMessage() {
    if (auto* view = GameplayView<ObjectiveMessageView>(*this)) return view->HideView();
    Missing("HideObjectiveMessage");
}
void GameScreens::ShowCustomerOverTimesUp(const std::string& title) {
    if (auto* view = GameplayView<CustomerOverTimesUpView>(*this)) return view->ShowView(title);
    Missing("ShowCustomerOverTimesUp");
}
void GameScreens::ShowConstraintFail(const std::string& title) {
    if (auto* view = GameplayView<ConstraintFailView>(*this)) return view->ShowView(title);
    Missing("ShowConstraintFail");
}
void GameScreens::ShowLevelComplete() {
    if (auto* view = GameplayView<LevelCompleteView>(*this)) return view->ShowView();
    Missing("ShowLevelComplete");
}
void GameScreens::ShowBoosterPurchase(RewardType rewardType) {
    if (auto* view = GameplayView<InGameBoosterPurchaseView>(*this)) return view->ShowView(rewardType);
    Missing("ShowBoosterPurchase");
}

void GameScreens::ShowExpressDelivery(const UpgradeConfig& config) {
    if (auto* view = GameplayView<ExpressDeliveryView>(*this)) return view->ShowView(config);
    Missing("ShowExpressDelivery");
}

}  // namespace bellhop
