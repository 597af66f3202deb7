// The waiter on a small floor built in code:
//
//   TowelShelf 20, SoapShelf 21, MeatShelf 22, Machine 23, Stove 24,
//   Delivery 25 (of Table 26) along the top; Room 11 and Room 12 below;
//   Post 1 (where the waiter starts) on the left. Every station but the
//   table is joined to the Hall 2 in the middle, and nothing else.
//
// Every station hangs off the hall. The waiter has a layered rig with both
// arms, a thought bubble, a work timer that records, soap bubbles and a
// speed trail; the level, booster, sound, effects and HUD managers are fakes
// that write down what they are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WorkerFloorFixture.h"
#include "app/GameComponents.h"
#include "content/ContentTypes.h"
#include "core/Extension.h"
#include "core/GameState.h"
#include "core/IWorkTimer.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CharacterTrail.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/TrailLine.h"
#include "floor/characters/WaiterAnimationController.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/characters/WaiterCookNodeHandler.h"
#include "floor/characters/WaiterRoomNodeHandler.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "floor/stations/SuppliesNode.h"
#include "floor/stations/TickMark.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ThoughtBubble.h"
#include "support/CharacterRigs.h"
#include "support/FakeTimers.h"
#include "support/FloorServices.h"
#include "support/HandBuiltFloor.h"

namespace bellhop::test {
namespace {

// Lowers the id's letters to get the file name, so "Towel" gives "art/items/towel.svg". The lambda
// takes an unsigned char because tolower is undefined for negative values, which a plain char may
// hold.
std::string PictureOf(const std::string& itemId) {
    std::string file = itemId;
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    return "art/items/" + file + ".svg";
}

// Tests send the waiter off with OnItemClick on a station, as a player's tap would, or with
// SetWaiterNode on the character manager. They then step until ArriveAt sees the arrival and
// compare hands, animation, thought bubble and recorded calls. Stations keep their own state
// between visits, so the order of visits within a test matters.
class WaiterTest : public WorkerFloorFixture {
protected:
    // Component types are registered before the world is made and filled. The time scale is shared
    // by the whole process, so a value left by an earlier test is put back to 1. The logs are
    // cleared last, which keeps the calls made while building out of the tests.
    void SetUp() override {
        RegisterAllComponents();
        Time::SetTimeScale(1.0);
        OpenFloor(std::make_unique<World>());
        BuildFloor();
        BuildWaiter();
        services.calls.Clear();
        services.hud.log.Clear();
    }

    // Every station has the waiter's badge.
    template <typename T = BaseNode>
    T* AddStation(const std::string& name, int id, Vec2 position) {
        // The qualified call is needed because this method hides the fixture's one of the same
        // name; without it the call would come back here without end.
        T* node = WorkerFloorFixture::AddStation<T>(name, id, position);
        node->tickMark.Reset(AddBadge(*world, node));
        return node;
    }

    // A loose item, as a station would hand one out.
    BaseItem* MakeItem(const std::string& itemId) {
        GameObject* object = world->CreateObject(itemId);
        auto* item = object->AddComponent<BaseItem>();
        item->itemId = itemId;
        item->itemSprite = PictureOf(itemId);
        item->itemScale = 100.0f;  // percent
        item->Init();
        return item;
    }

    // The shelf's stock is a real item placed under the shelf. ItemCount therefore counts it even
    // when the waiter has taken nothing, so tests compare counts before and after a visit.
    SuppliesNode* AddShelf(const std::string& name, int id, Vec2 position, const std::string& itemId) {
        auto* shelf = AddStation<SuppliesNode>(name, id, position);
        BaseItem* stock = MakeItem(itemId);
        stock->Owner()->SetParent(shelf->Owner());
        shelf->SetSupplyItem(stock);
        return shelf;
    }

    void BuildFloor() {
        post = AddStation("Post", 1, {0, 0});
        hall = AddStation("Hall", 2, {200, 0});
        towelShelf = AddShelf("TowelShelf", 20, {100, 100}, "Towel");
        soapShelf = AddShelf("SoapShelf", 21, {200, 100}, "Soap");
        meatShelf = AddShelf("MeatShelf", 22, {300, 100}, "Meat");

        machine = AddStation<DispenserNode>("Machine", 23, {400, 100});
        GameObject* place = world->CreateObject("Place", machine->Owner());
        // The machine's single place starts inactive and has no timer object. Tests that need a
        // ready coffee call FillAllPlace and need not wait out the 2 seconds.
        place->SetActive(false);
        machine->SetItemPlacePointAndTimers({place}, {});
        machine->SetItemCookTime(2.0f);
        BaseItem* coffee = MakeItem("Coffee");
        coffee->Owner()->SetParent(machine->Owner());
        machine->SetItem(coffee);

        stove = AddStation<CookNode>("Stove", 24, {500, 100});
        stove->SetCookTimer(2.0f);
        BaseItem* burger = MakeItem("Burger");
        burger->Owner()->SetParent(stove->Owner());
        stove->SetItem(burger);
        stoveTimer = world->CreateObject("StoveTimer", stove->Owner())->AddComponent<RecordingWorkTimer>();
        stove->SetTimer(stoveTimer);

        delivery = AddStation<OrderDeliveryNode>("Delivery", 25, {600, 100});
        table = AddStation<OrderNode>("Table", 26, {600, 200});
        // Table and delivery point refer to each other: a tap on the table needs the delivery
        // point to walk to, and the delivery point needs the table to know the order.
        table->deliveryNode.Reset(delivery);
        delivery->orderNode.Reset(table);
        rooms = {AddStation<RoomNode>("Room-11", 11, {100, -100}), AddStation<RoomNode>("Room-12", 12, {300, -100})};
        for (RoomNode* room : rooms) room->SetCleanTime(2.0f);
        // The hall is left out because it would be joined to itself, and the table because the
        // waiter serves it from the delivery point and never has to reach it.
        for (BaseNode* station : stations) {
            if (station != hall && station != table) Join(hall, station);
        }

        pathManager = AddPathManager(*world, stations);
        // Lists the station that pulses when the waiter lacks an item. Meat, Soap and Burger are
        // the ones the tests let the waiter run short of.
        pathManager->indicatorNodes["Meat"] = {Handle<BaseNode>(meatShelf)};
        pathManager->indicatorNodes["Soap"] = {Handle<BaseNode>(soapShelf)};
        pathManager->indicatorNodes["Burger"] = {Handle<BaseNode>(stove)};
        world->CreateObject("RoomManager")->AddComponent<RoomManager>();
        pathManager->InitAllNodes();
        pathManager->ResetAllNodes();
    }

