/*
 * Walks a character over a small floor and checks where it is, what it has queued, which hooks ran
 * and who was told of the arrival. Each order is added to the character's path as its own list of
 * stations, and stepping the world plays these lists one after another with an arrival wait
 * between them. Speed 80 at 0.125 s a frame gives 10 units a frame, so frame counts translate
 * directly into distances. The later tests use a station whose standing place moves while the walk
 * is under way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterFixture.h"
#include "platform/Log.h"
#include "support/MissingServices.h"

namespace bellhop::test {
namespace {

// A -- B -- C along the x axis, D above C.
class MovementTest : public FloorFixture {
protected:
    // The four drawing orders differ, so a render order names the station it came from. The
    // stations are joined before the path manager is built over them, and the walker is added last
    // because adding it already runs a frame.
    void SetUp() override {
        FloorFixture::SetUp();
        a = AddStation(1, {0, 0}, 5);
        b = AddStation(2, {100, 0}, 6);
        c = AddStation(3, {200, 0}, 7);
        d = AddStation(4, {200, 100}, 8);
        Join(a, b);
        Join(b, c);
        Join(c, d);
        BuildPathManager();
        walker = AddWalker(a);
        ListenForArrivals();
    }

    BaseNode* a = nullptr;
    BaseNode* b = nullptr;
    BaseNode* c = nullptr;
    BaseNode* d = nullptr;
    TestWalker* walker = nullptr;
};

TEST_F(MovementTest, WalksStationByStationTurningBeforeTakingEachDrawingOrder) {
    EXPECT_EQ(Position(walker), Vec2(0, 0));
    EXPECT_EQ(walker->RenderOrder(), 5) << "the start station's order at level start";

    walker->SetNode(c);
    // One entry per queued walk, each listing its stations from origin to destination: here 1, 2,
    // 3.
    ASSERT_EQ(walker->path.size(), 1u);
    ASSERT_EQ(walker->path[0].size(), 3u);
    EXPECT_EQ(walker->path[0][1].Get(), b);

    // Eight frames cover at most 80 units, so the walker must still be short of B at x = 100.
    Step(8);
    EXPECT_GT(Position(walker).x, 50.0f);
    EXPECT_LT(Position(walker).x, 100.0f) << "moves at its speed, not in jumps";
    EXPECT_EQ(drivers[0]->LastState(), "walk");

    StepUntilIdle(*walker);
    EXPECT_EQ(Position(walker), Vec2(200, 0));
    EXPECT_EQ(walker->RenderOrder(), 7);
    EXPECT_EQ(walker->StartPoint(), c);
    EXPECT_EQ(drivers[0]->LastState(), "idle");
    // At B it turns toward C before it takes B's drawing order.
    EXPECT_EQ(walker->log, (std::vector<std::string>{"start:2", "change:3", "reach:2", "reach:3", "end:3"}));
    EXPECT_EQ(arrivals, (std::vector<std::pair<CharacterType, int>>{{CharacterType::Waiter, 3}}));
}

TEST_F(MovementTest, FacesTheStationItHeadsForThenTheStationsStandFacing) {
    walker->SetNode(c);
    StepUntilIdle(*walker);
    EXPECT_EQ(drivers[0]->LastFacing(), 1) << "Auto: C lies at its own x, which faces right";

    // The walk back to A goes left, so a final facing of 1 can come from the stand facing alone
    // and not from the direction of travel.
    a->standFacing = NodeStandFacing::Right;
    walker->SetNode(a);
    Step(3);
    EXPECT_EQ(drivers[0]->LastFacing(), -1) << "walking left";
    StepUntilIdle(*walker);
    EXPECT_EQ(drivers[0]->LastFacing(), 1) << "turned by A's stand facing";
}

TEST_F(MovementTest, QueuedWalkIsSearchedFromTheFirstDestinationAndWaitsForItsArrivalWait) {
    // One second is eight frames. The checks below look after seven frames (0.875 s) and again
    // after eleven (1.375 s), on either side of the end of the wait.
    walker->arrivalWait = 1.0f;
    walker->SetNode(c);
    Step(2);
    walker->SetNode(d);
    ASSERT_EQ(walker->path.size(), 2u);
    EXPECT_EQ(walker->path[1].front().Get(), c) << "chained from where the first walk ends";
    EXPECT_EQ(walker->path[1].back().Get(), d);
    EXPECT_TRUE(walker->IsNodeAssign(3));
    EXPECT_TRUE(walker->IsNodeAssign(4));

    // Stops on the frame of the arrival, so the frames counted next start with the wait.
    ASSERT_TRUE(StepUntil([&] { return !arrivals.empty(); }));
    EXPECT_EQ(Position(walker), Vec2(200, 0));
    Step(7);  // under the one-second wait
    EXPECT_EQ(Position(walker), Vec2(200, 0)) << "still waiting at C";
    Step(4);
    EXPECT_GT(Position(walker).y, 0.0f) << "the second walk has begun";

    StepUntilIdle(*walker);
    EXPECT_EQ(arrivals,
              (std::vector<std::pair<CharacterType, int>>{{CharacterType::Waiter, 3}, {CharacterType::Waiter, 4}}));
    EXPECT_EQ(Position(walker), Vec2(200, 100));
}

TEST_F(MovementTest, SkipWaitEndsAnArrivalWaitButNotOneThatHasNotBegun) {
    // 100 s is 800 frames, far more than this test steps, so the wait cannot run out by itself and
    // a move to D must come from the skip.
    walker->arrivalWait = 100.0f;
    walker->SetNode(c);
    walker->SetNode(d);
    Step(3);
    walker->SkipWait();  // mid-walk: the wait clears the flag when it starts
    ASSERT_TRUE(StepUntil([&] { return !arrivals.empty(); }));
    Step(20);
    EXPECT_EQ(Position(walker), Vec2(200, 0)) << "an early skip has no effect";

    walker->SkipWait();
    Step(2);
    EXPECT_GT(Position(walker).y, 0.0f) << "the skipped wait ended at the next frame and the next walk started";
}

TEST_F(MovementTest, StopWalkFreezesAndResumeWalkContinuesTheSameWalk) {
    walker->SetNode(c);
    // At most 50 units, so the walker is stopped between A and B with its first walk unfinished.
    Step(5);
    walker->StopWalk();
    const Vec2 frozen = Position(walker);
    Step(20);
    EXPECT_EQ(Position(walker), frozen);
    EXPECT_TRUE(walker->isOnPath);
    EXPECT_TRUE(arrivals.empty());

    walker->SetNode(d);  // appended while stopped, started later
    EXPECT_EQ(walker->path.size(), 2u);

    walker->ResumeWalk();
    StepUntilIdle(*walker);
    EXPECT_EQ(arrivals,
              (std::vector<std::pair<CharacterType, int>>{{CharacterType::Waiter, 3}, {CharacterType::Waiter, 4}}));
    // The walk to D leaves from C and does not pass B, so a second "start:2" could only come from
    // starting the first walk over.
    EXPECT_EQ(std::count(walker->log.begin(), walker->log.end(), "start:2"), 1) << "the first walk was not restarted";
}

TEST_F(MovementTest, ResetReturnsToTheStartStationIdle) {
    // Differs from the usual right-facing result, so the check after Reset can tell the
    // character's own facing from a default.
    walker->facing = -1;
    walker->SetNode(c);
    walker->SetNode(d);
    walker->arrivalWait = 5.0f;
    Step(6);
    walker->Reset();
    EXPECT_EQ(Position(walker), Vec2(0, 0));
    EXPECT_FALSE(walker->HasPendingPath());
    EXPECT_FALSE(walker->isOnPath);
    // True although no walk is under way: this flag does not mean that the character is moving,
    // which is what isOnPath tells.
    EXPECT_TRUE(walker->isWalking);
    EXPECT_EQ(walker->StartPoint(), a);
    EXPECT_EQ(walker->RenderOrder(), 5);
    EXPECT_EQ(drivers[0]->LastState(), "idle");
    EXPECT_EQ(drivers[0]->LastFacing(), -1) << "the authored facing is applied again";

    // Almost four seconds, in which neither dropped walk may move the character or report an
    // arrival.
    Step(30);
    EXPECT_EQ(Position(walker), Vec2(0, 0));
    EXPECT_TRUE(arrivals.empty());

    walker->SetNode(b);  // a new walk starts from the start station
    EXPECT_EQ(walker->path[0].front().Get(), a);
}

TEST_F(MovementTest, WalkToTheCurrentStationArrivesAtOnce) {
    walker->SetNode(a);
    // The path holds the station itself and nothing else, so it is both first and last: one frame
    // runs the start, reach and end hooks.
    ASSERT_EQ(walker->path[0].size(), 1u);
    Step(1);
    EXPECT_EQ(arrivals, (std::vector<std::pair<CharacterType, int>>{{CharacterType::Waiter, 1}}));
    EXPECT_EQ(walker->log, (std::vector<std::string>{"start:1", "reach:1", "end:1"}));
}

TEST_F(MovementTest, IsNodeAssignOnlyCountsDestinations) {
    walker->SetNode(c);
    EXPECT_TRUE(walker->IsNodeAssign(3));
    EXPECT_FALSE(walker->IsNodeAssign(2)) << "B lies on the way only";
    EXPECT_FALSE(walker->IsNodeAssign(1)) << "A is the origin";
    StepUntilIdle(*walker);
    EXPECT_FALSE(walker->IsNodeAssign(3)) << "done walks are not assigned";
}

TEST_F(MovementTest, ClearPathStopsWhereItStandsAndTheNextWalkHeadsStraightOn) {
    walker->SetNode(c);
    // Fourteen frames are up to 140 units, which puts the walker between B and C.
    Step(14);  // past B
    walker->ClearPath();
    const Vec2 stoppedAt = Position(walker);
    Step(5);
    EXPECT_EQ(Position(walker), stoppedAt);
    EXPECT_FALSE(walker->isOnPath);
    EXPECT_EQ(walker->StartPoint(), a) << "the origin stays the station last arrived at";

    // The search starts from A, yet the walker goes from where it stands back to B at x = 100
    // without visiting A first.
    walker->SetNode(b);
    StepUntilIdle(*walker);
    EXPECT_EQ(Position(walker), Vec2(100, 0));
}

TEST_F(MovementTest, NoWalkWithoutADestinationOrARegistry) {
    test::ExpectMissingServices expect;  // a floor without its registry is reported
    LogCapture capture;
    walker->SetNode(nullptr);
    EXPECT_FALSE(walker->HasPendingPath());

    pathManager->Owner()->Destroy();
    // The registry is looked for after a step, so that its destruction has taken effect.
    Step(1);
    walker->SetNode(c);
    EXPECT_FALSE(walker->HasPendingPath());
    EXPECT_FALSE(walker->isOnPath);
    EXPECT_TRUE(capture.Contains("No PathManager"));
    // One report in all: the null destination adds none, and the walk ordered without a registry
    // adds one.
    EXPECT_EQ(expect.reports.size(), 1u);
}

// A queue place that can move while a character walks to it.
class MovingStand : public BaseNode {
public:
    Vec2 stand;
    // Mutable because NodePosition is const but has to count its calls.
    mutable int asked = 0;
    Vec2 NodePosition(CharacterType, int) const override {
        ++asked;
        return stand;
    }
    // Compares squared lengths, so DISTANCE_FACTOR is in squared units here. It uses the current
    // stand, so a change of place counts for arrival as well as for steering.
    bool MeasureDistance(CharacterType, const GameObject& character, int) const override {
        return (character.WorldPosition() - stand).SqrLength() < DISTANCE_FACTOR;
    }
};

class MovingStandTest : public FloorFixture {};

TEST_F(MovingStandTest, StandPositionIsAskedEveryFrameSoAMovedPlaceIsFollowed) {
    BaseNode* home = AddStation(1, {0, 0});
    auto* queue = AddStation<MovingStand>(2, {100, 0});
    queue->stand = {100, 0};
    Join(home, queue);
    BuildPathManager();
    TestWalker* guest = AddWalker(home, CharacterType::Customer);

    guest->SetNode(queue);
    Step(4);
    // Taken just before the place moves; three more frames must add at least three more questions,
    // which a target remembered from the start would not.
    const int askedSoFar = queue->asked;
    queue->stand = {40, 60};  // the guest ahead left: the place moved up
    Step(3);
    EXPECT_GE(queue->asked, askedSoFar + 3);
    StepUntilIdle(*guest);
    EXPECT_EQ(Position(guest), Vec2(40, 60));
}

TEST_F(MovingStandTest, AStoppedCharacterStillArrivesWhenItsPlaceComesToIt) {
    BaseNode* home = AddStation(1, {0, 0});
    auto* queue = AddStation<MovingStand>(2, {100, 0});
    queue->stand = {100, 0};
    Join(home, queue);
    BuildPathManager();
    ListenForArrivals();
    TestWalker* guest = AddWalker(home, CharacterType::Customer);

    guest->SetNode(queue);
    Step(3);
    guest->StopWalk();
    Step(2);
    EXPECT_TRUE(arrivals.empty());
    // The distance is now zero without the guest taking a step. Stopping a walk therefore holds
    // back movement but not the arrival check, and the walk is finished and removed from the path.
    queue->stand = Position(guest);
    Step(2);
    EXPECT_EQ(arrivals, (std::vector<std::pair<CharacterType, int>>{{CharacterType::Customer, 2}}));
    EXPECT_FALSE(guest->HasPendingPath());
}

}  // namespace
}  // namespace bellhop::test
