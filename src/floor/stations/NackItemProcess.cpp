#include "floor/stations/NackItemProcess.h"

#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/ProcessNode.h"
#include "floor/stations/TextProcess.h"

namespace bellhop {

void NackItemProcess::OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) {
    if (guest == nullptr || processNode == nullptr) return;
    guest->HideTimer();
    guest->MoveNextOrderOfBehavior();
    // The worn item goes on the rig's neck slot once rigs have attachment slots.
    PayAndLeaveCounter(guest, processNode);
}

}  // namespace bellhop
