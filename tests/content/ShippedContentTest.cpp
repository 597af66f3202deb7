// Every hotel shipped under data/ must load cleanly and make sense to play:
// bad content fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/HotelDataConfig.h"
#include "economy/LevelCurrency.h"
#include "economy/WorldData.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/ImageHeader.h"
#include "platform/render/SortingLayers.h"

namespace bellhop {
namespace {

// What the floor can hand a guest, and the upgrade line of the station that makes it.
const std::map<std::string, std::string> kProducedBy = {
    {"Towel", "Shelf"}, {"Coffee", "CoffeeMachine"}, {"Burger", "Stove"}};

// A folder counts as a hotel when it holds a config named after itself, such as
// Hotel-1/Data/Hotel-1-DataConfig.json. Other folders of the data directory are passed over, so a
// hotel whose config file is misnamed drops out of the list instead of failing here.
std::vector<std::string> ShippedHotels() {
    std::vector<std::string> hotels;
    for (const auto& entry : std::filesystem::directory_iterator(BELLHOP_TEST_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "Data" / (name + "-DataConfig.json"))) {
            hotels.push_back(name);
        }
    }
    // Directory iteration has no defined order; sorting makes hotels load, and log, in the same
    // order on every machine.
    std::sort(hotels.begin(), hotels.end());
    return hotels;
}

// Loads every hotel once for the whole suite and shares the result, which the tests only read. A
// hotel that fails to load can still sit in the map as a null pointer, so each test asserts on the
// pointer before using it; that assertion ends the test, leaving later hotels unchecked in that
// run.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources_ = std::make_unique<Resources>(BELLHOP_TEST_DATA_DIR);
        // The capture has to exist before the first Load, and its text is copied out before it
        // goes out of scope, so that a later test can judge what loading printed.
        LogCapture cap;
        for (const std::string& name : ShippedHotels()) hotels_[name] = HotelDataConfig::Load(*resources_, name);
        loadLog_ = cap.Text();
    }
    // Static members outlive the suite, so they are emptied here, the hotels before the Resources
    // they were loaded through.
    static void TearDownTestSuite() {
        hotels_.clear();
        resources_.reset();
    }

    // Price of the level-0 value of a line (what a guest pays before any upgrade).
    static float BaseValue(const HotelDataConfig& hotel, const std::string& key, ValueType kind) {
        // A missing or empty line yields 0 rather than a crash. Callers compare the result with a
        // positive bound, so the gap shows up as an ordinary failed expectation.
        auto it = hotel.upgradeConfig.upgrades.find(key);
        if (it == hotel.upgradeConfig.upgrades.end() || it->second.empty()) return 0.0f;
        return it->second.front().GetUpgradeValue(kind).value;
    }

    // Tells whether a station works at a zero-based level index. An unlock entry decides alone
    // when there is one: with unlock level 3 and increaseUpgrade set, index 2 gives false and
    // index 3 gives true; without increaseUpgrade the station stays closed at every index.
    static bool StationOpenAt(const HotelDataConfig& hotel, const std::string& station, int levelIndex) {
        const auto& unlocks = hotel.upgradeConfig.upgradeUnlockLevel;
        auto it = unlocks.find(station);
        if (it != unlocks.end()) return levelIndex >= it->second.level && it->second.increaseUpgrade;
        // With no unlock entry the level index no longer matters: the station counts as built if
        // its level 0 already carries values or if its current upgrade is above 0. A station key
        // absent from the catalogue makes at() throw, which gtest reports as a failure.
        auto current = hotel.upgradeConfig.currentUpgrade.find(station);
        const bool builtAtStart = !hotel.upgradeConfig.upgrades.at(station).front().upgradeValues.empty() ||
                                  (current != hotel.upgradeConfig.currentUpgrade.end() && current->second > 0);
        return builtAtStart;
    }

    static inline std::unique_ptr<Resources> resources_;
    // Keyed by folder name, so the loops in the tests visit hotels in name order.
    static inline std::map<std::string, std::shared_ptr<HotelDataConfig>> hotels_;
    static inline std::string loadLog_;
};

TEST_F(ShippedContent, EveryHotelLoadsWithoutAWord) {
    // The other tests mostly loop over the hotels and would pass with none loaded; this lower
    // bound catches a wrong or empty data directory.
    ASSERT_GE(hotels_.size(), 2u);
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        EXPECT_EQ(hotel->hotelName, name);
        EXPECT_EQ(hotel->mapName, name + "-Map");
        EXPECT_GE(hotel->levels.size(), 12u);
    }
    // One log covers all hotels, so a single message from any of them fails the test, and the
    // mismatch prints that message.
    EXPECT_EQ(loadLog_, "");
}

