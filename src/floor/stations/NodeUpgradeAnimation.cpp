/*
 * Replaces a station's working animation with the one belonging to its upgraded item and matches
 * its speed to the level's value. Init has to find an animator before start and stop have any
 * effect, unless one was authored. Init can run again: it removes the previous animation object
 * before creating the next.
 */
#include "floor/stations/NodeUpgradeAnimation.h"

#include "core/Extension.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Animator.h"

namespace bellhop {

void NodeUpgradeAnimation::StartAnimation() {
    Animator* target = animator.Get();
    if (target == nullptr) return;
    target->SetEnabled(true);
    target->Play(startAnimation);
}

void NodeUpgradeAnimation::StopAnimation() {
    if (Animator* target = animator.Get()) target->SetEnabled(false);
}

void NodeUpgradeAnimation::Init(BaseUpgrade* upgrade) {
    if (upgrade == nullptr || upgrade->Owner() == nullptr) return;
    if (Animator* previous = animator.Get()) {
        // Never take the station or the upgrade down with an animator authored on them.
        GameObject* object = previous->Owner();
        if (object != upgrade->Owner() && !upgrade->Owner()->IsDescendantOf(object)) object->Destroy();
    }
    // Cleared before the early returns below, so an empty path or a failed creation leaves no
    // animator and start and stop do nothing.
    animator.Reset();
    const std::string itemPath = upgrade->ItemPath();
    if (itemPath.empty()) return;
    // Without an authored parent the animation hangs under the upgrade's own object.
    GameObject* parent = animationParent ? animationParent.Get() : upgrade->Owner();
    GameObject* created = upgrade->GetWorld().Instantiate(itemPath + TemplateSuffix, parent);
    if (created == nullptr) {
        Log::Warning("No working animation at ", itemPath, TemplateSuffix);
        return;
    }
    created->transform.localPosition = {};
    animator.Reset(created->GetComponentInChildren<Animator>(true));
    // A template without an animator stays in the scene, but there is no speed to set.
    if (!animator) return;
    const float value = upgrade->GetUpgradeValue(valueType).value;
    const IBoosterManager* boosters = upgrade->Require<IBoosterManager>();
    // A missing booster manager counts as no active boost. The speed makes one cycle last as long
    // as the resulting duration: a 1 second cycle over 2 seconds runs at 0.5, over 0.5 seconds at
    // 2.
    const float duration = Extension::GetActualTime(value, boosters != nullptr && boosters->IsSuperMachineActive());
    // A level without the value keeps the authored pace rather than dividing by zero.
    animator->speed = duration > 0.0f ? animationTimeInSeconds / duration : 1.0f;
}

void NodeUpgradeAnimation::DeclareFields(Fields<NodeUpgradeAnimation>& fields) {
    fields.Ref("animator", &NodeUpgradeAnimation::animator)
        .Value("animationTimeInSeconds", &NodeUpgradeAnimation::animationTimeInSeconds)
        .Describe("length of one cycle at speed 1")
        .Ref("animationParent", &NodeUpgradeAnimation::animationParent)
        .Value("startAnimation", &NodeUpgradeAnimation::startAnimation)
        .Value("valueType", &NodeUpgradeAnimation::valueType)
        .Describe("authored; ProductionTime for machines");
}

}  // namespace bellhop
