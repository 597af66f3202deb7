/*
 * Covers the lines guests stand in and the stations built on them: desks, counters and the taxi
 * stand. A guest is first assigned to a line and then enters it; being served and leaving the line
 * are separate steps, and the tests check the states in between. Most tests build stations in
 * code, while one reads them from a JSON floor and another takes patience and work times from
 * upgrade templates. Lines that step up or taxis that are removed need world steps, so those tests
 * run frames before looking at the result.
 */
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "TestNodes.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BroadcastNode.h"
#include "floor/stations/CustomerQueueNode.h"
#include "floor/stations/ProcessNode.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/SingleReceptionRule.h"
#include "floor/stations/TaxiWaitNode.h"
#include "floor/stations/TextProcess.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "floor/upgrades/ProcessNodeUpgrade.h"
#include "floor/upgrades/ReceptionUpgrade.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/FakeFloor.h"
#include "support/FakeMeta.h"
#include "support/FakeStations.h"

namespace bellhop::test {
namespace {

using nlohmann::json;

constexpr float kGuestSpeed = 100.0f;  // 25 units a frame

// Adds to the floor fixture a character manager, a fixed random seed, and helpers for guests and
// lines.
class GuestLineTest : public FloorFixture {
protected:
    void SetUp() override {
        // Comes first because it creates the world that the next line uses.
        FloorFixture::SetUp();
        world->CreateObject("CharacterManager")->AddComponent<CharacterManager>();
        // A fixed seed makes random choices the same on each run.
        Random::SeedGlobal(5);
        // The registry is shared by the tests of a process, so the type is registered just once.
        if (!ComponentRegistry::Has("FakeTaxi")) ComponentRegistry::Register<FakeTaxi>("FakeTaxi");
    }

