#include "floor/characters/FloorPreview.h"

#include <nlohmann/json.hpp>

#include "content/CustomerConfig.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/FloorFields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void FloorPreview::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    if (auto it = json.find("guestTemplates"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string()) guestTemplates.push_back(entry.get<std::string>());
        }
    }
    floorfields::ReadReference(json, "arrivalNode", arrivalNode, context);
    floorfields::ReadReferenceList(json, "guestTargets", guestTargets, context, *this);
    floorfields::ReadReferenceList(json, "waiterTargets", waiterTargets, context, *this);
    floorfields::ReadReference(json, "receptionistTarget", receptionistTarget, context);
    fields::Read(json, "guestInterval", guestInterval, *this);
    fields::Read(json, "guestSpeed", guestSpeed, *this);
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
        if (!arrivalNode || guestTargets.empty()) break;
        GameObject* object = GetWorld().Instantiate(path);
        auto* guest = object ? object->GetComponent<CustomerCharacterController>() : nullptr;
        if (!guest) {
            Log::Warning("FloorPreview: ", path, " is not a guest template");
            continue;
        }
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
