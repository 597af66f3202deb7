#pragma once
// The game's standard screen motion: the panel grows from startScale to full
// size with a slight overshoot while the whole screen fades in; hiding
// shrinks and fades it out again. Runs on real time so it also plays while
// the game is paused.
//
// Authored fields (component "ScaleFadeAnimation"):
//   panel: path of the part that scales ("" = the screen itself)
//   group: path of the part whose CanvasGroup fades ("" = the screen itself; added when missing)
//   startScale (0.8), showDuration (0.3), hideDuration (0.18) seconds,
//   fadeIn (true; false: solid from the first frame, for screens that cover a change),
//   showCurve, hideCurve: [[t, v], ...] scale progress 0..1 (unclamped, so it may overshoot)
#include <string>

#include "platform/Handle.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseUiAnimation.h"

namespace bellhop {

class CanvasGroup;
class GameObject;

class ScaleFadeAnimation : public BaseUiAnimation {
public:
    ScaleFadeAnimation();

    float startScale = 0.8f;
    float showDuration = 0.3f;
    float hideDuration = 0.18f;
    bool fadeIn = true;
    AnimationCurve showCurve;
    AnimationCurve hideCurve;

    void ShowAnimation(std::function<void()> onShow) override;
    void HideAnimation(std::function<void()> onHide) override;

    bool IsPlaying() const { return static_cast<bool>(running_); }

    static void DeclareFields(Fields<ScaleFadeAnimation>& fields);

private:
    Routine Play(bool show);
    // progress 0..1 of the show (or the hide) applied to scale and opacity.
    void Evaluate(bool show, float progress);
    void Bind();

    Handle<GameObject> panel_;
    Handle<GameObject> groupObject_;  // carries the CanvasGroup, added when missing
    Handle<CanvasGroup> group_;
    bool bound_ = false;
    RoutineHandle running_;
};

}  // namespace bellhop
