/*
 * Fills the screen shown after a lost level, then takes the player into another try or back to the
 * map. Both exits follow one pattern: the button handler stores its follow-up in onHideDone,
 * starts the hide and resets the run, and OnViewHideDone runs the stored step when the hide ends.
 * The follow-up works through the services instead of the view and passes through the loading
 * screen if there is one.
 */
#include "screens/LevelFailedView.h"

#include <nlohmann/json.hpp>

#include "content/LevelConfig.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "interfaces/Meta.h"
#include "interfaces/Screens.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelScreenParts.h"
#include "screens/LifeView.h"

namespace bellhop {

// The strings are the names the authored data uses, so renaming one here cuts the field off from
// its authored value. onHideDone and bound_ are run-time state and are left out.
void LevelFailedView::DeclareFields(Fields<LevelFailedView>& fields) {
    fields.Base<BaseView>()
        .Path("objectiveCount", &LevelFailedView::objectiveCount)
        .Path("objectiveImage", &LevelFailedView::objectiveImage)
        .Path("noTrash", &LevelFailedView::noTrash)
        .Path("noRoom", &LevelFailedView::noRoom)
        .Path("noOrder", &LevelFailedView::noOrder)
        .Value("constraintSpacing", &LevelFailedView::constraintSpacing)
        .Path("heartImage", &LevelFailedView::heartImage)
        .Path("contentPanel", &LevelFailedView::contentPanel)
        .Path("retryButton", &LevelFailedView::retryButton)
        .Path("mapButton", &LevelFailedView::mapButton)
        .Value("normalContentSize", &LevelFailedView::normalContentSize)
        .Value("infiniteLifeContentSize", &LevelFailedView::infiniteLifeContentSize);
}

void LevelFailedView::Awake() {
    BaseView::Awake();
    Bind();
}

void LevelFailedView::Bind() {
    // Awake and ShowView both bind. Whichever runs first attaches the handlers, and the flag keeps
    // the other from attaching them again.
    if (bound_) return;
    bound_ = true;
    Handle<LevelFailedView> self(this);
    levelscreens::OnClick(retryButton.Get(), [self] {
        if (LevelFailedView* live = self.Get()) live->OnRetryButton();
    });
    levelscreens::OnClick(mapButton.Get(), [self] {
        if (LevelFailedView* live = self.Get()) live->OnMapButton();
    });
}

void LevelFailedView::ShowView(std::function<void()> action) {
    Bind();
    // A repeated show stops here, and the action passed with it is dropped without being run.
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (const LevelConfig* level = levelscreens::CurrentLevel(*this)) {
        // What the player got against what the level asked for.
        const LevelManager* run = Require<LevelManager>();
        // Without a level manager the reached amount counts as 0, so a target of 167 reads "0 /
        // 167".
        const int reached = run != nullptr ? run->GetConstraintValue(level->levelType) : 0;
        levelscreens::SetText(objectiveCount.Get(),
                              std::to_string(reached) + " / " + std::to_string(level->targetValue));
        if (Image* goal = objectiveImage.Get()) {
            goal->image = levelscreens::GoalPicture(*this, level->levelType);
        }
        levelscreens::SetActive(noTrash.Get(), level->noTrash);
        levelscreens::SetActive(noRoom.Get(), level->noRoom);
        levelscreens::SetActive(noOrder.Get(), level->noOrder);
        // Has to follow the switching above, because the row is made of the icons that are shown.
        // A spacing of 0 leaves them where they were placed.
        if (constraintSpacing > 0.0f) {
            levelscreens::CenterRow({noTrash.Get(), noRoom.Get(), noOrder.Get()}, constraintSpacing);
        }
    }
    // With unlimited lives no heart is at stake.
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    // A missing lives asset counts as limited lives here: the heart shows and the panel takes its
    // normal size, by default 440 high instead of 380.
    const bool unlimited = lives != nullptr && lives->IsInfiniteOnGoing();
    levelscreens::SetActive(heartImage.Get(), !unlimited);
    if (RectTransform* panel = contentPanel.Get()) {
        panel->sizeDelta = unlimited ? infiniteLifeContentSize : normalContentSize;
    }
}

void LevelFailedView::OnRetryButton() {
    if (HideCalled()) return;
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    // Turns the retry down when the count is 0 or less and no unlimited period is running.
    // Returning before HideView keeps this screen up, so Retry can be pressed again once there are
    // lives. A missing lives asset lets the retry through.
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
            // With no screens to cover the change, the same steps run directly.
            retry();
        }
    };
    HideView();
    if (LevelManager* level = Require<LevelManager>()) level->ResetLevel(false);
    if (BoosterManager* boosters = Require<BoosterManager>()) boosters->ResetAllBooster();
}

// Serves the Map button and the back key. Unlike Retry it does not look at lives, so a player with
// 0 lives can still leave.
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
    // Analytics is optional, so leaving works without it. A missing flow is logged as an empty
    // hotel name.
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        analytics->LogEvent_UpgradeButtonAtLevelFail(flow != nullptr ? flow->HotelName() : std::string());
    }
}

void LevelFailedView::OnViewHideDone() {
    BaseView::OnViewHideDone();
    std::function<void()> done;
    // Emptied before the call, so a step runs once per assignment, and a new onHideDone set from
    // within the step is kept for the next hide.
    std::swap(done, onHideDone);
    if (done) done();
}

}  // namespace bellhop
