#pragma once
// One reward token of the gift and reward popups: it rises out of the box to
// its place, then flies into the hotel map's counter of its kind and pops.
//
// Authored fields (component "SingleReward"; paths below the token):
//   imageReward, textRewardAmount, glowParticleSystem (shown while it rests), trailParticle (while it flies)
//   animationTime (1 s), showAnimationTime (0.45 s), punchAnimationTime (0.25 s)
//   curveOutMotionVertical, curveOutMotionHorizontal: x and y of the flight, 0 start to 1 target
//   scaleAnimationCurve: size from its own to the target's endSize
//   showPositionXAnimationCurve, showPositionYAnimationCurve, showScaleAnimationCurve: the rise
//   punchAnimationCurve: scale of the pop; colorAnimationCure: picture opacity
#include <functional>
#include <string>

#include "content/RewardConfig.h"
#include "meta/MapView.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class GameObject;
class Image;
class RectTransform;
class Text;

class SingleReward : public Component {
public:
    Handle<Image> imageReward;
    Handle<Text> textRewardAmount;
    Handle<GameObject> glowParticleSystem;
    Handle<GameObject> trailParticle;
    float animationTime = 1.0f;
    float showAnimationTime = 0.45f;
    float punchAnimationTime = 0.25f;
    AnimationCurve curveOutMotionVertical{{0.0f, 0.0f}, {0.6f, 0.55f}, {1.0f, 1.0f}};
    AnimationCurve curveOutMotionHorizontal{{0.0f, 0.0f}, {0.25f, -0.12f}, {1.0f, 1.0f}};
    AnimationCurve scaleAnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    AnimationCurve showPositionXAnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    AnimationCurve showPositionYAnimationCurve{{0.0f, 0.0f}, {0.7f, 1.12f}, {1.0f, 1.0f}};
    AnimationCurve showScaleAnimationCurve{{0.0f, 0.0f}, {0.7f, 1.0f}, {1.0f, 1.0f}};
    AnimationCurve punchAnimationCurve{{0.0f, 1.0f}, {0.4f, 1.35f}, {1.0f, 0.0f}};
    AnimationCurve colorAnimationCure{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};

    // "X 250", or "30Min" for a period.
    static std::string AmountText(const Reward& reward);

    // At the parent's centre, unseen, waiting for its show animation. `target` may be null (it stays).
    void SetItemDetails(const Reward& reward, Vec2 showPosition, const MapView::AnimationObjectConfig* target);
    void PlayShowAnimation(std::function<void()> onDone = {});
    void PlayPlacementAnimation(std::function<void()> onDone = {});

    const Reward& GetReward() const { return reward_; }
    Vec2 ShowPosition() const { return showPosition_; }
    bool IsAnimating() const { return static_cast<bool>(animation_); }

    static void DeclareFields(Fields<SingleReward>& fields);

private:
    RectTransform* Rect() const;
    void SetOpacity(float opacity);
    // The target's centre where this token's anchored position would put it.
    Vec2 TargetPosition() const;

    Reward reward_;
    Vec2 showPosition_;
    Handle<RectTransform> target_;
    Vec2 targetSize_{80.0f, 80.0f};
    Vec2 ownSize_{100.0f, 100.0f};
    RoutineHandle animation_;
};

}  // namespace bellhop
