// The taxi: fetched by the taxi stand per trip, shared by guests who reach the
// stand before it calls them, driven point by point with a bouncing body, and
// gone past its last point with its riders dropped off, not destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeskFixture.h"
#include "floor/characters/Taxi.h"
#include "floor/characters/TruckAnimation.h"

namespace bellhop::test {
namespace {

// Adds a two-seat taxi template to the desk floor. Guests sent to the stand bring taxis through
// the stand's own list, while the tests that use NewTaxi drive a taxi directly through SetDetails.
class TaxiTest : public DeskFloorTest {
protected:
    // The template is written before the stand is given its name. A frame lasts 0.125 seconds, so
    // speed 80 gives the 10 units, and the wait of 1 second at the stand takes 8 frames. The
    // template is inactive, so a copy stands still until it is set off.
    void SetUp() override {
        DeskFloorTest::SetUp();
        // 10 units a frame; 100 frames from the first point to the stand at (300, -100).
        data.Write("RealTaxi", R"({"name": "RealTaxi", "active": false,
            "components": [{"type": "SortingGroup", "sortingLayer": "Characters", "sortingOrder": 500},
                           {"type": "Taxi", "point": [[-700, -100], [300, -100], [700, -100]],
                            "speed": 80, "renderingOrder": 7, "waitInTaxiWaitNode": 1,
                            "animationCurve": [[0, 1], [0.5, 1.2], [1, 1]], "animationDuration": 1,
                            "turnSeconds": 0, "keepDistance": 0, "taxiTransform": "RealTaxi/Body",
                            "sitePoints": ["RealTaxi/Body/Seat-1", "RealTaxi/Body/Seat-2"]}],
            "children": [{"name": "Body", "children": [{"name": "Seat-1", "position": [-20, 5]},
                                                       {"name": "Seat-2", "position": [20, 5]}]}]})");
        taxiStand->taxiTemplate = "RealTaxi";
    }

    // Gives null both for an index past the list and for a taxi that has been destroyed, since the
    // stand holds handles. Tests can therefore poll it before the taxi exists.
    Taxi* TaxiAt(size_t i) const {
        GameObject* object = i < taxiStand->taxis.size() ? taxiStand->taxis[i].Get() : nullptr;
        return object != nullptr ? object->GetComponent<Taxi>() : nullptr;
    }
    // A taxi made by hand, not yet set off.
    Taxi* NewTaxi() {
        GameObject* object = world->Instantiate("RealTaxi");
        return object != nullptr ? object->GetComponent<Taxi>() : nullptr;
    }
    // Looks the seat up by its path below the taxi, such as "Body/Seat-1". Seats are children of
    // the body, so they move with its bounce.
    static GameObject* Seat(Taxi* taxi, const char* name) { return taxi->Owner()->Find(std::string("Body/") + name); }
    static Vec2 At(const Component* component) { return component->Owner()->WorldPosition(); }
    // Starts the walk and returns at once; the guest has not reached the stand yet when the caller
    // gets it.
    Guest SendToStand(int id) {
        Guest guest = AddGuest({}, id);
        guest->SetNode(taxiStand);
        return guest;
    }
};

// Seats are given out as guests reach the stand, well before anybody sits down. Three guests with
// two seats to a taxi need two taxis, and the second keeps one seat free.
TEST_F(TaxiTest, GuestsReachingTheStandBeforeBoardingShareATwoSeatTaxiAndAThirdGetsTheNext) {
    Guest first = SendToStand(1);
    // The gaps of three frames keep the guests in order, which decides who gets which seat.
    Step(3);
    Guest second = SendToStand(2);
    Step(3);
    Guest third = SendToStand(3);
    ASSERT_TRUE(StepUntil([&] {
        return first->CurrentNode() == taxiStand && second->CurrentNode() == taxiStand &&
               third->CurrentNode() == taxiStand;
    }));
    ASSERT_EQ(taxiStand->taxis.size(), 2u);
    Taxi* shared = TaxiAt(0);
    Taxi* next = TaxiAt(1);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(shared->IsTaxiHasSit()) << "two guests for two seats";
    EXPECT_TRUE(next->IsTaxiHasSit());
    EXPECT_EQ(shared->taxiWaitNode.Get(), taxiStand);
    EXPECT_FALSE(shared->IsTaxiAtNode());
    EXPECT_EQ(first->Owner()->Parent(), nullptr) << "nobody boards before the taxi stands at the stand";

    // The drive takes 100 frames and the wait 8 more, so 200 frames leave room for the second
    // taxi, which was fetched later.
    ASSERT_TRUE(StepUntil([&] { return shared->IsTaxiAtNode() && next->IsTaxiAtNode(); }, 200));
    EXPECT_EQ(first->Owner()->Parent(), Seat(shared, "Seat-1"));
    EXPECT_EQ(second->Owner()->Parent(), Seat(shared, "Seat-2"));
    EXPECT_EQ(third->Owner()->Parent(), Seat(next, "Seat-1"));
    // The 7 is the template's renderingOrder, handed to the guest on boarding so that it is drawn
    // with the taxi.
    EXPECT_EQ(first->RenderOrder(), 7);
    EXPECT_EQ(taxiStand->PeekCustomer(), nullptr) << "the line is empty once everyone boarded";
}

// A free seat is not enough to take a guest: once the taxi has called its line, a later guest gets
// a new one. Here the first taxi has one of its two seats filled and still reports a free seat.
TEST_F(TaxiTest, ATaxiThatCalledItsGuestsTakesNoMoreEvenWithASeatFree) {
    Guest first = SendToStand(1);
    ASSERT_TRUE(StepUntil([&] { return TaxiAt(0) != nullptr && TaxiAt(0)->IsTaxiAtNode(); }, 300));
    EXPECT_TRUE(TaxiAt(0)->IsTaxiHasSit());
    EXPECT_EQ(first->Owner()->Parent(), Seat(TaxiAt(0), "Seat-1"));
    Guest late = SendToStand(2);
    ASSERT_TRUE(StepUntil([&] { return late->CurrentNode() == taxiStand; }));
    EXPECT_EQ(taxiStand->taxis.size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return TaxiAt(1) != nullptr && TaxiAt(1)->IsTaxiAtNode(); }, 300));
    EXPECT_EQ(late->Owner()->Parent(), Seat(TaxiAt(1), "Seat-1"));
}

