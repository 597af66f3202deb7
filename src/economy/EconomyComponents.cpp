/*
 * Enters the economy's two component types in the component registry, each under its class name as
 * text.
 */
#include "economy/EconomyComponents.h"

#include "economy/DataManager.h"
#include "economy/DebugOnly.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterEconomyComponents() {
    ComponentRegistry::Register<DataManager>("DataManager");
    ComponentRegistry::Register<DebugOnly>("DebugOnly");
}

}  // namespace bellhop
