#pragma once
// The small "please wait" popup of the global registry: a message and a
// spinning icon. Each turn lasts `duration` seconds of real time and follows
// the authored curve from 0 to -360 degrees (clockwise), then starts over.
// Interface elements do not rotate, so the icon's children (the spinner's
// dots) are carried round its centre instead.
//
// Authored fields (component "SoftLoadingView", besides the view's own):
//   messageText, icon: paths; duration (1.0 seconds); curve: [[t, v], ...]
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseView.h"

namespace bellhop {

class GameObject;
class Text;
class RectTransform;

class SoftLoadingView : public BaseView {
public:
    float duration = 1.0f;
    AnimationCurve curve;

    using BaseView::ShowView;
    void ShowView(const std::string& message);
    // A hide that comes while the popup is still growing in is kept and
    // applied the moment the show ends, so a quick answer cannot strand it on screen.
    void HideView() override;
    bool IsHidePending() const { return hidePending_; }

    // The spinner's current angle in degrees (0 to -360).
    float Angle() const { return angle_; }
    bool IsSpinning() const { return static_cast<bool>(spin_); }

    static void DeclareFields(Fields<SoftLoadingView>& fields);

protected:
    void Awake() override;
    void OnViewShowDone() override;

private:
    Routine Spin();
    void SetAngle(float degrees);
    void Bind();

    Handle<Text> messageText_;
    Handle<GameObject> icon_;
    std::vector<std::pair<Handle<RectTransform>, Vec2>> dots_;  // each with its resting position
    RoutineHandle spin_;
    float angle_ = 0.0f;
    bool bound_ = false;
    bool hidePending_ = false;
};

}  // namespace bellhop
