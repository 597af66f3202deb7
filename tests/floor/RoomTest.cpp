/*
 * Checks hotel rooms from the offer of a free room through check-in, orders, dirt and cleaning
 * back to empty, and the upgrade templates that give rooms their look and numbers. The fixture
 * writes the hotel data, links a hall to a desk and four rooms, then adds a waiter and a
 * RoomManager. Tests drive rooms by taps or by setting their state, and read the outcome from the
 * rooms, the shared calls log and the desk's own log. A room needs InitNode before its template's
 * door, frame and arrow can be used.
 */
#include <memory>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "core/Constant.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerRoomNodeHandler.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "floor/upgrades/RoomUpgrade.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/FakeFloor.h"
#include "support/FakeStations.h"
#include "support/ShippedData.h"

namespace bellhop::test {
namespace {

using nlohmann::json;

// Builds one upgrade level with an entry for each pair, keyed by its kind, so a kind given twice
// keeps the last value. Each level gets the same yellowCost of 4 and redCost of 8.
json Level(const char* label, std::initializer_list<std::pair<const char*, float>> values) {
    json upgradeValues = json::object();
    for (const auto& [kind, value] : values) upgradeValues[kind] = {{"lable", kind}, {"value", value}};
    return {{"lable", label}, {"yellowCost", 4}, {"redCost", 8}, {"upgradeValues", upgradeValues}};
}

// Two room lines (plain rooms and suites) and the soap line that times cleaning.
json RoomHotel() {
    // Levels of a line are listed in order, so level 1 of Room is its second entry and pays 12 for
    // a check-in where level 0 pays 10. Plain has no entry under currentUpgrade; the test that
    // uses it gets the template of level 0.
    return {{"hotelName", kHotel},
            {"mapName", "Test-Map"},
            {"levels", json::array({{{"levelType", "Coin"}, {"targetValue", 50}, {"levelTimeInSeconds", 90}}})},
            {"upgradeConfig",
             {{"upgrades",
               {{"Room",
                 {Level("Room 0", {{"CheckInCost", 10}, {"BonusPatience", 5}}),
                  Level("Room 1", {{"CheckInCost", 12}, {"BonusPatience", 8}})}},
                {"Suite", {Level("Suite 0", {{"CheckInCost", 20}})}},
                {"Plain", {Level("Plain 0", {{"CheckInCost", 8}})}},
                {"Soap", {Level("Soap 0", {{"CompletionTime", 6}}), Level("Soap 1", {{"CompletionTime", 4}})}}}},
              {"currentUpgrade", {{"Room", 0}, {"Suite", 0}, {"Soap", 0}}}}}};
}

json Sprite(const char* name, const char* image) {
    return {{"name", name}, {"components", json::array({{{"type", "SpriteRenderer"}, {"image", image}}})}};
}

// An animator with one looping state. Tests tell that an animation was started by CurrentState
// being "PlayingAnimation".
json Playing(const char* name) {
    return {{"name", name},
            {"components",
             json::array({{{"type", "Animator"}, {"states", {{{"name", "PlayingAnimation"}, {"loop", true}}}}}})}};
}

// A room template the way the hotel floors author them.
json RoomTemplate(const std::string& name, const char* type, int extraCoin) {
    // References are paths from the template's own root, so they must begin with the name of that
    // object: in Room-0 the door is "Room-0/Door".
    const std::string at = name + "/";
    json door = Sprite("Door", "art/stations/room_door_closed.svg");
    // Sprite makes no children, so the door gets its tick here, before it is copied into the
    // template's list.
    door["children"] = json::array({{{"name", "Tick"}}});
    return {{"name", name},
            {"components",
             json::array({{{"type", "RoomUpgrade"},
                           {"itemUpgradeName", "Soap"},
                           {"doorObject", at + "Door"},
                           {"doorSelection", at + "Highlight"},
                           {"doorArrow", at + "Arrow"},
                           {"trashSigh", at + "Trash"},
                           {"bonusCustomerPatience", {20, 10, 10}},
                           {"extraCoin", extraCoin},
                           {"roomNoPosition", {-25, 67}},
                           {"roomType", type},
                           {"sleepAnimation", {{"kind", "NodeAnimatorAnimation"}, {"animator", at + "Zzz"}}},
                           {"cleanAnimation", {{"kind", "NodeAnimatorAnimation"}, {"animator", at + "Sparkle"}}}}})},
            {"children",
             json::array(
                 {Sprite("Room Inside", "art/stations/room_bed.svg"),
                  Sprite("Frame", "art/stations/room_door_open.svg"), door,
                  Sprite("Highlight", "art/stations/highlight_frame.svg"), Sprite("Arrow", "art/icons/arrow_right.svg"),
                  Sprite("Trash", "art/stations/room_dirty_overlay.svg"), Playing("Zzz"), Playing("Sparkle")})}};
}

class RoomTest : public FloorFixture {
protected:
    // Builds in order of dependence: data, world and fakes, stations, the registry over them, then
    // the characters and the manager. Init and reset come last, when everything the rooms may ask
    // for is in place.
    void SetUp() override {
        FloorFixture::SetUp();
        data.Write(HotelDataConfig::ResourcePath(kHotel), RoomHotel().dump());
        data.Write("Test-Hotel/Stations/Room/Room-0", RoomTemplate("Room-0", "RoomA", 5).dump());
        data.Write("Test-Hotel/Stations/Room/Room-1", RoomTemplate("Room-1", "RoomC", 6).dump());
        data.Write("Test-Hotel/Stations/Suite/Suite-0", RoomTemplate("Suite-0", "RoomB", 3).dump());
        // The soap as the first hotel ships it.
        for (const char* level : {"Soap-0", "Soap-1"}) {
            // Inside this loop the name level is the template's name and hides the fixture's
            // FakeLevelManager.
            data.Write(std::string("Test-Hotel/Stations/Soap/") + level,
                       ShippedJson(std::string("Hotel-1/Stations/Soap/") + level).dump());
        }
        OpenWorld();
        // Register needs the world, so both fakes come after OpenWorld, and they are in place
        // before the rooms are initialised.
        level.Register(*world);
        customers.Register(*world);

        hall = MakeNode("Hall", {0, 0}, 1);
        desk = MakeNode<FakeGuestLine>("Desk", {-200, 0}, 5);
        LinkBoth(hall, desk);
        // Rooms get ids 11 to 14 and stand at x = -150, -50, 50 and 150. The first three follow
        // the Room line and 14 follows Suite, so 14 differs in price, type and patience.
        for (int i = 0; i < 4; ++i) {
            RoomNode* room = MakeNode<RoomNode>("Room" + std::to_string(11 + i), {-150.0f + 100.0f * i, 200}, 11 + i);
            room->upgradeName = i < 3 ? "Room" : "Suite";
            // This order and the next differ, so a guest drawn inside the room, at 1, can be told
            // from one drawn at the station's own order of 4.
            room->renderingOrder = 4;
            room->roomInsideRenderOrder = 1;
            // The number belongs to the station and not to the template, which supplies just a
            // position for it, so it outlives a change of template.
            GameObject* label = world->CreateObject("Number", room->Owner());
            room->roomNo.Reset(label);
            LinkBoth(hall, room);
            rooms.push_back(room);
        }
        std::vector<BaseNode*> all{hall, desk};
        all.insert(all.end(), rooms.begin(), rooms.end());
        registry = MakeRegistry(all);
        // The desk that serves a check-in when the offer named none.
        customers.receptionEnter = desk;

        GameObject* characters = world->CreateObject("CharacterManager");
        characters->AddComponent<CharacterManager>();
        GameObject* waiterObject = world->CreateObject("Waiter");
        waiter = waiterObject->AddComponent<CharacterController>();
        waiter->characterType = CharacterType::Waiter;
        waiter->speed = 100.0f;
        waiter->SetInitialNode(hall);
        characters->GetComponent<CharacterManager>()->SetWaiterCharacterController(waiter);
        roomManager = world->CreateObject("RoomManager")->AddComponent<RoomManager>();

        // Init gives each room the template of its current level; after the reset the rooms are
        // empty, with no frame, arrow, door or dirt showing, which is where each test starts.
        registry->InitAllNodes();
        registry->ResetAllNodes();
        Run(kFrame);
    }

