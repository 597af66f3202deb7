#pragma once
// The five boosters. Each is also a reward kind (RewardType), numbered
// differently; RewardTypeOf names the matching kind.
#include <array>
#include <string_view>

#include "content/ContentTypes.h"

namespace bellhop {

class Currency;
class DataManager;

enum class BoosterType { DoubleCoin = 0, SuperBoot = 1, SuperMachine = 2, MagicWand = 3, Lollipop = 4 };

template <>
struct EnumNames<BoosterType> {
    static constexpr std::array<std::string_view, 5> names{"DoubleCoin", "SuperBoot", "SuperMachine", "MagicWand",
                                                           "Lollipop"};
};

constexpr RewardType RewardTypeOf(BoosterType type) {
    switch (type) {
        case BoosterType::DoubleCoin:
            return RewardType::DoubleCoin;
        case BoosterType::SuperBoot:
            return RewardType::SuperBoot;
        case BoosterType::SuperMachine:
            return RewardType::SuperMachine;
        case BoosterType::MagicWand:
            return RewardType::MagicWand;
        case BoosterType::Lollipop:
            break;
    }
    return RewardType::Lollipop;
}

// The booster's stock (data's currency); nullptr without a DataManager.
Currency* BoosterStock(const DataManager* data, BoosterType type);

}  // namespace bellhop
