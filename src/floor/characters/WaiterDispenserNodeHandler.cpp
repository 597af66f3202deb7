/*
 * Looks for a free hand before asking the machine for anything, so a waiter with full hands takes
 * nothing out of it. Whatever the outcome, the stay is StayWait.
 */
#include "floor/characters/WaiterDispenserNodeHandler.h"

#include "core/RenderConstant.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/DispenserNode.h"

namespace bellhop {

float WaiterDispenserNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    if (!waiter->IsAnyHandEmpty()) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::FULL_HAND_RENDER);
        return StayWait;
    }
    auto* machine = dynamic_cast<DispenserNode*>(baseNode);
    BaseItem* item = machine != nullptr ? machine->GetSupplyItem() : nullptr;
    // A station that is no dispenser and a machine with nothing ready both arrive here as a null
    // item and share the gear look.
    if (item == nullptr) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::GEAR_RENDER);
        return StayWait;
    }
    waiter->FillHand(item);
    waiter->SetIdleAnimation();
    return StayWait;
}

}  // namespace bellhop
