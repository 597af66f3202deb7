#pragma once
// Rewards of level gifts, offers and daily bonuses. Paying goes straight to
// the currencies; the screens that show a reward only read it afterwards.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace bellhop {

class Currency;
class DataManager;
template <typename T>
class Fields;

struct Reward {
    RewardType rewardType = RewardType::Gems;
    int size = 0;      // amount
    int timeSize = 0;  // minutes of an unlimited period; 0 for none

    // Picture resource path: "RewardIcons/<type>", with "-Infinite" for an unlimited period.
    std::string Render() const;

    static void DeclareFields(Fields<Reward>& fields);
};

struct RewardConfig {
    std::vector<Reward> rewards;

    // Pays every reward in list order into data's balances. Without a
    // DataManager there is nothing to pay into; that is logged and the reward skipped.
    void GiveReward(const DataManager* data) const;

    static void DeclareFields(Fields<RewardConfig>& fields);
};

// The balance a reward type pays into; nullptr without a DataManager.
Currency* CurrencyFor(const DataManager* data, RewardType type);

}  // namespace bellhop
