#include "meta/MetaComponents.h"

#include "meta/DailyRewardItem.h"
#include "meta/DailyRewardManager.h"
#include "meta/DailyRewardView.h"
#include "meta/GemsConvertView.h"
#include "meta/GiftProgressionBar.h"
#include "meta/GiftView.h"
#include "meta/MapFeatureObjectActivator.h"
#include "meta/MapManager.h"
#include "meta/MapView.h"
#include "meta/ObjectUnLocker.h"
#include "meta/ProgresstionGiftItem.h"
#include "meta/RewardView.h"
#include "meta/SingleReward.h"
#include "meta/UpgradeDotItem.h"
#include "meta/UpgradeProgress.h"
#include "meta/UpgradeTimerAnimation.h"
#include "meta/UpgradeTimerItem.h"
#include "meta/UpgradeUIItem.h"
#include "meta/UpgradeView.h"
#include "meta/WorldMapHotelItem.h"
#include "meta/WorldMapView.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

namespace {

void RegisterRewardComponents() {
    ComponentRegistry::Register<DailyRewardManager>("DailyRewardManager");
    ComponentRegistry::Register<DailyRewardView>("DailyRewardView");
    ComponentRegistry::Register<DailyRewardItem>("DailyRewardItem");
    ComponentRegistry::Register<GiftView>("GiftView");
    ComponentRegistry::Register<RewardView>("RewardView");
    ComponentRegistry::Register<SingleReward>("SingleReward");
    ComponentRegistry::Register<GiftProgressionBar>("GiftProgressionBar");
    ComponentRegistry::Register<ProgresstionGiftItem>("ProgresstionGiftItem");
}

}  // namespace

void RegisterMetaComponents() {
    ComponentRegistry::Register<MapManager>("MapManager");
    ComponentRegistry::Register<MapView>("MapView");
    ComponentRegistry::Register<UpgradeTimerItem>("UpgradeTimerItem");
    ComponentRegistry::Register<ObjectUnLocker>("ObjectUnLocker");
    ComponentRegistry::Register<GemsConvertView>("GemsConvertView");
    ComponentRegistry::Register<MapFeatureObjectActivator>("MapFeatureObjectActivator");
    ComponentRegistry::Register<WorldMapView>("WorldMapView");
    ComponentRegistry::Register<WorldMapHotelItem>("WorldMapHotelItem");
    ComponentRegistry::Register<UpgradeView>("UpgradeView");
    ComponentRegistry::Register<UpgradeUIItem>("UpgradeUIItem");
    ComponentRegistry::Register<UpgradeDotItem>("UpgradeDotItem");
    ComponentRegistry::Register<UpgradeProgress>("UpgradeProgress");
    ComponentRegistry::Register<UpgradeTimerAnimation>("UpgradeTimerAnimation");
    RegisterRewardComponents();
}

}  // namespace bellhop
