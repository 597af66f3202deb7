// Guest arrivals: the level's guests created with their looks and dealt
// orders, sent one at a time on their waits, held by a full desk or a paused
// chain, topped up with bought guests, cleared on reset, and the level told
// when every guest has come and gone. Ends with the real Hotel-1 floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DeskFixture.h"
#include "content/HotelDataConfig.h"
#include "floor/characters/CustomerManager.h"
#include "platform/Log.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop::test {
namespace {

// The order is marked fixed by default, so a guest keeps its own order unless a test clears the
// flag. An empty look leaves the choice of template to the manager.
CustomerConfig Entry(int wait, const std::string& look = "") {
    CustomerConfig entry;
    entry.checkinWaitInSeconds = wait;
    entry.specificCustomer = look;
    entry.hasFixOrder = true;
    return entry;
}

CustomerOrders Orders(const std::string& item) {
    CustomerOrders orders;
    orders.customerOrderItems.push_back({item, 1.0f});
    return orders;
}

// An empty order gives an empty string, since calling front() on an empty vector is undefined.
std::string FirstItem(const CustomerConfig& entry) {
    return entry.order.customerOrderItems.empty() ? "" : entry.order.customerOrderItems.front().itemId;
}

// Runs the real CustomerManager on the desk floor of the base fixture. A test fills levelConfig
// first and then calls SpawnCustomer, which reads it through the level service; sending starts
// only when the test asks for it.
class CustomerManagerTest : public DeskFloorTest {
protected:
    void SetUp() override {
        DeskFloorTest::SetUp();
        // The registry is reached statically and can still hold the type from an earlier test in
        // the same process, hence the guard.
        if (!ComponentRegistry::Has("RecordingPatienceTimer"))
            ComponentRegistry::Register<RecordingPatienceTimer>("RecordingPatienceTimer");
        for (const char* look : {"GuestA", "GuestB", "GuestC"}) WriteGuest(look, "");
        WriteGuest("Walker", "ExtraCustomerBeforeCheckInBehavior");
        WriteGuest("Stroller", "ExtraCustomerBeforeCheckInBehavior");
        // The real arrival manager in place of the fake one; the level run hands out this level.
        services.customers.Unregister();
        // The service holds a pointer to the fixture's own config, so edits made later in a test
        // reach the manager, and what the manager writes back can be read from levelConfig.
        services.level.currentLevel = &levelConfig;
        manager = world->CreateObject("CustomerManager")->AddComponent<CustomerManager>();
        manager->customerSpeed = kSpeed;
        manager->initialNode.Reset(arrival);
        manager->exitNode.Reset(exit);
        manager->receptionEnterNode.Reset(desk);
        manager->receptionExitNode.Reset(exitDesk);
        manager->customerTemplates = {"Guests/GuestA", "Guests/GuestB", "Guests/GuestC"};
    }

