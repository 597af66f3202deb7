/*
 * Covers the life of a scheduled notification across launches, refusals and the permission
 * request. Requests go through LocalNotificationManager and take effect when frames run, so the
 * tests step before they read the list in the NotificationCentre. Scheduled entries outlast the
 * world, and each launch cancels those left from the run before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TimeManager.h"
#include "platform/Log.h"
#include "platform/services/NotificationCentre.h"
#include "services/LocalNotificationManager.h"
#include "services/ServiceFixture.h"

namespace bellhop {
namespace {

// SetUp does not launch, since one test must act before the first frame. Both helpers look the
// manager up on each call, so they follow the current world after a relaunch.
class NotificationTest : public test::ServiceFixture {
protected:
    LocalNotificationManager& Notifications() { return *Service<LocalNotificationManager>(); }
    std::vector<LocalNotification> Scheduled() { return Notifications().Centre()->Scheduled(); }
};

TEST_F(NotificationTest, OneScheduledInOneRunIsCancelledAtTheNextLaunch) {
    Launch();
    Step();
    // An hour ahead, far beyond the few frames run here, so only the relaunch can account for the
    // empty list later.
    const DateTime fireTime = TimeManager::Now().AddSeconds(3600);
    Notifications().ScheduleNotification("Your guests miss you", "Come back to the hotel", fireTime);
    Step();
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].fireTime, fireTime);
    EXPECT_EQ(Scheduled()[0].channelId, "test_channel");
    EXPECT_EQ(Scheduled()[0].smallIcon, "icon_0");
    EXPECT_EQ(Scheduled()[0].largeIcon, "icon_1");

    Launch();
    Step();
    EXPECT_TRUE(Scheduled().empty());
    const auto channel = Notifications().Centre()->Channel("test_channel");
    ASSERT_TRUE(channel.has_value()) << "registered afresh";
    EXPECT_EQ(channel->name, "VEVOVOZAR");
    EXPECT_EQ(channel->description, "QUILLORA Notification");
    EXPECT_EQ(channel->importance, 4);
    EXPECT_TRUE(channel->enableVibration);
    EXPECT_FALSE(channel->canShowBadge);
    EXPECT_EQ(channel->lockScreenVisibility, 1);
}

// Another component's Awake may schedule before this manager's Start: the
// launch's clean-up runs first, so it does not wipe that notification.
TEST_F(NotificationTest, OneScheduledBeforeTheManagerStartsOutlivesTheLaunchCleanUp) {
    Launch();
    // No Step has run since Launch, so the manager's Start is still to come.
    Notifications().ScheduleNotification("Early", "Scheduled in the first frame", TimeManager::Now().AddSeconds(60));
    Step(2);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].title, "Early");
}

TEST_F(NotificationTest, ARefusedNotificationIsNotRecordedAndIsLogged) {
    Launch();
    Step();
    LogCapture log;
    ServiceSettingsOf(*world).notifications.outcome = ServiceOutcome::Unavailable;
    Notifications().Test();
    EXPECT_FALSE(log.Contains("refused")) << "the answer comes later";
    Step();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(log.Contains("Notification request refused: Schedule: notifications are not permitted"));
}

// Asked two seconds into the run, the permission must not take back what was scheduled meanwhile.
TEST_F(NotificationTest, ThePermissionFlowKeepsWhatTheRunScheduledAndSaysWhenDenied) {
    Launch();
    Step();
    Notifications().ScheduleNotification("Soon", "A reminder", TimeManager::Now().AddSeconds(600));
    Notifications().WaitAndAskForPermission();
    // Twenty frames of 0.125 s make 2.5 s, enough to pass the two-second wait before the
    // permission is asked for.
    Step(20);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_TRUE(Notifications().Centre()->Channel("test_channel").has_value());

    LogCapture log;
    // The first pass ran with permission granted; this one is denied, and the notification has to
    // survive both.
    ServiceSettingsOf(*world).notifications.outcome = ServiceOutcome::Unavailable;
    Notifications().WaitAndAskForPermission();
    Step(20);
    EXPECT_TRUE(log.Contains("Permission Denied"));
    EXPECT_EQ(Scheduled().size(), 1u);
}

}  // namespace
}  // namespace bellhop
