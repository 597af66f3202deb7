#pragma once
// Small animation parts a station upgrade switches on and off as a whole
// (a machine's shaking, a stove's flames, a sparkle when a level is new).
// They are plain objects held by the upgrade that authors them, written
// inline as {"kind": "<NodeAnimatorAnimation|NodeUpgradeAnimation|
// NodeParticleAnimation>", ...fields}; references inside them are paths in
// the same file.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class BaseUpgrade;
class Component;
class GameObject;
class LoadContext;

class BaseNodeAnimations {
public:
    virtual ~BaseNodeAnimations() = default;

    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
    // Lets an animation follow the level it belongs to.
    virtual void Init(BaseUpgrade* upgrade) { (void)upgrade; }
    virtual void SetParent(GameObject* parent) { (void)parent; }

    // `owner` is the component holding the list (for field reports).
    virtual void Load(const nlohmann::json& fields, LoadContext& context, const Component& owner);

    using Factory = std::function<std::unique_ptr<BaseNodeAnimations>()>;
    static void RegisterKind(const std::string& kind, Factory factory);
    static std::unique_ptr<BaseNodeAnimations> Create(std::string_view kind);
    // The entries of an authored list; unknown kinds are logged and skipped.
    static std::vector<std::unique_ptr<BaseNodeAnimations>> LoadList(const nlohmann::json& list, LoadContext& context,
                                                                     const Component& owner);
};

using NodeAnimationList = std::vector<std::unique_ptr<BaseNodeAnimations>>;

// A station's animation parts start and stop together.
void PlayNodeBaseAnimation(const NodeAnimationList& animations);
void StopNodeBaseAnimation(const NodeAnimationList& animations);

// Reads `key` of `fields` into `out` when present.
bool ReadNodeAnimations(const nlohmann::json& fields, const char* key, NodeAnimationList& out, LoadContext& context,
                        const Component& owner);

}  // namespace bellhop
