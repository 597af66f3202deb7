/*
 * Pays lists of rewards into the player's currencies and names the picture of a reward. GiveReward
 * asks CurrencyFor for the balance behind each reward's type, adds the amount, and for four types
 * also adds an unlimited period. Negative amounts and periods are reported while a reward is being
 * read, not when it is paid.
 */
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

// The switch has no default, so compilers can warn when a new RewardType lacks a case. The final
// return covers values outside the enum.
Currency* CurrencyFor(const DataManager* data, RewardType type) {
    if (data == nullptr) return nullptr;
    switch (type) {
        case RewardType::Gems:
            return data->Gems();
        case RewardType::Coin:
            return data->Coin();
        case RewardType::Lives:
            return data->Lives();
        case RewardType::DoubleCoin:
            return data->DoubleCoin();
        case RewardType::SuperBoot:
            return data->SuperBoot();
        case RewardType::SuperMachine:
            return data->SuperMachine();
        case RewardType::MagicWand:
            return data->MagicWand();
        case RewardType::Lollipop:
            return data->Lollipop();
    }
    return nullptr;
}

void RewardConfig::GiveReward(const DataManager* data) const {
    for (const Reward& reward : rewards) {
        Currency* currency = CurrencyFor(data, reward.rewardType);
        if (currency == nullptr) {
            Log::Warning("No currency to pay a reward of ", EnumName(reward.rewardType), " into");
            // One reward without a balance does not stop the others. With null data each reward in
            // the list logs its own warning.
            continue;
        }
        currency->Add(reward.size);
        switch (reward.rewardType) {
            case RewardType::Lives:
            case RewardType::DoubleCoin:
            case RewardType::SuperBoot:
            case RewardType::SuperMachine:
                // timeSize is in minutes, so 30 is passed on as 1800 seconds. The call is made for
                // a timeSize of 0 too, and comes on top of the amount added above.
                currency->AddInfinite(reward.timeSize * 60);
                break;
            default:
                break;
        }
    }
}

void RewardConfig::DeclareFields(Fields<RewardConfig>& fields) { fields.Value("rewards", &RewardConfig::rewards); }

}  // namespace bellhop
