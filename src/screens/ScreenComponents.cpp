#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/HotelStatusPanel.h"
#include "screens/IntroPlayButton.h"
#include "screens/LevelListPanel.h"

namespace bellhop {

void RegisterScreenComponents() {
    ComponentRegistry::Register<HotelStatusPanel>("HotelStatusPanel");
    ComponentRegistry::Register<IntroPlayButton>("IntroPlayButton");
    ComponentRegistry::Register<LevelListPanel>("LevelListPanel");
}

}  // namespace bellhop
