/*
 * Pauses the run when the screen opens and sends the player back to the game, on to the quit
 * screen, or straight to the map. Bind connects the buttons once, and the handlers then drive the
 * gameplay, screen and sound services. Continue resumes the game before hiding, while Quit hides
 * without resuming. The sound switches keep no setting of their own: a tap changes the sound
 * manager, and Refresh reads the result back into the pictures.
 */
#include "screens/PauseView.h"

#include <nlohmann/json.hpp>

#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
// Shared by musicButton and soundButton, so both switches are authored with the same field names.
void PauseView::SwitchButton::DeclareFields(Fields<SwitchButton>& fields) {
    fields.Path("button", &SwitchButton::button)
        .Path("background", &SwitchButton::background)
        .Path("icon", &SwitchButton::icon)
        .Value("activeBackground", &SwitchButton::activeBackground)
        .Value("inactiveBackground", &SwitchButton::inactiveBackground)
        .Value("activeIcon", &SwitchButton::activeIcon)
        .Value("inactiveIcon", &SwitchButton::inactiveIcon);
}

void PauseView::DeclareFields(Fields<PauseView>& fields) {
    fields.Base<BaseView>()
        .Path("levelText", &PauseView::levelText)
        .Path("continueButton", &PauseView::continueButton)
        .Path("quitButton", &PauseView::quitButton)
        .Path("background", &PauseView::background)
        .Value("musicButton", &PauseView::musicButton)
        .Value("soundButton", &PauseView::soundButton);
}

void PauseView::Awake() {
    BaseView::Awake();
    Bind();
}

void PauseView::Bind() {
    if (bound_) return;
    bound_ = true;
    // The click handlers hold a handle instead of a bare pointer, so a click that arrives after
    // the view is gone does nothing.
    Handle<PauseView> self(this);
    auto on = [self](void (PauseView::*action)()) {
        return [self, action] {
            if (PauseView* live = self.Get()) (live->*action)();
        };
    };
    levelscreens::OnClick(continueButton.Get(), on(&PauseView::OnContinueButton));
    levelscreens::OnClick(quitButton.Get(), on(&PauseView::OnQuitButton));
    levelscreens::OnClick(background.Get(), on(&PauseView::OnBackgroundClick));
    levelscreens::OnClick(musicButton.button.Get(), on(&PauseView::OnMusicButton));
    levelscreens::OnClick(soundButton.button.Get(), on(&PauseView::OnSoundsButton));
}

void PauseView::ShowView(std::function<void()> action) {
    Bind();
    // A repeated show stops here: its action is dropped and the game is not paused a second time.
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    // The level index counts from zero, so index 11 reads "Level 12".
    levelscreens::SetText(levelText.Get(), LevelPrefix + std::to_string(levelscreens::CurrentLevelIndex(*this) + 1));
    if (GameplayManager* flow = Require<GameplayManager>()) flow->PauseGame();
    Refresh();
}

void PauseView::OnContinueButton() {
    // Once hiding has begun, further taps are ignored, so the game is resumed once per showing.
    if (HideCalled()) return;
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ResumeGame();
    HideView();
}

void PauseView::OnQuitButton() {
    if (HideCalled()) return;
    HideView();
    IGameScreens* screens = Require<IGameScreens>();
    // ShowQuit returning false means no quit screen took over, so the level is left from here.
    if (screens == nullptr || !screens->ShowQuit()) QuitToMap();
}

// Packs the change into one callable, so that the loading screen can run it later. The level is
// reset first, then the map is shown, then the gameplay screen is hidden; a step whose service is
// absent is skipped.
void PauseView::QuitToMap() {
    // The world, not this view: the loading screen outlives the scene's views.
    auto leave = [&services = Services()] {
        if (LevelManager* level = services.Require<LevelManager>("PauseView (quit)")) level->ResetLevel(true);
        if (GameplayManager* flow = services.Require<GameplayManager>("PauseView (quit)")) flow->ShowMap(true);
        if (IGameScreens* screens = services.Require<IGameScreens>("PauseView (quit)")) screens->HideGamePlay();
    };
    if (IGameScreens* screens = Require<IGameScreens>()) {
        screens->ShowLoading(leave);
    } else {
        // With no screen service there is nothing to cover the change, so it happens at once.
        leave();
    }
}

void PauseView::OnMusicButton() {
    // Asks for the opposite of the current state: with music on, this passes false. Without a
    // sound manager the tap changes nothing.
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveMusic(!sound->IsMusicOn());
    Refresh();
}

void PauseView::OnSoundsButton() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveSFX(!sound->IsSFXOn());
    Refresh();
}

// Takes both states from the manager instead of flipping the stored flags, so the switches also
// pick up changes made elsewhere since the last showing.
void PauseView::Refresh() {
    const ISoundManager* sound = Optional<ISoundManager>();
    musicShownOn_ = sound == nullptr || sound->IsMusicOn();
    soundShownOn_ = sound == nullptr || sound->IsSFXOn();
    ShowSwitch(musicButton, musicShownOn_);
    ShowSwitch(soundButton, soundShownOn_);
}

// Background and icon are handled separately, so a switch authored with just one of them still
// shows its state.
void PauseView::ShowSwitch(const SwitchButton& button, bool on) {
    if (Image* background = button.background.Get()) {
        background->image = on ? button.activeBackground : button.inactiveBackground;
    }
    if (Image* icon = button.icon.Get()) {
        icon->image = on ? button.activeIcon : button.inactiveIcon;
    }
}

}  // namespace bellhop
