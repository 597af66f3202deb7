// A level played on the shipped Hotel-1 scene sounds the events of its play, in the order a
// player hears them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameComponents.h"
#include "platform/World.h"
#include "support/FakePresentation.h"
#include "support/SoundEvents.h"

namespace bellhop {
namespace {

// The sixth level of Hotel-1 (a desk, rooms to clean, orders and the taxi), won by the autoplayer;
// the sound calls of that level's world, one name per call ("PlayLoop:RoomCleaning" for loops).
std::vector<std::string> SoundsOfAPlayedLevel() {
    RegisterAllComponents();
    test::FakeSoundManager sound;
    AutoplayOptions options;
    options.dataFolder = BELLHOP_TEST_DATA_DIR;
    options.seed = 1;
    // Each level gets a new world: only the last one's calls are kept.
    options.prepareLevelWorld = [&sound](World& world) {
        sound.log.Clear();
        sound.Register(world);
    };
    Autoplayer player(options);
    const std::vector<AutoplayLevelResult> results = player.PlayHotel("Hotel-1", 6, 6);
    EXPECT_EQ(results.size(), 1u);
    if (!results.empty()) {
        EXPECT_TRUE(results.front().won) << results.front().ToJsonLine();
    }
    std::vector<std::string> sounds;
    for (const std::string& call : sound.log.Only({"PlayOneShot:", "PlayLoop:", "StopLoop:"})) {
        sounds.push_back(call.rfind("PlayOneShot:", 0) == 0 ? call.substr(12) : call);
    }
    return sounds;
}

TEST(PlaySounds, APlayedLevelSoundsItsEventsInTheOrderTheyHappen) {
    const std::vector<std::string> sounds = SoundsOfAPlayedLevel();
    auto first = [&sounds](const std::string& name) {
        return static_cast<int>(std::find(sounds.begin(), sounds.end(), name) - sounds.begin());
    };
    const int none = static_cast<int>(sounds.size());

    // The screens whoosh before and after; play itself opens with the level's start.
    const auto playStart =
        std::find_if(sounds.begin(), sounds.end(), [](const std::string& name) { return name != "ScreenOpen"; });
    ASSERT_NE(playStart, sounds.end());
    EXPECT_EQ(*playStart, "LevelStart");

    struct Before {
        const char* earlier;
        const char* later;
    };
    for (const Before& pair :
         {Before{"LevelStart", "GuestArrive"}, Before{"GuestArrive", "DeskBell"}, Before{"DeskBell", "OrderChime"},
          Before{"DeskBell", "ThankYou"}, Before{"ThankYou", "Coin"}, Before{"Coin", "CheckInOut"},
          Before{"Coin", "Like"}, Before{"PickUp", "OrderServed"},
          Before{"PlayLoop:RoomCleaning", "StopLoop:RoomCleaning"}, Before{"StopLoop:RoomCleaning", "RoomCleaned"},
          Before{"CheckInOut", "Taxi"}, Before{"Coin", "GoalReached"}, Before{"GoalReached", "LevelComplete"}}) {
        SCOPED_TRACE(std::string(pair.earlier) + " before " + pair.later);
        ASSERT_LT(first(pair.later), none) << "never played";
        EXPECT_LT(first(pair.earlier), first(pair.later));
    }

    // The win ends play: after it only the taxi still on the road and the result screen.
    const int win = first("LevelComplete");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LevelComplete"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LevelFailed"), 0);
    for (auto after = sounds.begin() + win + 1; after < sounds.end(); ++after) {
        EXPECT_TRUE(*after == "Taxi" || *after == "ScreenOpen" || *after == "CoinCount") << *after;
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
