#pragma once
// One gift on the map's gift bar: ticked once paid; a tap tells what earns it
// (through the Clickable beside it) and shakes it.
//
// Authored fields (component "ProgresstionGiftItem"; paths below the gift):
//   rightMark: the tick; shakeAnimationCurve (-1..1 over the shake), shakeDuration (0.5 s), shakeAngle (14 degrees)
//   isLastGift: the band's last, permanent gift (its popup opens further right)
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class GameObject;

class ProgresstionGiftItem : public Component {
public:
    static constexpr const char* AlreadyEarnedId = "GIFT_ALREADY_EARNED";
    static constexpr const char* AlreadyEarnedText = "You've already earned this gift!";
    static constexpr const char* EarnIdPrefix = "COMPLETE_LEVEL_TO_EARN_RERWARD_";

    Handle<GameObject> rightMark;
    AnimationCurve shakeAnimationCurve{{0.0f, 0.0f}, {0.2f, 1.0f}, {0.45f, -1.0f}, {0.7f, 0.6f}, {1.0f, 0.0f}};
    float shakeDuration = 0.5f;
    float shakeAngle = 14.0f;
    int levelNo = 0;
    bool isLastGift = false;

    // levelNo is the level number (from 1) whose win pays it.
    void SetDetail(int level, bool claimed);
    bool IsClaimed() const { return claimed_; }
    void OnGiftClicked();

    static void DeclareFields(Fields<ProgresstionGiftItem>& fields);

protected:
    void Start() override;

private:
    bool claimed_ = false;
    RoutineHandle shake_;
};

}  // namespace bellhop
