#include "platform/render/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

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
    return state->loop ? t - std::floor(t) : std::min(t, 1.0f);
}

void Animator::OnEnable() {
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
    transform.localScale = restScale_ * scale;
    transform.localRotation += rotation - appliedRotation_;
    transform.localPosition.y += offsetY - appliedOffsetY_;
    appliedScale_ = scale;
    appliedRotation_ = rotation;
    appliedOffsetY_ = offsetY;
}

void Animator::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "defaultState", defaultState, *this);
    fields::Read(json, "speed", speed, *this);
    if (auto it = json.find("states"); it != json.end()) {
        if (!it->is_array()) {
            fields::ReportBadField(*this, "states", "a list of states");
        } else {
            for (const nlohmann::json& entry : *it) {
                if (!entry.is_object()) continue;
                AnimatorState state;
                fields::Read(entry, "name", state.name, *this);
                fields::Read(entry, "length", state.length, *this);
                fields::Read(entry, "loop", state.loop, *this);
                fields::Read(entry, "next", state.next, *this);
                AnimationCurve curve;
                if (AnimationCurve::Read(entry, "scale", curve, *this)) state.scale = curve;
                if (AnimationCurve::Read(entry, "rotation", curve, *this)) state.rotation = curve;
                if (AnimationCurve::Read(entry, "offsetY", curve, *this)) state.offsetY = curve;
                states.push_back(std::move(state));
            }
        }
    }
    if (auto it = json.find("triggers"); it != json.end() && it->is_object()) {
        for (const auto& [trigger, target] : it->items()) {
            if (target.is_string()) triggers[trigger] = target.get<std::string>();
        }
    }
}

}  // namespace bellhop
