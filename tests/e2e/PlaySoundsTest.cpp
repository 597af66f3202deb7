// A level played on the shipped Hotel-1 scene sounds the events of its play, in the order a
// player hears them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameComponents.h"
#include "platform/World.h"
#include "support/SoundEvents.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// The sixth level of Hotel-1 (a desk, rooms to clean, orders and the taxi), won by the autoplayer;
// what the game's own audio recorded in that level's world, as the sound log writes it: an effect
// by its name, a stopped one as "Stop:<name>" (the room-cleaning loop).
std::vector<std::string> SoundsOfAPlayedLevel() {
    RegisterAllComponents();
    test::TempFolder folder;
    AutoplayOptions options;
    options.dataFolder = BELLHOP_TEST_DATA_DIR;
    options.seed = 1;
    options.soundLog = folder.Root() / "sound.log";
    std::vector<std::string> sounds;
    {
        Autoplayer player(options);
        const std::vector<AutoplayLevelResult> results = player.PlayHotel("Hotel-1", 6, 6);
        EXPECT_EQ(results.size(), 1u);
        if (!results.empty()) {
            EXPECT_TRUE(results.front().won) << results.front().ToJsonLine();
        }
    }
    std::ifstream in(*options.soundLog);
    bool inLevel = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) {
            inLevel = line == "# Hotel-1 level 6";
            continue;
        }
        if (!inLevel) continue;
        // "412 Play Coin": the frame, the action, the event.
        std::istringstream words(line);
        std::string frame, action, event;
        words >> frame >> action >> event;
        if (action == "Play") sounds.push_back(event);
        if (action == "Stop") sounds.push_back("Stop:" + event);
    }
    return sounds;
}

TEST(PlaySounds, APlayedLevelSoundsItsEventsInTheOrderTheyHappen) {
    const std::vector<std::string> sounds = SoundsOfAPlayedLevel();
    auto first = [&sounds](const std::string& name) {
        return static_cast<int>(std::find(sounds.begin(), sounds.end(), name) - sounds.begin());
    };
    const int none = static_cast<int>(sounds.size());

    // The music, the screens and their buttons come before and after; play itself opens with the level's start.
    const std::set<std::string> screens = {"Music", "ScreenOpen", "Click", "Reward"};
    const auto playStart = std::find_if(sounds.begin(), sounds.end(),
                                        [&screens](const std::string& name) { return screens.count(name) == 0; });
    ASSERT_NE(playStart, sounds.end());
    EXPECT_EQ(*playStart, "LevelStart");

    struct Before {
        const char* earlier;
        const char* later;
    };
    for (const Before& pair :
         {Before{"LevelStart", "GuestArrive"}, Before{"GuestArrive", "DeskBell"}, Before{"DeskBell", "OrderChime"},
          Before{"DeskBell", "ThankYou"}, Before{"ThankYou", "Coin"}, Before{"Coin", "CheckInOut"},
          Before{"Coin", "Like"}, Before{"PickUp", "OrderServed"}, Before{"RoomCleaning", "Stop:RoomCleaning"},
          Before{"Stop:RoomCleaning", "RoomCleaned"}, Before{"CheckInOut", "Taxi"}, Before{"Coin", "GoalReached"},
          Before{"GoalReached", "LevelComplete"}}) {
        SCOPED_TRACE(std::string(pair.earlier) + " before " + pair.later);
        ASSERT_LT(first(pair.later), none) << "never played";
        EXPECT_LT(first(pair.earlier), first(pair.later));
    }

    // The win ends play: after it only the taxi still on the road and the result screen.
    const int win = first("LevelComplete");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LevelComplete"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LevelFailed"), 0);
    for (auto after = sounds.begin() + win + 1; after < sounds.end(); ++after) {
        EXPECT_TRUE(*after == "Taxi" || *after == "ScreenOpen" || *after == "CoinCount" || *after == "Click") << *after;
    }
    // Every check-in or check-out is paid for: no more CheckInOut than coins.
    EXPECT_LE(std::count(sounds.begin(), sounds.end(), "CheckInOut"), std::count(sounds.begin(), sounds.end(), "Coin"));

    const std::set<std::string> known = test::SoundEventNames();
    for (const std::string& name : sounds) {
        const std::string event = name.substr(name.find(':') == std::string::npos ? 0 : name.find(':') + 1);
        EXPECT_TRUE(known.count(event)) << event << " is no sound event";
    }
}

}  // namespace
}  // namespace bellhop
