// Every hotel shipped under data/ must load cleanly and make sense to play:
// bad content fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "content/HotelDataConfig.h"
#include "economy/LevelCurrency.h"
#include "economy/WorldData.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace bellhop {
namespace {

// What the floor can hand a guest, and the upgrade line of the station that makes it.
const std::map<std::string, std::string> kProducedBy = {
    {"Towel", "Shelf"}, {"Coffee", "CoffeeMachine"}, {"Burger", "Stove"}};

std::vector<std::string> ShippedHotels() {
    std::vector<std::string> hotels;
    for (const auto& entry : std::filesystem::directory_iterator(BELLHOP_TEST_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "Data" / (name + "-DataConfig.json"))) {
            hotels.push_back(name);
        }
    }
    std::sort(hotels.begin(), hotels.end());
    return hotels;
}

class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources_ = std::make_unique<Resources>(BELLHOP_TEST_DATA_DIR);
        LogCapture cap;
        for (const std::string& name : ShippedHotels()) hotels_[name] = HotelDataConfig::Load(*resources_, name);
        loadLog_ = cap.Text();
    }
    static void TearDownTestSuite() {
        hotels_.clear();
        resources_.reset();
    }

    // Price of the level-0 value of a line (what a guest pays before any upgrade).
    static float BaseValue(const HotelDataConfig& hotel, const std::string& key, ValueType kind) {
        auto it = hotel.upgradeConfig.upgrades.find(key);
        if (it == hotel.upgradeConfig.upgrades.end() || it->second.empty()) return 0.0f;
        return it->second.front().GetUpgradeValue(kind).value;
    }

    static bool StationOpenAt(const HotelDataConfig& hotel, const std::string& station, int levelIndex) {
        const auto& unlocks = hotel.upgradeConfig.upgradeUnlockLevel;
        auto it = unlocks.find(station);
        if (it != unlocks.end()) return levelIndex >= it->second.level && it->second.increaseUpgrade;
        auto current = hotel.upgradeConfig.currentUpgrade.find(station);
        const bool builtAtStart = !hotel.upgradeConfig.upgrades.at(station).front().upgradeValues.empty() ||
                                  (current != hotel.upgradeConfig.currentUpgrade.end() && current->second > 0);
        return builtAtStart;
    }

    static inline std::unique_ptr<Resources> resources_;
    static inline std::map<std::string, std::shared_ptr<HotelDataConfig>> hotels_;
    static inline std::string loadLog_;
};

TEST_F(ShippedContent, EveryHotelLoadsWithoutAWord) {
    ASSERT_GE(hotels_.size(), 2u);
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
        EXPECT_EQ(hotel->hotelName, name);
        EXPECT_EQ(hotel->mapName, name + "-Map");
        EXPECT_GE(hotel->levels.size(), 12u);
    }
    EXPECT_EQ(loadLog_, "");
}

TEST_F(ShippedContent, AuthoringChecksFindNothing) {
    for (const auto& [name, hotel] : hotels_) {
        SCOPED_TRACE(name);
        ASSERT_NE(hotel, nullptr);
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
        std::set<LevelType> goals;
        for (const LevelConfig& level : hotel->levels) goals.insert(level.levelType);
        EXPECT_EQ(goals.size(), EnumNames<LevelType>::names.size());
        EXPECT_FALSE(hotel->HardLevels().empty());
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
            auto check = [&](const CustomerOrders& orders) {
                for (const CustomerOrder& order : orders.customerOrderItems) {
                    auto station = kProducedBy.find(order.itemId);
                    ASSERT_NE(station, kProducedBy.end()) << order.itemId;
                    EXPECT_TRUE(StationOpenAt(*hotel, station->second, static_cast<int>(i)))
                        << order.itemId << " before its " << station->second << " opens";
                    EXPECT_GE(order.orderInterval, 0.0f);
                }
            };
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
            for (const CustomerConfig& extra : level.extraCustomerConfigs) check(extra.order);
            EXPECT_GE(static_cast<int>(level.dynamicOrders.size()), dynamicGuests);
        }
    }
}

