/*
 * Plays the opening of a gift box and the flight of its reward tokens, and passes requests for the
 * daily reward and single reward screens on to those views. ShowView resets the box and creates
 * the tokens, OnViewShowDone runs the opening, and OnTap sends the tokens off and then hides the
 * view. These steps share inProgress_, which makes taps ignored while it is true, and opening_,
 * the routine now running, which ResetBox stops before a new showing.
 */
#include "meta/GiftView.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "meta/DailyRewardView.h"
#include "meta/MapView.h"
#include "meta/RewardView.h"
#include "meta/SingleReward.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void GiftView::DeclareFields(Fields<GiftView>& fields) {
    fields.Base<BaseView>()
        .Path("boxTransform", &GiftView::boxTransform)
        .Path("boxLid", &GiftView::boxLid)
        .Path("tapToContinueObject", &GiftView::tapToContinueObject)
        .Path("tapButton", &GiftView::tapButton)
        .Value("singleRewardTemplate", &GiftView::singleRewardTemplate)
        .Path("singleRewardParent", &GiftView::singleRewardParent)
        .Value("itemRadius", &GiftView::itemRadius)
        .Value("openDelay", &GiftView::openDelay)
        .Describe("seconds the box shakes before it opens")
        .Value("punchAnimationCurve", &GiftView::punchAnimationCurve)
        .Value("giftBoxOpenSFX", &GiftView::giftBoxOpenSFX);
}

// The angle is measured from straight up, so sine gives x and cosine gives y. Three tokens at
// radius 230 get -45, 0 and 45 degrees: about (-163, 163), (0, 230) and (163, 163). Dividing by
// count + 1 keeps the outer tokens above the horizontal.
Vec2 GiftView::FanPosition(int index, int count, float radius) {
    const double angle = (index + 1) * std::numbers::pi / (count + 1) - std::numbers::pi / 2.0;
    return {static_cast<float>(std::sin(angle) * radius), static_cast<float>(std::cos(angle) * radius)};
}

void GiftView::Init() {
    BaseView::Init();
    if (!registration_.Active()) registration_ = Services().Scoped<IRewardScreens>(*this);
}

void GiftView::Awake() {
    BaseView::Awake();
    Bind();
}

void GiftView::Bind() {
    // Awake and ShowView both come here; a second handler on the button would run OnTap twice per
    // tap.
    if (bound_) return;
    bound_ = true;
    Handle<GiftView> self(this);
    levelscreens::OnClick(tapButton.Get(), [self] {
        if (GiftView* live = self.Get()) live->OnTap();
    });
}

// Only forwards to the registered view; the gift box itself is not shown. ShowReward works the
// same way.
void GiftView::ShowDailyReward() {
    const GameplayUiManager* registry = Require<GameplayUiManager>();
    if (DailyRewardView* daily = registry != nullptr ? registry->GetView<DailyRewardView>() : nullptr) {
        daily->ShowView();
        return;
    }
    Log::Warning("GiftView: the scene has no daily reward screen");
}

void GiftView::ShowReward(const Reward& reward) {
    const GameplayUiManager* registry = Require<GameplayUiManager>();
    if (RewardView* popup = registry != nullptr ? registry->GetView<RewardView>() : nullptr) {
        popup->ShowView(reward);
        return;
    }
    Log::Warning("GiftView: the scene has no reward screen");
}

void GiftView::ShowView(const std::vector<Reward>& rewards) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView();
    ResetBox();
    // Fills singleRewards_, from which OnViewShowDone plans one punch per token.
    CreateRewards(rewards);
}

void GiftView::ResetBox() {
    // Must come first: a routine left from an earlier showing would go on moving the box and could
    // unlock taps too early.
    StopRoutine(opening_);
    inProgress_ = true;  // until every token is out
    levelscreens::SetActive(tapToContinueObject, false);
    if (GameObject* box = boxTransform.Get()) {
        box->transform.localScale = {1.0f, 1.0f};
        box->transform.localRotation = 0.0f;
    }
    if (GameObject* lid = boxLid.Get()) {
        lid->SetActive(true);
        lid->transform.localPosition = {0.0f, 0.0f};
        lid->transform.localRotation = 0.0f;
    }
}

void GiftView::CreateRewards(const std::vector<Reward>& rewards) {
    for (const Handle<SingleReward>& token : singleRewards_) {
        if (token) token->Owner()->Destroy();
    }
    singleRewards_.clear();
    GameObject* parent = singleRewardParent.Get();
    // The list is left empty here. The box can still open, and a tap then closes the screen after
    // a short pause.
    if (!singleRewardTemplate || parent == nullptr) return;
    const GameplayUiManager* registry = Require<GameplayUiManager>();
    const MapView* map = registry != nullptr ? registry->GetView<MapView>() : nullptr;
    const int count = static_cast<int>(rewards.size());
    for (int i = 0; i < count; ++i) {
        GameObject* made = GetWorld().Instantiate(*singleRewardTemplate, parent);
        SingleReward* token = made != nullptr ? made->GetComponent<SingleReward>() : nullptr;
        if (token == nullptr) {
            Log::Warning("GiftView: the token template has no SingleReward");
            if (made != nullptr) made->Destroy();
            continue;
        }
        const Reward& reward = rewards[static_cast<size_t>(i)];
        // The place comes from i and the full count, so a token skipped above leaves a gap and
        // does not shift the others. Without a map view the token gets a null animation
        // configuration.
        token->SetItemDetails(reward, FanPosition(i, count, itemRadius),
                              map != nullptr ? &map->GetAnimationObjectConfig(reward.rewardType) : nullptr);
        singleRewards_.emplace_back(token);
    }
}

