#pragma once
// Shared set-up for the hotel configuration tests: an in-memory store, a
// stopped clock in a pinned time zone, and on request a scene with a
// DataManager whose world data and super boots are the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/HotelDataConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop::test {

class ContentFixture : public ::testing::Test {
protected:
    void TearDown() override {
        data = nullptr;
        world.reset();
        worldData.reset();
        superBoot.reset();
    }

    // A scene with a DataManager over the shipped currencies, with world data
    // and super boots of the test's own (no state carried over between tests).
    void StartDataManager() {
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        auto authored = world->GetResources().LoadJson("World/WorldData");
        ASSERT_TRUE(authored);
        worldData = WorldData::FromJson(*authored, "World/WorldData");
        ASSERT_TRUE(worldData);
        superBoot = std::make_unique<Currency>();
        superBoot->key = "TestSuperBoot";
        superBoot->defaultValue = 2;
        GameObject* object = world->CreateObject("DataManager");
        object->SetActive(false);
        DataManager* manager = object->AddComponent<DataManager>();
        manager->worldData = worldData.get();
        manager->superBoot = superBoot.get();
        manager->isLogEnable = true;  // keep info lines: several tests read them
        object->SetActive(true);
        data = world->Services().Require<DataManager>("ContentFixture");
        ASSERT_EQ(data, manager);
    }

    // A later run of the game over the same saved data.
    void Restart() { PlayerPrefsHelper::SetStore(&store); }

public:
    // Easy levels, each with one guest who wants a RoomA.
    static std::shared_ptr<HotelDataConfig> MakeHotel(int levelCount, const std::string& name = "Hotel-T") {
        auto hotel = std::make_shared<HotelDataConfig>();
        hotel->hotelName = name;
        hotel->mapName = name + "-Map";
        for (int i = 0; i < levelCount; ++i) {
            LevelConfig& level = hotel->levels.emplace_back();
            level.name = name + "-Level-" + std::to_string(i + 1);
            level.targetValue = 10;
            level.levelTimeInSeconds = 120;
            CustomerConfig& guest = level.customers.emplace_back();
            guest.roomType = RoomType::RoomA;
            guest.hasFixOrder = true;
        }
        return hotel;
    }

protected:
    test::SavedGameEnvironment env;
    MemoryStore& store = env.store;
    std::shared_ptr<FakeClock>& clock = env.clock;
    std::unique_ptr<World> world;
    // The scene's DataManager once StartDataManager made one; the records are handed it.
    DataManager* data = nullptr;
    std::unique_ptr<WorldData> worldData;
    std::unique_ptr<Currency> superBoot;

private:
    LogLevel previousFilter_ = LogLevel::Info;
};

}  // namespace bellhop::test
