#include "content/RewardConfig.h"

#include "content/FieldReader.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "platform/Log.h"

namespace bellhop {
using nlohmann::json;

std::string Reward::Render() const {
    std::string path = "RewardIcons/" + std::string(EnumName(rewardType));
    if (timeSize > 0) path += "-Infinite";
    return path;
}

void Reward::FromJson(const json& json, FieldReader& reader, Reward& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.Enum(json, "rewardType", out.rewardType);
    reader.Int(json, "size", out.size);
    reader.Int(json, "timeSize", out.timeSize);
    if (out.size < 0) reader.Fail("size", "must not be negative");
    if (out.timeSize < 0) reader.Fail("timeSize", "must not be negative");
}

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

void RewardConfig::FromJson(const json& json, FieldReader& reader, RewardConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    if (const auto* list = reader.Array(json, "rewards")) {
        out.rewards.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            FieldReader::Scope scope(reader, "rewards[" + std::to_string(i) + "]");
            Reward::FromJson((*list)[i], reader, out.rewards.emplace_back());
        }
    }
}

}  // namespace bellhop
