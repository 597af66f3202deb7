// The shipped hotel floors as a player meets them: every kind of station is
// on the floor, ids are unique and documented, the walking graph is wired
// both ways, every character can reach what it works at without crossing
// another's route, taps land on the right station, and every upgrade level
// of every station builds its look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/NodeIDMapping.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/TickMark.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "levelrun/GameplayManager.h"
#include "platform/Clock.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/Colliders.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace bellhop {
namespace {

using nlohmann::json;

// Run moves the fake clock and the world by this same step. A quarter second is exact in binary,
// so the running sum in Run collects no rounding error.
constexpr double kFrame = 0.25;
// World height of the status pills' bottom edge (they hang 96 px from the top).
constexpr float kStatusBarBottom = 720.0f - 96.0f;

// Compares the whole walker list, so a station that admits guests along with anybody else is not
// guest-only.
bool IsGuestOnly(const BaseNode* node) {
    return node->WalkerType() == std::vector<CharacterType>{CharacterType::Customer};
}

// True for a station that turns guests away. A station open to both guests and workers is neither
// worker-only nor guest-only, and the waypoint test relies on that to catch mixed waypoints.
bool IsWorkerOnly(const BaseNode* node) { return !node->Admits(CharacterType::Customer); }

// Turns a route into text for failure messages, such as "Entrance > Exit" for two stations. An
// empty route gives an empty string, so a message that ends after its colon means no path was
// found.
std::string Describe(const std::vector<BaseNode*>& path) {
    std::string text;
    for (const BaseNode* node : path) text += (text.empty() ? "" : " > ") + node->Owner()->Name();
    return text;
}

// A rectangle in world units: the collider of a station.
struct Box {
    // Opposite corners: min is left and bottom, max is right and top, with y growing upwards.
    Vec2 min, max;
    // Both axes have to intersect by more than eps to count. Spans 0..100 and 100..200 fail 100 <
    // 99.5 and so do not overlap, while 0..100 and 99..200 pass 99 < 99.5 and do.
    bool Overlaps(const Box& other) const {
        const float eps = 0.5f;  // shared edges (the two halves of the desk) are fine
        return min.x < other.max.x - eps && other.min.x < max.x - eps && min.y < other.max.y - eps &&
               other.min.y < max.y - eps;
    }
};

// Loads one hotel scene, named by the test parameter, into a fresh world for each test, with the
// saved preferences, the clock and the log sink swapped for ones the test controls. Tests compare
// the live stations with the scene file as authored.
class ShippedFloorTest : public ::testing::TestWithParam<const char*> {
protected:
    // The replacements go in before the world is built, so that loading already runs against them
    // and its warnings are caught. A fatal assertion here keeps the test body from running, but
    // TearDown still runs and restores the globals.
    void SetUp() override {
        RegisterAllComponents();
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store_);
        // The clock starts at a fixed moment and is moved on by Run, so results do not depend on
        // when the tests are run.
        clock_ = std::make_shared<FakeClock>(DateTime(2024, 6, 1, 9, 30, 0, DateTimeKind::Local));
        Clock::SetSource(clock_);
        previousFilter_ = Log::Filter();
        // Warnings and anything more severe are gathered one per line. A test can then compare the
        // text with "" and have the offending messages printed on failure.
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems.append(line).push_back('\n');
        });
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        ASSERT_TRUE(world->LoadScene(GetParam()));
        // Tests look at the floor after its first frame, not in the state it has straight after
        // loading.
        Run(kFrame);
        registry = world->Services().Require<PathManager>("ShippedFloorTest");
        ASSERT_NE(registry, nullptr);
        // The handles are resolved once into plain pointers. These stay usable only while the
        // world keeps its stations, so a test that removed one would have to refill the list.
        for (const Handle<BaseNode>& handle : registry->nodes) {
            ASSERT_NE(handle.Get(), nullptr);
            stations.push_back(handle.Get());
        }
        auto authored = world->GetResources().LoadJson(std::string("scenes/") + GetParam());
        ASSERT_NE(authored, nullptr);
        // Takes a copy of the scene data, so the fixture does not depend on how long the resource
        // stays loaded.
        sceneJson = *authored;
    }

    // The world goes first, while the test's store, clock and sink are still in place for whatever
    // its destruction calls. The globals must be put back before the fixture dies, because the
    // sink captures this and the store is a member.
    void TearDown() override {
        world.reset();
        Log::SetSink(std::move(previousSink_));
        Log::SetFilter(previousFilter_);
        Clock::ResetSource();
        PlayerPrefsHelper::SetStore(previousStore_);
    }

    // Rounds up to whole frames: Run(0.6) steps at 0, 0.25 and 0.5 and so advances 0.75 seconds,
    // while Run(0) does nothing. The clock moves before the step, so code run by the step reads
    // the new time.
    void Run(double seconds) {
        for (double done = 0; done < seconds; done += kFrame) {
            clock_->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    std::string Hotel() const { return GetParam(); }

    // An unknown name records a failure without ending the test, so the caller may go on with a
    // null pointer. If two stations shared a name, the first in registry order would be returned.
    BaseNode* Named(const std::string& name) const {
        for (BaseNode* node : stations) {
            if (node->Owner()->Name() == name) return node;
        }
        ADD_FAILURE() << "no station " << name;
        return nullptr;
    }

    // Keeps the registry's order. A kind that is absent gives an empty list, and loops over that
    // list check nothing, which is why the first test demands minimum counts.
    std::vector<BaseNode*> OfKind(NodeType kind) const {
        std::vector<BaseNode*> found;
        for (BaseNode* node : stations) {
            if (node->GetNodeType() == kind) found.push_back(node);
        }
        return found;
    }

    // The authored station objects of the scene file, by name.
    std::map<std::string, json> AuthoredStations() const {
        // Descends from the object named "Floor" through its groups to the stations in them, so a
        // station placed at any other depth is not found. Floor and its groups must have a
        // "children" entry, since reading a missing key of const JSON is not allowed. Stations
        // with the same name collapse into one entry, which the count comparison in the first test
        // then shows.
        std::map<std::string, json> out;
        for (const json& object : sceneJson["objects"]) {
            if (object.value("name", "") != "Floor") continue;
            for (const json& group : object["children"]) {
                for (const json& station : group["children"]) out[station["name"]] = station;
            }
        }
        return out;
    }

    // The station component, whichever kind of station it is.
    static const json* BaseNodeFields(const json& station) {
        // The component is recognised by its "nodeType" field, not by a type name. The result
        // points into the JSON passed in, so the map that holds the station has to outlive it;
        // null means that no component has the field.
        for (const json& component : station["components"]) {
            if (component.contains("nodeType")) return &component;
        }
        return nullptr;
    }

    // Checks both ends of the route, so a path that stops short does not count. When from and to
    // are the same station, the search still has to return a path that starts and ends there.
    bool Reaches(BaseNode* from, BaseNode* to, CharacterType who) {
        const std::vector<BaseNode*> path = registry->FindShortestPath(from, to, who);
        return !path.empty() && path.front() == from && path.back() == to;
    }

    // A missing manager and a missing waiter both come back as null, so callers need a single
    // check.
    CharacterController* Waiter() const {
        CharacterManager* characters = world->Services().Require<CharacterManager>("ShippedFloorTest");
        return characters != nullptr ? characters->WaiterCharacterController() : nullptr;
    }
    CharacterController* Receptionist() const {
        CharacterManager* characters = world->Services().Require<CharacterManager>("ShippedFloorTest");
        return characters != nullptr ? characters->ReceptionistController() : nullptr;
    }

    // The stations a guest stops at during a stay: everything it admits but plain waypoints.
    std::vector<BaseNode*> GuestStops() const {
        // Entrance and Exit are added by name because the filter would pass over them as plain
        // waypoints. Should one of them have another kind, it would just be listed twice and its
        // routes tried again.
        std::vector<BaseNode*> stops;
        for (BaseNode* node : stations) {
            if (node->Admits(CharacterType::Customer) && node->GetNodeType() != NodeType::BaseNode) {
                stops.push_back(node);
            }
        }
        stops.push_back(Named("Entrance"));
        stops.push_back(Named("Exit"));
        return stops;
    }

    // The station must have a BoxCollider2D, as the pointer is used without a check. The box is
    // centred on the station's position plus the collider's offset: a size of 100 by 60 around
    // (300, 200) gives 250..350 across and 170..230 up.
    static Box ColliderBox(const BaseNode* node) {
        const BoxCollider2D* collider = node->Owner()->GetComponent<BoxCollider2D>();
        const Vec2 center = node->Owner()->WorldPosition() + collider->offset;
        const Vec2 half = collider->EffectiveSize() * 0.5f;
        return {center - half, center + half};
    }

    // Belongs to the fixture object, which the test framework creates anew for each test, so no
    // preferences carry over from one test to the next.
    MemoryStore store_;
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<World> world;
    // Owned by the world, as are the stations below; both are invalid once TearDown has reset it.
    PathManager* registry = nullptr;
    std::vector<BaseNode*> stations;
    // The scene as written in its file, kept to show up anything that loading dropped or changed.
    json sceneJson;
    // Keeps growing for the whole test unless cleared, so a check against "" covers everything
    // logged since the last clear.
    std::string problems;

private:
    KeyValueStore* previousStore_ = nullptr;
    Log::Sink previousSink_;
    LogLevel previousFilter_ = LogLevel::Info;
};

// Pins down what the other tests take for granted: a quiet load, at least one station of each kind
// they loop over, and a registry that matches the scene file.
TEST_P(ShippedFloorTest, LoadsQuietlyWithEveryKindOfStation) {
    EXPECT_EQ(problems, "");
    struct Want {
        NodeType kind;
        // A lower bound, so a hotel may have more stations of a kind without a change here.
        size_t atLeast;
        const char* upgradeName;  // nullptr: any
    };
    const Want wants[] = {
        {NodeType::Reception, 1, nullptr},         {NodeType::RoomNode, 5, "Room"},
        {NodeType::SuppliesNode, 2, nullptr},      {NodeType::DispenserNode, 1, "CoffeeMachine"},
        {NodeType::CookNode, 1, "Stove"},          {NodeType::OrderNode, 1, "OrderTable"},
        {NodeType::OrderDeliveryNode, 1, nullptr}, {NodeType::ProcessNode, 1, nullptr},
        {NodeType::TaxiWaitNode, 1, nullptr},
    };
    for (const Want& want : wants) {
        const std::vector<BaseNode*> found = OfKind(want.kind);
        EXPECT_GE(found.size(), want.atLeast) << EnumName(want.kind);
        for (const BaseNode* node : found) {
            if (want.upgradeName != nullptr) {
                EXPECT_EQ(node->upgradeName, want.upgradeName) << node->Owner()->Name();
            }
        }
    }
    // The registry holds every station on the floor, each once.
    const std::map<std::string, json> authored = AuthoredStations();
    // Equal counts, no repeated pointer and every name present in the file together make a
    // one-to-one match. Two stations sharing a name would leave the authored map one entry short
    // and fail this line.
    EXPECT_EQ(authored.size(), stations.size());
    std::set<const BaseNode*> unique(stations.begin(), stations.end());
    EXPECT_EQ(unique.size(), stations.size());
    for (const BaseNode* node : stations) EXPECT_TRUE(authored.count(node->Owner()->Name())) << node->Owner()->Name();

    // Rooms of two kinds at least; the name carries the kind for level authors.
    std::set<std::string> roomTypes;
    for (const BaseNode* room : OfKind(NodeType::RoomNode)) {
        const json* fields = BaseNodeFields(authored.at(room->Owner()->Name()));
        ASSERT_NE(fields, nullptr);
        const std::string type = fields->value("roomType", "");
        roomTypes.insert(type);
        // A starts-with test. It has to be fatal, because the substr(4) below throws on a type
        // shorter than four characters.
        ASSERT_EQ(type.rfind("Room", 0), 0u) << room->Owner()->Name();
        const std::string name = room->Owner()->Name();
        // A room of type "RoomA" must have a name ending in "-A". The last two characters of the
        // name are compared, so the part after "Room" has to be a single character.
        EXPECT_EQ(name.substr(name.size() - 2), "-" + type.substr(4)) << name;
    }
    EXPECT_GE(roomTypes.size(), 2u);

    // The item lines the producing stations are flashed for.
    const std::map<std::string, NodeType> suppliers{
        {"Towel", NodeType::SuppliesNode}, {"Coffee", NodeType::DispenserNode}, {"Burger", NodeType::CookNode}};
    for (const auto& [item, kind] : suppliers) {
        auto it = registry->indicatorNodes.find(item);
        // Fatal, because the lines below dereference the iterator.
        ASSERT_NE(it, registry->indicatorNodes.end()) << item;
        ASSERT_FALSE(it->second.empty()) << item;
        for (const Handle<BaseNode>& supplier : it->second) {
            ASSERT_NE(supplier.Get(), nullptr) << item;
            EXPECT_EQ(supplier->GetNodeType(), kind) << item;
        }
    }
}

// Checks the ids three ways: against each other, through the registry's lookup, and against the
// table that lists them by station name.
TEST_P(ShippedFloorTest, NodeIdsAreUniqueAndMatchTheAuthoringTable) {
    std::map<int, std::string> byId;
    for (const BaseNode* node : stations) {
        // Zero is not accepted as an id.
        EXPECT_NE(node->NodeId(), 0) << node->Owner()->Name();
        // emplace leaves an existing entry alone, so on a clash the iterator still holds the first
        // station and the message can name both.
        auto [it, fresh] = byId.emplace(node->NodeId(), node->Owner()->Name());
        EXPECT_TRUE(fresh) << node->NodeId() << " is both " << it->second << " and " << node->Owner()->Name();
        EXPECT_EQ(registry->FindNode(node->NodeId()), node);
    }
    // For Hotel-1 this gives "Hotel-1/Data/Hotel-1-NodeIDMapping".
    const std::string resource = Hotel() + "/Data/" + Hotel() + "-NodeIDMapping";
    auto table = world->GetResources().LoadJson(resource);
    ASSERT_NE(table, nullptr) << resource;
    FieldReading reader(resource);
    NodeIDMapping mapping;
    ReadRecord(*table, mapping, reader);
    EXPECT_TRUE(reader.Ok());
    // With the name lookups below, equal counts also rule out rows left in the table for stations
    // that are no longer on the floor.
    EXPECT_EQ(mapping.nodeMapping.size(), stations.size());
    for (const BaseNode* node : stations) {
        EXPECT_EQ(mapping.GetNodeID(node->Owner()->Name()), node->NodeId()) << node->Owner()->Name();
    }
    // Every item a guest of this hotel can order is on offer to the level authors.
    for (const char* item : {"Towel", "Coffee", "Burger"}) {
        EXPECT_NE(std::find(mapping.orderIds.begin(), mapping.orderIds.end(), item), mapping.orderIds.end()) << item;
    }
}

// Compares each station's live neighbours with its authored list, then looks at every edge from
// both ends.
TEST_P(ShippedFloorTest, EveryEdgeResolvesAndCanBeWalkedBothWays) {
    const std::map<std::string, json> authored = AuthoredStations();
    std::set<const BaseNode*> known(stations.begin(), stations.end());
    for (const BaseNode* node : stations) {
        const std::string& name = node->Owner()->Name();
        const json* fields = BaseNodeFields(authored.at(name));
        ASSERT_NE(fields, nullptr) << name;
        // Nothing was dropped as unresolved.
        EXPECT_EQ(node->GetNeighbourNode().size(), fields->value("neighbourNodeBaseNodes", json::array()).size())
            << name;
        EXPECT_FALSE(node->GetNeighbourNode().empty()) << name << " cannot be walked to";
        for (const Handle<BaseNode>& edge : node->GetNeighbourNode()) {
            const BaseNode* other = edge.Get();
            ASSERT_NE(other, nullptr) << name;
            EXPECT_NE(other, node) << name;
            EXPECT_TRUE(known.count(other)) << name << " leads off the registry";
            const auto& back = other->GetNeighbourNode();
            EXPECT_TRUE(
                std::any_of(back.begin(), back.end(), [node](const Handle<BaseNode>& h) { return h.Get() == node; }))
                << name << " -> " << other->Owner()->Name() << " has no way back";
            // An edge nobody may walk is a wiring mistake.
            bool shared = false;
            // One kind of walker admitted at both ends is enough. A waiter-only station next to a
            // guest-only one shares nobody and fails.
            for (CharacterType who : {CharacterType::Waiter, CharacterType::Receptionist, CharacterType::Customer}) {
                shared = shared || (node->Admits(who) && other->Admits(who));
            }
            EXPECT_TRUE(shared) << name << " -> " << other->Owner()->Name();
        }
    }
}

// Starts each worker at its own start station and asks the registry for a route to each place of
// work, using that worker's type so that stations closed to it are not taken as a way through.
TEST_P(ShippedFloorTest, WorkersReachEveryStationTheyWorkAt) {
    CharacterController* waiter = Waiter();
    CharacterController* receptionist = Receptionist();
    ASSERT_NE(waiter, nullptr);
    ASSERT_NE(receptionist, nullptr);
    BaseNode* waiterStart = waiter->GameStartPoint();
    BaseNode* receptionistStart = receptionist->GameStartPoint();
    ASSERT_NE(waiterStart, nullptr);
    ASSERT_NE(receptionistStart, nullptr);
    // The scene's start-station override merged into the template's controller, not beside it.
    EXPECT_EQ(waiter->Owner()->GetComponents<CharacterController>().size(), 1u);
    EXPECT_EQ(receptionist->Owner()->GetComponents<CharacterController>().size(), 1u);
    EXPECT_EQ(waiter->GetCharacterType(), CharacterType::Waiter);
    EXPECT_EQ(receptionist->GetCharacterType(), CharacterType::Receptionist);
    // A start station that did not admit its worker would undermine all the route checks below,
    // which begin there.
    EXPECT_TRUE(waiterStart->Admits(CharacterType::Waiter));
    EXPECT_TRUE(receptionistStart->Admits(CharacterType::Receptionist));
    // Both stand at their start station once the level is shown.
    EXPECT_LT(Vec2::Distance(waiter->Owner()->WorldPosition(), waiterStart->Owner()->WorldPosition()), 0.01f);
    EXPECT_LT(Vec2::Distance(receptionist->Owner()->WorldPosition(), receptionistStart->Owner()->WorldPosition()),
              0.01f);

    // Reception and ProcessNode are left out because they are the receptionist's work, checked
    // further down.
    for (NodeType kind : {NodeType::SuppliesNode, NodeType::DispenserNode, NodeType::CookNode,
                          NodeType::OrderDeliveryNode, NodeType::RoomNode}) {
        for (BaseNode* target : OfKind(kind)) {
            EXPECT_TRUE(Reaches(waiterStart, target, CharacterType::Waiter))
                << target->Owner()->Name() << ": "
                << Describe(registry->FindShortestPath(waiterStart, target, CharacterType::Waiter));
        }
    }
    // The receptionist serves from behind each desk line and at every counter.
    std::set<BaseNode*> desks;
    // A set, since several desk lines may name the same place behind them and it needs checking
    // once.
    const std::map<std::string, json> authored = AuthoredStations();
    for (BaseNode* desk : OfKind(NodeType::Reception)) {
        const json* fields = BaseNodeFields(authored.at(desk->Owner()->Name()));
        ASSERT_NE(fields, nullptr);
        const std::string behind = fields->value("connectedNode", "");
        ASSERT_FALSE(behind.empty()) << desk->Owner()->Name() << " has no place behind it";
        // The field may hold a path, of which the last part is the station's name:
        // "A/B/Reception-Staff" gives "Reception-Staff". Without a slash, rfind returns npos,
        // adding 1 wraps to 0 and the whole string is used.
        desks.insert(Named(behind.substr(behind.rfind('/') + 1)));
    }
    // At a counter the receptionist works on the station itself, so no connected place is looked
    // up.
    for (BaseNode* counter : OfKind(NodeType::ProcessNode)) desks.insert(counter);
    for (BaseNode* target : desks) {
        // Named gives null for an unknown place, and that null ends up in the set.
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(Reaches(receptionistStart, target, CharacterType::Receptionist)) << target->Owner()->Name();
        EXPECT_TRUE(Reaches(target, receptionistStart, CharacterType::Receptionist)) << target->Owner()->Name();
    }
}

TEST_P(ShippedFloorTest, GuestsReachEveryStopOfTheirStayWithoutCuttingThroughStations) {
    // Every ordered pair is tried, including a stop with itself, so the number of searches grows
    // with the square of the stops.
    const std::vector<BaseNode*> stops = GuestStops();
    // From the door to the desk, the room, the counter, the table, the taxi and out again, in any order.
    for (BaseNode* from : stops) {
        for (BaseNode* to : stops) {
            const std::vector<BaseNode*> path = registry->FindShortestPath(from, to, CharacterType::Customer);
            ASSERT_TRUE(!path.empty() && path.front() == from && path.back() == to)
                << from->Owner()->Name() << " to " << to->Owner()->Name();
            // Skips both ends, which are stops themselves. For A > w1 > w2 > B it checks w1 and
            // w2. Writing the bound as i + 1 < size keeps it from wrapping around on short paths.
            for (size_t i = 1; i + 1 < path.size(); ++i) {
                // Walking through a queue or a room on the way would put the guest in it.
                EXPECT_EQ(path[i]->GetNodeType(), NodeType::BaseNode) << Describe(path);
                EXPECT_FALSE(IsWorkerOnly(path[i])) << Describe(path);
            }
        }
    }
}

TEST_P(ShippedFloorTest, WorkerRoutesNeverUseGuestWaypoints) {
    // Each waypoint belongs to the guests' routes or to the workers', never to both.
    size_t guestWaypoints = 0;
    for (const BaseNode* node : stations) {
        if (node->GetNodeType() != NodeType::BaseNode) continue;
        // Fails for a waypoint that admits guests together with a worker, since neither helper
        // accepts it.
        EXPECT_TRUE(IsGuestOnly(node) || IsWorkerOnly(node)) << node->Owner()->Name();
        guestWaypoints += IsGuestOnly(node);
    }
    // Without a single guest waypoint the route checks below would pass while proving nothing.
    EXPECT_GT(guestWaypoints, 0u);
    for (CharacterType worker : {CharacterType::Waiter, CharacterType::Receptionist}) {
        // Holds every station open to this worker, waypoints included, so routes are tried between
        // all of them and not just between places of work.
        std::vector<BaseNode*> own;
        for (BaseNode* node : stations) {
            if (node->Admits(worker)) own.push_back(node);
        }
        ASSERT_FALSE(own.empty());
        for (BaseNode* from : own) {
            for (BaseNode* to : own) {
                const std::vector<BaseNode*> path = registry->FindShortestPath(from, to, worker);
                EXPECT_TRUE(!path.empty() && path.front() == from) << Describe(path);
                for (const BaseNode* step : path) EXPECT_FALSE(IsGuestOnly(step)) << Describe(path);
            }
        }
    }
}

// A character standing at a station takes the station's rendering order; the
// station's picture sorts by its sorting group. Who stands in front, who behind.
TEST_P(ShippedFloorTest, CharactersStandInFrontOfOrBehindStationsAsDrawn) {
    struct Case {
        // May differ from the picture's station: a worker behind the desk stands at a station of
        // its own, yet is compared with the desk's picture.
        const char* stand;    // where the character stands
        const char* picture;  // the station drawn there
        bool inFront;
    };
    const Case cases[] = {
        {"Reception-CheckIn", "Reception-CheckIn", true},  // guests in line before the desk
        {"Reception-CheckOut", "Reception-CheckIn", true},
        {"Reception-Staff", "Reception-CheckIn", false},  // the receptionist behind it
        {"ServiceCounter", "ServiceCounter", false},      // the receptionist behind the counter
        {"Shelf", "Shelf", true},
        {"CoffeeMachine", "CoffeeMachine", true},
        {"Stove", "Stove", false},                     // cooking behind the stove
        {"OrderTable-Delivery", "OrderTable", false},  // serving across the table
    };
    // Uses EXPECT and a fallback of 0 because ASSERT needs a function returning void. A missing
    // group is thus reported and the remaining cases still run.
    auto groupOrder = [this](const char* name) {
        const SortingGroup* group = Named(name)->Owner()->GetComponent<SortingGroup>();
        EXPECT_NE(group, nullptr) << name;
        return group != nullptr ? group->sortingOrder : 0;
    };
    for (const Case& c : cases) {
        const int character = Named(c.stand)->RenderingOrder();
        const int picture = groupOrder(c.picture);
        // Both comparisons are strict: equal orders would not settle who is drawn on top, so a tie
        // fails in either case.
        if (c.inFront) {
            EXPECT_GT(character, picture) << c.stand << " at " << c.picture;
        } else {
            EXPECT_LT(character, picture) << c.stand << " at " << c.picture;
        }
    }
    for (BaseNode* room : OfKind(NodeType::RoomNode)) {
        // Whoever stands in a room must be drawn over the room's picture.
        EXPECT_GT(room->RenderingOrder(), groupOrder(room->Owner()->Name().c_str())) << room->Owner()->Name();
    }
    // Lower on screen is drawn later: the pictures sort by where they stand.
    std::vector<std::pair<float, int>> bottoms;
    for (const BaseNode* node : stations) {
        const SortingGroup* group = node->Owner()->GetComponent<SortingGroup>();
        // Needs both parts: the collider tells where the picture stands, the group tells when it
        // is drawn.
        if (group == nullptr || node->Owner()->GetComponent<BoxCollider2D>() == nullptr) continue;
        bottoms.emplace_back(ColliderBox(node).min.y, group->sortingOrder);
    }
    // Pairs sort by bottom edge first, so the lowest station on screen comes first.
    std::sort(bottoms.begin(), bottoms.end());
    for (size_t i = 1; i < bottoms.size(); ++i) {
        // A bottom at 100 with order 30 followed by one at 200 with order 20 passes; order 40 on
        // the second would fail, as the station further up would cover the nearer one. Bottoms
        // within one unit count as the same row and may have any order.
        if (bottoms[i].first - bottoms[i - 1].first > 1.0f) {
            EXPECT_LE(bottoms[i].second, bottoms[i - 1].second);
        }
    }
}

TEST_P(ShippedFloorTest, TappableStationsHaveTheirOwnColliderAndAHiddenBadge) {
    struct Tappable {
        NodeType kind;
        // The two worker flags tell which badge fields of the station must be set; the last one
        // tells whether it must have a collider of its own.
        bool waiter;
        bool receptionist;
        bool collider;
    };
    // An order table and its delivery place split the work: the table has the collider and no
    // badge is asked of it, while the delivery place has the waiter's badge and needs no collider.
    const Tappable kinds[] = {
        {NodeType::SuppliesNode, true, false, true}, {NodeType::DispenserNode, true, false, true},
        {NodeType::CookNode, true, false, true},     {NodeType::RoomNode, true, false, true},
        {NodeType::OrderNode, false, false, true},   {NodeType::OrderDeliveryNode, true, false, false},
        {NodeType::Reception, false, true, true},    {NodeType::ProcessNode, false, true, true},
    };
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Tappable& kind : kinds) {
        for (const BaseNode* node : OfKind(kind.kind)) {
            const std::string& name = node->Owner()->Name();
            std::vector<TickMark*> badges;
            if (kind.waiter) badges.push_back(node->tickMark.Get());
            if (kind.receptionist) badges.push_back(node->receptionistTickMark.Get());
            for (TickMark* badge : badges) {
                ASSERT_NE(badge, nullptr) << name;
                // No badge may show before anything has been tapped.
                EXPECT_FALSE(badge->IsShown()) << name;
                EXPECT_NE(badge->tickText.Get(), nullptr) << name;
                EXPECT_LT(badge->Owner()->WorldPosition().y, kStatusBarBottom) << name;
            }
            // Comes after the badge checks, so a station without its own collider still has its
            // badge looked at.
            if (!kind.collider) continue;
            ASSERT_NE(node->Owner()->GetComponent<BoxCollider2D>(), nullptr) << name;
            const Box box = ColliderBox(node);
            // A minimum size in both directions keeps the station easy to hit. The checks after it
            // keep the box inside 0..1280 across and between 0 and the status pills' lower edge at
            // 624.
            EXPECT_GT(box.max.x - box.min.x, 40.0f) << name;
            EXPECT_GT(box.max.y - box.min.y, 40.0f) << name;
            EXPECT_GE(box.min.x, 0.0f) << name;
            EXPECT_LE(box.max.x, 1280.0f) << name;
            EXPECT_GE(box.min.y, 0.0f) << name;
            EXPECT_LT(box.max.y, kStatusBarBottom) << name;
            for (TickMark* badge : badges) {
                // Above the middle of what is tapped, within its width.
                const Vec2 at = badge->Owner()->WorldPosition();
                // For a box from 100 to 200 in height the badge must sit above 150. Sideways it
                // may stray one unit past either edge.
                EXPECT_GT(at.y, (box.min.y + box.max.y) * 0.5f) << name;
                EXPECT_GE(at.x, box.min.x - 1.0f) << name;
                EXPECT_LE(at.x, box.max.x + 1.0f) << name;
            }
            boxes.emplace_back(name, box);
        }
    }
    // A tap lands on one station only.
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a station with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
        }
    }
    // Stations a tap does nothing on stay out of the way.
    for (NodeType kind : {NodeType::BaseNode, NodeType::TaxiWaitNode}) {
        for (const BaseNode* node : OfKind(kind)) {
            EXPECT_EQ(node->Owner()->GetComponent<BoxCollider2D>(), nullptr) << node->Owner()->Name();
        }
    }
}

