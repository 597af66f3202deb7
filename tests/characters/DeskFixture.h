/*
 * Builds a hotel floor afresh for a test and leaves it ready to drive by clicks, guest calls and
 * stepped frames. SetUp fixes the process-wide state first (time scale, random seed, preference
 * store), then opens a world on a temporary folder, lays out the stations and puts the
 * receptionist at her place. Guests are not part of the setup: a test adds them, and they come
 * back as a small handle with the controller and its recording bubble. The stations and the
 * guests' handlers work through one path manager and the fake services, so a test can compare what
 * was recorded with where the characters stand.
 */
#pragma once
// A small hotel floor built in code for the desk, counter and taxi scenarios:
//
//   Room 11   Room 12        Behind 6 (receptionist only)   Relay 8 (receptionist only)
//          \      |              |                          /
//   Arrival 1 --------------- Hall 2 ---------------------------- Exit 3
//          check-in desk 5 /     |     \ counter 7
//         check-out desk 15      taxi stand 9
//
// Every station hangs off the hall, so each guest walk has a leg into its
// line (that is when a guest joins it). Guests carry the desk, counter, taxi
// and room handlers, a bubble that records what it was asked to show and a
// real animation driver without a rig (its reactions only take their time).
// The receptionist has a rig, a thought bubble and a work timer that records;
// taxis stand still until told they have arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WorkerFloorFixture.h"
#include "app/GameComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerProcessNodeHandler.h"
#include "floor/characters/CustomerReceptionNodeHandler.h"
#include "floor/characters/CustomerRoomNodeHandler.h"
#include "floor/characters/CustomerTaxiWaitNodeHandler.h"
#include "floor/characters/ReceptionistAnimationController.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/stations/BroadcastNode.h"
#include "floor/stations/NackItemProcess.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/ProcessNode.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "floor/stations/TaxiWaitNode.h"
#include "floor/stations/TickMark.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/ComponentRegistry.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/SortingGroup.h"
#include "support/CharacterRigs.h"
#include "support/FakeStations.h"
#include "support/FakeTimers.h"
#include "support/FloorServices.h"
#include "support/HandBuiltFloor.h"
#include "support/TempFolder.h"

namespace bellhop::test {

class DeskFloorTest : public WorkerFloorFixture {
protected:
    // The order matters: the taxi template has to be on disk and the store swapped before the
    // world opens, BuildFloor needs that world, and BuildReceptionist needs the node behind the
    // desk that BuildFloor creates.
    void SetUp() override {
        RegisterAllComponents();
        // The registry is static and outlives a single test, so a second test in the same process
        // finds the fake taxi already registered.
        if (!ComponentRegistry::Has("FakeTaxi")) ComponentRegistry::Register<FakeTaxi>("FakeTaxi");
        // Time scale and random seed are global too. Setting both here keeps a test's timing and
        // draws independent of the tests that ran before it.
        Time::SetTimeScale(1.0);
        Random::SeedGlobal(11);
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
        // The smile counts at the player's level.
        services.level.unlockedGoals = {LevelType::Smile};
        // The template's name must match the stand's taxiTemplate in BuildFloor, and the file lies
        // in the folder the world is opened on two lines below.
        data.Write("Taxi", R"({"name": "Taxi", "components": [{"type": "FakeTaxi"}],
                               "children": [{"name": "Seat1"}, {"name": "Seat2"}]})");
        OpenFloor(std::make_unique<World>(data.Root()));
        BuildFloor();
        BuildReceptionist();
    }

    // The floor comes down first, so code that runs during its teardown still finds this test's
    // store. Only then is the earlier one put back.
    void TearDown() override {
        WorkerFloorFixture::TearDown();
        PlayerPrefsHelper::SetStore(previousStore_);
    }
    // Adds a station with a waiting line that begins at the station's own position. The spacing is
    // signed: the desks pass -40, while the counter and the taxi stand pass 40.
    template <typename T>
    T* AddLine(const std::string& name, int id, Vec2 position, float spacing, int size) {
        T* line = AddStation<T>(name, id, position);
        line->startPoint = position;
        line->customerDistance = spacing;
        line->queueSize = size;
        return line;
    }
    // Binds the badge to the station's receptionist mark and returns it, so a test can look at the
    // same object the station switches.
    TickMark* AddReceptionistBadge(BaseNode* station) {
        TickMark* tick = AddBadge(*world, station);
        station->receptionistTickMark.Reset(tick);
        return tick;
    }

