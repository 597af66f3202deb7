/*
 * Checks the floating effects that FXManager shows over guests and stations, and the bobbing room
 * arrow, by stepping a world in 1/64-second frames and reading positions, colours and texts back
 * from the objects. A typical test calls a Show method, fetches the resulting object from the
 * world's ObjectPool by its template path, then runs time past the effect's end. The pool is kept
 * at one instance per effect, so a second call shows whether state left by the first use is
 * cleared. The arrow test needs no effects manager and so uses the plain fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "interfaces/Presentation.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "presentation/CustomerFeedbackMessage.h"
#include "presentation/FXManager.h"
#include "presentation/GreenIndicator.h"
#include "presentation/PresentationFixture.h"
#include "presentation/RoomArrowAnimation.h"
#include "presentation/Smile.h"
#include "presentation/SmileAnim.h"
#include "presentation/Timer.h"

namespace bellhop::test {
namespace {

// Each path serves twice: SetUp hands it to FXManager as the template to spawn, and the tests use
// it as the key when they ask the pool what is spawned. The two must be the same string.
constexpr const char* kCoin = "Effects/CoinMessage";
constexpr const char* kLike = "Effects/LikeMessage";
constexpr const char* kSmile = "Effects/SmileMessage";
constexpr const char* kThanks = "Effects/ThankYouMessage";
constexpr const char* kRing = "Effects/GreenIndicator";
constexpr const char* kLollipop = "Effects/LollipopBurst";

class EffectsTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        GameObject* object = world.CreateObject("FXManager");
        // The object stays inactive until the fields below are filled, so whatever the manager
        // does on activation already sees the template paths and the pool size.
        object->SetActive(false);
        effects = object->AddComponent<FXManager>();
        effects->greenCircleIndicator = kRing;
        effects->coinPopup = kCoin;
        effects->likePopup = kLike;
        effects->smilePopup = kSmile;
        effects->thankyouPopup = kThanks;
        effects->lollipopParticles = kLollipop;
        effects->poolSize = 1;  // so reuse hands back the very same instance
        object->SetActive(true);
        guest = world.CreateObject("Guest");
        guest->transform.localPosition = {300.0f, 100.0f};
    }

    // Null means none or more than one, so a non-null result also proves that the effect was not
    // spawned twice.
    GameObject* OnlySpawned(const char* source) {
        std::vector<GameObject*> spawned = ObjectPool::In(world).GetSpawned(source);
        return spawned.size() == 1 ? spawned.front() : nullptr;
    }

    // "+12" and then the coin: the picture stands right of the number.
    static void ExpectCoinPictureAfterTheNumber(const CustomerFeedbackMessage& message) {
        // The ASSERTs return from this helper alone; the calling test carries on after a failure
        // here.
        const GameObject* picture = message.icon.Get();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->ActiveInHierarchy());
        const auto* coin = picture->GetComponent<SpriteRenderer>();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->image, "art/icons/coin.svg");
        const float numberMiddle = message.messageText->Owner()->transform.localPosition.x;
        // Half the drawn width is taken off the picture's middle to get its left edge. A coin at x
        // 30 drawn 20 wide starts at 20, and that edge must lie right of the number's middle.
        EXPECT_GT(picture->transform.localPosition.x - coin->DrawnSize().x * 0.5f, numberMiddle)
            << "the coin follows " << message.MessageText();
    }

    FXManager* effects = nullptr;
    GameObject* guest = nullptr;
};

TEST_F(EffectsTest, TheManagerIsTheFloorsEffectsWhileItLives) {
    // The cast picks the IEffects part of the manager, so both sides compare as the same interface
    // pointer.
    EXPECT_EQ(world.Services().Require<IEffects>("EffectsTest"), static_cast<IEffects*>(effects));
    world.DestroyImmediate(effects->Owner());
    EXPECT_FALSE(world.Services().IsProvided(typeid(IEffects)));
}

TEST_F(EffectsTest, ACoinPaymentFloatsItsAmountOverTheGuest) {
    effects->ShowCoinMessage(guest, 12);
    GameObject* object = OnlySpawned(kCoin);
    ASSERT_NE(object, nullptr);
    // No frame has been stepped yet, so the position must be set within the Show call itself.
    EXPECT_EQ(object->WorldPosition(), guest->WorldPosition() + effects->coinOffset);
    auto* message = object->GetComponent<CustomerFeedbackMessage>();
    EXPECT_EQ(message->MessageText(), "+12");
    EXPECT_EQ(message->messageText->text, "+12");
    EXPECT_FALSE(message->IsCounting());
    ExpectCoinPictureAfterTheNumber(*message);
}

TEST_F(EffectsTest, WithDoubleCoinsTheMessageCountsUpToTheDoubledAmount) {
    effects->ShowDoubleCoinMessage(guest, 12, 24);
    GameObject* object = OnlySpawned(kCoin);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->WorldPosition(), guest->WorldPosition() + effects->doubleCoinOffset);
    auto* message = object->GetComponent<CustomerFeedbackMessage>();
    // The doubled message opens on the plain amount; 24 may appear only through counting.
    EXPECT_EQ(message->MessageText(), "+12");
    EXPECT_EQ(message->messageText->color, effects->doubleCoinColor);
    Run(1.0);
    EXPECT_EQ(message->MessageText(), "+12") << "the count waits for the message to float in";

    std::vector<int> shown;
    // This is compared with the absolute game time, which works because no frame is stepped before
    // the message is shown. Counting takes 0.3 of the animation's duration after the delay, and
    // 0.05 s covers the last frames.
    const double countEnd = CustomerFeedbackMessage::CountDelay + message->animationDuration * 0.3 + 0.05;
    while (world.Time().time < countEnd) {
        world.Step(kFrame);
        // Drops the plus sign before parsing, so "+12" gives 12. A text without a number would
        // make stoi throw.
        shown.push_back(std::stoi(message->MessageText().substr(1)));
    }
    EXPECT_EQ(shown.back(), 24);
    ExpectCoinPictureAfterTheNumber(*message);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]) << "counts only up";
    // Both bounds are strict, so a jump straight from 12 to 24 counts nothing and fails.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int n) { return n > 12 && n < 24; }), 0)
        << "passes through the numbers between";

    // A plain payment reusing the pooled message is back to the plain colour.
    Run(2.0);
    // The two seconds before this let the first message return to the pool. With one pooled
    // instance, this call gets the message that was coloured for double coins.
    effects->ShowCoinMessage(guest, 5);
    EXPECT_EQ(OnlySpawned(kCoin)->GetComponent<CustomerFeedbackMessage>()->messageText->color, effects->coinColor);
}

struct PooledCase {
    const char* name;
    const char* source;
    double seconds;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the manager
    // and the guest as arguments.
    void (*show)(FXManager&, GameObject*);
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const PooledCase& c, std::ostream* os) { *os << c.name; }

class PooledEffectTest : public EffectsTest, public ::testing::WithParamInterface<PooledCase> {};

TEST_P(PooledEffectTest, GoesBackToThePoolWhenItsTimeIsUp) {
    const PooledCase& c = GetParam();
    c.show(*effects, guest);
    GameObject* first = OnlySpawned(c.source);
    ASSERT_NE(first, nullptr);
    // The two runs close in on the end from both sides. For the coin's 2.2 s the first is 134
    // frames, about 2.09 s, and the second adds 13 to reach about 2.30 s, since Run rounds to
    // whole frames.
    Run(c.seconds - 0.1);
    EXPECT_EQ(ObjectPool::In(world).CountSpawned(c.source), 1);
    Run(0.2);
    EXPECT_EQ(ObjectPool::In(world).CountSpawned(c.source), 0);
    EXPECT_FALSE(first->ActiveSelf());
    c.show(*effects, guest);
    // The pointer comparison relies on the pool size of 1 set in SetUp.
    EXPECT_EQ(OnlySpawned(c.source), first) << "the same instance is used again";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PooledEffectTest,
    ::testing::Values(PooledCase{"Coin", kCoin, 2.2, [](FXManager& e, GameObject* g) { e.ShowCoinMessage(g, 3); }},
                      PooledCase{"Like", kLike, 1.6, [](FXManager& e, GameObject* g) { e.ShowLikeMessage(g); }},
                      PooledCase{"Thanks", kThanks, 1.8, [](FXManager& e, GameObject* g) { e.ShowThankYouMessage(g); }},
                      PooledCase{"Lollipop", kLollipop, FXManager::LollipopSeconds,
                                 [](FXManager& e, GameObject* g) { e.PlayLollipopAnimation(g); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, TheGreenRingPulsesOnItsStationAndReturnsToThePool) {
    GameObject* station = world.CreateObject("Station");
    station->transform.localPosition = {500.0f, 200.0f};
    effects->ShowGreenIndicator(station, {0.0f, 40.0f});
    GameObject* ring = OnlySpawned(kRing);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Parent(), station);
    EXPECT_EQ(ring->transform.localPosition, (Vec2{0.0f, 40.0f}));
    EXPECT_EQ(ring->transform.localScale.x, 0.0f);
    auto* pulse = ring->GetComponent<GreenIndicator>();
    // The pulse runs from 0 to 1 at this speed, so its inverse is the length in seconds.
    const double length = 1.0 / pulse->speed;

    Run(length * 0.5);
    const float halfScale = ring->transform.localScale.x;
    EXPECT_GT(halfScale, 0.0f);
    EXPECT_LT(ring->GetComponent<SpriteRenderer>()->color.a, 1.0f);
    Run(length * 0.5 + 0.05);
    EXPECT_EQ(ObjectPool::In(world).CountSpawned(kRing), 0) << "time passed 1";

    // Used again, it starts from nothing and grows to its authored size, not the size it ended at.
    effects->ShowGreenIndicator(station, {0.0f, 40.0f});
    EXPECT_EQ(OnlySpawned(kRing), ring);
    EXPECT_EQ(ring->transform.localScale.x, 0.0f);
    // The target size must still be the authored one. Had it been read from the scale at reuse,
    // the ring would grow to whatever size the last pulse left.
    EXPECT_EQ(pulse->targetScale, (Vec2{1.0f, 1.0f}));
    Run(length * 0.5);
    // The same number of frames from a fresh start must give the same size as in the first pulse.
    EXPECT_FLOAT_EQ(ring->transform.localScale.x, halfScale);
}

TEST_F(EffectsTest, ASmileLeavesTheBubbleAndFliesOffWhileALikeRisesFromTheBubble) {
    GameObject* bubbleObject = world.Instantiate("Characters/Parts/PatienceTimer", guest);
    bubbleObject->transform.localPosition = {0.0f, 178.0f};
    auto* bubble = bubbleObject->GetComponent<Timer>();
    // The flags are round, show the item, show the smile and freeze. The smile has to be on,
    // because the flight begins from it.
    bubble->StartTimer(IntVector3(10, 5, 5), {}, {}, "Coffee", false, true, true, false);
    // One second is enough for the smile to grow in and still well inside the ten seconds of
    // green, after which it would be gone.
    Run(1.0);
    Smile* icon = bubble->smileImage.Get();
    ASSERT_TRUE(icon->IsActive());

    effects->ShowLikeMessage(guest);
    ASSERT_NE(OnlySpawned(kLike), nullptr);
    EXPECT_EQ(OnlySpawned(kLike)->WorldPosition(), bubbleObject->WorldPosition());

    // Read before the call, because ShowSmileMessage switches the icon off.
    const Vec2 smileAt = icon->Owner()->WorldPosition();
    effects->ShowSmileMessage(guest);
    EXPECT_FALSE(icon->IsActive()) << "the bubble's smile is the one that flies";
    GameObject* message = OnlySpawned(kSmile);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->WorldPosition(), smileAt);
    auto* flight = message->GetComponent<SmileAnim>();
    ASSERT_TRUE(flight->IsPlaying());
    Run(flight->animTime + 0.05);
    EXPECT_EQ(flight->smileObject->WorldPosition(), smileAt + flight->toPos);
    // The curve's end value, held to 0..1, says how far the scale has moved from fromScale to
    // toScale. At 1 it is exactly toScale; a lower end value stops short of it.
    const float grown = std::clamp(flight->scaleCurve.Evaluate(1.0f), 0.0f, 1.0f);
    EXPECT_EQ(flight->smileObject->transform.localScale,
              flight->fromScale + (flight->toScale - flight->fromScale) * grown);
}

TEST_F(PresentationFixture, TheRoomArrowBobsOnRealTimeAndRestsWhenSwitchedOff) {
    GameObject* arrow = world.CreateObject("Arrow");
    arrow->transform.localPosition = {0.0f, 198.0f};
    arrow->SetActive(false);
    auto* bob = arrow->AddComponent<RoomArrowAnimation>();
    bob->positionYOffset = 20.0f;
    bob->animationScaleOffset = 0.5f;
    arrow->SetActive(true);
    // With game time stopped, movement can come only from real time, which Run still advances.
    world.Time().timeScale = 0.0;
    Run(0.5);
    // Half of the 20 offset on top of 198 gives 208, and half of the 0.5 scale offset gives 1.25.
    EXPECT_NEAR(arrow->transform.localPosition.y, 208.0f, 1.0f) << "half way up while the game is paused";
    EXPECT_NEAR(arrow->transform.localScale.x, 1.25f, 0.05f);
    Run(0.6);
    // About 1.09 s have passed. An arrow that turned round at the top would still be near 218
    // here, so a height below 203 shows that the bob begins again from the bottom.
    EXPECT_LT(arrow->transform.localPosition.y, 203.0f) << "a new bob started after one second";
    arrow->SetActive(false);
    EXPECT_FALSE(bob->IsLooping());
    arrow->SetActive(true);
    // Switching on again must start from the authored height, not from where the bob was
    // interrupted.
    EXPECT_EQ(arrow->transform.localPosition.y, 198.0f);
}

}  // namespace
}  // namespace bellhop::test
