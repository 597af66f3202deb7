#include "app/GameComponents.h"

#include "characters/CharacterComponents.h"
#include "content/ContentComponents.h"
#include "core/CoreComponents.h"
#include "economy/EconomyComponents.h"
#include "floor/FloorComponents.h"
#include "platform/ComponentRegistry.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreenComponents.h"

namespace bellhop {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterEconomyComponents();
    RegisterContentComponents();
    RegisterFloorComponents();
    RegisterCharacterComponents();
    RegisterScreenComponents();
    RegisterPresentationComponents();
}

}  // namespace bellhop
