/*
 * Moves views between hidden and shown, with canShow, canHide and isAnimationInProgress as the
 * guards. ShowView either leaves the view waiting in the popup queue or goes through Reveal to
 * OnShowComplete; HideView ends in OnHideComplete, which passes the queue on to the next popup.
 * The views of a world share one ViewState, and the pointer comes back only when its inProgress
 * list is empty, so BeginAnimating must be followed by EndAnimating or by the view's destruction.
 * Handles to the view are tested again after callbacks, since those may destroy it.
 */
#include "screens/BaseView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EventSystemHelper.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "screens/BaseUiAnimation.h"
#include "screens/SubView.h"

namespace bellhop {

void ViewState::Prune() {
    std::erase_if(queue, [](const BaseView::QueueViewConfig& entry) { return !entry.view; });
    std::erase_if(inProgress, [](const Handle<BaseView>& view) { return !view; });
    std::erase_if(opened, [](const OpenedEntry& entry) { return !entry.view; });
}

ViewState& BaseView::State(World& world) { return world.WorldLocal<ViewState>(); }

ViewState& BaseView::Views() const { return State(GetWorld()); }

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
            // Keyed by the sub-view's dynamic type. When two share a type the first one listed
            // keeps the slot, and the other is reached only through subViews.
            if (SubView* live = sub.Get()) mapViews_.try_emplace(std::type_index(typeid(*live)), sub);
        }
    }
}

// A view destroyed in mid-animation never reaches EndAnimating, so its hold on the pointer is
// released here. A view that was not animating leaves the pointer as it is.
void BaseView::OnDestroy() {
    std::erase_if(Views().queue, [this](const QueueViewConfig& entry) { return entry.view.Get() == this; });
    std::erase_if(Views().opened, [this](const ViewState::OpenedEntry& entry) { return entry.view.Get() == this; });
    auto& progress = Views().inProgress;
    const size_t before = progress.size();
    std::erase_if(progress, [this](const Handle<BaseView>& view) { return view.Get() == this; });
    if (before != progress.size()) {
        Views().Prune();
        if (progress.empty()) EventSystemHelper::SetInteractable(GetWorld(), true);
    }
}

void BaseView::SetViewAnimation(BaseUiAnimation* animation) { viewAnimation_.Reset(animation); }

bool BaseView::IsActive() const { return Owner() != nullptr && Owner()->ActiveSelf(); }

void BaseView::Init() {
    canHide = IsActive();
    canShow = !canHide;
}

void BaseView::ShowView(std::function<void()> action) {
    Views().Prune();
    if (manageQueue) {
        auto& queue = Views().queue;
        // Asking again for a popup that is already waiting or on screen would
        // bring it back a second time after it closes.
        const bool queued = std::any_of(queue.begin(), queue.end(),
                                        [this](const QueueViewConfig& entry) { return entry.view.Get() == this; });
        if (queued) return;
        // With A on screen, a request for B makes the queue A, B and returns; B is revealed when A
        // finishes hiding. The front entry stays in the queue while its popup is on screen, which
        // is what makes later ones wait.
        queue.push_back({Handle<BaseView>(this), action});
        if (queue.size() > 1) return;  // waits for the popup before it to close
    }
    if (!canShow || isAnimationInProgress) return;
    Handle<BaseView> self(this);
    Views().onViewShowEvent.Invoke(Type());
    // A listener of the show event may have destroyed this view; the same test follows the action
    // below.
    if (!self) return;
    BeginAnimating();
    if (action) action();
    if (!self) return;
    PlaySound(showSFX);
    Reveal();
}

void BaseView::Reveal() {
    Owner()->SetActive(true);
    // Recorded before the animation starts, so the view counts as open while it is still coming
    // in.
    Views().opened.push_back({Type(), Handle<BaseView>(this)});
    if (BaseUiAnimation* animation = viewAnimation_.Get()) {
        isAnimationInProgress = true;
        Handle<BaseView> self(this);
        // The animation may end after the view is gone, so it holds a handle rather than a bare
        // pointer.
        animation->ShowAnimation([self] {
            if (BaseView* live = self.Get()) live->OnShowComplete();
        });
    } else {
        OnShowComplete();
    }
}

// The flags flip before the hook, so an override of OnViewShowDone already sees a view that can be
// hidden.
void BaseView::OnShowComplete() {
    isAnimationInProgress = false;
    canShow = false;
    canHide = true;
    OnViewShowDone();
    EndAnimating();
}

