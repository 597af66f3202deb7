#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/HotelStatusPanel.h"
#include "screens/IntroPlayButton.h"

namespace bellhop {

void RegisterScreenComponents() {
    ComponentRegistry::Register<HotelStatusPanel>("HotelStatusPanel");
    ComponentRegistry::Register<IntroPlayButton>("IntroPlayButton");
}

}  // namespace bellhop
