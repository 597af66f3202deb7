// A guest at an order table: it sits down at the stay point, orders its
// dishes one by one with the table's patience, pays for what the waiter hands
// over at the delivery point, and gets up for the rest of its stage after
// its last order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GuestStayFixture.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerOrderNodeHelper.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "platform/Log.h"

namespace bellhop::test {
namespace {

// The arrival, a hall, the table with its seat and delivery point, and the
// guest's room (a plain station here: the stage's destination).
class OrderTableTest : public GuestStayFixture {
protected:
    void SetUp() override {
        GuestStayFixture::SetUp();
        BaseNode* hall = AddStation(100, {0, 0});
        Join(hall, AddStation(10, {-300, 0}));
        table = AddStation<OrderNode>(13, {200, 0});
        seat = world.CreateObject("StayPoint", table->Owner());
        seat->transform.localPosition = {30, -40};
        table->stayPoint.Reset(seat);
        table->SetBonusPatience(IntVector3(12, 6, 6));
        point = AddStation<OrderDeliveryNode>(14, {260, 60});
        table->deliveryNode.Reset(point);
        point->orderNode.Reset(table);
        Join(hall, table);
        Join(table, point);
        room = AddStation(30, {0, 200});
        Join(hall, room);
        BuildPathManager();
    }

    CustomerCharacterController* AddGuest(const CustomerConfig& config) {
        auto handler = std::make_unique<CustomerOrderNodeHelper>();
        handler->orderSuccessSFX = "OrderDone";
        handler->animation = Clip("Sit", 0.25f);
        return AddStayingGuest(config, NodeType::OrderNode, std::move(handler), 3);
    }

    static CustomerConfig TableGuest(std::vector<CustomerOrder> orders) {
        CustomerConfig config;
        config.order.customerOrderItems = std::move(orders);
        config.hasAfterCheckInOrder = true;
        config.afterCheckInOrder = {13};
        return config;
    }

    bool Seated(const CustomerCharacterController* guest) const {
        return Vec2::Distance(Position(guest), seat->WorldPosition()) <= CustomerOrderNodeHelper::StayPointReach;
    }

    // What the level, the arrival manager and the sound were told, in order.
    std::vector<std::string> Heard() const {
        return services.calls.Only(
            {"RaiseCustomerOrderNotServed", "OnConstraintValueChange", "CheckConstraints", "PlayOneShot"});
    }

    OrderNode* table = nullptr;
    OrderDeliveryNode* point = nullptr;
    GameObject* seat = nullptr;
    BaseNode* room = nullptr;
};

TEST_F(OrderTableTest, TheGuestSitsOrdersPaysAndMovesOnAfterItsLastOrder) {
    LogCapture cap;
    CustomerCharacterController* guest = AddGuest(TableGuest({Order("Coffee", 1), Order("Burger", 2)}));
    auto* handler = guest->GetNodeHelper<CustomerOrderNodeHelper>(NodeType::OrderNode);
    ASSERT_NE(handler, nullptr);

    guest->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == table; }));
    EXPECT_EQ(handler->ConnectedNode(), table);
    EXPECT_EQ(animations->otherAnimationName, "Sit");
    // From the table's node to its seat at the guest's pace: 50 units, five frames, the first on arrival.
    EXPECT_EQ(FramesUntil([&] { return Seated(guest); }), 4);
    EXPECT_TRUE(bubble->Starts().empty());

    // The first order after its interval, with the table's patience, on the delivery point.
    EXPECT_EQ(FramesUntil([&] { return !bubble->Starts().empty(); }), Frames(1.0));
    EXPECT_EQ(bubble->Starts(), (std::vector<std::string>{"start:24:Coffee:round:shown"}));
    EXPECT_EQ(point->DemandItem(), "Coffee");
    EXPECT_TRUE(table->IsItemDemand());
    EXPECT_EQ(animations->otherAnimationName, "Hello");

    // Served at the delivery point: paid at green, a like, thanks, then the next order.
    services.calls.Clear();
    EXPECT_FALSE(point->ContainsRequiredItem(Item("Burger", 30)));
    EXPECT_TRUE(point->ContainsRequiredItem(Item("Coffee", 12)));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PlayOneShot:OrderDone", "OnConstraintValueChange:Coin:12",
                                                 "OnConstraintValueChange:Like:1"}));
    EXPECT_FALSE(table->IsItemDemand());
    EXPECT_FALSE(bubble->active);
    EXPECT_EQ(animations->otherAnimationName, "Accept");
    EXPECT_EQ(FramesUntil([&] { return bubble->Starts().size() == 2; }), Frames(0.5 + 2.0));
    EXPECT_EQ(bubble->Starts()[1], "start:24:Burger:round:shown");
    EXPECT_EQ(point->DemandItem(), "Burger");

    // The last order runs out: checked against the level; the guest is cross, then gets up.
    services.calls.Clear();
    bubble->onAllOver();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RaiseCustomerOrderNotServed", "CheckConstraints:NoOrder"}));
    EXPECT_FALSE(table->IsItemDemand());
    EXPECT_FALSE(guest->IsLastOrderServed());
    EXPECT_EQ(animations->otherAnimationName, "Angry");
    EXPECT_FALSE(cap.Contains("OnOrdersFinished"));
    Step(Frames(0.5) + 1);
    EXPECT_TRUE(cap.Contains("OnOrdersFinished"));
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == room; })) << "on to the rest of its stage";
    EXPECT_EQ(bubble->Starts().size(), 2u) << "a guest works through its orders once";
    EXPECT_FALSE(table->IsItemDemand());
}

TEST_F(OrderTableTest, AMissedOrderInALevelThatForbidsItKeepsTheGuestAtTheTable) {
    services.level.forbidden = {ConstraintIcon::NoOrder};
    CustomerConfig config = TableGuest({Order("Coffee", 0)});
    CustomerCharacterController* guest = AddGuest(config);
    guest->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return table->IsItemDemand(); }));
    LogCapture cap;
    bubble->onAllOver();
    Step(Frames(3.0));
    EXPECT_EQ(point->DemandItem(), "Coffee");
    EXPECT_TRUE(guest->IsLastOrderServed());
    EXPECT_FALSE(cap.Contains("OnOrdersFinished"));
    EXPECT_TRUE(Seated(guest));
}

TEST_F(OrderTableTest, AGuestWithNothingToOrderGetsUpAtOnceAndAResetEndsTheVisit) {
    CustomerCharacterController* guest = AddGuest(TableGuest({}));
    guest->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == room; }));
    EXPECT_TRUE(bubble->Starts().empty());

    // A reset while an order waits clears the table and cancels the order.
    CustomerCharacterController* second = AddGuest(TableGuest({Order("Coffee", 0.5f), Order("Burger", 0.5f)}));
    second->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return table->IsItemDemand(); }));
    ASSERT_TRUE(point->ContainsRequiredItem(Item("Coffee", 5)));
    second->Reset();
    EXPECT_FALSE(table->IsItemDemand());
    const size_t orders = bubble->Starts().size();
    Step(Frames(3.0));
    EXPECT_EQ(bubble->Starts().size(), orders) << "the old thank-you must not order again";
    EXPECT_FALSE(table->IsItemDemand());
}

}  // namespace
}  // namespace bellhop::test
