#pragma once
// A curve of (time, value) keys, straight between keys and flat past the
// ends. Authored as [[t, v], ...]; an empty curve reads as the line from
// (0, 0) to (1, 1), so an unauthored curve still animates.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace bellhop {

template <typename T>
struct FieldValue;

class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);

    static AnimationCurve Linear(float fromValue, float toValue);

    // Keys are kept ordered by time.
    void AddKey(float time, float value);
    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the last key (1 for an empty curve).
    float Duration() const;

    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

// Authored as [[t, v], ...].
template <>
struct FieldValue<AnimationCurve> {
    static constexpr const char* kind = "curve [[time, value], ...]";
    static constexpr const char* expected = "[[time, value], ...]";
    static bool Read(const nlohmann::json& value, AnimationCurve& out);
    static std::string Show(const AnimationCurve& value);
};

}  // namespace bellhop
