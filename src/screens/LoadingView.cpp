#include "screens/LoadingView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/TimedActionRunner.h"
#include "economy/DataManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GlobalUIManager.h"

namespace bellhop {

void LoadingView::DeclareFields(Fields<LoadingView>& fields) {
    fields.Base<BaseView>()
        .Path("fill", &LoadingView::fillRect_)
        .Path("percentText", &LoadingView::percentText_)
        .Path("normalPicture", &LoadingView::normalPicture_)
        .Path("festivePicture", &LoadingView::festivePicture_);
}

void LoadingView::Awake() {
    BaseView::Awake();
    Bind();
}

void LoadingView::Bind() {
    if (bound_) return;
    bound_ = true;
    if (RectTransform* rect = fillRect_.Get()) {
        // An empty bar is a dot as wide as it is tall; a full one is the authored width.
        fullWidth_ = rect->sizeDelta.x;
        emptyWidth_ = std::min(rect->sizeDelta.y, fullWidth_);
    }
}

void LoadingView::ShowView(std::function<void()> action) {
    Bind();
    SetFill(0.0f);
    const bool festive = DataManager::IsChristmasEnable() && festivePicture_;
    if (GameObject* normal = normalPicture_.Get()) normal->SetActive(!festive);
    if (GameObject* picture = festivePicture_.Get()) picture->SetActive(festive);
    BaseView::ShowView(std::move(action));
}

void LoadingView::SetFill(float amount) {
    Bind();
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (RectTransform* rect = fillRect_.Get()) {
        rect->sizeDelta.x = emptyWidth_ + (fullWidth_ - emptyWidth_) * fill_;
        rect->Owner()->SetActive(fill_ > 0.0f);
    }
    if (Text* text = percentText_.Get()) {
        text->text = "Loading " + std::to_string(static_cast<int>(std::floor(fill_ * 100.0f))) + "%";
    }
}

void LoadingView::ShowWithFakeLoading(std::function<void()> onLoadingComplete) {
    // The sequence runs beside the screen, not on it: a screen still fading
    // out from the last load must not take the action with it. Its registry
    // survives scene changes like the screen does, so a load cut short by a
    // new scene still hides the screen.
    GameObject* parent = Owner()->Parent();
    Component* host = parent != nullptr ? parent->GetComponentInParent<GlobalUIManager>() : nullptr;
    if (host == nullptr || !host->IsActiveAndEnabled()) host = TimedActionRunner::In(GetWorld());
    if (host == nullptr) {
        if (onLoadingComplete) onLoadingComplete();
        return;
    }
    host->StartRoutine(FakeLoading(host->GetWorld(), Handle<LoadingView>(this), std::move(onLoadingComplete)));
}

Routine LoadingView::FakeLoading(World& world, Handle<LoadingView> view, std::function<void()> onLoadingComplete) {
    // A frame loop rather than Until: it must not wait a frame when the view can show at once.
    while (view && view->IsAnimationInProgress() && !view->CanShow()) co_await NextFrame();
    if (view) view->ShowView();
    // Kept a frame loop: the fill adds float steps and is full a frame before a 0.5 s tween would
    // end (30 frames, not 31, at 60 fps), and the level starts on that frame.
    float fill = 0.0f;
    while (fill < 1.0f) {
        co_await NextFrame();
        const double step = world.Time().unscaledDeltaTime;
        fill = std::min(1.0f, fill + FakeFillPerSecond * static_cast<float>(step));
        if (view) view->SetFill(fill);
    }
    if (onLoadingComplete) onLoadingComplete();
    co_await Seconds(HideDelaySeconds);
    if (view) view->HideView();
}

}  // namespace bellhop
