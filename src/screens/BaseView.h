#pragma once
// Base of every screen and popup. A view is shown and hidden through one
// protocol: optional show and hide animation (its viewAnimation), sounds, a
// queue for popups that must not overlap (manageQueue), the back key
// (isBackAllowed) and sub-views. While any view animates in or out, the
// whole interface ignores the pointer.
//
// Authored fields (on every view component):
//   manageQueue, isBackAllowed, hasSubview (bools),
//   subViews: paths of SubView objects below the view,
//   viewAnimation: path of the object carrying its BaseUiAnimation ("." = the view;
//                  when left out, the view's own animation if it has one; null = none),
//   showSFX, hideSFX: sound event names (every view opens with the same whoosh unless it says otherwise).
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ActionSystem.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseUiAnimation;
class SubView;
class World;
struct ViewState;

class BaseView : public Component {
public:
    struct QueueViewConfig {
        Handle<BaseView> view;
        std::function<void()> action;
    };

    bool manageQueue = false;
    bool isBackAllowed = false;
    bool hasSubview = false;
    std::vector<Handle<SubView>> subViews;
    std::string showSFX = "ScreenOpen";
    std::string hideSFX;

    // Called by the registry: an active view counts as shown, an inactive one as hidden.
    virtual void Init();
    // `action` runs just before the view becomes visible (or, for a queued view, just after).
    virtual void ShowView(std::function<void()> action = {});
    virtual void HideView();
    // A tap outside the panel or the back key; hides unless a view says otherwise.
    virtual void OnBackgroundClick();
    // What the back key does when this view takes it: the background tap unless a view says otherwise.
    virtual void OnBackKey() { OnBackgroundClick(); }

    bool IsBackAllowed() const { return isBackAllowed; }
    bool CanShow() const { return canShow; }
    bool CanHide() const { return canHide; }
    bool IsAnimationInProgress() const { return isAnimationInProgress; }
    // True when the view cannot be shown (or hidden) now.
    bool ShowCalled() const { return !canShow || isAnimationInProgress; }
    bool HideCalled() const { return !canHide || isAnimationInProgress; }
    // The view's object is active.
    bool IsActive() const;
    std::type_index Type() const { return std::type_index(typeid(*this)); }

    BaseUiAnimation* ViewAnimation() const { return viewAnimation_.Get(); }
    void SetViewAnimation(BaseUiAnimation* animation);

    // Sub-views by type: nothing happens for a type that is not mapped.
    template <typename T>
    T* GetView() const {
        auto it = mapViews_.find(std::type_index(typeid(T)));
        return it != mapViews_.end() ? dynamic_cast<T*>(it->second.Get()) : nullptr;
    }
    template <typename T>
    void ShowSubView() {
        ShowSubView(std::type_index(typeid(T)));
    }
    template <typename T>
    void HideSubView() {
        HideSubView(std::type_index(typeid(T)));
    }
    void ShowSubView(std::type_index type);
    void HideSubView(std::type_index type);
    void HideAllSubView();

    // Shared by all views of a world (its ViewState).
    static ViewState& State(World& world);
    static bool IsViewInQueue(World& world);
    static bool IsViewOpen(World& world, std::type_index type);
    template <typename T>
    static bool IsViewOpen(World& world) {
        return IsViewOpen(world, std::type_index(typeid(T)));
    }
    // Some open view's type is not in `ignore`.
    static bool IsOtherViewOpen(World& world, const std::vector<std::type_index>& ignore);
    // Types of the views shown through ShowView and not yet hidden, oldest first.
    static std::vector<std::type_index> OpenedViews(World& world);
    // The live view behind the most recent opening of `type`, if any.
    static BaseView* OpenedView(World& world, std::type_index type);
    // The popup queue's views, the one on screen first.
    static std::vector<BaseView*> QueuedViews(World& world);
    static std::vector<BaseView*> ViewsInProgress(World& world);

    static void DeclareFields(Fields<BaseView>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override;
    void OnDestroy() override;

    virtual void OnViewShowDone() {}
    virtual void OnViewHideDone() {}
    // Nothing when the event is empty or the scene has no sound.
    void PlaySound(const std::string& eventName) const;

    bool canShow = true;
    bool canHide = false;
    bool isAnimationInProgress = false;

private:
    ViewState& Views() const;
    void OnShowComplete();
    void OnHideComplete();
    void ShowPendingView();
    void ShowForPendinView();
    // Activate, record as open and animate in (or complete at once).
    void Reveal();
    void BeginAnimating();
    void EndAnimating();

    Handle<BaseUiAnimation> viewAnimation_;
    bool loaded_ = false;  // built from a file: viewAnimation_ is as authored
    std::map<std::type_index, Handle<SubView>> mapViews_;
};

// The views of one world (World::WorldLocal), shared by the screens of every
// scene: what is open, queued and animating, and the show and hide events.
struct ViewState {
    struct OpenedEntry {
        std::type_index type;
        Handle<BaseView> view;
    };

    // Raised with the view's type.
    ActionSystem<std::type_index> onViewShowEvent;
    ActionSystem<std::type_index> onViewHideEvent;

    std::vector<BaseView::QueueViewConfig> queue;
    std::vector<Handle<BaseView>> inProgress;
    std::vector<OpenedEntry> opened;

    // Drops the entries of views that are gone without their teardown (a
    // hidden view never woke up), so they cannot hold the queue or the input.
    void Prune();
};

}  // namespace bellhop
