/*
 * Asks for confirmation before a level is abandoned, fitting the panel to whether a life is at
 * stake. The show reads the lives data and sizes the panel before the base view opens it. Continue
 * resumes the game and then hides; Quit hides first and hands the level change to the loading
 * screen. Both handlers ignore taps once hiding has begun, so the level is resumed or left once
 * per showing.
 */
#include "screens/QuitView.h"

#include <nlohmann/json.hpp>

#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void QuitView::DeclareFields(Fields<QuitView>& fields) {
    fields.Base<BaseView>()
        .Path("heartImage", &QuitView::heartImage)
        .Path("contentPanelRectTransform", &QuitView::contentPanelRectTransform)
        .Value("normalContentSize", &QuitView::normalContentSize)
        .Value("infiniteLifeContentSize", &QuitView::infiniteLifeContentSize)
        .Describe("the panel's size while no life is at stake")
        .Path("continueButton", &QuitView::continueButton)
        .Path("quitButton", &QuitView::quitButton)
        .Path("background", &QuitView::background);
}

void QuitView::Awake() {
    BaseView::Awake();
    Bind();
}

// Callable from both Awake and ShowView; the flag keeps a button from getting its handler twice.
void QuitView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<QuitView> self(this);
    auto on = [self](void (QuitView::*action)()) {
        return [self, action] {
            // The handle is resolved at click time, so a click after the view is destroyed has no
            // effect.
            if (QuitView* live = self.Get()) (live->*action)();
        };
    };
    levelscreens::OnClick(continueButton.Get(), on(&QuitView::OnContinueButton));
    levelscreens::OnClick(quitButton.Get(), on(&QuitView::OnQuitButton));
    levelscreens::OnClick(background.Get(), on(&QuitView::OnBackgroundClick));
}

void QuitView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    // Missing lives data counts as limited, which keeps the heart and the normal size. The answer
    // is taken once per showing, so a period that ends while the panel is open does not resize it.
    const bool unlimited = lives != nullptr && lives->IsInfiniteOnGoing();
    levelscreens::SetActive(heartImage, !unlimited);
    if (RectTransform* panel = contentPanelRectTransform.Get()) {
        panel->sizeDelta = unlimited ? infiniteLifeContentSize : normalContentSize;
    }
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
}

void QuitView::OnContinueButton() {
    if (HideCalled()) return;
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ResumeGame();
    HideView();
}

void QuitView::OnQuitButton() {
    if (HideCalled()) return;
    HideView();
    // The world's services, not this view: the loading screen outlives the scene's views.
    auto leave = [&services = Services()] {
        // The level is reset before the map appears, and the gameplay screen goes last.
        if (LevelManager* level = services.Require<LevelManager>("QuitView")) level->ResetLevel(true);
        if (GameplayManager* flow = services.Require<GameplayManager>("QuitView")) flow->ShowMap(true);
        if (IGameScreens* screens = services.Require<IGameScreens>("QuitView")) screens->HideGamePlay();
    };
    if (IGameScreens* screens = Require<IGameScreens>()) {
        screens->ShowLoading(leave);
    } else {
        // Without a screen service the level is left immediately, with no loading screen over the
        // change.
        leave();
    }
}

}  // namespace bellhop
