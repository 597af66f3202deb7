// Shelves, machines, stoves and order tables: what they hand out, when they
// refill, how the machine-speed booster and a reset change them, and where a
// tap sends the waiter.
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "floor/stations/SuppliesNode.h"
#include "presentation/ThoughtBubble.h"
#include "support/FakeStations.h"
#include "support/FakeTimers.h"

namespace bellhop::test {
namespace {

// Takes the taps that go to the waiter.
class TappedWaiter : public CharacterController {
public:
    std::vector<BaseNode*> queued;
    // Records the target instead of walking, so a test can read which stations were queued and in
    // what order.
    void SetNode(BaseNode* point) override { queued.push_back(point); }
};

class ProductionStationTest : public FloorFixture {
protected:
    // An item as an upgrade keeps it: on an inactive object.
    BaseItem* ItemTemplate(const std::string& itemId) {
        // The item sits under an inactive holder, so the template itself is not active in the
        // scene. Its sprite path is built from the id, Towel giving art/items/Towel.svg, which the
        // shelf test reads back from a copy.
        GameObject* holder = world->CreateObject("Template-" + itemId);
        holder->SetActive(false);
        auto* item = world->CreateObject(itemId, holder)->AddComponent<BaseItem>();
        item->itemId = itemId;
        item->itemSprite = "art/items/" + itemId + ".svg";
        return item;
    }

    // Places and timers run in parallel: timers[k] belongs to places[k], while shared is the one
    // timer for the whole machine. The pointers are not owned here and must not be used once the
    // machine's object is destroyed.
    struct Machine {
        DispenserNode* node = nullptr;
        std::vector<GameObject*> places;
        std::vector<RecordingWorkTimer*> timers;
        RecordingWorkTimer* shared = nullptr;
    };

    // With sharedCycle false, each place runs on its own timer. With it true, one cycle serves the
    // whole machine, and single chooses between filling one place per cycle and filling all of
    // them. The machine comes back idle; production waits for GameStarts.
    Machine MakeMachine(bool sharedCycle, bool single, float seconds, bool withItem = true) {
        Machine machine;
        machine.node = MakeNode<DispenserNode>("Machine", {0, 0}, 11);
        std::vector<Component*> timers;
        for (int k = 0; k < 3; ++k) {
            GameObject* place = world->CreateObject("Place" + std::to_string(k), machine.node->Owner());
            machine.places.push_back(place);
            // The timer hangs beside its place, not under it, because a place is inactive while
            // empty, which is just when its timer has to show.
            machine.timers.push_back(world->CreateObject("Timer", place->Parent())->AddComponent<RecordingWorkTimer>());
            timers.push_back(machine.timers.back());
        }
        machine.shared = machine.node->Owner()->AddComponent<RecordingWorkTimer>();
        machine.node->singleTimer.Reset(machine.shared);
        machine.node->SetItemPlacePointAndTimers(machine.places, timers);
        machine.node->SetItemCookTime(seconds);
        machine.node->SetCookAllAtSameTime(sharedCycle, single);
        if (withItem) machine.node->SetItem(ItemTemplate("Coffee"));
        machine.node->Reset();
        return machine;
    }

    // Counts items, while Shown reads the active flags of the places. The two differ on a machine
    // without an item, where places show but there is nothing to take.
    static int Filled(const Machine& machine) {
        int filled = 0;
        for (GameObject* place : machine.places) filled += machine.node->ItemAt(place) != nullptr;
        return filled;
    }

    static std::vector<bool> Shown(const Machine& machine) {
        std::vector<bool> shown;
        for (GameObject* place : machine.places) shown.push_back(place->ActiveSelf());
        return shown;
    }

    // Taps reach the waiter through the manager's handle, so the manager has to exist and point to
    // the waiter before a station is tapped.
    TappedWaiter* AddWaiter() {
        GameObject* managerObject = world->CreateObject("CharacterManager");
        auto* characters = managerObject->AddComponent<CharacterManager>();
        auto* waiter = world->CreateObject("Waiter")->AddComponent<TappedWaiter>();
        characters->waiterCharacterController.Reset(waiter);
        return waiter;
    }

