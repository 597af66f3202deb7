// The floor effects of the shipped Hotel-1 scene: the magic wand's sweep (how long it shows, on
// which clock, and that every end of a level takes it away) and the pictures that fly into the HUD.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ConstraintCheck.h"
#include "content/LevelConfig.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "presentation/FXManager.h"
#include "presentation/MagicWandSweep.h"
#include "screens/GamePlayView.h"
#include "screens/GameplayUiManager.h"
#include "screens/GoalInfoView.h"
#include "support/FakePresentation.h"
#include "support/HotelSceneTest.h"

namespace bellhop {
namespace {

// Saved progress for the hotel. The level index counts from zero, so 5 is the sixth level.
constexpr const char* kSixthLevel =
    "{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},\"levelIndex\":5,"
    "\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":5,\"uniquePlayedLevel\":[],\"claimRewardId\":[]}";

class MagicWandTest : public test::HotelSceneTest {
protected:
    // Twenty steps a second. The wand's 1.8 s is then 36 frames, and the sweep test's tolerance is
    // derived from this value.
    MagicWandTest() { frame = 0.05; }

    // Level 6 of Hotel-1 (the wand is offered from the fifth), started from the map as a player does.
    void PlayLevel() {
        // The callback puts the fake sound manager into the hotel's world, which is what lets a
        // test read the played sounds from its log.
        OpenHotel(
            kSixthLevel, [this] { sound.Register(*world); }, 0.2);
        // The upgrade view may or may not open over the map, so it is closed only when it is
        // there.
        if (Shown("UpgradeView")) {
            Run(0.5);
            Press("UpgradeView/Panel/Close");
            Run(0.5);
        }
        Press("MapView/LevelButton/Play");
        Run(0.5);
        Press("LevelInfoView/Panel/Play");
        Run(5.0);  // loading, the goal presentation, the wait before the guests
        // A failed ASSERT from here on leaves PlayLevel but not the test that called it.
        ASSERT_TRUE(Service<GameplayManager>()->IsGameStarted);
        // The service is known by its interface; the concrete manager is needed for the wand
        // object and its offset.
        effects = dynamic_cast<FXManager*>(Service<IEffects>());
        ASSERT_NE(effects, nullptr);
        wand = effects->magicWand.Get();
        ASSERT_NE(wand, nullptr) << "the scene authors the wand's effect";
        sweep = wand->GetComponent<MagicWandSweep>();
        ASSERT_NE(sweep, nullptr);
        ASSERT_FALSE(wand->ActiveSelf()) << "hidden until the wand is used";
    }

