// Sound in the shipped scenes with the shipped catalogue: the music's fade
// follows the map and the level, the title's music carries into the hotel, the
// pause screen's two switches work through real taps and stay switched after a
// restart, and every button of every shipped scene clicks a sound the shipped
// catalogue has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/AudioEngine.h"
#include "platform/Input.h"
#include "platform/SoundCatalogue.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/ButtonSFX.h"
#include "presentation/SoundManager.h"
#include "screens/BaseView.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"

namespace bellhop {
namespace {

// Adds sound helpers to the hotel fixture. They ask the current world's audio engine on each call
// and keep no handle, because Open and the title test put a different world in place.
class SoundScreensTest : public test::HotelSceneTest {
protected:
    SoundScreensTest() {
        frame = 0.05;
        settleAfterPress = 0.5;
    }

    // Hotel-1 on its fourth level.
    void Open() {
        OpenHotel(
            R"({"upgradeConfig":{"upgradeTime":{},"currentUpgrade":{},"newUpgrade":[]},"levelIndex":3,)"
            R"("isHotelCompleteRewardClaimed":false,"extraLevelIndex":3,"uniquePlayedLevel":[],"claimRewardId":[2,5,8,11]})",
            {}, 0.2);
        // The upgrade screen may be up on arrival. It has to be closed first, because the callers
        // go on to press the map's own button.
        if (Shown("UpgradeView")) {
            Run(0.5);
            Press("UpgradeView/Panel/Close");
        }
    }
    void StartLevelFromTheMap() {
        Press("MapView/LevelButton/Play");
        Press("LevelInfoView/Panel/Play");
        // Leaves time for the loading that follows the press; the music's glide to the level theme
        // has to finish within the same five seconds.
        Run(5.0);
        ASSERT_TRUE(Service<GameplayManager>()->IsGameStarted);
    }
    // One key press, then a new input frame so that it counts once. The 1.5 seconds let one screen
    // close and the next settle, so two calls in a row act on two different screens.
    void BackKey() {
        world->GetInput().BeginFrame();
        world->GetInput().PushKey(Key::Back);
        Run(0.25);
        world->GetInput().BeginFrame();
        Run(1.5);
    }

    SoundInstance Music() { return world->Audio().Instance("Music"); }
    bool Muted(const char* bus) { return world->Audio().Bus(bus)->Muted(); }
    // Compares whole log lines, so "Play Music" does not count "Fade Music 1". It covers
    // everything since the world was created or ClearPlayed was last called.
    int Count(const std::string& line) const {
        const auto& played = world->Audio().Played();
        return static_cast<int>(std::count(played.begin(), played.end(), line));
    }
    // Has no null checks: the path must lead to an existing object that carries an Image.
    std::string Picture(const std::string& path) const { return Find(path)->GetComponent<Image>()->image; }
};

TEST_F(SoundScreensTest, TheMusicFadesToTheLevelThemeInALevelAndBackOnTheMap) {
    Open();
    EXPECT_TRUE(Music().IsPlaying());
    // The target is where the fade is heading and the value is where it is now. Right after a
    // change only the target can be relied on, so the value is checked only after the loading
    // time.
    EXPECT_FLOAT_EQ(Music().ParameterTarget(), SoundManager::MapFade);

    StartLevelFromTheMap();
    EXPECT_FLOAT_EQ(Music().ParameterTarget(), SoundManager::InGameFade);
    EXPECT_FLOAT_EQ(Music().ParameterValue(), SoundManager::InGameFade) << "glided there during the loading";
    EXPECT_EQ(Count("Fade Music 1"), 1);

    // Ends the level directly through the manager, so the test does not have to play until the
    // time runs out.
    Service<LevelManager>()->OnTimeOver();
    Run(6.1);
    BackKey();  // the time's-up notice, then the failed screen
    BackKey();  // to the map
    ASSERT_FALSE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_FLOAT_EQ(Music().ParameterTarget(), SoundManager::MapFade);
    EXPECT_EQ(Count("Play Music"), 1) << "one piece of music all along, only crossfaded";
}

TEST_F(SoundScreensTest, ThePauseScreenSwitchesMusicAndSoundAndTheSwitchesLastARestart) {
    const std::string music = "PauseView/Panel/Music", sound = "PauseView/Panel/Sound";
    Open();
    StartLevelFromTheMap();
    Press("GamePlayView/TopRight/Pause");
    ASSERT_TRUE(Shown(music));
    EXPECT_EQ(Picture(music + "/Icon"), "art/ui/screens/icon_music.svg");

    Press(music);
    EXPECT_TRUE(Muted("bus:/Music"));
    EXPECT_TRUE(Music().IsPlaying()) << "muted, not stopped";
    // The fallback passed in is the opposite of the expected result, so only a value that was
    // really saved can satisfy the check.
    EXPECT_FALSE(PlayerPrefsHelper::GetBool(SoundManager::MusicKey, true));
    EXPECT_EQ(Picture(music + "/Icon"), "art/ui/screens/icon_music_off.svg");
    EXPECT_EQ(Picture(music), "art/ui/screens/round_gray.svg");
    EXPECT_FALSE(Muted("bus:/SFX"));

    // Earlier presses in this test clicked as well; clearing the log leaves only the click of the
    // sound switch to count.
    world->Audio().ClearPlayed();
    Press(sound);
    // The click must be logged although the same press mutes its bus, so the order is click first
    // and mute second.
    EXPECT_EQ(Count("Play Click"), 1) << "the switch clicks like any button, then its bus goes quiet";
    EXPECT_TRUE(Muted("bus:/SFX"));
    EXPECT_FALSE(PlayerPrefsHelper::GetBool(SoundManager::SfxKey, true));
    EXPECT_EQ(Picture(sound + "/Icon"), "art/ui/screens/icon_sound_off.svg");

    // The next session, on the same save.
    Open();
    EXPECT_TRUE(Muted("bus:/Music"));
    EXPECT_TRUE(Muted("bus:/SFX"));
    // Starting a session with the music switched off still starts the piece, which is why unmuting
    // below needs no new start.
    EXPECT_TRUE(Music().IsPlaying());
    StartLevelFromTheMap();
    Press("GamePlayView/TopRight/Pause");
    EXPECT_EQ(Picture(music + "/Icon"), "art/ui/screens/icon_music_off.svg");
    EXPECT_EQ(Picture(sound + "/Icon"), "art/ui/screens/icon_sound_off.svg");
    Press(music);
    EXPECT_FALSE(Muted("bus:/Music"));
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(SoundManager::MusicKey, false));
    EXPECT_EQ(Picture(music + "/Icon"), "art/ui/screens/icon_music.svg");
}

TEST_F(SoundScreensTest, TheTitlesMusicCarriesOnIntoTheHotel) {
    // Replaces the fixture's world with one that has loaded no hotel, so the session begins at the
    // title and the audio log starts empty.
    world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
    ASSERT_TRUE(world->LoadScene("Title"));
    Run(frame);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().ParameterTarget(), SoundManager::MapFade) << "the map's theme";

