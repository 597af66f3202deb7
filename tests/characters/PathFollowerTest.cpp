/*
 * Checks a Bezier curve and the component that moves an object along it. The first two tests ask
 * the curve for points by travelled distance, covering wrap-around, the object's transform and
 * even spacing. The third puts a follower on a straight curve, steps the world in fixed frames and
 * records positions and headings, so stops can be counted in frames. The curve, speed and stop
 * handlers are set before the first step, because the counts start there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "floor/characters/PathFollower.h"
#include "platform/World.h"
#include "platform/render/BezierPath.h"

namespace bellhop {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding drift.
constexpr double kFrame = 0.125;

TEST(BezierPathTest, PointsAtATravelledDistanceWrapAroundTheCurve) {
    World world;
    GameObject* object = world.CreateObject("Road");
    object->transform.localPosition = {100, 50};
    auto* road = object->AddComponent<BezierPath>();
    road->SetPoints({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false);
    EXPECT_EQ(road->SegmentCount(), 1);
    EXPECT_NEAR(road->Length(), 30.0f, 1e-3f);

    struct Case {
        float distance;
        float x;
    };
    // Distances outside the curve wrap by its length of 30: 45 - 30 = 15 and -5 + 30 = 25. Evenly
    // spaced control points on a line make x equal to the distance.
    for (const Case& c : std::vector<Case>{{0, 0}, {15, 15}, {29, 29}, {45, 15}, {-5, 25}}) {
        const Vec2 local = road->LocalPointAtDistance(c.distance);
        EXPECT_NEAR(local.x, c.x, 1e-2f) << "distance " << c.distance;
        EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(road->PointAtDistance(15).x, 115.0f, 1e-2f) << "through the object's transform";
    EXPECT_NEAR(road->PointAtDistance(15).y, 50.0f, 1e-4f);
}

TEST(BezierPathTest, EqualDistancesAreEvenlySpacedOnABend) {
    World world;
    auto* road = world.CreateObject("Road")->AddComponent<BezierPath>();
    // A smooth loop whose parameter speed varies a lot; closed back to the start.
    road->SetPoints({{0, 0}, {0, 80}, {20, 100}, {100, 100}, {180, 100}, {0, -80}}, true);
    EXPECT_EQ(road->SegmentCount(), 2);
    const float length = road->Length();
    ASSERT_GT(length, 100.0f);
    const float step = length / 40.0f;
    for (int i = 0; i < 40; ++i) {
        // The gap is a straight chord, slightly shorter than the arc on a bend, hence the 5 %
        // tolerance.
        const float gap =
            Vec2::Distance(road->LocalPointAtDistance(step * i), road->LocalPointAtDistance(step * (i + 1)));
        EXPECT_NEAR(gap, step, step * 0.05f) << "step " << i;
    }
    EXPECT_LT(Vec2::Distance(road->LocalPointAtDistance(length), {0, 0}), 1e-2f) << "a closed curve ends at its start";
}

class RecordingHeading : public Component, public ISpriteRotation {
public:
    std::vector<float> angles;
    void SetRotation(float angle) override { angles.push_back(angle); }
};

TEST(PathFollowerTest, HoldsAtAStopPointOnceThenMovesOn) {
    World world;
    auto* road = world.CreateObject("Road")->AddComponent<BezierPath>();
    road->SetPoints({{0, 0}, {20, 0}, {40, 0}, {60, 0}}, false);
    GameObject* car = world.CreateObject("Car");
    auto* heading = car->AddComponent<RecordingHeading>();
    auto* follower = car->AddComponent<PathFollower>();
    follower->pathCreator.Reset(road);
    follower->spriteRotation.Reset(heading);
    follower->speed = 40.0f;  // 5 units a frame
    follower->angleOffset = 90.0f;
    WaitPointConfig stop;
    stop.point = {15, 0};
    stop.wait = 0.5f;
    follower->holdPoints.push_back(stop);
    int reached = 0;
    int left = 0;
    // push_back stored a copy of the stop, so the handlers must go on the element in the list, not
    // on the local.
    follower->holdPoints[0].onReach.RegisterEvent(Action<>(&reached, "reach", [&] { ++reached; }));
    follower->holdPoints[0].onLeave.RegisterEvent(Action<>(&left, "leave", [&] { ++left; }));

    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        world.Step(kFrame);
        xs.push_back(car->WorldPosition().x);
    }
    EXPECT_NEAR(xs[2], 15.0f, 0.05f) << "reaches the stop on the third frame";
    EXPECT_NEAR(xs[5], 15.0f, 0.05f) << "and holds there";
    EXPECT_GT(xs[11], 20.0f) << "then moves on";
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(left, 1);
    ASSERT_FALSE(heading->angles.empty());
    EXPECT_NEAR(heading->angles.front(), 90.0f, 1e-3f) << "heading along +x plus the offset";

    // Once round the 60-unit curve (12 frames) and past the stop again: taken once more.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    // The second arrival comes after 75 units, 15 moving frames plus 4 held. A third would need
    // 135 units, 27 frames plus 8 held, which is more than the 32 stepped here.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(left, 2);
}

}  // namespace
}  // namespace bellhop
