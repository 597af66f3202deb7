#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void CanvasGroup::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "alpha", alpha, *this);
    fields::Read(json, "interactable", interactable, *this);
    fields::Read(json, "blocksRaycasts", blocksRaycasts, *this);
    fields::Read(json, "ignoreParentGroups", ignoreParentGroups, *this);
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace bellhop
