/*
 * Puts an item from the shelf into a free hand and stays for StayWait whatever happens. Full hands
 * are ruled out first, so no item is requested that could not be carried.
 */
#include "floor/characters/WaiterSuppliesNodeHandler.h"

#include "core/RenderConstant.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/SuppliesNode.h"

namespace bellhop {

float WaiterSuppliesNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    if (!waiter->IsAnyHandEmpty()) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::FULL_HAND_RENDER);
        return StayWait;
    }
    if (auto* shelf = dynamic_cast<SuppliesNode*>(baseNode)) waiter->FillHand(shelf->GetSupplyItem());
    waiter->SetIdleAnimation();
    return StayWait;
}

}  // namespace bellhop
