#pragma once
// A running delivery as a truck on a road: the road fills and the truck
// drives from the start to the road's end as the delivery time runs out,
// bouncing on its springs; a speed-up makes it pop a wheelie as it jumps ahead.
//
// Authored fields (component "UpgradeTimerAnimation"; paths below it):
//   timerText, hiddenTimerText: the remaining time (the second one sits on the truck)
//   truckRectTransform: the truck (its authored x is the road's start)
//   endPoint: where the road ends (its x)
//   fillBarImage: the road's fill (an Image spanning the share driven)
//   truckBounceAnimationCurve: the truck's height scale over one bounce; bounceAnimationTime: its seconds
//   wheelieTruckAnimationCurve: the tilt's shape (0..1 of wheelieAngle) over each half
//   wheelieAngle (degrees), wheelieTuckDuration (seconds of the whole speed-up)
#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/TimeSpan.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class Image;
class RectTransform;
class Text;

class UpgradeTimerAnimation : public Component {
public:
    Handle<Text> timerText;
    Handle<Text> hiddenTimerText;
    Handle<RectTransform> truck;
    Handle<RectTransform> endPoint;
    Handle<Image> fillBarImage;
    AnimationCurve truckBounceAnimationCurve;
    float bounceAnimationTime = 0.6f;
    AnimationCurve wheelieTruckAnimationCurve;
    float wheelieAngle = 18.0f;
    float wheelieTuckDuration = 0.8f;

    // Shows `remaining` of `fullTime` as the truck's place; with `slide` it
    // then drives on to the end over the remaining time.
    void SetDetail(TimeSpan remaining, TimeSpan fullTime, bool slide);
    void UpdateTime(TimeSpan remaining);
    // Upright, and bouncing until stopped.
    void StartAnimation();
    // A jump ahead to what is left after a speed-up, tilting back and down on
    // the way; then `onComplete` and the drive and the bounce go on.
    void PlaySpeedUpAnimation(TimeSpan remaining, TimeSpan fullTime, std::function<void()> onComplete);
    void StopAnimations();

    // How much of the delivery is done, 0..1; a level with no delivery time is done.
    static float Progress(TimeSpan remaining, TimeSpan fullTime);
    float ShownProgress() const { return shown_; }
    bool IsBouncing() const { return static_cast<bool>(bounce_); }
    bool IsSliding() const { return static_cast<bool>(slide_); }
    bool IsWheeling() const { return static_cast<bool>(wheelie_); }

    static void DeclareFields(Fields<UpgradeTimerAnimation>& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Place(float progress);
    void Tilt(float share);
    void Slide(double seconds);
    Routine Bounce();

    float startX_ = 0.0f;
    bool started_ = false;
    float shown_ = 0.0f;
    RoutineHandle bounce_;
    RoutineHandle slide_;
    RoutineHandle wheelie_;
};

}  // namespace bellhop
