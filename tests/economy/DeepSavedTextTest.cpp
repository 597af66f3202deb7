// Saved text nested 150,000 deep (a tampered save) overflowed the stack in every reader of
// saved JSON; each now treats it as unreadable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/HotelProgressRecord.h"
#include "economy/CurrencyDataModel.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"

namespace bellhop {
namespace {

// The brackets balance, so this is well-formed JSON of 300,000 characters and depth is the only
// ground for refusing it.
std::string Deep() {
    constexpr size_t depth = 150'000;
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(DeepSavedTextTest, EverySavedRecordReaderRefusesIt) {
    MemoryStore store;
    // Kept so the helper can be pointed back at the end; the store set here is local to the test.
    KeyValueStore* previous = PlayerPrefsHelper::Store();
    PlayerPrefsHelper::SetStore(&store);
    const std::string deep = Deep();
    LogCapture log;

    EXPECT_EQ(HotelDataConfigContainer::Parse(deep).status, HotelDataConfigContainer::Status::Unreadable);
    EXPECT_FALSE(CurrencyDataModel::Parse(deep, CurrencyDataModel{}));
    store.SetString("Record", deep);
    EXPECT_FALSE(PlayerPrefsHelper::GetJson("Record"));
    // The caller's fallback list must come back, not an empty one.
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("Record", {4}), std::vector<int>{4});
    store.SetString(WorldData::StoreKey, deep);
    WorldData world;
    // Reads the text just saved under StoreKey; the refusal has to leave the hotel list empty
    // rather than half filled.
    world.SetFreeCoinData();
    EXPECT_TRUE(world.hotelUnlockDataConfigs.empty());
    EXPECT_TRUE(log.Contains("FreeCoinData: JSON nested deeper than 256 levels; refused")) << log.Text();

    PlayerPrefsHelper::SetStore(previous);
}

}  // namespace
}  // namespace bellhop
