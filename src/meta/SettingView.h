#pragma once
// The settings screen every scene shares: the music and sound switches (as
// the sound manager has them, kept across runs), the rating prompt and the
// contact mail.
//
// Authored fields (component "SettingView", besides the view's own; paths below the view):
//   musicButton, soundButton: {"button", "background", "icon",
//                              "activeBackground", "inactiveBackground", "activeIcon", "inactiveIcon"}
//   rateUsButton, contactButton, closeButton, background
#include <string>

#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "platform/Services.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class Image;

class SettingView : public BaseView, public ISettingsScreen {
public:
    struct SoundSwitch {
        Handle<Button> button;
        Handle<Image> background, icon;
        std::string activeBackground, inactiveBackground, activeIcon, inactiveIcon;

        static void DeclareFields(Fields<SoundSwitch>& fields);
    };

    SoundSwitch musicButton;
    SoundSwitch soundButton;
    Handle<Button> rateUsButton;
    Handle<Button> contactButton;
    Handle<Button> closeButton;
    Handle<Button> background;

    void ShowSettings() override { ShowView(); }
    void ShowView(std::function<void()> action = {}) override;

    void OnMusicButton();
    void OnSoundsButton();
    void OnRateUsButton();
    void OnContactButton();
    // What the switches show: the sound manager's state (on without one).
    bool IsMusicShownOn() const { return musicShownOn_; }
    bool IsSoundShownOn() const { return soundShownOn_; }

    static void DeclareFields(Fields<SettingView>& fields);

    // Called by the registry while the screen is still hidden: it offers itself then.
    void Init() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void Refresh();

    ServiceRegistration registration_;
    bool bound_ = false;
    bool musicShownOn_ = true;
    bool soundShownOn_ = true;
};

}  // namespace bellhop