    void GameStarts() { world->SceneLocal<GameFlowEvents>().onGameStart.Invoke(); }
};

// With a 4 second cycle all places fill at 4. The first is emptied at 4.25 and the second at 6.25,
// so they are due again at 8.25 and 10.25. The checks at 8.5 and 10.5 come a quarter second later,
// which leaves room for frame steps.
TEST_F(ProductionStationTest, APerPlaceMachineRefillsEachTakenPlaceOnItsOwnCycle) {
    Machine machine = MakeMachine(false, false, 4.0f);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(machine.node->GetSupplyItem(), nullptr);

    GameStarts();
    for (RecordingWorkTimer* timer : machine.timers) {
        EXPECT_TRUE(timer->shown);
        EXPECT_FLOAT_EQ(timer->seconds, 4.0f);
        EXPECT_FALSE(timer->autoHide);
        EXPECT_FALSE(timer->booster);
    }
    Run(3.75);
    EXPECT_EQ(Filled(machine), 0);
    Run(0.5);
    EXPECT_EQ(Filled(machine), 3);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(machine.timers[0]->shown);

    // The first filled place in order is emptied first; its item leaves the machine.
    BaseItem* first = machine.node->GetSupplyItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ItemId(), "Coffee");
    EXPECT_EQ(first->Owner()->Parent(), nullptr);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_EQ(Shown(machine), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(machine.timers[0]->shown);
    EXPECT_FALSE(machine.timers[1]->shown);

    Run(2.0);
    BaseItem* second = machine.node->GetSupplyItem();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{false, false, true}));

    // Two independent cycles: each place is back one production time after it was emptied.
    Run(2.25);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{true, false, true}));
    Run(2.0);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Filled(machine), 3);
    // The first place holds a new item by now, so this shows that refilling did not reuse or
    // destroy the one already taken.
    ASSERT_NE(first->Owner(), nullptr);
    EXPECT_EQ(first->ItemId(), "Coffee") << "taken items stay the taker's";
}

TEST_F(ProductionStationTest, ASharedMachineFillsAllPlacesAtOnceOrOnePerCycle) {
    struct Case {
        bool single;
        // Expected count after each 3 second run. All at once is full after the first run and
        // stays at 3; one per cycle climbs to 1, 2 and 3 at 3, 6 and 9 seconds.
        std::vector<int> filledAfterEachCycle;
    };
    for (const Case& c : {Case{false, {3, 3, 3}}, Case{true, {1, 2, 3}}}) {
        SCOPED_TRACE(c.single ? "one per cycle" : "all at once");
        Machine machine = MakeMachine(true, c.single, 3.0f);
        GameStarts();
        EXPECT_TRUE(machine.shared->shown);
        EXPECT_FALSE(machine.timers[0]->shown) << "shared mode uses the machine's timer";
        for (int filled : c.filledAfterEachCycle) {
            Run(3.0);
            EXPECT_EQ(Filled(machine), filled);
        }
        EXPECT_FALSE(machine.node->IsSharedCycleRunning()) << "full: the machine rests";
        EXPECT_FALSE(machine.shared->shown);

        // Emptied by the waiter, the machine starts over in the same way.
        for (int k = 0; k < 3; ++k) ASSERT_NE(machine.node->GetSupplyItem(), nullptr);
        EXPECT_EQ(machine.node->GetSupplyItem(), nullptr);
        EXPECT_TRUE(machine.node->IsSharedCycleRunning());
        for (int filled : c.filledAfterEachCycle) {
            Run(3.0);
            EXPECT_EQ(Filled(machine), filled);
        }
        // The next pass raises the start event again, and a machine left from this pass would
        // still be there to hear it. The extra frame lets the destruction take effect first.
        machine.node->Owner()->Destroy();
        Run(kFrame);
    }
}

TEST_F(ProductionStationTest, TheMachineSpeedBoosterHalvesProductionAndCookingAndShowsItsTimer) {
    // Set before the machine is built, so the test covers a booster active from the start, not one
    // switched on during a cycle.
    boosters.superMachine = true;
    Machine machine = MakeMachine(false, false, 10.0f);
    GameStarts();
    EXPECT_FLOAT_EQ(machine.timers[0]->seconds, 5.0f);
    EXPECT_TRUE(machine.timers[0]->booster);
    Run(4.75);
    EXPECT_EQ(Filled(machine), 0);
    Run(0.5);
    EXPECT_EQ(Filled(machine), 3);

    CookNode* stove = MakeNode<CookNode>("Stove", {0, 0}, 12);
    auto* timer = stove->Owner()->AddComponent<RecordingWorkTimer>();
    stove->SetTimer(timer);
    // The full time goes in and the station does the halving. CookTime and the timer both give 5,
    // so the booster must be applied once, not again when the timer starts.
    stove->SetCookTimer(10.0f);
    EXPECT_FLOAT_EQ(stove->CookTime(), 5.0f);
    stove->StartTimer();
    EXPECT_FLOAT_EQ(timer->seconds, 5.0f);
    EXPECT_TRUE(timer->booster);
    EXPECT_FALSE(timer->autoHide);
}

