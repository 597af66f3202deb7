#include "screens/PauseView.h"

#include <nlohmann/json.hpp>

#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Image.h"
#include "presentation/Interfaces.h"
#include "screens/Interfaces.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {
namespace {

void ReadSwitch(const nlohmann::json& json, const char* key, PauseView::SwitchButton& out, const Component& owner) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return;
    fields::Read(*it, "button", out.button, owner);
    fields::Read(*it, "background", out.background, owner);
    fields::Read(*it, "icon", out.icon, owner);
    fields::Read(*it, "activeBackground", out.activeBackground, owner);
    fields::Read(*it, "inactiveBackground", out.inactiveBackground, owner);
    fields::Read(*it, "activeIcon", out.activeIcon, owner);
    fields::Read(*it, "inactiveIcon", out.inactiveIcon, owner);
}

}  // namespace

void PauseView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "levelText", levelTextPath, *this);
    screenfields::ReadPath(json, "continueButton", continueButtonPath, *this);
    screenfields::ReadPath(json, "quitButton", quitButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
    ReadSwitch(json, "musicButton", musicButton, *this);
    ReadSwitch(json, "soundButton", soundButton, *this);
}

void PauseView::Awake() {
    BaseView::Awake();
    Bind();
}

void PauseView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<PauseView> self(this);
    auto on = [self](void (PauseView::*action)()) {
        return [self, action] {
            if (PauseView* live = self.Get()) (live->*action)();
        };
    };
    screenfields::BindButton(*this, continueButtonPath, on(&PauseView::OnContinueButton));
    screenfields::BindButton(*this, quitButtonPath, on(&PauseView::OnQuitButton));
    screenfields::BindButton(*this, backgroundPath, on(&PauseView::OnBackgroundClick));
    screenfields::BindButton(*this, musicButton.button, on(&PauseView::OnMusicButton));
    screenfields::BindButton(*this, soundButton.button, on(&PauseView::OnSoundsButton));
}

void PauseView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    screenfields::SetText(*this, levelTextPath,
                          LevelPrefix + std::to_string(levelscreens::CurrentLevelIndex(*this) + 1));
    if (GameplayManager* flow = Require<GameplayManager>()) flow->PauseGame();
    Refresh();
}

void PauseView::OnContinueButton() {
    if (HideCalled()) return;
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ResumeGame();
    HideView();
}

void PauseView::OnQuitButton() {
    if (HideCalled()) return;
    HideView();
    IGameScreens* screens = Require<IGameScreens>();
    if (screens == nullptr || !screens->ShowQuit()) QuitToMap();
}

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
        leave();
    }
}

void PauseView::OnMusicButton() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveMusic(!sound->IsMusicOn());
    Refresh();
}

void PauseView::OnSoundsButton() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveSFX(!sound->IsSFXOn());
    Refresh();
}

void PauseView::Refresh() {
    const ISoundManager* sound = Optional<ISoundManager>();
    musicShownOn_ = sound == nullptr || sound->IsMusicOn();
    soundShownOn_ = sound == nullptr || sound->IsSFXOn();
    ShowSwitch(musicButton, musicShownOn_);
    ShowSwitch(soundButton, soundShownOn_);
}

void PauseView::ShowSwitch(const SwitchButton& button, bool on) {
    if (Image* background = screenfields::ResolveComponent<Image>(*this, button.background)) {
        background->image = on ? button.activeBackground : button.inactiveBackground;
    }
    if (Image* icon = screenfields::ResolveComponent<Image>(*this, button.icon)) {
        icon->image = on ? button.activeIcon : button.inactiveIcon;
    }
}

}  // namespace bellhop
