#pragma once
// Texts, keys and colours shared by several subsystems.
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace bellhop {

struct Constant {
    static constexpr int CONSTRAINT_COINS_REWARD = 50;
    static constexpr std::string_view GAME_PLAY_SCENE_PREFIX = "Hotel-";
    static constexpr std::string_view SOAP = "Soap";

    // Room highlights while the player picks a room: taken, free.
    static constexpr Color roomRedColor = Color::FromRgba8(255, 95, 0, 255);
    static constexpr Color roomGreenColor = Color::FromRgba8(16, 255, 0, 255);

    // Animation states of the worker timers and their tick mark.
    static constexpr std::string_view IN_ANIMATE = "InAnimate";
    static constexpr std::string_view OUT_ANIMATE = "OutAnimate";
    static constexpr std::string_view MAX_TICK_ANIMATE = "MaxTickAnimate";

    static constexpr std::string_view GUEST_OVER_TITLE = "Guests are over";
    static constexpr std::string_view OBJECTIVE_NOT_COMPLETE_MESSAGE = "Objective's not Completed";

    // Level constraint failures: titles and the explanations shown with them.
    static constexpr std::string_view GUEST_LEAVING_TITLE = "Guests are leaving!";
    static constexpr std::string_view ITEM_THROWN_AWAY_TITLE = "Item Thrown Away!";
    static constexpr std::string_view ORDER_SKIPPED_TITLE = "Order Skipped!";
    static constexpr std::string_view NO_ROOM_MESSAGE = "No Customer should leave without a Room";
    static constexpr std::string_view NO_TRASH_MESSAGE = "Don't Discard a single item until the \n end of the level!";
    static constexpr std::string_view MISS_ORDER_MESSAGE = "Don't miss a single order until the \n end of the level!";

    // Cloud save keys.
    static constexpr std::string_view DATA_VERSION = "data_Version";
    static constexpr std::string_view CURRENCY_DATA_PLAYFAB = "Currency_Data";

    // Store keys of the free-gems adverts.
    static constexpr std::string_view ADS_WATCHED_TIME = "AdsWatchedTime";
    static constexpr std::string_view GEMS_ADS_COUNT = "GemsAdsCount";

    static constexpr std::string_view WATCH_AD = "Relax, Take a break, watch a short video and get free rewards!";
    static constexpr std::string_view CLAIM_FREE_REWARD = "That was fun. Here's your reward!";

    // The support mailbox is configuration, not a compile-time value.
    static const std::string& EMAIL();
    static void SetSupportEmail(std::string email);
};

}  // namespace bellhop
