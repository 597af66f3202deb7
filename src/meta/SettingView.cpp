/*
 * Runs the settings screen: clicks reach the On... handlers, which act on the sound manager or
 * open another screen or mail. The two switches keep no setting of their own; after each click
 * Refresh reads the sound manager back and redraws both, so the picture follows its answer rather
 * than the click. Init, Awake and ShowView may each come first, so all three go through Bind.
 */
#include "meta/SettingView.h"

#include <nlohmann/json.hpp>

#include "interfaces/Presentation.h"
#include "meta/RateUsView.h"
#include "meta/SupportLinks.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/GlobalUIManager.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void SettingView::SoundSwitch::DeclareFields(Fields<SoundSwitch>& fields) {
    fields.Path("button", &SoundSwitch::button)
        .Path("background", &SoundSwitch::background)
        .Path("icon", &SoundSwitch::icon)
        .Value("activeBackground", &SoundSwitch::activeBackground)
        .Value("inactiveBackground", &SoundSwitch::inactiveBackground)
        .Value("activeIcon", &SoundSwitch::activeIcon)
        .Value("inactiveIcon", &SoundSwitch::inactiveIcon);
}

void SettingView::DeclareFields(Fields<SettingView>& fields) {
    fields.Base<BaseView>()
        .Value("musicButton", &SettingView::musicButton)
        .Value("soundButton", &SettingView::soundButton)
        .Path("rateUsButton", &SettingView::rateUsButton)
        .Path("contactButton", &SettingView::contactButton)
        .Path("closeButton", &SettingView::closeButton)
        .Path("background", &SettingView::background);
}

void SettingView::Init() {
    BaseView::Init();
    // Init may run again while the offer is still held; the check keeps a second one from being
    // made. OnDestroy gives it back.
    if (!registration_.Active()) registration_ = Services().Scoped<ISettingsScreen>(*this);
    Bind();
}

void SettingView::Awake() {
    BaseView::Awake();
    Bind();
}

void SettingView::OnDestroy() {
    registration_.Reset();
    BaseView::OnDestroy();
}

void SettingView::Bind() {
    // Set once and not cleared, so the three callers together attach each click handler a single
    // time.
    if (bound_) return;
    bound_ = true;
    Handle<SettingView> self(this);
    // Wraps a member function as a click callback. It holds a handle instead of a bare `this`, so
    // a click after the view is gone resolves to null and does nothing.
    auto on = [self](void (SettingView::*action)()) {
        return [self, action] {
            if (SettingView* live = self.Get()) (live->*action)();
        };
    };
    levelscreens::OnClick(musicButton.button.Get(), on(&SettingView::OnMusicButton));
    levelscreens::OnClick(soundButton.button.Get(), on(&SettingView::OnSoundsButton));
    levelscreens::OnClick(rateUsButton.Get(), on(&SettingView::OnRateUsButton));
    levelscreens::OnClick(contactButton.Get(), on(&SettingView::OnContactButton));
    levelscreens::OnClick(closeButton.Get(), on(&SettingView::OnBackgroundClick));
    levelscreens::OnClick(background.Get(), on(&SettingView::OnBackgroundClick));
}

void SettingView::ShowView(std::function<void()> action) {
    Bind();
    // A call on a view already asked to show ends here, and its `action` is not passed on.
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    // The sound state may have changed since the last showing, so the switches are redrawn each
    // time.
    Refresh();
}

void SettingView::OnMusicButton() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveMusic(!sound->IsMusicOn());
    Refresh();
}

void SettingView::OnSoundsButton() {
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->ActiveSFX(!sound->IsSFXOn());
    Refresh();
}

void SettingView::OnRateUsButton() {
    const GlobalUIManager* global = Require<GlobalUIManager>();
    // Without the manager or the rating view the click does nothing.
    if (RateUsView* rate = global != nullptr ? global->GetView<RateUsView>() : nullptr) rate->ShowView();
}

void SettingView::OnContactButton() { OpenSupportMail(GetWorld()); }

void SettingView::Refresh() {
    const ISoundManager* sound = Optional<ISoundManager>();
    // Without a sound manager both switches read as on, and clicking them changes nothing.
    musicShownOn_ = sound == nullptr || sound->IsMusicOn();
    soundShownOn_ = sound == nullptr || sound->IsSFXOn();
    // Both switches are redrawn whichever was clicked. The pairs hold pointers, so the authored
    // pictures are read in place.
    for (auto [button, on] : {std::pair{&musicButton, musicShownOn_}, std::pair{&soundButton, soundShownOn_}}) {
        if (Image* back = button->background.Get())
            back->image = on ? button->activeBackground : button->inactiveBackground;
        if (Image* icon = button->icon.Get()) icon->image = on ? button->activeIcon : button->inactiveIcon;
    }
}

}  // namespace bellhop
