/*
 * Checks the floor's station registry, PathManager, on a floor built from json and on stations
 * made in code. LoadFloor builds the json floor and fetches the registry from the world's
 * services, and the tests then ask it for stations, kinds, paths and indicator pulses. The
 * lifecycle test makes its own registry of recording stations that write to one journal, so the
 * order across stations can be compared. The last test reaches the same registry through the
 * IStationEffects interface.
 */
#include "FloorFixture.h"
#include "TestNodes.h"
#include "floor/stations/TickMark.h"
#include "platform/Log.h"

namespace bellhop::test {
namespace {

// An empty subclass is enough here: the floor is built from plain BaseNode stations, so a cast to
// RoomStation fails on each of them.
class RoomStation : public BaseNode {};

using nlohmann::json;

// Takes fields by value, so setting "type" changes this copy alone. The type is written last and
// replaces one given by the caller, so the result is a BaseNode whatever its nodeType says.
json Station(const char* name, Vec2 position, json fields, json children = json::array()) {
    fields["type"] = "BaseNode";
    return json{{"name", name},
                {"position", {position.x, position.y}},
                {"components", json::array({fields})},
                {"children", children}};
}

class RegistryTest : public FloorFixture {
protected:
    // Desk -> Hall <-> Shelf, Hall -> Room; the hall is closed to the receptionist.
    PathManager* LoadFloor() {
        // The badge becomes a child of Desk, 40 units off along y, and Desk names it by its full
        // path from the floor's root.
        json badge = {{"name", "Badge"}, {"position", {0, 40}}, {"components", json::array({{{"type", "TickMark"}}})}};
        // Enum fields come both as names and as numbers: Shelf has nodeType 2, and Hall mixes
        // "Customer" with 0. Stations refer to each other by path from the root, so renaming one
        // means changing those paths too.
        json floor = {
            {"name", "Floor"},
            {"components",
             json::array({{{"type", "PathManager"},
                           {"nodes", {"Floor/Desk", "Floor/Hall", "Floor/Shelf", "Floor/Room", "Floor/Room2"}},
                           {"indicatorNodes", {{"Coffee", {"Floor/Shelf", "Floor/Desk"}}}}}})},
            {"children",
             json::array({Station("Desk", {0, 0},
                                  {{"nodeType", "Reception"},
                                   {"nodeId", 5},
                                   {"standFacing", "Left"},
                                   {"weightFector", 1.5},
                                   {"renderingOrder", 4},
                                   {"tickMark", "Floor/Desk/Badge"},
                                   {"neighbourNodeBaseNodes", {"Floor/Hall"}}},
                                  json::array({badge})),
                          Station("Hall", {100, 0},
                                  {{"nodeId", 1},
                                   {"wakerType", {"Customer", 0}},
                                   {"neighbourNodeBaseNodes", {"Floor/Shelf", "Floor/Room"}}}),
                          Station("Shelf", {200, 0},
                                  {{"nodeType", 2}, {"nodeId", 7}, {"neighbourNodeBaseNodes", {"Floor/Hall"}}}),
                          Station("Room", {100, 100}, {{"nodeType", "RoomNode"}, {"nodeId", 9}}),
                          Station("Room2", {100, 200}, {{"nodeType", "RoomNode"}, {"nodeId", 10}})})}};
        Build("Floors/Test", floor);
        return world->Services().Require<PathManager>("RegistryTest");
    }
};

TEST_F(RegistryTest, ReadsTheAuthoredFloorAndFindsStations) {
    PathManager* registry = LoadFloor();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->nodes.size(), 5u);

    // The argument is the authored nodeId, not a position in the list: Desk is listed first but
    // has id 5.
    BaseNode* desk = registry->FindNode(5);
    BaseNode* hall = registry->FindNode(1);
    BaseNode* shelf = registry->FindNode(7);
    ASSERT_TRUE(desk && hall && shelf);
    EXPECT_EQ(registry->FindNode(99), nullptr);

    EXPECT_EQ(desk->GetNodeType(), NodeType::Reception);
    EXPECT_EQ(desk->StandFacing(), NodeStandFacing::Left);
    EXPECT_FLOAT_EQ(desk->WeightFactor(), 1.5f);
    EXPECT_EQ(desk->RenderingOrder(), 4);
    EXPECT_EQ(desk->tickMark.Get(), desk->Owner()->Find("Badge")->GetComponent<TickMark>());
    // The 0 in the authored list reads as Waiter.
    EXPECT_EQ(hall->WalkerType(), (std::vector<CharacterType>{CharacterType::Customer, CharacterType::Waiter}));
    EXPECT_EQ(shelf->GetNodeType(), NodeType::SuppliesNode);
    // Defaults where nothing is authored.
    EXPECT_EQ(shelf->WalkerType(), (std::vector<CharacterType>{CharacterType::Customer, CharacterType::Receptionist,
                                                               CharacterType::Waiter}));
    EXPECT_EQ(shelf->RenderingOrder(), 2);
    EXPECT_EQ(shelf->StandFacing(), NodeStandFacing::Auto);

