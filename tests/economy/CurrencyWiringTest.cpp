// DataManager and the currency assets together: loading by resource path,
// the order of Init and teardown, scene changes, and the balance snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/TimeManager.h"
#include "economy/CurrencyAssets.h"
#include "economy/CurrencyDataModel.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/EconomyComponents.h"
#include "economy/LevelCurrency.h"
#include "economy/WorldData.h"
#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

namespace fs = std::filesystem;

// A store that remembers which string keys were read, in order.
class RecordingStore final : public KeyValueStore {
public:
    // Number lookups are passed on without being noted, so stringReads holds text lookups alone.
    int GetInt(std::string_view key, int defaultValue) override { return inner.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override { return inner.GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        // The key is only a view, so a string of its own is stored. It is noted before the lookup,
        // which means a key the store does not hold is recorded too.
        stringReads.emplace_back(key);
        return inner.GetString(key, defaultValue);
    }
    bool SetInt(std::string_view key, int value) override { return inner.SetInt(key, value); }
    bool SetFloat(std::string_view key, float value) override { return inner.SetFloat(key, value); }
    bool SetString(std::string_view key, std::string_view value) override { return inner.SetString(key, value); }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    std::vector<std::string> Keys() override { return inner.Keys(); }
    void BeginBatch() override { inner.BeginBatch(); }
    bool CommitBatch() override { return inner.CommitBatch(); }

    // Starts empty and is separate from the fixture's store, so currencies initialised over it
    // begin from their defaults.
    MemoryStore inner;
    std::vector<std::string> stringReads;
};

// A fresh copy of the authored currencies and world per test, so each test
// gets assets of its own from the process-wide cache.
class CurrencyWiringTest : public test::EconomyFixture {
protected:
    // The base SetUp comes last because it builds the World from DataFolder(). The files and the
    // component registration are then in place before any test loads a scene.
    void SetUp() override {
        const fs::path source = BELLHOP_TEST_DATA_DIR;
        fs::copy(source / "Currencies", folder.Root() / "Currencies", fs::copy_options::recursive);
        // A recursive copy makes its own target folder, but copy_file does not, so World has to be
        // created first.
        fs::create_directories(folder.Root() / "World");
        fs::copy_file(source / "World" / "WorldData.json", folder.Root() / "World" / "WorldData.json");
        // The scene names its assets by resource path without the extension; World/WorldData
        // stands for the WorldData.json copied above.
        const std::string scene = R"({"objects": [{"name": "Data", "components": [{"type": "DataManager",
            "coin": "Currencies/Coin", "gems": "Currencies/Gems", "lives": "Currencies/Lives",
            "superBoot": "Currencies/SuperBoot", "superMachine": "Currencies/SuperMachine",
            "doubleCoin": "Currencies/DoubleCoin", "magicWand": "Currencies/MagicWand",
            "lollipop": "Currencies/Lollipop", "level": "Currencies/LevelCurrency",
            "worldData": "World/WorldData"}]}]})";
        // Both hotels get the same text, so moving between them replaces the DataManager while the
        // asset paths stay the same.
        folder.Write("scenes/Hotel-1", scene);
        folder.Write("scenes/Hotel-2", scene);
        folder.Write("scenes/Empty", R"({"objects": []})");
        RegisterEconomyComponents();
        EconomyFixture::SetUp();
    }

    // Called from the base SetUp, not from a constructor, so this override is already in effect.
    fs::path DataFolder() const override { return folder.Root(); }

    // The scene's DataManager, found the way the game finds it.
    DataManager* Data() const { return world->Services().Require<DataManager>("CurrencyWiringTest"); }

    void LoadScene(const char* name) {
        LogCapture quiet;  // DataManager turns the log filter down; the fixture puts it back
        // A fatal assertion in a helper leaves only the helper. Tests that go on to use the
        // manager or its currencies therefore check for null themselves.
        ASSERT_TRUE(world->LoadScene(name));
    }

    test::TempFolder folder;
};

