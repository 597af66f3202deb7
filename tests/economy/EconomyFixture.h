#pragma once
// Shared set-up for the currency tests: an in-memory store, a stopped wall
// clock with a pinned time zone, and a world stepped in quarter-second frames
// that moves the clock along with it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Currency.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop::test {

class EconomyFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        world = std::make_unique<World>(DataFolder());
        host = world->CreateObject("Host")->AddComponent<Component>();
    }

    void TearDown() override {
        // Torn down before they go: the world's time event must not keep them.
        for (auto& currency : currencies_) currency->Teardown();
        world.reset();
        currencies_.clear();
    }

    virtual std::filesystem::path DataFolder() const { return {}; }

    // A currency owned by the test, torn down at the end.
    template <typename T>
    T* Make(std::string key, int defaultValue) {
        auto currency = std::make_unique<T>();
        currency->key = std::move(key);
        currency->defaultValue = defaultValue;
        T* raw = currency.get();
        currencies_.push_back(std::move(currency));
        return raw;
    }

    // Game time and the wall clock advance together.
    void Run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) {
            clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    // The game is closed for `away`; the next run starts with cold caches over the same saved data.
    void CloseFor(TimeSpan away) {
        clock->Advance(away);
        PlayerPrefsHelper::SetStore(&store);
    }

    DateTime Now() const { return clock->Now(); }

    // Written through the helper (so the encoding is the game's), then the caches are dropped.
    void StoreDate(std::string_view key, DateTime value) {
        PlayerPrefsHelper::SetDateTime(key, value);
        PlayerPrefsHelper::SetStore(&store);
    }
    DateTime StoredDate(std::string_view key) { return PlayerPrefsHelper::GetDateTime(key, DateTime::MinValue()); }

    static size_t Occurrences(const std::string& text, std::string_view fragment) {
        size_t count = 0;
        for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
        return count;
    }

    test::SavedGameEnvironment env{DateTime(2024, 6, 1, 10, 0, 0, DateTimeKind::Local), TimeSpan(0, 2, 0, 0)};
    MemoryStore& store = env.store;
    std::shared_ptr<FakeClock>& clock = env.clock;
    std::unique_ptr<World> world;
    Component* host = nullptr;

private:
    std::vector<std::unique_ptr<Currency>> currencies_;
};

}  // namespace bellhop::test
