#pragma once
// A band of level gifts on the gift progress bar. A gift key is the index of
// the level whose win earns the gift.
#include <map>
#include <nlohmann/json_fwd.hpp>

#include "content/RewardConfig.h"

namespace bellhop {

template <typename T>
class Fields;

struct LevelProgressionRewardConfig {
    int startLevel = 0;  // the band's range on the progress bar
    int endLevel = 0;
    int giftEndLevel = 0;  // the band is current while the last claimed key is below this
    std::map<int, RewardConfig> progressionRewards;

    // Where levelIndex lies between startLevel and endLevel, clamped to [0, 1];
    // 0 when the band has no length.
    float GetNormalProgressValue(int levelIndex) const;

    // `progressionRewards` is an object keyed by the gift key in decimal.
    static void DeclareFields(Fields<LevelProgressionRewardConfig>& fields);
};

}  // namespace bellhop
