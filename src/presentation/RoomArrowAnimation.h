#pragma once
// The arrow over an empty room that bobs up and swells while the player
// picks a room. It runs on real time, so it keeps moving while the game is paused.
//
// Authored fields (component "RoomArrowAnimation"):
//   animationDuration: seconds of one bob (default 1)
//   animationCurve: share of the way up over 0..1 (clamped)
//   animationScaleOffset: added to the scale at the top of the bob
//   positionYOffset: how far up the bob goes (world units)
//   startWait: real seconds before the first bob
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class RoomArrowAnimation : public Component {
public:
    float animationDuration = 1.0f;
    AnimationCurve animationCurve;
    float animationScaleOffset = 0.15f;
    float positionYOffset = 12.0f;
    float startWait = 0.0f;
    Vec2 position;
    Vec2 animationPosition;
    Vec2 scale{1.0f, 1.0f};
    Vec2 animationScale{1.0f, 1.0f};

    bool IsLooping() const;

    static void DeclareFields(Fields<RoomArrowAnimation>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Loop();

    RoutineHandle loop_;
};

}  // namespace bellhop
