/*
 * Runs one named state at a time and writes its tracks into the owner's transform. Play and Update
 * set the current name and time, NormalizedTime turns them into a position within the state, and
 * Apply replaces the offsets added last time with new ones. Position and rotation are changed by
 * differences, so what other code adds to them between frames is kept.
 */
#include "platform/render/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

const AnimatorState* Animator::FindState(std::string_view stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

void Animator::Play(std::string_view stateName) {
    current_ = std::string(stateName);
    time_ = 0.0f;
    // Posed at once, without waiting for the next Update. For an unknown name this takes the old
    // state's offsets off again.
    Apply();
}

void Animator::SetTrigger(std::string_view trigger) {
    lastTrigger_ = std::string(trigger);
    auto it = triggers.find(trigger);
    Play(it != triggers.end() ? std::string_view(it->second) : trigger);
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = FindState(current_);
    if (state == nullptr || state->length <= 0.0f) return 0.0f;
    const float t = time_ / state->length;
    // With length 2 and time 5, t is 2.5: a loop gives 0.5, a held state 1.
    return state->loop ? t - std::floor(t) : std::min(t, 1.0f);
}

void Animator::OnEnable() {
    // A state already current is kept, so enabling again resumes at the stored time.
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const AnimatorState* state = FindState(current_);
    if (state == nullptr) return;
    time_ += static_cast<float>(Time::DeltaTime()) * speed;
    if (!state->loop && state->length > 0.0f && time_ >= state->length && !state->next.empty() &&
        state->next != state->name) {
        // The leftover time belongs to the next state, so chains keep their rhythm.
        const float leftover = time_ - state->length;
        // Play resets time_ to 0, hence the leftover is saved before and restored after: length 1
        // and time 1.25 start the next state at 0.25. One Update hands over at most once, however
        // long the leftover.
        Play(state->next);
        time_ = leftover;
    }
    Apply();
}

void Animator::Apply() {
    GameObject* object = Owner();
    if (object == nullptr) return;
    const AnimatorState* state = FindState(current_);
    const float t = NormalizedTime();
    const float scale = state && state->scale ? state->scale->Evaluate(t) : 1.0f;
    const float rotation = state && state->rotation ? state->rotation->Evaluate(t) : 0.0f;
    const float offsetY = state && state->offsetY ? state->offsetY->Evaluate(t) : 0.0f;

    Transform& transform = object->transform;
    // A zero scale cannot be divided out again, so the rest scale is kept aside.
    if (std::fabs(appliedScale_) > 1e-6f) restScale_ = transform.localScale * (1.0f / appliedScale_);
    // With a rest scale of 2 and 1.5 applied, localScale is 3; dividing gives 2 back, and a new
    // scale of 0.5 writes 1.
    transform.localScale = restScale_ * scale;
    transform.localRotation += rotation - appliedRotation_;
    transform.localPosition.y += offsetY - appliedOffsetY_;
    appliedScale_ = scale;
    appliedRotation_ = rotation;
    appliedOffsetY_ = offsetY;
}

void AnimatorState::DeclareFields(Fields<AnimatorState>& fields) {
    fields.Value("name", &AnimatorState::name)
        .Value("length", &AnimatorState::length)
        .Describe("seconds at speed 1; 0 holds the state's first pose")
        .Value("loop", &AnimatorState::loop)
        .Value("next", &AnimatorState::next)
        .Describe("played when a non-looping state ends; empty: hold the last pose")
        .Value("scale", &AnimatorState::scale)
        .Describe("multiplier of the object's scale, over normalised time 0..1")
        .Value("rotation", &AnimatorState::rotation)
        .Describe("degrees added, over normalised time 0..1")
        .Value("offsetY", &AnimatorState::offsetY)
        .Describe("world units added upward, over normalised time 0..1");
}

// Names in defaultState and triggers are not matched against states here; they are looked up when
// played.
void Animator::DeclareFields(Fields<Animator>& fields) {
    fields.Base<Component>()
        .Value("defaultState", &Animator::defaultState)
        .Describe("played when first enabled with nothing played yet")
        .Value("speed", &Animator::speed)
        .Value("states", &Animator::states)
        .Value("triggers", &Animator::triggers)
        .Describe("trigger -> state");
}

}  // namespace bellhop