    // Kinds, in authored order.
    const std::vector<BaseNode*> rooms = registry->FindNodes<BaseNode>(NodeType::RoomNode);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]->NodeId(), 9);
    EXPECT_EQ(rooms[1]->NodeId(), 10);
    EXPECT_EQ(registry->GetNode<BaseNode>(NodeType::RoomNode), rooms[0]);
    EXPECT_EQ(registry->GetNode<BaseNode>(NodeType::TaxiWaitNode), nullptr);
    EXPECT_TRUE(registry->FindNodes<BaseNode>(NodeType::CookNode).empty());
    {
        // A plain station filed as a room is an authoring error, not a room.
        LogCapture capture;
        // Stations 9 and 10 match the kind but are BaseNode objects, so the cast drops both and
        // the log names the station.
        EXPECT_TRUE(registry->FindNodes<RoomStation>(NodeType::RoomNode).empty());
        EXPECT_TRUE(capture.Contains("Station 9 of kind RoomNode"));
    }

    // The edges are the authored references.
    EXPECT_EQ(Names(registry->FindShortestPath(desk, shelf, CharacterType::Waiter)),
              (std::vector<std::string>{"Desk", "Hall", "Shelf"}));
    // Hall is the one link from Desk to Shelf and does not admit a receptionist. With no route the
    // path is not empty: it holds the target alone.
    EXPECT_EQ(Names(registry->FindShortestPath(desk, shelf, CharacterType::Receptionist)),
              (std::vector<std::string>{"Shelf"}));
    EXPECT_EQ(Names(registry->FindShortestPath(shelf, desk, CharacterType::Waiter)),
              (std::vector<std::string>{"Desk"}));  // Desk -> Hall is one way
}

TEST_F(RegistryTest, PulsesTheSuppliersOfAnItemInListOrder) {
    PathManager* registry = LoadFloor();
    registry->ShowGreenIndicator("Coffee");
    // The item's list is Shelf, then Desk, the reverse of their order among the registry's nodes,
    // so this order comes from the item's list.
    ASSERT_EQ(effects.pulses.size(), 2u);
    EXPECT_EQ(effects.pulses[0].first, "Shelf");
    // Shelf stands at (200, 0), so a zero here shows that the second value is an offset from the
    // station and not a world position.
    EXPECT_EQ(effects.pulses[0].second, Vec2(0, 0));  // no badge: at the station itself
    EXPECT_EQ(effects.pulses[1].first, "Desk");
    EXPECT_EQ(effects.pulses[1].second, Vec2(0, 40));  // where the waiter's badge sits
    // An item without a list of suppliers adds no pulse.
    registry->ShowGreenIndicator("Tea");
    EXPECT_EQ(effects.pulses.size(), 2u);
}

TEST_F(RegistryTest, PassesTheLevelLifecycleToEveryStationInOrder) {
    std::vector<std::string> journal;
    std::vector<BaseNode*> stations;
    // The names are out of alphabetical order, so sorting the stations would fail the journal
    // comparison.
    for (const char* name : {"C", "A", "B"}) {
        auto* node = MakeNode<RecordingNode>(name, {});
        node->journal = &journal;
        stations.push_back(node);
    }
    PathManager* registry = MakeRegistry(stations);
    // Filled before the init, so the last assertion can tell that the lifecycle calls empty the
    // list.
    stations[1]->pointNumbers = {1, 2};
    registry->InitAllNodes();
    registry->ResetAllNodes();
    registry->OnGameWin();
    EXPECT_EQ(journal, (std::vector<std::string>{"C:init", "A:init", "B:init", "C:reset", "A:reset", "B:reset", "C:win",
                                                 "A:win", "B:win"}));
    EXPECT_TRUE(stations[1]->pointNumbers.empty());
}

TEST_F(RegistryTest, TellsTheGameFlowWhileAnUpgradeEffectPlays) {
    PathManager* registry = LoadFloor();
    IStationEffects* stationEffects = world->Services().Require<IStationEffects>("RegistryTest");
    ASSERT_EQ(stationEffects, static_cast<IStationEffects*>(registry));
    EXPECT_FALSE(stationEffects->IsUpgradeEffectPlaying());
    // The flag lives in scene-local state and not in the registry, so it can be set without
    // playing an effect.
    world->SceneLocal<StationEffectState>().isParticlePlaying = true;
    EXPECT_TRUE(stationEffects->IsUpgradeEffectPlaying());
    // From here registry and stationEffects dangle, as both point into the destroyed object; the
    // service table is asked instead.
    world->DestroyImmediate(registry->Owner());
    EXPECT_FALSE(world->Services().IsProvided(typeid(IStationEffects)));
}

}  // namespace
}  // namespace bellhop::test