TEST_F(CurrencyWiringTest, AuthoredAssetsHaveTheirKindsKeysAndDefaults) {
    // Reads the authored data in place, through a Resources of its own; no scene is loaded here.
    Resources resources(BELLHOP_TEST_DATA_DIR);
    struct Expected {
        const char* path;
        const char* key;
        int defaultValue;
    };
    const Expected plain[] = {
        {"Currencies/Coin", "Coins", 500},          {"Currencies/Gems", "Gems", 25},
        {"Currencies/SuperBoot", "SuperBoot", 1},   {"Currencies/SuperMachine", "SuperMachine", 1},
        {"Currencies/DoubleCoin", "DoubleCoin", 1}, {"Currencies/MagicWand", "MagicWand", 1},
        {"Currencies/Lollipop", "Lollipop", 1},
    };
    for (const Expected& e : plain) {
        SCOPED_TRACE(e.path);
        Currency* currency = CurrencyAssets::Get(resources, e.path);
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->key, e.key);
        EXPECT_EQ(currency->defaultValue, e.defaultValue);
        // A second lookup must give the same object, because the balances are shared by pointer
        // between scenes.
        EXPECT_EQ(CurrencyAssets::Get(resources, e.path), currency);
    }
    CurrencyTimeBase* lives = CurrencyAssets::Get<CurrencyTimeBase>(resources, "Currencies/Lives");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->key, "Lives");
    EXPECT_EQ(lives->Cap(), 5);
    // The later scene test runs out this half hour in pieces: 100 + 1699.75 + 0.25 = 1800 seconds.
    EXPECT_EQ(lives->unitTimeUpdateInSeconds, 1800);
    // The typed and the plain lookup must hand out one object, or two copies of the lives would
    // count separately.
    EXPECT_EQ(CurrencyAssets::Get(resources, "Currencies/Lives"), lives);

    LevelCurrency* level = CurrencyAssets::Get<LevelCurrency>(resources, "Currencies/LevelCurrency");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->key, "UniqueLevel");
    EXPECT_EQ(level->defaultValue, 0);
    // Order matters as well as size, since the hotels listed before the furthest one are summed.
    // With 12 levels in Hotel-1, level 2 of Hotel-2 counts as 14.
    const std::vector<std::pair<std::string, int>> sizes{{"Hotel-1", 12}, {"Hotel-2", 12}};
    EXPECT_EQ(level->levelSize, sizes);
}

TEST_F(CurrencyWiringTest, BrokenAssetsAreReportedOnceByFileName) {
    // Three ways to fail: text that is cut off, valid JSON with no key, and (Nowhere) no file at
    // all.
    folder.Write("Currencies/Broken", "{\"key\": ");
    folder.Write("Currencies/Keyless", R"({"defaultValue": 3})");
    Resources& resources = world->GetResources();
    LogCapture cap;
    // The second round shows that a failure is remembered: the lookups give null again, yet each
    // file name is logged a single time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(CurrencyAssets::Get(resources, "Currencies/Broken"), nullptr);
        EXPECT_EQ(CurrencyAssets::Get(resources, "Currencies/Keyless"), nullptr);
        EXPECT_EQ(CurrencyAssets::Get(resources, "Currencies/Nowhere"), nullptr);
    }
    EXPECT_EQ(Occurrences(cap.Text(), "Currencies/Broken.json"), 1u);
    EXPECT_EQ(Occurrences(cap.Text(), "Currencies/Keyless.json"), 1u);
    EXPECT_EQ(Occurrences(cap.Text(), "Currencies/Nowhere.json"), 1u);

    cap.Clear();
    // Coin is a good asset of another kind. Asking for it as a CurrencyTimeBase gives null and a
    // report rather than a wrongly typed pointer.
    EXPECT_EQ(CurrencyAssets::Get<CurrencyTimeBase>(resources, "Currencies/Coin"), nullptr);
    EXPECT_TRUE(cap.Contains("Currencies/Coin.json"));
}

TEST_F(CurrencyWiringTest, TheBalancesAreReachedOnlyWhileTheSceneHasADataManager) {
    // IsProvided is used where no manager is expected, since Data() goes through Require, which is
    // meant for a service that has to be there.
    EXPECT_FALSE(world->Services().IsProvided(typeid(DataManager)));
    LoadScene("Hotel-1");
    ASSERT_NE(Data(), nullptr);
    EXPECT_NE(Data()->Coin(), nullptr);
    LoadScene("Empty");
    EXPECT_FALSE(world->Services().IsProvided(typeid(DataManager)));
}

