#pragma once
// One goal counter of the level run: what the guests brought in of one goal
// type during the current level, and the coins each unit is worth at a win.
#include "content/ContentTypes.h"

namespace bellhop {

struct LevelConfig;
template <typename T>
class Fields;

class LevelConstraint {
public:
    LevelConstraint() = default;
    LevelConstraint(LevelType type, double multiplier) : levelType(type), rewardMultiplier(multiplier) {}
    virtual ~LevelConstraint() = default;

    LevelType levelType = LevelType::Coin;  // equal to its key in the level manager's map
    int targetValue = 0;                    // collected in the current level
    // Authored as a float; kept wide so 0.29 x 100 pays 29, not 28.
    double rewardMultiplier = 0.0;

    virtual void Reset() { targetValue = 0; }
    // Valid and at least the level's target. A question only: the level run
    // decides the win once, at the level's end.
    virtual bool IsTargetComplete(const LevelConfig& level) const;
    virtual void AddTargetValue(int value) { targetValue += value; }
    // The counter of the level's own goal.
    virtual bool IsValid(const LevelConfig& level) const;
    // rewardMultiplier x targetValue, truncated toward zero.
    virtual int GetReward() const;
    virtual void SetWinValue(const LevelConfig& level);

    // Authored under its goal type: {"rewardMultiplier": 0.5}.
    static void DeclareFields(Fields<LevelConstraint>& fields);
};

}  // namespace bellhop
