/*
 * Checks that the character manager hands orders and level events on to its workers, and that the
 * scene's character events live as long as the registered manager. Two counting walkers stand at
 * opposite ends of a two-station floor, so a swap of places shows who was sent where. A separate
 * test steps a moving object by hand and inspects the ribbon its trail leaves.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "floor/characters/CharacterTrail.h"
#include "floor/characters/TrailLine.h"
#include "platform/render/Camera.h"

namespace bellhop::test {
namespace {

// Counts lifecycle calls. Reset still runs the base version, because the test also checks that the
// walker is really back at its start station.
class CountingWalker : public TestWalker {
public:
    int wins = 0;
    int resets = 0;
    void OnLevelWin() override { ++wins; }
    void Reset() override {
        ++resets;
        TestWalker::Reset();
    }
};

class CharacterManagerTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        kitchen = AddStation(1, {0, 0});
        desk = AddStation(2, {100, 0});
        Join(kitchen, desk);
        BuildPathManager();
        // Set before the walkers are added and handed to the manager, since the first test expects
        // the waiter to have this size already.
        characterManager->characterSize = {0.8f, 0.8f};
        waiter = AddWalker<CountingWalker>(kitchen, CharacterType::Waiter);
        receptionist = AddWalker<CountingWalker>(desk, CharacterType::Receptionist);
        characterManager->SetWaiterCharacterController(waiter);
        characterManager->SetReceptionistController(receptionist);
        ListenForArrivals();
    }

    BaseNode* kitchen = nullptr;
    BaseNode* desk = nullptr;
    CountingWalker* waiter = nullptr;
    CountingWalker* receptionist = nullptr;
};

TEST_F(CharacterManagerTest, PassesTapsAndTheLevelLifecycleToTheWorkers) {
    EXPECT_EQ(waiter->Owner()->transform.localScale, Vec2(0.8f, 0.8f)) << "every character takes the authored size";
    characterManager->SetWaiterNode(desk);
    characterManager->SetReceptionistNode(kitchen);
    StepUntilIdle(*waiter);
    StepUntilIdle(*receptionist);
    // Both walks are 100 units long and run in the same world, so stepping for the waiter moves
    // the receptionist too. The comparison also fixes the order of the two arrivals.
    EXPECT_EQ(arrivals, (std::vector<std::pair<CharacterType, int>>{{CharacterType::Waiter, 2},
                                                                    {CharacterType::Receptionist, 1}}));
    EXPECT_EQ(arrivedCharacters, (std::vector<CharacterController*>{waiter, receptionist})) << "an arrival names who";

    // The workers had swapped places, so finding each at its own start proves the reset moved
    // them.
    characterManager->ResetCharacter();
    EXPECT_EQ(Position(waiter), Vec2(0, 0));
    EXPECT_EQ(Position(receptionist), Vec2(100, 0));
    characterManager->OnLevelWin();
    EXPECT_EQ(waiter->resets, 1);
    EXPECT_EQ(receptionist->wins, 1);
}

TEST_F(CharacterManagerTest, ItsEventsGoWithTheRegisteredManagerOnly) {
    CharacterEvents& events = world.SceneLocal<CharacterEvents>();
    events.onCharacterItemDiscard.RegisterEvent(Action<CharacterType>(this, "discard", [](CharacterType) {}));
    GameObject* duplicate = world.CreateObject("Second");
    duplicate->AddComponent<CharacterManager>();  // rejected: removes its own object
    Step(1);
    // The one listener is the fixture's own, from ListenForArrivals; removing the rejected manager
    // must not clear it.
    EXPECT_EQ(events.onCharacterReachAtNode.Count(), 1u);
    EXPECT_EQ(world.Services().Require<CharacterManager>("CharacterManagerTest"), characterManager);

    characterManager->Owner()->Destroy();
    Step(1);
    EXPECT_EQ(events.onCharacterReachAtNode.Count(), 0u);
    EXPECT_EQ(events.onCharacterItemDiscard.Count(), 0u);

    // Without a manager a walk still ends; the listeners went with it.
    waiter->SetNode(desk);
    StepUntilIdle(*waiter);
    EXPECT_EQ(Position(waiter), Vec2(100, 0));
    EXPECT_TRUE(arrivals.empty());
}

TEST(CharacterTrailTest, DrawsAFadingRibbonOfRecentPositions) {
    World world;
    GameObject* runner = world.CreateObject("Runner");
    auto* line = runner->AddComponent<TrailLine>();
    auto* trail = runner->AddComponent<CharacterTrail>();
    // Points last 0.5 s, which is four frames of 0.125 s. After eight frames the older half must
    // be gone, and the bounds of 4 to 6 leave room for points at the edge.
    line->time = 0.5f;
    trail->SetHeight(6.0f);
    EXPECT_EQ(line->startWidth, 6.0f);
    EXPECT_EQ(line->endWidth, 6.0f);

    for (int i = 0; i < 8; ++i) {
        runner->transform.localPosition.x += 10.0f;
        world.Step(kFrame);
    }
    EXPECT_LE(line->Points().size(), 6u) << "older points fade out";
    EXPECT_GE(line->Points().size(), 4u);
    std::vector<DrawCommand> commands;
    line->Draw(Camera::DefaultView(world), commands);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front().kind, DrawKind::Rect);
    EXPECT_GT(commands.front().color.a, commands.back().color.a) << "the newest segment is the most opaque";
}

}  // namespace
}  // namespace bellhop::test