    // The id must be 11 to 14, as it is turned straight into an index: 13 gives rooms[2]. Rooms
    // that a test makes itself, such as 30 or 40, are not in this list.
    RoomNode* Room(int id) const { return rooms[static_cast<size_t>(id - 11)]; }

    // Starts a guest at the desk. A test that wants a check-in also sets desk->waiting itself. The
    // id shows up in the logs, in the object's name as "Guest7" and in desk entries such as
    // "dequeue:7:stepUp".
    CustomerCharacterController* AddGuest(int id, RoomType wanted = RoomType::None) {
        GameObject* object = world->CreateObject("Guest" + std::to_string(id));
        object->AddComponent<SortingGroup>();
        auto* guest = object->AddComponent<CustomerCharacterController>();
        // The guest owns its handlers. This one is put in before Init, so it is there by the time
        // the guest reaches a room.
        guest->nodeHandlers[NodeType::RoomNode] = std::make_unique<CustomerRoomNodeHandler>();
        CustomerConfig config;
        config.roomType = wanted;
        config.roomStayInSeconds = 60;
        guest->Init(desk, config, id, 200.0f);
        Run(kFrame);
        return guest;
    }

    // A room without a frame counts as not shown. FrameColour has no such test and needs a room
    // that has a frame.
    static bool FrameShown(const RoomNode* room) {
        const SpriteRenderer* frame = room->doorSelectionObject.Get();
        return frame != nullptr && frame->Owner()->ActiveSelf();
    }
    static Color FrameColour(const RoomNode* room) { return room->doorSelectionObject->color; }
    // False for an empty handle as well as for a hidden object, so a false result does not prove
    // that the object exists.
    static bool Shown(const Handle<GameObject>& object) { return object && object->ActiveSelf(); }

