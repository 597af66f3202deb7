/*
 * Turns game events into analytics calls for two services. Each event first passes CanSend, then
 * gathers its values as strings and hands Send a name with key-value parameters for Firebase and a
 * colon-separated design event for GameAnalytics. Values are read at the moment of the call from
 * the data assets, the game flow and the booster manager, so where a caller places the call
 * decides which balance is reported. A source that is missing yields an empty string, and the
 * event is still sent.
 */
#include "services/AnalyticsManager.h"

#include "content/HotelDataConfig.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Services.h"
#include "services/FirebaseAnalytics.h"
#include "services/GameAnalyticsManager.h"

namespace bellhop {

// One letter for each active booster, in the fixed order B, M, D: super boots and double coins
// together give "BD". The result is empty when none is active or there is no booster manager.
std::string AnalyticsManager::GetBoostersString() const {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    if (boosters == nullptr) return {};
    std::string letters;
    if (boosters->IsSuperBootActive()) letters += 'B';
    if (boosters->IsSuperMachineActive()) letters += 'M';
    if (boosters->IsDoubleCoinActive()) letters += 'D';
    return letters;
}

// Tests only that the remote services object exists, not that the network is up;
// LogEvent_OnPlayButton can therefore report the offline state.
bool AnalyticsManager::CanSend() const { return Optional<IRemoteServices>() != nullptr; }

// The two services get different shapes of the same event, so a value added to the parameters does
// not reach GameAnalytics unless it is also put into designEvent.
void AnalyticsManager::Send(const std::string& name, const Parameters& parameters, const std::string& designEvent) {
    if (FirebaseAnalytics* firebase = Require<FirebaseAnalytics>()) firebase->LogEventWithParameters(name, parameters);
    if (GameAnalyticsManager* design = Optional<GameAnalyticsManager>()) design->LogDesignEvent(designEvent);
}

// The overall progress value, as opposed to the index within a hotel that LevelNumber uses. When
// it is empty, a design event such as "LevelFail:" ends in a bare colon.
std::string AnalyticsManager::UniqueLevel() const {
    const LevelCurrency* level = DataAsset(*this, &DataManager::GetLevelCurrency);
    return level != nullptr ? std::to_string(level->Value()) : std::string();
}

// The caller picks the currency by passing a DataManager getter, so one function serves coins,
// gems and the booster stocks.
std::string AnalyticsManager::Balance(Currency* (DataManager::*currency)() const) const {
    const Currency* balance = DataAsset(*this, currency);
    return balance != nullptr ? std::to_string(balance->Value()) : std::string();
}

// Kept apart from Balance because lives are a CurrencyTimeBase, which does not fit that function's
// getter type.
std::string AnalyticsManager::Lives() const {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    return lives != nullptr ? std::to_string(lives->Value()) : std::string();
}

std::string AnalyticsManager::HotelName() const {
    const IGameFlow* flow = Require<IGameFlow>();
    return flow != nullptr ? flow->HotelName() : std::string();
}

// The stored index counts from zero and the reported number from one: levelIndex 0 is sent as "1".
std::string AnalyticsManager::LevelNumber() const {
    const IGameFlow* flow = Require<IGameFlow>();
    const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
    return hotel != nullptr ? std::to_string(hotel->levelIndex + 1) : std::string();
}

// The common set for level entry, success and failure. A key changed here changes all three
// events.
AnalyticsManager::Parameters AnalyticsManager::LevelParameters() const {
    return {{"HotelName", HotelName()},
            {"LevelNo", LevelNumber()},
            {"UniqueLevelNo", UniqueLevel()},
            {"Coins", Balance(&DataManager::Coin)},
            {"Gems", Balance(&DataManager::Gems)},
            {"Life", Lives()}};
}

void AnalyticsManager::LogEvent_OnPlayButton() {
    if (!CanSend()) return;
    const IConnectivity* connectivity = Optional<IConnectivity>();
    // Without a connectivity service the state is reported as off, the same as a failed check.
    const std::string state =
        connectivity != nullptr && connectivity->GetInternetStatus() ? "IsInternetOn" : "IsInternetOff";
    Send("PlayClicked", {{"InternetState", state}}, "PlayClicked:" + state);
}

void AnalyticsManager::LogEvent_DoubleCoinsClicked() {
    if (!CanSend()) return;
    // Read once and used in both forms, so the two services receive the same level.
    const std::string unique = UniqueLevel();
    Send("DoubleCoinClicked", {{"HotelName", HotelName()}, {"LevelNo", LevelNumber()}, {"UniqueLevelNo", unique}},
         "DoubleCoinClicked:" + unique);
}

void AnalyticsManager::LogEvent_BoosterUsed() {
    if (!CanSend()) return;
    const std::string letters = GetBoostersString();
    // With no booster active there is nothing to report, so the event is dropped rather than sent
    // with an empty list.
    if (letters.empty()) return;
    const std::string unique = UniqueLevel();
    Send("BoosterUsed", {{"BOOSTERS", letters}, {"UniqueLevelNo", unique}}, "BoosterUsed:" + letters + ":" + unique);
}

// The name comes from the caller here, not from the letters of GetBoostersString, although both
// travel under the key BOOSTERS.
void AnalyticsManager::LogEvent_InGameBoosterUsed(const std::string& boosterName) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("InGameBoosterUsed", {{"BOOSTERS", boosterName}, {"UniqueLevelNo", unique}},
         "InGameBoosterUsed:" + boosterName + ":" + unique);
}

