/*
 * Keeps a tree of scene objects linked by raw parent and child pointers, and works out activity
 * and placement by walking up the parent chain on demand, with nothing cached. Changes that flip
 * an object's effective activity are reported to the world, as are new components and requests for
 * destruction. An object's parent_ and its place in the parent's children_ must change together,
 * since sibling order, path lookup and the upward walks all rely on the two agreeing.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// Ids start at 1 and share one counter across all worlds in the process.
uint64_t NextObjectId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), id_(NextObjectId()), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_) {
        if (!at->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Effective activity is compared before and after, because flipping the own flag under an
    // inactive ancestor changes nothing in effect and must notify nobody.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool isActive = ActiveInHierarchy();
    // The flag is already stored here; only the notifications are withheld while the object is
    // loading or queued for destruction.
    if (loading_ || destroyQueued_) return;
    if (wasActive && !isActive) world_->NotifyDeactivated(this);
    if (!wasActive && isActive) world_->NotifyActivated(this);
}

void GameObject::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removal keeps the order of the remaining siblings and frees nothing, as children_ holds
    // plain pointers.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parent chain endless, so the object itself and its
    // descendants are refused as parents.
    if (parent && (parent == this || parent->IsDescendantOf(this))) {
        Log::Warning("Cannot parent ", name_, " under its own descendant ", parent->name_);
        return;
    }
    // Placement and activity must be read before detaching, while the old ancestors still count.
    Affine2 world = LocalToWorldMatrix();
    bool wasActive = ActiveInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        // Undoing the new parent's matrix gives the local values: with an unrotated, unscaled
        // parent at x = 10, an object at world x = 12 gets local x = 2.
        Affine2 local = parent ? parent->LocalToWorldMatrix().Inverse() * world : world;
        transform.localPosition = {local.tx, local.ty};
        transform.localRotation = local.RotationDegrees();
        transform.localScale = local.Scale();
    }
    bool isActive = ActiveInHierarchy();
    if (loading_ || destroyQueued_) return;
    if (wasActive && !isActive) world_->NotifyDeactivated(this);
    if (!wasActive && isActive) world_->NotifyActivated(this);
}

size_t GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index applies to the list without this object, and larger values mean the end. In A, B,
    // C, moving A to 2 leaves B, C, clamps to 2 and yields B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "A//B/" finds the same object as "A/B", and an empty path
        // returns this object.
        if (step.empty() || step == ".") continue;
        const GameObject* next = nullptr;
        for (GameObject* child : at->children_) {
            // The first match in sibling order wins; inactive children count, those queued for
            // destruction don't.
            if (child->name_ == step && !child->destroyQueued_) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

// The walk starts at the parent, so an object is not its own descendant.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* at = parent_; at; at = at->parent_) {
        if (at == ancestor) return true;
    }
    return false;
}

Affine2 GameObject::LocalToWorldMatrix() const {
    Affine2 matrix = transform.LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const GameObject* at = parent_; at; at = at->parent_) matrix = at->transform.LocalMatrix() * matrix;
    return matrix;
}

Vec2 GameObject::WorldPosition() const {
    if (!parent_) return transform.localPosition;
    // The object's own rotation and scale don't move its origin, so only the parent's matrix is
    // applied.
    return parent_->LocalToWorldMatrix().Apply(transform.localPosition);
}

void GameObject::SetWorldPosition(Vec2 position) {
    transform.localPosition = parent_ ? parent_->LocalToWorldMatrix().Inverse().Apply(position) : position;
}

float GameObject::WorldRotation() const {
    float rotation = 0.0f;
    // The sum is not wrapped: 270 under 180 gives 450 degrees.
    for (const GameObject* at = this; at; at = at->parent_) rotation += at->transform.localRotation;
    return rotation;
}

Vec2 GameObject::LossyScale() const {
    Vec2 scale{1.0f, 1.0f};
    for (const GameObject* at = this; at; at = at->parent_) scale = Vec2::Scale(scale, at->transform.localScale);
    return scale;
}

// Owner and type name are set before the world sees the component, and companions are added before
// its Awake. On a loading or inactive object no hook runs here.
void GameObject::Attach(std::unique_ptr<Component> component, std::string typeName) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    world_->RegisterComponent(raw);
    // A tree being built gets its companions once every authored component is in.
    if (!loading_) ComponentRegistry::AddCompanionsOf(*raw);
    if (!loading_ && ActiveInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component or deactivated the object, so
        // everything is checked again before OnEnable.
        if (raw->enabled_ && !raw->destroyQueued_ && ActiveInHierarchy()) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
            world_->QueueStart(raw);
        }
    }
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        Log::Warning("Unknown component type ", typeName, " on ", name_);
        return nullptr;
    }
    Component* raw = component.get();
    Attach(std::move(component), typeName);
    return raw;
}

void GameObject::Destroy() { world_->QueueDestroy(this); }

void GameObject::MarkDontDestroyOnLoad() {
    // Only whole root objects survive a scene change.
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

void Destroy(GameObject* object) {
    if (object) object->Destroy();
}

void Destroy(Component* component) {
    if (component && component->Owner()) component->Owner()->GetWorld().QueueDestroy(component);
}

}  // namespace bellhop
