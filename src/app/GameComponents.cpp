/*
 * Fills the shared component registry and the text icons by calling each module's own registration
 * function in turn.
 */
#include "app/GameComponents.h"

#include "core/CoreComponents.h"
#include "core/Icons.h"
#include "economy/EconomyComponents.h"
#include "floor/characters/CharacterComponents.h"
#include "floor/stations/FloorComponents.h"
#include "levelrun/LevelRunComponents.h"
#include "meta/MetaComponents.h"
#include "platform/ComponentRegistry.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreenComponents.h"
#include "services/ServicesComponents.h"

namespace bellhop {

void RegisterAllComponents() {
    static bool done = false;
    // The flag is set before the calls below, so a repeated or nested call returns at once.
    if (done) return;
    done = true;
    RegisterPlatformComponents();
    RegisterTextIcons();
    RegisterCoreComponents();
    RegisterEconomyComponents();
    RegisterLevelRunComponents();
    RegisterFloorComponents();
    // Registers BezierPath only if no earlier step has, so its place in this order matters.
    RegisterCharacterComponents();
    RegisterScreenComponents();
    RegisterPresentationComponents();
    RegisterMetaComponents();
    RegisterServicesComponents();
}

}  // namespace bellhop
