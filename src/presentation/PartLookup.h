#pragma once
// Parts of a nested template found by object name. References inside a
// template stop resolving once it is built inside another file, so the
// effects fall back to these names when a reference was not authored.
#include <string_view>

#include "platform/GameObject.h"

namespace bellhop {

// The first descendant of root (depth first, inactive ones included) with that name.
inline GameObject* FindPart(const GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    for (GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindPart(child, name)) return found;
    }
    return nullptr;
}

template <typename T>
T* FindPartComponent(const GameObject* root, std::string_view name) {
    GameObject* part = FindPart(root, name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

}  // namespace bellhop
