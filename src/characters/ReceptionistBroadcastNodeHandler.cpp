/*
 * Sends a broadcast node's message when OnNode gets one, then hands the node to BaseOnPathEnd and
 * returns 0.
 */
#include "characters/ReceptionistBroadcastNodeHandler.h"

#include "characters/ReceptionistController.h"
#include "floor/BroadcastNode.h"

namespace bellhop {

float ReceptionistBroadcastNodeHandler::OnNode(BaseNode* baseNode) {
    if (auto* relay = dynamic_cast<BroadcastNode*>(baseNode)) relay->SendMessage();
    characterController->BaseOnPathEnd(baseNode);
    return 0.0f;
}

}  // namespace bellhop
