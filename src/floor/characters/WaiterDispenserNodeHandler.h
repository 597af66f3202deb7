#pragma once
// The waiter at a dispensing machine: a ready item into a free hand (the
// emptied place starts producing again), or a puzzled look: at the gear
// when nothing is ready, at its full hands when it cannot carry more.
//
// Authored inline on the waiter: {"kind": "WaiterDispenserNodeHandler"}
#include "floor/characters/BaseNodeHandler.h"

namespace bellhop {

class WaiterCharacterController;

class WaiterDispenserNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    // The stay at the machine, whatever happened there.
    static constexpr float StayWait = 0.05f;

    float OnNode(BaseNode* baseNode) override;
};

}  // namespace bellhop
