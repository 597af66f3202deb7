#pragma once
// A world with the game's service managers over the local stand-ins: a data
// folder with the currencies, a save folder for the stand-ins' files, the
// store behind PlayerPrefsHelper, and the fakes the managers ask (the
// remote-services manager is registered, so analytics go out).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "platform/SafeJson.h"
#include "platform/World.h"
#include "platform/services/EventLogSink.h"
#include "platform/services/ServiceSettings.h"
#include "support/FakeLevelRun.h"
#include "support/FakeServices.h"
#include "support/SavedGameEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestCurrencies.h"

namespace bellhop::test {

class ServiceFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.125;

    static void SetUpTestSuite() {
        RegisterAllComponents();
        data = new TempFolder();
        // Distinct stocks, so a balance read from the wrong currency shows.
        WriteCurrencies(*data, R"([["Hotel-1", 12], ["Hotel-2", 12]])", BoosterStock{1, 2, 3, 4, 5});
        data->Write("World/WorldData", R"({"worldMapping": {"World-1": [
            {"hotelId": "Hotel-1", "hotelName": "Sunny Inn", "freeCoinSize": 100, "totalLevelSize": 12}]}})");
        data->Write("scenes/Services", R"({"objects": [
            {"name": "DataManager", "components": [{"type": "DataManager", "isLogEnable": true}]},
            {"name": "GameServices", "components": [
                {"type": "AnalyticsManager"}, {"type": "FirebaseAnalytics"}, {"type": "GameAnalyticsManager"},
                {"type": "PlayfabManager"}, {"type": "LocalNotificationManager", "channelId": "test_channel"},
                {"type": "DoNotDestroy"}]}]})");
    }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }

    void TearDown() override { world.reset(); }

    // A new world on the same store and save folder: the next launch of the game.
    void Launch() {
        world.reset();
        world = std::make_unique<World>(data->Root());
        ServiceSettings& settings = ServiceSettingsOf(*world);
        settings.folder = save.Root();
        settings.cloudTitleId = "T3ST1";
        remote.Register(*world);
        boosters.Register(*world);
        flow.hotelName = "Hotel-1";
        flow.hotel = &hotel;
        flow.Register(*world);
        ASSERT_TRUE(world->LoadScene("Services"));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(Frame);
    }

    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("ServiceFixture");
    }

    // Every line of the analytics file, as written.
    std::vector<nlohmann::ordered_json> EventLines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(save.Root() / EventLogSink::FileName);
        for (std::string line; std::getline(in, line);) lines.push_back(ParseOrderedJson(line, "analytics"));
        return lines;
    }
    // Named events as "Name|key=value|..." in parameter order; design events as written.
    std::vector<std::string> NamedEvents() const {
        std::vector<std::string> events;
        for (const auto& line : EventLines()) {
            if (line.value("kind", "") != "event") continue;
            std::string text = line.value("name", "");
            for (const auto& [key, value] : line["parameters"].items()) {
                text += "|" + key + "=" + value.get<std::string>();
            }
            events.push_back(text);
        }
        return events;
    }
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> events;
        for (const auto& line : EventLines()) {
            if (line.value("kind", "") == "design") events.push_back(line.value("event", ""));
        }
        return events;
    }

    static inline TempFolder* data = nullptr;
    SavedGameEnvironment env;
    TempFolder save;
    FakeRemoteServices remote;
    FakeBoosterManager boosters;
    FakeGameFlow flow;
    HotelDataConfig hotel;
    std::unique_ptr<World> world;
};

}  // namespace bellhop::test
