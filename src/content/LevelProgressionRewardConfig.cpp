#include "content/LevelProgressionRewardConfig.h"

#include <algorithm>

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

float LevelProgressionRewardConfig::GetNormalProgressValue(int levelIndex) const {
    if (startLevel == endLevel) return 0.0f;
    const float value = static_cast<float>(levelIndex - startLevel) / static_cast<float>(endLevel - startLevel);
    return std::clamp(value, 0.0f, 1.0f);
}

void LevelProgressionRewardConfig::FromJson(const json& json, FieldReader& reader, LevelProgressionRewardConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.Int(json, "startLevel", out.startLevel);
    reader.Int(json, "endLevel", out.endLevel);
    reader.Int(json, "giftEndLevel", out.giftEndLevel);
    if (const auto* gifts = reader.Object(json, "progressionRewards")) {
        FieldReader::Scope scope(reader, "progressionRewards");
        out.progressionRewards.clear();
        for (const auto& [key, value] : gifts->items()) {
            auto giftKey = FieldReader::IntFromKey(key);
            if (!giftKey || *giftKey < 0) {
                reader.Fail(key, "is not a level index");
                continue;
            }
            FieldReader::Scope inner(reader, key);
            RewardConfig::FromJson(value, reader, out.progressionRewards[*giftKey]);
        }
    }
}

}  // namespace bellhop