TEST_F(ShippedContent, AuthoringChecksFindNothing) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        // A fresh capture for each hotel keeps one hotel's messages from being blamed on the next.
        // Each entry of FindProblems becomes its own failure, so one run lists them all.
        LogCapture cap;
        EXPECT_EQ(hotel->CheckTime(), 0);
        EXPECT_EQ(hotel->CheckRoomType(), 0);
        EXPECT_EQ(cap.Text(), "");
        for (const std::string& problem : hotel->FindProblems()) ADD_FAILURE() << problem;
    }
}

TEST_F(ShippedContent, EveryGoalTypeAndHardLevelsWithTheirShop) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        // Comparing the number of distinct goals with the number of enum names means that a newly
        // added LevelType fails this test until every hotel has a level using it.
        std::set<LevelType> goals;
        for (const LevelConfig& level : hotel->levels) goals.insert(level.levelType);
        EXPECT_EQ(goals.size(), EnumNames<LevelType>::names.size());
        EXPECT_FALSE(hotel->HardLevels().empty());
        // The two lists must match in content and order, so making a level hard, or no longer
        // hard, also requires an edit to the shop's level list.
        EXPECT_EQ(hotel->upgradeShopShowLevels, hotel->HardLevels());
        EXPECT_EQ(hotel->levels.front().levelDifficulty, LevelDifficulty::Easy);
    }
}

TEST_F(ShippedContent, GuestsOrderOnlyWhatTheFloorMakesAtThatLevel) {
    for (const auto& [name, hotel] : hotels_) {
        ASSERT_NE(hotel, nullptr);
        for (size_t i = 0; i < hotel->levels.size(); ++i) {
            const LevelConfig& level = hotel->levels[i];
            SCOPED_TRACE(level.name);
            // The ASSERT inside this lambda returns from the lambda alone: it protects the use of
            // the station iterator below it, skips the rest of that order list, and lets the test
            // go on with the next guest.
            auto check = [&](const CustomerOrders& orders) {
                for (const CustomerOrder& order : orders.customerOrderItems) {
                    auto station = kProducedBy.find(order.itemId);
                    ASSERT_NE(station, kProducedBy.end()) << order.itemId;
                    EXPECT_TRUE(StationOpenAt(*hotel, station->second, static_cast<int>(i)))
                        << order.itemId << " before its " << station->second << " opens";
                    EXPECT_GE(order.orderInterval, 0.0f);
                }
            };
            // Guests without a fixed order are counted so that the level can be required to hold
            // at least one order pool for each. With five guests of whom three have fixed orders,
            // two pools are enough and one fails.
            int dynamicGuests = 0;
            for (const CustomerConfig& guest : level.customers) {
                if (guest.hasFixOrder) {
                    EXPECT_GT(guest.order.OrderCount(), 0);
                    check(guest.order);
                } else {
                    ++dynamicGuests;
                }
            }
            for (const CustomerOrders& pool : level.dynamicOrders) {
                EXPECT_GT(pool.OrderCount(), 0);
                check(pool);
            }
            // Extra guests are held to the same item and station rules, but unlike the lists above
            // theirs may be empty.
            for (const CustomerConfig& extra : level.extraCustomerConfigs) check(extra.order);
            EXPECT_GE(static_cast<int>(level.dynamicOrders.size()), dynamicGuests);
        }
    }
}

// What one producing station of a floor hands out at a level of its line.
struct Production {
    std::string item;        // empty: nothing (the station is not built at that level)
    std::string ingredient;  // a cooking station's required item, empty for none
};

// The producing stations of a hotel floor, read from its scene and its station templates.
class FloorProduction {
public:
    // Reads the scene once and collects the stations. A fatal assertion cannot be used in a
    // constructor, so a missing scene is recorded with ADD_FAILURE and leaves the station list
    // empty; the caller's check on StationCount then stops the test. Both arguments are kept by
    // reference and must outlive this object.
    FloorProduction(Resources& resources, const HotelDataConfig& hotel) : resources_(resources), hotel_(hotel) {
        auto scene = resources.LoadJson("scenes/" + hotel.hotelName);
        if (!scene) {
            ADD_FAILURE() << "no scene for " << hotel.hotelName;
            return;
        }
        for (const nlohmann::json& object : (*scene)["objects"]) {
            // Stations are gathered below the top-level object named Floor, and the empty prefix
            // makes their paths begin with "Floor". The picture table may sit on any top-level
            // object; if several have one, the last is kept.
            if (object.value("name", "") == "Floor") Collect(object, "");
            for (const nlohmann::json& component : List(object, "components")) {
                if (component.value("type", "") == "ItemRenderHelper")
                    pictures_ = component.value("itemRenders", nlohmann::json::object());
            }
        }
    }