    // What the level and the arrival manager are told, in the fixture's log.
    FakeLevelManager level{&calls};
    // Keeps a pointer to the base fixture's log, which is constructed before this member and
    // destroyed after it.
    FakeCustomerManager customers{&calls};
    BaseNode* hall = nullptr;
    FakeGuestLine* desk = nullptr;  // the check-in desk's line as the rooms see it
    // Filled in id order, which Room relies on.
    std::vector<RoomNode*> rooms;
    PathManager* registry = nullptr;
    CharacterController* waiter = nullptr;
    RoomManager* roomManager = nullptr;
};

TEST_F(RoomTest, RoomsAreOfferedGreenWhenFreeAndRedWhenTakenUntilATapChecksTheGuestIn) {
    ASSERT_EQ(roomManager->RoomNodes().size(), 4u) << "every room of the registry, in its order";
    for (RoomNode* room : rooms) {
        EXPECT_EQ(room->GetRoomState(), RoomState::Empty);
        EXPECT_FALSE(FrameShown(room));
        EXPECT_FALSE(Shown(room->doorArrowObject));
        EXPECT_FALSE(Shown(room->door));
        EXPECT_FALSE(Shown(room->dirtyRoomObject));
    }
    // Three rooms are made unavailable in three ways: 12 has a guest, 13 is dirty and 14 has a
    // demand. Just 11 stays free. One guest can stand in for both occupied rooms, since each room
    // keeps its own customer and state.
    CustomerCharacterController* sleeper = AddGuest(1);
    sleeper->SetRoomDirectly(Room(12));
    Room(13)->MakeRoomDirty();
    Room(14)->SetCustomer(sleeper);
    Room(14)->SetRoomState(RoomState::Demand);
    EXPECT_TRUE(Shown(Room(12)->door)) << "the door closes behind a guest";
    EXPECT_TRUE(Shown(Room(13)->dirtyRoomObject));

    CustomerCharacterController* guest = AddGuest(7);
    desk->waiting = {guest};
    // Drops the entries logged while the scene was prepared, so later comparisons see just what
    // follows.
    calls.Clear();
    ASSERT_TRUE(roomManager->IsAnyRoomEmpty());
    roomManager->HighlightAvailableRooms(desk);
    EXPECT_TRUE(roomManager->IsHighlightingRooms());
    EXPECT_TRUE(FrameShown(Room(11)));
    EXPECT_EQ(FrameColour(Room(11)), Constant::roomGreenColor);
    EXPECT_TRUE(Shown(Room(11)->doorArrowObject));
    for (int id : {12, 13, 14}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(FrameShown(Room(id)));
        EXPECT_EQ(FrameColour(Room(id)), Constant::roomRedColor);
        EXPECT_FALSE(Shown(Room(id)->doorArrowObject));
    }

    Room(12)->OnItemClick();  // taken: a red room does nothing
    EXPECT_TRUE(roomManager->IsHighlightingRooms());
    EXPECT_TRUE(desk->calls.empty());
    EXPECT_FALSE(waiter->HasPendingPath());

    Room(13)->OnItemClick();  // dirty: the waiter goes to clean it, once however often it is tapped
    Room(13)->OnItemClick();
    EXPECT_TRUE(waiter->IsNodeAssign(13));
    EXPECT_EQ(waiter->path.size(), 1u);
    EXPECT_TRUE(roomManager->IsHighlightingRooms());

    calls.Clear();
    roomManager->ShowCleanRoomIndicators();
    // Room 13 alone is pointed out: 11 is free and the other two are occupied, not dirty.
    EXPECT_EQ(calls.Only({"ShowGreenIndicator"}), (std::vector<std::string>{"ShowGreenIndicator:Room13"}));

    // Called directly, without the waiter arriving, so the turn from red to green comes from
    // CleanRoom while the offer is still on.
    Room(13)->CleanRoom();  // cleaned while rooms are offered: selectable at once
    EXPECT_EQ(FrameColour(Room(13)), Constant::roomGreenColor);
    EXPECT_TRUE(Shown(Room(13)->doorArrowObject));

    calls.Clear();
    // The offer is on and the room is free, so this tap ends the offer for all four rooms, takes
    // guest 7 out of the desk's line, pays, and gives the room to the guest.
    Room(11)->OnItemClick();
    EXPECT_FALSE(roomManager->IsHighlightingRooms());
    for (RoomNode* room : rooms) {
        EXPECT_FALSE(FrameShown(room));
        EXPECT_FALSE(Shown(room->doorArrowObject));
    }
    // The desk keeps a log of its own, apart from calls, so the order between desk entries and
    // level entries is not tested here.
    EXPECT_EQ(desk->calls, (std::vector<std::string>{"dequeue:7:stepUp", "served:7", "passTurn"}));
    // Thanks, the plain room's price (no type asked for), then the room is taken.
    EXPECT_EQ(calls.Only({"ShowThankYouMessage", "OnConstraintValueChange"}),
              (std::vector<std::string>{"ShowThankYouMessage:Guest7", "OnConstraintValueChange:Coin:10",
                                        "OnConstraintValueChange:Like:1", "OnConstraintValueChange:Room:1"}));
    EXPECT_EQ(guest->AssignRoomNode(), Room(11));
    EXPECT_EQ(Room(11)->CurrentCustomer(), guest);
    EXPECT_EQ(Room(11)->GetRoomState(), RoomState::Full);
    EXPECT_TRUE(Shown(Room(11)->door));

    // Runs frame by frame until the guest has walked from the desk to the room. The limit of 40
    // frames makes a guest that never arrives fail the test instead of looping for ever.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 40 && guest->CurrentNode() != Room(11); ++i) Run(kFrame);
        return guest->CurrentNode() == Room(11);
    }());
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::INROOM);
    EXPECT_EQ(guest->RenderOrder(), 1) << "drawn inside the room";

    desk->calls.clear();
    Room(13)->OnItemClick();  // free, but nobody is being offered a room
    EXPECT_TRUE(desk->calls.empty());
    EXPECT_EQ(Room(13)->GetRoomState(), RoomState::Empty);
}

