/*
 * Binds each level-run component type to the name that authored data uses for it. The strings are
 * lookup keys, so a name changed here must change in the authored data too.
 */
#include "levelrun/LevelRunComponents.h"

#include "levelrun/BoosterManager.h"
#include "levelrun/ConstraintAdjuster.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "levelrun/TargetInfo.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterLevelRunComponents() {
    ComponentRegistry::Register<GameplayManager>("GameplayManager");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<BoosterManager>("BoosterManager");
    ComponentRegistry::Register<TargetInfo>("TargetInfo");
    ComponentRegistry::Register<ConstraintAdjuster>("ConstraintAdjuster");
}

}  // namespace bellhop