    // The level of the station line when level `levelIndex` of the hotel is played without any purchase.
    int LineLevelAt(const std::string& key, int levelIndex) const {
        // The level starts from currentUpgrade, or 0 if the line is not listed there. An unlock
        // can raise only a 0, and only to 1: with current 0 and an unlock at level 3, index 2
        // gives 0 and index 3 gives 1, while a line already at 2 stays at 2.
        const auto& catalogue = hotel_.upgradeConfig;
        auto current = catalogue.currentUpgrade.find(key);
        int level = current != catalogue.currentUpgrade.end() ? current->second : 0;
        auto unlock = catalogue.upgradeUnlockLevel.find(key);
        if (level == 0 && unlock != catalogue.upgradeUnlockLevel.end() && unlock->second.increaseUpgrade &&
            levelIndex >= unlock->second.level) {
            level = 1;
        }
        return level;
    }

    // Whether some station hands out `item` when level `levelIndex` is played (ingredients included).
    bool Produces(const std::string& item, int levelIndex, std::string* why, int depth = 0) const {
        // Ingredients are looked up by recursion, so two stations that need each other's product
        // would recurse without end. The limit allows depths 0 to 4 and treats anything deeper as
        // not produced.
        if (depth > 4) return false;
        for (const Station& station : stations_) {
            const Production made = MadeAt(station, levelIndex);
            // A station that is not built returns an empty item, so it cannot match a real one.
            // The search goes on after a failed ingredient because another station may make the
            // same item; one working station is enough.
            if (made.item != item) continue;
            if (made.ingredient.empty() || Produces(made.ingredient, levelIndex, why, depth + 1)) return true;
            // The note is added even when a later station succeeds, so the text has meaning only
            // when the outermost call returns false.
            if (why) *why += station.name + " needs " + made.ingredient + "; ";
        }
        return false;
    }

    // Every item some station can hand out at some level of its line.
    std::set<std::string> AllItems() const {
        std::set<std::string> items;
        // Unlike Produces, this ignores which hotel level is played and walks every level of each
        // line, so it also finds items that appear only after purchases. Stations with an authored
        // upgrade have one fixed product and no levels to walk.
        for (const Station& station : stations_) {
            if (station.key.empty()) {
                items.insert(station.fixed.item);
                continue;
            }
            for (int level = 0; level < hotel_.upgradeConfig.LevelCount(station.key); ++level) {
                const Production made = FromTemplate(station, level);
                if (!made.item.empty()) items.insert(made.item);
            }
        }
        return items;
    }

    const nlohmann::json& Pictures() const { return pictures_; }
    size_t StationCount() const { return stations_.size(); }

private:
    // One producing component found on the floor. Either key or fixed describes its output: with a
    // key, the product is read from a template for each level, and fixed stays empty.
    struct Station {
        std::string name;
        std::string type;
        std::string key;             // upgrade line; empty when the upgrade is authored on the station
        std::string requiredItemId;  // a cooking station's ingredient
        Production fixed;            // what an authored upgrade hands out
    };

    // The node's list under `key`, by reference (value() would hand back a copy).
    static const nlohmann::json& List(const nlohmann::json& node, const char* key) {
        // The fallback is static so that the returned reference stays valid after the call.
        // Upgrade relies on this function returning a reference, since it hands out a pointer to
        // an element of the list. A value that is not an array is treated as an empty list.
        static const nlohmann::json empty = nlohmann::json::array();
        auto it = node.find(key);
        return it != node.end() && it->is_array() ? *it : empty;
    }

    // Returns the first component that names an item or has "Upgrade" in its type, or null if
    // there is none. The pointer leads into the given node, so the node must stay alive and
    // unchanged while it is used.
    static const nlohmann::json* Upgrade(const nlohmann::json& node) {
        for (const nlohmann::json& component : List(node, "components")) {
            if (component.contains("itemUpgradeName") ||
                component.value("type", "").find("Upgrade") != std::string::npos) {
                return &component;
            }
        }
        return nullptr;
    }

    // Walks the object tree depth first and records each producing component with its object's
    // name. The path grows with each step, for example "Floor" and then "Floor/Shelf", because an
    // authored station names its upgrade object by that full path.
    void Collect(const nlohmann::json& node, const std::string& prefix) {
        const std::string path = prefix.empty() ? node.value("name", "") : prefix + "/" + node.value("name", "");
        for (const nlohmann::json& component : List(node, "components")) {
            const std::string type = component.value("type", "");
            // These three types are the ones FromTemplate can match to a template. A further type
            // needs a branch there too, or it would be checked as a cooking station.
            if (type != "SuppliesNode" && type != "DispenserNode" && type != "CookNode") continue;
            Station station{node.value("name", ""),
                            type,
                            component.value("upgradeName", ""),
                            component.value("requiredItemId", ""),
                            {}};
            if (station.key.empty()) {
                // An upgrade authored on the station: its object is named by "upgrade".
                const std::string own = component.value("upgrade", "");
                // Only direct children are compared: for the station "Floor/Shelf", a child
                // "Towels" matches the value "Floor/Shelf/Towels". An upgrade that is not
                // clickable leaves the item empty, which the expectation after the loop reports.
                for (const nlohmann::json& child : List(node, "children")) {
                    if (path + "/" + child.value("name", "") != own) continue;
                    if (const nlohmann::json* upgrade = Upgrade(child); upgrade && upgrade->value("canClick", true)) {
                        station.fixed = {upgrade->value("itemUpgradeName", ""), station.requiredItemId};
                    }
                }
                EXPECT_FALSE(station.fixed.item.empty()) << station.name << " hands out nothing";
            }
            // The station is stored even after a failed expectation, so StationCount tells how
            // many were found, not how many produce something.
            stations_.push_back(station);
        }
        for (const nlohmann::json& child : List(node, "children")) Collect(child, path);
    }

