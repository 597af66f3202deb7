// The screens at the game's edges in the shipped Hotel-1 scene: the quit
// confirmation from the pause screen, the rating prompt on the map, the
// settings screen and the frame-rate label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "interfaces/Presentation.h"
#include "levelrun/GameplayManager.h"
#include "meta/RateUsView.h"
#include "meta/SettingView.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/FpsLabel.h"
#include "screens/QuitView.h"
#include "support/FakeFloor.h"
#include "support/FakeMeta.h"
#include "support/FakePresentation.h"
#include "support/HotelSceneTest.h"

namespace bellhop {
namespace {

class EdgeScreensTest : public test::HotelSceneTest {
protected:
    // Ten frames make one second, a figure the frame-rate label test relies on.
    EdgeScreensTest() {
        frame = 0.1;
        settleAfterPress = 0.5;
    }
    void SetUp() override {
        HotelSceneTest::SetUp();
        // Links are collected instead of being opened on the machine running the tests; returning
        // true reports them as opened. The opener in use before is kept for TearDown.
        previousOpener_ = SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        HotelSceneTest::TearDown();
        // The installed opener captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        SetUrlOpener(std::move(previousOpener_));
        // This switch is static and would outlive the test, so it is reset here even when the test
        // that set it has failed.
        DataManager::SetDebugOverride(false);
    }

    void Open(int levelIndex) {
        const std::string index = std::to_string(levelIndex);
        OpenHotel(
            "{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},\"levelIndex\":" + index +
                ",\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":" + index +
                ",\"uniquePlayedLevel\":[],\"claimRewardId\":[]}",
            [this] {
                // The upgrade manager is always a fake; the sound manager only when the flag asks
                // for it, so a test can keep the real one and its saving.
                upgrades.Register(*world);
                if (fakeSound) sound.Register(*world);
            },
            0.2);
        Run(0.5);
        // The upgrade screen can come up over the map. It is closed here so that the tests can
        // press the map's own buttons.
        if (Shown("UpgradeView")) Press("UpgradeView/Panel/Close");
    }