// The view leaves the opened list when the hide starts, so IsViewOpen can be false while it is
// still animating out.
void BaseView::HideView() {
    if (!canHide || isAnimationInProgress) return;
    BeginAnimating();
    auto& opened = Views().opened;
    const std::type_index type = Type();
    // The latest opening of this type goes.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (it->type == type) {
            // Converts the reverse iterator to the forward one for the same element. With opened
            // types A, B, A, hiding an A erases the last entry and leaves A, B. The match is by
            // type, not by instance.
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
    // Comes before EndAnimating, so a next popup that animates is already in inProgress when this
    // view leaves it and the pointer stays off between the two.
    ShowPendingView();
    if (!self) return;
    Views().onViewHideEvent.Invoke(Type());
    if (!self) return;
    EndAnimating();
}

void BaseView::ShowPendingView() {
    auto& queue = Views().queue;
    // Only the front view removes itself; a view outside the queue leaves the order untouched when
    // it hides.
    if (!queue.empty() && queue.front().view.Get() == this) queue.erase(queue.begin());
    Views().Prune();
    if (queue.empty()) return;
    // Copied, because revealing the view or running its action may change the queue and leave a
    // reference dangling.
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
    EventSystemHelper::SetInteractable(GetWorld(), false);
    auto& progress = Views().inProgress;
    // A view is listed at most once, so ViewsInProgress returns no repeats.
    if (std::find(progress.begin(), progress.end(), this) == progress.end()) progress.emplace_back(this);
}

void BaseView::EndAnimating() {
    auto& progress = Views().inProgress;
    std::erase_if(progress, [this](const Handle<BaseView>& view) { return view.Get() == this; });
    Views().Prune();
    // With two views animating, the first to finish leaves one entry and the pointer stays off;
    // the second empties the list and turns it on.
    if (progress.empty()) EventSystemHelper::SetInteractable(GetWorld(), true);
}

void BaseView::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

void BaseView::ShowSubView(std::type_index type) {
    auto it = mapViews_.find(type);
    // A mapped sub-view may have been destroyed since Awake, so the handle is tested as well as
    // the key.
    if (it != mapViews_.end() && it->second) it->second->Show();
}

void BaseView::HideSubView(std::type_index type) {
    auto it = mapViews_.find(type);
    if (it != mapViews_.end() && it->second) it->second->Hide();
}

// Walks the authored list rather than the map, so it also reaches sub-views that share a type and
// works without hasSubview.
void BaseView::HideAllSubView() {
    for (const Handle<SubView>& sub : subViews) {
        if (SubView* live = sub.Get()) live->Hide();
    }
}

bool BaseView::IsViewInQueue(World& world) {
    ViewState& state = State(world);
    state.Prune();
    // Also true when the only entry is the popup now on screen, not just when others wait.
    return !state.queue.empty();
}

bool BaseView::IsViewOpen(World& world, std::type_index type) {
    ViewState& state = State(world);
    state.Prune();
    const auto& opened = state.opened;
    return std::any_of(opened.begin(), opened.end(),
                       [type](const ViewState::OpenedEntry& entry) { return entry.type == type; });
}

bool BaseView::IsOtherViewOpen(World& world, const std::vector<std::type_index>& ignore) {
    ViewState& state = State(world);
    state.Prune();
    for (const ViewState::OpenedEntry& entry : state.opened) {
        // With types A and B open and only A ignored, B makes this true. An empty ignore list
        // makes any open view count.
        if (std::find(ignore.begin(), ignore.end(), entry.type) == ignore.end()) return true;
    }
    return false;
}

std::vector<std::type_index> BaseView::OpenedViews(World& world) {
    ViewState& state = State(world);
    state.Prune();
    std::vector<std::type_index> types;
    for (const ViewState::OpenedEntry& entry : state.opened) types.push_back(entry.type);
    return types;
}

BaseView* BaseView::OpenedView(World& world, std::type_index type) {
    ViewState& state = State(world);
    state.Prune();
    const auto& opened = state.opened;
    // Searched from the newest end, the same order in which HideView picks the entry to remove.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (it->type == type) return it->view.Get();
    }
    return nullptr;
}

// Pruning first keeps null pointers out of the result. The pointers do not own the views, so they
// should not be kept across frames.
std::vector<BaseView*> BaseView::QueuedViews(World& world) {
    ViewState& state = State(world);
    state.Prune();
    std::vector<BaseView*> views;
    for (const QueueViewConfig& entry : state.queue) views.push_back(entry.view.Get());
    return views;
}

std::vector<BaseView*> BaseView::ViewsInProgress(World& world) {
    ViewState& state = State(world);
    state.Prune();
    std::vector<BaseView*> views;
    for (const Handle<BaseView>& view : state.inProgress) views.push_back(view.Get());
    return views;
}

}  // namespace bellhop