// Plans the whole opening as one chain of steps and starts it at the end. With the default delay
// and three tokens it lasts 2.5 + 0.18 + 3 * 0.2 = 3.28 seconds.
void GiftView::OnViewShowDone() {
    BaseView::OnViewShowDone();
    GameObject* box = boxTransform.Get();
    GameObject* lid = boxLid.Get();
    // The box rocks harder and harder until it bursts open.
    auto shake = [box, this](float t) {
        if (box == nullptr) return;
        // The swing grows from 3 at the start to 10 at the end. t * openDelay is the elapsed time
        // in seconds, so the sine makes three full rocks per second, 7.5 over the default delay.
        const float swing = 3.0f + 7.0f * t;
        box->transform.localRotation =
            swing * static_cast<float>(std::sin(t * openDelay * 2.0 * std::numbers::pi * 3.0));
    };
    auto liftLid = [lid](float t) {
        if (lid == nullptr) return;
        lid->transform.localPosition = {60.0f * t, 140.0f * t};
        lid->transform.localRotation = -28.0f * t;
        if (t >= 1.0f) lid->SetActive(false);
    };
    Sequence plan;
    plan.Tween(openDelay, RoutineClock::Real, shake).Call([this, box] {
        // Sets the box upright, since a delay such as 2.6 seconds ends partway through a rock.
        if (box != nullptr) box->transform.localRotation = 0.0f;
        PlaySound(giftBoxOpenSFX);
    });
    // The lid drifts to (60, 140) while turning to -28 and is switched off on arrival; ResetBox
    // puts it back for the next showing.
    plan.Tween(0.18, RoutineClock::Real, Ease::OutQuad, liftLid);
    for (const Handle<SingleReward>& token : singleRewards_) {
        auto punch = [this, box](float t) {
            // The default curve rises from 1 to 1.12 halfway and returns to 1, so the box is back
            // at its normal size before the next token.
            const float scale = punchAnimationCurve.Evaluate(t);
            if (box != nullptr) box->transform.localScale = {scale, scale};
        };
        // The call starts the token's own animation, and the punch that follows spaces the tokens
        // 0.2 seconds apart.
        plan.Call([token] {
                if (SingleReward* live = token.Get()) live->PlayShowAnimation();
            })
            .Tween(PunchSeconds, RoutineClock::Real, punch);
    }
    // Runs after the last punch, or straight after the lid when there are no tokens. Only from
    // here on does a tap count.
    plan.Call([this] {
        opening_ = {};
        levelscreens::SetActive(tapToContinueObject, true);
        inProgress_ = false;
        RefreshMapGiftBar();
    });
    opening_ = plan.Start(*this);
}

void GiftView::OnTap() {
    if (inProgress_ || !IsActive() || HideCalled()) return;
    // Locked again at once, so a second tap cannot launch the same tokens twice.
    inProgress_ = true;
    levelscreens::SetActive(tapToContinueObject, false);
    // The screen stays until the last token has reached its counter.
    auto finish = [self = Handle<GiftView>(this)] {
        GiftView* live = self.Get();
        if (live == nullptr) return;
        live->opening_ = live->After(PlacementInterval, RoutineClock::Real, [live] {
            live->opening_ = {};
            live->inProgress_ = false;
            live->HideView();
        });
    };
    // With no tokens there is no last one to call finish, and the screen would stay open.
    if (singleRewards_.empty()) return finish();
    Sequence plan;
    for (size_t i = 0; i < singleRewards_.size(); ++i) {
        // The waits separate the launches, not the landings: three tokens start at 0, 0.25 and 0.5
        // seconds, whether or not the earlier ones have arrived.
        if (i > 0) plan.Wait(PlacementInterval, RoutineClock::Real);
        const bool last = i + 1 == singleRewards_.size();
        plan.Call([token = singleRewards_[i], last, finish] {
            SingleReward* live = token.Get();
            if (live != nullptr) {
                // Only the last token carries finish; the others get an empty function.
                live->PlayPlacementAnimation(last ? std::function<void()>(finish) : std::function<void()>());
            } else if (last) {
                // The last token's object is gone, so finish is called directly and the screen
                // still closes.
                finish();
            }
        });
    }
    opening_ = plan.Start(*this);
}

void GiftView::RefreshMapGiftBar() {
    const GameplayUiManager* registry = Require<GameplayUiManager>();
    if (MapView* map = registry != nullptr ? registry->GetView<MapView>() : nullptr) map->SetGiftBoxProgression();
}

}  // namespace bellhop