    // The waiter is put together while its object is inactive and switched on when the rig, clips,
    // bubble, timer and handler sounds are in place. Activating it sooner would start it half
    // built.
    void BuildWaiter() {
        GameObject* object = world->CreateObject("Waiter");
        object->SetActive(false);
        object->AddComponent<SortingGroup>();
        GameObject* trailObject = world->CreateObject("Trail", object);
        trailObject->SetActive(false);
        trailLine = trailObject->AddComponent<TrailLine>();
        trail = trailObject->AddComponent<CharacterTrail>();
        const RigParts<WaiterAnimationController> parts = AddLayeredRig<WaiterAnimationController>(*world, object);
        rig = parts.rig;
        driver = parts.driver;
        SetWorkerClips(*driver);
        driver->leftHandIdleAnimation = Clip("IdleLeftHand", 2.6f, RigMotion::Idle);
        driver->rightHandIdleAnimation = Clip("IdleRightHand", 2.6f, RigMotion::Idle);
        driver->bothHandIdleAnimation = Clip("IdleBothHands", 2.6f, RigMotion::Idle);
        driver->leftHandRunAnimation = Clip("RunLeftHand", 0.45f, RigMotion::Walk);
        // No right-hand run: that pose falls back to the plain walk.
        driver->bothHandRunAnimation = Clip("RunBothHands", 0.45f, RigMotion::Walk);
        driver->emptyHandQuestionMarkAnimation = Clip("QuestionMark", 1.0f, RigMotion::Shake);
        driver->leftHandQuestionMarkAnimation = Clip("QuestionMarkLeftHand", 1.0f, RigMotion::Shake);
        driver->rightHandQuestionMarkAnimation = Clip("QuestionMarkRightHand", 1.0f, RigMotion::Shake);
        driver->bothHandQuestionMarkAnimation = Clip("QuestionMarkBothHands", 1.0f, RigMotion::Shake);
        thought = AddThoughtBubble(*world, object);
        workTimer = world->CreateObject("WorkTimer", object)->AddComponent<RecordingWorkTimer>();
        bubbles = world->CreateObject("CleaningBubbles", object)->AddComponent<ParticleSystem>();
        bubbles->looping = true;
        waiter = object->AddComponent<WaiterCharacterController>();
        waiter->speed = kSpeed;
        // A small limit, so that three taps are enough to fill the list in the task list test.
        waiter->maxPathSize = 3;
        waiter->questionMarkSFX = "Question";
        waiter->handFullSFX = "HandsFull";
        waiter->SetInitialNode(post);
        // The handlers can be fetched while the object is still inactive, so their sound names are
        // set before the waiter first works.
        auto* cook = waiter->GetNodeHelper<WaiterCookNodeHandler>(NodeType::CookNode);
        cook->cookStart = "CookStart";
        cook->cookOver = "CookOver";
        auto* room = waiter->GetNodeHelper<WaiterRoomNodeHandler>(NodeType::RoomNode);
        room->roomCleaningStart = "RoomCleaning";
        room->roomCleaningOver = "RoomCleaned";
        object->SetActive(true);
        characterManager->SetWaiterCharacterController(waiter);
        // Arrivals are logged by station id in the order they happen. ArriveAt reads this log, so
        // a short stop between two polls cannot be missed.
        world->SceneLocal<CharacterEvents>().onCharacterReachAtNode.RegisterEvent(Action<CharacterController*, int>(
            this, "arrivals", [this](CharacterController*, int nodeId) { arrivals_.push_back(nodeId); }));
        Step(1);
    }

    // Steps until the waiter's next arrival at the station (its handler has run then).
    bool ArriveAt(BaseNode* station) {
        bool arrived = false;
        StepUntil([&] {
            // Starts at the mark left by the last match, so an arrival is used once and a second
            // visit to the same station needs a second entry. With the log 20, 23, 20, asking for
            // 23 moves the mark to 2, and asking for 20 then finds the last entry. Arrivals passed
            // over on the way are dropped, so stations must be asked for in the order they are
            // visited.
            for (size_t i = arrivalMark_; i < arrivals_.size() && !arrived; ++i) {
                if (arrivals_[i] != station->NodeId()) continue;
                arrivalMark_ = i + 1;
                arrived = true;
            }
            return arrived;
        });
        return arrived;
    }
    Vec2 Where() const { return waiter->Owner()->WorldPosition(); }
    static Vec2 PositionOf(const BaseNode* station) { return station->Owner()->WorldPosition(); }
    // Half a unit of slack takes up rounding, while one frame at the normal speed covers 10 units,
    // so a waiter that has set off is not mistaken for one standing still.
    bool StandsAt(const BaseNode* station) const { return Vec2::Distance(Where(), PositionOf(station)) < 0.5f; }
    std::string HandId(const BaseItem* item) const { return item ? item->ItemId() : "none"; }
    // Gives the left hand first, as in "Towel|none", so one comparison shows both what is carried
    // and on which side.
    std::string Hands() const { return HandId(waiter->LeftHand()) + "|" + HandId(waiter->RightHand()); }
    const std::string& Animation() const { return rig->CurrentAnimation(); }
    // Both hands full: a towel on the left, a coffee on the right.
    void FillBothHands(const std::string& left = "Towel", const std::string& right = "Coffee") {
        // FillHand uses the left hand first, so this order of calls puts the items on the sides
        // named by the parameters, provided both hands are empty. The HUD log is cleared so that
        // it starts with the next change.
        waiter->FillHand(MakeItem(left));
        waiter->FillHand(MakeItem(right));
        services.hud.log.Clear();
    }
    // Items of that kind anywhere, the shelves' stock included.
    size_t ItemCount(const std::string& itemId) const {
        size_t count = 0;
        for (GameObject* root : world->RootObjects()) {
            // The true includes inactive objects. Carried items are inactive, since the rig draws
            // them, and would be left out of the count otherwise.
            for (BaseItem* item : root->GetComponentsInChildren<BaseItem>(true)) count += item->ItemId() == itemId;
        }
        return count;
    }

