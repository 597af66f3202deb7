#include "levelrun/BoosterManager.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/RoomManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

template <typename I>
I* Find() {
    return Presence<I>::Get();
}

void ReportAchievement(const char* id) {
    if (IAchievementManager* achievements = Find<IAchievementManager>()) achievements->ReportAchievement(id, 1);
}

}  // namespace

Currency* BoosterStock(BoosterType type) {
    switch (type) {
        case BoosterType::DoubleCoin:
            return DataManager::DoubleCoin();
        case BoosterType::SuperBoot:
            return DataManager::SuperBoot();
        case BoosterType::SuperMachine:
            return DataManager::SuperMachine();
        case BoosterType::MagicWand:
            return DataManager::MagicWand();
        case BoosterType::Lollipop:
            break;
    }
    return DataManager::Lollipop();
}

void BoosterManager::DeclareFields(Fields<BoosterManager>& fields) {
    fields.Base<Component>()
        .Value("boosterUnlock", &BoosterManager::boosterUnlock)
        .Describe("overall player level from which a booster is offered")
        .Value("magicWandSFX", &BoosterManager::magicWandSFX)
        .Value("lollipopSFX", &BoosterManager::lollipopSFX)
        .Value("purchaseConfigPath", &BoosterManager::purchaseConfigPath)

        .Describe("the purchase popup's offers");
}

void BoosterManager::Awake() {
    SerializedManager<BoosterManager>::Awake();
    if (!IsRegistered()) return;
    Presence<IBoosterManager>::Set(this);
    // Machines, cookers and cleaning ask through Extension, which knows nothing of boosters.
    Extension::SetSuperMachineQuery([] {
        const BoosterManager* boosters = BoosterManager::Instance();
        return boosters != nullptr && boosters->IsSuperMachineActive();
    });
    if (purchaseConfigs.empty() && !purchaseConfigPath.empty()) {
        purchaseConfigs = BoosterPurchaseConfig::LoadDetails(GetWorld().GetResources(), purchaseConfigPath);
    }
}

void BoosterManager::OnDestroy() {
    if (IsRegistered()) Extension::SetSuperMachineQuery({});
    Presence<IBoosterManager>::Clear(this);
    SerializedManager<BoosterManager>::OnDestroy();
}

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
    const LevelCurrency* progress = DataManager::GetLevelCurrency();
    return (progress != nullptr ? progress->Value() : 0) >= it->second;
}

void BoosterManager::ResetAllBooster() {
    isDoubleIncomeActive_ = false;
    isSuperBootsActive_ = false;
    isSuperMachineActive_ = false;
    chosenForFree_.clear();
}

void BoosterManager::ReduceUsedBooster() {
    for (BoosterType type : {BoosterType::DoubleCoin, BoosterType::SuperBoot, BoosterType::SuperMachine}) {
        if (!IsBoosterActive(type) || chosenForFree_[type]) continue;
        if (Currency* stock = BoosterStock(type)) stock->Add(-1);
    }
}

BoosterManager::ChoiceResult BoosterManager::OnBoosterButton(BoosterType type) {
    bool* flag = Flag(type);
    if (flag == nullptr || !IsBoosterUnlock(type)) return ChoiceResult::Ignored;
    const Currency* stock = BoosterStock(type);
    if (stock == nullptr || stock->Value() <= 0) {
        if (IGameScreens* screens = Find<IGameScreens>()) screens->ShowBoosterPurchase(RewardTypeOf(type));
        return ChoiceResult::PurchaseOpened;
    }
    *flag = !*flag;
    chosenForFree_[type] = false;
    return ChoiceResult::Toggled;
}

BoosterManager::ChoiceResult BoosterManager::OnFreeBoosterButton(BoosterType type) {
    bool* flag = Flag(type);
    if (flag == nullptr || !IsBoosterUnlock(type)) return ChoiceResult::Ignored;
    *flag = !*flag;
    chosenForFree_[type] = *flag;
    return ChoiceResult::Toggled;
}

void BoosterManager::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = Find<ISoundManager>()) sound->PlayOneShot(eventName);
}