    // Writes a guest template whose object name equals its file name, which is what lets Look()
    // tell which template was used. The optional behaviour text brings its own leading comma, so
    // leaving it empty still yields valid JSON. Names are pasted in unescaped and must not contain
    // quotes.
    void WriteGuest(const std::string& name, const std::string& beforeCheckIn) {
        const std::string stage =
            beforeCheckIn.empty() ? "" : R"(, "beforeCheckInBehaviour": ")" + beforeCheckIn + "\"";
        data.Write("Guests/" + name, R"({"name": ")" + name + R"(", "components": [
            {"type": "SortingGroup"},
            {"type": "CustomerCharacterController", "timer": ")" +
                                         name + R"(/Timer")" + stage + R"(,
             "nodeHandlers": {"Reception": {"kind": "CustomerReceptionNodeHandler"},
                              "RoomNode": {"kind": "CustomerRoomNodeHandler"},
                              "TaxiWaitNode": {"kind": "CustomerTaxiWaitNodeHandler"}}}],
            "children": [{"name": "Timer", "components": [{"type": "RecordingPatienceTimer"}]}, {"name": "Button"}]})");
    }

    // at() throws for an index past the list, but Get() can still return null once the guest has
    // been destroyed.
    CustomerCharacterController* Regular(size_t i) const { return manager->customers.at(i).Get(); }
    size_t InGame() const { return manager->InGameCustomer().size(); }
    // Frame numbers (counted from the call) at which each guest was sent, over `seconds`.
    std::vector<int> SendFrames(double seconds) {
        std::vector<int> frames;
        // Guests already in play are not reported. The count only moves upward, so a guest leaving
        // during the window would hide a later send.
        size_t seen = InGame();
        for (int frame = 1; frame <= static_cast<int>(seconds / kFrame); ++frame) {
            Step(1);
            // Two guests sent in the same frame would put that frame number in the list twice, so
            // the result has one entry per guest.
            for (; seen < InGame(); ++seen) frames.push_back(frame);
        }
        return frames;
    }
    static std::string Look(const CustomerCharacterController* guest) { return guest->Owner()->Name(); }
    // The guest counts the HUD was shown, in order.
    std::vector<int> Counts() const {
        std::vector<int> counts;
        // Cuts the prefix off each logged call, so "SetCustomerCount:3" yields 3.
        for (const std::string& call : services.hud.log.Matching("SetCustomerCount:")) {
            counts.push_back(std::stoi(call.substr(std::string("SetCustomerCount:").size())));
        }
        return counts;
    }
    int Finished() const { return services.calls.Count("OnCustomerFinish"); }

    // Must be filled before SpawnCustomer. Dealing also changes it: the order pool is shuffled in
    // place and dealt orders are written into the guest entries.
    LevelConfig levelConfig;
    CustomerManager* manager = nullptr;
};

TEST_F(CustomerManagerTest, GuestsAreCreatedHiddenAtTheArrivalWithTheirLooksInTurnAfterASeededShuffle) {
    levelConfig.customers = {Entry(1), Entry(1), Entry(1, "GuestC"), Entry(1, "Nobody"), Entry(1)};
    // Seeding comes right before the spawn because the looks are drawn from the global source.
    // Shuffling an empty order pool uses up no random numbers, so one shuffle from a fresh
    // generator with the same seed predicts the looks.
    Random::SeedGlobal(42);
    LogCapture log;
    manager->SpawnCustomer();

    // The deal shuffles the (empty) order pool, then the look pool, on the global source.
    Random expected(42);
    std::vector<std::string> pool = {"GuestA", "GuestB", "GuestC"};
    expected.Shuffle(pool.begin(), pool.end());
    ASSERT_EQ(manager->customers.size(), 5u);
    std::vector<std::string> looks;
    for (size_t i = 0; i < 5; ++i) looks.push_back(Look(Regular(i)));
    // Guests 0, 1 and 4 have no name and take pool[1], pool[2] and, wrapping round, pool[0]. The
    // named guest 2 and the unknown name of guest 3 do not advance the turn; if either did, guest
    // 4 would get pool[1].
    EXPECT_EQ(looks, (std::vector<std::string>{pool[1], pool[2], "GuestC", pool[0], pool[0]}))
        << "nameless guests take the next look from the second on; a missing name takes the first";
    EXPECT_TRUE(log.Contains("No guest template named Nobody"));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Regular(i)->ID(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(Regular(i)->Speed(), kSpeed);
        EXPECT_EQ(Regular(i)->GameStartPoint(), arrival);
    }
    EXPECT_EQ(Counts().back(), 5) << "the HUD shows every guest still to come";

    Step(2);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(Regular(i)->Owner()->ActiveSelf()) << "guest " << i << " waits out of sight until sent";
        EXPECT_TRUE(StandsAt(Guest{Regular(i), nullptr}, {-400, 0}));
    }
}