TEST_F(ShippedContent, LevelsArePlayableAndGrowHarder) {
    for (const auto& [name, hotel] : hotels_) {
        ASSERT_NE(hotel, nullptr);
        const float checkIn = BaseValue(*hotel, "Room", ValueType::CheckInCost);
        EXPECT_GT(checkIn, 0.0f) << name;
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

            // The smallest order a dynamic guest can be dealt, in items and coins.
            int poolItems = 1 << 20;
            float poolCoins = 1e9f;
            for (const CustomerOrders& pool : level.dynamicOrders) {
                float coins = 0.0f;
                for (const auto& order : pool.customerOrderItems)
                    coins += BaseValue(*hotel, order.itemId, ValueType::Cost);
                poolItems = std::min(poolItems, pool.OrderCount());
                poolCoins = std::min(poolCoins, coins);
            }
            int waits = 0;
            int items = 0;
            int typed = 0;
            float coins = 0.0f;
            for (const CustomerConfig& guest : level.customers) {
                EXPECT_GE(guest.checkinWaitInSeconds, 4);
                EXPECT_LE(guest.checkinWaitInSeconds, 15);
                EXPECT_GE(guest.roomStayInSeconds, 5);
                EXPECT_LE(guest.roomStayInSeconds, 12);
                waits += guest.checkinWaitInSeconds;
                if (guest.roomType != RoomType::None) ++typed;
                coins += checkIn;
                if (guest.hasFixOrder) {
                    items += guest.order.OrderCount();
                    for (const auto& order : guest.order.customerOrderItems) {
                        coins += BaseValue(*hotel, order.itemId, ValueType::Cost);
                    }
                } else {
                    items += poolItems;
                    coins += poolCoins;
                }
            }
            // Every guest arrives with time left to serve it.
            EXPECT_LE(waits * 4, level.levelTimeInSeconds * 3);
            const int target = level.targetValue;
            switch (level.levelType) {
                case LevelType::Coin:
                    EXPECT_LT(static_cast<float>(target), coins * 0.8f);
                    break;
                case LevelType::Like:
                    EXPECT_LT(target, items);
                    break;
                case LevelType::Smile:
                case LevelType::Room:
                    EXPECT_LT(target, static_cast<int>(guests));
                    break;
                case LevelType::RoomType:
                    EXPECT_LT(target, typed);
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
            ASSERT_TRUE(catalogue.upgrades.contains(key)) << key;
            EXPECT_GE(catalogue.LevelCount(key), 3) << key;
            EXPECT_TRUE(catalogue.currentUpgrade.contains(key)) << key;
        }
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
            for (size_t i = 1; i < line.size(); ++i) {
                EXPECT_GE(line[i].coin, line[i - 1].coin) << key << " level " << i;
            }
        }
        // Every line on the upgrade screen, each once.
        std::set<std::string> shown(catalogue.upgradeOrder.begin(), catalogue.upgradeOrder.end());
        EXPECT_EQ(shown.size(), catalogue.upgradeOrder.size());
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
        int previousEnd = -1;
        for (const LevelProgressionRewardConfig& band : hotel->levelProgressionRewardConfigs) {
            EXPECT_FALSE(band.progressionRewards.empty());
            EXPECT_GT(band.giftEndLevel, previousEnd);
            previousEnd = band.giftEndLevel;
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
    EXPECT_EQ(seen.size(), hotels_.size()) << "every hotel is reached from the first";
}

TEST_F(ShippedContent, WorldAndLevelProgressKnowEachHotelsLevelCount) {
    auto authored = resources_->LoadJson("World/WorldData");
    ASSERT_TRUE(authored);
    auto world = WorldData::FromJson(*authored, "World/WorldData");
    ASSERT_TRUE(world);
    auto progress = resources_->LoadJson("Currencies/LevelCurrency");
    ASSERT_TRUE(progress);
    LevelCurrency levels;
    ASSERT_TRUE(levels.ReadFields(*progress, "Currencies/LevelCurrency"));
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

}  // namespace
}  // namespace bellhop
