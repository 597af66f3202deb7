/*
 * Shows one explaining bubble at a time, driven by visible_, currentId_ and onHide_. ShowInfo
 * stores the new data, then calls Present directly or, when a bubble is up, as the continuation of
 * its fade-out. Taps elsewhere, other screens and the timer go through Hide, which clears the id
 * at once and fades afterwards. Both directions run in the Fade routine, and fade_ holds the
 * current one so that a new fade can stop it.
 */
#include "screens/InfoPopupView.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseView.h"

namespace bellhop {
namespace {

bool IsTop(InfoPopupOutPosition position) {
    return position == InfoPopupOutPosition::TOP_LEFT || position == InfoPopupOutPosition::TOP_MIDDLE ||
           position == InfoPopupOutPosition::TOP_RIGHT;
}

// How far the box sits beside the pointer for the LEFT and RIGHT kinds.
constexpr float kSideOffset = 30.0f;
// The pointer overlaps the box's outline so the two read as one shape; under
// the box the outline sits above the panel's drop shadow.
constexpr float kNoseOverlapAbove = 4.0f;
constexpr float kNoseOverlapBelow = 9.0f;

}  // namespace

void InfoPopupView::DeclareFields(Fields<InfoPopupView>& fields) {
    fields.Base<Component>()
        .Path("popOut", &InfoPopupView::popOut_)
        .Path("box", &InfoPopupView::box_)
        .Path("text", &InfoPopupView::text_)
        .Path("nose", &InfoPopupView::nose_)
        .Value("noseDownImage", &InfoPopupView::noseDownImage)
        .Value("animationTime", &InfoPopupView::animationTime)
        .Value("animationCurve", &InfoPopupView::animationCurve)
        .Value("adjustmentScale", &InfoPopupView::adjustmentScale)
        .Value("margin", &InfoPopupView::margin)
        .Value("showSeconds", &InfoPopupView::showSeconds)
        .Describe("real seconds the bubble stays up untouched");
}

void InfoPopupView::Awake() {
    registration_ = Services().Scoped<IInfoPopup>(*this);
    BaseView::State(GetWorld())
        .onViewShowEvent.RegisterEvent(Action<std::type_index>::Of(this, &InfoPopupView::OnAnyViewShown));
    Bind();
}

// The event belongs to the world's view state, not to this component, so the action has to be
// taken out here or it would still point at a destroyed popup.
void InfoPopupView::OnDestroy() {
    BaseView::State(GetWorld())
        .onViewShowEvent.DeRegisterEvent(Action<std::type_index>::Of(this, &InfoPopupView::OnAnyViewShown));
    registration_.Reset();
}

// Called from Awake and ShowInfo, whichever comes first. The nose's authored picture must be read
// before Layout can replace it with noseDownImage, hence the single pass.
void InfoPopupView::Bind() {
    if (bound_) return;
    bound_ = true;
    if (const Image* picture = nose_ ? nose_->Owner()->GetComponent<Image>() : nullptr) noseUpImage_ = picture->image;
    if (GameObject* popOut = popOut_.Get()) {
        CanvasGroup* group = popOut->GetComponent<CanvasGroup>();
        // The fades work on a CanvasGroup's alpha, so one is added when the bubble has none.
        group_.Reset(group != nullptr ? group : popOut->AddComponent<CanvasGroup>());
        visible_ = popOut->ActiveSelf();
    }
}

// Hide sets currentId_ back to NoneId at once, so a bubble that is already fading out is not
// hidden again by another tap.
void InfoPopupView::LateUpdate() {
    // The interface has answered this frame's release already: a tap that
    // opened or swapped the bubble set shownFrame_, any other tap closes it.
    if (!visible_ || currentId_ == NoneId || !GetWorld().GetInput().PointerUpThisFrame()) return;
    if (shownFrame_ == GetWorld().Time().frameCount) return;
    Hide();
}

void InfoPopupView::ShowInfo(const InfoData& info, std::function<void()> onHide) {
    Bind();
    shownFrame_ = GetWorld().Time().frameCount;
    // Hide has already cleared currentId_ during a fade-out, so tapping the same icon at that
    // moment opens its bubble again.
    if (info.id == currentId_) {
        // The same icon again: it closes its bubble.
        Hide();
        return;
    }
    // Another icon's bubble goes away now; its owner hears so at once.
    std::function<void()> previous = std::exchange(onHide_, std::move(onHide));
    // It was taken out of onHide_ beforehand, so a later Hide cannot run it a second time.
    if (previous) previous();
    data_ = info;
    currentId_ = info.id;
    if (!visible_) {
        Present();
    } else {
        Handle<InfoPopupView> self(this);
        // Present reads data_ only when the fade ends, so the latest tap wins: with A showing,
        // tapping B and then C restarts the fade and brings up C.
        FadeOut([self] {
            if (InfoPopupView* live = self.Get()) live->Present();
        });
    }
}

// The text goes into data_ even when the label is set directly, so an update during a swap is
// still there when Present writes the label.
void InfoPopupView::UpdateInfo(const std::string& text) {
    data_.textString = text;
    if (Text* label = text_.Get(); label != nullptr && visible_) label->text = text;
}

void InfoPopupView::Hide() {
    StopRoutine(autoHide_);
    autoHide_ = {};
    currentId_ = std::string(NoneId);
    // Emptying onHide_ here makes the action run once. It waits for the end of the fade, or runs
    // right away when no bubble is visible.
    std::function<void()> done = std::exchange(onHide_, nullptr);
    if (!visible_) {
        if (done) done();
        return;
    }
    FadeOut(std::move(done));
}

void InfoPopupView::OnAnyViewShown(std::type_index) {
    if (visible_) Hide();
}

void InfoPopupView::Present() {
    GameObject* popOut = popOut_.Get();
    if (popOut == nullptr) return;
    if (Text* label = text_.Get()) label->text = data_.textString;
    Layout();
    // Screens added to the canvas later must not cover the bubble.
    Owner()->SetAsLastSibling();
    StopRoutine(fade_);
    // Alpha drops to zero before the object becomes active, or the bubble could flash at its old
    // opacity.
    if (CanvasGroup* group = group_.Get()) group->alpha = 0.0f;
    popOut->SetActive(true);
    visible_ = true;
    fade_ = StartRoutine(Fade(0.0f, 1.0f, animationTime, false, nullptr));
    StopRoutine(autoHide_);
    // Counts from the start of the fade-in, so the default 4 seconds include its 0.25. The handle
    // is cleared before Hide, which would otherwise stop the very routine that is calling it.
    autoHide_ = After(showSeconds, RoutineClock::Real, [this] {
        autoHide_ = {};
        Hide();
    });
}

void InfoPopupView::FadeOut(std::function<void()> then) {
    StopRoutine(fade_);
    // Starting from the present alpha keeps a half-finished fade-in from jumping to full opacity
    // first.
    const float from = group_ ? group_->alpha : 1.0f;
    fade_ = StartRoutine(Fade(from, 0.0f, animationTime / 3.0f, true, std::move(then)));
}

Routine InfoPopupView::Fade(float from, float to, float seconds, bool deactivate, std::function<void()> then) {
    // The curve shapes the way there; the end is exactly `to`.
    auto fade = [this, from, to](float t) {
        CanvasGroup* group = group_.Get();
        if (group == nullptr) return;
        // The curve is clamped, so an overshoot cannot push alpha past either end. Fading from 0.6
        // to 0 with a curve value of 0.5 gives 0.3.
        group->alpha = t >= 1.0f ? to : from + (to - from) * std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f);
    };
    co_await Tween(seconds, RoutineClock::Real, fade);
    // Must come before the continuation: in a swap that is Present, which switches the bubble back
    // on.
    if (deactivate) {
        if (GameObject* popOut = popOut_.Get()) popOut->SetActive(false);
        visible_ = false;
    }
    // Cleared first because the continuation may start a new fade and store its handle here.
    fade_ = {};
    if (then) then();
}

