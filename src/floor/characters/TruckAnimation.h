#pragma once
// A decorative bounce for a parked vehicle: the object's height swings
// between 1 and 1 + scaleAmount and back, on game time.
//
// Authored fields (component "TruckAnimation"): animSpeed, scaleAmount
#include "platform/Component.h"

namespace bellhop {

class TruckAnimation : public Component {
public:
    float animSpeed = 1.0f;
    float scaleAmount = 0.05f;

    // Goes from 0 up to length and back down as t grows (0 for a length of 0 or less).
    static float PingPong(float t, float length);

    static void DeclareFields(Fields<TruckAnimation>& fields);

protected:
    void Update() override;
};

}  // namespace bellhop
