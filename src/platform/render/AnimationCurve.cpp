/*
 * Keeps keys sorted by time as they are added and interpolates linearly between the two around a
 * given time. The constructor, Linear and the JSON reader all go through AddKey, and Evaluate
 * relies on that order for its binary search.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"

namespace bellhop {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    for (const Key& key : keys) AddKey(key.time, key.value);
}

AnimationCurve AnimationCurve::Linear(float fromValue, float toValue) { return {{0.0f, fromValue}, {1.0f, toValue}}; }

void AnimationCurve::AddKey(float time, float value) {
    // A key goes after those of equal time, so two keys at 0.5 between others make a jump:
    // Evaluate(0.5) gives the value added last.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
    keys_.insert(at, Key{time, value});
}

float AnimationCurve::Duration() const { return keys_.empty() ? 1.0f : keys_.back().time; }

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return std::clamp(time, 0.0f, 1.0f);
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    if (span <= 0.0f) return next->value;
    // With keys (0, 0) and (2, 10), time 0.5 gives t = 0.25 and the result 2.5.
    const float t = (time - previous->time) / span;
    return previous->value + (next->value - previous->value) * t;
}

bool FieldValue<AnimationCurve>::Read(const nlohmann::json& value, AnimationCurve& out) {
    if (!value.is_array()) return false;
    // Filled aside so that a bad point leaves out untouched. An empty array is accepted and gives
    // an empty curve.
    AnimationCurve curve;
    for (const nlohmann::json& point : value) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) return false;
        curve.AddKey(point[0].get<float>(), point[1].get<float>());
    }
    out = std::move(curve);
    return true;
}

std::string FieldValue<AnimationCurve>::Show(const AnimationCurve& value) {
    std::string text = "[";
    for (const AnimationCurve::Key& key : value.Keys()) {
        text += (text.size() > 1 ? ", [" : "[") + FieldValue<float>::Show(key.time) + ", " +
                FieldValue<float>::Show(key.value) + "]";
    }
    return text + "]";
}

}  // namespace bellhop
