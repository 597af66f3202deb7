/*
 * Stretches an object's height every frame by a triangle wave computed directly from game time, so
 * no state is carried between frames.
 */
#include "floor/characters/TruckAnimation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

float TruckAnimation::PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // Folds t into one up-and-down cycle: with length 0.05, t = 0.07 lies past the peak and gives
    // 0.03.
    const float cycle = std::fmod(std::fabs(t), 2.0f * length);
    return cycle <= length ? cycle : 2.0f * length - cycle;
}

void TruckAnimation::Update() {
    const float p = PingPong(static_cast<float>(GetWorld().Time().time) * animSpeed, scaleAmount);
    Owner()->transform.localScale = {1.0f, 1.0f + p};
}

void TruckAnimation::DeclareFields(Fields<TruckAnimation>& fields) {
    fields.Base<Component>()
        .Value("animSpeed", &TruckAnimation::animSpeed)
        .Value("scaleAmount", &TruckAnimation::scaleAmount);
}

}  // namespace bellhop
