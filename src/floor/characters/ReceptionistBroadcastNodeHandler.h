#pragma once
// The receptionist at a relay: the relay taps its receiver stations.
//
// Authored inline on the receptionist: {"kind": "ReceptionistBroadcastNodeHandler"}
#include "floor/characters/BaseNodeHandler.h"

namespace bellhop {

class ReceptionistController;

class ReceptionistBroadcastNodeHandler : public BaseNodeHandler<ReceptionistController> {
public:
    float OnNode(BaseNode* baseNode) override;
};

}  // namespace bellhop