    CustomerCharacterController* Guest(const std::string& name, Vec2 at = {}) {
        GameObject* object = world->CreateObject(name);
        object->transform.localPosition = at;
        auto* guest = object->AddComponent<CustomerCharacterController>();
        guest->speed = kGuestSpeed;
        return guest;
    }
    // A line whose first place is the station itself. The sign of `spacing` gives its direction
    // along x: negative runs to the left. The fields are set after the component was added, so a
    // test that needs them applied calls InitNode itself.
    template <typename T = CustomerQueueNode>
    T* Line(Vec2 start, float spacing, int size) {
        T* line = MakeNode<T>("Line", start, 5);
        line->startPoint = start;
        line->customerDistance = spacing;
        line->queueSize = size;
        return line;
    }
    // Assigned and entered, the way a guest's handler does it.
    static void Join(CustomerQueueNode* line, CustomerCharacterController* guest) {
        // The order matters: a line ignores a guest who enters without having been assigned.
        line->SetOnWayCustomer(guest);
        line->EnqueueCustomer(guest);
    }
    // Allows half a unit, as a walking guest may stop slightly off its exact place.
    static bool At(const CustomerCharacterController* guest, Vec2 place) {
        return Vec2::Distance(guest->Owner()->WorldPosition(), place) < 0.5f;
    }
};

TEST_F(GuestLineTest, AdmissionFollowsTheCapacityOrTheSingleDeskRule) {
    CustomerQueueNode* plain = Line({0, 0}, -40, 5);
    CustomerQueueNode* shared = Line({0, 200}, -40, 5);
    auto rule = std::make_unique<SingleReceptionRule>();
    // Two of the five places are kept for leaving guests, so entry closes at 5 - 2 = 3 guests on
    // their way, while exit stays open until 5. The plain line has no rule and closes both at 5.
    rule->roomSize = 2;
    shared->queueRule = std::move(rule);
    // Gives the rule its link back to the line, which it needs to count that line's guests.
    shared->InitNode();
    ASSERT_EQ(shared->queueRule->queueNode, shared);

    CustomerCharacterController* asking = Guest("Asking");
    std::vector<CustomerCharacterController*> onWay;
    // {guests on their way, plain entry, shared entry, shared exit}
    const std::vector<std::tuple<int, bool, bool, bool>> table = {{0, true, true, true},  {1, true, true, true},
                                                                  {2, true, true, true},  {3, true, false, true},
                                                                  {4, true, false, true}, {5, false, false, false}};
    // Guests add up from row to row, and the same guest is assigned to both lines so that their
    // counts match.
    for (const auto& [count, plainEntry, sharedEntry, sharedExit] : table) {
        while (static_cast<int>(onWay.size()) < count) {
            onWay.push_back(Guest("OnWay"));
            plain->SetOnWayCustomer(onWay.back());
            shared->SetOnWayCustomer(onWay.back());
        }
        EXPECT_EQ(plain->IsEntryValid(asking), plainEntry) << count << " on their way";
        EXPECT_EQ(plain->IsExitValid(asking), plainEntry) << count;
        EXPECT_EQ(shared->IsEntryValid(asking), sharedEntry) << count << ": places stay kept for leaving guests";
        EXPECT_EQ(shared->IsExitValid(asking), sharedExit) << count;
    }
    shared->SetOnWayCustomer(onWay.front());
    EXPECT_EQ(shared->OnWayCustomerCount(), 5) << "assigning twice counts once";

    // Nobody tells the line about the removal; its count drops from 5 to 4 and a place opens.
    onWay.back()->Owner()->Destroy();
    world->Step(kFrame);
    EXPECT_EQ(plain->OnWayCustomerCount(), 4) << "a guest removed from the floor frees its place";
    EXPECT_TRUE(plain->IsEntryValid(asking));
}

TEST_F(GuestLineTest, PlacesServiceOrderAndStandPositions) {
    CustomerQueueNode* line = Line({100, 50}, -40, 4);
    line->renderingOrder = 2;
    CustomerCharacterController* stranger = Guest("Stranger");
    line->EnqueueCustomer(stranger);
    EXPECT_FALSE(line->IsInQueue(stranger)) << "a guest never assigned is ignored";
    // Slot -1 means that the guest holds no place in the line.
    EXPECT_EQ(stranger->queueSlot, -1);

    CustomerCharacterController* a = Guest("A");
    CustomerCharacterController* b = Guest("B");
    // The empty line gives 2 + 4 = 6, its own order plus its size, and each guest who enters takes
    // one off.
    EXPECT_EQ(line->GetRenderingOrder(), 6);
    Join(line, a);
    EXPECT_EQ(line->GetRenderingOrder(), 5) << "each guest in the line draws one lower";
    Join(line, b);
    line->EnqueueCustomer(a);  // heading here again keeps its place
    EXPECT_EQ(a->queueSlot, 0);
    EXPECT_EQ(b->queueSlot, 1);
    EXPECT_EQ(line->PeekCustomer(), a);
    EXPECT_FALSE(line->IsServed(a));

    // Place 1 lies one spacing from the start: 100 - 40 = 60.
    EXPECT_EQ(line->NodePosition(CharacterType::Customer, 1), Vec2(60, 50));
    EXPECT_EQ(line->NodePosition(CharacterType::Customer, -1), Vec2(100, 50)) << "not in the line: the station";
    EXPECT_EQ(line->NodePosition(CharacterType::Receptionist, 1), Vec2(100, 50)) << "workers ignore places";
    // B stands 0.05 from place 1, near enough to have arrived, but almost 40 from place 0. A
    // waiter is measured against the station itself, so the same spot does not count for him.
    b->Owner()->transform.localPosition = {60.05f, 50};
    EXPECT_TRUE(line->MeasureDistance(CharacterType::Customer, *b->Owner(), 1));
    EXPECT_FALSE(line->MeasureDistance(CharacterType::Customer, *b->Owner(), 0));
    EXPECT_FALSE(line->MeasureDistance(CharacterType::Waiter, *b->Owner(), 1));

    // Standing in the line and waiting for service are tracked apart. Serving A takes it out of
    // the second, so PeekCustomer moves on to B. Taking B out of the line then leaves it still
    // waiting for service.
    line->RemoveCustomerFromUnServed(a);
    EXPECT_TRUE(line->IsServed(a));
    EXPECT_EQ(line->PeekCustomer(), b);
    line->DequeueCustomer(b, false);
    EXPECT_EQ(b->queueSlot, -1);
    EXPECT_FALSE(line->IsInQueue(b));
    EXPECT_EQ(line->PeekCustomer(), b) << "leaving the line does not make it served";
    EXPECT_EQ(line->OnWayCustomerCount(), 1);

    // Clears the guests on their way, those waiting for service and those standing in the line.
    line->Reset();
    EXPECT_EQ(line->PeekCustomer(), nullptr);
    EXPECT_EQ(line->OnWayCustomerCount(), 0);
    EXPECT_FALSE(line->IsInQueue(a));
}

TEST_F(GuestLineTest, TheLineStepsUpOneGuestAtATimeAndServedGuestsKeepTheirSpot) {
    CustomerQueueNode* line = Line({0, 0}, -50, 5);
    std::vector<CustomerCharacterController*> guests;
    for (int i = 0; i < 4; ++i) {
        guests.push_back(Guest("G" + std::to_string(i), line->PlacePosition(i)));
        Join(line, guests.back());
    }
    world->Step(kFrame);
    // G1 was served but has not walked off yet.
    line->RemoveCustomerFromUnServed(guests[1]);

    // Slots start as 0, 1, 2, 3. G1 takes index 0 at once but stays where it stands because it is
    // already served. One frame later G2 moves to 1, and one frame after that G3 moves to 2. G1
    // and G2 therefore share a spot until G1 walks off.
    line->DequeueCustomer(guests[0], true);
    EXPECT_EQ(guests[0]->queueSlot, -1);
    EXPECT_EQ(guests[1]->queueSlot, 0) << "a served guest still holds its index";
    EXPECT_EQ(guests[2]->queueSlot, 2) << "the next step waits a short pause";
    Run(0.25);
    EXPECT_EQ(guests[2]->queueSlot, 1);
    EXPECT_EQ(guests[3]->queueSlot, 3);
    Run(0.25);
    EXPECT_EQ(guests[3]->queueSlot, 2);
    Run(1);
    EXPECT_TRUE(At(guests[1], line->PlacePosition(1))) << "it keeps standing where it was";
    EXPECT_TRUE(At(guests[2], line->PlacePosition(1)));
    EXPECT_TRUE(At(guests[3], line->PlacePosition(2)));
    EXPECT_FALSE(line->forwardSequence) << "the step-up is over";

    // Someone leaves while the line is still stepping up: it starts again from the front.
    CustomerCharacterController* late = Guest("Late", line->PlacePosition(3));
    // Late enters at index 3, behind G1, G2 and G3.
    Join(line, late);
    line->DequeueCustomer(guests[3], true);  // late: index 3 -> 2, not yet
    line->DequeueCustomer(guests[1], true);  // restarts: G2 -> 0
    EXPECT_EQ(guests[2]->queueSlot, 0);
    // With G3 and G1 gone the line is G2, then Late. Restarting must not lose the step that was
    // still pending: Late ends at 1, two places up from 3.
    Run(1.5);
    EXPECT_EQ(late->queueSlot, 1);
    EXPECT_TRUE(At(guests[2], line->PlacePosition(0)));
    EXPECT_TRUE(At(late, line->PlacePosition(1)));
}

TEST_F(GuestLineTest, StationsReadTheirAuthoredFields) {
    std::vector<std::string> taps;
    if (!ComponentRegistry::Has("TapCountingNode")) ComponentRegistry::Register<TapCountingNode>("TapCountingNode");
    // Opened before the build, because the unknown rule is reported while the fields are being
    // read.
    LogCapture capture;
    GameObject* floor = Build(
        "Floors/Lines",
        json{{"name", "Floor"},
             {"children",
              json::array(
                  {{{"name", "Behind"}, {"components", json::array({{{"type", "BaseNode"}, {"nodeId", 6}}})}},
                   {{"name", "ExitDesk"}, {"components", json::array({{{"type", "ReceptionNode"}, {"nodeId", 15}}})}},
                   {{"name", "Desk"},
                    {"position", {10, 20}},
                    {"components", json::array({{{"type", "ReceptionNode"},
                                                 {"nodeId", 5},
                                                 {"startPoint", {-100, 100}},
                                                 {"customerDistance", -45},
                                                 {"queueSize", 6},
                                                 {"queueRule", {{"kind", "SingleReceptionRule"}, {"roomSize", 2}}},
                                                 {"connectedNode", "Floor/Behind"},
                                                 {"connectedReceptionNode", "Floor/ExitDesk"},
                                                 {"handCountStoreKey", "HandCount"},
                                                 {"showHandCount", 3},
                                                 {"hand", "Floor/Desk/Hand"},
                                                 {"customerPatienceInSeconds", {30, 5, 5}}}})},
                    {"children", json::array({{{"name", "Hand"}}})}},
                   {{"name", "Counter"},
                    {"components", json::array({{{"type", "ProcessNode"},
                                                 {"productionTime", 2.5},
                                                 {"patienceTime", {{"green", 12}, {"yellow", 4}, {"red", 4}}},
                                                 {"processComplete", {{"kind", "TextProcess"}, {"texiNodeId", 9}}}}})}},
                   {{"name", "Odd"},
                    {"components", json::array({{{"type", "CustomerQueueNode"}, {"queueRule", {{"kind", "Nope"}}}}})}},
                   {{"name", "Stand"},
                    {"components", json::array({{{"type", "TaxiWaitNode"}, {"taxiTemplate", "Cabs/Cab"}}})}},
                   {{"name", "A"}, {"components", json::array({{{"type", "TapCountingNode"}}})}},
                   {{"name", "B"}, {"components", json::array({{{"type", "TapCountingNode"}}})}},
                   {{"name", "Relay"},
                    {"components", json::array({{{"type", "BroadcastNode"},
                                                 {"receiverNodes", {"Floor/B", "Floor/A", "Floor/B"}}}})}}})}});
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(capture.Contains("Floor/Odd (CustomerQueueNode): queueRule names an unknown kind \"Nope\""))
        << capture.Text();

    auto* desk = floor->Find("Desk")->GetComponent<ReceptionNode>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetNodeType(), NodeType::Reception) << "the class gives the kind";
    EXPECT_EQ(desk->startPoint, Vec2(-100, 100));
    // Two spacings from the authored start: -100 - 2 * 45 = -190.
    EXPECT_EQ(desk->PlacePosition(2), Vec2(-190, 100));
    EXPECT_EQ(desk->QueueSize(), 6);
    auto* rule = dynamic_cast<SingleReceptionRule*>(desk->queueRule.get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->roomSize, 2);
    // The link is in place without a call to InitNode from here, as building the floor sets the
    // stations up.
    EXPECT_EQ(rule->queueNode, desk);
    EXPECT_EQ(desk->ServicePoint(), floor->Find("Behind")->GetComponent<BaseNode>());
    EXPECT_EQ(desk->connectedReceptionNode.Get(), floor->Find("ExitDesk")->GetComponent<ReceptionNode>());
    EXPECT_EQ(desk->handCountStoreKey, "HandCount");
    EXPECT_EQ(desk->showHandCount, 3);
    EXPECT_EQ(desk->hand.Get(), floor->Find("Desk/Hand"));
    EXPECT_EQ(desk->CustomerPatienceInSeconds(), IntVector3(30, 5, 5));
    auto* exitDesk = floor->Find("ExitDesk")->GetComponent<ReceptionNode>();
    EXPECT_EQ(exitDesk->ServicePoint(), exitDesk) << "without a station behind, the desk itself";
    EXPECT_EQ(exitDesk->startPoint, exitDesk->Owner()->WorldPosition()) << "the line starts at the station";

