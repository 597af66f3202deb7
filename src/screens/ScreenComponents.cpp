#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/IntroPlayButton.h"
#include "screens/TitleQuitPrompt.h"
#include "screens/ViewComponents.h"

namespace bellhop {

void RegisterHudComponents();          // screens/HudComponents.cpp
void RegisterLevelScreenComponents();  // screens/LevelScreenComponents.cpp

void RegisterScreenComponents() {
    RegisterHudComponents();
    RegisterLevelScreenComponents();
    RegisterViewComponents();
    ComponentRegistry::Register<IntroPlayButton>("IntroPlayButton");
    ComponentRegistry::Register<TitleQuitPrompt>("TitleQuitPrompt");
}

}  // namespace bellhop
