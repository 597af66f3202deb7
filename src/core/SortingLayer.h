#pragma once
// Drawing layer names.
#include <string_view>

namespace bellhop {

struct SortingLayer {
    static constexpr std::string_view DEFAULT = "Default";
    // Flights drawn over the HUD.
    static constexpr std::string_view GAME_PLAY_UI = "GamePlayUI";
    // Flights drawn over popups.
    static constexpr std::string_view UI = "UI";
    // Intentionally empty.
    static constexpr std::string_view TUTORIAL_UI = "";
};

}  // namespace bellhop
