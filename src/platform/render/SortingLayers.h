#pragma once
// Named sorting layers, back to front, and the sort keys built from them.
// World drawables sort by layer, then order, then creation; a SortingGroup
// makes its subtree sort as one unit with the group's own layer and order.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class GameObject;

class SortingLayers {
public:
    // Back to front: Background, Default, Floor, Characters, Effects, GamePlayUI, UI.
    static const std::vector<std::string>& Names();
    // Index of a layer; unknown names are reported once each and sort as Default.
    static int IndexOf(std::string_view name);
    static bool Has(std::string_view name);
    // Adds a layer in front of every existing one (no-op if it exists).
    static void Add(std::string name);
    // Adds a layer right in front of an existing one (at the top if that one is unknown).
    static void InsertAfter(std::string_view existing, std::string name);
    // Back to the built-in list (tests).
    static void Reset();
};

// A stable creation number for draw ordering ties.
uint64_t NextDrawSerial();

struct SortKeyPart {
    int layer = 0;
    int order = 0;
    uint64_t serial = 0;
    auto operator<=>(const SortKeyPart&) const = default;
};

// Outermost sorting group first, the drawable's own part last; compares lexicographically.
using SortKey = std::vector<SortKeyPart>;

// The group parts of every active SortingGroup on object and its ancestors, outermost first.
SortKey SortingGroupPrefix(const GameObject& object);

}  // namespace bellhop
