#pragma once
// Names one animation of a character and its length. The layered rig plays
// it as a motion (breathing idle, walk cycle, a hop, a head shake, working
// arms) and may swap the face picture with it.
//
// Authored as { "name": "Walk", "length": 0.9, "motion": "Walk", "face": "art/..svg" }
// or just the name as a string (length 1, motion Idle).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/ContentTypes.h"

namespace bellhop {

template <typename T>
class Fields;

enum class RigMotion { Idle = 0, Walk = 1, Hop = 2, Shake = 3, Work = 4 };

template <>
struct EnumNames<RigMotion> {
    static constexpr std::array<std::string_view, 5> names{"Idle", "Walk", "Hop", "Shake", "Work"};
};

struct AnimationReference {
    std::string name;
    float length = 1.0f;  // seconds at playback speed 1
    RigMotion motion = RigMotion::Idle;
    std::string face;  // face picture while it plays; empty keeps the current one

    bool IsSet() const { return !name.empty(); }

    // Just the name: length 1, motion Idle.
    static AnimationReference FromText(const std::string& name);
    static void DeclareFields(Fields<AnimationReference>& fields);
};

}  // namespace bellhop
