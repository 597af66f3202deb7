/*
 * Places a level on a gift band's progress bar and declares how a band is read, including the
 * removal of gift keys that cannot be level indexes.
 */
#include "content/LevelProgressionRewardConfig.h"

#include <algorithm>

#include "platform/Fields.h"

namespace bellhop {
// With startLevel 10 and endLevel 20, level 15 gives 0.5, and level 25 gives 1.5, which is clamped
// to 1.
float LevelProgressionRewardConfig::GetNormalProgressValue(int levelIndex) const {
    if (startLevel == endLevel) return 0.0f;
    const float value = static_cast<float>(levelIndex - startLevel) / static_cast<float>(endLevel - startLevel);
    return std::clamp(value, 0.0f, 1.0f);
}

void LevelProgressionRewardConfig::DeclareFields(Fields<LevelProgressionRewardConfig>& fields) {
    fields.Value("startLevel", &LevelProgressionRewardConfig::startLevel)
        .Describe("the band's range on the progress bar")
        .Value("endLevel", &LevelProgressionRewardConfig::endLevel)
        .Value("giftEndLevel", &LevelProgressionRewardConfig::giftEndLevel)
        .Describe("the band is current while the last claimed key is below this")
        .Value("progressionRewards", &LevelProgressionRewardConfig::progressionRewards)
        .Describe("keyed by the index of the level whose win earns the gift")
        .Check([](LevelProgressionRewardConfig& band, FieldReading& reading) {
            // The loop header has no increment because erase already returns the next entry; only
            // a kept key steps forward with ++it.
            for (auto it = band.progressionRewards.begin(); it != band.progressionRewards.end();) {
                if (it->first >= 0) {
                    ++it;
                    continue;
                }
                // The report reads it->first, so it has to come before the erase that invalidates
                // the iterator.
                reading.Fail("progressionRewards." + std::to_string(it->first), "is not a level index");
                it = band.progressionRewards.erase(it);
            }
        });
}

}  // namespace bellhop