TEST_F(TaxiTest, TheTaxiWaitsAtTheStandThenTakesItsRiderAwayAndIsRemovedPastItsLastPoint) {
    Guest rider = SendToStand(1);
    ASSERT_TRUE(StepUntil([&] { return TaxiAt(0) != nullptr; }));
    Taxi* taxi = TaxiAt(0);
    // The handle turns null when the taxi is destroyed, so the test can watch for the removal
    // without touching a dead pointer.
    Handle<GameObject> taxiObject(taxi->Owner());
    EXPECT_TRUE(taxi->Owner()->ActiveSelf()) << "the stand's call sets it off";
    EXPECT_EQ(taxi->StandPoint(), 1);
    EXPECT_LT(At(taxi).x, -600.0f) << "it comes from the start of its route";

    ASSERT_TRUE(StepUntil([&] { return Vec2::Distance(At(taxi), {300, -100}) <= 0.1f; }, 200));
    // The 1-second wait is 8 frames: after 7 the guest is still standing in line, and the eighth
    // brings the call.
    Step(7);
    EXPECT_FALSE(taxi->IsTaxiAtNode());
    EXPECT_EQ(rider->Owner()->Parent(), nullptr) << "still waiting out its second at the stand";
    Step(1);
    EXPECT_TRUE(taxi->IsTaxiAtNode());
    ASSERT_EQ(rider->Owner()->Parent(), Seat(taxi, "Seat-1"));
    EXPECT_FALSE(taxiStand->IsInQueue(rider.controller));

    Step(10);
    // Ten frames move the taxi 100 units, from 300 to 400, and the seat hangs 20 to the left,
    // which puts the rider near 380.
    EXPECT_GT(At(rider.controller).x, 350.0f) << "the rider drives away with the taxi";
    Handle<CustomerCharacterController> alive(rider.controller);
    ASSERT_TRUE(StepUntil([&] { return taxiObject.Get() == nullptr; }, 100));
    ASSERT_NE(alive.Get(), nullptr) << "dropped off, not destroyed with the taxi";
    EXPECT_EQ(rider->Owner()->Parent(), nullptr);
    EXPECT_NEAR(At(rider.controller).x, 700.0f - 20.0f, 0.5f);
    // The seat is 5 above the body's origin and the body's height runs from 1.0 to 1.2, so the
    // rider ends between 5 and 6 above the route. The value 5.5 with a margin of 0.6 covers the
    // whole bounce.
    EXPECT_NEAR(At(rider.controller).y, -100.0f + 5.0f * 1.1f, 0.6f) << "its seat rides on the bouncing body";
}

