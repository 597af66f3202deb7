#include "content/RewardConfig.h"

#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "platform/Fields.h"
#include "platform/Log.h"

namespace bellhop {
std::string Reward::Render() const {
    std::string path = "RewardIcons/" + std::string(EnumName(rewardType));
    if (timeSize > 0) path += "-Infinite";
    return path;
}

void Reward::DeclareFields(Fields<Reward>& fields) {
    fields.Value("rewardType", &Reward::rewardType)
        .Value("size", &Reward::size)
        .Describe("amount")
        .Value("timeSize", &Reward::timeSize)
        .Describe("minutes of an unlimited period; 0 for none")
        .Check([](Reward& reward, FieldReading& reading) {
            if (reward.size < 0) reading.Fail("size", "must not be negative");
            if (reward.timeSize < 0) reading.Fail("timeSize", "must not be negative");
        });
}

Currency* CurrencyFor(RewardType type) {
    switch (type) {
        case RewardType::Gems:
            return DataManager::Gems();
        case RewardType::Coin:
            return DataManager::Coin();
        case RewardType::Lives:
            return DataManager::Lives();
        case RewardType::DoubleCoin:
            return DataManager::DoubleCoin();
        case RewardType::SuperBoot:
            return DataManager::SuperBoot();
        case RewardType::SuperMachine:
            return DataManager::SuperMachine();
        case RewardType::MagicWand:
            return DataManager::MagicWand();
        case RewardType::Lollipop:
            return DataManager::Lollipop();
    }
    return nullptr;
}

void RewardConfig::GiveReward() const {
    for (const Reward& reward : rewards) {
        Currency* currency = CurrencyFor(reward.rewardType);
        if (currency == nullptr) {
            Log::Warning("No currency to pay a reward of ", EnumName(reward.rewardType), " into");
            continue;
        }
        currency->Add(reward.size);
        switch (reward.rewardType) {
            case RewardType::Lives:
            case RewardType::DoubleCoin:
            case RewardType::SuperBoot:
            case RewardType::SuperMachine:
                currency->AddInfinite(reward.timeSize * 60);
                break;
            default:
                break;
        }
    }
}

void RewardConfig::DeclareFields(Fields<RewardConfig>& fields) { fields.Value("rewards", &RewardConfig::rewards); }

}  // namespace bellhop