    test::FakeSoundManager sound;
    FXManager* effects = nullptr;
    GameObject* wand = nullptr;
    MagicWandSweep* sweep = nullptr;
};

TEST_F(MagicWandTest, TheHudsWandSweepsOverTheFloorForOnePointEightSecondsOfGameTime) {
    PlayLevel();
    // Forgets the sounds of starting the level, so the one found next belongs to this press.
    sound.log.Clear();
    Press("GamePlayView/TopRight/MagicWand");
    EXPECT_TRUE(sound.log.Has("PlayOneShot:MagicWand"));
    ASSERT_TRUE(wand->ActiveSelf());
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(wand->WorldPosition(), camera->Owner()->WorldPosition() + effects->magicWandOffset)
        << "over the floor in view";

    // Shown by the release, within the frame the press ended on.
    double shown = 0.0;
    GameObject* picture = sweep->wand.Get();
    ASSERT_NE(picture, nullptr);
    // Both extremes begin at the current place, and their difference at the end is the width of
    // the swing.
    float leftmost = picture->transform.localPosition.x, rightmost = leftmost;
    bool sparkled = false;
    const double paused = 1.0;
    // The three-second limit ends the loop if the wand is never taken away; the length check below
    // then fails.
    while (effects->IsMagicWandShowing() && shown < 3.0) {
        // The window is one frame wide, so the pause happens once even though adding 0.05
        // repeatedly carries rounding errors.
        if (shown >= paused && shown < paused + frame) {
            // A paused game holds the wand where it is.
            world->Time().timeScale = 0.0;
            const Vec2 held = picture->transform.localPosition;
            // Longer than the whole effect, so a wand running on real time would be gone by now.
            // These seconds are left out of the shown total.
            Run(2.0);
            EXPECT_TRUE(effects->IsMagicWandShowing());
            EXPECT_EQ(picture->transform.localPosition, held);
            world->Time().timeScale = 1.0;
        }
        Run(frame);
        shown += frame;
        leftmost = std::min(leftmost, picture->transform.localPosition.x);
        rightmost = std::max(rightmost, picture->transform.localPosition.x);
        // A sparkle handle may be empty and is tested before use. Once one sparkle has grown past
        // half size the flag stays set, as they need not be large on the last frame.
        for (const Handle<GameObject>& sparkle : sweep->sparkles) {
            sparkled = sparkled || (sparkle && sparkle->transform.localScale.x > 0.5f);
        }
    }
    // Half a frame is 0.025 s, so one frame too few (1.75) or too many (1.85) already fails.
    EXPECT_NEAR(shown, FXManager::MagicWandSeconds, frame / 2) << "game time, the pause not counted";
    EXPECT_FALSE(wand->ActiveSelf());
    EXPECT_GT(rightmost - leftmost, 600.0f) << "the wand swings across the floor";
    EXPECT_TRUE(sparkled) << "its sparkles twinkle as it passes";

    // Used again, it starts over from the start of its swing.
    effects->PlayMagicWandAnimation();
    Run(1.0);
    effects->PlayMagicWandAnimation();
    // Checked before any frame runs, so the restart itself must put the wand back at the start of
    // its swing.
    EXPECT_EQ(picture->transform.localPosition, sweep->SweepPoint(0.0f));
    // This is 2.7 s after the first call, past that call's end, but 1.7 s after the second. An end
    // left over from the first call would have hidden the wand.
    Run(1.7);
    EXPECT_TRUE(wand->ActiveSelf()) << "a second wand gets its own 1.8 s";
    Run(0.2);
    EXPECT_FALSE(wand->ActiveSelf());
}

struct LevelEnd {
    const char* name;
    std::function<void(LevelManager&)> end;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// LevelEnd.
void PrintTo(const LevelEnd& c, std::ostream* os) { *os << c.name; }

class MagicWandLevelEndTest : public MagicWandTest, public ::testing::WithParamInterface<LevelEnd> {};

TEST_P(MagicWandLevelEndTest, TakesTheWandAwayAtOnce) {
    PlayLevel();
    effects->PlayMagicWandAnimation();
    // Well short of 1.8 s, so the wand is still showing for a reason other than timing when the
    // level ends.
    Run(0.5);
    ASSERT_TRUE(wand->ActiveSelf());
    GetParam().end(*Service<LevelManager>());
    // No frame is stepped after the end, so the wand must be hidden within that call.
    EXPECT_FALSE(wand->ActiveSelf());
    // Covers the remaining 1.3 s of the effect, in case something left waiting would show the wand
    // again.
    Run(2.0);
    EXPECT_FALSE(wand->ActiveSelf()) << "and it does not come back";
}

INSTANTIATE_TEST_SUITE_P(Ends, MagicWandLevelEndTest,
                         ::testing::Values(LevelEnd{"TimeOut", [](LevelManager& level) { level.OnTimeOver(); }},
                                           LevelEnd{"OutOfGuests", [](LevelManager& level) { level.OnCustomerOver(); }},
                                           LevelEnd{"ConstraintBroken",
                                                    [](LevelManager& level) {
                                                        // The rule is switched on for the running level
                                                        // first, so that the check has something to break.
                                                        level.CurrentLevelConfig()->noTrash = true;
                                                        level.CheckConstraints(ConstraintCheck::NoTrash, {});
                                                        // Confirms that the level really ended this way,
                                                        // which tells a check that broke nothing from a wand
                                                        // that stayed up.
                                                        ASSERT_TRUE(level.IsObjectiveMessageShowing())
                                                            << "the constraint broke";
                                                    }},
                                           LevelEnd{"Abandoned", [](LevelManager& level) { level.ResetLevel(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flights take their pictures from the effects manager now; what flies is what the goal box
// and the HUD show.
TEST_F(MagicWandTest, FlyingGoalAndConstraintPicturesAreTheOnesTheScreensShow) {
    // No level is played here; the views are asked for their pictures straight after the hotel
    // opens.
    OpenHotel(kSixthLevel);
    const IEffects* fx = Service<IEffects>();
    const GamePlayView* hud = Service<GameplayUiManager>()->GetView<GamePlayView>();
    const GoalInfoView* box = Service<GameplayUiManager>()->GetView<GoalInfoView>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(box, nullptr);
    for (LevelType type : {LevelType::Coin, LevelType::Smile, LevelType::Like, LevelType::Room, LevelType::RoomType}) {
        SCOPED_TRACE(EnumName(type));
        // Stops with a clear failure if the picture is missing, where at() below would throw.
        ASSERT_EQ(hud->goalSprites.count(type), 1u);
        EXPECT_EQ(fx->GetTargetAnimationObject(type), hud->goalSprites.at(type));
        EXPECT_EQ(fx->GetTargetAnimationObject(type), box->goalSprites.at(type));
    }
    const struct {
        ConstraintIcon type;
        const char* boxPicture;
    } constraints[] = {{ConstraintIcon::NoTrash, "Rules/NoTrash"},
                       {ConstraintIcon::NoRoom, "Rules/NoRoom"},
                       {ConstraintIcon::NoOrder, "Rules/NoOrder"}};
    for (const auto& c : constraints) {
        SCOPED_TRACE(EnumName(c.type));
        // The goal box holds these pictures as child objects and not in a table, so each is found
        // by its path and its Image compared.
        const GameObject* picture = box->Owner()->Find(c.boxPicture);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->GetComponent<Image>(), nullptr);
        EXPECT_EQ(fx->GetConstraintAnimationObject(c.type), picture->GetComponent<Image>()->image);
    }
}

}  // namespace
}  // namespace bellhop