    // Through the first launch's screens as a player meets them: the privacy screen's Agree, then Play.
    auto ready = [this](const char* name) {
        const GameObject* object = world->FindObject(name);
        return object != nullptr && object->ActiveInHierarchy() && BaseView::ViewsInProgress(*world).empty();
    };
    for (const char* name : {"Agree", "PlayButton"}) {
        // At 0.05 seconds a turn, 400 turns give each screen up to 20 seconds to appear before the
        // assertion fails.
        for (int i = 0; i < 400 && !ready(name); ++i) Run(frame);
        ASSERT_TRUE(ready(name)) << name;
        test::Press(*world, test::ScreenCentre(*world->FindObject(name)), [this] { Run(frame); });
    }
    for (int i = 0; i < 400 && world->SceneName() == "Title"; ++i) Run(frame);
    Run(1.0);
    ASSERT_EQ(world->SceneName(), "Hotel-1");
    EXPECT_EQ(Count("Play Click"), 2) << "Agree and Play";
    EXPECT_EQ(Count("Play Music"), 1) << "not started again by the hotel";
    EXPECT_TRUE(Music().IsPlaying());
    int managers = 0;
    // The title's manager carries over into the hotel, so a hotel that kept one of its own as well
    // would raise this to two.
    for (GameObject* root : world->RootObjects()) managers += root->GetComponent<SoundManager>() != nullptr ? 1 : 0;
    EXPECT_EQ(managers, 1);
}

// Whatever screen a button sits on, shown or not, it clicks a sound the shipped catalogue has.
TEST(ShippedButtons, EveryButtonOfEveryShippedSceneClicksAKnownSound) {
    RegisterAllComponents();
    test::SavedGameEnvironment env;
    const SoundCatalogue catalogue = SoundCatalogue::Load(BELLHOP_TEST_DATA_DIR);
    ASSERT_FALSE(catalogue.Events().empty());
    int buttons = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / "scenes")) {
        const std::string scene = entry.path().stem().string();
        // A new world for each scene, so nothing that survives a scene change can add its buttons
        // to the next scene's count.
        World world(BELLHOP_TEST_DATA_DIR);
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step(1.0 / 60.0);
        for (GameObject* root : world.RootObjects()) {
            // The argument includes inactive objects; without it the buttons on hidden screens
            // would go unchecked.
            for (Button* button : root->GetComponentsInChildren<Button>(true)) {
                ++buttons;
                const std::string where = scene + ": " + button->Owner()->Name();
                const ButtonSFX* sfx = button->Owner()->GetComponent<ButtonSFX>();
                ASSERT_NE(sfx, nullptr) << where;
                // An unset reference is accepted. One that is set must point to the button on the
                // same object, or a press here would stay silent while another button sounds.
                EXPECT_TRUE(!sfx->button || sfx->button.Get() == button) << where << " sounds for another button";
                EXPECT_NE(catalogue.Find(sfx->clickSFX.eventName), nullptr)
                    << where << " clicks \"" << sfx->clickSFX.eventName << "\"";
            }
        }
    }
    // Guards against an empty pass: if the search found no buttons, every check in the loop would
    // be skipped.
    EXPECT_GT(buttons, 50) << "every scene's screens, shown or not";
}

}  // namespace
}  // namespace bellhop