    // Stations, links and badges all have to exist before the path manager initializes the nodes,
    // so new stations belong above that call.
    void BuildFloor() {
        arrival = AddStation("Arrival", 1, {-400, 0});
        hall = AddStation("Hall", 2, {0, 0});
        exit = AddStation("Exit", 3, {400, 0});
        desk = AddLine<ReceptionNode>("Desk", 5, {-100, 100}, -40, 3);
        exitDesk = AddLine<ReceptionNode>("ExitDesk", 15, {-100, -100}, -40, 3);
        behind = AddStation("Behind", 6, {-100, 200});
        // Restricts the node to the receptionist. The relay below gets the same restriction, and
        // guests are kept to the remaining stations.
        behind->walkerType = {CharacterType::Receptionist};
        counter = AddLine<ProcessNode>("Counter", 7, {200, 100}, 40, 2);
        counter->productionTime = 1.0f;
        counter->processComplete = std::make_unique<NackItemProcess>();
        relay = AddStation<BroadcastNode>("Relay", 8, {100, 200});
        relay->walkerType = {CharacterType::Receptionist};
        taxiStand = AddLine<TaxiWaitNode>("TaxiStand", 9, {300, -100}, 40, 4);
        taxiStand->taxiTemplate = "Taxi";
        rooms = {AddStation<RoomNode>("Room-11", 11, {-300, 200}), AddStation<RoomNode>("Room-12", 12, {-200, 200})};
        // Joins make a star: a walk from the arrival to the desk goes 1, 2, 5. The hall is skipped
        // so that it isn't joined to itself.
        for (BaseNode* station : stations) {
            if (station != hall) Join(hall, station);
        }
        // Both desks lead to the same place behind them, so the receptionist serves check-in and
        // check-out from one node.
        desk->connectedNode.Reset(behind);
        desk->connectedReceptionNode.Reset(exitDesk);
        exitDesk->connectedNode.Reset(behind);
        behindBadge = AddReceptionistBadge(behind);
        counterBadge = AddReceptionistBadge(counter);

        pathManager = AddPathManager(*world, stations);
        roomManager = world->CreateObject("RoomManager")->AddComponent<RoomManager>();
        // Initialization comes first and the reset after it, once the list of stations is
        // complete.
        pathManager->InitAllNodes();
        pathManager->ResetAllNodes();

        // The guests' route is read from this fake manager, so these four must point at stations
        // of the floor just built.
        services.customers.initial = arrival;
        services.customers.exit = exit;
        services.customers.receptionEnter = desk;
        services.customers.receptionExit = exitDesk;
    }

    // Needs BuildFloor to have run, because she starts at the node behind the desk.
    void BuildReceptionist() {
        GameObject* object = world->CreateObject("Receptionist");
        // Kept inactive while the parts are added, so that she goes active with driver, bubble,
        // timer, speed and start node already in place.
        object->SetActive(false);
        object->AddComponent<SortingGroup>();
        receptionistDriver = AddRig<ReceptionistAnimationController>(*world, object).driver;
        SetWorkerClips(*receptionistDriver);
        receptionistDriver->questionMarkAnimation = Clip("QuestionMark", 1.0f, RigMotion::Shake);
        thought = AddThoughtBubble(*world, object);
        workTimer = world->CreateObject("WorkTimer", object)->AddComponent<RecordingWorkTimer>();
        receptionist = object->AddComponent<ReceptionistController>();
        receptionist->speed = kSpeed;
        receptionist->SetInitialNode(behind);
        object->SetActive(true);
        characterManager->SetReceptionistController(receptionist);
        // One frame lets the new receptionist start before the test acts on her.
        Step(1);
    }

    // A non-owning handle; the pointers are good while the guest's object lives. The arrow reaches
    // the controller, the dot reaches the handle's own helpers: guest->Owner() but guest.desk().
    struct Guest {
        CustomerCharacterController* controller = nullptr;
        RecordingPatienceTimer* bubble = nullptr;
        CustomerReceptionNodeHandler* desk() const {
            return controller->GetNodeHelper<CustomerReceptionNodeHandler>(NodeType::Reception);
        }
        CustomerProcessNodeHandler* counter() const {
            return controller->GetNodeHelper<CustomerProcessNodeHandler>(NodeType::ProcessNode);
        }
        CustomerCharacterController* operator->() const { return controller; }
    };