// The design event puts the level before the booster, the reverse of InGameBoosterUsed: level 12
// and a booster called Wand give "InGameBoosterBuyClick:12:Wand".
void AnalyticsManager::LogEvent_InGameBoosterClick(const std::string& boosterName) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("InGameBoosterBuyClick",
         {{"BOOSTERS", boosterName}, {"UniqueLevelNo", unique}, {"Gems", Balance(&DataManager::Gems)}},
         "InGameBoosterBuyClick:" + unique + ":" + boosterName);
}

void AnalyticsManager::LogEvent_InGameBoosterBuySuccess(const std::string& boosterName) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("InGameBoosterBuySuccess",
         {{"BOOSTERS", boosterName}, {"UniqueLevelNo", unique}, {"Gems", Balance(&DataManager::Gems)}},
         "InGameBoosterBuySuccess:" + unique + ":" + boosterName);
}

// Has the same fields and order as the in-game purchase; only the event name tells the two apart.
void AnalyticsManager::LogEvent_PreGameBoosterBuySuccess(const std::string& boosterName) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("PreGameBoosterBuySuccess",
         {{"BOOSTERS", boosterName}, {"UniqueLevelNo", unique}, {"Gems", Balance(&DataManager::Gems)}},
         "PreGameBoosterBuySuccess:" + unique + ":" + boosterName);
}

// The index is sent as passed, without the one that LevelNumber adds, so index 0 goes out as "0"
// under UniqueLevelNo.
void AnalyticsManager::LogEvent_UniqueLevelEntry(const std::string& hotelName, int levelIndex) {
    if (!CanSend()) return;
    // The hotel's own level index, not the overall progress.
    const std::string level = std::to_string(levelIndex);
    Send("UniqueLevelEntry", {{"UniqueLevelNo", level}, {"HotelName", hotelName}},
         "UniqueLevelEntry:" + hotelName + ":" + level);
}

void AnalyticsManager::LogEvent_UpgradeButtonAtLevelFail(const std::string& hotelName) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("UpgradeButtonAtLevelFail", {{"UniqueLevelNo", unique}, {"HotelName", hotelName}},
         "UpgradeButtonAtLevelFail:" + hotelName + ":" + unique);
}

// Shared by the three upgrade events, and does the CanSend check for them. The hotel is only in
// the parameters; the design event has four parts, for example "UpgradeButtonClick:12:Bed:2".
void AnalyticsManager::SendUpgradeEvent(const std::string& name, const std::string& hotelName,
                                        const std::string& upgradeName, int upgradeIndex) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    const std::string number = std::to_string(upgradeIndex);
    Send(name,
         {{"UniqueLevelNo", unique}, {"HotelName", hotelName}, {"UpgradeName", upgradeName}, {"UpgradeNo", number}},
         name + ":" + unique + ":" + upgradeName + ":" + number);
}

void AnalyticsManager::LogEvent_UpgradeButtonClick(const std::string& hotelName, const std::string& upgradeName,
                                                   int upgradeIndex) {
    SendUpgradeEvent("UpgradeButtonClick", hotelName, upgradeName, upgradeIndex);
}

void AnalyticsManager::LogEvent_UpgradeSpeedupClicked(const std::string& hotelName, const std::string& upgradeName,
                                                      int upgradeIndex) {
    SendUpgradeEvent("UpgradeSpeedupClicked", hotelName, upgradeName, upgradeIndex);
}

