#include "floor/NackItemProcess.h"

#include "characters/CustomerCharacterController.h"
#include "floor/ProcessNode.h"
#include "floor/TextProcess.h"

namespace bellhop {

void NackItemProcess::OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) {
    if (guest == nullptr || processNode == nullptr) return;
    guest->HideTimer();
    guest->MoveNextOrderOfBehavior();
    // The worn item goes on the rig's neck slot once rigs have attachment slots.
    PayAndLeaveCounter(guest, processNode);
}

}  // namespace bellhop
