/*
 * Stages a floor from a single routine: it sends the waiters and the receptionist to their
 * targets, then creates the guests one after another and walks each to a target. Authored handles
 * are tested before use, so a partly filled preview still runs.
 */
#include "floor/characters/FloorPreview.h"

#include <nlohmann/json.hpp>

#include "content/CustomerConfig.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseNode.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

void FloorPreview::DeclareFields(Fields<FloorPreview>& fields) {
    fields.Base<Component>()
        .Value("guestTemplates", &FloorPreview::guestTemplates)
        .Ref("arrivalNode", &FloorPreview::arrivalNode)
        .Ref("guestTargets", &FloorPreview::guestTargets)
        .Describe("guest i walks to entry i modulo the count")
        .Ref("waiterTargets", &FloorPreview::waiterTargets)
        .Ref("receptionistTarget", &FloorPreview::receptionistTarget)
        .Value("guestInterval", &FloorPreview::guestInterval)
        .Value("guestSpeed", &FloorPreview::guestSpeed);
}

void FloorPreview::Start() { StartRoutine(Run()); }

Routine FloorPreview::Run() {
    // The workers take their start stations in their own first frame.
    co_await NextFrame();
    if (CharacterManager* characters = Require<CharacterManager>()) {
        for (const Handle<BaseNode>& target : waiterTargets) {
            if (target) characters->SetWaiterNode(target.Get());
        }
        if (receptionistTarget) characters->SetReceptionistNode(receptionistTarget.Get());
    }
    int id = 0;
    for (const std::string& path : guestTemplates) {
        // Tested for each guest, since the arrival node could go away during the waits between
        // them.
        if (!arrivalNode || guestTargets.empty()) break;
        GameObject* object = GetWorld().Instantiate(path);
        auto* guest = object ? object->GetComponent<CustomerCharacterController>() : nullptr;
        if (!guest) {
            Log::Warning("FloorPreview: ", path, " is not a guest template");
            // A bad path uses up no id and no waiting time, so the remaining guests keep an
            // unbroken sequence.
            continue;
        }
        // With three targets, ids 0 to 4 go to entries 0, 1, 2, 0 and 1. The count cannot be zero
        // here, as an empty list has already ended the loop.
        const Handle<BaseNode>& target = guestTargets[static_cast<size_t>(id) % guestTargets.size()];
        guest->Init(arrivalNode.Get(), CustomerConfig{}, id++, guestSpeed);
        // Stand at the arrival point at once, not at the origin until the guest's first frame.
        object->SetWorldPosition(arrivalNode->NodePosition(CharacterType::Customer, -1));
        co_await NextFrame();
        Handle<CustomerCharacterController> alive(guest);
        if (alive && target) alive->SetNode(target.Get());
        co_await Seconds(guestInterval);
    }
}

}  // namespace bellhop
