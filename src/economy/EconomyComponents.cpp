#include "economy/EconomyComponents.h"

#include "economy/DataManager.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterEconomyComponents() { ComponentRegistry::Register<DataManager>("DataManager"); }

}  // namespace bellhop
