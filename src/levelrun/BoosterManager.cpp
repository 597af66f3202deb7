/*
 * Turns booster taps into choices, stock changes and effects. A level-start button only flips a
 * flag; the stock is charged later, when GameplayManager::StartGame calls ReduceUsedBooster. The
 * HUD buttons instead spend from stock and take effect at once. Both routes open the purchase
 * popup when the stock is empty, and BuyBooster then refills it. The stocks belong to DataManager
 * and are looked up anew through BoosterStock, while the flags and their free marks stay set until
 * ResetAllBooster.
 */
#include "levelrun/BoosterManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/RoomManager.h"
#include "interfaces/Floor.h"
#include "interfaces/Meta.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

void ReportAchievement(const Component& asker, const char* id) {
    if (IAchievementManager* achievements = asker.Optional<IAchievementManager>()) {
        achievements->ReportAchievement(id, 1);
    }
}

}  // namespace

// Null without data, which callers treat like an empty stock. The lollipop leaves the switch for
// the final return, so there is no default label and a compiler that warns about unhandled
// enumerators will point here when a booster is added.
Currency* BoosterStock(const DataManager* data, BoosterType type) {
    if (data == nullptr) return nullptr;
    switch (type) {
        case BoosterType::DoubleCoin:
            return data->DoubleCoin();
        case BoosterType::SuperBoot:
            return data->SuperBoot();
        case BoosterType::SuperMachine:
            return data->SuperMachine();
        case BoosterType::MagicWand:
            return data->MagicWand();
        case BoosterType::Lollipop:
            break;
    }
    return data->Lollipop();
}

// The quoted names are the keys of the authored data, so renaming one orphans existing data.
// purchaseConfigs is not declared because Awake fills it from purchaseConfigPath.
void BoosterManager::DeclareFields(Fields<BoosterManager>& fields) {
    fields.Base<Component>()
        .Value("boosterUnlock", &BoosterManager::boosterUnlock)
        .Describe("overall player level from which a booster is offered")
        .Value("magicWandSFX", &BoosterManager::magicWandSFX)
        .Value("lollipopSFX", &BoosterManager::lollipopSFX)
        .Value("doubleCoinSFX", &BoosterManager::doubleCoinSFX)
        .Value("superBootSFX", &BoosterManager::superBootSFX)
        .Value("superMachineSFX", &BoosterManager::superMachineSFX)
        .Value("purchaseConfigPath", &BoosterManager::purchaseConfigPath)

        .Describe("the purchase popup's offers");
}

void BoosterManager::Awake() {
    Manager::Awake();
    if (!IsRegistered()) return;
    // Offers that are already present are kept. With no path the map stays empty and BuyBooster
    // answers NoOffer.
    if (purchaseConfigs.empty() && !purchaseConfigPath.empty()) {
        purchaseConfigs = BoosterPurchaseConfig::LoadDetails(GetWorld().GetResources(), purchaseConfigPath);
    }
}

void BoosterManager::OnDestroy() { Manager::OnDestroy(); }

// Hands out the address of the member so the button handlers can flip it in place. Null marks a
// booster that cannot be chosen before a level, and the handlers use it to reject the tap.
bool* BoosterManager::Flag(BoosterType type) {
    switch (type) {
        case BoosterType::DoubleCoin:
            return &isDoubleIncomeActive_;
        case BoosterType::SuperBoot:
            return &isSuperBootsActive_;
        case BoosterType::SuperMachine:
            return &isSuperMachineActive_;
        case BoosterType::MagicWand:
        case BoosterType::Lollipop:
            break;
    }
    return nullptr;
}

// Read-only twin of Flag. A new level-start booster has to be added to both switches and to the
// list in ReduceUsedBooster, or it could be switched on without being charged.
bool BoosterManager::IsBoosterActive(BoosterType type) const {
    switch (type) {
        case BoosterType::DoubleCoin:
            return isDoubleIncomeActive_;
        case BoosterType::SuperBoot:
            return isSuperBootsActive_;
        case BoosterType::SuperMachine:
            return isSuperMachineActive_;
        case BoosterType::MagicWand:
        case BoosterType::Lollipop:
            break;
    }
    return false;
}

