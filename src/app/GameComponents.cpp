#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "economy/EconomyComponents.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterEconomyComponents();
}

}  // namespace bellhop
