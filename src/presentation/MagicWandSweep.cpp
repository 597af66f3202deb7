/*
 * Builds a fresh sequence of tweens each time the object is enabled: one strand swings the wand
 * and then shrinks it while the burst flies out, and one further strand per sparkle waits for the
 * star to pass. The waits come from sampling the same path the wand follows, then undoing the
 * swing's easing to turn a place into a time. Authored sizes are recorded once, before Rest scales
 * everything to zero, and the tweens multiply those records instead of reading the live
 * transforms.
 */
#include "presentation/MagicWandSweep.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "presentation/PartLookup.h"

namespace bellhop {
namespace {

constexpr float kPi = 3.14159265358979f;
// The wand grows to full size over this share of its swing.
constexpr float kPopShare = 0.15f;

// When an InOutQuad swing has covered `share` of its way: its inverse.
float SwingTimeAt(float share) {
    // Clamped so that neither root gets a negative number. The easing covers 2t² in its first half
    // and mirrors that in the second: a share of 0.18 gives sqrt(0.09) = 0.3, and 0.82 gives 1 -
    // 0.3 = 0.7.
    share = std::clamp(share, 0.0f, 1.0f);
    return share < 0.5f ? std::sqrt(share / 2.0f) : 1.0f - std::sqrt((1.0f - share) / 2.0f);
}

}  // namespace

// The bow 4p(1 - p) is 0 at both ends and 1 halfway, so arcHeight is the exact rise at the middle.
// With the defaults, progress 0.5 gives (0, -40 + 120) = (0, 80).
Vec2 MagicWandSweep::SweepPoint(float progress) const {
    const Vec2 straight = sweepFrom + (sweepTo - sweepFrom) * progress;
    return straight + Vec2{0.0f, arcHeight * 4.0f * progress * (1.0f - progress)};
}

Vec2 MagicWandSweep::TipPoint(float progress) const {
    const GameObject* star = tip.Get();
    if (star == nullptr) return SweepPoint(progress);
    // Uses the recorded full size, not the live scale: the sparkle waits are worked out just after
    // Rest, when the live scale is zero and the star would seem to sit at the wand's origin.
    const Vec2 reach{star->transform.localPosition.x * wandScale_.x, star->transform.localPosition.y * wandScale_.y};
    const float radians = (angleFrom + (angleTo - angleFrom) * progress) * kPi / 180.0f;
    // Scaled first, then turned, then moved, the order in which a parent's transform places its
    // child.
    const Vec2 turned{reach.x * std::cos(radians) - reach.y * std::sin(radians),
                      reach.x * std::sin(radians) + reach.y * std::cos(radians)};
    return SweepPoint(progress) + turned;
}

bool MagicWandSweep::IsSweeping() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(sweep_); }

// Returns the first of 65 samples at which the star has reached x, so the answer can be up to 1/64
// of the swing late. An x behind the start gives 0, and one that is not reached gives 1, the end
// of the swing.
float MagicWandSweep::PassingShare(float x) const {
    // Sampled: the star's path bends, so its x is not the swing's share.
    constexpr int kSteps = 64;
    // The direction is taken from the star's end points, so a sweep authored from right to left
    // works too.
    const bool rightwards = TipPoint(1.0f).x >= TipPoint(0.0f).x;
    for (int step = 0; step <= kSteps; ++step) {
        const float share = static_cast<float>(step) / kSteps;
        const float at = TipPoint(share).x;
        if (rightwards ? at >= x : at <= x) return share;
    }
    return 1.0f;
}

void MagicWandSweep::Awake() { FindDefaultParts(); }

void MagicWandSweep::FindDefaultParts() {
    // Runs from both Awake and OnEnable, but may record only once: after the first Rest the live
    // scales are zero, and a second pass would keep those as the authored sizes.
    if (partsFound_) return;
    const GameObject* root = Owner();
    if (!wand) wand.Reset(FindPart(root, "Wand"));
    if (!tip) tip.Reset(FindPart(root, "Tip"));
    if (sparkles.empty()) {
        if (const GameObject* group = FindPart(root, "Sparkles")) {
            for (GameObject* child : group->Children()) sparkles.emplace_back(child);
        }
    }
    // Has to follow the lookup of the tip, whose children are the default burst.
    if (burst.empty()) {
        if (const GameObject* star = tip.Get()) {
            for (GameObject* child : star->Children()) burst.emplace_back(child);
        }
    }
    // The authored sizes, kept before the first sweep shrinks everything to nothing.
    if (const GameObject* picture = wand.Get()) wandScale_ = picture->transform.localScale;
    sparkleScales_.clear();
    // One entry per handle, even for a missing object, because the tweens use the same index for
    // the handle and its recorded size. The burst lists below keep the same rule.
    for (const Handle<GameObject>& sparkle : sparkles) {
        sparkleScales_.push_back(sparkle ? sparkle->transform.localScale : Vec2{1.0f, 1.0f});
    }
    burstReach_.clear();
    burstScales_.clear();
    for (const Handle<GameObject>& ray : burst) {
        burstReach_.push_back(ray ? ray->transform.localPosition : Vec2{});
        burstScales_.push_back(ray ? ray->transform.localScale : Vec2{1.0f, 1.0f});
    }
    partsFound_ = true;
}

