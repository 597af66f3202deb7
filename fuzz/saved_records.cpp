// The readers of the records kept in the store: the hotel progress, the currency record, the
// free-coin records and PlayerPrefsHelper's typed values, each handed the input as the stored text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "content/HotelProgressRecord.h"
#include "economy/CurrencyDataModel.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/DateTime.h"
#include "platform/MemoryStore.h"
#include "platform/TimeSpan.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bellhop::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bellhop;
    const std::string text = fuzz::Text(data, size);

    const auto progress = HotelDataConfigContainer::Parse(text);
    if (progress.status == HotelDataConfigContainer::Status::Record) (void)progress.record.ToJson().dump();
    if (auto currencies = CurrencyDataModel::Parse(text, CurrencyDataModel{})) (void)currencies->Dump();

    MemoryStore store;
    PlayerPrefsHelper::SetStore(&store);
    store.SetString("Record", text);
    (void)PlayerPrefsHelper::GetJson("Record");
    (void)PlayerPrefsHelper::GetIntList("Record", {1, 2});
    (void)PlayerPrefsHelper::GetDateTime("Record", DateTime::MinValue());
    (void)PlayerPrefsHelper::GetTimeSpan("Record", TimeSpan{});
    store.SetString(WorldData::StoreKey, text);
    WorldData world;
    world.SetFreeCoinData();
    PlayerPrefsHelper::SetStore(nullptr);
    return 0;
}
