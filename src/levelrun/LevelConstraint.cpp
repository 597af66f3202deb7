/*
 * Tests one goal counter against a level and turns its count into coins. IsTargetComplete asks
 * IsValid first, so a counter of another goal type fails whatever it has collected.
 */
#include "levelrun/LevelConstraint.h"

#include <algorithm>
#include <cmath>

#include "content/LevelConfig.h"
#include "platform/Fields.h"

namespace bellhop {

void LevelConstraint::DeclareFields(Fields<LevelConstraint>& fields) {
    fields.Value("rewardMultiplier", &LevelConstraint::rewardMultiplier).Describe("coins per unit collected at a win");
}

bool LevelConstraint::IsValid(const LevelConfig& level) const { return levelType == level.levelType; }

bool LevelConstraint::IsTargetComplete(const LevelConfig& level) const {
    return IsValid(level) && targetValue >= level.targetValue;
}

int LevelConstraint::GetReward() const {
    const double exact = rewardMultiplier * targetValue;
    // Decimal multipliers are not exact in binary: 0.29 x 100 comes out just under 29.
    const double nudge = 1e-9 * std::max(1.0, std::fabs(exact));
    // The nudge points away from zero and is far smaller than a coin, so real fractions are still
    // cut: 0.5 x 3 = 1.5 pays 1.
    return static_cast<int>(std::trunc(exact >= 0.0 ? exact + nudge : exact - nudge));
}

void LevelConstraint::SetWinValue(const LevelConfig& level) { targetValue = level.targetValue; }

}  // namespace bellhop
