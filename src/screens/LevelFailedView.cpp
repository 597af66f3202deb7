#include "screens/LevelFailedView.h"

#include <nlohmann/json.hpp>

#include "content/LevelConfig.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "meta/Interfaces.h"
#include "platform/GameObject.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameplayUiManager.h"
#include "screens/Interfaces.h"
#include "screens/LevelScreenParts.h"
#include "screens/LifeView.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void LevelFailedView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "objectiveCount", objectiveCountPath, *this);
    screenfields::ReadPath(json, "objectiveImage", objectiveImagePath, *this);
    screenfields::ReadPath(json, "noTrash", noTrashPath, *this);
    screenfields::ReadPath(json, "noRoom", noRoomPath, *this);
    screenfields::ReadPath(json, "noOrder", noOrderPath, *this);
    fields::Read(json, "constraintSpacing", constraintSpacing, *this);
    screenfields::ReadPath(json, "heartImage", heartImagePath, *this);
    screenfields::ReadPath(json, "contentPanel", contentPanelPath, *this);
    screenfields::ReadPath(json, "retryButton", retryButtonPath, *this);
    screenfields::ReadPath(json, "mapButton", mapButtonPath, *this);
    fields::Read(json, "normalContentSize", normalContentSize, *this);
    fields::Read(json, "infiniteLifeContentSize", infiniteLifeContentSize, *this);
}

void LevelFailedView::Awake() {
    BaseView::Awake();
    Bind();
}

void LevelFailedView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<LevelFailedView> self(this);
    screenfields::BindButton(*this, retryButtonPath, [self] {
        if (LevelFailedView* live = self.Get()) live->OnRetryButton();
    });
    screenfields::BindButton(*this, mapButtonPath, [self] {
        if (LevelFailedView* live = self.Get()) live->OnMapButton();
    });
}

void LevelFailedView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (const LevelConfig* level = levelscreens::CurrentLevel(*this)) {
        screenfields::SetText(*this, objectiveCountPath, std::to_string(level->targetValue));
        if (Image* goal = screenfields::ResolveComponent<Image>(*this, objectiveImagePath)) {
            goal->image = levelscreens::GoalPicture(*this, level->levelType);
        }
        levelscreens::SetActive(screenfields::Resolve(*this, noTrashPath), level->noTrash);
        levelscreens::SetActive(screenfields::Resolve(*this, noRoomPath), level->noRoom);
        levelscreens::SetActive(screenfields::Resolve(*this, noOrderPath), level->noOrder);
        if (constraintSpacing > 0.0f) {
            levelscreens::CenterRow(
                {screenfields::Resolve(*this, noTrashPath), screenfields::Resolve(*this, noRoomPath),
                 screenfields::Resolve(*this, noOrderPath)},
                constraintSpacing);
        }
    }
    // With unlimited lives no heart is at stake.
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    const bool unlimited = lives != nullptr && lives->IsInfiniteOnGoing();
    levelscreens::SetActive(screenfields::Resolve(*this, heartImagePath), !unlimited);
    if (RectTransform* panel = screenfields::ResolveComponent<RectTransform>(*this, contentPanelPath)) {
        panel->sizeDelta = unlimited ? infiniteLifeContentSize : normalContentSize;
    }
}

void LevelFailedView::OnRetryButton() {
    if (HideCalled()) return;
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives != nullptr && lives->Value() <= 0 && !lives->IsInfiniteOnGoing()) {
        levelscreens::ShowOnTop<LifeView>(Require<GameplayUiManager>());
        return;
    }
    // Set before hiding: without an animation the hide is over at once.
    // The world, not this view: the loading screen outlives the scene's views.
    onHideDone = [&services = Services()] {
        auto retry = [&services] {
            if (IGameScreens* screens = services.Require<IGameScreens>("LevelFailedView (retry)"))
                screens->ShowGoalInfo();
            if (GameplayManager* flow = services.Require<GameplayManager>("LevelFailedView (retry)"))
                flow->LoadSameLevel();
        };
        if (IGameScreens* screens = services.Require<IGameScreens>("LevelFailedView (retry)")) {
            screens->ShowLoading(retry);
        } else {
            retry();
        }
    };
    HideView();
    if (LevelManager* level = Require<LevelManager>()) level->ResetLevel(false);
    if (BoosterManager* boosters = Require<BoosterManager>()) boosters->ResetAllBooster();
}

void LevelFailedView::OnMapButton() {
    if (HideCalled()) return;
    onHideDone = [&services = Services()] {
        auto toMap = [&services] {
            if (GameplayManager* flow = services.Require<GameplayManager>("LevelFailedView (to the map)"))
                flow->ShowMap(true);
            if (IGameScreens* screens = services.Require<IGameScreens>("LevelFailedView (to the map)"))
                screens->HideGamePlay();
        };
        if (IGameScreens* screens = services.Require<IGameScreens>("LevelFailedView (to the map)")) {
            screens->ShowLoading(toMap);
        } else {
            toMap();
        }
    };
    HideView();
    if (LevelManager* level = Require<LevelManager>()) level->ResetLevel(true);
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        analytics->LogEvent_UpgradeButtonAtLevelFail(flow != nullptr ? flow->HotelName() : std::string());
    }
}

void LevelFailedView::OnViewHideDone() {
    BaseView::OnViewHideDone();
    std::function<void()> done;
    std::swap(done, onHideDone);
    if (done) done();
}

}  // namespace bellhop