    // What the level and the sound were told, in order.
    std::vector<std::string> Heard() const {
        // Keeps the constraint checks and sound calls and leaves out the rest, so a test can
        // compare the whole list without naming unrelated calls.
        return services.calls.Only({"CheckConstraints", "PlayOneShot", "PlayLoop", "StopLoop"});
    }
    // The HUD's hand slots, in order.
    const std::vector<std::string>& Hud() const { return services.hud.log.calls; }

    BaseNode* post = nullptr;
    BaseNode* hall = nullptr;
    SuppliesNode* towelShelf = nullptr;
    SuppliesNode* soapShelf = nullptr;
    SuppliesNode* meatShelf = nullptr;
    DispenserNode* machine = nullptr;
    CookNode* stove = nullptr;
    RecordingWorkTimer* stoveTimer = nullptr;
    OrderDeliveryNode* delivery = nullptr;
    OrderNode* table = nullptr;
    std::vector<RoomNode*> rooms;
    WaiterCharacterController* waiter = nullptr;
    WaiterAnimationController* driver = nullptr;
    LayeredCharacterRig* rig = nullptr;
    ThoughtBubble* thought = nullptr;
    RecordingWorkTimer* workTimer = nullptr;
    ParticleSystem* bubbles = nullptr;
    CharacterTrail* trail = nullptr;
    TrailLine* trailLine = nullptr;

private:
    std::vector<int> arrivals_;
    // Index of the first arrival that ArriveAt has not yet used or passed over.
    size_t arrivalMark_ = 0;
};

// Covers the three outcomes of a visit to a station that gives out items: the item goes into a
// free hand, nothing is ready, or both hands are full. In the last two the waiter is held for a
// one-second puzzled look before its next walk.
TEST_F(WaiterTest, ShelvesAndMachinesFillTheLeftHandThenTheRightAndFullHandsOnlyGetAPuzzledLook) {
    towelShelf->OnItemClick();
    ASSERT_TRUE(ArriveAt(towelShelf));
    EXPECT_EQ(Hands(), "Towel|none");
    EXPECT_EQ(Hud(), (std::vector<std::string>{"SetLeftHandItem:Towel"}));
    EXPECT_EQ(Animation(), "IdleLeftHand");
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::LeftHandSlot), "art/items/towel.svg");
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::RightHandSlot), "");
    EXPECT_EQ(waiter->LeftHand()->Owner()->Parent(), waiter->Owner()) << "carried by the waiter";
    EXPECT_FALSE(waiter->LeftHand()->Owner()->ActiveSelf()) << "drawn in the hand, not where it was made";

    // Nothing ready at the machine yet: a puzzled look at the gear, the hands as they were.
    machine->OnItemClick();
    ASSERT_TRUE(ArriveAt(machine));
    EXPECT_EQ(thought->Key(), "GearRender");
    EXPECT_TRUE(services.calls.Has("PlayOneShot:Question")) << "a hand is still free";
    EXPECT_EQ(Animation(), "QuestionMarkLeftHand");
    EXPECT_EQ(Hands(), "Towel|none");
    Run(1.0);
    EXPECT_EQ(Animation(), "IdleLeftHand") << "the look lasts a second";

    machine->FillAllPlace();
    machine->OnItemClick();
    // Waits for the item and not for the arrival, since a coffee in the right hand is the result
    // that matters here.
    ASSERT_TRUE(StepUntil([&] { return waiter->RightHand() != nullptr; }));
    EXPECT_EQ(Hands(), "Towel|Coffee");
    EXPECT_EQ(Animation(), "IdleBothHands");
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::RightHandSlot), "art/items/coffee.svg");
    EXPECT_EQ(machine->ItemAt(machine->ItemPlace()[0].Get()), nullptr);
    // Taking an item must restart its place, or the machine would stay empty after the first
    // coffee.
    EXPECT_TRUE(machine->IsPlaceCycleRunning(machine->ItemPlace()[0].Get())) << "the emptied place cooks again";

    // Hands full: the waiter still walks to the shelf, looks puzzled and takes nothing.
    services.calls.Clear();
    // Counted before the visit and compared after it: a shelf that made an item and then failed to
    // hand it over would leave one more towel in the world.
    const size_t towels = ItemCount("Towel");
    towelShelf->OnItemClick();
    soapShelf->OnItemClick();
    ASSERT_TRUE(ArriveAt(towelShelf));
    EXPECT_TRUE(StandsAt(towelShelf));
    EXPECT_EQ(thought->Key(), "FullHandRender");
    EXPECT_TRUE(thought->IsShown());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PlayOneShot:HandsFull"}));
    EXPECT_EQ(Animation(), "QuestionMarkBothHands");
    EXPECT_EQ(Hands(), "Towel|Coffee");
    EXPECT_EQ(ItemCount("Towel"), towels) << "no item was made";
    EXPECT_TRUE(waiter->IsPuzzled());
    // The look lasts 1 second. After 0.75 the waiter must still be standing there, and after 0.5
    // more, 1.25 in all, it must be on its way.
    Run(0.75);
    EXPECT_TRUE(StandsAt(towelShelf)) << "held in place while puzzled, the next walk already set up";
    EXPECT_TRUE(waiter->isOnPath);
    Run(0.5);
    EXPECT_FALSE(waiter->IsPuzzled());
    EXPECT_FALSE(StandsAt(towelShelf)) << "then off to the soap shelf";
    EXPECT_EQ(Animation(), "RunBothHands");
    ASSERT_TRUE(ArriveAt(soapShelf));
    EXPECT_EQ(thought->Key(), "FullHandRender");
}

