#pragma once
// The green ring that pulses once on a station to say "go here": it grows
// from nothing to its authored size while it fades out, then goes back to
// the object pool.
//
// Authored fields (component "GreenIndicator"):
//   speed: how fast the pulse runs (1 = one second)
//   sprite: path to the ring's SpriteRenderer (default: this object's)
//   fromColor, toColor: tint at the start and the end (default white to transparent white)
//   animationCurve: share of the size over 0..1 (clamped)
//   colorAnimationCurve: share of the colour change over 0..1 (clamped)
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class SpriteRenderer;

class GreenIndicator : public Component {
public:
    float speed = 1.5f;
    Vec2 targetScale{1.0f, 1.0f};
    Vec2 fromScale{0.0f, 0.0f};
    float time = 0.0f;
    Handle<SpriteRenderer> sprite;
    Color fromColor = Color::White();
    Color toColor{1.0f, 1.0f, 1.0f, 0.0f};
    AnimationCurve animationCurve;
    AnimationCurve colorAnimationCurve;

    static void DeclareFields(Fields<GreenIndicator>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Vec2 authoredScale_{1.0f, 1.0f};
};

}  // namespace bellhop
