// What the shelf, machine, stove and order-table upgrades write into their
// stations, from templates built the way a level load builds them.
#include <functional>
#include <string>
#include <vector>

#include "FloorFixture.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/OrderNode.h"
#include "floor/stations/SuppliesNode.h"
#include "floor/upgrades/DispenserUpgrade.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "support/FakeTimers.h"
#include "support/ShippedData.h"

namespace bellhop::test {
namespace {

using nlohmann::json;

// The level in the name is what later tells which level's marker was loaded.
json Marker(int level) { return {{"name", "Saucer-" + std::to_string(level)}}; }

json Animated(const std::string& name) {
    return {{"name", name},
            {"components", json::array({{{"type", "Animator"}, {"states", {{{"name", "PlayingAnimation"}}}}}})}};
}

// Every station line here is a copy of the fixture's "Desk" line: production 4 s at level 0, 2 s at level 1.
json StationTemplate(const std::string& key, int level, json upgrade, json children = json::array()) {
    // The root is named after the line and level, as in Machine-1, because authored paths and the
    // checks' Find calls start with that name.
    return {
        {"name", key + "-" + std::to_string(level)}, {"components", json::array({upgrade})}, {"children", children}};
}

// The template text with every "Desk-0" path made "<key>-<level>".
json ForLine(const json& authored, const std::string& key, int level) {
    // Working on the dumped text reaches paths at any depth without walking the JSON.
    // Desk-0/PlaceA becomes Machine-1/PlaceA for key Machine and level 1.
    std::string text = authored.dump();
    const std::string to = key + "-" + std::to_string(level);
    // The search resumes after the inserted text; starting again at the same spot would loop
    // forever if the replacement were Desk-0 itself. The 6 below is the length of that
    // placeholder.
    for (size_t at = text.find("Desk-0"); at != std::string::npos; at = text.find("Desk-0", at + to.size())) {
        text.replace(at, 6, to);
    }
    return json::parse(text);
}

class StationUpgradeTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        // Templates name this timer by its type string, so it has to be registered before a
        // station using it is built.
        ComponentRegistry::Register<RecordingWorkTimer>("RecordingWorkTimer");
        for (int level : {0, 1}) {
            // The coffee as the first hotel ships it.
            data.Write("Test-Hotel/Stations/Coffee/Coffee-" + std::to_string(level),
                       ShippedJson("Hotel-1/Stations/Coffee/Coffee-" + std::to_string(level)).dump());
            // The marker lies beside the item's own file, under the same path plus the suffix, so
            // it goes with the item's level and not the machine's.
            data.Write(
                "Test-Hotel/Stations/Coffee/Coffee-" + std::to_string(level) + DispenserUpgrade::SlotMarkerSuffix,
                Marker(level).dump());
        }
        // Level 0 of the Desk line gives five seconds more patience.
        auto& config = Hotel()->upgradeConfig;
        // Set before the copying loop, so the four new lines take the bonus along. For the table
        // this gives 20 + 5 = 25 green patience at level 0, while level 1 keeps the plain 20.
        config.upgrades["Desk"][0].upgradeValues[ValueType::BonusPatience].value = 5;
        for (const char* key : {"Shelf", "Machine", "Stove", "Table"}) {
            config.upgrades[key] = config.upgrades["Desk"];
            config.currentUpgrade[key] = 0;
        }
    }

    // Both levels are written up front, so a test can raise the line and find its template at the
    // next InitNode. Upgrade and children are rewritten together, which keeps the paths matching
    // the object names.
    void WriteStation(const std::string& key, const json& upgrade, const json& children) {
        for (int level : {0, 1}) {
            data.Write("Test-Hotel/Stations/" + key + "/" + key + "-" + std::to_string(level),
                       StationTemplate(key, level, ForLine(upgrade, key, level), ForLine(children, key, level)).dump());
        }
    }

    // The upgrade name ties the node to its config line and template files, so it must be set
    // before InitNode.
    template <typename T>
    T* Station(const char* key) {
        T* station = MakeNode<T>(key, {0, 0}, 20);
        station->upgradeName = key;
        return station;
    }
};