// The desk is one picture but its taps are taken by the colliders of the separate desk lines, so
// together these have to cover it.
TEST_P(ShippedFloorTest, EveryPointOfTheDrawnDeskAnswersATap) {
    std::vector<Box> halves;
    const SpriteRenderer* drawn = nullptr;
    for (const BaseNode* line : OfKind(NodeType::Reception)) {
        halves.push_back(ColliderBox(line));
        for (const GameObject* look : line->Owner()->Children()) {
            // Any of the lines may carry the picture, so the looks of all of them are searched; if
            // several had a "Desk", the last one found would be used.
            if (GameObject* desk = look->Find("Desk")) drawn = desk->GetComponent<SpriteRenderer>();
        }
    }
    ASSERT_NE(drawn, nullptr) << "no desk picture under the desk lines";
    const Rect local = drawn->LocalBounds();
    const Vec2 origin = drawn->Owner()->WorldPosition();
    // A grid over the picture, a little inside its outline.
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 4; ++j) {
            // Gives 9 by 5 points, inset by 2 units. For a picture 404 wide the columns lie 50
            // apart, from 2 to 402 units from its left edge.
            const Vec2 at = origin + Vec2{local.x + 2.0f + (local.width - 4.0f) * i / 8.0f,
                                          local.y + 2.0f + (local.height - 4.0f) * j / 4.0f};
            // Edges are included, so a point exactly on the seam between two lines counts as
            // covered.
            const bool covered = std::any_of(halves.begin(), halves.end(), [at](const Box& box) {
                return at.x >= box.min.x && at.x <= box.max.x && at.y >= box.min.y && at.y <= box.max.y;
            });
            EXPECT_TRUE(covered) << "(" << at.x << ", " << at.y << ") on the desk is on no desk line";
        }
    }
}

