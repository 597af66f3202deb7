#include "screens/BaseView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EventSystemHelper.h"
#include "core/OptionalManagers.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/BaseUiAnimation.h"
#include "screens/SubView.h"

namespace bellhop {

std::vector<BaseView::QueueViewConfig>& BaseView::ViewList() {
    static std::vector<QueueViewConfig> list;
    return list;
}

std::vector<Handle<BaseView>>& BaseView::InProgressView() {
    static std::vector<Handle<BaseView>> list;
    return list;
}

std::vector<BaseView::OpenedEntry>& BaseView::OpenedViewList() {
    static std::vector<OpenedEntry> list;
    return list;
}

// Views of a world that is gone never ran their teardown (a hidden view
// never woke up); their entries must not hold the queue or the input.
void BaseView::Prune() {
    std::erase_if(ViewList(), [](const QueueViewConfig& entry) { return !entry.view; });
    std::erase_if(InProgressView(), [](const Handle<BaseView>& view) { return !view; });
    std::erase_if(OpenedViewList(), [](const OpenedEntry& entry) { return !entry.view; });
}

void BaseView::DeclareFields(Fields<BaseView>& fields) {
    fields.Base<Component>()
        .Value("manageQueue", &BaseView::manageQueue)
        .Describe("waits for the popup before it to close")
        .Value("isBackAllowed", &BaseView::isBackAllowed)
        .Describe("the back key closes it")
        .Value("hasSubview", &BaseView::hasSubview)
        .Path("subViews", &BaseView::subViews)
        .Describe("its sub-views, mapped by type when hasSubview")
        .Value("showSFX", &BaseView::showSFX)
        .Value("hideSFX", &BaseView::hideSFX)
        .PathOrSelf("viewAnimation", &BaseView::viewAnimation_)
        .Describe("the object whose BaseUiAnimation shows and hides it; null: none");
}

void BaseView::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { loaded_ = true; }

void BaseView::Awake() {
    // A view made in code animates with its own object's animation, if any.
    if (!viewAnimation_ && !loaded_) viewAnimation_.Reset(Owner()->GetComponent<BaseUiAnimation>());
    if (hasSubview) {
        for (const Handle<SubView>& sub : subViews) {
            if (SubView* live = sub.Get()) mapViews_.try_emplace(std::type_index(typeid(*live)), sub);
        }
    }
}

void BaseView::OnDestroy() {
    std::erase_if(ViewList(), [this](const QueueViewConfig& entry) { return entry.view.Get() == this; });
    std::erase_if(OpenedViewList(), [this](const OpenedEntry& entry) { return entry.view.Get() == this; });
    auto& progress = InProgressView();
    const size_t before = progress.size();
    std::erase_if(progress, [this](const Handle<BaseView>& view) { return view.Get() == this; });
    if (before != progress.size()) {
        Prune();
        if (progress.empty()) EventSystemHelper::SetInteractable(true);
    }
}

void BaseView::SetViewAnimation(BaseUiAnimation* animation) { viewAnimation_.Reset(animation); }

bool BaseView::IsActive() const { return Owner() != nullptr && Owner()->ActiveSelf(); }

void BaseView::Init() {
    canHide = IsActive();
    canShow = !canHide;
}

void BaseView::ShowView(std::function<void()> action) {
    Prune();
    if (manageQueue) {
        auto& queue = ViewList();
        // Asking again for a popup that is already waiting or on screen would
        // bring it back a second time after it closes.
        const bool queued = std::any_of(queue.begin(), queue.end(),
                                        [this](const QueueViewConfig& entry) { return entry.view.Get() == this; });
        if (queued) return;
        queue.push_back({Handle<BaseView>(this), action});
        if (queue.size() > 1) return;  // waits for the popup before it to close
    }
    if (!canShow || isAnimationInProgress) return;
    Handle<BaseView> self(this);
    OnViewShowEvent.Invoke(Type());
    if (!self) return;
    BeginAnimating();
    if (action) action();
    if (!self) return;
    PlaySound(showSFX);
    Reveal();
}

void BaseView::Reveal() {
    Owner()->SetActive(true);
    OpenedViewList().push_back({Type(), Handle<BaseView>(this)});
    if (BaseUiAnimation* animation = viewAnimation_.Get()) {
        isAnimationInProgress = true;
        Handle<BaseView> self(this);
        animation->ShowAnimation([self] {
            if (BaseView* live = self.Get()) live->OnShowComplete();
        });
    } else {
        OnShowComplete();
    }
}

void BaseView::OnShowComplete() {
    isAnimationInProgress = false;
    canShow = false;
    canHide = true;
    OnViewShowDone();
    EndAnimating();
}

void BaseView::HideView() {
    if (!canHide || isAnimationInProgress) return;
    BeginAnimating();
    auto& opened = OpenedViewList();
    const std::type_index type = Type();
    // The latest opening of this type goes.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (it->type == type) {
            opened.erase(std::next(it).base());
            break;
        }
    }
    PlaySound(hideSFX);
    if (BaseUiAnimation* animation = viewAnimation_.Get()) {
        isAnimationInProgress = true;
        Handle<BaseView> self(this);
        animation->HideAnimation([self] {
            if (BaseView* live = self.Get()) live->OnHideComplete();
        });
    } else {
        Owner()->SetActive(false);
        OnHideComplete();
    }
}

