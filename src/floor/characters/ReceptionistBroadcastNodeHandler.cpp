/*
 * Sends the relay's message on arrival, then runs the shared end-of-path step for any kind of
 * station and returns a time of zero.
 */
#include "floor/characters/ReceptionistBroadcastNodeHandler.h"

#include "floor/characters/ReceptionistController.h"
#include "floor/stations/BroadcastNode.h"

namespace bellhop {

float ReceptionistBroadcastNodeHandler::OnNode(BaseNode* baseNode) {
    if (auto* relay = dynamic_cast<BroadcastNode*>(baseNode)) relay->SendMessage();
    characterController->BaseOnPathEnd(baseNode);
    return 0.0f;
}

}  // namespace bellhop
