#pragma once
// Why a level stopped, over the floor: a picture that flies from the HUD's
// goal icon into the middle of the screen while it grows, with a line of
// text under it ("Objective's not Completed", "Don't Discard a single
// item..."). The level run hides it again after three seconds.
//
// Authored fields (component "ObjectiveMessageView", besides the view's own):
//   messageText, iconImage: paths below the view
//   fromScale, toScale, animationTime (real seconds), animationCurve ([[t, v], ...], clamped to 0..1)
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseView.h"

namespace bellhop {

class Image;
class RectTransform;
class Text;

class ObjectiveMessageView : public BaseView {
public:
    Handle<Text> messageText;
    Handle<Image> iconImage;  // grows out of the HUD's goal icon
    float fromScale = 0.4f;
    float toScale = 1.0f;
    float animationTime = 0.5f;
    AnimationCurve animationCurve;

    // icon: a picture path; empty keeps the authored one.
    void ShowView(const std::string& message, const std::string& icon);
    void ShowView(std::function<void()> action = {}) override;

    const std::string& Message() const;
    const std::string& Icon() const;

    static void DeclareFields(Fields<ObjectiveMessageView>& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();
    Routine Animate();
    void Pose(float progress);
    // Where the HUD's goal icon sits, as an anchored position of the icon.
    Vec2 StartPosition() const;

    bool bound_ = false;
    Vec2 iconPosition_;
    Vec2 startPosition_;
    RoutineHandle animation_;
    std::string empty_;
};

}  // namespace bellhop
