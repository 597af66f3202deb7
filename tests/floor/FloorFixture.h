#pragma once
// A small hotel for the floor tests: a temporary data folder holding the
// hotel asset (two upgrade lines, "Desk" and "Coffee"), an in-memory store,
// a world over that folder with the upgrade manager in it and, as the floor
// sees the layers above it, a game flow over that hotel (going on), boosters
// (off) and effects recording into `calls`; helpers to build floors in code or
// from a JSON template.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "core/Extension.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "support/CallLog.h"
#include "support/FakeLevelRun.h"
#include "support/FakePresentation.h"
#include "support/HandBuiltFloor.h"
#include "support/TempFolder.h"

namespace bellhop::test {

inline constexpr const char* kHotel = "Test-Hotel";

inline nlohmann::json HotelAsset() {
    using nlohmann::json;
    auto level = [](const char* label, float production, float cost) {
        return json{{"lable", label},
                    {"upgradeValues",
                     {{"ProductionTime", {{"lable", "Time"}, {"postFix", "s"}, {"value", production}}},
                      {"Cost", {{"lable", "Cost"}, {"postFix", "coins"}, {"value", cost}}}}}};
    };
    return json{{"hotelName", kHotel},
                {"mapName", "Test-Map"},
                {"levels", json::array({{{"levelType", "Coin"}, {"targetValue", 50}, {"levelTimeInSeconds", 90}}})},
                {"upgradeConfig",
                 {{"upgrades",
                   {{"Desk", {level("Desk 0", 4, 0), level("Desk 1", 2, 0)}},
                    {"Coffee", {level("Coffee 0", 0, 30), level("Coffee 1", 0, 45)}}}},
                  {"currentUpgrade", {{"Desk", 0}, {"Coffee", 0}}}}}};
}

class FloorFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        RegisterAllComponents();
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
        data.Write(HotelDataConfig::ResourcePath(kHotel), HotelAsset().dump());
        OpenWorld();
    }

    void TearDown() override {
        world.reset();
        PlayerPrefsHelper::SetStore(previousStore_);
    }

    // A fresh world over the same data and store: the game opened again.
    void OpenWorld() {
        world.reset();
        world = std::make_unique<World>(data.Root());
        // The hotel's runtime copy, as the game flow reads it from the save.
        hotelAsset_ = HotelDataConfig::Load(world->GetResources(), kHotel);
        flow.hotelName = kHotel;
        flow.hotel = hotelAsset_ ? hotelAsset_->GetData().get() : nullptr;
        flow.Register(*world);
        boosters.Register(*world);
        effects.Register(*world);
        world->CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    }

    HotelDataConfig* Hotel() const { return flow.hotel; }
    void SetLevel(const std::string& upgradeKey, int level) {
        Hotel()->upgradeConfig.currentUpgrade[upgradeKey] = level;
    }
    // Whether any station of the scene plays its one-time upgrade effect.
    bool EffectPlaying() const { return world->SceneLocal<StationEffectState>().isParticlePlaying; }

    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) world->Step(kFrame);
    }

    // A station at `position` under a fresh object; not yet in any registry.
    template <typename T = BaseNode>
    T* MakeNode(const std::string& name, Vec2 position, int nodeId = 0) {
        GameObject* object = world->CreateObject(name);
        object->transform.localPosition = position;
        T* node = object->AddComponent<T>();
        node->nodeId = nodeId;
        return node;
    }

    static void Link(BaseNode* from, BaseNode* to) { from->neighbourNodeBaseNodes.emplace_back(to); }
    static void LinkBoth(BaseNode* a, BaseNode* b) { Join(a, b); }

    // The registry over `stations`, created the way a scene creates it: fields first, then Awake.
    PathManager* MakeRegistry(const std::vector<BaseNode*>& stations) { return AddPathManager(*world, stations); }

    // Builds a template written to the data folder; its root's components see the file's paths.
    GameObject* Build(const std::string& resourcePath, const nlohmann::json& node) {
        data.Write(resourcePath, node.dump());
        return world->Instantiate(resourcePath);
    }

    TempFolder data;
    MemoryStore store;
    CallLog calls;
    FakeGameFlow flow{&calls};
    FakeBoosterManager boosters{&calls};
    FakeEffects effects{&calls};
    std::unique_ptr<World> world;

private:
    std::shared_ptr<HotelDataConfig> hotelAsset_;
    KeyValueStore* previousStore_ = nullptr;
};

// Names along a path, for readable failures.
inline std::vector<std::string> Names(const std::vector<BaseNode*>& path) {
    std::vector<std::string> names;
    for (BaseNode* node : path) names.push_back(node->Owner()->Name());
    return names;
}

}  // namespace bellhop::test