    Production FromTemplate(const Station& station, int level) const {
        // The template's name is built from the hotel, the line and the level: Hotel-1, Stove and
        // 2 give "Hotel-1/Stations/Stove/Stove-2".
        const std::string resource =
            hotel_.hotelName + "/Stations/" + station.key + "/" + station.key + "-" + std::to_string(level);
        auto authored = resources_.LoadJson(resource);
        if (!authored) {
            ADD_FAILURE() << "no template " << resource;
            return {};
        }
        // This points into the loaded template, which lives until the function returns; the result
        // takes its own copies of the strings.
        const nlohmann::json* upgrade = Upgrade(*authored);
        const std::string wanted = station.type == "SuppliesNode"    ? "SupplyUpgrade"
                                   : station.type == "DispenserNode" ? "DispenserUpgrade"
                                                                     : "CookUpgrade";
        // The template must hold the upgrade kind that fits the station's component. A wrong kind
        // is an authoring error and is reported, whereas the unclickable case below is a normal
        // "not built yet" and returns an empty product without a failure.
        if (upgrade == nullptr || upgrade->value("type", "") != wanted) {
            ADD_FAILURE() << resource << " has no " << wanted;
            return {};
        }
        if (!upgrade->value("canClick", true)) return {};
        if (station.type == "DispenserNode" && upgrade->value("itemPlacePoint", nlohmann::json::array()).empty()) {
            return {};  // a machine without places makes nothing
        }
        return {upgrade->value("itemUpgradeName", ""), station.requiredItemId};
    }

    // Answers for one hotel level, assuming no purchases. A station without an upgrade line makes
    // the same thing at every level, so the index is ignored for it.
    Production MadeAt(const Station& station, int levelIndex) const {
        if (station.key.empty()) return station.fixed;
        return FromTemplate(station, LineLevelAt(station.key, levelIndex));
    }

    Resources& resources_;
    const HotelDataConfig& hotel_;
    std::vector<Station> stations_;
    // Starting from an empty object means that a scene without a picture table ends in readable
    // "has no picture" failures.
    nlohmann::json pictures_ = nlohmann::json::object();
};

TEST_F(ShippedContent, EveryItemAGuestAsksForIsHandedOutOnTheFloorWithItsPictures) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        FloorProduction floor(*resources_, *hotel);
        // Besides setting a minimum for the floor, this stops the test when the scene could not be
        // read, before every item is reported as missing.
        ASSERT_GE(floor.StationCount(), 4u);
        std::set<std::string> asked{"Soap"};  // every dirty room wants soap, from the first level on
        for (size_t i = 0; i < hotel->levels.size(); ++i) {
            const LevelConfig& level = hotel->levels[i];
            SCOPED_TRACE(level.name);
            // Collects everything asked for at this level, repeats included. Fixed orders, pools
            // and extra guests are treated alike because the floor must serve each of them.
            std::vector<std::string> items{"Soap"};
            auto add = [&](const CustomerOrders& orders) {
                for (const CustomerOrder& order : orders.customerOrderItems) items.push_back(order.itemId);
            };
            for (const CustomerConfig& guest : level.customers) add(guest.order);
            for (const CustomerOrders& pool : level.dynamicOrders) add(pool);
            for (const CustomerConfig& extra : level.extraCustomerConfigs) add(extra.order);
            for (const std::string& item : items) {
                std::string why;
                EXPECT_TRUE(floor.Produces(item, static_cast<int>(i), &why))
                    << item << " is asked for but no station hands it out at this level. " << why;
                asked.insert(item);
            }
        }
        // Whatever the floor can hand out has its picture at every level of its item line.
        std::set<std::string> shown = floor.AllItems();
        // Joins what the floor can make with what guests ask for, so an item that only one side
        // knows still needs its line and its pictures.
        shown.insert(asked.begin(), asked.end());
        for (const std::string& item : shown) {
            const int levels = hotel->upgradeConfig.LevelCount(item);
            EXPECT_GE(levels, 1) << item << " has no item line";
            ASSERT_TRUE(floor.Pictures().contains(item)) << item << " has no picture";
            // The ASSERT above is needed here: reading a missing key through operator[] on a const
            // json object is undefined behaviour. A line of three levels needs at least three
            // pictures, and extra ones are allowed.
            const nlohmann::json& pictures = floor.Pictures()[item];
            EXPECT_GE(static_cast<int>(pictures.size()), levels) << item;
            for (const nlohmann::json& picture : pictures) {
                EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BELLHOP_TEST_DATA_DIR) /
                                                             picture.get<std::string>()))
                    << item << ": " << picture;
            }
        }
    }
}