bool BoosterManager::IsBoosterUnlock(BoosterType type) const {
    auto it = boosterUnlock.find(type);
    if (it == boosterUnlock.end()) return false;
    const LevelCurrency* progress = DataAsset(*this, &DataManager::GetLevelCurrency);
    // Missing progress counts as level 0. With an unlock level of 3, progress 2 gives false and 3
    // gives true.
    return (progress != nullptr ? progress->Value() : 0) >= it->second;
}

int BoosterManager::LevelsUntilUnlock(BoosterType type) const {
    auto it = boosterUnlock.find(type);
    // Not offered anywhere: no level will bring it.
    if (it == boosterUnlock.end()) return -1;
    const LevelCurrency* progress = DataAsset(*this, &DataManager::GetLevelCurrency);
    // Unlock level 5 at progress 3 gives 2; at progress 8 the difference of -3 is raised to 0,
    // which keeps -1 free to mean "not offered".
    return std::max(0, it->second - (progress != nullptr ? progress->Value() : 0));
}

// Drops the choice without touching the stock or the HUD tap times.
void BoosterManager::ResetAllBooster() {
    isDoubleIncomeActive_ = false;
    isSuperBootsActive_ = false;
    isSuperMachineActive_ = false;
    chosenForFree_.clear();
}

// The flags stay on afterwards so the boosters work during the level. A second call therefore
// charges again unless ResetAllBooster ran in between.
void BoosterManager::ReduceUsedBooster() {
    for (BoosterType type : {BoosterType::DoubleCoin, BoosterType::SuperBoot, BoosterType::SuperMachine}) {
        // Looking up a booster without a free mark inserts false, so it counts as paid for.
        if (!IsBoosterActive(type) || chosenForFree_[type]) continue;
        if (Currency* stock = BoosterStock(Require<DataManager>(), type)) stock->Add(-1);
    }
}

BoosterManager::ChoiceResult BoosterManager::OnBoosterButton(BoosterType type) {
    bool* flag = Flag(type);
    if (flag == nullptr || !IsBoosterUnlock(type)) return ChoiceResult::Ignored;
    const Currency* stock = BoosterStock(Require<DataManager>(), type);
    // Tested before the flag flips, so a tap on an empty stock leaves the current choice as it
    // was.
    if (stock == nullptr || stock->Value() <= 0) {
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowBoosterPurchase(RewardTypeOf(type));
        return ChoiceResult::PurchaseOpened;
    }
    *flag = !*flag;
    // The latest button decides who pays: a booster chosen for free, then switched off and on
    // again here, is charged at play start.
    chosenForFree_[type] = false;
    if (*flag) PlaySound(ChoiceSound(type));
    return ChoiceResult::Toggled;
}

BoosterManager::ChoiceResult BoosterManager::OnFreeBoosterButton(BoosterType type) {
    bool* flag = Flag(type);
    if (flag == nullptr || !IsBoosterUnlock(type)) return ChoiceResult::Ignored;
    *flag = !*flag;
    // Copies the new state, so switching off also removes the free mark.
    chosenForFree_[type] = *flag;
    if (*flag) PlaySound(ChoiceSound(type));
    return ChoiceResult::Toggled;
}

// Returns a reference to the member, valid as long as this manager lives.
const std::string& BoosterManager::ChoiceSound(BoosterType type) const {
    switch (type) {
        case BoosterType::DoubleCoin:
            return doubleCoinSFX;
        case BoosterType::SuperBoot:
            return superBootSFX;
        case BoosterType::SuperMachine:
            return superMachineSFX;
        case BoosterType::MagicWand:
            return magicWandSFX;
        case BoosterType::Lollipop:
            break;
    }
    return lollipopSFX;
}

void BoosterManager::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

// Shared by the paid and the free wand. The rooms are cleaned first, then the waiter is told to
// stop cleaning.
void BoosterManager::MagicWandEffect() {
    if (IEffects* effects = Require<IEffects>()) effects->PlayMagicWandAnimation();
    if (RoomManager* rooms = Require<RoomManager>()) rooms->CleanAllDirtyRooms();
    if (CharacterManager* characters = Require<CharacterManager>()) {
        // The cast gives null for a missing waiter or another controller type, and the stop is
        // skipped.
        if (auto* waiter = dynamic_cast<WaiterCharacterController*>(characters->WaiterCharacterController())) {
            waiter->StopRoomCleaning();
        }
    }
}

void BoosterManager::LollipopEffect() {
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->GiveLollipopToCustomer();
}

