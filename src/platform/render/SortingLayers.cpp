/*
 * Keeps the ordered list of layer names and turns a name into its index, the leading part of a
 * sort key. The list is shared by the whole process and can grow at run time. SortingGroupPrefix
 * adds the group parts that precede a renderer's own part in its key.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SortingGroup.h"

namespace bellhop {
namespace {
const std::vector<std::string> kBuiltIn{"Background", "Default", "Floor",      "Characters",
                                        "Effects",    "Map",     "GamePlayUI", "UI"};

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = kBuiltIn;
    return layers;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

bool SortingLayers::Has(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    // insert reports whether the name was new, so a misspelt layer that is looked up every frame
    // logs one warning.
    if (Reported().insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer \"", name, "\"; drawing it on Default");
    }
    // Ends the recursion only because "Default" is in the built-in list and no method here removes
    // a layer.
    return IndexOf("Default");
}

void SortingLayers::Add(std::string name) {
    if (!Has(name)) Layers().push_back(std::move(name));
}

// Layers behind the new one in the list move up an index: a layer inserted after "Default" (1)
// becomes 2 and "Floor" becomes 3. Keys built earlier are then out of date. A name already listed
// keeps its place.
void SortingLayers::InsertAfter(std::string_view existing, std::string name) {
    if (Has(name)) return;
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), existing);
    layers.insert(it == layers.end() ? layers.end() : it + 1, std::move(name));
}

void SortingLayers::Reset() {
    Layers() = kBuiltIn;
    // Forgetting the reported names lets the same unknown layer warn again after a reset.
    Reported().clear();
}

uint64_t NextDrawSerial() {
    static uint64_t next = 1;
    return next++;
}

SortKey SortingGroupPrefix(const GameObject& object) {
    SortKey prefix;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        bool independent = false;
        for (SortingGroup* group : at->GetComponents<SortingGroup>()) {
            if (!group->Enabled()) continue;
            // Parts are collected from the innermost outwards and reversed at the end. With group
            // B inside A the prefix is [A, B].
            prefix.push_back(group->KeyPart());
            independent = group->independent;
            break;  // one group per object counts
        }
        // An independent group still adds its own part but cuts off those above it: if B is
        // independent, the prefix is just [B].
        if (independent) break;
    }
    std::reverse(prefix.begin(), prefix.end());
    return prefix;
}

}  // namespace bellhop
