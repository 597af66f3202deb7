#pragma once
// The quit confirmation over a paused level. It shows the life at stake,
// unless an unlimited-lives period is on (then the heart goes and the panel
// shrinks to fit). Continue or a tap outside resumes; Quit leaves for the
// map behind the loading screen. The life the level took stays spent.
//
// Authored fields (component "QuitView", besides the view's own; paths below the view):
//   heartImage, contentPanelRectTransform, normalContentSize, infiniteLifeContentSize,
//   continueButton, quitButton, background
#include "platform/Handle.h"
#include "platform/Math.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class RectTransform;

class QuitView : public BaseView {
public:
    Handle<GameObject> heartImage;
    Handle<RectTransform> contentPanelRectTransform;
    Vec2 normalContentSize{560.0f, 420.0f};
    Vec2 infiniteLifeContentSize{560.0f, 320.0f};
    Handle<Button> continueButton;
    Handle<Button> quitButton;
    Handle<Button> background;

    void ShowView(std::function<void()> action = {}) override;
    void OnBackgroundClick() override { OnContinueButton(); }
    void OnContinueButton();
    void OnQuitButton();

    static void DeclareFields(Fields<QuitView>& fields);

protected:
    void Awake() override;

private:
    void Bind();

    bool bound_ = false;
};

}  // namespace bellhop
