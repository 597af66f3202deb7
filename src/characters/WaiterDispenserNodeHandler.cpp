/*
 * Gives a waiter an item from the dispenser it reaches, or shows a question mark with a picture of
 * the reason.
 */
#include "characters/WaiterDispenserNodeHandler.h"

#include "characters/WaiterCharacterController.h"
#include "core/RenderConstant.h"
#include "floor/BaseItem.h"
#include "floor/DispenserNode.h"

namespace bellhop {

float WaiterDispenserNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    // Hands are checked first, so GetSupplyItem is not called for an item the waiter could not
    // hold.
    if (!waiter->IsAnyHandEmpty()) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::FULL_HAND_RENDER);
        return StayWait;
    }
    auto* machine = dynamic_cast<DispenserNode*>(baseNode);
    BaseItem* item = machine != nullptr ? machine->GetSupplyItem() : nullptr;
    if (item == nullptr) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::GEAR_RENDER);
        return StayWait;
    }
    waiter->FillHand(item);
    waiter->SetIdleAnimation();
    return StayWait;
}

}  // namespace bellhop
