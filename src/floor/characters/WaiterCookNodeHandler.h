#pragma once
// The waiter at a cooking station. A station that cannot be used yet gets a
// puzzled look at the gear. Without an ingredient the waiter needs a free
// hand; with one it must carry the ingredient (left hand first), which is
// used up, or the stations that supply it pulse green and the waiter looks
// puzzled at its picture. Cooking runs the station's timer and holds the
// waiter for the cook time; the product then goes into a free hand.
//
// Authored inline on the waiter:
//   {"kind": "WaiterCookNodeHandler", "cookStart": "<sound>", "cookOver": "<sound>"}
#include <string>

#include "floor/characters/BaseNodeHandler.h"
#include "platform/Handle.h"

namespace bellhop {

class CookNode;
class WaiterCharacterController;

class WaiterCookNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    // Added to the cook time before the next walk may start.
    static constexpr float AfterCookWait = 0.1f;

    std::string cookStart;
    std::string cookOver;
    bool isWorking = false;

    void Init(WaiterCharacterController* waiter) override;
    float OnNode(BaseNode* baseNode) override;
    void StopWorking() override;
    void Reset() override;

    // The station being cooked at, while cooking.
    CookNode* CookingNode() const { return cookNode_.Get(); }

    static void DeclareFields(Fields<WaiterCookNodeHandler>& fields);

private:
    float Cook(CookNode* station);
    void OnCookFinish();

    Handle<CookNode> cookNode_;
};

}  // namespace bellhop
