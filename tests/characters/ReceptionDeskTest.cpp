/*
 * Plays the hotel's front of house on a small floor: guests queue at the check-in desk, the
 * check-out desk and a counter, and one receptionist serves them when the player taps. A guest
 * reserves its place when it sets out, counts as present once it stands there, and is served only
 * when the receptionist is at the matching spot; a tap before that queues a walk. Payments, sounds
 * and level checks go to recording services, so the tests clear the log just before the action
 * they measure. Time moves only through the stepping helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeskFixture.h"
#include "support/MissingServices.h"

namespace bellhop::test {
namespace {

// Compares whole entries, so a call logged with arguments has to be given with them.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(DeskFloorTest, TheFrontGuestIsCheckedInAtTheDeskAndTheLineStepsUp) {
    desk->handCountStoreKey = "DeskHand";
    // With a limit of 0 only a count of 0 still earns the hint. The first guest raises the stored
    // count to 1, so the second neither gets the hint nor changes the count.
    desk->showHandCount = 0;
    SetPrice(rooms[1], ValueType::CheckInCost, 4);
    GameObject* hand = world->CreateObject("Hand", desk->Owner());
    // Hidden at the start, so that a visible hand can only come from the desk.
    hand->SetActive(false);
    desk->hand.Reset(hand);
    Guest first = AddGuest({}, 1);
    Guest second = AddGuest({}, 2);

    first->StartBeforeCheckinBehaviour();
    // The head start leaves no doubt about which guest is first in line.
    Step(4);
    second->StartBeforeCheckinBehaviour();
    EXPECT_EQ(desk->OnWayCustomerCount(), 2) << "both count against the line as soon as they set out";
    ASSERT_TRUE(StepUntil([&] { return first.desk()->IsCustomerOnReception && second.desk()->IsCustomerOnReception; }));
    EXPECT_EQ(first->queueSlot, 0);
    EXPECT_EQ(second->queueSlot, 1);
    EXPECT_TRUE(StandsAt(first, {-100, 100}));
    EXPECT_TRUE(StandsAt(second, {-140, 100})) << "the second place is one spacing to the left";
    EXPECT_EQ(first.bubble->calls, (std::vector<std::string>{"start:40:KeyRender:shown"}));
    EXPECT_EQ(second.bubble->calls, (std::vector<std::string>{"start:40:KeyRender:hidden"}))
        << "behind someone: the key shows when its turn comes";
    EXPECT_TRUE(desk->IsHandShown()) << "the first guest of the game gets the hint once it stands at the desk";
    EXPECT_EQ(store.GetInt("DeskHand", -1), 1) << "only the first guest counted: the counter then exceeds the limit";

    // This tap only sends the receptionist to the spot behind the desk, shown by the badge. The
    // hint stays up because nothing has been offered yet.
    desk->OnItemClick();
    EXPECT_FALSE(roomManager->IsHighlightingRooms()) << "the receptionist is not behind the desk yet";
    EXPECT_EQ(behindBadge->Text(), "1");
    EXPECT_TRUE(desk->IsHandShown());
    // The receptionist's spot is a station of its own, separate from the desk node where the
    // guests queue.
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == behind; }));
    EXPECT_FALSE(behindBadge->IsShown());

    desk->OnItemClick();
    EXPECT_FALSE(desk->IsHandShown());
    EXPECT_TRUE(roomManager->IsHighlightingRooms());
    EXPECT_TRUE(services.calls.Matching("OnConstraintValueChange:").empty())
        << "offering rooms takes no time and no money";

    // Choosing the room completes the check-in within this one call: the price of 4 is paid, the
    // offer closes and the line moves up. No frame is stepped before the checks down to the second
    // guest's new slot.
    rooms[1]->OnItemClick();
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:Coin"),
              (std::vector<std::string>{"OnConstraintValueChange:Coin:4"}))
        << "the check-in price";
    EXPECT_FALSE(roomManager->IsHighlightingRooms());
    EXPECT_EQ(first->queueSlot, -1);
    EXPECT_FALSE(desk->IsInQueue(first.controller));
    EXPECT_EQ(desk->PeekCustomer(), second.controller);
    EXPECT_EQ(desk->OnWayCustomerCount(), 1) << "a place is free again";
    EXPECT_EQ(second->queueSlot, 0);
    // Counted rather than just looked for, so that showing the key twice would fail as well.
    ASSERT_TRUE(StepUntil([&] { return Count(second.bubble->calls, "showItem") == 1; }))
        << "the new front guest shows its key";
    ASSERT_TRUE(StepUntil([&] { return StandsAt(second, {-100, 100}); })) << "and steps up to the first place";
    // The room is full as soon as it is given away, whether or not its guest has arrived, which
    // keeps it from being offered to the next one.
    EXPECT_EQ(rooms[1]->CurrentCustomer(), first.controller);
    EXPECT_EQ(rooms[1]->GetRoomState(), RoomState::Full);
    ASSERT_TRUE(StepUntil([&] { return first->CurrentNode() == rooms[1]; }));
    EXPECT_EQ(first->GetCustomerStatus(), CustomerStatus::INROOM);
    EXPECT_TRUE(Contains(first.bubble->calls, "hide"));
}

TEST_F(DeskFloorTest, CheckOutPaysAtTheDeskAndTheGuestRidesAwayInATaxi) {
    CustomerConfig config;
    config.roomStayInSeconds = 1;
    config.hasAfterCheckOutOrder = true;
    config.afterCheckOutOrder = {9};
    SetPrice(rooms[0], ValueType::CheckInCost, 7);
    Guest guest = AddGuest(config, 1);
    guest.desk()->checkInOutSFX = "CheckOut";
    // Puts the guest in the room without the check-in line. After its one second there it walks to
    // the check-out desk by itself.
    guest->SetRoomDirectly(rooms[0]);

    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == exitDesk; }));
    EXPECT_EQ(guest->GetCustomerStatus(), CustomerStatus::SERVED);
    EXPECT_EQ(rooms[0]->GetRoomState(), RoomState::Dirty);
    EXPECT_EQ(guest.bubble->calls.back(), "start:40:MoneyRender:shown:smile");
    // Without the receptionist in place the tap below would only queue a walk. The log is cleared
    // afterwards, so it holds just what the tap causes.
    ReceptionistToDesk();
    services.calls.Clear();

    exitDesk->OnItemClick();
    // No desk has a check-out price in this test, so the 7 is the room's check-in price. Comparing
    // the whole list also fixes the order: coins, then like, then smile.
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:"),
              (std::vector<std::string>{"OnConstraintValueChange:Coin:7", "OnConstraintValueChange:Like:1",
                                        "OnConstraintValueChange:Smile:1"}));
    EXPECT_TRUE(services.calls.Has("PlayOneShot:CheckOut"));
    EXPECT_TRUE(guest.desk()->IsServedInQueue);
    EXPECT_FALSE(guest->CanGiveSmile()) << "one smile per guest";
    EXPECT_EQ(guest.bubble->calls.back(), "hide");
    // Paid and in line are separate states: for half a second both hold. Being in the queue
    // therefore does not mean that a guest still has to pay.
    EXPECT_TRUE(exitDesk->IsServed(guest.controller));
    EXPECT_TRUE(exitDesk->IsInQueue(guest.controller)) << "it keeps its place while it is happy";
    Run(0.5);
    EXPECT_FALSE(exitDesk->IsInQueue(guest.controller));
    EXPECT_EQ(guest->queueSlot, -1);

    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == taxiStand; }));
    EXPECT_EQ(services.customers.removed, (std::vector<CustomerCharacterController*>{guest.controller}))
        << "no longer in play two seconds after setting out for the stand";
    ASSERT_EQ(taxiStand->taxis.size(), 1u);
    auto* taxi = dynamic_cast<FakeTaxi*>(taxiStand->CurrentTaxi());
    ASSERT_NE(taxi, nullptr);
    EXPECT_EQ(taxi->stand, taxiStand);
    // The 9 is the render order the seated guest must take over; it has nothing to do with the
    // station number 9 above.
    taxi->Arrive(9);
    EXPECT_EQ(guest->Owner()->Parent(), taxi->Owner()->Find("Seat1")) << "it rides away in the first seat";
    EXPECT_EQ(guest->RenderOrder(), 9);
    // Boarding is what frees the guest's place at the stand.
    EXPECT_FALSE(taxiStand->IsInQueue(guest.controller));
    EXPECT_EQ(taxiStand->PeekCustomer(), nullptr);
}

// What happens when the desk's patience runs out for a guest waiting for a room.
enum class LevelRule { NoLevelManager, Passes, ForbidsNoRoom };

// Readable case names in test output instead of raw bytes.
void PrintTo(LevelRule rule, std::ostream* os) {
    *os << (rule == LevelRule::NoLevelManager ? "NoLevelManager"
            : rule == LevelRule::Passes       ? "Passes"
                                              : "ForbidsNoRoom");
}

class GiveUpTest : public DeskFloorTest, public ::testing::WithParamInterface<LevelRule> {};

// The three rules share the run up to the moment the patience ends. A level that forbids a missed
// room stops there; the other two go on to the guest's departure.
TEST_P(GiveUpTest, AGuestWhosePatienceRunsOutLeavesWithoutARoomUnlessTheLevelForbidsIt) {
    const LevelRule rule = GetParam();
    // A floor without a level run is a wiring mistake: reported, and the guest still leaves.
    test::ExpectMissingServices expect;
    // The level service is set up before the guests exist, so the whole run sees the same rule.
    if (rule == LevelRule::NoLevelManager) services.level.Unregister();
    if (rule == LevelRule::ForbidsNoRoom) services.level.forbidden.insert(ConstraintIcon::NoRoom);
    Guest first = AddGuest({}, 1);
    Guest second = AddGuest({}, 2);
    first->StartBeforeCheckinBehaviour();
    Step(4);
    second->StartBeforeCheckinBehaviour();
    ASSERT_TRUE(StepUntil([&] { return first.desk()->IsCustomerOnReception && second.desk()->IsCustomerOnReception; }));
    ReceptionistToDesk();
    // Rooms are on offer for the first guest when it gives up, so the offer must be withdrawn with
    // it. Otherwise a tap on a room would act for a guest who has left the line.
    desk->OnItemClick();
    ASSERT_TRUE(roomManager->IsHighlightingRooms());

    first.bubble->RunOut();
    EXPECT_TRUE(services.calls.Has("RaiseCustomerOrderNotServed"));
    // The missed order is raised under all three rules, but the level's verdict can only be asked
    // for when there is a level manager.
    EXPECT_EQ(!services.calls.Matching("CheckConstraints:NoRoom").empty(), rule != LevelRule::NoLevelManager);
    EXPECT_EQ(expect.reports.size(), rule == LevelRule::NoLevelManager ? 1u : 0u);
    if (rule == LevelRule::ForbidsNoRoom) {
        // The level fails; the guest is left where it is.
        EXPECT_EQ(desk->PeekCustomer(), first.controller);
        EXPECT_EQ(first->queueSlot, 0);
        EXPECT_TRUE(roomManager->IsHighlightingRooms());
        // Four seconds is longer than the three a departing guest lingers, so one that was wrongly
        // sent away would have left the desk by now.
        Run(4);
        EXPECT_EQ(first->CurrentNode(), desk);
        return;
    }
    // The place in line is given up at once, although the guest itself still stands at the desk
    // for a while.
    EXPECT_EQ(first->queueSlot, -1);
    EXPECT_EQ(desk->PeekCustomer(), second.controller);
    EXPECT_EQ(first->GetCustomerStatus(), CustomerStatus::UNSERVED);
    EXPECT_FALSE(roomManager->IsHighlightingRooms());
    ASSERT_TRUE(StepUntil([&] { return StandsAt(second, {-100, 100}); })) << "the next guest moves up";
    EXPECT_EQ(Count(second.bubble->calls, "showItem"), 1);

    // The wait for the second guest's step up has already used part of the three seconds. That
    // walk plus 2.5 seconds must stay below three, and the further 0.75 takes it past: 2.5 + 0.75
    // = 3.25. A slower guest or wider spacing would upset this.
    Run(2.5);
    EXPECT_FALSE(Contains(first.bubble->calls, "hide")) << "it lingers three seconds first";
    EXPECT_EQ(first->CurrentNode(), desk);
    Run(0.75);
    EXPECT_TRUE(Contains(first.bubble->calls, "hide"));
    ASSERT_TRUE(StepUntil([&] { return first->CurrentNode() == exit; })) << "then walks out";
    EXPECT_EQ(services.customers.removed, (std::vector<CustomerCharacterController*>{first.controller}));
}

// The case names go through PrintTo, which therefore has to return only letters, digits or
// underscores, as GoogleTest requires of test names.
INSTANTIATE_TEST_SUITE_P(Levels, GiveUpTest,
                         ::testing::Values(LevelRule::NoLevelManager, LevelRule::Passes, LevelRule::ForbidsNoRoom),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// The check-out price comes from the desk line's upgrade: the check-out desk's own, else that of
// the check-in desk chained to it, else the room's check-in price (the test above).
class CheckOutPriceTest : public DeskFloorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckOutPriceTest, ACheckOutPaysTheDeskLinesCheckOutPrice) {
    const bool onTheCheckOutDesk = GetParam();
    CustomerConfig config;
    config.roomStayInSeconds = 1;
    // The room's 7 is there to be overruled: if the desk line's price were ignored, the guest
    // would pay 7 and not 12.
    SetPrice(rooms[0], ValueType::CheckInCost, 7);
    if (onTheCheckOutDesk) {
        SetPrice(exitDesk, ValueType::CheckOutCost, 12);
    } else {
        // The price sits on the check-in desk and reaches the check-out desk only through this
        // link; without it the fallback would be the room's price.
        SetPrice(desk, ValueType::CheckOutCost, 12);
        desk->connectedReceptionNode.Reset(exitDesk);
    }
    Guest guest = AddGuest(config, 1);
    guest->SetRoomDirectly(rooms[0]);
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == exitDesk; }));
    ReceptionistToDesk();
    services.calls.Clear();
    exitDesk->OnItemClick();
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:Coin"),
              (std::vector<std::string>{"OnConstraintValueChange:Coin:12"}));
}

INSTANTIATE_TEST_SUITE_P(DeskLine, CheckOutPriceTest, ::testing::Bool());

// The desk is one piece: a tap on either of its halves serves whichever line has a
// guest standing at it, the check-in first, unless no free room could answer it.
struct DeskTap {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ between cases.
    const char* name;
    bool roomFree;
    bool onCheckOutHalf;
    bool offersRooms;  // else the leaving guest pays
};

class DeskTapTest : public DeskFloorTest, public ::testing::WithParamInterface<DeskTap> {};

TEST_P(DeskTapTest, ATapAnywhereOnTheDeskServesTheGuestWaitingThere) {
    const DeskTap& tap = GetParam();
    CustomerConfig stay;
    stay.roomStayInSeconds = 1;
    SetPrice(rooms[0], ValueType::CheckInCost, 7);
    Guest leaving = AddGuest(stay, 1);
    leaving->SetRoomDirectly(rooms[0]);
    Guest arriving = AddGuest({}, 2);
    arriving->StartBeforeCheckinBehaviour();
    // The leaving guest makes rooms[0] dirty, so rooms[1] alone decides whether a room is free.
    if (!tap.roomFree) rooms[1]->SetRoomState(RoomState::Full);
    // Both guests have to be standing at their desks before the tap, or it would find just one
    // candidate and prove nothing about which comes first.
    ASSERT_TRUE(StepUntil([&] { return exitDesk->GuestAtDesk() == leaving.controller; }));
    ASSERT_TRUE(StepUntil([&] { return desk->GuestAtDesk() == arriving.controller; }));
    ReceptionistToDesk();
    services.calls.Clear();

    (tap.onCheckOutHalf ? exitDesk : desk)->OnItemClick();
    // One tap serves exactly one of the two guests: either rooms are offered or the leaving guest
    // pays, never both.
    EXPECT_EQ(roomManager->IsHighlightingRooms(), tap.offersRooms);
    EXPECT_EQ(exitDesk->IsServed(leaving.controller), !tap.offersRooms);
    EXPECT_EQ(
        services.calls.Matching("OnConstraintValueChange:Coin"),
        tap.offersRooms ? std::vector<std::string>{} : std::vector<std::string>{"OnConstraintValueChange:Coin:7"});
    EXPECT_FALSE(thought->IsShown()) << "someone could be served: no no-room bubble";

    // Where rooms are on offer the arriving guest has been answered, so there is no second tap to
    // look at.
    if (tap.offersRooms) return;
    // The check-out done, the same tap now finds only the guest no room can take.
    (tap.onCheckOutHalf ? exitDesk : desk)->OnItemClick();
    EXPECT_TRUE(thought->IsShown());
    EXPECT_EQ(thought->Key(), "NoRoomRender");
}

// In each pair of cases only the tapped half differs and the expected result is the same, which
// shows that the half does not matter.
INSTANTIATE_TEST_SUITE_P(Desk, DeskTapTest,
                         ::testing::Values(DeskTap{"RoomFreeCheckInHalf", true, false, true},
                                           DeskTap{"RoomFreeCheckOutHalf", true, true, true},
                                           DeskTap{"NoRoomCheckInHalf", false, false, false},
                                           DeskTap{"NoRoomCheckOutHalf", false, true, false}),
                         [](const ::testing::TestParamInfo<DeskTap>& info) { return std::string(info.param.name); });

TEST_F(DeskFloorTest, AGuestComingStraightFromTheNextStationStillJoinsTheLine) {
    Guest ahead = AddGuest({}, 1);
    ahead->StartBeforeCheckinBehaviour();
    ASSERT_TRUE(StepUntil([&] { return ahead.desk()->IsCustomerOnReception; }));
    Guest guest = AddGuest({}, 2);
    // The guest is placed by hand on the hall and sent one station on. A place in line is normally
    // taken while heading for the desk from further away; here that moment does not come, so
    // joining has to happen on arrival.
    guest->Owner()->transform.localPosition = {0, 0};
    guest->SetStartNode(hall);
    guest->SetNode(desk);  // a single leg: it never heads for the desk from a station before it
    ASSERT_TRUE(StepUntil([&] { return guest.desk()->IsCustomerOnReception; }));
    EXPECT_TRUE(desk->IsInQueue(guest.controller));
    EXPECT_EQ(guest->queueSlot, 1);
    ASSERT_TRUE(StepUntil([&] { return StandsAt(guest, {-140, 100}); })) << "and steps to its place";
    EXPECT_EQ(guest.bubble->calls, (std::vector<std::string>{"start:40:KeyRender:hidden"}));
}

// A check-out guest that runs out of patience still leaves by the exit, but no coins, like or
// smile are counted.
TEST_F(DeskFloorTest, AGuestLeavingWithoutPayingIsAngryAndPaysNothing) {
    CustomerConfig config;
    config.roomStayInSeconds = 1;
    SetPrice(rooms[0], ValueType::CheckInCost, 7);
    Guest guest = AddGuest(config, 1);
    guest->SetRoomDirectly(rooms[0]);
    ASSERT_TRUE(StepUntil([&] { return guest.desk()->IsCustomerOnReception; }));
    services.calls.Clear();
    guest->angrySFX = "Angry";

    guest.bubble->RunOut();
    EXPECT_EQ(services.calls.Only({"PlayOneShot"}), std::vector<std::string>{"PlayOneShot:Angry"});
    EXPECT_TRUE(exitDesk->IsInQueue(guest.controller)) << "angry first";
    // The angry moment lasts up to half a second, and the guest blocks its place in line until
    // then.
    Run(0.5);
    EXPECT_FALSE(exitDesk->IsInQueue(guest.controller));
    EXPECT_EQ(exitDesk->PeekCustomer(), nullptr);
    EXPECT_TRUE(services.calls.Matching("OnConstraintValueChange:").empty());
    EXPECT_FALSE(services.calls.Has("CheckConstraints:NoRoom")) << "only a check-in given up is a missed room";
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == exit; }));
}

TEST_F(DeskFloorTest, TapsQueueNumberedWalksUpToTheListsLimit) {
    counter->OnItemClick();
    EXPECT_EQ(counterBadge->Text(), "1");
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
    EXPECT_FALSE(counterBadge->IsShown());
    EXPECT_EQ(receptionistDriver->Rig()->CurrentAnimation(), "QuestionMark") << "nobody to serve";
    EXPECT_FALSE(receptionist->isWalking);
    EXPECT_FALSE(thought->IsShown()) << "no picture for an empty counter";
    Run(1.5);
    // The flag returns to true with no new tap, so it also holds for a receptionist who is free to
    // walk but has nowhere to go.
    EXPECT_TRUE(receptionist->isWalking);

    desk->OnItemClick();
    // One frame starts the first walk, so the next taps meet a receptionist already on its path.
    Step(1);
    ASSERT_TRUE(receptionist->isOnPath);
    desk->OnItemClick();
    // A badge lists the positions its station holds in the list of walks. Desk, desk, counter
    // gives "1+2" on the desk and "3" on the counter.
    EXPECT_EQ(behindBadge->Text(), "1+2") << "a second tap while it walks is queued too";
    counter->OnItemClick();
    EXPECT_EQ(counterBadge->Text(), "3");
    desk->OnItemClick();
    // Three walks are the limit; the fourth tap leaves list and numbers alone and only triggers
    // the badge's animation for a full list.
    EXPECT_EQ(receptionist->path.size(), 3u) << "a full list drops the tap";
    EXPECT_EQ(behindBadge->Text(), "1+2");
    EXPECT_EQ(behindBadge->tickAnimator->LastTrigger(), TickMark::MaxTickTrigger);

    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == behind; }));
    // Finishing a walk removes it from the front and renumbers the rest: the desk's 2 becomes 1
    // and the counter's 3 becomes 2.
    EXPECT_EQ(behindBadge->Text(), "1");
    EXPECT_EQ(counterBadge->Text(), "2");
    Step(2);
    EXPECT_FALSE(behindBadge->IsShown()) << "the second walk to the desk ends where it starts";
    EXPECT_EQ(counterBadge->Text(), "1");
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
    EXPECT_FALSE(counterBadge->IsShown());
}

TEST_F(DeskFloorTest, TheCounterServesItsLineInOrderAndTurnsAwayGuestsWhenFull) {
    SetPrice(counter, ValueType::Cost, 5);
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {7};
    Guest a = AddGuest(config, 1);
    Guest b = AddGuest(config, 2);
    Guest c = AddGuest(config, 3);
    a->StartBeforeCheckinBehaviour();
    Step(4);
    b->StartBeforeCheckinBehaviour();
    Step(4);
    c->StartBeforeCheckinBehaviour();
    // The counter has two places, both reserved by guests still walking, so the third is turned
    // away before anyone has arrived.
    EXPECT_EQ(counter->OnWayCustomerCount(), 2);
    EXPECT_FALSE(counter->IsInQueue(c.controller));
    ASSERT_TRUE(StepUntil([&] { return c->CurrentNode() == desk; })) << "a full counter is skipped, not waited for";

    ASSERT_TRUE(
        StepUntil([&] { return a.counter()->IsCustomerOnProcessNode && b.counter()->IsCustomerOnProcessNode; }));
    EXPECT_EQ(a.bubble->calls, (std::vector<std::string>{"start:40:TaxiRender:shown"}));
    EXPECT_EQ(b.bubble->calls, (std::vector<std::string>{"start:40:TaxiRender:hidden"}));
    // This line grows to the right: the front place is at x = 200 and the second at 240.
    EXPECT_TRUE(StandsAt(b, {240, 100}));

    // The offer is opened directly, without a guest at the desk, since only its withdrawal matters
    // here.
    roomManager->HighlightAvailableRooms(desk);
    counter->OnItemClick();
    EXPECT_FALSE(roomManager->IsHighlightingRooms()) << "sending the receptionist elsewhere withdraws the offer";
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
    EXPECT_EQ(workTimer->calls, (std::vector<std::string>{"show:10:auto"}));
    EXPECT_EQ(receptionistDriver->Rig()->CurrentAnimation(), "Work");
    EXPECT_FALSE(receptionist->isWalking);
    // The work ends between 0.75 and 1.25 seconds after it starts. Clearing the log between the
    // two runs shows that nothing is paid before the end.
    Run(0.75);
    EXPECT_EQ(counter->PeekCustomer(), a.controller) << "still working";
    services.calls.Clear();
    Run(0.5);
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:"),
              (std::vector<std::string>{"OnConstraintValueChange:Like:1", "OnConstraintValueChange:Coin:5"}));
    EXPECT_EQ(a->queueSlot, -1);
    EXPECT_EQ(a.bubble->calls.back(), "hide");
    EXPECT_EQ(counter->PeekCustomer(), b.controller);
    EXPECT_EQ(b.bubble->calls.back(), "showItem");
    EXPECT_TRUE(receptionist->isWalking);
    ASSERT_TRUE(StepUntil([&] { return a->CurrentNode() == desk; })) << "the served guest goes on with its stage";
    EXPECT_TRUE(StandsAt(b, {200, 100}));

    // The receptionist is already at the counter, yet the next guest needs its own tap: one tap
    // serves one guest.
    counter->OnItemClick();
    services.calls.Clear();
    ASSERT_TRUE(StepUntil([&] { return counter->PeekCustomer() == nullptr; }));
    EXPECT_EQ(services.calls.Matching("OnConstraintValueChange:"),
              (std::vector<std::string>{"OnConstraintValueChange:Like:1", "OnConstraintValueChange:Coin:5"}));
    EXPECT_EQ(counter->OnWayCustomerCount(), 0);
}

// Arriving at an empty counter uses up the tap. The guest who comes later is not served until the
// player taps again.
TEST_F(DeskFloorTest, AReceptionistArrivingBeforeTheGuestIsPuzzledAndServesOnlyOnALaterTap) {
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {7};
    Guest a = AddGuest(config, 1);
    a->StartBeforeCheckinBehaviour();
    counter->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
    EXPECT_FALSE(a.counter()->IsCustomerOnProcessNode) << "the guest is still on its way";
    EXPECT_EQ(receptionistDriver->Rig()->CurrentAnimation(), "QuestionMark");
    EXPECT_TRUE(workTimer->calls.empty());
    ASSERT_TRUE(StepUntil([&] { return a.counter()->IsCustomerOnProcessNode; }));
    // Long enough for a whole serving, had the guest's arrival started one.
    Run(3);
    EXPECT_EQ(counter->PeekCustomer(), a.controller) << "nobody serves it without a tap";

    counter->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return counter->PeekCustomer() == nullptr; }));
    EXPECT_EQ(workTimer->calls.front(), "show:10:auto");
}

TEST_F(DeskFloorTest, AWinEndsAPuzzledLookSoItsEndDoesNotCutTheCheerShort) {
    counter->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
    ASSERT_TRUE(receptionist->IsPuzzled()) << "nobody at the counter";
    // The win comes half a second into the puzzled look. The check below is then 0.5 + 0.875 =
    // 1.375 seconds after the look began but only 0.875 into the cheer, so a leftover end of the
    // look would already have replaced the animation.
    Run(0.5);
    receptionist->OnLevelWin();
    EXPECT_FALSE(receptionist->IsPuzzled());
    Run(0.875);  // past the puzzled hold, inside the one-second cheer
    EXPECT_EQ(receptionistDriver->Rig()->CurrentAnimation(), "Win");
}

// Unlike a guest at check-out, this one gives up its place at once and then goes on to the
// check-in desk instead of leaving the hotel.
TEST_F(DeskFloorTest, ACounterGuestWhosePatienceRunsOutLeavesAngryAndTheNextMovesUp) {
    CustomerConfig config;
    config.hasBeforeCheckInOrder = true;
    config.beforeCheckInOrder = {7};
    Guest a = AddGuest(config, 1);
    Guest b = AddGuest(config, 2);
    a->StartBeforeCheckinBehaviour();
    Step(4);
    b->StartBeforeCheckinBehaviour();
    ASSERT_TRUE(
        StepUntil([&] { return a.counter()->IsCustomerOnProcessNode && b.counter()->IsCustomerOnProcessNode; }));

    a->angrySFX = "Angry";
    services.calls.Clear();
    a.bubble->RunOut();
    EXPECT_EQ(services.calls.Only({"PlayOneShot"}), std::vector<std::string>{"PlayOneShot:Angry"});
    EXPECT_EQ(a.bubble->calls.back(), "hide");
    EXPECT_EQ(counter->PeekCustomer(), b.controller);
    EXPECT_EQ(b.bubble->calls.back(), "showItem");
    EXPECT_EQ(a->CurrentNode(), counter) << "angry before it moves on";
    ASSERT_TRUE(StepUntil([&] { return a->CurrentNode() == desk; }));
    EXPECT_TRUE(services.calls.Matching("OnConstraintValueChange:").empty());
}

TEST_F(DeskFloorTest, TheRelayTapsItsReceiversWhenTheReceptionistArrives) {
    auto* other = AddStation<TapCountingNode>("Other", 40, {0, -300});
    // The order counts for neither check: one receiver just counts its taps, the other reacts as
    // it would to the player.
    relay->receiverNodes = {Handle<BaseNode>(other), Handle<BaseNode>(counter)};
    characterManager->SetReceptionistNode(relay);
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == relay; }));
    EXPECT_EQ(other->taps, 1);
    // The receptionist stands at the relay, so the counter cannot serve and puts a walk in the
    // list instead.
    EXPECT_EQ(counterBadge->Text(), "1") << "the counter's tap queued a walk";
    ASSERT_TRUE(StepUntil([&] { return receptionist->LastVisitedNode() == counter; }));
}

TEST_F(DeskFloorTest, WithNoRoomEmptyTheReceptionistSaysSoAndDirtyRoomsPulse) {
    // Neither room can be offered, but for different reasons: one is occupied, the other only
    // needs cleaning.
    rooms[0]->SetRoomState(RoomState::Full);
    rooms[1]->MakeRoomDirty();
    Guest guest = AddGuest({}, 1);
    ReceptionistToDesk();
    guest->StartBeforeCheckinBehaviour();
    // The front of the line may be a guest still on its way, so a tap must also check that the
    // guest has arrived.
    ASSERT_TRUE(StepUntil([&] { return desk->PeekCustomer() == guest.controller; }));
    desk->OnItemClick();
    EXPECT_FALSE(thought->IsShown()) << "a guest still walking up is not served";
    ASSERT_TRUE(StepUntil([&] { return guest.desk()->IsCustomerOnReception; }));

    desk->OnItemClick();
    EXPECT_TRUE(thought->IsShown());
    EXPECT_EQ(thought->Key(), "NoRoomRender");
    EXPECT_EQ(thought->picture->image, "art/icons/constraint_no_room.svg");
    EXPECT_EQ(services.effects.PulsedNames(), (std::vector<std::string>{"Room-12"})) << "only the dirty room is marked";
    EXPECT_FALSE(roomManager->IsHighlightingRooms());
    // The guest is not turned away when no room is free; it keeps its place and can be served
    // later.
    EXPECT_EQ(desk->PeekCustomer(), guest.controller);
    Run(4);
    EXPECT_FALSE(thought->IsShown()) << "the bubble goes by itself";

    rooms[1]->CleanRoom();
    desk->OnItemClick();
    EXPECT_TRUE(roomManager->IsHighlightingRooms()) << "once a room is clean the next tap offers it";
}

TEST_F(DeskFloorTest, TheReceptionistsSpeedFollowsTheBootsAndAWinStopsItsWork) {
    receptionist->originalSpeed = 100.0f;
    services.boosters.superBoot = true;
    // Each game start works the speed out again from originalSpeed: 100 x 2 = 200 with the boot,
    // 100 without. Working from the current speed would give 400 on the second start.
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    EXPECT_FLOAT_EQ(receptionist->speed, 200.0f);
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    EXPECT_FLOAT_EQ(receptionist->speed, 200.0f) << "doubled from the plain speed, not again";
    services.boosters.superBoot = false;
    world->SceneLocal<GameFlowEvents>().onGameStart.Invoke();
    EXPECT_FLOAT_EQ(receptionist->speed, 100.0f);

    bool finished = false;
    receptionist->StartWork(2.0f, [&] { finished = true; });
    // A tap during work does not break it off; only the win below does, and it leaves no walk
    // pending.
    desk->OnItemClick();
    EXPECT_TRUE(receptionist->IsWorking());
    receptionist->OnLevelWin();
    EXPECT_FALSE(receptionist->IsWorking());
    EXPECT_FALSE(receptionist->HasPendingPath());
    EXPECT_EQ(workTimer->calls.back(), "hide");
    EXPECT_EQ(receptionistDriver->Rig()->CurrentAnimation(), "Win");
    // Three seconds is past the two the work would have taken, so a completion that survived the
    // cancelling would show here.
    Run(3);
    EXPECT_FALSE(finished) << "the cancelled work never completes";
}

}  // namespace
}  // namespace bellhop::test