// Sets the opening pose at once, so nothing shows at its authored size before the tweens first
// run. Burst positions can wait, as the flourish writes them together with the scales.
void MagicWandSweep::Rest() {
    if (GameObject* picture = wand.Get()) {
        picture->transform.localPosition = SweepPoint(0.0f);
        picture->transform.localRotation = angleFrom;
        picture->transform.localScale = {0.0f, 0.0f};
    }
    for (const Handle<GameObject>& sparkle : sparkles) {
        if (GameObject* live = sparkle.Get()) live->transform.localScale = {0.0f, 0.0f};
    }
    for (const Handle<GameObject>& ray : burst) {
        if (GameObject* live = ray.Get()) live->transform.localScale = {0.0f, 0.0f};
    }
}

void MagicWandSweep::OnEnable() {
    FindDefaultParts();
    Rest();
    auto swing = [this](float t) {
        GameObject* picture = wand.Get();
        if (picture == nullptr) return;
        picture->transform.localPosition = SweepPoint(t);
        picture->transform.localRotation = angleFrom + (angleTo - angleFrom) * t;
        // Here t is the eased share of the way, not of the time: the wand is full size once it has
        // covered 15% of its path.
        picture->transform.localScale = wandScale_ * Eased(Ease::OutQuad, std::min(1.0f, t / kPopShare));
    };
    auto shrink = [this](float t) {
        if (GameObject* picture = wand.Get()) picture->transform.localScale = wandScale_ * (1.0f - t);
    };
    // Out of the star and fading, as the wand goes.
    auto flourish = [this](float t) {
        const float out = Eased(Ease::OutQuad, t);
        for (size_t i = 0; i < burst.size(); ++i) {
            GameObject* ray = burst[i].Get();
            if (ray == nullptr) continue;
            ray->transform.localPosition = burstReach_[i] * out;
            // Starts at about 0.71 of the authored size, peaks at t = 0.25 and is down to nothing
            // from t = 0.75, while the ray still moves outwards.
            ray->transform.localScale = burstScales_[i] * std::sin(kPi * std::min(1.0f, 0.25f + t));
        }
    };
    // The strands run side by side. With the default times the wand's takes 1.15 + 0.4 = 1.55
    // seconds and a sparkle's at most 1.15 + 0.6 = 1.75, within the 1.8 of MagicWandSeconds.
    std::vector<Sequence> parts;
    parts.push_back(Sequence()
                        .Tween(sweepSeconds, RoutineClock::Game, Ease::InOutQuad, swing)
                        .Parallel({Sequence().Tween(shrinkSeconds, RoutineClock::Game, Ease::InQuad, shrink),
                                   Sequence().Tween(shrinkSeconds, RoutineClock::Game, flourish)}));
    for (size_t i = 0; i < sparkles.size(); ++i) {
        const GameObject* sparkle = sparkles[i].Get();
        if (sparkle == nullptr) continue;
        // Captures the index and looks the handle up on each call, since the sparkle may be gone
        // by then. The sine takes it from nothing to full size at half time and back.
        auto twinkle = [this, i](float t) {
            GameObject* live = sparkles[i].Get();
            if (live == nullptr) return;
            live->transform.localScale = sparkleScales_[i] * std::sin(kPi * t);
            live->transform.localRotation = 90.0f * t;
        };
        // The sparkle's x becomes a share of the path, then a share of the time, then seconds.
        // With the default sweep and no tip, x = 0 gives share 0.5, time 0.5 and a wait of 0.575
        // seconds.
        parts.push_back(
            Sequence()
                .Wait(sweepSeconds * SwingTimeAt(PassingShare(sparkle->transform.localPosition.x)), RoutineClock::Game)
                .Tween(twinkleSeconds, RoutineClock::Game, twinkle));
    }
    // An earlier sweep must end first, or two sequences would write the same transforms.
    StopRoutine(sweep_);
    sweep_ = Sequence().Parallel(std::move(parts)).Start(*this);
}

void MagicWandSweep::DeclareFields(Fields<MagicWandSweep>& fields) {
    fields.Base<Component>()
        .Ref("wand", &MagicWandSweep::wand)
        .Ref("tip", &MagicWandSweep::tip)
        .Ref("sparkles", &MagicWandSweep::sparkles)
        .Ref("burst", &MagicWandSweep::burst)
        .Value("sweepFrom", &MagicWandSweep::sweepFrom)
        .Value("sweepTo", &MagicWandSweep::sweepTo)
        .Value("arcHeight", &MagicWandSweep::arcHeight)
        .Value("angleFrom", &MagicWandSweep::angleFrom)
        .Value("angleTo", &MagicWandSweep::angleTo)
        .Value("sweepSeconds", &MagicWandSweep::sweepSeconds)
        .Value("shrinkSeconds", &MagicWandSweep::shrinkSeconds)
        .Value("twinkleSeconds", &MagicWandSweep::twinkleSeconds);
}

}  // namespace bellhop