TEST_F(CustomerManagerTest, TheDynamicOrderPoolIsDealtOnceInShuffledOrderToGuestsWithoutAFixedOrder) {
    std::vector<CustomerConfig> entries(5, Entry(1));
    for (size_t i = 0; i < entries.size(); ++i) entries[i].order = Orders("own-" + std::to_string(i));
    // Four guests want a dealt order but the pool holds three, so the last one shows what happens
    // when the pool runs dry.
    entries[1].hasFixOrder = false;
    entries[2].hasFixOrder = false;
    entries[3].hasFixOrder = false;
    entries[4].hasFixOrder = false;
    levelConfig.customers = entries;
    levelConfig.dynamicOrders = {Orders("pool-0"), Orders("pool-1"), Orders("pool-2")};
    Random::SeedGlobal(7);
    manager->SpawnCustomer();

    std::vector<CustomerOrders> shuffled = {Orders("pool-0"), Orders("pool-1"), Orders("pool-2")};
    // Order dealing is the first use of the seeded source, so a fresh generator with the same seed
    // gives the same permutation. The look shuffle that follows cannot disturb it.
    Random expected(7);
    expected.Shuffle(shuffled.begin(), shuffled.end());
    std::vector<std::string> dealt;
    for (size_t i = 0; i < 5; ++i) dealt.push_back(FirstItem(Regular(i)->GetCustomerConfig()));
    EXPECT_EQ(dealt, (std::vector<std::string>{"own-0", shuffled[0].customerOrderItems[0].itemId,
                                               shuffled[1].customerOrderItems[0].itemId,
                                               shuffled[2].customerOrderItems[0].itemId, "own-4"}))
        << "a fixed order is kept; the pool runs out before the last guest, who keeps its own";
    ASSERT_EQ(levelConfig.dynamicOrders.size(), 3u);
    EXPECT_EQ(levelConfig.dynamicOrders[0].customerOrderItems[0].itemId, shuffled[0].customerOrderItems[0].itemId)
        << "the level keeps the shuffled pool";
    EXPECT_EQ(FirstItem(levelConfig.customers[1]), FirstItem(Regular(1)->GetCustomerConfig()))
        << "and the dealt order is written into its guest entry";

    // The same seed deals the same way again.
    Random::SeedGlobal(7);
    // Both lists are restored because the first deal changed them. Shuffling the already shuffled
    // pool with the same seed would generally give another order.
    levelConfig.customers = entries;
    levelConfig.dynamicOrders = {Orders("pool-0"), Orders("pool-1"), Orders("pool-2")};
    manager->SpawnCustomer();
    std::vector<std::string> again;
    for (size_t i = 0; i < 5; ++i) again.push_back(FirstItem(Regular(i)->GetCustomerConfig()));
    EXPECT_EQ(again, dealt);
}

TEST_F(CustomerManagerTest, GuestsAreSentOneAtATimeEachWaitCountingFromThePreviousSend) {
    levelConfig.customers = {Entry(5), Entry(0), Entry(10)};
    manager->SpawnCustomer();
    // Guests get one frame in the world before sending begins, and the frame counts below start
    // after it.
    Step(1);
    manager->StartSendingCustomer();

    // 8 frames a second: 5 s, one frame later (a zero wait still takes a frame), then 10 s after that.
    EXPECT_EQ(SendFrames(20), (std::vector<int>{40, 41, 121}));
    // The first value comes from the spawn and each later one from a send.
    EXPECT_EQ(Counts(), (std::vector<int>{3, 2, 1, 0}));
    // IsCustomerOver is about sending, not leaving: it is true here while the guests are still
    // active on the floor.
    EXPECT_TRUE(manager->IsCustomerOver());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Regular(i)->Owner()->ActiveSelf());
        EXPECT_TRUE(Regular(i)->GetNodeHelper<CustomerReceptionNodeHandler>(NodeType::Reception)->ConnectedNode() ==
                    desk)
            << "guest " << i << " set out for the check-in desk";
    }
}