TEST_F(RoomTest, CheckInPaysThePriceOfThePatienceStageAndTheBonusOnlyForTheAskedType) {
    // The text in what labels a failing case, and goals holds the coin and room type entries
    // expected, in call order.
    struct Case {
        const char* what;
        RoomType wanted;
        int room;
        TimerState stage;
        std::vector<std::string> goals;
    };
    // The price is the level's CheckInCost, plus the template's extraCoin if the room has the
    // asked type, less yellowCost in yellow. A suite asked and given pays 20 + 3 = 23, and 23 - 4
    // = 19 in yellow. A plain room asked and given pays 10 + 5 = 15, but 10 if a suite was asked.
    // Without an asked type there is no bonus, so the suite pays 20.
    const std::vector<Case> cases = {
        {"suite asked, suite given", RoomType::RoomB, 14, TimerState::Green, {"Coin:23", "RoomType:1"}},
        {"suite asked, plain room given", RoomType::RoomB, 11, TimerState::Green, {"Coin:10"}},
        {"plain room asked and given", RoomType::RoomA, 12, TimerState::Green, {"Coin:15", "RoomType:1"}},
        {"no type asked", RoomType::None, 14, TimerState::Green, {"Coin:20"}},
        {"waited into yellow", RoomType::RoomB, 14, TimerState::Yellow, {"Coin:19", "RoomType:1"}},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the rooms of the case before. Room 14 serves three cases, and a taken room ignores
        // the tap.
        registry->ResetAllNodes();
        CustomerCharacterController* guest = AddGuest(++id, c.wanted);
        // No frame runs between this line and the tap, so the guest's own timer cannot move the
        // stage before the price is worked out.
        guest->timerState = c.stage;
        desk->waiting = {guest};
        roomManager->HighlightAvailableRooms(desk);
        calls.Clear();
        Room(c.room)->OnItemClick();
        std::vector<std::string> paid;
        for (const std::string& call : calls.Only({"OnConstraintValueChange"})) {
            // Cuts off the call's name: "OnConstraintValueChange:Coin:23" becomes "Coin:23".
            const std::string goal = call.substr(std::string("OnConstraintValueChange:").size());
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test. The "Like:" and "Room:" goals that a check-in also reports are left out; the
            // colon keeps "Room:1" apart from "RoomType:1".
            if (goal.rfind("Coin:", 0) == 0 || goal.rfind("RoomType:", 0) == 0) paid.push_back(goal);
        }
        EXPECT_EQ(paid, c.goals);
        EXPECT_EQ(Room(c.room)->CurrentCustomer(), guest);
    }
}