// A badge shows the places its station holds in the list, joined by a plus sign. Towel, machine,
// towel gives "1+3" and "2". Each arrival takes the first entry out and lowers the remaining
// numbers by one.
TEST_F(WaiterTest, TheTaskListIsBoundedAndItsNumbersFollowTheWalks) {
    towelShelf->OnItemClick();
    machine->OnItemClick();
    towelShelf->OnItemClick();
    EXPECT_EQ(towelShelf->tickMark->Text(), "1+3");
    EXPECT_EQ(machine->tickMark->Text(), "2");
    EXPECT_EQ(waiter->path.size(), 3u);

    // The walk in progress still counts: a fourth tap is dropped with the full-list shake.
    soapShelf->OnItemClick();
    EXPECT_EQ(waiter->path.size(), 3u);
    // The refused tap shakes the badge but gives it no number, so a shelf that is not in the list
    // keeps its badge hidden.
    EXPECT_EQ(soapShelf->tickMark->tickAnimator->LastTrigger(), TickMark::MaxTickTrigger);
    EXPECT_FALSE(soapShelf->tickMark->IsShown());

    ASSERT_TRUE(ArriveAt(towelShelf));
    EXPECT_EQ(towelShelf->tickMark->Text(), "2") << "its first number gone, the rest one lower";
    EXPECT_EQ(machine->tickMark->Text(), "1");
    // The arrival has freed one of the three entries, so the tap refused before is now accepted at
    // the end of the list, as number 3.
    soapShelf->OnItemClick();
    EXPECT_EQ(waiter->path.size(), 3u) << "room again once the first walk arrived";
    EXPECT_EQ(soapShelf->tickMark->Text(), "3");

    ASSERT_TRUE(ArriveAt(machine));
    ASSERT_TRUE(ArriveAt(towelShelf));
    EXPECT_EQ(soapShelf->tickMark->Text(), "1");
    EXPECT_FALSE(towelShelf->tickMark->IsShown());
    // The stop at the machine in between brought no coffee, so the second towel finds the right
    // hand free.
    EXPECT_EQ(Hands(), "Towel|Towel") << "the same shelf tapped twice served twice";
}

// The demanded item is looked for in both hands, and only the hand that holds it is emptied. When
// it is missing, the demand stays open and the waiter shows what is wanted and where to get it.
TEST_F(WaiterTest, RoomsAndTablesTakeTheDemandedItemFromWhicheverHandHoldsIt) {
    std::vector<std::string> served;
    RoomNode* room = rooms[0];
    room->SetRoomState(RoomState::Full);
    // The callback plays the guest's part: it clears the demand and sets the room back to Full.
    // Without that the room would go on asking for a coffee it already has.
    room->SetCustomerOrderDemand("Coffee", [&](BaseItem* item) {
        served.push_back(item->ItemId());
        room->ClearDemand();
        room->SetRoomState(RoomState::Full);
    });
    FillBothHands("Towel", "Coffee");
    BaseItem* coffee = waiter->RightHand();
    // The item is destroyed after the handover, so a handle is kept to check that; the raw pointer
    // must not be used by then.
    Handle<GameObject> coffeeObject(coffee->Owner());

    room->OnItemClick();
    ASSERT_TRUE(ArriveAt(room));
    EXPECT_EQ(served, (std::vector<std::string>{"Coffee"}));
    EXPECT_EQ(Hands(), "Towel|none") << "the right hand emptied, the left keeps its towel";
    EXPECT_EQ(Hud(), (std::vector<std::string>{"SetRightHandItem:none"}));
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::RightHandSlot), "");
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::LeftHandSlot), "art/items/towel.svg");
    EXPECT_EQ(Animation(), "IdleLeftHand");
    Step(1);
    EXPECT_FALSE(coffeeObject) << "the handed-over item is gone";

    // The table's guest wants a burger; the waiter has none: nothing changes hands.
    std::vector<std::string> dishes;
    // This callback just notes the dish and leaves the demand as it is, which is why the test
    // clears the delivery point's demand itself further on.
    table->SetCustomerOrderDemand("Burger", [&](BaseItem* item) { dishes.push_back(item->ItemId()); });
    table->OnItemClick();
    EXPECT_EQ(waiter->path.size(), 1u) << "a tap on the table sends the waiter to its delivery point";
    ASSERT_TRUE(ArriveAt(delivery));
    EXPECT_TRUE(dishes.empty());
    EXPECT_EQ(Hands(), "Towel|none");
    EXPECT_EQ(thought->Key(), "Burger") << "the dish's picture";
    EXPECT_EQ(services.effects.PulsedNames(), (std::vector<std::string>{"Stove"})) << "where burgers come from";
    EXPECT_EQ(delivery->DemandItem(), "Burger");

    // With the burger in the right hand it is handed over.
    waiter->FillHand(MakeItem("Burger"));
    // Lets the one-second puzzled look run out, so that the next tap starts from a waiter who is
    // free to walk.
    Run(1.0);
    table->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return !dishes.empty(); }));
    EXPECT_EQ(dishes, (std::vector<std::string>{"Burger"}));
    EXPECT_EQ(Hands(), "Towel|none");

    // A room that wants nothing now, or is being looked after, gets no item.
    delivery->demandItem.clear();
    // The burger picture from the earlier visit is hidden first, or the check that the room brings
    // up no picture would see the old one.
    thought->Hide();
    room->SetRoomState(RoomState::None);
    characterManager->SetWaiterNode(room);
    ASSERT_TRUE(ArriveAt(room));
    EXPECT_EQ(Animation(), "QuestionMarkLeftHand");
    EXPECT_FALSE(thought->IsShown()) << "puzzled without a picture";
    Run(1.0);
    characterManager->SetWaiterNode(delivery);
    ASSERT_TRUE(ArriveAt(delivery));
    EXPECT_EQ(Animation(), "IdleLeftHand") << "no order waiting: the waiter just stands there";
    EXPECT_EQ(Hands(), "Towel|none");
}