TEST_F(CurrencyWiringTest, StartUpInitialisesTheCurrenciesInOrderThenTheWorld) {
    RecordingStore recording;
    // Has to be swapped in before the scene loads, because the Init calls happen during loading.
    PlayerPrefsHelper::SetStore(&recording);
    LoadScene("Hotel-1");

    DataManager* manager = Data();
    ASSERT_NE(manager, nullptr);
    Resources& resources = world->GetResources();
    // Pointers are compared rather than balances: several of these currencies share the default of
    // 1, so a mixed-up field would not show in the values.
    EXPECT_EQ(Data()->Coin(), CurrencyAssets::Get(resources, "Currencies/Coin"));
    EXPECT_EQ(Data()->Gems(), CurrencyAssets::Get(resources, "Currencies/Gems"));
    EXPECT_EQ(Data()->Lives(), CurrencyAssets::Get<CurrencyTimeBase>(resources, "Currencies/Lives"));
    EXPECT_EQ(Data()->SuperBoot(), CurrencyAssets::Get(resources, "Currencies/SuperBoot"));
    EXPECT_EQ(Data()->SuperMachine(), CurrencyAssets::Get(resources, "Currencies/SuperMachine"));
    EXPECT_EQ(Data()->DoubleCoin(), CurrencyAssets::Get(resources, "Currencies/DoubleCoin"));
    EXPECT_EQ(Data()->MagicWand(), CurrencyAssets::Get(resources, "Currencies/MagicWand"));
    EXPECT_EQ(Data()->Lollipop(), CurrencyAssets::Get(resources, "Currencies/Lollipop"));
    EXPECT_EQ(Data()->GetLevelCurrency(), CurrencyAssets::Get<LevelCurrency>(resources, "Currencies/LevelCurrency"));
    ASSERT_NE(Data()->GetWorldData(), nullptr);
    EXPECT_EQ(Data()->GetWorldData(), WorldData::Get(resources, "World/WorldData"));

    // Each Init looks for a stored infinite period first thing.
    std::vector<std::string> inits;
    for (const std::string& key : recording.stringReads) {
        // The suffix is 19 characters long, so "Coins_Infinite_StartDate", 24 characters, is cut
        // to "Coins".
        if (key.ends_with("_Infinite_StartDate")) inits.push_back(key.substr(0, key.size() - 19));
    }
    // Comparing the whole list proves the order and also that each currency was initialised a
    // single time, since a repeat would add an entry.
    EXPECT_EQ(inits, (std::vector<std::string>{"Coins", "Gems", "Lives", "SuperBoot", "SuperMachine", "DoubleCoin",
                                               "MagicWand", "Lollipop", "UniqueLevel"}));
    const auto& reads = recording.stringReads;
    // The hotel name is read by the level currency, the last in the order, so finding it before
    // the world's key puts the world after the currencies.
    auto lastCurrencyRead = std::find(reads.begin(), reads.end(), "UniqueLevel_HotelName");
    auto worldRead = std::find(reads.begin(), reads.end(), std::string(WorldData::StoreKey));
    ASSERT_NE(lastCurrencyRead, reads.end());
    // Without this check a missing world read would be end(), which lies behind every position and
    // would pass the comparison below.
    ASSERT_NE(worldRead, reads.end());
    EXPECT_LT(lastCurrencyRead - reads.begin(), worldRead - reads.begin());

    // Spot checks of the same order as above: coins first, lives third, the level currency ninth
    // and last.
    const auto order = manager->Currencies();
    EXPECT_EQ(order[0], Data()->Coin());
    EXPECT_EQ(order[2], Data()->Lives());
    EXPECT_EQ(order[8], Data()->GetLevelCurrency());
}

TEST_F(CurrencyWiringTest, ASecondSceneReinitialisesTheSameAssetsOnce) {
    LoadScene("Hotel-1");
    Currency* coins = Data()->Coin();
    CurrencyTimeBase* lives = Data()->Lives();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(lives, nullptr);
    int changes = 0;
    // Kept in a variable so the same Action can be taken off again at the end of the test.
    const Action<int> counter(this, "changes", [&changes](int) { ++changes; });
    coins->RegisterOnCurrencyChangeEvent(counter);
    // These two are registered only so that the scene change has something to clear.
    coins->OnCurrencyEarn.RegisterEvent(Action<int>(this, "earn", [](int) {}));
    lives->OnCurrencySpend.RegisterEvent(Action<int>(this, "spend", [](int) {}));
    // Lives start full at 5, so this leaves 4 and starts the refill timer.
    lives->Add(-1);
    lives->AddInfinite(600);
    // Runs 400 quarter-second frames, leaving 500 of the 600 infinite seconds and 1700 of the 1800
    // refill seconds.
    Run(100);
    ASSERT_TRUE(lives->IsTimerRunning());

    LoadScene("Hotel-2");
    // Teardown emptied the scene-bound events; the assets themselves carry on.
    EXPECT_EQ(Data()->Coin(), coins);
    // The same object comes back from the cache, so the running timer and countdown can be
    // followed across the change.
    EXPECT_EQ(Data()->Lives(), lives);
    EXPECT_EQ(coins->OnCurrencyEarn.Count(), 0u);
    EXPECT_EQ(lives->OnCurrencySpend.Count(), 0u);

    // Reset so that anything reported while the scene was loading is not counted.
    changes = 0;
    PlayerPrefsHelper::SetInt("Coins", 42);
    // One write must be heard once. Zero would mean the listener was lost in teardown, two that
    // the second Init had stacked another subscription on the first.
    EXPECT_EQ(changes, 1);
    // An Action rebuilt from the same object and method matches the registered one, so the
    // subscription can be looked up without having kept it.
    EXPECT_TRUE(world->WorldLocal<TimeEvents>().onTimePause.Contains(
        Action<TimeSpan>::Of(lives, &CurrencyTimeBase::OnTimeResume)));

    // Timer and infinite countdown now run on the new scene's DataManager, once each.
    EXPECT_TRUE(lives->IsTimerRunning());
    EXPECT_EQ(lives->InfiniteTime(), TimeSpan::FromSeconds(500));
    // Stops one frame short of the full 1800 seconds. A timer counting twice per frame would
    // already have given the life.
    Run(1699.75);
    EXPECT_EQ(lives->Value(), 4);
    // The last frame completes the unit. Had the scene change restarted the timer, 100 seconds
    // would still be missing here.
    Run(0.25);
    EXPECT_EQ(lives->Value(), 5);
    EXPECT_FALSE(lives->IsTimerRunning());
    EXPECT_FALSE(lives->IsInfiniteOnGoing());

    // Without a DataManager nothing runs or listens.
    lives->Add(-1);
    // The life just spent started the timer again, so there is something for this teardown to
    // stop.
    LoadScene("Empty");
    EXPECT_FALSE(lives->IsTimerRunning());
    EXPECT_FALSE(world->WorldLocal<TimeEvents>().onTimePause.Contains(
        Action<TimeSpan>::Of(lives, &CurrencyTimeBase::OnTimeResume)));
    // A whole refill unit passes with no manager to run it, and the balance stays at 4.
    Run(1800);
    EXPECT_EQ(lives->Value(), 4);
    // The asset stays in the process-wide cache, while the counter refers to a local variable, so
    // it must be removed before the test returns.
    coins->RemoveOnCurrencyChangeEvent(counter);
}

