#pragma once
// Small animation parts a station upgrade switches on and off as a whole
// (a machine's shaking, a stove's flames, a sparkle when a level is new).
// They are plain objects held by the upgrade that authors them, written
// inline as {"kind": "<NodeAnimatorAnimation|NodeUpgradeAnimation|
// NodeParticleAnimation>", ...fields} (Kinds<BaseNodeAnimations>); references
// inside them are paths in the same file.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class BaseUpgrade;
class Component;
template <typename T>
class Fields;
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
};

using NodeAnimationList = std::vector<std::unique_ptr<BaseNodeAnimations>>;

// A station's animation parts start and stop together.
void PlayNodeBaseAnimation(const NodeAnimationList& animations);
void StopNodeBaseAnimation(const NodeAnimationList& animations);

}  // namespace bellhop