TEST_F(ShippedContent, LevelsArePlayableAndGrowHarder) {
    for (const auto& [name, hotel] : hotels_) {
        ASSERT_NE(hotel, nullptr);
        const float checkIn = BaseValue(*hotel, "Room", ValueType::CheckInCost);
        EXPECT_GT(checkIn, 0.0f) << name;
        // Guests and time are compared with the previous level of the same hotel and start again
        // at 0 for the next one. Equal values pass, so neighbouring levels may be the same size,
        // but neither number may drop.
        size_t previousGuests = 0;
        int previousTime = 0;
        for (const LevelConfig& level : hotel->levels) {
            SCOPED_TRACE(level.name);
            const size_t guests = level.customers.size();
            EXPECT_GE(guests, 2u);
            EXPECT_LE(guests, 12u);
            EXPECT_GE(guests, previousGuests);
            EXPECT_GE(level.levelTimeInSeconds, 90);
            EXPECT_LE(level.levelTimeInSeconds, 240);
            EXPECT_GE(level.levelTimeInSeconds, previousTime);
            previousGuests = guests;
            previousTime = level.levelTimeInSeconds;

            // Adds up the check-in waits to compare them with three quarters of the level's time,
            // in whole numbers to avoid rounding. In a 120-second level, waits of 90 give 360
            // against 360 and pass; 91 gives 364 and fails.
            int waits = 0;
            int typed = 0;
            for (const CustomerConfig& guest : level.customers) {
                EXPECT_GE(guest.checkinWaitInSeconds, 4);
                EXPECT_LE(guest.checkinWaitInSeconds, 15);
                EXPECT_GE(guest.roomStayInSeconds, 5);
                EXPECT_LE(guest.roomStayInSeconds, 12);
                waits += guest.checkinWaitInSeconds;
                if (guest.roomType != RoomType::None) ++typed;
            }
            // Every guest arrives with time left to serve it.
            EXPECT_LE(waits * 4, level.levelTimeInSeconds * 3);
            // Hard ceilings only: a guest smiles, takes a room and is given its room type once
            // at most. Whether a target can be met in play is the autoplayer's test.
            const int target = level.targetValue;
            EXPECT_GE(target, 1);
            // Coin and Like targets get no ceiling here. A RoomType target is limited by the
            // guests that carry a room type: with six guests of whom four have one, a target of 5
            // fails although a Room target of 5 would pass.
            switch (level.levelType) {
                case LevelType::Coin:
                case LevelType::Like:
                    break;
                case LevelType::Smile:
                case LevelType::Room:
                    EXPECT_LE(target, static_cast<int>(guests));
                    break;
                case LevelType::RoomType:
                    EXPECT_LE(target, typed);
                    break;
            }
        }
    }
}

TEST_F(ShippedContent, CatalogueCoversTheStationsAndItems) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        const auto& catalogue = hotel->upgradeConfig;
        for (const char* key : {"Reception", "Room", "Shelf", "CoffeeMachine", "Stove", "OrderTable", "Soap"}) {
            // The assertion stops the test at a missing line before its level count and its
            // starting level are looked up.
            ASSERT_TRUE(catalogue.upgrades.contains(key)) << key;
            EXPECT_GE(catalogue.LevelCount(key), 3) << key;
            EXPECT_TRUE(catalogue.currentUpgrade.contains(key)) << key;
        }
        // Each product needs a price at every level of its line, while the range of 20 to 40
        // applies to the level-0 price alone.
        for (const auto& [item, station] : kProducedBy) {
            ASSERT_TRUE(catalogue.upgrades.contains(item)) << item;
            for (const UpgradeConfig& level : catalogue.upgrades.at(item)) {
                EXPECT_TRUE(level.upgradeValues.contains(ValueType::Cost)) << item;
            }
            EXPECT_GE(BaseValue(*hotel, item, ValueType::Cost), 20.0f) << item;
            EXPECT_LE(BaseValue(*hotel, item, ValueType::Cost), 40.0f) << item;
        }
        EXPECT_GT(BaseValue(*hotel, "Soap", ValueType::CompletionTime), 0.0f);
        for (const auto& [key, line] : catalogue.upgrades) {
            // Starts at 1 so that each level has a predecessor. Upgrade prices may stay level but
            // may not fall along a line.
            for (size_t i = 1; i < line.size(); ++i) {
                EXPECT_GE(line[i].coin, line[i - 1].coin) << key << " level " << i;
            }
        }
        // Every line on the upgrade screen, each once.
        std::set<std::string> shown(catalogue.upgradeOrder.begin(), catalogue.upgradeOrder.end());
        // A set drops repeats, so equal sizes prove that no line is listed twice: three entries
        // with one repeated would leave a set of two.
        EXPECT_EQ(shown.size(), catalogue.upgradeOrder.size());
        // A line that is the target of a connected upgrade must not have an entry of its own on
        // the screen.
        for (const auto& [key, targets] : catalogue.connectedUpgrade) {
            for (const std::string& target : targets) EXPECT_FALSE(shown.contains(target)) << target;
        }
    }
}