TEST_F(CustomerManagerTest, AFullCheckInLineHoldsTheChainUntilAPlaceIsFree) {
    desk->queueSize = 1;
    levelConfig.customers = {Entry(0), Entry(0)};
    manager->SpawnCustomer();
    Step(1);
    manager->StartSendingCustomer();
    Step(1);
    ASSERT_EQ(InGame(), 1u);
    // The second guest's wait is zero, so only the full line can be holding it back during this
    // time.
    Run(10);
    EXPECT_EQ(InGame(), 1u) << "the first guest fills the line";
    // Leaving the line does not take the guest out of play, which is why the count rises to 2
    // instead of returning to 1.
    desk->DequeueCustomer(Regular(0), false);
    Step(1);
    EXPECT_EQ(InGame(), 2u) << "sent in the first frame the desk admits it";
}

TEST_F(CustomerManagerTest, APausedChainHoldsTheNextGuestBeforeItsWaitBegins) {
    levelConfig.customers = {Entry(5)};
    manager->SpawnCustomer();
    Step(1);
    manager->SetCanSendCustomer(false);
    manager->StartSendingCustomer();
    // The pause lasts far longer than the 5 s wait. Had the wait been running meanwhile, the guest
    // would go out almost at once after the release.
    Run(20);
    EXPECT_EQ(InGame(), 0u);
    manager->SetCanSendCustomer(true);
    // The wait is 40 frames, and the chain needs one more to get past the pause, giving 41 against
    // the 40 of an unpaused start.
    EXPECT_EQ(SendFrames(10), (std::vector<int>{41})) << "the whole 5 s wait runs once sending is allowed";
}