TEST_F(RoomTest, WithoutAnOfferingDeskTheCheckInTakesTheArrivalManagersDeskAndNeedsAGuest) {
    // No desk is passed, so the check-in has to use customers.receptionEnter, which the fixture
    // points at the same desk.
    roomManager->HighlightAvailableRooms();
    Room(12)->OnItemClick();  // nobody waiting
    // The tap ends the offer even though nobody was waiting, so the rooms must be offered again
    // before a guest can be checked in.
    EXPECT_FALSE(roomManager->IsHighlightingRooms());
    EXPECT_EQ(Room(12)->GetRoomState(), RoomState::Empty);

    CustomerCharacterController* guest = AddGuest(3);
    desk->waiting = {guest};
    roomManager->HighlightEmptyRooms();
    Room(12)->OnItemClick();
    EXPECT_EQ(Room(12)->CurrentCustomer(), guest);
    EXPECT_EQ(desk->calls, (std::vector<std::string>{"dequeue:3:stepUp", "served:3", "passTurn"}));
}

TEST_F(RoomTest, ARoomDemandsTheOrderThenSoapAndIsCleanedBackToEmpty) {
    RoomNode* room = Room(12);
    CustomerCharacterController* guest = AddGuest(1);
    // The room is filled by hand, so there is no offer, payment or walk in this test.
    room->SetCustomer(guest);
    room->SetRoomState(RoomState::Full);
    EXPECT_TRUE(room->DemandItem().empty());
    room->OnItemClick();
    EXPECT_FALSE(waiter->HasPendingPath()) << "a guest asking for nothing needs no waiter";

    int served = 0;
    // The action runs inside ContainsRequiredItem when the right item is brought. It clears the
    // demand, and the same coffee is then refused a second time.
    room->SetCustomerOrderDemand("Coffee", [&](BaseItem* item) {
        EXPECT_EQ(item->ItemId(), "Coffee");
        ++served;
        room->ClearDemand();
    });
    EXPECT_EQ(room->GetRoomState(), RoomState::Demand);
    EXPECT_EQ(room->DemandItem(), "Coffee");
    EXPECT_FALSE(Shown(room->door)) << "the guest shows at its door while it asks";
    room->OnItemClick();
    room->OnItemClick();
    // A dirty room differs: two taps on one gave the waiter a single walk in the test of the
    // offer.
    EXPECT_EQ(waiter->path.size(), 2u) << "each tap on a demanding room is one more walk";

    // Makes an item with nothing but its id set, as the room compares that id with its demand.
    auto item = [&](const char* itemId) {
        BaseItem* made = world->CreateObject(itemId)->AddComponent<BaseItem>();
        made->itemId = itemId;
        return made;
    };
    BaseItem* coffee = item("Coffee");
    BaseItem* juice = item("Juice");
    BaseItem* soap = item("Soap");
    // More than a query: on a match it also runs the order's action before it returns true. Null
    // and a wrong item return false and leave the order open, so coffee still matches afterwards.
    EXPECT_FALSE(room->ContainsRequiredItem(nullptr));
    EXPECT_FALSE(room->ContainsRequiredItem(juice));
    EXPECT_EQ(served, 0);
    EXPECT_TRUE(room->ContainsRequiredItem(coffee));
    EXPECT_EQ(served, 1);
    EXPECT_FALSE(room->ContainsRequiredItem(coffee)) << "served once";

    // Dirt puts soap in place of any order. Coffee is refused from now on, and soap matches
    // without running the old coffee action, so served stays at 1.
    room->MakeRoomDirty();
    EXPECT_EQ(room->GetRoomState(), RoomState::Dirty);
    EXPECT_EQ(room->DemandItem(), "Soap");
    EXPECT_TRUE(Shown(room->dirtyRoomObject));
    EXPECT_FALSE(Shown(room->door));
    EXPECT_FALSE(room->ContainsRequiredItem(coffee));
    EXPECT_TRUE(room->ContainsRequiredItem(soap)) << "soap cleans, with no action to run";
    EXPECT_EQ(served, 1);

    // The template hangs below the station under its own name, so its parts are found through
    // "Room-0/".
    auto* sparkle = room->Owner()->Find("Room-0/Sparkle")->GetComponent<Animator>();
    EXPECT_TRUE(sparkle->CurrentState().empty());
    // The dirt stays visible during this state until CleanRoom hides it, empties the demand and
    // starts the sparkle.
    room->SetRoomState(RoomState::None);  // the waiter at work
    EXPECT_TRUE(Shown(room->dirtyRoomObject)) << "None leaves the look alone";
    room->CleanRoom();
    EXPECT_EQ(room->GetRoomState(), RoomState::Empty);
    EXPECT_TRUE(room->DemandItem().empty());
    EXPECT_FALSE(room->ContainsRequiredItem(soap)) << "a clean room wants no soap";
    EXPECT_FALSE(Shown(room->dirtyRoomObject));
    EXPECT_EQ(sparkle->CurrentState(), "PlayingAnimation");

    auto* zzz = room->Owner()->Find("Room-0/Zzz")->GetComponent<Animator>();
    room->ToggleSleepAnimation(true);
    EXPECT_TRUE(zzz->Enabled());
    EXPECT_EQ(zzz->CurrentState(), "PlayingAnimation");
    registry->ResetAllNodes();
    EXPECT_FALSE(zzz->Enabled()) << "a level reset wakes every room";
}

