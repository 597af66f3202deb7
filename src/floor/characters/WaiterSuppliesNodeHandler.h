#pragma once
// The waiter at a supply shelf: a fresh item into a free hand, or a puzzled
// look at its full hands.
//
// Authored inline on the waiter: {"kind": "WaiterSuppliesNodeHandler"}
#include "floor/characters/BaseNodeHandler.h"

namespace bellhop {

class WaiterCharacterController;

class WaiterSuppliesNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    // The stay at the shelf, whatever happened there.
    static constexpr float StayWait = 0.05f;

    float OnNode(BaseNode* baseNode) override;
};

}  // namespace bellhop
