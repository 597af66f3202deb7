#pragma once
// A working animation that comes with the item a station makes: its
// template sits next to the item's ("<item path>-Animation") and it runs at
// the speed of the level's value (a faster machine animates faster).
#include <string>

#include "content/UpgradeConfig.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "platform/Handle.h"

namespace bellhop {

class Animator;

class NodeUpgradeAnimation : public BaseNodeAnimations {
public:
    Handle<Animator> animator;
    float animationTimeInSeconds = 1.0f;  // length of one cycle at speed 1
    Handle<GameObject> animationParent;
    std::string startAnimation = "PlayingAnimation";
    ValueType valueType = ValueType::BonusPatience;  // authored; ProductionTime for machines

    static constexpr const char* TemplateSuffix = "-Animation";

    void StartAnimation() override;
    void StopAnimation() override;
    void Init(BaseUpgrade* upgrade) override;
    static void DeclareFields(Fields<NodeUpgradeAnimation>& fields);
};

}  // namespace bellhop
