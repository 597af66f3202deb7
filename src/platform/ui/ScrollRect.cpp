/*
 * Turns pointer drags into movement of the content's anchoredPosition and lets that movement coast
 * after release. While dragging, OnDrag moves the content at once and adds the distance to
 * dragMoved_; LateUpdate turns that sum into velocity_, and after OnEndDrag it spends velocity_
 * frame by frame. Both routes go through MoveContent, which ends in KeepInside, so bounds are
 * enforced after every step. Without a content object or either RectTransform, nothing is clamped.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {
// The result is above zero even without a canvas or with a zero scale, because OnDrag divides by
// it.
float ScreenToCanvasScale(const GameObject& object) {
    auto* canvas = object.GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}
}  // namespace

GameObject* ScrollRect::Content() const { return content_.Get(); }

void ScrollRect::SetContent(GameObject* content) { content_.Reset(content); }

// Measures how far the view's lower left corner lies into the overhang. With a view 100 high at y
// 0 and content 300 high at y -200, (0 + 200) / 200 gives 1, the top. An axis that has no overhang
// reports its resting end.
Vec2 ScrollRect::NormalizedPosition() const {
    GameObject* content = content_.Get();
    auto* view = Owner()->GetComponent<RectTransform>();
    auto* rows = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!view || !rows) return {0.0f, 1.0f};
    Rect v = view->CanvasRect(), c = rows->CanvasRect();
    float rangeX = c.width - v.width, rangeY = c.height - v.height;
    return {rangeX > 0.0f ? std::clamp((v.x - c.x) / rangeX, 0.0f, 1.0f) : 0.0f,
            rangeY > 0.0f ? std::clamp((v.y - c.y) / rangeY, 0.0f, 1.0f) : 1.0f};
}

// Inverts NormalizedPosition: finds where the content's corner must lie and shifts by the
// difference. Axes that are switched off or fit the view keep a zero delta, and leftover motion is
// dropped so it can't carry the content away again.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    GameObject* content = content_.Get();
    auto* view = Owner()->GetComponent<RectTransform>();
    auto* rows = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!view || !rows) return;
    Rect v = view->CanvasRect(), c = rows->CanvasRect();
    Vec2 delta;
    if (horizontal && c.width > v.width)
        delta.x = (v.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width - v.width)) - c.x;
    if (vertical && c.height > v.height) {
        delta.y = (v.y - std::clamp(position.y, 0.0f, 1.0f) * (c.height - v.height)) - c.y;
    }
    rows->anchoredPosition += delta;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    dragMoved_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    // Screen y grows downwards, canvas y upwards.
    float scale = ScreenToCanvasScale(*Owner());
    Vec2 delta{data.delta.x / scale, -data.delta.y / scale};
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    MoveContent(delta);
    // Several drag events may arrive in one frame, so distances add up until LateUpdate takes
    // them.
    dragMoved_ += delta;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    GameObject* content = content_.Get();
    auto* rows = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!rows) return;
    rows->anchoredPosition += canvasDelta;
    KeepInside();
}

void ScrollRect::KeepInside() {
    GameObject* content = content_.Get();
    auto* view = Owner()->GetComponent<RectTransform>();
    auto* rows = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!view || !rows) return;
    Rect v = view->CanvasRect(), c = rows->CanvasRect();
    Vec2 fix;
    // Short content sits at the top left; long content may not leave a gap at either end.
    if (c.width <= v.width || c.x > v.x) {
        fix.x = v.x - c.x;
    } else if (c.x + c.width < v.x + v.width) {
        fix.x = v.x + v.width - (c.x + c.width);
    }
    float top = c.y + c.height, viewTop = v.y + v.height;
    // Vertical bounds are tested from the top because short content hangs there. With a view top
    // of 100 and a content top of 80, the fix is +20.
    if (c.height <= v.height || top < viewTop) {
        fix.y = viewTop - top;
    } else if (c.y > v.y) {
        fix.y = v.y - c.y;
    }
    if (!horizontal) fix.x = 0.0f;
    if (!vertical) fix.y = 0.0f;
    // Motion stops on the axis that hit its bound; the other axis keeps coasting.
    if (fix.x != 0.0f) velocity_.x = 0.0f;
    if (fix.y != 0.0f) velocity_.y = 0.0f;
    rows->anchoredPosition += fix;
}

void ScrollRect::LateUpdate() {
    double dt = GetWorld().Time().unscaledDeltaTime;  // screens scroll while the game is paused
    if (dt <= 0.0) return;
    if (dragging_) {
        // Smooth the release speed over the last frames of the drag.
        Vec2 current = dragMoved_ / static_cast<float>(dt);
        // Averages old and new speed: from rest, two frames at 400 give 200, then 300. A pause
        // before release halves it each frame.
        velocity_ = Vec2::Lerp(velocity_, current, 0.5f);
        dragMoved_ = {};
        return;
    }
    if (!inertia || velocity_.SqrLength() < 1.0f) {
        velocity_ = {};
        return;
    }
    // Raising the rate to dt makes the decay independent of frame rate: two half-second frames
    // multiply to the same factor as one full second.
    velocity_ *= static_cast<float>(std::pow(decelerationRate, dt));
    MoveContent(velocity_ * static_cast<float>(dt));
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::DeclareFields(Fields<ScrollRect>& fields) {
    fields.Base<Component>()
        .Value("horizontal", &ScrollRect::horizontal)
        .Value("vertical", &ScrollRect::vertical)
        .Value("inertia", &ScrollRect::inertia)
        .Value("decelerationRate", &ScrollRect::decelerationRate)
        .Describe("share of the speed left after one second")
        .Ref("content", &ScrollRect::content_);
}

}  // namespace bellhop