// The route runs out 100 units and back to its start, so the taxi must turn round at the stand
// point. SetDetails is called by hand with a callback that records the order it is given.
TEST_F(TaxiTest, TheBodyBouncesToTheCurveAndTheTaxiTurnsWhereTheRouteDoublesBack) {
    Taxi* taxi = NewTaxi();
    ASSERT_NE(taxi, nullptr);
    EXPECT_FALSE(taxi->Owner()->ActiveSelf());
    taxi->point = {{0, 0}, {100, 0}, {0, 0}};
    taxi->standPointIndex = 1;
    std::vector<int> calls;
    taxi->SetDetails(taxiStand, [&](ITaxi& called, int order) {
        EXPECT_EQ(&called, taxi);
        calls.push_back(order);
    });
    EXPECT_EQ(At(taxi), Vec2(0, 0));
    GameObject* body = taxi->taxiTransform.Get();
    ASSERT_NE(body, nullptr);
    // Two frames are 0.25 seconds. The curve climbs from 1 to 1.2 over the first half second, so
    // the height is then 1.1.
    Step(2);
    EXPECT_NEAR(body->transform.localScale.y, 1.1f, 1e-4f) << "a quarter of the way through a one-second bounce";
    EXPECT_FLOAT_EQ(body->transform.localScale.x, 1.0f);
    Step(4);
    EXPECT_NEAR(body->transform.localScale.y, 1.0f + 0.2f * 0.5f, 1e-4f) << "three quarters: on the way down";
    EXPECT_GT(taxi->Owner()->transform.localScale.x, 0.0f);

    Handle<GameObject> object(taxi->Owner());
    // Ten frames of driving and 8 of waiting come before the call, well inside the limit of 40.
    // The number passed on is the renderingOrder of 7.
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 40));
    EXPECT_EQ(calls, (std::vector<int>{7}));
    Step(2);
    // Turning is done by mirroring: the sign of the taxi's x scale gives the direction it faces.
    EXPECT_LT(taxi->Owner()->transform.localScale.x, 0.0f) << "heading back, it faces the other way";
    EXPECT_TRUE(StepUntil([&] { return object.Get() == nullptr; }, 40));
}

// A seat counts as taken as soon as it has a child object, whatever that object is. With both
// seats taken GetSit answers with the taxi's own object and not with null, so a caller can still
// attach a guest to it.
TEST_F(TaxiTest, AFullTaxiOffersItselfAsTheSeat) {
    Taxi* taxi = NewTaxi();
    ASSERT_NE(taxi, nullptr);
    EXPECT_EQ(taxi->GetSit(), Seat(taxi, "Seat-1"));
    world->CreateObject("Rider", Seat(taxi, "Seat-1"));
    EXPECT_EQ(taxi->GetSit(), Seat(taxi, "Seat-2"));
    world->CreateObject("Rider", Seat(taxi, "Seat-2"));
    EXPECT_EQ(taxi->GetSit(), taxi->TaxiObject());
}

// Without the distance rule the second taxi, set off 5 frames later, would follow 50 units behind.
// With keepDistance at 150 it has to stop near x = 150 while the first stands at 300.
TEST_F(TaxiTest, ALaterTaxiKeepsItsDistanceBehindOneStillOnItsWayToTheStand) {
    Taxi* ahead = NewTaxi();
    Taxi* behind = NewTaxi();
    ASSERT_TRUE(ahead != nullptr && behind != nullptr);
    ahead->keepDistance = behind->keepDistance = 150.0f;
    taxiStand->taxis = {Handle<GameObject>(ahead->Owner()), Handle<GameObject>(behind->Owner())};
    // A null callback is accepted: the taxi still makes its wait and then reports that it is at
    // the node.
    ahead->SetDetails(taxiStand, nullptr);
    Step(5);
    behind->SetDetails(taxiStand, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Vec2::Distance(At(ahead), {300, -100}) <= 0.1f; }, 200));
    Step(4);
    EXPECT_FALSE(ahead->IsTaxiAtNode());
    // The limit is 160 and not 150, which leaves one frame of 10 units for the last move before it
    // stops.
    EXPECT_LE(At(behind).x, 300.0f - 140.0f) << "it holds back while the first waits for its guests";
    ASSERT_TRUE(StepUntil([&] { return ahead->IsTaxiAtNode(); }, 20));
    EXPECT_TRUE(StepUntil(
        [&] {
            return Vec2::Distance(At(behind), {300, -100}) <= 0.1f;
        },
        40))
        << "once the first has its guests, the second comes up";
}

TEST(TruckAnimation, TheHeightSwingsBetweenOneAndOnePlusTheAmount) {
    World world;
    GameObject* truck = world.CreateObject("Truck");
    auto* bounce = truck->AddComponent<TruckAnimation>();
    bounce->animSpeed = 0.4f;
    bounce->scaleAmount = 0.1f;
    std::vector<float> heights;
    for (int frame = 0; frame < 5; ++frame) {
        world.Step(0.125);
        heights.push_back(truck->transform.localScale.y);
        EXPECT_FLOAT_EQ(truck->transform.localScale.x, 1.0f);
    }
    const std::vector<float> expected = {1.05f, 1.1f, 1.05f, 1.0f, 1.05f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5f) << "frame " << i;
    // A length of zero has nothing to swing across, so the answer must be 0 and not the result of
    // a division by zero.
    EXPECT_FLOAT_EQ(TruckAnimation::PingPong(3.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace bellhop::test
