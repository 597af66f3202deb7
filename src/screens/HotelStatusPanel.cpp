/*
 * Keeps a strip of texts in step with the current hotel and level and with the coin, gem and lives
 * balances. Start looks up the balance assets, subscribes to them and fills the texts through
 * Refresh; later events rewrite just the texts they affect. The pointers saved in Start serve to
 * unsubscribe in OnDestroy, while the refresh methods look the assets up afresh through
 * DataManager.
 */
#include "screens/HotelStatusPanel.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/WorldData.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace bellhop {
namespace {

// An unset reference is skipped here, so callers need no check of their own.
void SetText(const Handle<Text>& target, std::string value) {
    if (Text* text = target.Get()) text->text = std::move(value);
}

}  // namespace

void HotelStatusPanel::DeclareFields(Fields<HotelStatusPanel>& fields) {
    fields.Base<Component>()
        .Ref("hotelNameText", &HotelStatusPanel::hotelNameText)
        .Ref("levelText", &HotelStatusPanel::levelText)
        .Ref("coinText", &HotelStatusPanel::coinText)
        .Ref("gemText", &HotelStatusPanel::gemText)
        .Ref("livesText", &HotelStatusPanel::livesText)
        .Ref("livesTimerText", &HotelStatusPanel::livesTimerText);
}

void HotelStatusPanel::Start() {
    // Start, not Awake: every manager of the scene has set itself up by now.
    coins_ = DataAsset(*this, &DataManager::Coin);
    gems_ = DataAsset(*this, &DataManager::Gems);
    lives_ = DataAsset(*this, &DataManager::Lives);
    // A missing balance skips its own subscription without stopping the others; its pointer stays
    // null and OnDestroy tests it again.
    if (coins_ != nullptr) {
        coins_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnCoinChange));
    }
    if (gems_ != nullptr) {
        gems_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnGemChange));
    }
    if (lives_ != nullptr) {
        lives_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnLivesChange));
        lives_->RegisterTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &HotelStatusPanel::OnLivesTick));
        lives_->RegisterTimerStartOrStop(
            CurrencyTimeBase::TimerStartOrStopListener::Of(this, &HotelStatusPanel::OnLivesTimerStartOrStop));
    }
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(
        Action<int>::Of(this, &HotelStatusPanel::OnMapLoad));
    // Lets OnDestroy do nothing on a panel whose Start never ran.
    subscribed_ = true;
    Refresh();
}

void HotelStatusPanel::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The balances outlive the scene and its DataManager (which may already be gone
    // here), so the panel lets go of the very assets it subscribed to.
    if (coins_ != nullptr) {
        // Removal names the same object and method pair that Start registered, so a handler
        // changed there must be changed here too.
        coins_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnCoinChange));
    }
    if (gems_ != nullptr) {
        gems_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnGemChange));
    }
    if (lives_ != nullptr) {
        lives_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &HotelStatusPanel::OnLivesChange));
        lives_->RemoveTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &HotelStatusPanel::OnLivesTick));
        lives_->RemoveTimerStartOrStop(
            CurrencyTimeBase::TimerStartOrStopListener::Of(this, &HotelStatusPanel::OnLivesTimerStartOrStop));
    }
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(
        Action<int>::Of(this, &HotelStatusPanel::OnMapLoad));
    coins_ = gems_ = nullptr;
    lives_ = nullptr;
}

void HotelStatusPanel::Refresh() {
    RefreshHotel();
    const Currency* coins = DataAsset(*this, &DataManager::Coin);
    // A dash marks a missing balance, which keeps it distinct from a real 0.
    SetText(coinText, coins != nullptr ? std::to_string(coins->Value()) : "-");
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    SetText(gemText, gems != nullptr ? std::to_string(gems->Value()) : "-");
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    SetText(livesText, lives != nullptr ? std::to_string(lives->Value()) : "-");
    RefreshLivesTimer();
}

void HotelStatusPanel::RefreshHotel() {
    const GameplayManager* gameplay = Require<GameplayManager>();
    // Without a manager the hotel and level texts keep what they last showed.
    if (gameplay == nullptr) return;
    std::string title = gameplay->HotelName();
    if (const WorldData* world = DataAsset(*this, &DataManager::GetWorldData)) {
        // HotelName is the lookup key; the configured name replaces it as the title, and the key
        // itself is shown when no entry is found.
        if (const WorldConfig* config = world->FindWorldConfig(gameplay->HotelName())) title = config->hotelName;
    }
    SetText(hotelNameText, title);
    // The index counts from zero, so index 4 reads "Level 5".
    SetText(levelText, "Level " + std::to_string(gameplay->LevelIndex() + 1));
}

void HotelStatusPanel::RefreshLivesTimer() {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives == nullptr) {
        SetText(livesTimerText, "");
        return;
    }
    // Lives above the cap count as full too: with a cap of 5, both 5 and 7 show "Full", while 4
    // shows the remaining time.
    if (lives->Value() >= lives->Cap()) {
        SetText(livesTimerText, std::string(FullText));
        return;
    }
    SetText(livesTimerText, Extension::TimespanFormatInMinutes(lives->GetRemainTime()));
}

void HotelStatusPanel::OnCoinChange(int value) { SetText(coinText, std::to_string(value)); }

void HotelStatusPanel::OnGemChange(int value) { SetText(gemText, std::to_string(value)); }

void HotelStatusPanel::OnLivesChange(int value) {
    SetText(livesText, std::to_string(value));
    // A new count can cross the cap, so the timer text is redone as well: with a cap of 5,
    // dropping from 5 to 4 replaces "Full" with a countdown.
    RefreshLivesTimer();
}

void HotelStatusPanel::OnLivesTick(TimeSpan remaining) {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    // Keeps a tick that comes with full lives from writing a countdown over "Full". When the asset
    // is not found, the time passed in is still shown.
    if (lives != nullptr && lives->Value() >= lives->Cap()) {
        SetText(livesTimerText, std::string(FullText));
        return;
    }
    SetText(livesTimerText, Extension::TimespanFormatInMinutes(remaining));
}

// The flag is ignored because RefreshLivesTimer decides from the count and the cap, whichever way
// the timer went.
void HotelStatusPanel::OnLivesTimerStartOrStop(bool) { RefreshLivesTimer(); }

void HotelStatusPanel::OnMapLoad(int) { RefreshHotel(); }

}  // namespace bellhop
