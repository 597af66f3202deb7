#pragma once
// Opacity and input switches for a whole interface subtree.
#include "platform/Component.h"

namespace bellhop {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          // multiplies down the tree
    bool interactable = true;    // false: the subtree is hit but reacts to nothing
    bool blocksRaycasts = true;  // false: pointers go through the subtree
    bool ignoreParentGroups = false;

    static void DeclareFields(Fields<CanvasGroup>& fields);
};

// Whether every group on object and its ancestors lets it react to input.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace bellhop
