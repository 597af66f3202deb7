#include "economy/DataManager.h"

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "economy/PlayerPrefbsHelper.h"
#include "core/TimeManager.h"
#include "platform/Log.h"

namespace bellhop {
namespace {

constexpr std::string_view kLastPlayedHotel = "LastPlayedHotel";
constexpr std::string_view kChristmasEnable = "ChristmasEnable";
constexpr std::string_view kDoubleCoinDate = "DoubleCoinDate";
constexpr std::string_view kDoubleCoinCount = "DoubleCoinCount";

// Reads one authored field if present and of the right type; a wrong type is
// reported and the field keeps its value.
template <typename T, typename Check>
void ReadField(const nlohmann::json& fields, const char* name, T& target, Check isRightType) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    if (!isRightType(*it)) {
        Log::Warning("DataManager: field ", name, " has the wrong type; keeping ", target);
        return;
    }
    target = it->get<T>();
}

}  // namespace

void DataManager::Load(const nlohmann::json& fields, LoadContext& context) {
    Component::Load(fields, context);
    auto isNumber = [](const nlohmann::json& v) { return v.is_number(); };
    auto isInteger = [](const nlohmann::json& v) { return v.is_number_integer(); };
    auto isBool = [](const nlohmann::json& v) { return v.is_boolean(); };
    ReadField(fields, "coinValueForGems", coinValueForGems, isNumber);
    ReadField(fields, "isLogEnable", isLogEnable, isBool);
    ReadField(fields, "startHotel", startHotel, isInteger);
    ReadField(fields, "IsDebugEnable", IsDebugEnable, isBool);
    ReadField(fields, "IsDevelopmentBuild", IsDevelopmentBuild, isBool);
}

void DataManager::Awake() {
    // Keeping the screen awake only matters on phones; desktops have nothing to do here.
    Log::SetFilter(isLogEnable ? LogLevel::Debug : LogLevel::Error);
    Manager<DataManager>::Awake();
    if (!IsRegistered()) return;
    // Currencies (coins, gems, lives, boosters, level progress) and then the
    // world unlock data are initialised here, in that order, after registration.
}

void DataManager::OnDestroy() {
    Manager<DataManager>::OnDestroy();
    // Currencies are torn down here, in the order they were initialised.
}

float DataManager::CoinValueForGems() {
    const DataManager* instance = Instance();
    return instance != nullptr ? instance->coinValueForGems : DefaultCoinValueForGems;
}

std::string DataManager::LastPlayedHotel() {
    const DataManager* instance = Instance();
    int hotel = instance != nullptr ? instance->startHotel : DefaultStartHotel;
    std::string fallback = std::string(Constant::GAME_PLAY_SCENE_PREFIX) + std::to_string(hotel);
    return PlayerPrefbsHelper::GetString(kLastPlayedHotel, fallback);
}

void DataManager::SetLastPlayedHotel(std::string_view hotel) { PlayerPrefbsHelper::SetString(kLastPlayedHotel, hotel); }

bool DataManager::IsChristmasEnable() { return PlayerPrefbsHelper::GetBool(kChristmasEnable, false); }

void DataManager::SetIsChristmasEnable(bool enable) { PlayerPrefbsHelper::SetBool(kChristmasEnable, enable); }

bool DataManager::IsDoubleCoinAvailable() {
    const DateTime now = TimeManager::Now();
    // Never opened reads as the minimum date, which is always in the past.
    const DateTime windowEnd = PlayerPrefbsHelper::GetDateTime(kDoubleCoinDate, DateTime::MinValue());
    if (windowEnd >= now) return PlayerPrefbsHelper::GetInt(kDoubleCoinCount, 0) > 0;
    PlayerPrefbsHelper::SetDateTime(kDoubleCoinDate, now.AddHours(DoubleCoinWindowHours));
    PlayerPrefbsHelper::SetInt(kDoubleCoinCount, DoubleCoinsPerWindow);
    return true;
}

void DataManager::UpdateDoubleCoinDate() {
    PlayerPrefbsHelper::SetInt(kDoubleCoinCount, PlayerPrefbsHelper::GetInt(kDoubleCoinCount, 0) - 1);
}

}  // namespace bellhop
