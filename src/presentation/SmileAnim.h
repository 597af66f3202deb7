#pragma once
// The smile that flies off a guest who leaves happy: the icon travels from
// the message's place along two curves (one per axis, unclamped, so the path
// may overshoot) and changes size along a third.
//
// Authored fields (component "SmileAnim"):
//   smileObject: path to the object that flies (default: this object)
//   toPos: where it flies to, measured from where it starts (world units)
//   fromScale, toScale: [x, y]; animTime: seconds
//   xInBaseCurve, yInBaseCurve: share of the way over 0..1 (unclamped)
//   scaleCurve: share of the size change over 0..1 (clamped to 0..1)
//   alphaCurve: opacity of the icon's pictures over 0..1 (left alone when not authored)
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class GameObject;

class SmileAnim : public Component {
public:
    Vec2 fromPos;
    Vec2 toPos{0.0f, 220.0f};
    Handle<GameObject> smileObject;
    Vec2 fromScale{1.0f, 1.0f};
    Vec2 toScale{0.5f, 0.5f};
    float animTime = 1.0f;
    AnimationCurve alphaCurve;
    bool alphaAuthored = false;
    AnimationCurve scaleCurve;
    AnimationCurve xInBaseCurve;
    AnimationCurve yInBaseCurve;

    void PerformAnimation();
    bool IsPlaying() const;

    static void DeclareFields(Fields<SmileAnim>& fields);

private:
    Routine Fly();
    void Apply(float t);

    RoutineHandle flying_;
};

}  // namespace bellhop
