/*
 * Collects a registry's views, from the authored list or by walking the object tree parent first,
 * then initialises them and serves lookups by type. Showing or hiding a type that is not mapped
 * does nothing.
 */
#include "screens/UIManager.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

namespace bellhop {
namespace {

void CollectViews(GameObject* object, std::vector<Handle<BaseView>>& out) {
    for (BaseView* view : object->GetComponents<BaseView>()) out.emplace_back(view);
    for (GameObject* child : object->Children()) CollectViews(child, out);
}

}  // namespace

void ViewRegistry::MapViews(const Component& owner) {
    views.clear();
    mapViews.clear();
    // An authored but empty list still counts as authored: it maps nothing and does not fall back
    // to the tree walk.
    if (authoredViews) {
        for (const Handle<BaseView>& view : *authoredViews) {
            if (view) views.push_back(view);
        }
    } else if (owner.Owner() != nullptr) {
        CollectViews(owner.Owner(), views);
    }
    for (const Handle<BaseView>& handle : views) {
        BaseView* view = handle.Get();
        if (view == nullptr) continue;
        view->Init();
        // The first view of a type keeps the slot; a later one has still been initialised and
        // stays in views.
        mapViews.try_emplace(view->Type(), handle);
    }
}

BaseView* ViewRegistry::GetView(std::type_index type) const {
    auto it = mapViews.find(type);
    return it != mapViews.end() ? it->second.Get() : nullptr;
}

void ViewRegistry::ShowView(std::type_index type) const {
    if (BaseView* view = GetView(type)) view->ShowView();
}

void ViewRegistry::HideView(std::type_index type) const {
    if (BaseView* view = GetView(type)) view->HideView();
}

}  // namespace bellhop