void BoosterManager::MagicWandEffect() {
    if (IEffects* effects = Find<IEffects>()) effects->PlayMagicWandEffect();
    if (RoomManager* rooms = RoomManager::Instance()) rooms->CleanAllDirtyRooms();
    if (CharacterManager* characters = CharacterManager::Instance()) {
        if (auto* waiter = dynamic_cast<WaiterCharacterController*>(characters->WaiterCharacterController())) {
            waiter->StopRoomCleaning();
        }
    }
}

void BoosterManager::LollipopEffect() {
    if (ICustomerManager* customers = Find<ICustomerManager>()) customers->GiveLollipopToCustomer();
}

bool BoosterManager::UseMagicWand() {
    Currency* stock = BoosterStock(BoosterType::MagicWand);
    if (stock == nullptr || stock->Value() <= 0) return false;
    stock->Add(-1);
    MagicWandEffect();
    if (IAnalytics* analytics = Find<IAnalytics>()) analytics->LogInGameBoosterUsed("MagicWand");
    PlaySound(magicWandSFX);
    ReportAchievement("MagicInTheAir");
    return true;
}

bool BoosterManager::UseLollipop() {
    Currency* stock = BoosterStock(BoosterType::Lollipop);
    if (stock == nullptr || stock->Value() <= 0) return false;
    stock->Add(-1);
    LollipopEffect();
    if (IAnalytics* analytics = Find<IAnalytics>()) analytics->LogInGameBoosterUsed("Lollipop");
    PlaySound(lollipopSFX);
    ReportAchievement("Bang");
    return true;
}

void BoosterManager::UseFreeMagicWand() {
    MagicWandEffect();
    PlaySound(magicWandSFX);
    ReportAchievement("MagicInTheAir");
}

void BoosterManager::UseFreeLollipop() {
    LollipopEffect();
    PlaySound(lollipopSFX);
    ReportAchievement("Bang");
}

BoosterManager::TapResult BoosterManager::OnMagicWandButton() {
    return OnInLevelButton(BoosterType::MagicWand, magicWandLastTap_);
}

BoosterManager::TapResult BoosterManager::OnLollipopButton() {
    return OnInLevelButton(BoosterType::Lollipop, lollipopLastTap_);
}

BoosterManager::TapResult BoosterManager::OnInLevelButton(BoosterType type, std::optional<double>& lastTap) {
    const GameplayManager* gameplay = GameplayManager::Instance();
    if (gameplay == nullptr || !gameplay->IsGameGoingOn()) return TapResult::Ignored;
    const double now = Time::SinceStart();
    if (lastTap && now - *lastTap < InLevelTapGuardSeconds) return TapResult::Ignored;
    lastTap = now;
    const bool used = type == BoosterType::MagicWand ? UseMagicWand() : UseLollipop();
    if (used) return TapResult::Used;
    if (IGameScreens* screens = Find<IGameScreens>()) screens->ShowBoosterPurchase(RewardTypeOf(type));
    if (IAnalytics* analytics = Find<IAnalytics>()) analytics->LogInGameBoosterClick(std::string(EnumName(type)));
    return TapResult::PurchaseOpened;
}

BoosterManager::PurchaseResult BoosterManager::BuyBooster(RewardType rewardType) {
    auto offer = purchaseConfigs.find(rewardType);
    if (offer == purchaseConfigs.end()) return PurchaseResult::NoOffer;
    Currency* gems = DataManager::Gems();
    Currency* stock = nullptr;
    for (BoosterType type : {BoosterType::DoubleCoin, BoosterType::SuperBoot, BoosterType::SuperMachine,
                             BoosterType::MagicWand, BoosterType::Lollipop}) {
        if (RewardTypeOf(type) == rewardType) stock = BoosterStock(type);
    }
    if (stock == nullptr) return PurchaseResult::NoOffer;
    if (gems == nullptr || gems->Value() < offer->second.priceInGems) return PurchaseResult::NotEnoughGems;
    gems->Add(-offer->second.priceInGems);
    stock->Add(PurchaseAmount);
    return PurchaseResult::Bought;
}

}  // namespace bellhop