void AnalyticsManager::LogEvent_UpgradeSpeedupSuccess(const std::string& hotelName, const std::string& upgradeName,
                                                      int upgradeIndex) {
    SendUpgradeEvent("UpgradeSpeedupSuccess", hotelName, upgradeName, upgradeIndex);
}

// The balances are those at the time of the call, so whether a reward is included depends on when
// the caller grants it. The hotel is the caller's, not the one the game flow currently names.
void AnalyticsManager::LogEvent_HotelComplete(const std::string& hotelName) {
    if (!CanSend()) return;
    Send("HotelCompleteRewardPopup",
         {{"Gems", Balance(&DataManager::Gems)},
          {"Coins", Balance(&DataManager::Coin)},
          {"SuperBoots", Balance(&DataManager::SuperBoot)},
          {"SuperMachine", Balance(&DataManager::SuperMachine)},
          {"DoubleCoin", Balance(&DataManager::DoubleCoin)},
          {"Lollipop", Balance(&DataManager::Lollipop)},
          {"MagicWand", Balance(&DataManager::MagicWand)},
          {"HotelName", hotelName}},
         "HotelCompleteRewardPopup:" + hotelName);
}

void AnalyticsManager::LogEvent_ExtraLifeShown() {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("ExtraLifeShown", {{"UniqueLevelNo", unique}}, "ExtraLifeShown:" + unique);
}

void AnalyticsManager::LogEvent_ExtraLifeGem() {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("ExtraLifeGem", {{"UniqueLevelNo", unique}}, "ExtraLifeGem:" + unique);
}

// Sent under the name ExtraLifeAdClick, so it stands for the click; a watched ad has its own event
// in LogEvent_AdWatchSuccess.
void AnalyticsManager::LogEvent_ExtraLifeAd() {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("ExtraLifeAdClick", {{"UniqueLevelNo", unique}}, "ExtraLifeAdClick:" + unique);
}

void AnalyticsManager::LogEvent_SecondChance_Shown() {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("SecondChanceShown",
         {{"UniqueLevelNo", unique},
          {"Coins", Balance(&DataManager::Coin)},
          {"Gems", Balance(&DataManager::Gems)},
          {"Life", Lives()}},
         "SecondChanceShown:" + unique);
}

// SecondChanceView::CheckGems calls this before comparing the balance, so Gems is the amount held
// before any payment.
void AnalyticsManager::LogEvent_SecondChanceUsed() {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("SecondChanceUsed",
         {{"UniqueLevelNo", unique},
          {"Coins", Balance(&DataManager::Coin)},
          {"Gems", Balance(&DataManager::Gems)},
          {"Life", Lives()}},
         "SecondChanceUsed:" + unique);
}

void AnalyticsManager::LogEvent_LevelEntry() {
    if (!CanSend()) return;
    Parameters parameters = LevelParameters();
    // Added to the entry event only. Unlike in LogEvent_BoosterUsed, an empty list is still sent,
    // which marks an entry without boosters.
    parameters.emplace_back("BOOSTERS", GetBoostersString());
    Send("LevelEntry", parameters, "LevelEntry:" + UniqueLevel());
}

void AnalyticsManager::LogEvent_LevelSuccess() {
    if (!CanSend()) return;
    Send("LevelSuccess", LevelParameters(), "LevelSuccess:" + UniqueLevel());
}

void AnalyticsManager::LogEvent_LevelFail() {
    if (!CanSend()) return;
    Send("LevelFail", LevelParameters(), "LevelFail:" + UniqueLevel());
}

// The parts run item, level, reason: item "Gems1" at level 12 with reason "Shop" gives
// "PurchaseSuccess:Gems1:12:Shop". A colon inside a name would add a further part, as the strings
// are joined unescaped.
void AnalyticsManager::LogEvent_PurchaseSuccess(const std::string& itemName, const std::string& reason) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("PurchaseSuccess", {{"PurchaseItem", itemName}, {"UniqueLevelNo", unique}, {"Reason", reason}},
         "PurchaseSuccess:" + itemName + ":" + unique + ":" + reason);
}

// The event goes out as RewardedAdSuccess, and the location comes before the level in its design
// event.
void AnalyticsManager::LogEvent_AdWatchSuccess(const std::string& location) {
    if (!CanSend()) return;
    const std::string unique = UniqueLevel();
    Send("RewardedAdSuccess", {{"Location", location}, {"UniqueLevelNo", unique}},
         "RewardedAdSuccess:" + location + ":" + unique);
}

}  // namespace bellhop