TEST_F(ProductionStationTest, AMachineWithoutAnItemShowsItsPlacesButHandsOutNothing) {
    // At one place per 1 second cycle, all three are done by 3.25. The machine then rests although
    // nothing can be taken, so being full does not depend on holding items.
    Machine machine = MakeMachine(true, true, 1.0f, false);
    GameStarts();
    Run(3.25);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(machine.node->GetSupplyItem(), nullptr);
    EXPECT_FALSE(machine.node->IsSharedCycleRunning());
}

TEST_F(ProductionStationTest, AResetEmptiesTheMachineAndStopsItUntilTheNextGameStart) {
    Machine machine = MakeMachine(false, false, 2.0f);
    RecordingNodeAnimation working;
    RecordingNodeAnimation slot;
    struct : Trackable {
    } owner;
    // There is one animation list for three places, so the cycle also runs through places that
    // have none.
    std::vector<DispenserNode::AnimationList> perPlace{{&slot}};
    machine.node->SetFX({&working}, &perPlace, owner);

    GameStarts();
    EXPECT_TRUE(working.Playing());
    EXPECT_TRUE(slot.Playing());
    Run(2.25);
    ASSERT_EQ(Filled(machine), 3);
    EXPECT_FALSE(working.Playing());
    EXPECT_FALSE(slot.Playing());
    BaseItem* taken = machine.node->GetSupplyItem();
    ASSERT_NE(taken, nullptr);
    // A handle, unlike a raw pointer, turns empty when its object is destroyed, so it can still be
    // tested after the reset.
    Handle<GameObject> lying(machine.node->ItemAt(machine.places[1])->Owner());
    // This is halfway through the 2 second refill of the emptied place, so the reset meets a
    // running timer and two full places at once.
    Run(1.0);
    EXPECT_TRUE(machine.timers[0]->shown);

    machine.node->Reset();
    Run(kFrame);
    EXPECT_EQ(Filled(machine), 0);
    EXPECT_EQ(Shown(machine), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(lying) << "items on the places go with the reset";
    EXPECT_FALSE(machine.timers[0]->shown);
    EXPECT_FALSE(working.Playing());
    // Two full production times pass, enough for a cycle that survived the reset to show itself.
    Run(4.0);
    EXPECT_EQ(Filled(machine), 0) << "no production between levels";

    GameStarts();
    Run(2.25);
    EXPECT_EQ(Filled(machine), 3);
}

TEST_F(ProductionStationTest, TheTutorialGetsOneItemAtOnce) {
    // With a 30 second cycle and no Run in this test, the item can only come from SetForTutorial,
    // which fills a single place even in all-at-once mode. The timer's count of 2 is one showing
    // at the game start and one for the cycle begun afresh.
    Machine machine = MakeMachine(true, false, 30.0f);
    GameStarts();
    machine.node->SetForTutorial();
    EXPECT_EQ(Filled(machine), 1);
    EXPECT_TRUE(machine.node->IsSharedCycleRunning()) << "the next place starts cooking";
    EXPECT_EQ(machine.shared->shows, 2) << "a fresh cycle, not the old one";
    EXPECT_EQ(Shown(machine), (std::vector<bool>{true, false, false}));
}

TEST_F(ProductionStationTest, ShelvesAndStovesHandOutFreshCopiesOfTheirItem) {
    SuppliesNode* shelf = MakeNode<SuppliesNode>("Shelf", {0, 0}, 10);
    EXPECT_EQ(shelf->GetSupplyItem(), nullptr);
    shelf->SetSupplyItem(ItemTemplate("Towel"));
    BaseItem* a = shelf->GetSupplyItem();
    BaseItem* b = shelf->GetSupplyItem();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // SupplyItem gives the template and GetSupplyItem a copy. Handing out the template itself
    // would let a taker carry off or change the source of all later copies.
    EXPECT_NE(a, shelf->SupplyItem());
    EXPECT_EQ(a->ItemId(), "Towel");
    EXPECT_EQ(a->ItemSprite(), "art/items/Towel.svg");
    EXPECT_FALSE(a->Owner()->ActiveSelf());

    CookNode* stove = MakeNode<CookNode>("Stove", {0, 0}, 12);
    EXPECT_EQ(stove->GetSupplyItem(), nullptr);
    stove->SetItem(ItemTemplate("Burger"));
    BaseItem* burger = stove->GetSupplyItem();
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->ItemId(), "Burger");
}

