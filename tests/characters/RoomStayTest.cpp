/*
 * Takes a guest through its stay in a room and checks the room's state, the guest's status and the
 * calls the services record at each stage. A stay starts by check-in, which takes the room before
 * the walk, or by direct placing. The guest then works through its orders, sleeps for its set time
 * and asks the check-out desk for a place until it gets one. Room and guest are tied to each other
 * throughout, so the later tests cut the stay short by a reset or by destroying the guest and look
 * for waits that outlive it. Time is counted in frames, and the recorded calls are cleared between
 * stages so that each comparison covers one stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GuestStayFixture.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerRoomNodeHandler.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "support/FakeStations.h"

namespace bellhop::test {
namespace {

// The arrival, a hall, the room, the check-out desk and the exit, each joined to the hall.
class RoomStayTest : public GuestStayFixture {
protected:
    // Stations have to exist and be joined before BuildPathManager runs, and the desk must be set
    // as the reception exit before a guest's stay ends. The hall sits at the origin and joins them
    // all, so a walk between two other stations passes through it.
    void SetUp() override {
        GuestStayFixture::SetUp();
        BaseNode* hall = AddStation(100, {0, 0});
        for (auto [id, position] : std::vector<std::pair<int, Vec2>>{{10, {-300, 0}}, {50, {400, 0}}}) {
            Join(hall, AddStation(id, position));
        }
        room = AddStation<RoomNode>(30, {100, 100}, 4);
        // Lower than the room's own order of 4. A guest inside is drawn at 1 and goes back to 4
        // when it leaves, and the first test checks both numbers.
        room->roomInsideRenderOrder = 1;
        // The three parts add up to the patience an order starts with: 10 + 5 + 5 = 20, which the
        // bubble logs as "start:20".
        room->SetBonusPatience(IntVector3(10, 5, 5));
        auto sleep = std::make_unique<RecordingNodeAnimation>();
        sleep->log = &roomLog;
        sleep->startNote = "sleep";
        sleep->stopNote = "wake";
        // The member must own the animation before SetAnimations is called, because the room is
        // handed a raw pointer. The sleepAnimation object passed along with it is the Trackable
        // whose lifetime tells the room whether that pointer may be used.
        sleepAnimation.animation = std::move(sleep);
        room->SetAnimations(sleepAnimation.animation.get(), nullptr, sleepAnimation);
        Join(hall, room);
        // The check-out line admits guests leaving their rooms only when told to.
        desk = AddStation<FakeGuestLine>(40, {300, 100});
        desk->admits = false;
        Join(hall, desk);
        BuildPathManager();
        world.CreateObject("RoomManager")->AddComponent<RoomManager>();
        services.customers.receptionExit = desk;
    }

    // The handler is filled in before it is moved into the guest, so a test that needs it later
    // has to fetch it back with GetNodeHelper. The two sound names are the ones that show up after
    // "PlayOneShot:" in Heard().
    CustomerCharacterController* AddGuest(const CustomerConfig& config) {
        auto handler = std::make_unique<CustomerRoomNodeHandler>();
        handler->checkInOutSFX = "CheckIn";
        handler->orderSuccessSFX = "OrderDone";
        return AddStayingGuest(config, NodeType::RoomNode, std::move(handler), 7);
    }

    // The goals counted, as "Like:1".
    std::vector<std::string> Goals() const {
        // Cuts the call name off each match and keeps the rest, so
        // "OnConstraintValueChange:Like:1" becomes "Like:1". The result is empty when nothing was
        // counted since the last Clear.
        std::vector<std::string> goals;
        for (const std::string& call : services.calls.Matching("OnConstraintValueChange:")) {
            goals.push_back(call.substr(std::string("OnConstraintValueChange:").size()));
        }
        return goals;
    }
    // What the level, the arrival manager and the sound were told, in order.
    std::vector<std::string> Heard() const {
        return services.calls.Only({"RaiseCustomerLeaveRoom", "RaiseCustomerOrderNotServed", "OnConstraintValueChange",
                                    "CheckConstraints", "PlayOneShot"});
    }

    RoomNode* room = nullptr;
    FakeGuestLine* desk = nullptr;
    // Declared before sleepAnimation, so it is destroyed after it; the recording animation holds a
    // pointer to this vector.
    std::vector<std::string> roomLog;
    // Stands in for the room's upgrade: the room uses the animation while this lives.
    struct : Trackable {
        std::unique_ptr<BaseNodeAnimations> animation;
    } sleepAnimation;
};

// Follows one room through its states: Full at check-in, Demand while an order is open, None while
// the guest reacts, Full again, and Dirty once the guest has gone. One order is served and one is
// missed, so both endings of an order lead on to the next step.
TEST_F(RoomStayTest, TheGuestOrdersSleepsAndLeavesItsRoomDirtyWhenTheCheckOutLineLetsItIn) {
    CustomerConfig config;
    // The number after each item is its wait in seconds. Coffee comes 1 second after the guest
    // enters the room, Juice 2 seconds after the reaction to the first order is over.
    config.order.customerOrderItems = {Order("Coffee", 1), Order("Juice", 2)};
    config.roomStayInSeconds = 3;
    CustomerCharacterController* guest = AddGuest(config);
    auto* handler = guest->GetNodeHelper<CustomerRoomNodeHandler>(NodeType::RoomNode);
    ASSERT_NE(handler, nullptr);

    // Check-in: the room is taken at once, before the guest walks there.
    guest->StartAfterCheckinBehaviour(room);
    EXPECT_EQ(room->GetRoomState(), RoomState::Full);
    EXPECT_EQ(room->CurrentCustomer(), guest);
    EXPECT_EQ(handler->ConnectedNode(), room);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnConstraintValueChange:Like:1", "PlayOneShot:CheckIn",
                                                 "OnConstraintValueChange:Room:1"}));
    // Check-in has already been compared, so the log is emptied here; the room goal or the sound
    // turning up again on arrival would then be seen.
    services.calls.Clear();
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == room; }));
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::INROOM);
    EXPECT_EQ(guest->RenderOrder(), 1);
    EXPECT_TRUE(Heard().empty()) << "walking in takes the room only once";

    // The first order, after its interval, with the room's patience and the item's picture.
    EXPECT_EQ(FramesUntil([&] { return !bubble->Starts().empty(); }), Frames(1.0));
    EXPECT_EQ(bubble->Starts(), (std::vector<std::string>{"start:20:Coffee:round:shown"}));
    EXPECT_EQ(room->GetRoomState(), RoomState::Demand);
    EXPECT_EQ(room->DemandItem(), "Coffee");
    EXPECT_EQ(animations->otherAnimationName, "Hello");

    // Served: paid at green, a like, then the guest's thanks before the next order.
    EXPECT_TRUE(room->ContainsRequiredItem(Item("Coffee", 12)));
    // None is the pause between an order and what follows it. The room goes back to Full when the
    // half-second reaction ends, and the wait for the next order starts from there.
    EXPECT_EQ(room->GetRoomState(), RoomState::None);
    EXPECT_TRUE(room->DemandItem().empty());
    EXPECT_FALSE(bubble->active);
    // The 12 coins are the price given to Item("Coffee", 12), paid in full because the order was
    // served at once.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PlayOneShot:OrderDone", "OnConstraintValueChange:Coin:12",
                                                 "OnConstraintValueChange:Like:1"}));
    EXPECT_EQ(animations->otherAnimationName, "Accept");
    EXPECT_EQ(FramesUntil([&] { return room->GetRoomState() == RoomState::Full; }), Frames(0.5));
    EXPECT_TRUE(guest->IsLastOrderServed());

    // The second order goes unserved: checked against the level, then the guest is cross.
    services.calls.Clear();
    EXPECT_EQ(FramesUntil([&] { return bubble->Starts().size() == 2; }), Frames(2.0));
    ASSERT_EQ(bubble->Starts().size(), 2u);
    EXPECT_EQ(bubble->Starts()[1], "start:20:Juice:round:shown");
    EXPECT_EQ(room->DemandItem(), "Juice");
    // Calls the bubble's time-out callback by hand, which spares the test from stepping through
    // the 20 of patience.
    bubble->onAllOver();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RaiseCustomerOrderNotServed", "CheckConstraints:NoOrder"}));
    EXPECT_EQ(room->GetRoomState(), RoomState::None);
    EXPECT_TRUE(room->DemandItem().empty());
    EXPECT_FALSE(guest->IsLastOrderServed()) << "its last order went wrong";
    EXPECT_EQ(animations->otherAnimationName, "Angry");
    EXPECT_TRUE(roomLog.empty());
    EXPECT_EQ(FramesUntil([&] { return room->GetRoomState() == RoomState::Full; }), Frames(0.5));
    EXPECT_EQ(roomLog, (std::vector<std::string>{"sleep"})) << "no orders left: asleep";

    // Asleep for its stay; up a moment before the end; then it waits for the check-out line.
    EXPECT_TRUE(handler->IsStayEnding());
    EXPECT_EQ(FramesUntil([&] { return roomLog.size() == 2; }), Frames(2.8));
    EXPECT_EQ(roomLog, (std::vector<std::string>{"sleep", "wake"}));
    // The count starts at the wake-up and not at falling asleep, so what is left is the difference
    // between the two frame counts of the 3-second stay.
    EXPECT_EQ(FramesUntil([&] { return desk->asked > 0; }), Frames(3.0) - Frames(2.8));
    Step(5);
    EXPECT_GT(desk->asked, 3) << "asked every frame";
    EXPECT_EQ(room->GetRoomState(), RoomState::Full);
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::INROOM);
    EXPECT_FALSE(guest->HasPendingPath());

    services.calls.Clear();
    // The guest asks again in each frame, so a single step after the desk opens is enough for it
    // to leave the room.
    desk->admits = true;
    Step(1);
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::SERVED);
    EXPECT_EQ(room->GetRoomState(), RoomState::Dirty);
    EXPECT_EQ(room->DemandItem(), "Soap");
    EXPECT_EQ(room->CurrentCustomer(), nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RaiseCustomerLeaveRoom"}));
    EXPECT_EQ(guest->RenderOrder(), 4) << "out in front of the room again";
    EXPECT_FALSE(handler->IsStayEnding());
    const int asked = desk->asked;
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == desk; }));
    EXPECT_EQ(desk->asked, asked) << "the wait ended with the exit";
    EXPECT_EQ(room->GetRoomState(), RoomState::Dirty) << "left for the waiter to clean";
}

// The constraint check fails here, so the missed order has no follow-up: the room stays in Demand
// and the order still stands. The 3 seconds stepped are longer than the half-second reaction and
// the 1-second stay together, so a stay that went on regardless would show.
TEST_F(RoomStayTest, AMissedOrderInALevelThatForbidsItLeavesTheGuestWhereItIs) {
    services.level.forbidden = {ConstraintIcon::NoOrder};
    CustomerConfig config;
    config.order.customerOrderItems = {Order("Coffee", 0)};
    config.roomStayInSeconds = 1;
    CustomerCharacterController* guest = AddGuest(config);
    guest->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return room->GetRoomState() == RoomState::Demand; }));
    bubble->onAllOver();
    Step(Frames(3.0));
    EXPECT_EQ(room->GetRoomState(), RoomState::Demand);
    EXPECT_EQ(room->DemandItem(), "Coffee");
    EXPECT_TRUE(guest->IsLastOrderServed());
    EXPECT_TRUE(roomLog.empty()) << "never goes to sleep";
}

// Direct placing skips the walk and the check-in goals. With an empty order list the sleep starts
// inside SetRoomDirectly, so the stay is counted from that call.
TEST_F(RoomStayTest, AGuestPlacedInItsRoomWithoutOrdersSleepsAtOnceAndLeavesAfterItsStay) {
    desk->admits = true;
    CustomerConfig config;
    config.roomStayInSeconds = 2;
    CustomerCharacterController* guest = AddGuest(config);
    guest->SetRoomDirectly(room);
    EXPECT_EQ(room->GetRoomState(), RoomState::Full);
    EXPECT_EQ(room->CurrentCustomer(), guest);
    EXPECT_EQ(guest->AssignRoomNode(), room);
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::INROOM);
    EXPECT_EQ(Position(guest), Vec2(100, 100));
    EXPECT_EQ(roomLog, (std::vector<std::string>{"sleep"}));
    EXPECT_TRUE(Goals().empty()) << "placed, not checked in";
    // Stops one frame short of the 2 seconds, then steps two frames. The change to Dirty may
    // therefore fall on the last frame of the stay or on the one after it.
    Step(Frames(2.0) - 1);
    EXPECT_EQ(room->GetRoomState(), RoomState::Full);
    Step(2);
    EXPECT_EQ(room->GetRoomState(), RoomState::Dirty);
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::SERVED);
}

// The stay's waits belong to the guest: nothing of the stay may run once the
// guest is gone or reset (run under AddressSanitizer to catch a stale guest).
TEST_F(RoomStayTest, TheEndOfTheStayNeverRunsForAGuestThatWasResetOrDestroyed) {
    struct Case {
        const char* what;
        double after;  // seconds in the room before the guest goes
        bool destroy;  // else reset
    };
    // The stay lasts 2 seconds, so 1.0 catches the guest asleep and 3.0 catches it asking a desk
    // that refuses. Each moment is tried with both a destroyed and a reset guest.
    for (const Case& c : {Case{"destroyed asleep", 1.0, true}, Case{"destroyed waiting for the desk", 3.0, true},
                          Case{"reset asleep", 1.0, false}, Case{"reset waiting for the desk", 3.0, false}}) {
        SCOPED_TRACE(c.what);
        desk->admits = false;
        desk->asked = 0;
        roomLog.clear();
        // The previous case leaves the room Full with no guest in it, so the room is reset before
        // the next guest is placed.
        room->Reset();
        services.calls.Clear();
        CustomerConfig config;
        config.roomStayInSeconds = 2;
        CustomerCharacterController* guest = AddGuest(config);
        guest->SetRoomDirectly(room);
        Step(Frames(c.after));
        EXPECT_EQ(desk->asked > 0, c.after > 2.0);
        if (c.destroy) {
            guest->Owner()->Destroy();
        } else {
            guest->Reset();
        }
        // One frame is run before the count is read, so a last request made while the guest is
        // going does not disturb the comparison below.
        Step(1);
        const int asked = desk->asked;
        // The desk now admits guests and 4 seconds pass, twice the stay. A wait that survived
        // would ask again and turn the room Dirty.
        desk->admits = true;
        Step(Frames(4.0));
        EXPECT_EQ(desk->asked, asked) << "nobody asks for the desk any more";
        EXPECT_EQ(room->GetRoomState(), RoomState::Full) << "the room is left to the level reset";
        EXPECT_EQ(room->CurrentCustomer(), nullptr) << "the guest's reset frees its room";
        EXPECT_TRUE(Heard().empty());
        EXPECT_EQ(roomLog.back(), "wake");
        // A guest that was reset still exists, so its handler can be looked at, and it has to be
        // destroyed to keep it out of the next case. After a destroy the pointer must not be used
        // again.
        if (!c.destroy) {
            EXPECT_FALSE(guest->GetNodeHelper<CustomerRoomNodeHandler>(NodeType::RoomNode)->IsStayEnding());
            guest->Owner()->Destroy();
            Step(1);
        }
    }
}

// Two paths could lead to the next order here: the thank-you that began before the reset, and the
// new stay begun by SetRoomDirectly. Only the new stay may place it.
TEST_F(RoomStayTest, AThankYouEndingAfterAResetDoesNotOrderTwice) {
    CustomerConfig config;
    config.order.customerOrderItems = {Order("Coffee", 0), Order("Juice", 1)};
    config.roomStayInSeconds = 5;
    CustomerCharacterController* guest = AddGuest(config);
    guest->SetRoomDirectly(room);
    ASSERT_TRUE(StepUntil([&] { return room->GetRoomState() == RoomState::Demand; }));
    ASSERT_TRUE(room->ContainsRequiredItem(Item("Coffee", 5)));
    // Makes sure the reset really falls in the middle of the thank-you; without that the test
    // would prove nothing.
    EXPECT_TRUE(animations->IsOtherAnimationInProgress());
    // The thank-you plays on the guest's animation driver, which a reset leaves running.
    guest->Reset();
    room->Reset();
    guest->SetRoomDirectly(room);  // the next level puts the guest back at once
    // Covers the half-second thank-you and Juice's wait of 1 second. The Coffee entry dates from
    // before the reset, so the new stay adds just the Juice order.
    Step(Frames(2.0));
    EXPECT_EQ(bubble->Starts(), (std::vector<std::string>{"start:20:Coffee:round:shown", "start:20:Juice:round:shown"}))
        << "the old thank-you must not start a second order";
    EXPECT_EQ(room->GetRoomState(), RoomState::Demand);
    EXPECT_EQ(room->DemandItem(), "Juice");
}

}  // namespace
}  // namespace bellhop::test