    // The id goes into the object's name and the controller, so give different ids to guests that
    // must be told apart.
    Guest AddGuest(const CustomerConfig& config, int id) {
        GameObject* object = world->CreateObject("Guest-" + std::to_string(id));
        object->AddComponent<SortingGroup>();
        auto* driver = AddDriver<CustomerAnimationController>(*world, object).driver;
        driver->happyAnimation = Clip("Happy", 0.5f, RigMotion::Hop);
        driver->angryAnimation = Clip("Angry", 0.5f, RigMotion::Shake);
        auto* bubble = world->CreateObject("Timer", object)->AddComponent<RecordingPatienceTimer>();
        world->CreateObject("Button", object);
        auto* guest = object->AddComponent<CustomerCharacterController>();
        guest->timer.Reset(bubble);
        // Handlers go in before Init, which is when the guest introduces itself to them.
        guest->nodeHandlers[NodeType::Reception] = std::make_unique<CustomerReceptionNodeHandler>();
        guest->nodeHandlers[NodeType::ProcessNode] = std::make_unique<CustomerProcessNodeHandler>();
        guest->nodeHandlers[NodeType::TaxiWaitNode] = std::make_unique<CustomerTaxiWaitNodeHandler>();
        guest->nodeHandlers[NodeType::RoomNode] = std::make_unique<CustomerRoomNodeHandler>();
        guest->Init(arrival, config, id, kSpeed);
        Step(1);
        return Guest{guest, bubble};
    }

    // A price list for a station: an upgrade object holding one level's values.
    void SetPrice(BaseNode* station, ValueType kind, float value) {
        GameObject* object = world->CreateObject("Upgrade", station->Owner());
        auto* upgrade = object->AddComponent<BaseUpgrade>();
        // A new config is built on each call and the station is pointed at the new object, so a
        // second call replaces the first price rather than adding another kind to it.
        UpgradeConfig config;
        config.upgradeKey = station->Owner()->Name();
        config.upgradeValues[kind].value = value;
        upgrade->upgradeConfig = config;
        station->upgrade.Reset(upgrade);
    }

    // Half a unit absorbs the last bit of a walk, yet is far below the 40 units between places in
    // a line, so neighbours can't be confused.
    bool StandsAt(const Guest& guest, Vec2 place) const {
        return Vec2::Distance(guest->Owner()->WorldPosition(), place) < 0.5f;
    }
    // Counts whole entries only: "hide" does not match "hide:1". The cast avoids comparing signed
    // with unsigned in the assertions.
    static int Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The receptionist has walked to the desk and stands behind it.
    void ReceptionistToDesk() {
        // Both conditions are needed, because she starts at that node and it can be her last
        // visited one while a walk is under way. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        desk->OnItemClick();
        ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == behind && !receptionist->isOnPath; }));
    }

    TempFolder data;
    // GoogleTest makes a new fixture object for each test, so saved preferences start out empty.
    MemoryStore store;
    // The pointers from here on are filled in by BuildFloor and BuildReceptionist and refer to
    // things living in the world, so they are of no use after TearDown.
    RoomManager* roomManager = nullptr;
    BaseNode* arrival = nullptr;
    BaseNode* hall = nullptr;
    BaseNode* exit = nullptr;
    ReceptionNode* desk = nullptr;
    ReceptionNode* exitDesk = nullptr;
    BaseNode* behind = nullptr;
    ProcessNode* counter = nullptr;
    BroadcastNode* relay = nullptr;
    TaxiWaitNode* taxiStand = nullptr;
    // Index 0 is station 11 and index 1 is station 12.
    std::vector<RoomNode*> rooms;
    TickMark* behindBadge = nullptr;
    TickMark* counterBadge = nullptr;
    ReceptionistController* receptionist = nullptr;
    ReceptionistAnimationController* receptionistDriver = nullptr;
    ThoughtBubble* thought = nullptr;
    RecordingWorkTimer* workTimer = nullptr;

private:
    // Not owned; held only so that TearDown can put it back.
    KeyValueStore* previousStore_ = nullptr;
};

}  // namespace bellhop::test
