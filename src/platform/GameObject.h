#pragma once
// A scene object: name, active flag, parent and children, a 2D transform and
// an ordered list of components. Objects are owned by the world; everything
// else observes them through Handle<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class World;
namespace detail {
class TemplateBuilder;
}

struct Transform {
    Vec2 localPosition;
    float localRotation = 0.0f;  // degrees, counter-clockwise
    Vec2 localScale{1.0f, 1.0f};

    Affine2 LocalMatrix() const { return Affine2::TRS(localPosition, localRotation, localScale); }
};

class GameObject : public Trackable {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *world_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flags: the object's own, and whether it and every ancestor are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    // Re-parents (nullptr for the scene root). With worldPositionStays the
    // world placement is kept, otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    const std::vector<GameObject*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Descendant by a "Child/Grandchild" path of names; absent if any step is missing.
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    // Transform.
    Transform transform;
    Affine2 LocalToWorldMatrix() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    float WorldRotation() const;
    Vec2 LossyScale() const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), std::string());
        return raw;
    }
    Component* AddComponentByName(const std::string& typeName);  // through the registry
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->destroyQueued_) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (component->destroyQueued_) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parent_) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lifetime.
    void Destroy();  // deferred to the end of the frame
    bool IsDestroyQueued() const { return destroyQueued_; }
    void MarkDontDestroyOnLoad();
    bool SurvivesSceneChange() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Component;
    friend class detail::TemplateBuilder;
    void Attach(std::unique_ptr<Component> component, std::string typeName);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (GameObject* child : children_) child->CollectInChildren<T>(found, includeInactive);
    }
    void DetachFromParent();

    World* world_;
    uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    bool loading_ = false;  // built but its creation hooks have not run yet
    bool dying_ = false;    // hooks done, freed at the end of the flush
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Short forms matching how the game talks about object lifetime.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace bellhop