// Cooking needs a place for the dish and, if the stove asks for one, an ingredient in hand. The
// test goes through a free hand, full hands, a missing ingredient, full hands that include the
// ingredient, and a locked stove.
TEST_F(WaiterTest, CookingHoldsTheWaiterForTheCookTimeAndPutsTheDishInAFreeHand) {
    stove->OnItemClick();
    towelShelf->OnItemClick();
    ASSERT_TRUE(ArriveAt(stove));
    EXPECT_TRUE(waiter->IsWorking());
    EXPECT_EQ(Animation(), "Work");
    // The timer's log gives the 2-second cook time as 20, and a booster that halves a time of 2
    // seconds shows as 10.
    EXPECT_EQ(stoveTimer->calls.back(), "show:20");
    EXPECT_TRUE(services.calls.Has("PlayOneShot:CookStart"));
    auto* cook = waiter->GetNodeHelper<WaiterCookNodeHandler>(NodeType::CookNode);
    EXPECT_TRUE(cook->isWorking);
    // Stops a quarter of a second before the 2 seconds are up: the waiter may not leave for the
    // towel shelf yet, and no dish may have appeared.
    Run(1.75);
    EXPECT_TRUE(StandsAt(stove)) << "still cooking";
    EXPECT_EQ(Hands(), "none|none");
    ASSERT_TRUE(StepUntil([&] { return !waiter->IsWorking(); }));
    EXPECT_EQ(Hands(), "Burger|none");
    EXPECT_FALSE(cook->isWorking);
    EXPECT_EQ(stoveTimer->calls.back(), "hide");
    EXPECT_TRUE(services.calls.Has("PlayOneShot:CookOver"));
    ASSERT_TRUE(ArriveAt(towelShelf));
    EXPECT_EQ(Hands(), "Burger|Towel");

    // Both hands full and nothing needed: a puzzled look, no cooking.
    services.calls.Clear();
    stove->OnItemClick();
    ASSERT_TRUE(ArriveAt(stove));
    EXPECT_EQ(thought->Key(), "FullHandRender");
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_FALSE(services.calls.Has("PlayOneShot:CookStart"));
    Run(1.0);

    // The stove now wants meat, and the waiter carries none.
    stove->SetRequiredItemId("Meat");
    // Throwing the burger away frees the left hand, so what stops the cooking is the missing meat
    // and not full hands. It is also the first of the two discards counted further down.
    waiter->RemoveLeftHandItem();
    // The pulses are collected over the whole test, so they are cleared to make sure the one
    // compared belongs to this visit.
    services.effects.pulses.clear();
    thought->Hide();
    characterManager->SetWaiterNode(stove);
    ASSERT_TRUE(StepUntil([&] { return thought->IsShown(); }));
    EXPECT_EQ(thought->Key(), "Meat");
    EXPECT_EQ(services.effects.PulsedNames(), (std::vector<std::string>{"MeatShelf"}));
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_EQ(Hands(), "none|Towel");
    Run(1.0);

    // Both hands full, the meat on the left: the meat is used up and the burger lands on the left.
    waiter->RemoveRightHandItem();
    // Full hands do not stop the cooking here, because using up the meat empties the left hand and
    // the burger then has a place to go.
    FillBothHands("Meat", "Coffee");
    Handle<GameObject> meat(waiter->LeftHand()->Owner());
    characterManager->SetWaiterNode(stove);
    ASSERT_TRUE(StepUntil([&] { return waiter->IsWorking(); }));
    EXPECT_EQ(Hands(), "none|Coffee") << "the ingredient is taken before the work starts";
    Step(1);
    EXPECT_FALSE(meat);
    ASSERT_TRUE(StepUntil([&] { return !waiter->IsWorking(); }));
    EXPECT_EQ(Hands(), "Burger|Coffee");
    // The calls were last cleared before the visit with full hands. Since then the burger and the
    // towel were thrown away, and the meat went into the dish without counting as trash.
    EXPECT_EQ(services.calls.Count("CheckConstraints:NoTrash"), 2)
        << "only the two items thrown away; the ingredient was used";

    // A station its upgrade keeps locked answers with the gear.
    GameObject* upgradeObject = world->CreateObject("Locked", stove->Owner());
    auto* locked = upgradeObject->AddComponent<BaseUpgrade>();
    locked->canClick = false;
    stove->upgrade.Reset(locked);
    waiter->RemoveLeftHandItem();
    // The waiter now holds the meat the stove asks for, so the lock alone can be what refuses the
    // work. The meat must still be in the hand afterwards.
    waiter->FillHand(MakeItem("Meat"));
    characterManager->SetWaiterNode(stove);
    ASSERT_TRUE(StepUntil([&] { return thought->Key() == "GearRender"; }));
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_EQ(Hands(), "Meat|Coffee");
}

