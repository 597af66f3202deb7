#include "floor/FloorComponents.h"

#include "floor/BaseItem.h"
#include "floor/BaseNode.h"
#include "floor/BaseNodeAnimations.h"
#include "floor/Clickable.h"
#include "floor/NodeAnimatorAnimation.h"
#include "floor/NodeParticleAnimation.h"
#include "floor/NodeUpgradeAnimation.h"
#include "floor/PathManager.h"
#include "floor/TickMark.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "upgrades/BaseUpgrade.h"
#include "upgrades/UpgradeManager.h"

namespace bellhop {
namespace {

template <typename T>
void RegisterIfMissing(const char* name) {
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}

}  // namespace

void RegisterFloorComponents() {
    ComponentRegistry::Register<BaseNode>("BaseNode");
    ComponentRegistry::Register<TickMark>("TickMark");
    ComponentRegistry::Register<BaseItem>("BaseItem");
    ComponentRegistry::Register<Clickable>("Clickable");
    ComponentRegistry::Register<PathManager>("PathManager");
    ComponentRegistry::Register<BaseUpgrade>("BaseUpgrade");
    ComponentRegistry::Register<UpgradeManager>("UpgradeManager");

    BaseNodeAnimations::RegisterKind("NodeAnimatorAnimation", [] { return std::make_unique<NodeAnimatorAnimation>(); });
    BaseNodeAnimations::RegisterKind("NodeUpgradeAnimation", [] { return std::make_unique<NodeUpgradeAnimation>(); });
    BaseNodeAnimations::RegisterKind("NodeParticleAnimation", [] { return std::make_unique<NodeParticleAnimation>(); });

    // Engine animation stand-ins; the engine's own registration may take them over.
    RegisterIfMissing<Animator>("Animator");
    RegisterIfMissing<ParticleSystem>("ParticleSystem");
    RegisterIfMissing<TextRenderer>("TextRenderer");
}

}  // namespace bellhop