TEST_F(ShippedContent, GiftBandsPayForLevelsThatExist) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        const int levels = static_cast<int>(hotel->levels.size());
        EXPECT_GE(hotel->levelProgressionRewardConfigs.size(), 2u);
        EXPECT_LE(hotel->levelProgressionRewardConfigs.size(), 3u);
        // Starting at -1 lets the first band end at level 0. Ends must then rise strictly: 3 and 7
        // pass, 3 and 3 fail.
        int previousEnd = -1;
        for (const LevelProgressionRewardConfig& band : hotel->levelProgressionRewardConfigs) {
            EXPECT_FALSE(band.progressionRewards.empty());
            EXPECT_GT(band.giftEndLevel, previousEnd);
            previousEnd = band.giftEndLevel;
            // The keys are level indices counted from 0, so a hotel of 12 levels accepts 11 and
            // rejects 12. A key must also not lie beyond the end of its own band.
            for (const auto& [key, reward] : band.progressionRewards) {
                EXPECT_GE(key, 0);
                EXPECT_LT(key, levels);
                EXPECT_LE(key, band.giftEndLevel);
                EXPECT_FALSE(reward.rewards.empty());
            }
        }
    }
}

TEST_F(ShippedContent, NextHotelsChainThroughShippedHotels) {
    std::set<std::string> seen;
    std::string at = "Hotel-1";
    // Follows the chain from hotel to hotel. Every round either adds a new name to seen or stops
    // at the failed insert, so the loop ends even if the data forms a circle.
    while (true) {
        ASSERT_TRUE(hotels_.contains(at)) << at;
        ASSERT_TRUE(seen.insert(at).second) << "the chain loops at " << at;
        const auto& hotel = hotels_.at(at);
        ASSERT_NE(hotel, nullptr);
        if (!hotel->HasNextHotel()) break;
        const NextHotelData& next = *hotel->nextHotelData;
        EXPECT_EQ(next.sceneName, next.nextHotelId);
        EXPECT_NE(next.description.find('\n'), std::string::npos) << "two lines on the hotel-complete screen";
        at = next.nextHotelId;
    }
    // Each name in seen is distinct and was found in hotels_, so equal sizes mean that no shipped
    // hotel is left outside the chain.
    EXPECT_EQ(seen.size(), hotels_.size()) << "every hotel is reached from the first";
}

// The level count is authored in the world data and again in the level currency, apart from the
// hotel's own list. Adding or removing a level means changing both numbers.
TEST_F(ShippedContent, WorldAndLevelProgressKnowEachHotelsLevelCount) {
    auto authored = resources_->LoadJson("World/WorldData");
    ASSERT_TRUE(authored);
    auto world = WorldData::FromJson(*authored, "World/WorldData");
    ASSERT_TRUE(world);
    auto progress = resources_->LoadJson("Currencies/LevelCurrency");
    ASSERT_TRUE(progress);
    LevelCurrency levels;
    ASSERT_TRUE(levels.ReadFields(*progress, "Currencies/LevelCurrency"));
    // Copied into a map for lookup by name; the order of the list, which the next test depends on,
    // does not matter here.
    std::map<std::string, int> sizes(levels.levelSize.begin(), levels.levelSize.end());
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        const WorldConfig* card = world->FindWorldConfig(name);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->totalLevelSize, static_cast<int>(hotel->levels.size()));
        ASSERT_TRUE(sizes.contains(name));
        EXPECT_EQ(sizes.at(name), static_cast<int>(hotel->levels.size()));
    }
}

