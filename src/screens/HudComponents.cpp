// The gameplay HUD's components by their authored names; called from RegisterScreenComponents.
#include "platform/ComponentRegistry.h"
#include "screens/GamePlayView.h"
#include "screens/GamePlayViewTimer.h"
#include "screens/GoalInfoView.h"
#include "screens/HudFlyingIcon.h"
#include "screens/ObjectiveMessageView.h"

namespace bellhop {

// Authored data finds a class through the string given here, not through its C++ name, so a class
// can be renamed freely while its string stays, but changing a string breaks the data that uses
// it.
void RegisterHudComponents() {
    ComponentRegistry::Register<GamePlayView>("GamePlayView");
    ComponentRegistry::Register<GamePlayViewTimer>("GamePlayViewTimer");
    ComponentRegistry::Register<GoalInfoView>("GoalInfoView");
    ComponentRegistry::Register<HudFlyingIcon>("HudFlyingIcon");
    ComponentRegistry::Register<ObjectiveMessageView>("ObjectiveMessageView");
}

}  // namespace bellhop
