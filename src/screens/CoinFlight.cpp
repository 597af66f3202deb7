/*
 * Flies a burst of coins by running one routine per coin, with a shared counter that tells when
 * the burst is over. Both Fly overloads end in the one that takes points, which starts a FlyOne
 * routine for each coin with a growing delay. Each routine takes a coin from the pool in coins_,
 * moves it along a curve, switches it off and reports the landing. A switched-off coin is what
 * counts as free, so switching coins off is also how they go back to the pool.
 */
#include "screens/CoinFlight.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void CoinFlight::DeclareFields(Fields<CoinFlight>& fields) {
    fields.Base<Component>()
        .Value("coinTemplate", &CoinFlight::coinTemplate)
        .PathOrSelf("layer", &CoinFlight::layer_)
        .Describe("the element the coins fly under")
        .Value("flightTime", &CoinFlight::flightTime)
        .Value("arcHeight", &CoinFlight::arcHeight)
        .Value("coinSize", &CoinFlight::coinSize);
}

GameObject* CoinFlight::Layer() const { return layer_ ? layer_.Get() : Owner(); }

// Reuses the first live coin that is switched off and builds another only when there is none. A
// new coin comes back switched off, so the caller has to switch it on before the next request, or
// two flights would share it.
GameObject* CoinFlight::TakeCoin() {
    for (const Handle<GameObject>& coin : coins_) {
        if (coin && !coin->ActiveSelf()) return coin.Get();
    }
    GameObject* layer = Layer();
    if (layer == nullptr) return nullptr;
    GameObject* coin = GetWorld().Instantiate(coinTemplate, layer);
    if (coin == nullptr) return nullptr;
    coin->SetActive(false);
    coins_.emplace_back(coin);
    return coin;
}

void CoinFlight::Fly(const GameObject& from, const GameObject& to, int count, double interval,
                     std::function<void()> onArrive, std::function<void()> onDone) {
    Fly(levelscreens::CanvasCenter(from), levelscreens::CanvasCenter(to), count, interval, std::move(onArrive),
        std::move(onDone));
}

void CoinFlight::Fly(Vec2 from, Vec2 to, int count, double interval, std::function<void()> onArrive,
                     std::function<void()> onDone) {
    // Nothing can fly here, yet onDone still runs at once so that a caller waiting on it goes on.
    // onArrive does not run.
    if (count <= 0 || !IsActiveAndEnabled()) {
        if (onDone) onDone();
        return;
    }
    auto group = std::make_shared<Group>();
    group->remaining = count;
    group->onDone = std::move(onDone);
    // Three coins at an interval of 0.1 wait 0, 0.1 and 0.2 seconds. They all count down the same
    // group.
    for (int i = 0; i < count; ++i) StartRoutine(FlyOne(from, to, interval * i, onArrive, group));
}

Routine CoinFlight::FlyOne(Vec2 from, Vec2 to, double delay, std::function<void()> onArrive,
                           std::shared_ptr<Group> group) {
    // Counted before the wait, so InFlight includes coins whose turn has not come yet.
    ++inFlight_;
    if (delay > 0.0) co_await RealSeconds(delay);
    GameObject* coin = TakeCoin();
    RectTransform* rect = coin != nullptr ? coin->GetComponent<RectTransform>() : nullptr;
    GameObject* layer = Layer();
    const RectTransform* layerRect = layer != nullptr ? layer->GetComponent<RectTransform>() : nullptr;
    if (rect != nullptr && layerRect != nullptr) {
        // With both anchors at zero, anchoredPosition counts from the layer's minimum corner, so
        // that corner is subtracted from each canvas point below.
        const Vec2 origin = layerRect->CanvasRect().Min();
        rect->anchorMin = rect->anchorMax = Vec2{0.0f, 0.0f};
        rect->pivot = Vec2{0.5f, 0.5f};
        rect->sizeDelta = Vec2{coinSize, coinSize};
        coin->SetAsLastSibling();
        coin->SetActive(true);
        CanvasGroup* fade = coin->GetComponent<CanvasGroup>();
        // A small sideways lean keeps a stream of coins from looking like one.
        const Vec2 mid = (from + to) * 0.5f + Vec2{(to.x > from.x ? -1.0f : 1.0f) * arcHeight * 0.4f, arcHeight};
        auto fly = [coin, rect, fade, from, to, mid, origin](float t) {
            const float eased = Eased(Ease::SmoothStep, t);
            const float u = 1.0f - eased;
            // A quadratic curve that is pulled towards mid without reaching it. Halfway the
            // weights are 0.25, 0.5 and 0.25, so an arcHeight of 90 lifts the coin 45 above the
            // straight line.
            const Vec2 at = from * (u * u) + mid * (2.0f * u * eased) + to * (eased * eased);
            rect->anchoredPosition = at - origin;
            // Grows from 0.7 to 1.15 at the halfway point, then shrinks to 0.85 on landing.
            const float scale = t < 0.5f ? 0.7f + 0.9f * t : 1.15f - 0.6f * (t - 0.5f);
            coin->transform.localScale = {scale, scale};
            if (fade != nullptr) fade->alpha = std::min(1.0f, t * 6.0f);
        };
        co_await Tween(std::max(0.01f, flightTime), RoutineClock::Real, fly);
        coin->SetActive(false);
    }
    // Reached even when no coin could be shown, so the callbacks still run and the group still
    // gets to zero.
    --inFlight_;
    if (onArrive) onArrive();
    if (--group->remaining == 0 && group->onDone) group->onDone();
}

// A stopped routine never reaches its own countdown or callbacks, so the counter is cleared here
// and the coins cut off report no landing.
void CoinFlight::Stop() {
    StopAllRoutines();
    inFlight_ = 0;
    for (const Handle<GameObject>& coin : coins_) levelscreens::SetActive(coin, false);
}

void CoinFlight::OnDisable() {
    // The routines went with the object; what they held goes too.
    inFlight_ = 0;
    for (const Handle<GameObject>& coin : coins_) levelscreens::SetActive(coin, false);
}

}  // namespace bellhop