// A goal that nothing counts, or that the player's overall level has not
// unlocked yet when the level is played, makes the level unwinnable.
TEST_F(ShippedContent, EveryLevelsGoalIsCountedWhenItIsPlayed) {
    auto progress = resources_->LoadJson("Currencies/LevelCurrency");
    ASSERT_TRUE(progress);
    LevelCurrency sizes;
    ASSERT_TRUE(sizes.ReadFields(*progress, "Currencies/LevelCurrency"));
    // Counts the levels of all hotels listed earlier, so the order of levelSize matters. If the
    // first hotel has 12 levels, index 2 of the second is overall level 14, and a goal unlocked at
    // 14 passes there while one unlocked at 15 fails.
    int levelsBefore = 0;
    for (const auto& [name, size] : sizes.levelSize) {
        SCOPED_TRACE(name);
        auto scene = resources_->LoadJson("scenes/" + name);
        ASSERT_TRUE(scene);
        // Points into the scene document, which stays alive for the rest of this round. Objects
        // without components are skipped, and the last LevelManager found is the one used.
        const nlohmann::json* manager = nullptr;
        for (const auto& object : scene->at("objects")) {
            auto components = object.find("components");
            if (components == object.end()) continue;
            for (const auto& component : *components) {
                if (component.value("type", "") == "LevelManager") manager = &component;
            }
        }
        ASSERT_NE(manager, nullptr) << "no LevelManager in the scene";
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the round. A missing table becomes an empty object, so each goal is then reported
        // as not counted.
        const auto& counters = manager->value("levelConstrains", nlohmann::json::object());
        const auto& unlocks = manager->value("constrainUnlockMapping", nlohmann::json::object());
        const auto& hotel = hotels_.at(name);
        ASSERT_NE(hotel, nullptr);
        for (size_t i = 0; i < hotel->levels.size(); ++i) {
            const LevelConfig& level = hotel->levels[i];
            const std::string goal(EnumName(level.levelType));
            EXPECT_TRUE(counters.contains(goal)) << level.name << ": nothing counts " << goal;
            ASSERT_TRUE(unlocks.contains(goal)) << level.name << ": " << goal << " never unlocks";
            EXPECT_LE(unlocks.at(goal).get<int>(), levelsBefore + static_cast<int>(i))
                << level.name << ": " << goal << " is still locked when the level is played";
        }
        // Adds the size from the progress data, not the length of the hotel's list; the test
        // before this one requires the two to be equal.
        levelsBefore += size;
    }
}

// SDL_image's rasteriser reads uninitialised memory on dashed strokes, so such pictures differ from run to run.
TEST_F(ShippedContent, NoPictureHasADashedStroke) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BELLHOP_TEST_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        ++pictures;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos)
            << std::filesystem::relative(entry.path(), BELLHOP_TEST_DATA_DIR).string()
            << " uses stroke-dasharray; write its dashes out with tools/art/expand_dashes.py";
    }
    // Without this count, a walk that met no pictures would pass.
    EXPECT_GT(pictures, 0);
}