TEST_F(ProductionStationTest, ACookingStationChecksItsIngredientAndRunsItsTimerAndAnimations) {
    CookNode* stove = MakeNode<CookNode>("Stove", {0, 0}, 12);
    EXPECT_FALSE(stove->RequiredAnyItem());
    stove->SetRequiredItemId("Coffee");
    EXPECT_TRUE(stove->RequiredAnyItem());
    BaseItem* towel = ItemTemplate("Towel");
    BaseItem* coffee = ItemTemplate("Coffee");
    // The waiter holds the towel left and the coffee right: only the right hand will do.
    EXPECT_FALSE(stove->ContainsRequiredItem(towel));
    EXPECT_TRUE(stove->ContainsRequiredItem(coffee));
    EXPECT_FALSE(stove->ContainsRequiredItem(nullptr));

    auto* timer = stove->Owner()->AddComponent<RecordingWorkTimer>();
    stove->SetTimer(timer);
    stove->SetCookTimer(6.0f);
    RecordingNodeAnimation flames;
    struct : Trackable {
    } upgrade;
    stove->SetFX({&flames}, upgrade);
    stove->StartTimer();
    EXPECT_TRUE(timer->shown);
    EXPECT_FLOAT_EQ(timer->seconds, 6.0f);
    EXPECT_FALSE(timer->booster);
    EXPECT_TRUE(flames.Playing());
    stove->StopTimer();
    EXPECT_FALSE(timer->shown);
    EXPECT_FALSE(flames.Playing());

    for (const char* when : {"reset", "win"}) {
        SCOPED_TRACE(when);
        // Started again on each pass, so the checks below see a stop made by this event and not
        // one left from before.
        stove->StartTimer();
        if (std::string(when) == "reset") {
            stove->Reset();
        } else {
            stove->OnGameWin();
        }
        EXPECT_FALSE(timer->shown);
        EXPECT_FALSE(flames.Playing());
    }
}

TEST_F(ProductionStationTest, TheDeliveryPointTakesOnlyTheDemandedItemAndRunsItsActionOnce) {
    OrderNode* table = MakeNode<OrderNode>("Table", {0, 0}, 13);
    OrderDeliveryNode* point = MakeNode<OrderDeliveryNode>("Delivery", {50, 0}, 14);
    // This link lets the table and its point work on one demand: it is set on the table, read and
    // answered at the point, and cleared for both when the point is reset.
    table->deliveryNode.Reset(point);
    BaseItem* burger = ItemTemplate("Burger");
    BaseItem* coffee = ItemTemplate("Coffee");
    std::vector<BaseItem*> served;

    EXPECT_FALSE(table->IsItemDemand());
    EXPECT_FALSE(point->ContainsRequiredItem(burger)) << "no demand";
    table->SetCustomerOrderDemand("Burger", [&](BaseItem* item) { served.push_back(item); });
    EXPECT_TRUE(table->IsItemDemand());
    EXPECT_EQ(point->DemandItem(), "Burger");
    EXPECT_FALSE(point->ContainsRequiredItem(nullptr));
    EXPECT_FALSE(point->ContainsRequiredItem(coffee));
    EXPECT_TRUE(served.empty());
    // This call is more than a query: the first match also runs the demand's action with the
    // accepted item. Calling it just to look would serve the guest.
    EXPECT_TRUE(point->ContainsRequiredItem(burger));
    EXPECT_EQ(served, (std::vector<BaseItem*>{burger}));
    // The guest clears the demand; until it does, a second burger pays nothing.
    EXPECT_TRUE(point->ContainsRequiredItem(burger));
    EXPECT_EQ(served.size(), 1u);
    point->Reset();
    EXPECT_FALSE(table->IsItemDemand());
}

TEST_F(ProductionStationTest, TapsQueueTheStationOrTheTablesDeliveryPointForTheWaiter) {
    TappedWaiter* waiter = AddWaiter();
    SuppliesNode* shelf = MakeNode<SuppliesNode>("Shelf", {0, 0}, 10);
    DispenserNode* machine = MakeNode<DispenserNode>("Machine", {0, 0}, 11);
    CookNode* stove = MakeNode<CookNode>("Stove", {0, 0}, 12);
    OrderNode* table = MakeNode<OrderNode>("Table", {0, 0}, 13);
    OrderDeliveryNode* point = MakeNode<OrderDeliveryNode>("Delivery", {0, 0}, 14);
    table->deliveryNode.Reset(point);

    // The element type is spelled out because these are pointers to different classes, from which
    // a bare list could not deduce one type. The table and the point add nothing to the queue
    // while no order is open.
    for (BaseNode* station : std::vector<BaseNode*>{shelf, machine, stove, point, table}) station->OnItemClick();
    EXPECT_EQ(waiter->queued, (std::vector<BaseNode*>{shelf, machine, stove})) << "no demand, no walk";
    // A null action is enough, as nothing is delivered here. The two taps below add one entry,
    // taking the queue from three to four, and that entry is the point, not the table.
    table->SetCustomerOrderDemand("Burger", nullptr);
    table->OnItemClick();
    point->OnItemClick();
    EXPECT_EQ(waiter->queued.back(), point);
    EXPECT_EQ(waiter->queued.size(), 4u);
}

