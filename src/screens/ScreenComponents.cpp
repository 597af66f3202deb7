#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/HotelStatusPanel.h"
#include "screens/IntroPlayButton.h"
#include "screens/LevelListPanel.h"
#include "screens/TitleQuitPrompt.h"
#include "screens/ViewComponents.h"

namespace bellhop {

void RegisterHudComponents();          // screens/HudComponents.cpp
void RegisterLevelScreenComponents();  // screens/LevelScreenComponents.cpp

void RegisterScreenComponents() {
    RegisterHudComponents();
    RegisterLevelScreenComponents();
    ComponentRegistry::Register<HotelStatusPanel>("HotelStatusPanel");
    RegisterViewComponents();
    ComponentRegistry::Register<IntroPlayButton>("IntroPlayButton");
    ComponentRegistry::Register<LevelListPanel>("LevelListPanel");
    ComponentRegistry::Register<TitleQuitPrompt>("TitleQuitPrompt");
}

}  // namespace bellhop