TEST_F(RoomTest, TheMagicWandCleansDirtyAndCleaningRoomsButNeverAnOccupiedOne) {
    CustomerCharacterController* guest = AddGuest(1);
    Room(11)->MakeRoomDirty();
    Room(12)->MakeRoomDirty();
    // None is used both for a room being cleaned and for a guest giving thanks. The customer tells
    // them apart: 12 has none and is cleaned, while 13 has one and is left as it is.
    Room(12)->SetRoomState(RoomState::None);  // the waiter is cleaning it
    Room(13)->SetCustomer(guest);
    Room(13)->SetRoomState(RoomState::None);  // the guest is thanking for its order
    Room(14)->SetCustomer(guest);
    // The action may be empty here because no item is brought to this room in the test.
    Room(14)->SetCustomerOrderDemand("Coffee", {});

    roomManager->CleanAllDirtyRooms();
    EXPECT_EQ(Room(11)->GetRoomState(), RoomState::Empty);
    EXPECT_EQ(Room(12)->GetRoomState(), RoomState::Empty);
    EXPECT_TRUE(Room(12)->DemandItem().empty());
    EXPECT_EQ(Room(13)->GetRoomState(), RoomState::None) << "an occupied room is never emptied";
    EXPECT_EQ(Room(13)->CurrentCustomer(), guest);
    EXPECT_EQ(Room(14)->GetRoomState(), RoomState::Demand);
    EXPECT_EQ(Room(14)->DemandItem(), "Coffee");

    // Unlike the wand, this does not spare occupied rooms: 13 and 14 turn dirty too, and the
    // coffee order in 14 gives way to soap.
    roomManager->MakeAllRoomDirty();
    for (RoomNode* room : rooms) {
        EXPECT_EQ(room->GetRoomState(), RoomState::Dirty);
        EXPECT_EQ(room->DemandItem(), "Soap");
    }
    EXPECT_FALSE(roomManager->IsAnyRoomEmpty());
}

