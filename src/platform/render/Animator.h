#pragma once
// Named animation states played on an object: each state has a length, may
// loop or hand over to a next state, and may move its object by small motion
// tracks (scale, turn, vertical bob) over its normalised time. Tracks are
// applied as offsets on top of whatever else places the object, so an
// animator never fights a walker or a layout. Triggers are names that play a
// state (their own mapping, else the state of the same name). Disabling the
// component freezes it where it is.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1; 0 holds the state's first pose
    bool loop = false;
    std::string next;  // played when a non-looping state ends; empty: hold the last pose
    // Over normalised time 0..1.
    std::optional<AnimationCurve> scale;     // multiplier of the object's scale
    std::optional<AnimationCurve> rotation;  // degrees added
    std::optional<AnimationCurve> offsetY;   // world units added upward

    static void DeclareFields(Fields<AnimatorState>& fields);
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // played when first enabled with nothing played yet
    float speed = 1.0f;
    std::map<std::string, std::string, std::less<>> triggers;  // trigger -> state

    // Restarts the state from its beginning. A name no state has is still
    // remembered as current (it simply does not move anything).
    void Play(std::string_view stateName);
    void SetTrigger(std::string_view trigger);

    const std::string& CurrentState() const { return current_; }
    // 0..1 through the current state (1 once a held state has ended).
    float NormalizedTime() const;
    const std::string& LastTrigger() const { return lastTrigger_; }
    const AnimatorState* FindState(std::string_view stateName) const;

    static void DeclareFields(Fields<Animator>& fields);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    std::string current_;
    std::string lastTrigger_;
    float time_ = 0.0f;
    // What the tracks added last time, taken off again before the next pose.
    float appliedScale_ = 1.0f;
    Vec2 restScale_{1.0f, 1.0f};
    float appliedRotation_ = 0.0f;
    float appliedOffsetY_ = 0.0f;
};

}  // namespace bellhop
