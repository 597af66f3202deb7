/*
 * Declares the group's authored fields and answers, by walking from an object up to its root,
 * whether the enabled groups on the way let it react to input.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace bellhop {

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& fields) {
    fields.Base<Component>()
        .Value("alpha", &CanvasGroup::alpha)
        .Describe("multiplies down the tree")
        .Value("interactable", &CanvasGroup::interactable)
        .Describe("false: the subtree is hit but reacts to nothing")
        .Value("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Describe("false: pointers go through the subtree")
        .Value("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Checked before ignoreParentGroups, so a group that shuts out its parents can still
            // refuse for itself. A disabled group has no say, and an object without groups may
            // react.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace bellhop