TEST_F(CustomerManagerTest, BoughtGuestsRestartAnExhaustedChainButOnlyLengthenARunningOne) {
    desk->queueSize = 8;  // room in the line for everyone
    levelConfig.customers = {Entry(0), Entry(30)};
    services.level.extraCustomers = {Entry(0), Entry(0)};
    manager->SpawnCustomer();
    ASSERT_EQ(manager->boosterCustomers.size(), 2u) << "the first purchase's guests are made with the level";
    // Bought guests continue the numbering of the level's two, so their IDs are 2 and 3.
    EXPECT_EQ(manager->boosterCustomers[0]->ID(), 2);
    EXPECT_EQ(manager->boosterCustomers[1]->ID(), 3);
    Step(1);
    manager->StartSendingCustomer();
    Step(2);
    ASSERT_EQ(InGame(), 1u);

    // Bought while the second guest still waits: the list grows, nothing is sent early.
    manager->StartSendingExtraCustomer();
    // The two prepared guests move from boosterCustomers to the end of the regular list, making
    // four. One is already out, so the HUD shows 3.
    EXPECT_EQ(manager->customers.size(), 4u);
    EXPECT_TRUE(manager->boosterCustomers.empty());
    EXPECT_EQ(Counts().back(), 3);
    // The first guest left on frame 1, so the 30 s wait ends 240 frames later on frame 241. Two
    // frames had passed before counting began, hence 239, and the zero waits of the bought guests
    // take one frame each.
    EXPECT_EQ(SendFrames(31), (std::vector<int>{239, 240, 241})) << "after the 30 s wait, then the bought guests";
    EXPECT_TRUE(manager->IsCustomerOver());

    // Bought after the chain ran out: new guests are made and sending starts again.
    manager->StartSendingExtraCustomer();
    // boosterCustomers is empty by now, so this purchase creates guests from the level's two
    // entries on the spot, lengthening the list from four to six.
    ASSERT_EQ(manager->customers.size(), 6u);
    EXPECT_EQ(Regular(4)->ID(), 4);
    EXPECT_EQ(SendFrames(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(Counts().back(), 0);
}

// One setup of passer-by templates and the number of passers-by expected from the two configured
// entries. The name becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct ExtraCase {
    const char* name;
    std::vector<std::string> templates;
    size_t made;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ExtraCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already has a GoogleTest
// base; TestWithParam would add a second one.
class ExtraGuestTest : public CustomerManagerTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraGuestTest, PassersByComeOnTheirOwnWaitsOutsideTheGuestCount) {
    // The regular guest's 100 s wait, together with the pause below, keeps it from mixing with the
    // passers-by.
    levelConfig.customers = {Entry(100)};
    levelConfig.extraCustomerConfigs = {Entry(2, "Walker"), Entry(3)};
    manager->extraCustomerTemplates = GetParam().templates;
    manager->SpawnCustomer();
    ASSERT_EQ(manager->extraCustomer.size(), GetParam().made);
    // With no templates nobody is made even though two entries are configured, and the indexing
    // below would run past the empty list.
    if (GetParam().made == 0) return;
    EXPECT_EQ(Look(manager->extraCustomer[0].Get()), "Walker");
    EXPECT_EQ(Look(manager->extraCustomer[1].Get()), "Stroller") << "no name: the first passer-by template";
    Step(1);
    manager->SetCanSendCustomer(false);  // holds regular guests only
    manager->StartSendingCustomer();
    // The first passer-by is due at 2 s and the second 3 s after that, so the index is read at 2 s
    // and again at 5 s.
    Run(2);
    EXPECT_EQ(manager->extraCustomerIndex, 1);
    Run(3);
    EXPECT_EQ(manager->extraCustomerIndex, 2) << "3 s after the first passer-by";
    EXPECT_EQ(InGame(), 0u) << "passers-by are not guests in play";
    EXPECT_EQ(Counts().back(), 1);
    // With no stations to visit they turn straight back and are gone from the door.
    EXPECT_TRUE(StepUntil([&] {
        return !manager->extraCustomer[0]->Owner()->ActiveSelf() && !manager->extraCustomer[1]->Owner()->ActiveSelf();
    }));
    EXPECT_FALSE(Regular(0)->Owner()->ActiveSelf()) << "the regular guest still waits unsent";
}

INSTANTIATE_TEST_SUITE_P(Templates, ExtraGuestTest,
                         ::testing::Values(ExtraCase{"None", {}, 0},
                                           ExtraCase{"Some", {"Guests/Stroller", "Guests/Walker"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerManagerTest, RemovingAllGuestsDestroysThemAndStopsPendingSends) {
    levelConfig.customers = {Entry(0), Entry(4)};
    levelConfig.extraCustomerConfigs = {Entry(4)};
    services.level.extraCustomers = {Entry(0)};
    manager->extraCustomerTemplates = {"Guests/Walker"};
    manager->SpawnCustomer();
    Step(1);
    manager->StartSendingCustomer();
    Step(2);
    ASSERT_EQ(InGame(), 1u);
    // Copies the handles before the manager empties its lists. A handle reads as null once its
    // object is gone, whereas a raw pointer would dangle. Two regular guests, one bought and one
    // passer-by make four.
    std::vector<Handle<CustomerCharacterController>> everyone = manager->customers;
    everyone.insert(everyone.end(), manager->boosterCustomers.begin(), manager->boosterCustomers.end());
    everyone.insert(everyone.end(), manager->extraCustomer.begin(), manager->extraCustomer.end());
    ASSERT_EQ(everyone.size(), 4u);

    manager->RemoveAllCustomer();
    // The destroyed guests are looked up only after a further step, so that their removal has
    // taken effect.
    Step(1);
    for (const auto& guest : everyone) EXPECT_EQ(guest.Get(), nullptr);
    EXPECT_TRUE(manager->customers.empty() && manager->boosterCustomers.empty() && manager->extraCustomer.empty());
    EXPECT_EQ(InGame(), 0u);
    EXPECT_EQ(Counts().back(), 0);
    // A purchase right after the reset refills the list: a send left pending would now go off.
    services.level.extraCustomers = {Entry(0)};
    // Unlike a purchase after an exhausted chain, this one does not start sending, so the new
    // guest should stay put. The old 4 s wait would end well inside the 10 s run if it had
    // survived.
    manager->StartSendingExtraCustomer();
    ASSERT_EQ(manager->customers.size(), 1u);
    Run(10);
    EXPECT_EQ(InGame(), 0u) << "no send survives the reset";
    EXPECT_EQ(Finished(), 0);
}

TEST_F(CustomerManagerTest, TheLevelHearsOnceThatEveryGuestWasSentAndHasLeft) {
    levelConfig.customers = {Entry(0), Entry(3)};
    manager->SpawnCustomer();
    Step(1);
    manager->StartSendingCustomer();
    Step(2);
    // Nobody is in play after this, yet the second guest has not been sent. An empty floor alone
    // must not finish the level.
    manager->RemoveFromInGameCustomer(Regular(0));
    EXPECT_EQ(Finished(), 0) << "a guest is still to come";
    Run(3);
    ASSERT_EQ(InGame(), 1u);
    // Regular(0) has already left, so this repeated report must change nothing while Regular(1) is
    // still in play.
    manager->RemoveFromInGameCustomer(Regular(0));
    EXPECT_EQ(Finished(), 0);
    manager->RemoveFromInGameCustomer(Regular(1));
    EXPECT_EQ(Finished(), 1);
    // The taxi stand and the exit may both report the same guest.
    manager->RemoveFromInGameCustomer(Regular(1));
    EXPECT_EQ(Finished(), 1);
}

TEST_F(CustomerManagerTest, AGuestLeavingThroughTheExitFinishesTheLevel) {
    CustomerConfig entry = Entry(0);
    entry.roomStayInSeconds = 1;
    levelConfig.customers = {entry};
    manager->SpawnCustomer();
    Step(1);
    // Takes the guest by hand, so the chain is not needed and the level's only guest counts as
    // already sent.
    CustomerCharacterController* guest = manager->GetCustomer();
    ASSERT_NE(guest, nullptr);
    guest->SetRoomDirectly(rooms[0]);
    // After its 1 s stay the guest walks to the check-out desk by itself. The click has to wait
    // for that, and for the receptionist to be there.
    ASSERT_TRUE(StepUntil([&] { return guest->CurrentNode() == exitDesk; }));
    ReceptionistToDesk();
    exitDesk->OnItemClick();
    ASSERT_TRUE(StepUntil([&] { return Finished() > 0; }, 600));
    EXPECT_EQ(Finished(), 1);
    // The level can be told before the guest reaches the exit node, so the rest of the walk is
    // followed separately. The handle lets the loop condition test for a guest that no longer
    // exists before reading it.
    Handle<CustomerCharacterController> leaving(guest);
    ASSERT_TRUE(StepUntil([&] { return leaving && leaving->CurrentNode() == exit; }));
    EXPECT_TRUE(StepUntil([&] { return !leaving->Owner()->ActiveSelf(); })) << "out of the door and out of sight";
}

TEST_F(CustomerManagerTest, TutorialStepsTakeOrSendTheNextGuestByHand) {
    levelConfig.customers = {Entry(5), Entry(5), Entry(5)};
    manager->SpawnCustomer();
    Step(2);
    manager->SetCustomerAtNodeDirectly(Regular(0), hall);
    EXPECT_FALSE(Regular(0)->Owner()->ActiveSelf()) << "only a room takes a guest directly";

    // Hands out the next unsent guest, makes it visible and lowers the HUD count from 3 to 2, but
    // gives it no path. The caller decides where it goes.
    CustomerCharacterController* taken = manager->GetCustomer();
    EXPECT_EQ(taken, Regular(0));
    EXPECT_TRUE(taken->Owner()->ActiveSelf());
    EXPECT_FALSE(taken->isOnPath || taken->HasPendingPath()) << "taken, not started";
    EXPECT_EQ(Counts().back(), 2);
    manager->SetCustomerAtNodeDirectly(taken, rooms[1]);
    EXPECT_EQ(rooms[1]->CurrentCustomer(), taken);
    EXPECT_EQ(rooms[1]->GetRoomState(), RoomState::Full);
    EXPECT_EQ(taken->CurrentNode(), rooms[1]) << "in the room as if it had walked there";

    // The taken guest is still in play, so sending Regular(1) makes two. Its own 5 s wait is
    // skipped.
    manager->SendSingleCustomer();
    EXPECT_EQ(InGame(), 2u) << "sent at once";
    EXPECT_TRUE(Regular(1)->HasPendingPath() || Regular(1)->isOnPath);
    // StartSendingCustomer was not called here, so sending by hand is what set the chain going.
    // Regular(2) follows after its 5 s, which is 40 frames.
    EXPECT_EQ(SendFrames(6), (std::vector<int>{40})) << "and the chain goes on with the next guest's wait";
    EXPECT_EQ(manager->GetCustomer(), nullptr);
}

TEST_F(CustomerManagerTest, TheLollipopReachesOnlyGuestsWhoseBubbleIsShowing) {
    levelConfig.customers = {Entry(0), Entry(0)};
    levelConfig.extraCustomerConfigs = {Entry(0)};
    manager->extraCustomerTemplates = {"Guests/Walker"};
    manager->SpawnCustomer();
    Step(1);
    manager->StartSendingCustomer();
    // Three frames are enough for both zero-wait guests, which go out one per frame.
    Step(3);
    ASSERT_EQ(InGame(), 2u);
    // The cast works because WriteGuest gives each template a RecordingPatienceTimer. The tests
    // below set its active flag by hand to stand for a visible bubble.
    auto bubble = [](CustomerCharacterController* guest) {
        return dynamic_cast<RecordingPatienceTimer*>(guest->GetTimer());
    };
    bubble(Regular(0))->active = false;
    bubble(Regular(1))->active = true;
    bubble(manager->extraCustomer[0].Get())->active = true;

    manager->GiveLollipopToCustomer();
    // The confetti is generated once per use, not once per guest, and the regular guests are
    // served before the passers-by.
    EXPECT_EQ(services.calls.Count("GenerateLollipopConfetti"), 1);
    EXPECT_EQ(services.hud.log.Matching("GenerateAndGiveLollipop"),
              (std::vector<std::string>{Call("GenerateAndGiveLollipop", Regular(1)),
                                        Call("GenerateAndGiveLollipop", manager->extraCustomer[0].Get())}));

    manager->ResetAllCustomerTimer();
    EXPECT_EQ(Count(bubble(Regular(1))->calls, "reset"), 1);
    EXPECT_EQ(Count(bubble(Regular(0))->calls, "reset"), 0) << "a hidden bubble is left alone";
}

TEST_F(CustomerManagerTest, TheGuestEventsAreRaisedThroughTheManagerAndClearedWithIt) {
    int coins = 0;
    int notServed = 0;
    int leftRooms = 0;
    // The events belong to the scene, not to the manager, so this reference can still be read
    // after the manager is destroyed below.
    CustomerEvents& events = world->SceneLocal<CustomerEvents>();
    events.onCustomerSpendCoin.RegisterEvent(Action<int>(this, "coins", [&](int amount) { coins += amount; }));
    events.onCustomerOrderNotServed.RegisterEvent(Action<>(this, "missed", [&] { ++notServed; }));
    events.onCustomerLeaveRoom.RegisterEvent(Action<>(this, "left", [&] { ++leftRooms; }));
    ICustomerManager* present = world->Services().Require<ICustomerManager>("CustomerManagerTest");
    ASSERT_EQ(present, static_cast<ICustomerManager*>(manager));
    present->RaiseCustomerSpendCoin(7);
    present->RaiseCustomerOrderNotServed();
    present->RaiseCustomerLeaveRoom();
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(notServed, 1);
    EXPECT_EQ(leftRooms, 1);

    // Destruction must withdraw the manager from the services and also drop listeners that others
    // registered, such as the three above; the step lets it take effect.
    manager->Owner()->Destroy();
    Step(1);
    EXPECT_FALSE(world->Services().IsProvided(typeid(ICustomerManager)));
    EXPECT_EQ(events.onCustomerSpendCoin.Count(), 0u);
    EXPECT_EQ(events.onCustomerOrderNotServed.Count(), 0u);
    EXPECT_EQ(events.onCustomerLeaveRoom.Count(), 0u);
}

TEST_F(CustomerManagerTest, WithoutARunningLevelNoGuestIsMade) {
    services.level.currentLevel = nullptr;
    LogCapture log;
    manager->SpawnCustomer();
    EXPECT_TRUE(manager->customers.empty());
    EXPECT_TRUE(log.Contains("No running level"));
    // Starting with an empty list has to be harmless, and a list with nobody in it counts as fully
    // sent.
    manager->StartSendingCustomer();
    EXPECT_TRUE(manager->IsCustomerOver());
}

// The shipped Hotel-1 floor with its own arrival manager and the first level's guest list.
TEST(CustomerManagerOnHotelFloor, TheLevelsFirstGuestWalksInAndJoinsTheCheckInLine) {
    RegisterAllComponents();
    SavedGameEnvironment environment;
    auto world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    world->Step(1.0 / 60);
    // The scene's own level run hands out the hotel's first level.
    const LevelConfig* level = world->Services().Require<ILevelManager>("CustomerManagerTest")->CurrentLevelConfig();
    ASSERT_NE(level, nullptr);
    CustomerManager* manager = world->Services().Require<CustomerManager>("CustomerManagerTest");
    ASSERT_NE(manager, nullptr);
    // The manager is provided both as its concrete type and as the interface. The cast makes the
    // two pointers comparable, since a base subobject may sit at another address.
    ASSERT_EQ(world->Services().Require<ICustomerManager>("CustomerManagerTest"),
              static_cast<ICustomerManager*>(manager));
    auto* desk = dynamic_cast<ReceptionNode*>(manager->ReceptionEnterNode());
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(manager->InitialNode(), nullptr);

    manager->SpawnCustomer();
    ASSERT_EQ(manager->customers.size(), level->customers.size());
    CustomerCharacterController* first = manager->customers[0].Get();
    ASSERT_NE(first, nullptr);
    world->Step(1.0 / 60);
    world->Step(1.0 / 60);
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    manager->StartSendingCustomer();
    // Slot 0 is the front of the line, the place a first guest should take at an empty desk.
    const Vec2 place = desk->NodePosition(CharacterType::Customer, 0);
    bool joined = false;
    // Allows 1800 frames, or 30 s at 60 a second, and stops as soon as the guest has joined.
    for (int frame = 0; frame < 60 * 30 && !joined; ++frame) {
        world->Step(1.0 / 60);
        // Node, queue membership and position must agree in the same frame. The distance test
        // makes sure the guest is standing in its place and not just registered in the line.
        joined = first->CurrentNode() == desk && desk->IsInQueue(first) &&
                 Vec2::Distance(first->Owner()->WorldPosition(), place) < 0.5f;
    }
    EXPECT_TRUE(joined) << "the first guest stands at the front of the check-in line";
    EXPECT_EQ(desk->PeekCustomer(), first);
    EXPECT_EQ(manager->InGameCustomer().size(), 1u);
    if (manager->customers.size() > 1) {
        EXPECT_FALSE(manager->customers[1]->Owner()->ActiveSelf()) << "the next guest is not sent yet";
    }
    // Tears the world down while the saved-game environment still exists. The level, manager, desk
    // and guest pointers must not be used after this.
    world.reset();
}

}  // namespace
}  // namespace bellhop::test
