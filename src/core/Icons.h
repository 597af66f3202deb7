#pragma once
// Inline picture tags for interface text, and the pictures they stand for.
#include <string_view>

namespace bellhop {

struct Icons {
    static constexpr std::string_view Gems = "<sprite=0>";
    static constexpr std::string_view Coin = "<sprite=1>";
    static constexpr std::string_view RiseArrow = "<sprite=2>";
    static constexpr std::string_view FallArrow = "<sprite=3>";
};

// Puts the game's icon pictures on the text elements' sheet (once at start-up).
void RegisterTextIcons();

}  // namespace bellhop
