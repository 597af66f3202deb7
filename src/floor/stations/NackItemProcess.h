#pragma once
// A counter that hands the guest something to wear: the served guest pays,
// gives a like when still green, and goes on with its stage.
//
// Authored inline: {"kind": "NackItemProcess"}
#include "floor/stations/IProcessComplete.h"

namespace bellhop {

class NackItemProcess : public IProcessComplete {
public:
    void OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) override;
};

}  // namespace bellhop
