/*
 * Connects a scene to the player's balances and keeps a few settings in the store. On creation the
 * resource paths become asset pointers, and each asset found is then initialised with this
 * component as its host. On destruction the same list is torn down, but only by an instance that
 * got as far as initialising it. Cloud save passes through CurrencyDataModel in both directions,
 * while the hotel, Christmas and coin-doubling settings go straight to PlayerPrefsHelper and need
 * no instance.
 */
#include "economy/DataManager.h"

#include <limits>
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
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

constexpr std::string_view kLastPlayedHotel = "LastPlayedHotel";
constexpr std::string_view kChristmasEnable = "ChristmasEnable";
constexpr std::string_view kDoubleCoinDate = "DoubleCoinDate";
constexpr std::string_view kDoubleCoinCount = "DoubleCoinCount";

// Never more than a window allows; unbounded below, but one short of the int
// limit so the next doubling's decrement stays defined.
int DoublingsLeft() {
    return PlayerPrefsHelper::GetIntInRange(kDoubleCoinCount, 0, std::numeric_limits<int>::min() + 1,
                                            DataManager::DoubleCoinsPerWindow);
}

}  // namespace

void DataManager::DeclareFields(Fields<DataManager>& fields) {
    fields.Base<Component>()
        .Value("coinValueForGems", &DataManager::coinValueForGems)
        .Describe("coins worth one gem")
        .Value("isLogEnable", &DataManager::isLogEnable)
        .Describe("false: the log shows errors only; true: info and up (--debug: everything)")
        .Value("startHotel", &DataManager::startHotel)
        .Describe("number of the hotel played first")
        .Value("IsDebugEnable", &DataManager::IsDebugEnable)
        .Describe("debug-only scene objects are shown")
        .Value("IsDevelopmentBuild", &DataManager::IsDevelopmentBuild)
        .Describe("remote configuration uses \"Dev_\" keys")
        .Value("coin", &DataManager::coinPath)
        .Value("gems", &DataManager::gemsPath)
        .Value("lives", &DataManager::livesPath)
        .Value("superBoot", &DataManager::superBootPath)
        .Value("superMachine", &DataManager::superMachinePath)
        .Value("doubleCoin", &DataManager::doubleCoinPath)
        .Value("magicWand", &DataManager::magicWandPath)
        .Value("lollipop", &DataManager::lollipopPath)
        .Value("level", &DataManager::levelPath)
        .Value("worldData", &DataManager::worldDataPath);
}

void DataManager::ResolveAssets() {
    Resources& resources = GetWorld().GetResources();
    // An empty path leaves that field without an asset.
    auto resolve = [&resources]<typename T>(T*& target, const std::string& path) {
        // A pointer that is already set wins over its path. T comes from the field, so lives is
        // requested as a CurrencyTimeBase and level as a LevelCurrency.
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

// An entry is null when its asset did not resolve, so callers have to test each one before use.
std::array<Currency*, 9> DataManager::Currencies() const {
    return {coin, gems, lives, superBoot, superMachine, doubleCoin, magicWand, lollipop, level};
}

void DataManager::Awake() {
    // Keeping the screen awake only matters on phones; desktops have nothing to do here.
    if (debugOverride_) IsDebugEnable = true;
    // Shipped data logs at info level; --debug brings back the detail (records, per-scene counts).
    Log::SetFilter(debugOverride_ ? LogLevel::Debug : isLogEnable ? LogLevel::Info : LogLevel::Error);
    // The log filter is set before this call so that messages from the base Awake already obey it.
    Manager<DataManager>::Awake();
    // An unregistered instance leaves with currenciesInitialised_ still false and never becomes
    // the host of the balances.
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
    // The assets outlive the scene, so an instance that did not initialise them must not tear them
    // down under the one that did.
    if (!currenciesInitialised_) return;
    currenciesInitialised_ = false;
    for (Currency* currency : Currencies()) {
        if (currency != nullptr) currency->Teardown();
    }
}

std::string DataManager::GetCurrencyJsonData() const { return CurrencyDataModel::Capture(*this).Dump(); }

// The present balances serve as the base: {"coins":50} gives a model with 50 coins and the other
// eight as they are now, and SaveData then sets all nine.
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

// This query can write. A first call at 10:00 stores 16:00 as the window end and 3 as the count.
// Three calls of UpdateDoubleCoinDate bring the count to 0, and the answer is false until the
// clock passes 16:00; a call at 16:01 then opens a window that ends at 22:01.
bool DataManager::IsDoubleCoinAvailable() {
    const DateTime now = TimeManager::Now();
    // Never opened reads as the minimum date, which is always in the past.
    const DateTime windowEnd = PlayerPrefsHelper::GetDateTime(kDoubleCoinDate, DateTime::MinValue());
    // An end equal to now still belongs to the old window.
    if (windowEnd >= now) return DoublingsLeft() > 0;
    PlayerPrefsHelper::SetDateTime(kDoubleCoinDate, now.AddHours(DoubleCoinWindowHours));
    PlayerPrefsHelper::SetInt(kDoubleCoinCount, DoubleCoinsPerWindow);
    return true;
}

// Only the count changes, the window end stays. At a count of 0 this stores -1, which reads as no
// doublings left until a new window resets it to 3.
void DataManager::UpdateDoubleCoinDate() { PlayerPrefsHelper::SetInt(kDoubleCoinCount, DoublingsLeft() - 1); }

}  // namespace bellhop