// A picture path with a typo loads nothing and shows as a hole; the content check does not read picture paths.
TEST_F(ShippedContent, EveryPictureTheDataNamesExists) {
    const std::filesystem::path data(BELLHOP_TEST_DATA_DIR);
    std::set<std::string> named;
    // A lambda cannot call itself by name, so it receives itself as self, and the recursion needs
    // the return type written out. Iterating over a JSON object yields its values, so paths used
    // as keys are not collected.
    auto collect = [&named](auto& self, const nlohmann::json& node) -> void {
        if (node.is_string()) {
            const std::string& text = node.get_ref<const std::string&>();
            if (text.ends_with(".svg") || text.ends_with(".png")) named.insert(text);
        }
        if (node.is_structured()) {
            for (const auto& child : node) self(self, child);
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last two arguments let broken JSON throw, which fails the test, and let comments in
        // the files be skipped.
        collect(collect, nlohmann::json::parse(in, nullptr, true, true));
    }
    // Guards against a walk or a filter that finds almost nothing and would leave the loop below
    // with little to check.
    EXPECT_GT(named.size(), 100u);
    for (const std::string& picture : named) {
        EXPECT_TRUE(std::filesystem::is_regular_file(data / picture)) << picture << " is named but not in data/";
    }
    // An upgrade level names its picture without an extension; the screens look it up as the renderer does.
    ASSERT_FALSE(hotels_.empty());
    for (const auto& [hotelName, hotel] : hotels_) {
        ASSERT_NE(hotel, nullptr) << hotelName;
        for (const auto& [key, levels] : hotel->upgradeConfig.upgrades) {
            for (size_t level = 0; level < levels.size(); ++level) {
                const std::string& render = levels[level].render;
                EXPECT_FALSE(render.empty()) << hotelName << " " << key << " level " << level << " names no picture";
                // EXPECT does not stop the loop, so an empty name is skipped here to avoid a
                // second failure for the same level.
                if (render.empty()) continue;
                EXPECT_TRUE(ResolvePictureFile(data, render).has_value())
                    << hotelName << " " << key << " level " << level << ": " << render << " is not in data/";
            }
        }
    }
}

// The map object of a hotel is drawn whole on its own layer, over the floor and under every screen: a picture
// that is missing, stretched, off the map or on another layer would show as a hole or float over the interface.
TEST_F(ShippedContent, EveryHotelsMapDrawsWholeOnTheMapLayer) {
    // A lower index means drawn earlier, so the map covers the effects and the game's interface
    // covers the map.
    EXPECT_LT(SortingLayers::IndexOf("Effects"), SortingLayers::IndexOf("Map"));
    EXPECT_LT(SortingLayers::IndexOf("Map"), SortingLayers::IndexOf("GamePlayUI"));
    const std::filesystem::path data(BELLHOP_TEST_DATA_DIR);
    // The size an SVG declares, read from its root element.
    auto declaredSize = [](const std::filesystem::path& picture) {
        std::ifstream in(picture, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto attribute = [&text](const std::string& name) {
            // The leading space keeps "stroke-width" from being taken for "width". The number
            // begins after the space, the name and the two characters =", so "width" skips 5 + 3
            // characters. A missing attribute gives -1, which the size comparison below then
            // rejects.
            const std::size_t at = text.find(" " + name + "=\"");
            return at == std::string::npos ? -1.0 : std::stod(text.substr(at + name.size() + 3));
        };
        return std::make_pair(attribute("width"), attribute("height"));
    };
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        std::ifstream in(data / "Map" / (hotel->mapName + ".json"));
        ASSERT_TRUE(in.good()) << "no map object Map/" << hotel->mapName;
        const nlohmann::json root = nlohmann::json::parse(in);
        const nlohmann::json& mapSprite = root.at("components").at(0);
        // The full map size also explains the limits used below: 1280 and 720 are half of it,
        // measured from the centre.
        EXPECT_EQ(mapSprite.at("nativeSize"), nlohmann::json({2560, 1440}));
        EXPECT_FALSE(root.contains("position")) << "the picture is centred on the map object";
        std::set<std::string> decorations;
        std::map<std::string, nlohmann::json> xmasAt;
        std::map<std::string, nlohmann::json> plainAt;
        // An explicit stack replaces recursion, so the assertions inside can still end the test
        // itself. Each entry holds a pointer into root, which stays unchanged, and the name of the
        // parent.
        std::vector<std::pair<const nlohmann::json*, std::string>> open{{&root, ""}};
        while (!open.empty()) {
            // The entry is copied before pop_back destroys it.
            auto [object, parent] = open.back();
            open.pop_back();
            const std::string objectName = object->value("name", "");
            const nlohmann::json position = object->value("position", nlohmann::json({0, 0}));
            // Cutting off the 5 characters of "Xmas-" or the 6 of "Plain-" leaves the same key for
            // both variants, so "Xmas-Tree" and "Plain-Tree" are both stored under "Tree". Only
            // direct children of Seasonal are collected.
            if (parent == "Seasonal" && objectName.starts_with("Xmas-")) xmasAt[objectName.substr(5)] = position;
            if (parent == "Seasonal" && objectName.starts_with("Plain-")) plainAt[objectName.substr(6)] = position;
            if (objectName.starts_with("Deco-")) decorations.insert(objectName);
            for (const nlohmann::json& component : object->value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "SpriteRenderer") continue;
                SCOPED_TRACE(objectName);
                EXPECT_EQ(component.value("sortingLayer", ""), "Map");
                const std::filesystem::path picture = data / component.value("image", "");
                // A missing image name leaves the path of the data directory itself, which is not
                // a regular file and so fails here too.
                ASSERT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
                const auto [width, height] = declaredSize(picture);
                // JSON numbers compare by value, so a declared size of 120.0 equals an authored
                // 120.
                EXPECT_EQ(nlohmann::json({width, height}), component.at("nativeSize")) << "drawn stretched";
                const float x = position.at(0).get<float>();
                const float y = position.at(1).get<float>();
                // Position is the picture's centre, so half its size is added. A 200-wide picture
                // at x 1180 reaches exactly 1280 and passes, while at 1181 it fails; the full map
                // at 0 just fits.
                EXPECT_LE(std::abs(x) + width / 2, 1280.0f) << "sticks out of the map";
                EXPECT_LE(std::abs(y) + height / 2, 720.0f) << "sticks out of the map";
            }
            if (!object->contains("children")) continue;
            for (const nlohmann::json& child : object->at("children")) open.emplace_back(&child, objectName);
        }
        EXPECT_GE(decorations.size(), 4u);
        EXPECT_FALSE(xmasAt.empty()) << "no seasonal decoration under Seasonal";
        // The check runs one way: each Plain piece needs a Christmas piece at the same position,
        // but a Christmas piece may exist without a Plain one.
        for (const auto& [piece, position] : plainAt) {
            ASSERT_TRUE(xmasAt.contains(piece)) << "Plain-" << piece << " stands in for no Christmas piece";
            EXPECT_EQ(position, xmasAt.at(piece)) << "Plain-" << piece << " is not where its Christmas piece is";
        }
    }
}

}  // namespace
}  // namespace bellhop
