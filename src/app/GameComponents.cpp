#include "app/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformComponents();
}

}  // namespace bellhop