// A dirty room goes from Dirty to None when the scrubbing starts and to Empty when it is done. The
// soap is taken at the start, so a cleaning that is cut short does not give it back.
TEST_F(WaiterTest, RoomsAreCleanedWithSoapAndTheMagicWandCutsACleaningShort) {
    RoomNode* first = rooms[0];
    RoomNode* second = rooms[1];
    first->MakeRoomDirty();
    second->MakeRoomDirty();

    // Without soap: the soap shelf pulses, the soap's picture, no cleaning.
    first->OnItemClick();
    ASSERT_TRUE(ArriveAt(first));
    EXPECT_EQ(thought->Key(), "Soap");
    EXPECT_EQ(services.effects.PulsedNames(), (std::vector<std::string>{"SoapShelf"}));
    EXPECT_EQ(first->GetRoomState(), RoomState::Dirty);
    // The waiter is held for a second by the puzzled look, which is waited out before it is sent
    // for soap.
    Run(1.0);

    // With soap: a full cleaning.
    soapShelf->OnItemClick();
    first->OnItemClick();
    towelShelf->OnItemClick();
    ASSERT_TRUE(ArriveAt(first));
    EXPECT_EQ(Hands(), "none|none") << "the soap is used up";
    EXPECT_EQ(first->GetRoomState(), RoomState::None);
    EXPECT_TRUE(waiter->IsWorking());
    EXPECT_EQ(Animation(), "Work");
    EXPECT_EQ(workTimer->calls.back(), "show:20:auto");
    EXPECT_TRUE(bubbles->IsPlaying());
    EXPECT_TRUE(services.calls.Has("PlayLoop:RoomCleaning"));
    // Pausing must stop the looped sound and running again must restart it, as the work itself is
    // not over. That makes two PlayLoop calls in all, and two StopLoop calls once the cleaning has
    // finished.
    world->SceneLocal<GameFlowEvents>().onGameStateChange.Invoke(GameState::Pause);
    EXPECT_TRUE(services.calls.Has("StopLoop:RoomCleaning")) << "the scrubbing falls silent while paused";
    world->SceneLocal<GameFlowEvents>().onGameStateChange.Invoke(GameState::Running);
    EXPECT_EQ(services.calls.Count("PlayLoop:RoomCleaning"), 2);
    Run(1.75);
    EXPECT_TRUE(StandsAt(first));
    ASSERT_TRUE(StepUntil([&] { return first->GetRoomState() == RoomState::Empty; }));
    EXPECT_FALSE(bubbles->IsPlaying());
    EXPECT_TRUE(services.calls.Has("PlayOneShot:RoomCleaned"));
    EXPECT_EQ(services.calls.Count("StopLoop:RoomCleaning"), 2);
    ASSERT_TRUE(ArriveAt(towelShelf));
    // Empties the hand that took the towel, so the next round starts with both hands free.
    waiter->RemoveLeftHandItem();

    // With the machine-speed booster the cleaning takes half as long and the timer shows its booster look.
    services.boosters.superMachine = true;
    services.calls.Clear();
    soapShelf->OnItemClick();
    second->OnItemClick();
    towelShelf->OnItemClick();
    ASSERT_TRUE(ArriveAt(second));
    // The 2 seconds are halved to 1, logged as 10, and the timer gets its booster look as well.
    EXPECT_EQ(workTimer->calls.back(), "show:10:auto:booster");
    EXPECT_EQ(second->GetRoomState(), RoomState::None);

    // The wand: every dirty room is cleaned at once, and the waiter stops scrubbing.
    Step(2);
    // The room being scrubbed is in state None and not Dirty, so both states have to be included
    // or that room would be left unfinished. The rooms are set clean first and the waiter is
    // stopped after that.
    for (RoomNode* room : rooms) {
        if (room->GetRoomState() == RoomState::Dirty || room->GetRoomState() == RoomState::None) room->CleanRoom();
    }
    waiter->StopRoomCleaning();
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_EQ(workTimer->calls.back(), "hide");
    EXPECT_FALSE(bubbles->IsPlaying());
    EXPECT_TRUE(services.calls.Has("StopLoop:RoomCleaning"));
    EXPECT_FALSE(waiter->GetNodeHelper<WaiterRoomNodeHandler>(NodeType::RoomNode)->isWorkingOnRoom);
    // Stopping the waiter must not put the room back to Dirty: the wand has already made it Empty.
    EXPECT_EQ(second->GetRoomState(), RoomState::Empty);
    const Vec2 before = Where();
    Step(2);
    EXPECT_NE(Where(), before) << "the next walk starts at the next frame";
    ASSERT_TRUE(ArriveAt(towelShelf));
    // The calls were cleared before this round, so the finishing sound of the first room's
    // cleaning cannot be mistaken for one from here.
    EXPECT_FALSE(services.calls.Has("PlayOneShot:RoomCleaned")) << "the cut-short cleaning never finishes";

    // The wand away from the rooms leaves other work alone.
    stove->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return waiter->IsWorking(); }));
    // The call is limited to room work. Ending any work at all would cut off the cooking and lose
    // the dish.
    waiter->StopRoomCleaning();
    EXPECT_TRUE(waiter->IsWorking());
}