TEST_F(StationUpgradeTest, EachUpgradeWritesItsLevelIntoItsStation) {
    // The station comes from a function so that it is created after its templates are written. The
    // check takes the level because it runs once at level 0 and again at level 1.
    struct Case {
        const char* key;
        json upgrade;
        json children;
        std::function<BaseNode*()> make;
        std::function<void(BaseNode*, int level)> check;
    };
    // PlaceA is listed twice, and one timer serves two distinct places, so the check covers both
    // the merging of repeats and a place left without a timer. Timers and slot animations pair
    // with places by position.
    const json machineUpgrade = {
        {"type", "DispenserUpgrade"},
        {"itemUpgradeName", "Coffee"},
        {"itemPlacePoint", {"Desk-0/PlaceA", "Desk-0/PlaceB", "Desk-0/PlaceA"}},
        {"timers", {"Desk-0/TimerA"}},
        {"cookAllAtSameTime", true},
        {"fillSingleItemAtOnes", true},
        {"animationsList", {{{"kind", "NodeAnimatorAnimation"}, {"animator", "Desk-0/Steam"}}}},
        {"slotAnimationsList", {{{{"kind", "NodeAnimatorAnimation"}, {"animator", "Desk-0/Drip"}}}}}};
    const json machineChildren = json::array({{{"name", "PlaceA"}},
                                              {{"name", "PlaceB"}},
                                              {{"name", "TimerA"}, {"components", {{{"type", "RecordingWorkTimer"}}}}},
                                              Animated("Steam"),
                                              Animated("Drip")});
    const Case cases[] = {
        {"Shelf",
         {{"type", "SupplyUpgrade"}, {"itemUpgradeName", "Coffee"}},
         json::array(),
         [&] { return Station<SuppliesNode>("Shelf"); },
         [](BaseNode* node, int) {
             auto* shelf = static_cast<SuppliesNode*>(node);
             ASSERT_NE(shelf->SupplyItem(), nullptr);
             EXPECT_EQ(shelf->SupplyItem(), shelf->Item());
             EXPECT_EQ(shelf->SupplyItem()->ItemId(), "Coffee");
         }},
        {"Machine", machineUpgrade, machineChildren, [&] { return Station<DispenserNode>("Machine"); },
         [](BaseNode* node, int level) {
             auto* machine = static_cast<DispenserNode*>(node);
             EXPECT_FLOAT_EQ(machine->CookTimeInSeconds(), level == 0 ? 4.0f : 2.0f);
             ASSERT_EQ(machine->ItemPlace().size(), 2u) << "a place listed twice is one place";
             GameObject* a = machine->ItemPlace()[0].Get();
             GameObject* b = machine->ItemPlace()[1].Get();
             EXPECT_EQ(a->Name(), "PlaceA");
             ASSERT_NE(machine->PlaceTimer(a), nullptr);
             EXPECT_EQ(machine->PlaceTimer(b), nullptr) << "one timer for two places";
             EXPECT_TRUE(machine->CookAllAtSameTime());
             EXPECT_TRUE(machine->FillSingleItem());
             ASSERT_NE(machine->ItemTemplate(), nullptr);
             EXPECT_EQ(machine->ItemTemplate()->ItemId(), "Coffee");
             // One slot marker under each place, for the item's current level.
             for (GameObject* place : {a, b}) {
                 ASSERT_EQ(place->ChildCount(), 1u);
                 // Still Saucer-0 when the machine is at level 1: the marker follows the Coffee
                 // line, which this test does not raise.
                 EXPECT_EQ(place->GetChild(0)->Name(), "Saucer-0");
             }
             // Working animations: the machine's own and the first place's.
             auto* steam = node->Owner()->Find("Machine-" + std::to_string(level) + "/Steam")->GetComponent<Animator>();
             auto* drip = node->Owner()->Find("Machine-" + std::to_string(level) + "/Drip")->GetComponent<Animator>();
             // Steam comes from the machine-wide list and Drip from the first slot's list, so two
             // calls are needed. The idle calls below end both before the next level loads.
             machine->PlayCookingAnimation();
             machine->PlaySlotBaseCookingAnimation(a);
             EXPECT_EQ(steam->CurrentState(), "PlayingAnimation");
             EXPECT_EQ(drip->CurrentState(), "PlayingAnimation");
             machine->PlayIdleAnimation();
             machine->PlaySlotIdleAnimation(a);
         }},
        {"Stove",
         {{"type", "CookUpgrade"},
          {"itemUpgradeName", "Coffee"},
          {"singleTimer", "Desk-0/Timer"},
          {"cookAnimation", {{{"kind", "NodeAnimatorAnimation"}, {"animator", "Desk-0/Flame"}}}}},
         json::array({{{"name", "Timer"}, {"components", {{{"type", "RecordingWorkTimer"}}}}}, Animated("Flame")}),
         [&] { return Station<CookNode>("Stove"); },
         [](BaseNode* node, int level) {
             auto* stove = static_cast<CookNode*>(node);
             EXPECT_FLOAT_EQ(stove->CookTimeInSeconds(), level == 0 ? 4.0f : 2.0f);
             ASSERT_NE(stove->ItemTemplate(), nullptr);
             EXPECT_EQ(stove->ItemTemplate()->ItemId(), "Coffee");
             auto* timer = dynamic_cast<RecordingWorkTimer*>(stove->Timer());
             ASSERT_NE(timer, nullptr);
             // The parent's name shows that the timer belongs to the current level's template and
             // not to the one it replaced.
             EXPECT_EQ(timer->Owner()->Parent()->Name(), "Stove-" + std::to_string(level));
             // Starting the timer hands over the cook time and also starts the flame, with no
             // separate animation call.
             stove->StartTimer();
             EXPECT_FLOAT_EQ(timer->seconds, stove->CookTime());
             auto* flame = node->Owner()->Find("Stove-" + std::to_string(level) + "/Flame")->GetComponent<Animator>();
             EXPECT_EQ(flame->CurrentState(), "PlayingAnimation");
             stove->StopTimer();
         }},
        {"Table",
         {{"type", "OrderNodeUpgrade"}, {"bonusCustomerPatience", {20, 10, 8}}},
         json::array(),
         [&] { return Station<OrderNode>("Table"); },
         [](BaseNode* node, int level) {
             // The level's BonusPatience goes to green only.
             EXPECT_EQ(static_cast<OrderNode*>(node)->BonusCustomerPatienceInSeconds(),
                       level == 0 ? IntVector3(25, 10, 8) : IntVector3(20, 10, 8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        WriteStation(c.key, c.upgrade, c.children);
        BaseNode* station = c.make();
        station->InitNode();
        ASSERT_NE(station->upgrade.Get(), nullptr);
        // A fatal assertion inside the check returns from that lambda alone, so the loop still
        // goes on to level 1 after a failure.
        c.check(station, 0);
        SetLevel(c.key, 1);
        station->InitNode();
        // Gives what the second InitNode replaced a frame to be destroyed before the checks look
        // at the station.
        Run(kFrame);
        ASSERT_EQ(station->upgrade->Owner()->Name(), std::string(c.key) + "-1");
        c.check(station, 1);
    }
}

TEST_F(StationUpgradeTest, ARaisedItemLineSwapsTheMachinesItemAndSlotMarkersAtTheNextLoad) {
    WriteStation("Machine",
                 {{"type", "DispenserUpgrade"}, {"itemUpgradeName", "Coffee"}, {"itemPlacePoint", {"Desk-0/Place"}}},
                 json::array({{{"name", "Place"}}}));
    auto* machine = Station<DispenserNode>("Machine");
    machine->InitNode();
    // This pointer is used again after the reload: the machine's own line stays at level 0, so the
    // place remains while its marker is swapped.
    GameObject* place = machine->ItemPlace().at(0).Get();
    ASSERT_EQ(place->ChildCount(), 1u);
    EXPECT_EQ(machine->ItemTemplate()->Owner()->Name(), "Coffee-0");

    SetLevel("Coffee", 1);
    machine->InitNode();
    Run(kFrame);
    ASSERT_EQ(place->ChildCount(), 1u) << "the old marker is gone";
    EXPECT_EQ(place->GetChild(0)->Name(), "Saucer-1");
    EXPECT_EQ(machine->ItemTemplate()->Owner()->Name(), "Coffee-1");
    // A level with no production time refills on the next frames.
    Hotel()->upgradeConfig.upgrades["Machine"][0].upgradeValues.erase(ValueType::ProductionTime);
    // The upgrade still holds the config it took earlier, so that one is dropped to make InitNode
    // read the changed line.
    machine->upgrade->upgradeConfig.reset();
    machine->InitNode();
    EXPECT_FLOAT_EQ(machine->CookTimeInSeconds(), 0.0f);
    machine->Reset();
    // Refilling starts from the game start event, and with a cook time of 0 an item is in place
    // two frames later.
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    Run(2 * kFrame);
    EXPECT_NE(machine->ItemAt(place), nullptr);
}

}  // namespace
}  // namespace bellhop::test