TEST_F(CurrencyWiringTest, BalancesTravelAsOneJsonRecord) {
    LoadScene("Hotel-1");
    // SuperBoot, Lollipop and Lives are left alone, so the record below shows them at their
    // defaults of 1, 1 and 5.
    Data()->Coin()->SetValue(1200);
    Data()->Gems()->SetValue(35);
    Data()->SuperMachine()->SetValue(0);
    Data()->DoubleCoin()->SetValue(2);
    Data()->MagicWand()->SetValue(0);
    // Hotel-1's 12 levels plus 2 make the 14 in the record.
    Data()->GetLevelCurrency()->Add("Hotel-2", 2);
    // The whole text is compared, which pins the field names, their spelling and their order.
    EXPECT_EQ(Data()->GetCurrencyJsonData(),
              R"({"coins":1200,"gems":35,"superBoot":1,"superMachine":0,"doubleCoin":2,"magicWand":0,)"
              R"("lollipop":1,"lives":5,"uniquelevel":14})");

    // Every field gets a different number, so a value landing in the wrong currency would show up.
    Data()->SetCurrencyData(R"({"coins":7,"gems":8,"superBoot":9,"superMachine":10,"doubleCoin":11,)"
                            R"("magicWand":12,"lollipop":13,"lives":3,"uniquelevel":99})");
    // Level progress is not restored from the record; its integer key is written all the same.
    EXPECT_EQ(Data()->GetCurrencyJsonData(),
              R"({"coins":7,"gems":8,"superBoot":9,"superMachine":10,"doubleCoin":11,"magicWand":12,)"
              R"("lollipop":13,"lives":3,"uniquelevel":14})");
    EXPECT_EQ(store.GetInt("UniqueLevel", 0), 99);
    // Three lives are below the cap of 5, so restoring the balance must also start the refill.
    EXPECT_TRUE(Data()->Lives()->IsTimerRunning());

    // A partial record changes what it names; a broken one changes nothing.
    Data()->SetCurrencyData(R"({"gems": 40})");
    EXPECT_EQ(Data()->Gems()->Value(), 40);
    EXPECT_EQ(Data()->Coin()->Value(), 7);
    LogCapture cap;
    // The coins here are readable, but the bad gems field spoils the record as a whole: nothing is
    // applied, and coins stay at 7.
    Data()->SetCurrencyData(R"({"coins": 1, "gems": "many"})");
    Data()->SetCurrencyData("[1, 2]");
    // This is 2^64 - 1, a valid JSON number that no int can hold; a plain cast would commonly turn
    // it into -1.
    Data()->SetCurrencyData(R"({"coins": 18446744073709551615})");
    EXPECT_EQ(Data()->Coin()->Value(), 7);
    EXPECT_EQ(Data()->Gems()->Value(), 40);
    EXPECT_TRUE(cap.Contains("gems"));

    // Parsing starts from a default model, not from the live balances, so the matching values must
    // have come from the text.
    const auto parsed = CurrencyDataModel::Parse(Data()->GetCurrencyJsonData(), CurrencyDataModel{});
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, CurrencyDataModel::Capture(*Data()));
}

}  // namespace
}  // namespace bellhop
