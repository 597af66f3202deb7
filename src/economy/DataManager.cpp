#include "economy/DataManager.h"

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "core/TimeManager.h"
#include "economy/Currency.h"
#include "economy/CurrencyAssets.h"
#include "economy/CurrencyDataModel.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/Log.h"
#include "platform/World.h"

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
    auto isString = [](const nlohmann::json& v) { return v.is_string(); };
    ReadField(fields, "coin", coinPath, isString);
    ReadField(fields, "gems", gemsPath, isString);
    ReadField(fields, "lives", livesPath, isString);
    ReadField(fields, "superBoot", superBootPath, isString);
    ReadField(fields, "superMachine", superMachinePath, isString);
    ReadField(fields, "doubleCoin", doubleCoinPath, isString);
    ReadField(fields, "magicWand", magicWandPath, isString);
    ReadField(fields, "lollipop", lollipopPath, isString);
    ReadField(fields, "level", levelPath, isString);
    ReadField(fields, "worldData", worldDataPath, isString);
}

void DataManager::ResolveAssets() {
    Resources& resources = GetWorld().GetResources();
    // An empty path leaves that field without an asset.
    auto resolve = [&resources]<typename T>(T*& target, const std::string& path) {
        if (target == nullptr && !path.empty()) target = CurrencyAssets::Get<T>(resources, path);
    };
    resolve(coin, coinPath);
    resolve(gems, gemsPath);
    resolve(lives, livesPath);
    resolve(superBoot, superBootPath);
    resolve(superMachine, superMachinePath);
    resolve(doubleCoin, doubleCoinPath);
    resolve(magicWand, magicWandPath);
    resolve(lollipop, lollipopPath);
    resolve(level, levelPath);
    if (worldData == nullptr && !worldDataPath.empty()) worldData = WorldData::Get(resources, worldDataPath);
}

std::array<Currency*, 9> DataManager::Currencies() const {
    return {coin, gems, lives, superBoot, superMachine, doubleCoin, magicWand, lollipop, level};
}

void DataManager::Awake() {
    // Keeping the screen awake only matters on phones; desktops have nothing to do here.
    if (debugOverride_) IsDebugEnable = true;
    Log::SetFilter(isLogEnable ? LogLevel::Debug : LogLevel::Error);
    Manager<DataManager>::Awake();
    if (!IsRegistered()) return;
    ResolveAssets();
    for (Currency* currency : Currencies()) {
        if (currency != nullptr) currency->Init(*this);
    }
    currenciesInitialised_ = true;
    if (worldData != nullptr) worldData->Init(*this);
}

void DataManager::OnDestroy() {
    Manager<DataManager>::OnDestroy();
    if (!currenciesInitialised_) return;
    currenciesInitialised_ = false;
    for (Currency* currency : Currencies()) {
        if (currency != nullptr) currency->Teardown();
    }
}

std::string DataManager::GetCurrencyJsonData() const { return CurrencyDataModel::Capture(*this).Dump(); }

void DataManager::SetCurrencyData(std::string_view json) const {
    if (auto model = CurrencyDataModel::Parse(json, CurrencyDataModel::Capture(*this))) model->SaveData(*this);
}

std::string DataManager::LastPlayedHotel(int startHotel) {
    std::string fallback = std::string(Constant::GAME_PLAY_SCENE_PREFIX) + std::to_string(startHotel);
    return PlayerPrefsHelper::GetString(kLastPlayedHotel, fallback);
}

void DataManager::SetLastPlayedHotel(std::string_view hotel) { PlayerPrefsHelper::SetString(kLastPlayedHotel, hotel); }

bool DataManager::IsChristmasEnable() { return PlayerPrefsHelper::GetBool(kChristmasEnable, false); }

void DataManager::SetIsChristmasEnable(bool enable) { PlayerPrefsHelper::SetBool(kChristmasEnable, enable); }

bool DataManager::IsDoubleCoinAvailable() {
    const DateTime now = TimeManager::Now();
    // Never opened reads as the minimum date, which is always in the past.
    const DateTime windowEnd = PlayerPrefsHelper::GetDateTime(kDoubleCoinDate, DateTime::MinValue());
    if (windowEnd >= now) return PlayerPrefsHelper::GetInt(kDoubleCoinCount, 0) > 0;
    PlayerPrefsHelper::SetDateTime(kDoubleCoinDate, now.AddHours(DoubleCoinWindowHours));
    PlayerPrefsHelper::SetInt(kDoubleCoinCount, DoubleCoinsPerWindow);
    return true;
}

void DataManager::UpdateDoubleCoinDate() {
    PlayerPrefsHelper::SetInt(kDoubleCoinCount, PlayerPrefsHelper::GetInt(kDoubleCoinCount, 0) - 1);
}

}  // namespace bellhop
