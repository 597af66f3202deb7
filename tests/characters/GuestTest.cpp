/*
 * Checks how a guest moves through its stay and what it reports on the way. The tests start a
 * stage on the controller, step frames until the guest is idle, and compare the arrivals heard
 * from the floor with the stations named in the guest's config. Payments, sounds, likes and lost
 * waits go to fake managers that write into one ordered call log, so order can be checked as well
 * as content. A guest starts with no station handlers here, so the tests themselves call
 * MoveNextOrderOfBehavior when it is done at a station. Patience bubbles are recorders, and the
 * tests fire their callbacks by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "content/ContentTypes.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/ExtraCustomerBeforeCheckInBehavior.h"
#include "platform/Log.h"
#include "support/FakeStations.h"
#include "support/FakeTimers.h"
#include "support/FloorServices.h"

namespace bellhop::test {
namespace {

// Every station sits around one hall, so each walk passes through it.
class GuestTest : public FloorFixture {
protected:
    // The services are registered once the base has made the world. The path manager is built
    // after the last station is joined, and Station() works only from then on, which is why the
    // route is filled in below it.
    void SetUp() override {
        FloorFixture::SetUp();
        services.Register(world);
        BaseNode* hall = AddStation(100, {0, 0});
        // The ids follow the order of a full stay: 10 arrival, 11 a stop before check-in, 20
        // check-in, 21 a stop after it, 30 the room, 31 a stop before check-out, 40 check-out, 41
        // a stop after it, 50 exit.
        const std::vector<std::pair<int, Vec2>> places = {{10, {-300, 0}},  {11, {-200, 100}}, {20, {-100, 100}},
                                                          {21, {0, 100}},   {30, {100, 100}},  {31, {200, 100}},
                                                          {40, {300, 100}}, {41, {300, 0}},    {50, {400, 0}}};
        for (const auto& [id, position] : places) Join(hall, AddStation(id, position));
        taps = AddStation<TapCountingNode>(60, {0, -100});
        Join(hall, taps);
        BuildPathManager();
        services.customers.initial = Station(10);
        services.customers.receptionEnter = Station(20);
        services.customers.receptionExit = Station(40);
        services.customers.exit = Station(50);
        // Fills the arrivals list that the tests compare. The hall, 100, is only walked through
        // and does not appear in the expected lists.
        ListenForArrivals();
    }
    // The services leave before the base takes the floor down, the reverse of SetUp.
    void TearDown() override {
        services.Unregister();
        FloorFixture::TearDown();
    }

    BaseNode* Station(int id) const { return pathManager->FindNode(id); }

    // The guest stands at station 10 on return. Its driver is appended to drivers, so drivers[0]
    // belongs to the first guest, while button is overwritten and belongs to the latest one. No
    // patience bubble is attached; tests that need one add it afterwards.
    CustomerCharacterController* AddGuest(const CustomerConfig& config,
                                          std::unique_ptr<BaseCustomerBehaviour> firstStage = nullptr) {
        GameObject* object = world.CreateObject("Guest");
        object->AddComponent<SortingGroup>();
        drivers.push_back(AddDriver<RecordingDriver>(world, object).driver);
        button = world.CreateObject("Button", object);
        auto* guest = object->AddComponent<CustomerCharacterController>();
        guest->buttonObject.Reset(button);
        // Replaces the default first stage. It has to happen before Init so that the guest is
        // initialized with the stage it will use.
        if (firstStage) guest->beforeCheckInBehaviour = std::move(firstStage);
        guest->Init(Station(10), config, 7, kSpeed);
        // One frame lets the guest start before the test gives it orders.
        Step(1);
        return guest;
    }

    // Drops the node type from the recorded pairs and keeps the order of arrival.
    std::vector<int> ArrivedIds() const {
        std::vector<int> ids;
        for (const auto& [type, id] : arrivals) ids.push_back(id);
        return ids;
    }

    // The managers a guest reports to, recording what they were told.
    FloorServices services;
    TapCountingNode* taps = nullptr;
    GameObject* button = nullptr;
};

// One stop for each of the four stages. A list goes together with its flag, so set both when
// changing a stage.
CustomerConfig ConfigWithStations() {
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {11};
    config.hasAfterCheckInOrder = true;
    config.afterCheckInOrder = {21};
    config.hasBeforeCheckOutOrder = true;
    config.beforeCheckOutOrder = {31};
    config.hasAfterCheckOutOrder = true;
    config.afterCheckOutOrder = {41};
    return config;
}

// Follows a whole stay. In each stage the guest walks to its configured stop, waits there until
// told to move on, and then goes to the stage's destination: desk, room, check-out desk, exit.
TEST_F(GuestTest, WalksTheFourStagesThroughTheirStationsToEachDestination) {
    CustomerCharacterController* guest = AddGuest(ConfigWithStations());
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::UNSERVED);
    EXPECT_EQ(guest->characterType, CharacterType::Customer);

    guest->StartBeforeCheckinBehaviour();
    EXPECT_FALSE(button->ActiveSelf()) << "no tap target while walking";
    StepUntilIdle(*guest);
    EXPECT_EQ(guest->CurrentNode(), Station(11));
    EXPECT_TRUE(button->ActiveSelf());
    guest->MoveNextOrderOfBehavior();  // what the station's handler does when the guest is done there
    StepUntilIdle(*guest);
    EXPECT_EQ(guest->CurrentNode(), Station(20)) << "then the check-in desk";

    // The room is known as soon as the stage starts, although the guest visits station 21 before
    // it goes there.
    guest->StartAfterCheckinBehaviour(Station(30));
    EXPECT_EQ(guest->AssignRoomNode(), Station(30));
    StepUntilIdle(*guest);
    guest->MoveNextOrderOfBehavior();
    StepUntilIdle(*guest);

    guest->StartBeforeCheckOutBehaviour();
    StepUntilIdle(*guest);
    guest->MoveNextOrderOfBehavior();
    StepUntilIdle(*guest);

    guest->StartAfterCheckOutBehaviour();
    StepUntilIdle(*guest);
    // The guest is now at 41. It is taken off the manager's list only after the walk to the exit,
    // 50.
    EXPECT_TRUE(services.customers.removed.empty()) << "still visiting its last stations";
    guest->MoveNextOrderOfBehavior();
    StepUntilIdle(*guest);

    // Stops and destinations alternate: 11 then 20, 21 then 30, 31 then 40, 41 then 50. The
    // removed list holds the guest once, so leaving is reported a single time.
    EXPECT_EQ(ArrivedIds(), (std::vector<int>{11, 20, 21, 30, 31, 40, 41, 50}));
    EXPECT_EQ(services.customers.removed, (std::vector<CustomerCharacterController*>{guest}));
}

// A default config names no stops, so each start call leads to one arrival: 20, 30, 40, 50.
TEST_F(GuestTest, WithoutStationsEachStageGoesStraightToItsDestination) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    guest->StartBeforeCheckinBehaviour();
    StepUntilIdle(*guest);
    // Moving on after the stage has reached its destination must not queue another walk, since a
    // handler may still report that it is done.
    guest->MoveNextOrderOfBehavior();  // no stage is running: nothing to advance
    EXPECT_FALSE(guest->HasPendingPath());

    guest->StartAfterCheckinBehaviour(Station(30));
    StepUntilIdle(*guest);
    guest->StartBeforeCheckOutBehaviour();
    StepUntilIdle(*guest);
    guest->StartAfterCheckOutBehaviour();
    StepUntilIdle(*guest);

    EXPECT_EQ(ArrivedIds(), (std::vector<int>{20, 30, 40, 50}));
    EXPECT_EQ(services.customers.removed.size(), 1u);
}

// The replaced first stage ends at the arrival instead of the check-in desk. The loop sees the
// guest arrive at 11 and sends it on, sees it arrive at 21 and sends it on, and the last wait
// covers the walk back to 10.
TEST_F(GuestTest, AnExtraGuestVisitsItsStationsAndReturnsToTheArrival) {
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {11, 21};
    CustomerCharacterController* guest = AddGuest(config, std::make_unique<ExtraCustomerBeforeCheckInBehavior>());
    guest->StartBeforeCheckinBehaviour();
    for (int i = 0; i < 2; ++i) {
        StepUntilIdle(*guest);
        guest->MoveNextOrderOfBehavior();
    }
    StepUntilIdle(*guest);
    EXPECT_EQ(ArrivedIds(), (std::vector<int>{11, 21, 10}));
}

// An id the floor doesn't have must queue no path and move nobody, but must name itself in the log
// so that bad content can be found.
TEST_F(GuestTest, AStageNamingAnUnknownStationLeavesTheGuestWhereItIs) {
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {999};
    CustomerCharacterController* guest = AddGuest(config);
    // Capturing starts before the stage does, because the message is written while the stage looks
    // for its station.
    LogCapture capture;
    guest->StartBeforeCheckinBehaviour();
    // A few frames give a mistaken walk time to show in the position, which must still be that of
    // station 10.
    Step(5);
    EXPECT_FALSE(guest->HasPendingPath());
    EXPECT_EQ(Position(guest), Vec2(-300, 0));
    EXPECT_TRUE(capture.Contains("999"));
}

// Records how the guest used it.
class RecordingHandler : public CustomerBaseNodeHandler {
public:
    // Not owned. It has to be set before the guest's Init, because the methods other than Reset
    // write to it without a check.
    std::vector<std::string>* log = nullptr;
    // Seconds the guest is to stay at the station, returned from OnNode.
    float wait = 0.0f;
    void Init(CustomerCharacterController* guest) override {
        // The base call has to stay: the test reads the guest and config pointers, and this class
        // doesn't set them itself.
        CustomerBaseNodeHandler::Init(guest);
        log->push_back("init");
    }
    void OnNodeSet(BaseNode* node) override { log->push_back("set:" + std::to_string(node->NodeId())); }
    void OnNodeChange(BaseNode* node) override { log->push_back("change:" + std::to_string(node->NodeId())); }
    float OnNode(BaseNode* node) override {
        log->push_back("arrive:" + std::to_string(node->NodeId()));
        return wait;
    }
    // The check for null is needed here because the guest resets its handlers again during
    // teardown, after the test's local log has gone.
    void Reset() override {
        if (log) log->push_back("reset");
    }
};

// Checks that a handler registered for a node type gets the calls for both stations of that type,
// in order. The guest is put together by hand because AddGuest would run Init before the handler
// could be added.
TEST_F(GuestTest, StationsOfAKindWithAHandlerAreHandledByIt) {
    // The type decides which handler is used, so both desks are marked before the guest is sent to
    // them.
    Station(20)->nodeType = NodeType::Reception;
    Station(40)->nodeType = NodeType::Reception;
    std::vector<std::string> log;
    GameObject* object = world.CreateObject("Guest");
    object->AddComponent<SortingGroup>();
    auto* guest = object->AddComponent<CustomerCharacterController>();
    auto handler = std::make_unique<RecordingHandler>();
    handler->log = &log;
    handler->wait = 1.0f;
    // The map takes ownership on the next line; this plain pointer stays valid because moving the
    // unique_ptr doesn't move the handler.
    RecordingHandler* desk = handler.get();
    guest->nodeHandlers[NodeType::Reception] = std::move(handler);
    CustomerConfig config;
    config.roomStayInSeconds = 12;
    guest->Init(Station(10), config, 3, kSpeed);
    Step(1);
    EXPECT_EQ(desk->characterController, guest);
    ASSERT_NE(desk->customerConfig, nullptr);
    EXPECT_EQ(desk->customerConfig->roomStayInSeconds, 12);
    EXPECT_EQ(guest->GetNodeHelper<RecordingHandler>(NodeType::Reception), desk);
    // A type without a handler gives null, not an error.
    EXPECT_EQ(guest->GetNodeHelper<RecordingHandler>(NodeType::RoomNode), nullptr);

    guest->SetNode(Station(20));
    guest->SetNode(Station(40));  // the next desk, after the first one's wait
    ASSERT_TRUE(StepUntil([&] { return arrivals.size() == 1; }));
    // A frame is 1/8 s, so six frames are 0.75 s, short of the one second wait. The guest must
    // still be at 20 although the walk to 40 is already queued.
    Step(6);
    EXPECT_EQ(guest->CurrentNode(), Station(20)) << "waits the second the handler asked for";
    StepUntilIdle(*guest);
    // Both walks are queued at once; each desk is turned toward from the hall on the way.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "set:20", "set:40", "change:20", "arrive:20", "change:40",
                                             "arrive:40"}));
    // Cleared so that the next comparison holds only what Reset itself causes.
    log.clear();
    guest->Reset();
    EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
    desk->log = nullptr;  // the guest resets its handlers again when the world goes
}

// The same tap is tried three times: while walking (count 0), standing at the station (1), and
// standing there with the tutorial running (still 1).
TEST_F(GuestTest, TappingAGuestTapsTheStationItStandsAt) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    guest->SetNode(taps);
    // Two frames are enough to get the guest under way but not to reach the station.
    Step(2);
    guest->OnCustomerClick();
    EXPECT_EQ(taps->taps, 0) << "a walking guest stands nowhere";
    StepUntilIdle(*guest);
    guest->OnCustomerClick();
    EXPECT_EQ(taps->taps, 1);
    services.tutorial.running = true;
    guest->OnCustomerClick();
    EXPECT_EQ(taps->taps, 1) << "the tutorial decides what taps do";
}

// Delayed calls belong to the guest, so a reset or its destruction must drop them. Otherwise a
// callback could run for a stay that has ended.
TEST_F(GuestTest, DelayedCallsDieWithAResetOrTheGuest) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    int fired = 0;
    guest->After(1.0, RoutineClock::Game, [&] { ++fired; });
    // One second is eight frames, so ten leave a margin.
    Step(10);
    EXPECT_EQ(fired, 1);

    guest->After(1.0, RoutineClock::Game, [&] { ++fired; });
    // Half of the second has passed at the reset. The ten frames after it would take the total to
    // fourteen, well past the due time, so a call that survived would be counted.
    Step(4);
    guest->Reset();
    Step(10);
    EXPECT_EQ(fired, 1) << "cancelled by the reset";

    guest->After(1.0, RoutineClock::Game, [&] { ++fired; });
    // The guest pointer must not be used after this line; only the counter is read.
    guest->Owner()->Destroy();
    Step(10);
    EXPECT_EQ(fired, 1) << "cancelled with the guest";
}

// The reset comes while the guest stands at 11 with its first stage half done. If the stage kept
// its place, the second start would lead on to the desk, 20, instead of 11 again.
TEST_F(GuestTest, ResetSendsTheGuestBackToTheArrivalWithFreshStages) {
    CustomerCharacterController* guest = AddGuest(ConfigWithStations());
    guest->StartBeforeCheckinBehaviour();
    StepUntilIdle(*guest);
    guest->Reset();
    EXPECT_EQ(Position(guest), Vec2(-300, 0));
    EXPECT_FALSE(guest->HasPendingPath());
    guest->StartBeforeCheckinBehaviour();
    StepUntilIdle(*guest);
    EXPECT_EQ(guest->CurrentNode(), Station(11)) << "the first stage starts over at its first station";
}

// One payment: the inputs that change the amount, and the complete list of calls it must cause.
struct PaymentCase {
    const char* name;
    // Patience decides the deduction. With the price list in the test, green takes off nothing,
    // yellow 5 and red 10.
    TimerState stage;
    bool doubleCoin;
    // The listed price before deductions; it may have a fraction, but whole coins are paid.
    float value;
    int extraCoin;
    // A dish is reported under the dish achievements in addition to those of the price's own key.
    bool isDish;
    std::vector<std::string> expected;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }

// Joins the guest floor with the case table, so that each case runs on a floor of its own.
class PaymentTest : public GuestTest, public ::testing::WithParamInterface<PaymentCase> {};

// Sets up the booster, the patience stage and the price, makes one payment and compares the entire
// call log.
TEST_P(PaymentTest, PaysThePriceOfItsPatienceStage) {
    const PaymentCase& c = GetParam();
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    services.boosters.doubleCoin = c.doubleCoin;
    // Written directly instead of through OnTimerStateChange, so the payment is tested without the
    // side effects of a mood change.
    guest->timerState = c.stage;
    UpgradeConfig price;
    // The key is also the prefix of the achievements: "Room" gives RoomCount and RoomCoin.
    price.upgradeKey = "Room";
    price.yellowCost = 5;
    price.redCost = 10;
    price.upgradeValues[ValueType::CheckInCost].value = c.value;
    guest->SpendMoney(&price, ValueType::CheckInCost, c.extraCoin, c.isDish);
    // Comparing the full log catches extra calls and a wrong order, not just wrong amounts.
    EXPECT_EQ(services.calls.calls, c.expected);
}

// Green pays 7 + 3 = 10. Red pays 30 - 10 = 20. Yellow pays 12.9 - 5, cut to 7. With the booster
// the message shows both amounts, 10 and 20, and the doubled one is spent and counted as coins,
// while RoomCount still goes up by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentTest,
    ::testing::Values(
        PaymentCase{"GreenWithExtraCoins",
                    TimerState::Green,
                    false,
                    7,
                    3,
                    false,
                    {"ShowCoinMessage:Guest:10", "RaiseCustomerSpendCoin:10", "OnConstraintValueChange:Coin:10",
                     "ReportAchievement:RoomCount:1", "ReportAchievement:RoomCoin:10"}},
        PaymentCase{
            "DoubleCoinShowsBothAndPaysTwice",
            TimerState::Green,
            true,
            7,
            3,
            false,
            {"ShowDoubleCoinMessage:Guest:10:20", "RaiseCustomerSpendCoin:20", "OnConstraintValueChange:Coin:20",
             "ReportAchievement:RoomCount:1", "ReportAchievement:RoomCoin:20"}},
        PaymentCase{"RedPaysLessTheRedCost",
                    TimerState::Red,
                    false,
                    30,
                    0,
                    false,
                    {"ShowCoinMessage:Guest:20", "RaiseCustomerSpendCoin:20", "OnConstraintValueChange:Coin:20",
                     "ReportAchievement:RoomCount:1", "ReportAchievement:RoomCoin:20"}},
        PaymentCase{
            "RedDoubled",
            TimerState::Red,
            true,
            30,
            0,
            false,
            {"ShowDoubleCoinMessage:Guest:20:40", "RaiseCustomerSpendCoin:40", "OnConstraintValueChange:Coin:40",
             "ReportAchievement:RoomCount:1", "ReportAchievement:RoomCoin:40"}},
        PaymentCase{"FractionsAreCutAndDishesCounted",
                    TimerState::Yellow,
                    false,
                    12.9f,
                    0,
                    true,
                    {"ShowCoinMessage:Guest:7", "RaiseCustomerSpendCoin:7", "OnConstraintValueChange:Coin:7",
                     "ReportAchievement:RoomCount:1", "ReportAchievement:RoomCoin:7", "ReportAchievement:Dish:1",
                     "ReportAchievement:DishCoin:7"}}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

// Likes depend on the current stage, the smile on the whole wait. Of the three likes tried, the
// yellow one is dropped, which leaves two entries; the smile lost at yellow doesn't come back with
// green.
TEST_F(GuestTest, LikesOnlyWhileGreenAndOneNonGreenStageCostsTheSmile) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    guest->GiveLike();
    guest->OnTimerStateChange(TimerState::Yellow);
    guest->GiveLike();
    EXPECT_FALSE(guest->CanGiveSmile());
    guest->OnTimerStateChange(TimerState::Green);  // a lollipop resets the bubble
    guest->GiveLike();
    EXPECT_FALSE(guest->CanGiveSmile()) << "the smile stays lost";
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:"),
              (std::vector<std::string>{"OnConstraintValueChange:Like:1", "OnConstraintValueChange:Like:1"}));

    guest->SetCanGiveSmile(true);
    // The stage is set directly here, so the smile can only be lost by CheckForSmile reading it.
    guest->timerState = TimerState::Red;
    guest->CheckForSmile();
    EXPECT_FALSE(guest->CanGiveSmile());
}

// Follows one bubble from start to hide and checks both directions: what the guest passes to it,
// and what the guest does when the bubble calls back.
TEST_F(GuestTest, PatienceTimerWrapperPassesTheGuestsSettingsAndReportsALostWait) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    auto* bubble = world.CreateObject("Timer", guest->Owner())->AddComponent<RecordingPatienceTimer>();
    guest->timer.Reset(bubble);
    guest->orderSFX = "OrderChime";
    // Freezing comes before the start on purpose: the setting must be remembered and handed over,
    // which shows as "frozen" in the start entry.
    guest->SetFreezeTimer(true);
    EXPECT_FALSE(guest->IsTimerActive());
    guest->ResetTimer();
    EXPECT_TRUE(bubble->calls.empty()) << "nothing to reset while hidden";

    // The three parts of the patience are added for the bubble: 10 + 5 + 5 = 20. The callback
    // writes to the same log as the fakes, so its order against the event can be checked.
    guest->StartTimer(
        IntVector3(10, 5, 5), [&] { services.calls.Add("gaveUp"); }, "KeyRender", false, true, false);
    EXPECT_EQ(bubble->calls, (std::vector<std::string>{"start:20:KeyRender:shown:frozen"}));
    EXPECT_EQ(services.calls.Matching("PlayOneShot:"), (std::vector<std::string>{"PlayOneShot:OrderChime"}));
    EXPECT_TRUE(guest->IsTimerActive());

    // The test plays the bubble's part by calling the function StartTimer gave it. Yellow must
    // reach the guest's state, its smile and its animation.
    bubble->onStateChange(TimerState::Yellow);
    EXPECT_EQ(guest->GetTimerState(), TimerState::Yellow);
    EXPECT_FALSE(guest->CanGiveSmile());
    EXPECT_EQ(drivers[0]->LastState(), "idle") << "the mood is refreshed";
    // Red is heard once, as it turns; the bubble telling it again is not a new turn.
    guest->patienceRedSFX = "Red";
    bubble->onStateChange(TimerState::Red);
    bubble->onStateChange(TimerState::Red);
    EXPECT_EQ(services.calls.Count("PlayOneShot:Red"), 1);

    // The wait is over: the guest first raises the event, once, and then runs the callback given
    // to StartTimer.
    bubble->onAllOver();
    EXPECT_EQ(services.calls.Matching("RaiseCustomerOrderNotServed").size(), 1u);
    auto notServed = std::find(services.calls.calls.begin(), services.calls.calls.end(), "RaiseCustomerOrderNotServed");
    auto gaveUp = std::find(services.calls.calls.begin(), services.calls.calls.end(), "gaveUp");
    EXPECT_LT(notServed, gaveUp) << "the event comes before the station reacts";

    // With the timer active the reset now reaches the bubble, unlike the earlier one, so the list
    // holds a single "reset".
    guest->ResetTimer();
    guest->SetItemSize({0, 0, 10, 10});
    guest->HideTimer();
    EXPECT_EQ(bubble->calls, (std::vector<std::string>{"start:20:KeyRender:shown:frozen", "reset", "rect", "hide"}));
}

// SetTurn is told who is at the front. The picture belongs to that guest alone and must wait until
// its walk to the line is over.
TEST_F(GuestTest, TheRequestPictureShowsWhenTheFrontGuestHasStoppedWalking) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    CustomerCharacterController* other = AddGuest(CustomerConfig{});
    auto* bubble = world.CreateObject("Timer", guest->Owner())->AddComponent<RecordingPatienceTimer>();
    guest->timer.Reset(bubble);

    guest->SetTurn(other);
    EXPECT_TRUE(bubble->calls.empty()) << "not its turn";

    guest->SetNode(Station(20));
    guest->SetTurn(guest);
    // The repeated call must not start a second wait; otherwise "showItem" would be recorded twice
    // below.
    guest->SetTurn(guest);  // one wait at a time
    Step(3);
    EXPECT_TRUE(bubble->calls.empty()) << "still walking to the desk";
    StepUntilIdle(*guest);
    // One more frame lets the pending wait notice that the guest now stands still.
    Step(1);
    EXPECT_EQ(bubble->calls, (std::vector<std::string>{"showItem"}));

    guest->SetTurn(guest);  // standing: at once
    EXPECT_EQ(bubble->calls.size(), 2u);
}

// Moving up in a line is a straight walk outside the node path, and a newer place replaces the one
// being walked to.
TEST_F(GuestTest, WalkToSlotMovesStraightToTheQueuePlace) {
    CustomerCharacterController* guest = AddGuest(CustomerConfig{});
    guest->WalkToSlot({-300, 50});
    // Two frames in, the guest is still heading for (-300, 50) when the second place is given; it
    // must end at (-250, 0).
    Step(2);
    guest->WalkToSlot({-250, 0});  // the line moved up again: the new place wins
    EXPECT_EQ(drivers[0]->LastState(), "walk");
    // The driver's state marks the end here, because a walk to a slot leaves no pending path to
    // wait for.
    ASSERT_TRUE(StepUntil([&] { return drivers[0]->LastState() == "idle"; }));
    EXPECT_LT(Vec2::Distance(Position(guest), {-250, 0}), 0.1f);
    EXPECT_FALSE(guest->HasPendingPath()) << "outside the station path";
}

}  // namespace
}  // namespace bellhop::test