void BaseView::OnHideComplete() {
    canShow = true;
    canHide = false;
    isAnimationInProgress = false;
    Owner()->SetActive(false);
    Handle<BaseView> self(this);
    OnViewHideDone();
    ShowPendingView();
    if (!self) return;
    OnViewHideEvent.Invoke(Type());
    if (!self) return;
    EndAnimating();
}

void BaseView::ShowPendingView() {
    auto& queue = ViewList();
    if (!queue.empty() && queue.front().view.Get() == this) queue.erase(queue.begin());
    Prune();
    if (queue.empty()) return;
    QueueViewConfig next = queue.front();
    if (BaseView* view = next.view.Get()) view->ShowForPendinView();
    if (next.action) next.action();
}

void BaseView::ShowForPendinView() {
    if (!canShow || isAnimationInProgress) return;
    // Held like any other animating view, so its buttons wait for it to settle.
    BeginAnimating();
    Reveal();
}

void BaseView::OnBackgroundClick() { HideView(); }

void BaseView::BeginAnimating() {
    EventSystemHelper::SetInteractable(false);
    auto& progress = InProgressView();
    if (std::find(progress.begin(), progress.end(), this) == progress.end()) progress.emplace_back(this);
}

void BaseView::EndAnimating() {
    auto& progress = InProgressView();
    std::erase_if(progress, [this](const Handle<BaseView>& view) { return view.Get() == this; });
    Prune();
    if (progress.empty()) EventSystemHelper::SetInteractable(true);
}

void BaseView::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = Presence<ISoundManager>::Get()) sound->PlayOneShot(eventName);
}

void BaseView::ShowSubView(std::type_index type) {
    auto it = mapViews_.find(type);
    if (it != mapViews_.end() && it->second) it->second->Show();
}

void BaseView::HideSubView(std::type_index type) {
    auto it = mapViews_.find(type);
    if (it != mapViews_.end() && it->second) it->second->Hide();
}

void BaseView::HideAllSubView() {
    for (const Handle<SubView>& sub : subViews) {
        if (SubView* live = sub.Get()) live->Hide();
    }
}

bool BaseView::IsViewInQueue() {
    Prune();
    return !ViewList().empty();
}

bool BaseView::IsViewOpen(std::type_index type) {
    Prune();
    const auto& opened = OpenedViewList();
    return std::any_of(opened.begin(), opened.end(), [type](const OpenedEntry& entry) { return entry.type == type; });
}

bool BaseView::IsOtherViewOpen(const std::vector<std::type_index>& ignore) {
    Prune();
    for (const OpenedEntry& entry : OpenedViewList()) {
        if (std::find(ignore.begin(), ignore.end(), entry.type) == ignore.end()) return true;
    }
    return false;
}

std::vector<std::type_index> BaseView::OpenedViews() {
    Prune();
    std::vector<std::type_index> types;
    for (const OpenedEntry& entry : OpenedViewList()) types.push_back(entry.type);
    return types;
}

BaseView* BaseView::OpenedView(std::type_index type) {
    Prune();
    const auto& opened = OpenedViewList();
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (it->type == type) return it->view.Get();
    }
    return nullptr;
}

std::vector<BaseView*> BaseView::QueuedViews() {
    Prune();
    std::vector<BaseView*> views;
    for (const QueueViewConfig& entry : ViewList()) views.push_back(entry.view.Get());
    return views;
}

std::vector<BaseView*> BaseView::ViewsInProgress() {
    Prune();
    std::vector<BaseView*> views;
    for (const Handle<BaseView>& view : InProgressView()) views.push_back(view.Get());
    return views;
}

}  // namespace bellhop
