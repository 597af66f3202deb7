/*
 * Calls the base arrival, since OnPathEnd would lead back here, and returns no wait.
 */
#include "floor/characters/WaiterSimpleNodeHandler.h"

#include "floor/characters/WaiterCharacterController.h"

namespace bellhop {

float WaiterSimpleNodeHandler::OnNode(BaseNode* baseNode) {
    characterController->BaseOnPathEnd(baseNode);
    return 0.0f;
}

}  // namespace bellhop