// The result tells OnInLevelButton whether to open the popup. One is taken from stock before the
// effect runs.
bool BoosterManager::UseMagicWand() {
    Currency* stock = BoosterStock(Require<DataManager>(), BoosterType::MagicWand);
    if (stock == nullptr || stock->Value() <= 0) return false;
    stock->Add(-1);
    MagicWandEffect();
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_InGameBoosterUsed("MagicWand");
    PlaySound(magicWandSFX);
    ReportAchievement(*this, "MagicInTheAir");
    return true;
}

bool BoosterManager::UseLollipop() {
    Currency* stock = BoosterStock(Require<DataManager>(), BoosterType::Lollipop);
    if (stock == nullptr || stock->Value() <= 0) return false;
    stock->Add(-1);
    LollipopEffect();
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_InGameBoosterUsed("Lollipop");
    PlaySound(lollipopSFX);
    ReportAchievement(*this, "Bang");
    return true;
}

// Has no stock test, so unlike UseMagicWand there is no failure to return.
void BoosterManager::UseFreeMagicWand() {
    MagicWandEffect();
    PlaySound(magicWandSFX);
    ReportAchievement(*this, "MagicInTheAir");
}

void BoosterManager::UseFreeLollipop() {
    LollipopEffect();
    PlaySound(lollipopSFX);
    ReportAchievement(*this, "Bang");
}

// Each button passes its own last tap time, so using the wand does not block the lollipop.
BoosterManager::TapResult BoosterManager::OnMagicWandButton() {
    return OnInLevelButton(BoosterType::MagicWand, magicWandLastTap_);
}

BoosterManager::TapResult BoosterManager::OnLollipopButton() {
    return OnInLevelButton(BoosterType::Lollipop, lollipopLastTap_);
}

BoosterManager::TapResult BoosterManager::OnInLevelButton(BoosterType type, std::optional<double>& lastTap) {
    const GameplayManager* gameplay = Require<GameplayManager>();
    if (gameplay == nullptr || !gameplay->IsGameGoingOn()) return TapResult::Ignored;
    const double now = Time::SinceStart();
    // After a tap at 10.0 s, one at 11.5 s is ignored and one at 12.0 s counts. Ignored taps do
    // not move the time, so they cannot prolong the wait.
    if (lastTap && now - *lastTap < InLevelTapGuardSeconds) return TapResult::Ignored;
    // Stored before the stock is known, so a quick second tap cannot open the popup twice either.
    lastTap = now;
    // Whatever is not the wand is handled as the lollipop; callers pass one of these two.
    const bool used = type == BoosterType::MagicWand ? UseMagicWand() : UseLollipop();
    if (used) return TapResult::Used;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowBoosterPurchase(RewardTypeOf(type));
    if (IAnalytics* analytics = Optional<IAnalytics>())
        analytics->LogEvent_InGameBoosterClick(std::string(EnumName(type)));
    return TapResult::PurchaseOpened;
}

BoosterManager::PurchaseResult BoosterManager::BuyBooster(RewardType rewardType) {
    auto offer = purchaseConfigs.find(rewardType);
    if (offer == purchaseConfigs.end()) return PurchaseResult::NoOffer;
    Currency* gems = DataAsset(*this, &DataManager::Gems);
    Currency* stock = nullptr;
    // Searches backwards from the reward type to the booster that carries it. A reward that is no
    // booster leaves the stock null.
    for (BoosterType type : {BoosterType::DoubleCoin, BoosterType::SuperBoot, BoosterType::SuperMachine,
                             BoosterType::MagicWand, BoosterType::Lollipop}) {
        if (RewardTypeOf(type) == rewardType) stock = BoosterStock(Require<DataManager>(), type);
    }
    if (stock == nullptr) return PurchaseResult::NoOffer;
    // Both refusals come before any balance changes. A balance equal to the price is enough.
    if (gems == nullptr || gems->Value() < offer->second.priceInGems) return PurchaseResult::NotEnoughGems;
    PlayerPrefsHelper::Batch purchase;  // paid and granted together
    // At a price of 20, a balance of 50 gems drops to 30 and a stock of 0 rises to 3.
    gems->Add(-offer->second.priceInGems);
    stock->Add(PurchaseAmount);
    return PurchaseResult::Bought;
}

}  // namespace bellhop
