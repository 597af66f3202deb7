/*
 * Plays one pulse per enabling, then hands the object back to the pool. OnEnable rewinds the
 * clock, Update advances it, and both go through Apply, which derives size and tint from the clock
 * alone. Awake has to record the authored scale first, since Apply overwrites the transform.
 */
#include "presentation/GreenIndicator.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

void GreenIndicator::Awake() {
    // Kept from the first wake: a reused ring comes back at whatever size it ended.
    authoredScale_ = Owner()->transform.localScale;
    if (!sprite) sprite.Reset(Owner()->GetComponent<SpriteRenderer>());
}

void GreenIndicator::OnEnable() {
    targetScale = authoredScale_;
    fromScale = {0.0f, 0.0f};
    time = 0.0f;
    // Applied at once, so a reused ring does not keep its last size and tint until the first
    // Update.
    Apply();
}

void GreenIndicator::Update() {
    // The clock counts pulses, not seconds: at the default speed of 1.5 it passes 1 after about
    // 0.67 seconds of deltaTime.
    time += speed * static_cast<float>(GetWorld().Time().deltaTime);
    Apply();
    if (time > 1.0f) ObjectPool::Recycle(Owner());
}

void GreenIndicator::Apply() {
    const float grow = std::clamp(animationCurve.Evaluate(time), 0.0f, 1.0f);
    Owner()->transform.localScale = fromScale + (targetScale - fromScale) * grow;
    if (SpriteRenderer* ring = sprite.Get()) {
        const float fade = std::clamp(colorAnimationCurve.Evaluate(time), 0.0f, 1.0f);
        ring->color = {fromColor.r + (toColor.r - fromColor.r) * fade, fromColor.g + (toColor.g - fromColor.g) * fade,
                       fromColor.b + (toColor.b - fromColor.b) * fade, fromColor.a + (toColor.a - fromColor.a) * fade};
    }
}

void GreenIndicator::DeclareFields(Fields<GreenIndicator>& fields) {
    fields.Base<Component>()
        .Value("speed", &GreenIndicator::speed)
        .Ref("sprite", &GreenIndicator::sprite)
        .Value("fromColor", &GreenIndicator::fromColor)
        .Value("toColor", &GreenIndicator::toColor)
        .Value("animationCurve", &GreenIndicator::animationCurve)
        .Value("colorAnimationCurve", &GreenIndicator::colorAnimationCurve);
}

}  // namespace bellhop