// A hand can be emptied by throwing the item away, which raises an event and checks the trash
// constraint, or by a reset, which does neither. Both update the HUD and destroy the item.
TEST_F(WaiterTest, ThrowingAnItemAwayCountsButALevelResetDoesNot) {
    std::vector<CharacterType> discarded;
    world->SceneLocal<CharacterEvents>().onCharacterItemDiscard.RegisterEvent(
        Action<CharacterType>(this, "discards", [&](CharacterType type) { discarded.push_back(type); }));

    FillBothHands("Towel", "Coffee");
    Handle<GameObject> coffee(waiter->RightHand()->Owner());
    waiter->RemoveRightHandItem();
    EXPECT_EQ(discarded, (std::vector<CharacterType>{CharacterType::Waiter}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"CheckConstraints:NoTrash"}));
    EXPECT_EQ(Hud(), (std::vector<std::string>{"SetRightHandItem:none"}));
    EXPECT_EQ(Hands(), "Towel|none");
    EXPECT_EQ(Animation(), "IdleLeftHand") << "the idle pose follows the hands";
    Step(1);
    EXPECT_FALSE(coffee);

    // An empty hand has nothing to throw away.
    waiter->RemoveRightHandItem();
    // Emptying a hand that holds nothing must not raise the event or check the constraint, or the
    // player would be charged for trash that never existed.
    EXPECT_EQ(discarded.size(), 1u);
    EXPECT_EQ(services.calls.Count("CheckConstraints:NoTrash"), 1);

    // A level that forbids it is told; the item is gone either way.
    services.level.forbidden.insert(ConstraintIcon::NoTrash);
    waiter->RemoveLeftHandItem();
    // The constraint check reports the broken rule but does not stop the discard, so the hands are
    // empty and the event has been raised a second time.
    EXPECT_EQ(services.calls.calls.back(), "CheckConstraints:NoTrash:broken");
    EXPECT_EQ(discarded.size(), 2u);
    EXPECT_EQ(Hands(), "none|none");
    EXPECT_EQ(Animation(), "Idle");

    // A reset mid-walk takes both items away silently and puts the waiter back at its post.
    services.calls.Clear();
    FillBothHands("Soap", "Meat");
    Handle<GameObject> soap(waiter->LeftHand()->Owner());
    Handle<GameObject> meat(waiter->RightHand()->Owner());
    stove->OnItemClick();
    // Three frames put the waiter between stations, so the reset has to drop a walk as well as the
    // items.
    Step(3);
    characterManager->ResetCharacter();
    EXPECT_EQ(Hands(), "none|none");
    // FillBothHands cleared the HUD log, so these two entries come from the reset, which empties
    // the right hand before the left.
    EXPECT_EQ(Hud(), (std::vector<std::string>{"SetRightHandItem:none", "SetLeftHandItem:none"}));
    EXPECT_EQ(discarded.size(), 2u) << "not thrown away";
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(StandsAt(post));
    EXPECT_FALSE(waiter->HasPendingPath());
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::LeftHandSlot), "");
    Step(1);
    EXPECT_FALSE(soap);
    EXPECT_FALSE(meat);
}

// Work can be cut short by a reset, which sends the waiter back to its post, or by winning, which
// leaves it where it stands. Either way the timer, sound, bubbles and handler flag belonging to
// the work must be ended too, or they would go on without it.
TEST_F(WaiterTest, ResetDuringWorkAndWinningEndTheWorkCleanly) {
    rooms[0]->MakeRoomDirty();
    waiter->FillHand(MakeItem("Soap"));
    rooms[0]->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return waiter->IsWorking(); }));
    characterManager->ResetCharacter();
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_FALSE(bubbles->IsPlaying());
    EXPECT_EQ(workTimer->calls.back(), "hide");
    EXPECT_TRUE(services.calls.Has("StopLoop:RoomCleaning"));
    EXPECT_FALSE(waiter->GetNodeHelper<WaiterRoomNodeHandler>(NodeType::RoomNode)->isWorkingOnRoom);
    // Longer than the 2 seconds a cleaning takes, so a finish that was still waiting to run would
    // have played its sound by now.
    Run(3.0);
    EXPECT_FALSE(services.calls.Has("PlayOneShot:RoomCleaned"));
    EXPECT_TRUE(StandsAt(post));

    // Winning while cooking: the work stops, the list is dropped and the waiter cheers.
    stove->OnItemClick();
    towelShelf->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return waiter->IsWorking(); }));
    characterManager->OnLevelWin();
    EXPECT_FALSE(waiter->IsWorking());
    EXPECT_FALSE(waiter->GetNodeHelper<WaiterCookNodeHandler>(NodeType::CookNode)->isWorking);
    EXPECT_FALSE(waiter->HasPendingPath());
    EXPECT_EQ(Animation(), "Win");
    Run(1.25);
    EXPECT_EQ(Animation(), "Idle");
    // The towel shelf was next in the list. Standing at the stove after the cheer shows that the
    // walk was dropped and not just put off.
    EXPECT_TRUE(StandsAt(stove));
    EXPECT_EQ(Hands(), "none|none") << "no dish from a cut-short cooking";
}