    auto* counter = floor->Find("Counter")->GetComponent<ProcessNode>();
    EXPECT_EQ(counter->GetNodeType(), NodeType::ProcessNode);
    EXPECT_FLOAT_EQ(counter->ProductionTime(), 2.5f);
    // The counter's patience is written with colour names and the desk's as a plain list; both end
    // up as the same three numbers, with green first.
    EXPECT_EQ(counter->PatienceTime(), IntVector3(12, 4, 4));
    auto* text = dynamic_cast<TextProcess*>(counter->ProcessComplete());
    ASSERT_NE(text, nullptr);
    // The file spells this key texiNodeId, unlike the field, and authored floors depend on that
    // spelling.
    EXPECT_EQ(text->taxiNodeId, 9);
    // An unknown kind costs the station its rule but not its existence; it is built with none.
    EXPECT_EQ(floor->Find("Odd")->GetComponent<CustomerQueueNode>()->queueRule, nullptr);
    auto* stand = floor->Find("Stand")->GetComponent<TaxiWaitNode>();
    EXPECT_EQ(stand->GetNodeType(), NodeType::TaxiWaitNode);
    EXPECT_EQ(stand->taxiTemplate, "Cabs/Cab");

    auto* relay = floor->Find("Relay")->GetComponent<BroadcastNode>();
    EXPECT_EQ(relay->GetNodeType(), NodeType::BroadcastNode);
    // A plain pointer can't come from the template, so it is set after the build and before the
    // message is sent.
    for (const char* name : {"A", "B"}) floor->Find(name)->GetComponent<TapCountingNode>()->log = &taps;
    // B is listed twice and ahead of A, so the result shows that repeats are kept and that the
    // list, not the order of the children, decides.
    relay->SendMessage();
    EXPECT_EQ(taps, (std::vector<std::string>{"B", "A", "B"})) << "every receiver, in list order";
}

TEST_F(GuestLineTest, TheDeskHintShowsForTheFirstGuestsOfTheGameOnly) {
    ReceptionNode* desk = Line<ReceptionNode>({0, 0}, -40, 6);
    desk->handCountStoreKey = "Hand";
    // With a limit of 1 the counter ends at 2: the first guest makes it 1, the second comes during
    // a tutorial and is skipped, the third still finds 1, which is not past the limit, and makes
    // it 2, and the fourth finds 2 and leaves it alone.
    desk->showHandCount = 1;
    GameObject* hand = world->CreateObject("Hand", desk->Owner());
    hand->SetActive(false);
    desk->hand.Reset(hand);
    FakeTutorialManager tutorial;
    tutorial.Register(*world);

    // No guest here has a desk handler, so none ever counts as standing at the desk.
    for (int i = 0; i < 4; ++i) {
        tutorial.running = i == 1;
        Join(desk, Guest("G" + std::to_string(i)));
    }
    EXPECT_EQ(store.GetInt("Hand", -1), 2) << "counted while not past the limit, never during a tutorial";
    EXPECT_TRUE(desk->hintWait) << "waiting for the guest to reach the desk";
    EXPECT_FALSE(desk->IsHandShown());
    // Must also end the wait, or the hint could still appear for a guest of the level before.
    desk->Reset();
    EXPECT_FALSE(desk->hintWait);
}

TEST_F(GuestLineTest, TheTaxiStandFillsATaxiUntilItLeavesOrIsFull) {
    // A taxi that never drives, with two seats: the stand's choice of taxi is all that matters here.
    data.Write("Cabs/Cab", json{{"name", "Cab"},
                                {"components", json::array({{{"type", "FakeTaxi"}}})},
                                {"children", json::array({{{"name", "Seat1"}}, {{"name", "Seat2"}}})}}
                               .dump());
    TaxiWaitNode* stand = Line<TaxiWaitNode>({0, 0}, 40, 6);
    stand->taxiTemplate = "Cabs/Cab";
    // Reads the list on each call, so an index stays usable after more taxis have been added.
    auto taxiAt = [&](size_t i) { return dynamic_cast<FakeTaxi*>(TaxiWaitNode::TaxiOf(stand->taxis[i].Get())); };

    // Each call stands for one guest asking for a ride. Two fill the first taxi and the third gets
    // a second one. That one still has a free seat, but once it is at the node it takes nobody
    // else, so the fourth guest gets a third taxi.
    stand->SetDetails({});
    stand->SetDetails({});
    ASSERT_EQ(stand->taxis.size(), 1u) << "two guests share the first taxi";
    EXPECT_EQ(taxiAt(0)->Riders(), 2);
    stand->SetDetails({});
    ASSERT_EQ(stand->taxis.size(), 2u) << "a full taxi leaves without the third";
    taxiAt(1)->atNode = true;
    stand->SetDetails({});
    ASSERT_EQ(stand->taxis.size(), 3u) << "nor does one that already called its guests";
    EXPECT_EQ(stand->CurrentTaxi(), TaxiWaitNode::TaxiOf(stand->taxis[2].Get()));

    // Reset empties the stand's own list, so the handles are copied first to follow the taxis.
    // After a step they read as empty, which shows that the objects were destroyed and not just
    // forgotten.
    std::vector<Handle<GameObject>> made = stand->taxis;
    stand->Reset();
    EXPECT_TRUE(stand->taxis.empty());
    EXPECT_EQ(stand->CurrentTaxi(), nullptr);
    world->Step(kFrame);
    for (const Handle<GameObject>& taxi : made) EXPECT_FALSE(taxi) << "every taxi of the stand is gone";

    LogCapture capture;
    // Without a template the stand logs a warning and adds no taxi to its list.
    stand->taxiTemplate.clear();
    stand->SetDetails({});
    EXPECT_TRUE(stand->taxis.empty());
    EXPECT_TRUE(capture.Contains("has no taxi template"));
}

TEST_F(GuestLineTest, ATaxiCounterSendsTheGuestToTheStandOrElseToTheExit) {
    // The payments and the exit a served guest reports to.
    FakeLevelManager level{&calls};
    // Supplies the exit that the guest falls back to when the booked stand can't be found.
    FakeCustomerManager customers{&calls};
    level.Register(*world);
    customers.Register(*world);
    BaseNode* hall = MakeNode("Hall", {0, 0}, 1);
    ProcessNode* counter = Line<ProcessNode>({100, 0}, 40, 3);
    counter->nodeId = 7;
    BaseNode* stand = MakeNode("Stand", {0, 200}, 9);
    customers.exit = MakeNode("Exit", {-200, 0}, 3);
    // The hall is the hub: counter, stand and exit are each joined to it alone, so a guest leaving
    // the counter has to pass through it.
    for (BaseNode* node : {static_cast<BaseNode*>(counter), stand, customers.exit}) LinkBoth(hall, node);
    MakeRegistry({hall, counter, stand, customers.exit});
    GameObject* priceObject = world->CreateObject("Price", counter->Owner());
    auto* price = priceObject->AddComponent<BaseUpgrade>();
    price->upgradeConfig = UpgradeConfig{};
    // The price the guest pays; it comes back below as Coin:6.
    price->upgradeConfig->upgradeValues[ValueType::Cost].value = 6;
    counter->upgrade.Reset(price);

    TextProcess booking;
    // Station 9 exists, so the guest is sent there. No station has id 42, so that guest goes to
    // the exit, id 3. Payment and leaving the line are the same in both cases.
    for (const auto& [taxiId, destination] : std::vector<std::pair<int, int>>{{9, 9}, {42, 3}}) {
        booking.taxiNodeId = taxiId;
        CustomerCharacterController* guest = Guest("Guest", counter->PlacePosition(0));
        // The guest needs a station to start from before a path to the next one can be found.
        guest->startPoint.Reset(counter);
        Join(counter, guest);
        // Drops the calls of the previous round, so the exact list below covers this guest alone.
        calls.Clear();
        booking.OnProcessComplete(guest, counter);
        EXPECT_TRUE(guest->IsNodeAssign(destination)) << "booked taxi " << taxiId;
        EXPECT_EQ(calls.Matching("OnConstraintValueChange"),
                  (std::vector<std::string>{"OnConstraintValueChange:Like:1", "OnConstraintValueChange:Coin:6"}));
        EXPECT_FALSE(counter->IsInQueue(guest));
        EXPECT_TRUE(counter->IsServed(guest));
        EXPECT_EQ(guest->queueSlot, -1);
        guest->ClearPath();
    }
}

// The hotel's desk and counter lines with a patience bonus on their second level.
json LineHotel() {
    // Reception's bonus rises from 0 to 5. Counter keeps a bonus of 2 on both levels, and its work
    // time drops from 3 to 1.5, so a change there shows which level was applied.
    auto level = [](float bonus, float production) {
        return json{
            {"lable", "Level"},
            {"upgradeValues", {{"BonusPatience", {{"value", bonus}}}, {"ProductionTime", {{"value", production}}}}}};
    };
    return json{{"hotelName", kHotel},
                {"mapName", "Test-Map"},
                {"levels", json::array({{{"levelType", "Coin"}, {"targetValue", 50}}})},
                {"upgradeConfig",
                 {{"upgrades", {{"Reception", {level(0, 0), level(5, 0)}}, {"Counter", {level(2, 3), level(2, 1.5f)}}}},
                  {"currentUpgrade", {{"Reception", 0}, {"Counter", 0}}}}}};
}

TEST_F(GuestLineTest, DeskAndCounterUpgradesWriteTheLevelsPatienceAndWorkTime) {
    data.Write(HotelDataConfig::ResourcePath(kHotel), LineHotel().dump());
    // SetUp has already loaded the default hotel, so the world is opened again to read the one
    // just written. The new world has no CharacterManager, which is enough here because no guest
    // walks.
    OpenWorld();
    SetLevel("Reception", 1);
    SetLevel("Counter", 0);
    for (int levelNo : {0, 1}) {
        const std::string n = std::to_string(levelNo);
        // A template is found by hotel, upgrade name and level, such as Reception-1 for level 1.
        // Both levels are written up front because the counter moves from 0 to 1 later on.
        data.Write("Test-Hotel/Stations/Reception/Reception-" + n,
                   json{{"name", "Desk-" + n},
                        {"components",
                         json::array({{{"type", "ReceptionUpgrade"}, {"receptionWaitTimeInSeconds", {20, 10, 10}}}})}}
                       .dump());
        data.Write("Test-Hotel/Stations/Counter/Counter-" + n,
                   json{{"name", "Counter-" + n},
                        {"components", json::array({{{"type", "ProcessNodeUpgrade"}, {"patienceTime", {15, 8, 8}}}})}}
                       .dump());
    }
    ReceptionNode* checkIn = Line<ReceptionNode>({0, 0}, -40, 4);
    ReceptionNode* checkOut = Line<ReceptionNode>({0, -100}, -40, 4);
    checkIn->upgradeName = "Reception";
    // Linked before InitNode, since that call also passes the patience on to the second desk.
    checkIn->connectedReceptionNode.Reset(checkOut);
    ProcessNode* counter = Line<ProcessNode>({200, 0}, 40, 2);
    counter->upgradeName = "Counter";

    checkIn->InitNode();
    counter->InitNode();
    ASSERT_NE(dynamic_cast<ReceptionUpgrade*>(checkIn->upgrade.Get()), nullptr);
    // The template's 20 plus the level's bonus of 5 gives 25; the two tens stay as they are.
    EXPECT_EQ(checkIn->CustomerPatienceInSeconds(), IntVector3(25, 10, 10)) << "the bonus adds to green only";
    EXPECT_EQ(checkOut->CustomerPatienceInSeconds(), IntVector3(25, 10, 10)) << "the chained line shares it";
    // The template's 15 plus the bonus of 2.
    EXPECT_EQ(counter->PatienceTime(), IntVector3(17, 8, 8));
    EXPECT_FLOAT_EQ(counter->ProductionTime(), 3.0f);

    SetLevel("Counter", 1);
    // A new level takes effect when the station is set up again, not when the number changes.
    counter->InitNode();
    EXPECT_FLOAT_EQ(counter->ProductionTime(), 1.5f) << "the next level's template takes over";
    // The bonus is added to the template's 20 and not to the current 25, so a second call does not
    // give 30.
    checkIn->InitNode();
    EXPECT_EQ(checkIn->CustomerPatienceInSeconds(), IntVector3(25, 10, 10)) << "re-applying changes nothing";
}

}  // namespace
}  // namespace bellhop::test