TEST_F(RoomTest, TheUpgradeWritesItsLevelIntoTheRoomAndTheSoapLineSetsTheCleaningTime) {
    RoomNode* room = Room(11);
    // The room's handle does not have the type RoomUpgrade, so the cast also proves that the
    // template brought the room's kind of upgrade.
    auto* upgrade = dynamic_cast<RoomUpgrade*>(room->upgrade.Get());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->room.Get(), room);
    GameObject* root = upgrade->Owner();
    EXPECT_EQ(room->door.Get(), root->Find("Door"));
    EXPECT_EQ(room->doorSelectionObject->Owner(), root->Find("Highlight"));
    EXPECT_EQ(room->doorArrowObject.Get(), root->Find("Arrow"));
    EXPECT_EQ(room->dirtyRoomObject.Get(), root->Find("Trash"));
    EXPECT_FALSE(root->Find("Highlight")->ActiveSelf());
    EXPECT_FALSE(root->Find("Arrow")->ActiveSelf());
    EXPECT_EQ(room->roomNo->transform.localPosition, Vec2(-25, 67)) << "on the door's number plate";
    // BonusPatience of Room level 0 is added to the first value alone: 20 + 5 = 25, and the other
    // two stay at 10.
    EXPECT_EQ(room->BonusCustomerPatienceInSeconds(), IntVector3(25, 10, 10)) << "the level's bonus on green";
    EXPECT_EQ(room->ExtraCoin(), 5);
    EXPECT_EQ(room->GetRoomType(), RoomType::RoomA);
    // The time comes from CompletionTime of the line named in the template's itemUpgradeName, here
    // Soap at level 0, and not from the room's own line.
    EXPECT_FLOAT_EQ(room->RoomCleanTime(), 6.0f);
    EXPECT_EQ(Room(14)->GetRoomType(), RoomType::RoomB);
    EXPECT_EQ(Room(14)->BonusCustomerPatienceInSeconds(), IntVector3(20, 10, 10)) << "no bonus at this level";

    // InitNode reads the levels again each time it is called. Just the soap has moved, so the same
    // template object stays and the time falls from 6 to 4.
    SetLevel("Soap", 1);
    room->InitNode();
    EXPECT_EQ(room->upgrade.Get(), upgrade) << "the room's own line did not change";
    EXPECT_FLOAT_EQ(room->RoomCleanTime(), 4.0f) << "better soap cleans faster";

    // Raising the room's own line replaces the template: Room-1 comes in with its own type and
    // extra coin.
    SetLevel("Room", 1);
    room->InitNode();
    auto* raised = dynamic_cast<RoomUpgrade*>(room->upgrade.Get());
    ASSERT_NE(raised, nullptr);
    EXPECT_NE(raised, upgrade);
    // After this frame upgrade and root point to a removed template and must not be used. The
    // comparison of raised with upgrade therefore stands before it.
    Run(kFrame);  // the old template goes at the end of the frame
    EXPECT_EQ(room->door.Get(), raised->Owner()->Find("Door"));
    EXPECT_EQ(room->GetRoomType(), RoomType::RoomC);
    EXPECT_EQ(room->ExtraCoin(), 6);
    // The template's 20 plus the 8 of level 1. The bonus of 5 from level 0 is not carried over.
    EXPECT_EQ(room->BonusCustomerPatienceInSeconds(), IntVector3(28, 10, 10));
    EXPECT_FLOAT_EQ(room->RoomCleanTime(), 4.0f);
    room->ToggleSleepAnimation(true);
    EXPECT_EQ(raised->Owner()->Find("Zzz")->GetComponent<Animator>()->CurrentState(), "PlayingAnimation")
        << "the new level's animations";

    // The given order goes to the highlight, and the parts next to it step down from there: 10 - 1
    // = 9 for the frame and 10 - 2 = 8 for the door. The dirt and the room's inside stay far
    // below, at 1 and 0.
    raised->SetRenderingOrder(10);
    GameObject* layout = raised->Owner();
    auto order = [&](const char* child) { return layout->Find(child)->GetComponent<SpriteRenderer>()->sortingOrder; };
    EXPECT_EQ(order("Highlight"), 10);
    EXPECT_EQ(order("Frame"), 9);
    EXPECT_EQ(order("Door"), 8);
    // The template gives Tick no components, so this group was added by the upgrade. It lifts the
    // tick to 10, above the door's 8.
    ASSERT_NE(layout->Find("Door/Tick")->GetComponent<SortingGroup>(), nullptr);
    EXPECT_EQ(layout->Find("Door/Tick")->GetComponent<SortingGroup>()->sortingOrder, 10);
    EXPECT_EQ(order("Trash"), 1);
    EXPECT_EQ(order("Room Inside"), 0);
}

TEST_F(RoomTest, ATemplateWithoutTheRoomsLookKeepsWhatTheStationDraws) {
    // This template has no door, frame, arrow, dirt, number position or room type. It can be
    // written after the world was opened, because it is first needed by InitNode below.
    data.Write("Test-Hotel/Stations/Plain/Plain-0",
               json{{"name", "Plain-0"},
                    {"components", json::array({{{"type", "RoomUpgrade"},
                                                 {"itemUpgradeName", "Soap"},
                                                 {"bonusCustomerPatience", {15, 5, 5}},
                                                 {"extraCoin", 2}}})}}
                   .dump());
    // The registry was made without this room, so its InitAllNodes did not reach it and the test
    // calls InitNode itself.
    RoomNode* room = MakeNode<RoomNode>("Own", {600, 0}, 40);
    room->upgradeName = "Plain";
    room->roomType = RoomType::RoomB;  // one line serves rooms of several types
    // The station gets its own parts before InitNode, so an upgrade that emptied the handles it
    // has no replacement for would be noticed.
    auto child = [&](const char* name) { return world->CreateObject(name, room->Owner()); };
    room->door.Reset(child("Door"));
    room->dirtyRoomObject.Reset(child("Sign"));
    room->doorArrowObject.Reset(child("Arrow"));
    room->doorSelectionObject.Reset(child("Selection")->AddComponent<SpriteRenderer>());
    room->roomNo.Reset(child("Number"));
    room->roomNo->transform.localPosition = {-20, 164};
    room->InitNode();

    ASSERT_NE(dynamic_cast<RoomUpgrade*>(room->upgrade.Get()), nullptr);
    EXPECT_EQ(room->door.Get(), room->Owner()->Find("Door"));
    EXPECT_EQ(room->GetRoomType(), RoomType::RoomB);
    EXPECT_EQ(room->roomNo->transform.localPosition, Vec2(-20, 164));
    // Plain level 0 has no BonusPatience, so the template's values arrive unchanged.
    EXPECT_EQ(room->BonusCustomerPatienceInSeconds(), IntVector3(15, 5, 5));
    EXPECT_EQ(room->ExtraCoin(), 2);
    EXPECT_FLOAT_EQ(room->RoomCleanTime(), 6.0f);
    room->SetCustomer(AddGuest(2));
    // The state changes must now work on the station's own door and sign, as the template brought
    // none.
    room->SetRoomState(RoomState::Full);
    EXPECT_TRUE(room->door->ActiveSelf());
    room->MakeRoomDirty();
    EXPECT_TRUE(room->dirtyRoomObject->ActiveSelf());
    EXPECT_FALSE(room->door->ActiveSelf());
}