    // The rating prompt, settings and frame-rate label live under a root object of their own, so
    // these helpers look them up from there.
    GameObject* Global(const std::string& path) const { return world->FindObject("GlobalUI")->Find(path); }
    // A missing object reads as not shown, just like a hidden one.
    bool GlobalShown(const std::string& path) const {
        const GameObject* object = Global(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    void PressGlobal(const std::string& path) {
        GameObject* object = Global(path);
        // A failed assertion leaves only this helper, so the calling test carries on with its next
        // line.
        ASSERT_TRUE(object != nullptr && object->ActiveInHierarchy()) << path;
        test::Press(*world, test::ScreenCentre(*object), [this] { Run(frame); });
        Run(settleAfterPress);
    }

    void StartLevel() {
        Press("MapView/LevelButton/Play");
        Press("LevelInfoView/Panel/Play");
        // Leaves time for the level to get going before the check that it has started.
        Run(5.0);
        ASSERT_TRUE(Service<GameplayManager>()->IsGameStarted);
    }

    // Must be declared before the fakes, which keep its address.
    test::CallLog calls;
    test::FakeUpgradeManager upgrades{&calls};
    test::FakeSoundManager sound{&calls};
    std::vector<std::string> opened;
    // Read by Open, so a test has to change it before opening the scene.
    bool fakeSound = true;  // false: the scene's own sound manager

private:
    UrlOpener previousOpener_;
};

TEST_F(EdgeScreensTest, QuitFromThePauseScreenAsksFirstAndLeavesTheLifeSpent) {
    Open(2);
    CurrencyTimeBase* lives = Service<DataManager>()->Lives();
    const int before = lives->Value();
    StartLevel();
    // The life is taken when the level starts, not on quitting. That is why the balance is the
    // same after Quit as it is here.
    ASSERT_EQ(lives->Value(), before - 1);

    Press("GamePlayView/TopRight/Pause");
    Press("PauseView/Panel/Quit");
    ASSERT_TRUE(Shown("QuitView"));
    EXPECT_TRUE(Shown("QuitView/Panel/Heart")) << "a life is at stake";
    Press("QuitView/Panel/Continue");
    EXPECT_FALSE(Shown("QuitView"));
    EXPECT_FALSE(Service<GameplayManager>()->IsGamePause) << "Continue resumes the level";

    // A second round through the same screens, this time confirming. It also shows that the level
    // can be paused again after Continue.
    Press("GamePlayView/TopRight/Pause");
    Press("PauseView/Panel/Quit");
    Press("QuitView/Panel/Quit");
    Run(2.0);
    EXPECT_TRUE(Shown("MapView")) << "back on the map";
    EXPECT_FALSE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_EQ(lives->Value(), before - 1) << "the life stays spent";
}

TEST_F(EdgeScreensTest, TheQuitConfirmationHidesTheHeartWhileLivesAreUnlimited) {
    Open(2);
    Service<DataManager>()->Lives()->AddInfinite(3600);
    StartLevel();
    Press("GamePlayView/TopRight/Pause");
    Press("PauseView/Panel/Quit");
    ASSERT_TRUE(Shown("QuitView"));
    EXPECT_FALSE(Shown("QuitView/Panel/Heart"));
    const QuitView* quit = Find("QuitView")->GetComponent<QuitView>();
    // Without the heart the panel takes the height the view defines for unlimited lives.
    EXPECT_EQ(Find("QuitView/Panel")->GetComponent<RectTransform>()->sizeDelta.y, quit->infiniteLifeContentSize.y);
    // The panel's buttons stay inside the shorter panel.
    const Rect panel = Find("QuitView/Panel")->GetComponent<RectTransform>()->ScreenRect();
    for (const char* button : {"QuitView/Panel/Continue", "QuitView/Panel/Quit"}) {
        const Rect rect = Find(button)->GetComponent<RectTransform>()->ScreenRect();
        // Both the near and the far edge are compared, so a button sticking out at either end of
        // the panel fails.
        EXPECT_TRUE(rect.y >= panel.y && rect.y + rect.height <= panel.y + panel.height) << button;
    }
}

// Hotel-1 asks after its levels 4 and 9, until the player picks a star once.
TEST_F(EdgeScreensTest, TheRatingPromptOpensOnTheMapOnlyAfterItsLevelsAndNeverAfterAChoice) {
    // The neighbours of 4 and 9 are included to catch a prompt that comes one level early or late.
    // No star is picked in this loop, so the prompt at 4 does not prevent the one at 9.
    for (int level : {3, 4, 5, 8, 9, 10}) {
        Open(level);
        EXPECT_EQ(GlobalShown("RateUsView"), level == 4 || level == 9) << "level index " << level;
    }
    Open(4);
    PressGlobal("RateUsView/Panel/Later");
    EXPECT_FALSE(GlobalShown("RateUsView"));
    // The same level is opened again on the same save, so the prompt can return only if Later
    // recorded nothing.
    Open(4);
    EXPECT_TRUE(GlobalShown("RateUsView")) << "Later is no choice";

    // Two stars lead to a mail to support, while five, in the next test, lead to the store page.
    // Either one counts as the choice.
    PressGlobal("RateUsView/Panel/Stars/Star2");
    EXPECT_FALSE(GlobalShown("RateUsView"));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@bellhop.example?subject=Query"}));
    EXPECT_TRUE(RateUsView::IsReviewGiven());
    // Level 9 would ask otherwise, as the loop above shows, so the silence comes from the recorded
    // choice.
    Open(9);
    EXPECT_FALSE(GlobalShown("RateUsView")) << "never again after a choice";
}

TEST_F(EdgeScreensTest, FiveStarsOpenTheStorePage) {
    Open(4);
    PressGlobal("RateUsView/Panel/Stars/Star5");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://bellhop.example/store"}));
    EXPECT_TRUE(RateUsView::IsReviewGiven());
}

TEST_F(EdgeScreensTest, SettingsSwitchMusicAndSoundAndLeadToTheRatingAndTheMail) {
    Open(2);
    Press("MapView/Buttons/Settings");
    ASSERT_TRUE(GlobalShown("SettingView"));
    // Looks the button up on each call, so every check reads its current picture. Blue stands for
    // on and gray for off.
    auto background = [&](const char* button) {
        return Global(std::string("SettingView/Panel/") + button)->GetComponent<Image>();
    };
    EXPECT_EQ(background("Music")->image, "art/ui/screens/round_blue.svg");

    PressGlobal("SettingView/Panel/Music");
    // One press flips music alone; the sound effects must stay as they were.
    EXPECT_FALSE(sound.musicOn);
    EXPECT_TRUE(sound.sfxOn);
    EXPECT_EQ(background("Music")->image, "art/ui/screens/round_gray.svg");
    EXPECT_EQ(background("Sound")->image, "art/ui/screens/round_blue.svg");
    PressGlobal("SettingView/Panel/Sound");
    EXPECT_FALSE(sound.sfxOn);
    EXPECT_EQ(background("Sound")->image, "art/ui/screens/round_gray.svg");

    // Shown again, the switches read the sound manager, not what they showed last.
    PressGlobal("SettingView/Panel/Close");
    // Changed behind the screen's back while it is closed, so a switch that merely remembered its
    // last picture would still be gray.
    sound.musicOn = true;
    Press("MapView/Buttons/Settings");
    EXPECT_EQ(background("Music")->image, "art/ui/screens/round_blue.svg");
    EXPECT_EQ(background("Sound")->image, "art/ui/screens/round_gray.svg");

    PressGlobal("SettingView/Panel/Contact");
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@bellhop.example?subject=Query"}));
    PressGlobal("SettingView/Panel/RateUs");
    EXPECT_TRUE(GlobalShown("RateUsView"));
}

TEST_F(EdgeScreensTest, MusicTurnedOffInTheSettingsStaysOffAfterARestart) {
    // Set before Open, because this test needs the real sound manager: the fake would not show
    // whether the setting is saved.
    fakeSound = false;
    Open(2);
    Press("MapView/Buttons/Settings");
    PressGlobal("SettingView/Panel/Music");
    ASSERT_NE(world->Services().Optional<ISoundManager>(), nullptr);
    EXPECT_FALSE(world->Services().Optional<ISoundManager>()->IsMusicOn());

    Open(2);  // the next launch, on the same save
    // Looked up again after the second launch, rather than kept in a pointer from the first.
    // Effects still being on shows that only the music setting changed.
    EXPECT_FALSE(world->Services().Optional<ISoundManager>()->IsMusicOn());
    EXPECT_TRUE(world->Services().Optional<ISoundManager>()->IsSFXOn());
    Press("MapView/Buttons/Settings");
    EXPECT_EQ(Global("SettingView/Panel/Music")->GetComponent<Image>()->image, "art/ui/screens/round_gray.svg");
    EXPECT_EQ(Global("SettingView/Panel/Music/Icon")->GetComponent<Image>()->image,
              "art/ui/screens/icon_music_off.svg");
}

TEST_F(EdgeScreensTest, TheFrameRateLabelIsADebugAidToggledWithF3) {
    Open(2);
    const FpsLabel* label = Global("FPS Label")->GetComponent<FpsLabel>();
    EXPECT_FALSE(label->IsShown()) << "not in a normal run";
    // Simulates one key press: a fresh input frame, the key, one frame for the label to see it,
    // and another fresh frame so that later frames do not take it for a new press.
    auto debugKey = [this] {
        world->GetInput().BeginFrame();
        world->GetInput().PushKey(Key::Debug);
        Run(frame);
        world->GetInput().BeginFrame();
    };
    debugKey();
    EXPECT_TRUE(label->IsShown());
    Run(1.0);
    // Simulated time is what counts: a frame of 0.1 s gives 1 / 0.1 = 10, however fast the test
    // really runs.
    EXPECT_EQ(Global("FPS Label/Text")->GetComponent<Text>()->text, "10 FPS") << "frames of 0.1 s";
    debugKey();
    EXPECT_FALSE(label->IsShown());

    // Set before the scene opens, since the label is expected to be visible from the start without
    // a key press. The label is then fetched anew from the reopened scene.
    DataManager::SetDebugOverride(true);
    Open(2);
    EXPECT_TRUE(Global("FPS Label")->GetComponent<FpsLabel>()->IsShown()) << "debug runs show it from the start";
}

}  // namespace
}  // namespace bellhop