void InfoPopupView::Layout() {
    GameObject* popOut = popOut_.Get();
    RectTransform* outRect = popOut != nullptr ? popOut->GetComponent<RectTransform>() : nullptr;
    if (outRect == nullptr) return;
    // At the default scale of 100, an adjustment of 0.5 moves the point by 50 canvas units.
    const Vec2 point = data_.itemPosition + data_.positionAdjustment * adjustmentScale;
    outRect->anchorMin = outRect->anchorMax = {0.0f, 0.0f};
    outRect->anchoredPosition = point;
    outRect->sizeDelta = {0.0f, 0.0f};

    const bool top = IsTop(data_.infoPopupOutPosition);
    float noseHeight = 0.0f;
    if (RectTransform* nose = nose_.Get()) {
        noseHeight = nose->sizeDelta.y;
        // The tip sits on the point: hanging below it for TOP_, standing above it for BOTTOM_.
        nose->anchorMin = nose->anchorMax = {0.5f, 0.5f};
        nose->anchoredPosition = {0.0f, 0.0f};
        Image* picture = nose->Owner()->GetComponent<Image>();
        if (picture != nullptr && !noseDownImage.empty()) {
            picture->image = top ? noseUpImage_ : noseDownImage;
            nose->pivot = {0.5f, top ? 1.0f : 0.0f};
            nose->Owner()->transform.localScale = {1.0f, 1.0f};
        } else {
            // Without a second picture the nose is flipped about its top edge, which is why the
            // pivot stays at 1 for both directions and the tip stays on the point.
            nose->pivot = {0.5f, 1.0f};
            nose->Owner()->transform.localScale = {1.0f, top ? 1.0f : -1.0f};
        }
    }
    RectTransform* box = box_.Get();
    if (box == nullptr) return;
    // Both sides must be positive for the requested size to count; otherwise the box keeps the
    // size it has.
    const Vec2 size = data_.sizeDelta.x > 0.0f && data_.sizeDelta.y > 0.0f ? data_.sizeDelta : box->sizeDelta;
    box->anchorMin = box->anchorMax = {0.5f, 0.5f};
    box->sizeDelta = size;
    float pivotX = 0.5f;
    float x = 0.0f;
    // LEFT kinds put the box's left edge 30 units left of the point and let it extend to the
    // right; RIGHT kinds mirror that.
    switch (data_.infoPopupOutPosition) {
        case InfoPopupOutPosition::TOP_LEFT:
        case InfoPopupOutPosition::BOTTOM_LEFT:
            pivotX = 0.0f;
            x = -kSideOffset;
            break;
        case InfoPopupOutPosition::TOP_RIGHT:
        case InfoPopupOutPosition::BOTTOM_RIGHT:
            pivotX = 1.0f;
            x = kSideOffset;
            break;
        default:
            break;
    }
    // Distance from the point to the near edge of the box. A nose 30 high gives 26 for the TOP_
    // kinds and 21 for the others.
    const float reach = noseHeight - (top ? kNoseOverlapAbove : kNoseOverlapBelow);
    box->pivot = {pivotX, top ? 1.0f : 0.0f};
    float y = top ? -reach : reach;

    // Keep the whole box on screen, sliding it sideways; the pointer stays on the icon.
    if (const Canvas* canvas = Owner()->GetComponentInParent<Canvas>()) {
        const Vec2 canvasSize = canvas->CanvasSize();
        const float left = point.x + x - pivotX * size.x;
        // On a canvas 1000 wide with margin 12, a centred box of 300 at point 950 has its left
        // edge at 800; the limit is 688, so it shifts by -112. The inner max keeps the clamp's
        // bounds in order when the box is too wide, which then starts at the left margin.
        const float shiftX = std::clamp(left, margin, std::max(margin, canvasSize.x - margin - size.x)) - left;
        x += shiftX;
    }
    box->anchoredPosition = {x, y};
}

}  // namespace bellhop
