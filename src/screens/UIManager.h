#pragma once
// View registries: a scene singleton that maps each of its views by type.
// GameplayUiManager holds the screens of a hotel scene, GlobalUIManager the
// ones every scene shares.
//
// Authored fields:
//   views: paths of the view objects below the registry's object, in order; when left
//          out, every view below it (hidden ones included) in tree order.
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Manager.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

// The registry's work, shared by the two kinds.
class ViewRegistry {
public:
    std::vector<Handle<BaseView>> views;
    std::map<std::type_index, Handle<BaseView>> mapViews;

    void ReadFields(const nlohmann::json& fields, const Component& owner);
    // Finds the views, then Init()s each in order and maps it by type; a later
    // view of a type already mapped is left out.
    void MapViews(const Component& owner);

    BaseView* GetView(std::type_index type) const;
    void ShowView(std::type_index type) const;
    void HideView(std::type_index type) const;

private:
    std::vector<std::string> viewPaths_;
    bool pathsAuthored_ = false;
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

    void Load(const nlohmann::json& fields, LoadContext& context) override {
        Component::Load(fields, context);
        registry_.ReadFields(fields, *this);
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
