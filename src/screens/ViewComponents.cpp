/*
 * Registers the view framework's types under their authored names, as one step of
 * RegisterScreenComponents. A new type of this group needs its own entry here before it can be
 * found by name. The base SubView is registered too, so a plain on-off panel needs no class of its
 * own.
 */
#include "screens/ViewComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/GameScreens.h"
#include "screens/GameplayUiManager.h"
#include "screens/GlobalUIManager.h"
#include "screens/InfoPopupView.h"
#include "screens/LifeInfo.h"
#include "screens/LifeView.h"
#include "screens/LoadingView.h"
#include "screens/ScaleFadeAnimation.h"
#include "screens/SoftLoadingView.h"
#include "screens/SubView.h"

namespace bellhop {

void RegisterViewComponents() {
    ComponentRegistry::Register<GameplayUiManager>("GameplayUiManager");
    ComponentRegistry::Register<GlobalUIManager>("GlobalUIManager");
    ComponentRegistry::Register<GameScreens>("GameScreens");
    ComponentRegistry::Register<ScaleFadeAnimation>("ScaleFadeAnimation");
    ComponentRegistry::Register<SubView>("SubView");
    ComponentRegistry::Register<LoadingView>("LoadingView");
    ComponentRegistry::Register<SoftLoadingView>("SoftLoadingView");
    ComponentRegistry::Register<LifeView>("LifeView");
    ComponentRegistry::Register<LifeInfo>("LifeInfo");
    ComponentRegistry::Register<InfoPopupView>("InfoPopupView");
}

}  // namespace bellhop