TEST_F(ProductionStationTest, PicturesFollowTheItemLevelAndFallBackToDefaults) {
    GameObject* object = world->CreateObject("ItemRenderHelper");
    object->SetActive(false);
    auto* pictures = object->AddComponent<ItemRenderHelper>();
    object->SetActive(true);
    // The position in the list is the item's level, counted from 0, so Coffee at level 1 gives
    // art/items/coffee_1.svg.
    pictures->itemRenders["Coffee"] = {"art/items/coffee.svg", "art/items/coffee_1.svg"};
    pictures->renders["GearRender"] = "art/icons/gear.svg";
    // The lookup for these takes the level from the caller, not the item's current one, and stops
    // at the last entry: level 5 with two entries gives the 260 by 150 placement.
    pictures->itemUpgradeViewSize["CoffeeMachine"] = {ItemRenderRectConfig::Make(0, 0, 0, 200, 100),
                                                      ItemRenderRectConfig::Make(0, 10, 0, 260, 150)};
    pictures->itemHandSize["Coffee"] = {ItemRenderRectConfig::Make(1, 2, 0, 40, 40)};

    EXPECT_EQ(pictures->GetItemRender("Coffee"), "art/items/coffee.svg");
    SetLevel("Coffee", 1);
    EXPECT_EQ(pictures->GetItemRender("Coffee"), "art/items/coffee_1.svg");
    EXPECT_EQ(pictures->GetItemRender("Desk"), std::nullopt);
    EXPECT_EQ(pictures->GetRender("GearRender"), "art/icons/gear.svg");
    EXPECT_EQ(pictures->GetRender("TaxiRender"), std::nullopt);

    // The upgrade screen at or past the last level shows the last placement.
    EXPECT_EQ(pictures->GetUpgradeViewSize("CoffeeMachine", 0), ItemRenderRectConfig::Make(0, 0, 0, 200, 100));
    EXPECT_EQ(pictures->GetUpgradeViewSize("CoffeeMachine", 1), ItemRenderRectConfig::Make(0, 10, 0, 260, 150));
    EXPECT_EQ(pictures->GetUpgradeViewSize("CoffeeMachine", 5), ItemRenderRectConfig::Make(0, 10, 0, 260, 150));
    EXPECT_EQ(pictures->GetUpgradeViewSize("Stove", 0), ItemRenderRectConfig::Make(0, 0, 0, 300, 192));
    // Hand placement at level 1 is missing: the default.
    EXPECT_EQ(pictures->GetItemHandSize("Coffee"), ItemRenderRectConfig::Make(0, 0, 0, 100, 60));
    // The bubble checks further down rely on this level too, since Coffee has to give its level 0
    // picture there.
    SetLevel("Coffee", 0);
    EXPECT_EQ(pictures->GetItemHandSize("Coffee"), ItemRenderRectConfig::Make(1, 2, 0, 40, 40));
    EXPECT_EQ(pictures->GetItemOrderPopup("Coffee"), ItemRenderRectConfig::Make(0, 0, 0, 1, 1));

    // Bubbles ask the hotel's pictures first and keep their own table for the rest.
    EXPECT_EQ(ThoughtBubble::PicturePath("GearRender", pictures), "art/icons/gear.svg");
    EXPECT_EQ(ThoughtBubble::PicturePath("Coffee", pictures), "art/items/coffee.svg");
    // The hotel's pictures have no entry for KeyRender, so the path comes from the bubble's own
    // table even though pictures were passed in.
    EXPECT_EQ(ThoughtBubble::PicturePath("KeyRender", pictures), "art/icons/goal_key.svg");
    // Without the hotel's pictures, the bubble's own.
    EXPECT_EQ(ThoughtBubble::PicturePath("GearRender", nullptr), "art/icons/booster_gear.svg");
}

}  // namespace
}  // namespace bellhop::test
