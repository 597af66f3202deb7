#pragma once
// The waiter at a plain station (a waypoint, or any station without a
// handler of its own): it just stands there.
//
// Authored inline on the waiter: {"kind": "WaiterSimpleNodeHandler"}
#include "floor/characters/BaseNodeHandler.h"

namespace bellhop {

class WaiterCharacterController;

class WaiterSimpleNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    float OnNode(BaseNode* baseNode) override;
};

}  // namespace bellhop
