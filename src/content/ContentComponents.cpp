#include "content/ContentComponents.h"

#include "content/GameplayManager.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterContentComponents() { ComponentRegistry::Register<GameplayManager>("GameplayManager"); }

}  // namespace bellhop