// The booster is looked up when the game starts and not each time the speed is read. The doubled
// speed comes from originalSpeed, so a later start without the booster returns to the normal
// value.
TEST_F(WaiterTest, TheSpeedBoosterDoublesTheSpeedFromTheNextGameStartAndShowsTheTrail) {
    EXPECT_EQ(waiter->originalSpeed, kSpeed);
    services.boosters.superBoot = true;
    EXPECT_EQ(waiter->Speed(), kSpeed) << "not before the game starts";
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    EXPECT_EQ(waiter->Speed(), 2 * kSpeed);
    EXPECT_TRUE(trail->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(trailLine->startWidth, 24.0f);
    const Vec2 start = Where();
    towelShelf->OnItemClick();
    Step(2);
    // The tap itself moves the waiter once and the two frames move it twice more: 3 * 20 = 60. The
    // post and the hall are 200 apart on a straight line, so the distance equals the path walked.
    EXPECT_NEAR(Vec2::Distance(start, Where()), 60.0f, 0.01f) << "20 units a frame, the first one on the tap";

    services.boosters.superBoot = false;
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    EXPECT_EQ(waiter->Speed(), kSpeed);
    EXPECT_FALSE(trail->Owner()->ActiveSelf());
}

// The slots are children of the arms, so they follow the swing in position, but their rotation is
// set against the arm's so the picture does not tilt with it.
TEST_F(WaiterTest, HandSlotsFollowTheArmsSwingButStayUpright) {
    waiter->FillHand(MakeItem("Towel"));
    waiter->FillHand(MakeItem("Coffee"));
    GameObject* left = rig->SlotObject(WaiterCharacterController::LeftHandSlot);
    GameObject* right = rig->SlotObject(WaiterCharacterController::RightHandSlot);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Parent(), rig->armLeft.Get());
    EXPECT_EQ(right->Parent(), rig->armRight.Get());
    EXPECT_EQ(left->GetComponent<SpriteRenderer>()->image, "art/items/towel.svg");
    EXPECT_EQ(left->GetComponent<SpriteRenderer>()->size, Vec2(rig->itemSize, rig->itemSize));

    towelShelf->OnItemClick();
    // A few frames into the walk the arm is turned away from rest. At a rotation of zero the
    // checks on the hand's position and on the upright item would prove little.
    Step(3);
    EXPECT_EQ(rig->CurrentMotion(), RigMotion::Walk);
    const Vec2 shoulder = rig->armLeft->WorldPosition();
    const Vec2 hand = left->WorldPosition();
    // An arm's origin is at the shoulder and the slot hangs 36 units from it. Turning the arm must
    // leave that distance unchanged.
    EXPECT_NEAR(Vec2::Distance(shoulder, hand), 36.0f, 0.01f) << "at the end of the arm";
    EXPECT_NE(rig->armLeft->transform.localRotation, 0.0f) << "mid-swing";
    EXPECT_NEAR(left->WorldRotation(), rig->Owner()->WorldRotation(), 0.01f) << "the item stays upright";
    EXPECT_GT(std::abs(hand.x - (shoulder.x)), 1.0f) << "the hand swings away from under the shoulder";

    // An item without a picture empties the slot instead of leaving the last one.
    waiter->RemoveLeftHandItem();
    BaseItem* blank = MakeItem("Blank");
    blank->itemSprite.clear();
    waiter->FillHand(blank);
    EXPECT_EQ(rig->SlotPicture(WaiterCharacterController::LeftHandSlot), "");
    // A slot without a picture is switched off, so the towel that was there before cannot stay
    // visible.
    EXPECT_FALSE(left->ActiveSelf());

    // A guest's served item goes to its right hand, at the guest's own scale factor.
    rig->SetSlotItem("Item", MakeItem("Burger"), 0.5f);
    GameObject* served = rig->SlotObject("Item");
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->Parent(), rig->armRight.Get());
    EXPECT_EQ(rig->SlotPicture("Item"), "art/items/burger.svg");
    // The factor scales the rig's itemSize on both axes, so 0.5 draws the item at half the size
    // the waiter's items have.
    EXPECT_EQ(served->GetComponent<SpriteRenderer>()->size, Vec2(rig->itemSize * 0.5f, rig->itemSize * 0.5f));
    // Passing null clears the slot; its object is kept but switched off.
    rig->SetSlotItem("Item", nullptr, 0.5f);
    EXPECT_FALSE(served->ActiveSelf());
}

// Checks the waiter from the data files and not one built in code, so a missing part or an unset
// field in the template shows up here. It uses its own world and managers, without the fixture's
// floor.
TEST(WaiterTemplate, TheShippedWaiterServesEveryStationKind) {
    RegisterAllComponents();
    // Declared before the world, so the services are destroyed after it and are still there while
    // the world's objects are taken down.
    FloorServices services;
    World world{BELLHOP_TEST_DATA_DIR};
    services.Register(world);
    AddFloorManagers(world);
    GameObject* object = world.Instantiate("Characters/Waiter");
    ASSERT_NE(object, nullptr);
    world.Step(1.0 / 60);
    auto* waiter = object->GetComponent<WaiterCharacterController>();
    ASSERT_NE(waiter, nullptr);
    for (NodeType kind : {NodeType::BaseNode, NodeType::RoomNode, NodeType::SuppliesNode, NodeType::DispenserNode,
                          NodeType::CookNode, NodeType::OrderDeliveryNode}) {
        // The kind is printed on failure, which tells which handler the template lacks without
        // running the loop in a debugger.
        EXPECT_NE(waiter->GetHandler(kind), nullptr) << EnumName(kind);
    }
    EXPECT_NE(waiter->GetNodeHelper<WaiterRoomNodeHandler>(NodeType::RoomNode), nullptr);
    EXPECT_FALSE(waiter->GetNodeHelper<WaiterRoomNodeHandler>(NodeType::RoomNode)->roomCleaningStart.empty());
    EXPECT_GT(waiter->maxPathSize, 1);
    // With no booster in play the stored original speed must equal the current one; a difference
    // would make a boosted speed double the wrong number.
    EXPECT_EQ(waiter->originalSpeed, waiter->speed);
    EXPECT_NE(waiter->GetWaiterAnimationController(), nullptr);
    EXPECT_NE(waiter->imaginePopup.Get(), nullptr);
    EXPECT_NE(waiter->WorkTimer(), nullptr);
    EXPECT_NE(waiter->cleaningBubbles.Get(), nullptr);
    WaiterAnimationController* driver = waiter->GetWaiterAnimationController();
    EXPECT_TRUE(driver->bothHandIdleAnimation.IsSet());
    EXPECT_TRUE(driver->cleanAnimation.IsSet());
    EXPECT_NE(driver->characterTrail.Get(), nullptr);
    LayeredCharacterRig* rig = driver->Rig();
    ASSERT_NE(rig, nullptr);
    auto* item = world.CreateObject("Towel")->AddComponent<BaseItem>();
    item->itemId = "Towel";
    item->itemSprite = "art/items/towel.svg";
    // Filling the left hand must use the slot found under the left arm and switch it on, which
    // ties the template's rig to the name the controller uses for that hand.
    waiter->FillHand(item);
    GameObject* slot = rig->SlotObject(WaiterCharacterController::LeftHandSlot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Parent(), rig->armLeft.Get()) << "the authored slot at the left hand";
    EXPECT_TRUE(slot->ActiveSelf());
}

}  // namespace
}  // namespace bellhop::test