// First confirms that binding again at the starting levels keeps the looks the scene came with,
// then moves all upgrade lines up together, rebinding and checking each station's look at every
// level.
TEST_P(ShippedFloorTest, EveryUpgradeLevelOfEveryStationBuildsItsLook) {
    GameplayManager* gameplay = world->Services().Require<GameplayManager>("ShippedFloorTest");
    ASSERT_NE(gameplay, nullptr);
    HotelDataConfig* hotel = gameplay->GetHotelDataConfig();
    ASSERT_NE(hotel, nullptr);
    // A reference to the hotel's own data and not a copy: writing a level here is what makes the
    // next InitAllNodes build a different look.
    auto& levels = hotel->upgradeConfig.currentUpgrade;
    const auto& lines = hotel->upgradeConfig.upgrades;

    // The authored looks are the hotel's starting levels: binding them changes nothing.
    std::map<const BaseNode*, const BaseUpgrade*> authored;
    for (const BaseNode* node : stations) {
        if (node->upgradeName.empty()) continue;
        ASSERT_NE(node->upgrade.Get(), nullptr) << node->Owner()->Name();
        EXPECT_EQ(node->upgradeId, levels[node->upgradeName]) << node->Owner()->Name();
        authored[node] = node->upgrade.Get();
    }
    registry->InitAllNodes();
    // Compares addresses, so the look object itself has to survive; an identical one built in its
    // place would fail.
    for (const auto& [node, upgrade] : authored) EXPECT_EQ(node->upgrade.Get(), upgrade) << node->Owner()->Name();
    EXPECT_EQ(problems, "");

    const std::map<std::string, std::string> itemOf{
        {"Shelf", "Towel"}, {"CoffeeMachine", "Coffee"}, {"Stove", "Burger"}, {"Room", "Soap"}};
    size_t top = 0;
    // The longest line sets the number of rounds.
    for (const auto& [key, list] : lines) top = std::max(top, list.size());
    for (size_t level = 0; level < top; ++level) {
        // Every line at this level, or at its last when it is shorter.
        for (const auto& [key, list] : lines) levels[key] = static_cast<int>(std::min(level, list.size() - 1));
        // Ties any warning found below to the level being built.
        problems.clear();
        registry->InitAllNodes();
        Run(kFrame);
        EXPECT_EQ(problems, "") << "level " << level;
        for (const BaseNode* node : stations) {
            if (node->upgradeName.empty()) continue;
            const std::string& name = node->Owner()->Name();
            const BaseUpgrade* upgrade = node->upgrade.Get();
            ASSERT_NE(upgrade, nullptr) << name << " level " << level;
            EXPECT_EQ(node->upgradeId, levels[node->upgradeName]) << name;
            // A look is named after its line and level: level 2 of "Stove" must be called
            // "Stove-2".
            EXPECT_EQ(upgrade->Owner()->Name(), node->upgradeName + "-" + std::to_string(node->upgradeId)) << name;
            EXPECT_EQ(upgrade->Owner()->Parent(), node->Owner()) << name;
            const auto sprites = upgrade->Owner()->GetComponentsInChildren<SpriteRenderer>(true);
            EXPECT_FALSE(sprites.empty()) << name;
            for (const SpriteRenderer* sprite : sprites) {
                // The image path is taken relative to the test data folder. An empty one fails
                // too, since it leaves just the folder, which is not a regular file.
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / sprite->image))
                    << name << ": " << sprite->image;
            }
            // Stations of lines that are not in the table, such as "OrderTable", are not asked for
            // an item.
            if (auto it = itemOf.find(node->upgradeName); it != itemOf.end()) {
                ASSERT_NE(node->Item(), nullptr) << name << " level " << level;
                EXPECT_EQ(node->Item()->ItemId(), it->second) << name;
            }
        }
    }
}

// Runs every test above once per hotel. A new hotel is covered by adding its scene name here.
INSTANTIATE_TEST_SUITE_P(Hotels, ShippedFloorTest, ::testing::Values("Hotel-1", "Hotel-2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // The test framework allows only letters, digits and underscores in
                             // these names, so "Hotel-1" becomes "Hotel1". Two scene names that
                             // differ only in their dashes would clash.
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace bellhop
