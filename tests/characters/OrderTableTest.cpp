// A guest at an order table: it sits down at the stay point, orders its
// dishes one by one with the table's patience, pays for what the waiter hands
// over at the delivery point, and gets up for the rest of its stage after
// its last order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "content/UpgradeConfig.h"
#include "core/IPatienceTimer.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerOrderNodeHelper.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "platform/Log.h"
#include "support/FloorServices.h"

namespace bellhop::test {
namespace {

class Bubble : public Component, public IPatienceTimer {
public:
    std::vector<std::string> starts;
    std::function<void()> onAllOver;
    bool active = false;

    void StartTimer(const IntVector3& time, std::function<void()> allOver, std::function<void(TimerState)>,
                    const std::string& sprite, bool round, bool showItem, bool smile, bool) override {
        starts.push_back(sprite + ":" + std::to_string(static_cast<int>(time.Total())) + ":" + std::to_string(round) +
                         std::to_string(showItem) + std::to_string(smile));
        onAllOver = std::move(allOver);
        active = true;
    }
    void ResetTimer() override {}
    void ShowItem() override {}
    void Hide() override { active = false; }
    bool IsActive() const override { return active; }
    void SetImageSizeAndPosition(const Rect&) override {}
};

AnimationReference Reaction(const char* name, float length) {
    AnimationReference reference;
    reference.name = name;
    reference.length = length;
    return reference;
}

CustomerOrder Order(const char* itemId, float interval) {
    CustomerOrder order;
    order.itemId = itemId;
    order.orderInterval = interval;
    return order;
}

// The arrival, a hall, the table with its seat and delivery point, and the
// guest's room (a plain station here: the stage's destination).
class OrderTableTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        services.Register(world);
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
        GameObject* object = world.CreateObject("Guest");
        object->AddComponent<SortingGroup>();
        GameObject* rig = world.CreateObject("Rig", object);
        auto* driver = rig->AddComponent<CustomerAnimationController>();
        driver->helloAnimation = Reaction("Hello", 0.25f);
        driver->acceptAnimation = Reaction("Accept", 0.5f);
        driver->angryAnimation = Reaction("Angry", 0.5f);
        animations = driver;
        bubble = world.CreateObject("Timer", object)->AddComponent<Bubble>();
        auto* guest = object->AddComponent<CustomerCharacterController>();
        guest->timer.Reset(bubble);
        auto handler = std::make_unique<CustomerOrderNodeHelper>();
        handler->orderSuccessSFX = "OrderDone";
        handler->animation = Reaction("Sit", 0.25f);
        guest->nodeHandlers[NodeType::OrderNode] = std::move(handler);
        guest->Init(pathManager->FindNode(10), config, 3, kSpeed);
        Step(1);
        return guest;
    }

    static CustomerConfig TableGuest(std::vector<CustomerOrder> orders) {
        CustomerConfig config;
        config.order.customerOrderItems = std::move(orders);
        config.hasAfterCheckInOrder = true;
        config.afterCheckInOrder = {13};
        return config;
    }

    static int Frames(double seconds) { return static_cast<int>(std::ceil(seconds * 8.0 - 1e-9)); }
    int FramesUntil(const std::function<bool()>& done, int budget = 200) {
        for (int frames = 0; frames <= budget; ++frames) {
            if (done()) return frames;
            Step(1);
        }
        return -1;
    }
    bool Seated(const CustomerCharacterController* guest) const {
        return Vec2::Distance(Position(guest), seat->WorldPosition()) <= CustomerOrderNodeHelper::StayPointReach;
    }

    BaseItem* Item(const char* itemId, float cost) {
        BaseItem* item = world.CreateObject(itemId)->AddComponent<BaseItem>();
        item->itemId = itemId;
        UpgradeConfig config;
        config.upgradeKey = itemId;
        config.upgradeValues[ValueType::Cost].value = cost;
        item->upgradeConfig = config;
        return item;
    }

    // What the level, the arrival manager and the sound were told, in order.
    std::vector<std::string> Heard() const {
        return services.calls.Only(
            {"RaiseCustomerOrderNotServed", "OnConstraintValueChange", "CheckConstraints", "PlayOneShot"});
    }

    FloorServices services;
    OrderNode* table = nullptr;
    OrderDeliveryNode* point = nullptr;
    GameObject* seat = nullptr;
    BaseNode* room = nullptr;
    CustomerAnimationController* animations = nullptr;
    Bubble* bubble = nullptr;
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
    EXPECT_TRUE(bubble->starts.empty());

    // The first order after its interval, with the table's patience, on the delivery point.
    EXPECT_EQ(FramesUntil([&] { return !bubble->starts.empty(); }), Frames(1.0));
    EXPECT_EQ(bubble->starts, (std::vector<std::string>{"Coffee:24:110"}));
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
    EXPECT_EQ(FramesUntil([&] { return bubble->starts.size() == 2; }), Frames(0.5 + 2.0));
    EXPECT_EQ(bubble->starts[1], "Burger:24:110");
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
    EXPECT_EQ(bubble->starts.size(), 2u) << "a guest works through its orders once";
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
    EXPECT_TRUE(bubble->starts.empty());

    // A reset while an order waits clears the table and cancels the order.
    CustomerCharacterController* second = AddGuest(TableGuest({Order("Coffee", 0.5f), Order("Burger", 0.5f)}));
    second->StartAfterCheckinBehaviour(room);
    ASSERT_TRUE(StepUntil([&] { return table->IsItemDemand(); }));
    ASSERT_TRUE(point->ContainsRequiredItem(Item("Coffee", 5)));
    second->Reset();
    EXPECT_FALSE(table->IsItemDemand());
    const size_t orders = bubble->starts.size();
    Step(Frames(3.0));
    EXPECT_EQ(bubble->starts.size(), orders) << "the old thank-you must not order again";
    EXPECT_FALSE(table->IsItemDemand());
}

}  // namespace
}  // namespace bellhop::test
