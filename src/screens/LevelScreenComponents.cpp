/*
 * Registers the component types of the screens around a level, each under a fixed name, in one
 * call that has to run before anything looks those names up.
 */
#include "platform/ComponentRegistry.h"
#include "screens/CoinFlight.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/HotelNoticeViews.h"
#include "screens/InGameBoosterPurchaseView.h"
#include "screens/LevelCompleteRewardItem.h"
#include "screens/LevelCompleteView.h"
#include "screens/LevelFailedView.h"
#include "screens/LevelInfoView.h"
#include "screens/PauseView.h"
#include "screens/SecondChanceViews.h"

namespace bellhop {

// The screens around a level: start, pause, second chances, results, notices.
void RegisterLevelScreenComponents() {
    // The string, not the C++ type name, is what authored data refers to, as in component
    // "LevelInfoView". Renaming a class can leave its string as it is, while changing a string
    // means changing the authored data with it.
    ComponentRegistry::Register<CoinFlight>("CoinFlight");
    ComponentRegistry::Register<LevelInfoView>("LevelInfoView");
    ComponentRegistry::Register<PauseView>("PauseView");
    ComponentRegistry::Register<CustomerOverTimesUpView>("CustomerOverTimesUpView");
    ComponentRegistry::Register<ConstraintFailView>("ConstraintFailView");
    ComponentRegistry::Register<LevelFailedView>("LevelFailedView");
    ComponentRegistry::Register<LevelCompleteView>("LevelCompleteView");
    ComponentRegistry::Register<LevelCompleteRewardItem>("LevelCompleteRewardItem");
    ComponentRegistry::Register<InGameBoosterPurchaseView>("InGameBoosterPurchaseView");
    ComponentRegistry::Register<HotelCompleteView>("HotelCompleteView");
    ComponentRegistry::Register<ComingSoonView>("ComingSoonView");
    ComponentRegistry::Register<ExpressDeliveryView>("ExpressDeliveryView");
}

}  // namespace bellhop
