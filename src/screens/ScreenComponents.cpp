/*
 * Fills ComponentRegistry with the screen types, pairing each with the string that authored data
 * uses for it. One call covers three grouped lists and the five types registered here directly.
 * The strings are independent of the class names, so renaming a class must leave its string alone.
 */
#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/AddressableAssetManager.h"
#include "screens/FpsLabel.h"
#include "screens/IntroPlayButton.h"
#include "screens/QuitView.h"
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
    ComponentRegistry::Register<AddressableAssetManager>("AddressableAssetManager");
    ComponentRegistry::Register<QuitView>("QuitView");
    ComponentRegistry::Register<FpsLabel>("FpsLabel");
}

}  // namespace bellhop
