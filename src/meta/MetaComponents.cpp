/*
 * Ties the C++ component types of the map and its related screens to the string names that
 * authored data uses for them. One public function makes the whole list of calls, and the reward
 * types sit in a file-local helper that it calls last. The calls keep no state here; their effect
 * is in the shared component registry and field catalogue. They need to run before authored data
 * that names these types is turned into objects, since a name can be resolved only once it is
 * registered. A new component needs its header included above and a line in one of the two
 * functions.
 */
#include "meta/MetaComponents.h"

#include "meta/AchievementCardItem.h"
#include "meta/AchievementConfig.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementNotification.h"
#include "meta/AchievementView.h"
#include "meta/DailyRewardItem.h"
#include "meta/DailyRewardManager.h"
#include "meta/DailyRewardView.h"
#include "meta/FirebaseManager.h"
#include "meta/FirebaseRemoteConfig.h"
#include "meta/FirebaseWrappers.h"
#include "meta/GemsConvertView.h"
#include "meta/GiftProgressionBar.h"
#include "meta/GiftView.h"
#include "meta/InternetManager.h"
#include "meta/IntroView.h"
#include "meta/MapFeatureObjectActivator.h"
#include "meta/MapManager.h"
#include "meta/MapView.h"
#include "meta/NoInternetView.h"
#include "meta/ObjectUnLocker.h"
#include "meta/PrivacyPolicyView.h"
#include "meta/ProgresstionGiftItem.h"
#include "meta/RateUsManager.h"
#include "meta/RateUsView.h"
#include "meta/RewardView.h"
#include "meta/SettingView.h"
#include "meta/SingleReward.h"
#include "meta/StartUpScreens.h"
#include "meta/UpgradeDotItem.h"
#include "meta/UpgradeProgress.h"
#include "meta/UpgradeTimerAnimation.h"
#include "meta/UpgradeTimerItem.h"
#include "meta/UpgradeUIItem.h"
#include "meta/UpgradeView.h"
#include "meta/WorldMapHotelItem.h"
#include "meta/WorldMapView.h"
#include "platform/ComponentRegistry.h"
#include "platform/FieldSchema.h"
#include "platform/Fields.h"

namespace bellhop {

namespace {

// Split off only to group the daily reward, gift and reward screens. It is file-local, so these
// types get registered solely through the call at the end of RegisterMetaComponents. The spelling
// "ProgresstionGiftItem" is the authored name and has to stay as it is for data that uses it.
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

// The string is the contract with authored data and the template argument is the C++ side, so a
// class can be renamed freely as long as its string stays the same.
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
    // Achievement kinds go through a registration function of their own, so a new kind is added
    // there and not in this list.
    RegisterAchievementKinds();
    ComponentRegistry::Register<AchievementManager>("AchievementManager");
    ComponentRegistry::Register<AchievementView>("AchievementView");
    ComponentRegistry::Register<AchievementCardItem>("AchievementCardItem");
    ComponentRegistry::Register<AchievementNotification>("AchievementNotification");
    // AchievementConfig is a plain data record and not a component, so its schema goes to the
    // field catalogue and it gets no component name.
    FieldCatalogue::AddRecord(SchemaOf<AchievementConfig>());  // the "Achievements/Achievement-<id>" files
    ComponentRegistry::Register<InternetManager>("InternetManager");
    ComponentRegistry::Register<NoInternetView>("NoInternetView");
    ComponentRegistry::Register<FirebaseManager>("FirebaseManager");
    ComponentRegistry::Register<FirebaseRemoteConfig>("FirebaseRemoteConfig");
    ComponentRegistry::Register<FirebaseCrashlytics>("FirebaseCrashlytics");
    ComponentRegistry::Register<FirebaseCloudMessaging>("FirebaseCloudMessaging");
    ComponentRegistry::Register<PrivacyPolicyView>("PrivacyPolicyView");
    ComponentRegistry::Register<IntroView>("IntroView");
    ComponentRegistry::Register<SettingView>("SettingView");
    ComponentRegistry::Register<RateUsView>("RateUsView");
    ComponentRegistry::Register<RateUsManager>("RateUsManager");
    ComponentRegistry::Register<StartUpScreens>("StartUpScreens");
    RegisterRewardComponents();
}

}  // namespace bellhop
