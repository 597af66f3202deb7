#pragma once
// A hold point of a scenery mover's curve: where it stops, for how long, and
// who hears about it when it gets there and when it moves on.
//   { "point": [x, y], "wait": 2.0 }
#include <nlohmann/json_fwd.hpp>

#include "core/ActionSystem.h"
#include "platform/Math.h"

namespace bellhop {

template <typename T>
class Fields;

struct WaitPointConfig {
    Vec2 point;         // in the scene
    float wait = 0.0f;  // seconds held
    ActionSystem<> onReach;
    ActionSystem<> onLeave;

    static void DeclareFields(Fields<WaitPointConfig>& fields);
};

}  // namespace bellhop