TEST_F(RoomTest, ABareRoomSkipsTheVisualsItLacksAndLetsTheWaiterCloserWhileOccupied) {
    // This room is not in the registry either, so the manager's offer does not reach it and
    // HighlightRoom is called on it directly. Each call up to DeHighlightRooms must cope with
    // empty handles.
    RoomNode* bare = MakeNode<RoomNode>("Bare", {500, 0}, 30);
    bare->offsetPoint = 1.0f;
    bare->InitNode();  // no upgrade line, so no template, frame, arrow, door or sign
    roomManager->HighlightAvailableRooms();
    bare->HighlightRoom();
    bare->MakeRoomDirty();
    bare->CleanRoom();
    bare->ToggleSleepAnimation(true);
    roomManager->DeHighlightRooms();
    EXPECT_EQ(bare->GetRoomState(), RoomState::Empty);

    GameObject* walker = world->CreateObject("Walker");
    // The walker is 0.5 away on each axis, so the squared distance is 0.25 + 0.25 = 0.5, within
    // the offsetPoint of 1.0. That slack counts once the room has a customer; while it is empty
    // the waiter is still too far away.
    walker->SetWorldPosition({500.5f, 0.5f});  // half a unit squared away
    EXPECT_FALSE(bare->MeasureDistance(CharacterType::Waiter, *walker, -1));
    CustomerCharacterController* guest = AddGuest(1);
    bare->SetCustomer(guest);
    EXPECT_TRUE(bare->MeasureDistance(CharacterType::Waiter, *walker, -1));
    EXPECT_FALSE(bare->MeasureDistance(CharacterType::Customer, *walker, -1)) << "only the waiter gets the slack";
}

TEST_F(RoomTest, RoomsAreAuthoredAsComponentsOfTheFloor) {
    // No upgrade line is named, so the values authored on the station stand. The layout differs
    // from a template's: the key is extraCoins instead of extraCoin, and the patience is an object
    // with green, yellow and red instead of an array.
    const json floor = {
        {"name", "Floor"},
        {"children",
         json::array(
             {{{"name", "Room 101"},
               {"components",
                json::array(
                    {{{"type", "RoomNode"},
                      {"nodeId", 101},
                      {"roomNo", "Floor/Room 101/Number"},
                      {"roomInsideRenderOrder", 3},
                      {"offsetPoint", 0.5},
                      {"bonusCustomerPatienceInSeconds", {{"green", 12}, {"yellow", 6}, {"red", 4}}},
                      {"extraCoins", 2},
                      {"roomType", "RoomC"},
                      {"sleepAnimation", {{"kind", "NodeAnimatorAnimation"}, {"animator", "Floor/Room 101/Zzz"}}}}})},
               {"children", json::array({{{"name", "Number"},
                                          {"components", json::array({{{"type", "TextRenderer"}, {"text", "101"}}})}},
                                         Playing("Zzz")})}}})}};
    GameObject* built = Build("Test/RoomFloor", floor);
    ASSERT_NE(built, nullptr);
    auto* room = built->Find("Room 101")->GetComponent<RoomNode>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetNodeType(), NodeType::RoomNode) << "a room is a room without saying so";
    EXPECT_EQ(room->roomNo.Get(), built->Find("Room 101/Number"));
    EXPECT_EQ(room->RoomInsideRenderOrder(), 3);
    EXPECT_FLOAT_EQ(room->offsetPoint, 0.5f);
    EXPECT_EQ(room->BonusCustomerPatienceInSeconds(), IntVector3(12, 6, 4));
    EXPECT_EQ(room->ExtraCoin(), 2);
    EXPECT_EQ(room->GetRoomType(), RoomType::RoomC);
    // The animation is authored on the station itself, so it plays without a template.
    room->ToggleSleepAnimation(true);
    EXPECT_EQ(built->Find("Room 101/Zzz")->GetComponent<Animator>()->CurrentState(), "PlayingAnimation");
}

}  // namespace
}  // namespace bellhop::test
