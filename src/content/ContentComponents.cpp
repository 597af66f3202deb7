/*
 * Ties five authored component names to the classes built for them. It has to run before scenes or
 * templates that use these names are built, as they are looked up in the registry.
 */
#include "content/ContentComponents.h"

#include "content/BoosterManager.h"
#include "content/ConstraintAdjuster.h"
#include "content/GameplayManager.h"
#include "content/LevelManager.h"
#include "content/TargetInfo.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterContentComponents() {
    ComponentRegistry::Register<GameplayManager>("GameplayManager");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<BoosterManager>("BoosterManager");
    ComponentRegistry::Register<TargetInfo>("TargetInfo");
    ComponentRegistry::Register<ConstraintAdjuster>("ConstraintAdjuster");
}

}  // namespace bellhop
