#pragma once
// View registries: a scene singleton that maps each of its views by type.
// GameplayUiManager holds the screens of a hotel scene, GlobalUIManager the
// ones every scene shares.
//
// Authored fields:
//   views: paths of the view objects below the registry's object, in order; when left
//          out, every view below it (hidden ones included) in tree order.
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Manager.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

// The registry's work, shared by the two kinds.
class ViewRegistry {
public:
    std::vector<Handle<BaseView>> views;
    std::map<std::type_index, Handle<BaseView>> mapViews;

    // The authored views, in order; absent: every view below the registry's object.
    std::optional<std::vector<Handle<BaseView>>> authoredViews;

    // Finds the views, then Init()s each in order and maps it by type; a later
    // view of a type already mapped is left out.
    void MapViews(const Component& owner);

    BaseView* GetView(std::type_index type) const;
    void ShowView(std::type_index type) const;
    void HideView(std::type_index type) const;
};

template <typename T>
class UIManager : public Manager<T> {
public:
    template <typename V>
    V* GetView() const {
        return dynamic_cast<V*>(GetView(std::type_index(typeid(V))));
    }
    BaseView* GetView(std::type_index type) const { return registry_.GetView(type); }
    template <typename V>
    void ShowView() const {
        ShowView(std::type_index(typeid(V)));
    }
    void ShowView(std::type_index type) const { registry_.ShowView(type); }
    template <typename V>
    void HideView() const {
        HideView(std::type_index(typeid(V)));
    }
    void HideView(std::type_index type) const { registry_.HideView(type); }

    const std::vector<Handle<BaseView>>& Views() const { return registry_.views; }

    static void DeclareFields(Fields<UIManager>& fields) {
        fields.template Base<Component>().Path(
            "views", [](UIManager & manager) -> auto& { return manager.registry_.authoredViews; });
    }

protected:
    void Awake() override {
        Manager<T>::Awake();
        if (!this->IsRegistered()) return;
        registry_.MapViews(*this);
    }

private:
    ViewRegistry registry_;
};

}  // namespace bellhop
