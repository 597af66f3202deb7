#pragma once
// Keys of the thought-bubble pictures shown over characters.
#include <string_view>

namespace bellhop {

struct RenderConstant {
    // Guest at the reception.
    static constexpr std::string_view KEY_RENDER = "KeyRender";
    static constexpr std::string_view MONEY_RENDER = "MoneyRender";
    // Receptionist when no room is free.
    static constexpr std::string_view NO_ROOM_RENDER = "NoRoomRender";
    // Waiter with both hands full.
    static constexpr std::string_view FULL_HAND_RENDER = "FullHandRender";
    // Waiter working a dispenser or cooking station.
    static constexpr std::string_view GEAR_RENDER = "GearRender";
    // Guest at the taxi stand.
    static constexpr std::string_view TAXI_RENDER = "TaxiRender";
};

}  // namespace bellhop
