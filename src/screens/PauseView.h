#pragma once
// The pause screen: the game stands still while it is open. Continue (or a
// tap outside) resumes; Quit goes to the quit screen; the two round buttons
// switch music and sound effects.
//
// Authored fields (component "PauseView", besides the view's own; paths below the view):
//   levelText, continueButton, quitButton, background
//   musicButton, soundButton: {"button", "background", "icon",
//                              "activeBackground", "inactiveBackground", "activeIcon", "inactiveIcon"}
#include <string>

#include "screens/BaseView.h"

namespace bellhop {

class Text;

class Image;

class Button;

class PauseView : public BaseView {
public:
    static constexpr const char* LevelPrefix = "Level ";

    struct SwitchButton {
        Handle<Button> button;
        Handle<Image> background, icon;
        std::string activeBackground, inactiveBackground, activeIcon, inactiveIcon;

        static void DeclareFields(Fields<SwitchButton>& fields);
    };

    Handle<Text> levelText;
    Handle<Button> continueButton, quitButton, background;
    SwitchButton musicButton;
    SwitchButton soundButton;

    void ShowView(std::function<void()> action = {}) override;
    void OnBackgroundClick() override { OnContinueButton(); }

    void OnContinueButton();
    void OnQuitButton();
    void OnMusicButton();
    void OnSoundsButton();
    // What the switches show: the sound manager's state (on without one).
    bool IsMusicShownOn() const { return musicShownOn_; }
    bool IsSoundShownOn() const { return soundShownOn_; }

    static void DeclareFields(Fields<PauseView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    void Refresh();
    void ShowSwitch(const SwitchButton& button, bool on);
    // Without a quit screen, Quit leaves the level itself.
    void QuitToMap();

    bool bound_ = false;
    bool musicShownOn_ = true;
    bool soundShownOn_ = true;
};

}  // namespace bellhop
