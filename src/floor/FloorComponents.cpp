/*
 * Publishes the floor's component types, upgrades and rule objects under text names, so that they
 * can be created from a name instead of a C++ type. RegisterFloorComponents makes one straight
 * pass: components go into ComponentRegistry, while queue rules, process completions and node
 * animations go to their own base classes as factory lambdas. The pass has to run before anything
 * looks up one of these names. Three engine types come last and are added only where their name is
 * still free.
 */
#include "floor/FloorComponents.h"

#include "floor/BaseItem.h"
#include "floor/BaseNode.h"
#include "floor/BaseNodeAnimations.h"
#include "floor/BroadcastNode.h"
#include "floor/Clickable.h"
#include "floor/CookNode.h"
#include "floor/CustomerQueueNode.h"
#include "floor/DispenserNode.h"
#include "floor/ItemRenderHelper.h"
#include "floor/NackItemProcess.h"
#include "floor/NodeAnimatorAnimation.h"
#include "floor/NodeParticleAnimation.h"
#include "floor/NodeUpgradeAnimation.h"
#include "floor/OrderDeliveryNode.h"
#include "floor/OrderNode.h"
#include "floor/PathManager.h"
#include "floor/ProcessNode.h"
#include "floor/ReceptionNode.h"
#include "floor/RoomManager.h"
#include "floor/RoomNode.h"
#include "floor/SingleReceptionRule.h"
#include "floor/SuppliesNode.h"
#include "floor/TaxiWaitNode.h"
#include "floor/TextProcess.h"
#include "floor/TickMark.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "upgrades/BaseUpgrade.h"
#include "upgrades/CookUpgrade.h"
#include "upgrades/DispenserUpgrade.h"
#include "upgrades/OrderNodeUpgrade.h"
#include "upgrades/ProcessNodeUpgrade.h"
#include "upgrades/ReceptionUpgrade.h"
#include "upgrades/RoomUpgrade.h"
#include "upgrades/SupplyUpgrade.h"
#include "upgrades/UpgradeManager.h"

namespace bellhop {
namespace {

// Tests the name, not the type: if another class already holds the name, T is not registered and
// the earlier entry stays. The test runs once, at the call, so the result depends on what was
// registered before it.
template <typename T>
void RegisterIfMissing(const char* name) {
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}

}  // namespace

void RegisterFloorComponents() {
    // The string is the lookup key and is independent of the C++ identifier: renaming the class
    // leaves the key as it is, while changing the string cuts off content that still uses the old
    // one.
    ComponentRegistry::Register<BaseNode>("BaseNode");
    ComponentRegistry::Register<TickMark>("TickMark");
    ComponentRegistry::Register<BaseItem>("BaseItem");
    ComponentRegistry::Register<Clickable>("Clickable");
    ComponentRegistry::Register<PathManager>("PathManager");
    ComponentRegistry::Register<BaseUpgrade>("BaseUpgrade");
    ComponentRegistry::Register<UpgradeManager>("UpgradeManager");
    ComponentRegistry::Register<RoomNode>("RoomNode");
    ComponentRegistry::Register<RoomManager>("RoomManager");
    ComponentRegistry::Register<RoomUpgrade>("RoomUpgrade");

    // Guest lines and the desk.
    ComponentRegistry::Register<CustomerQueueNode>("CustomerQueueNode");
    ComponentRegistry::Register<ReceptionNode>("ReceptionNode");
    ComponentRegistry::Register<ProcessNode>("ProcessNode");
    ComponentRegistry::Register<TaxiWaitNode>("TaxiWaitNode");
    ComponentRegistry::Register<BroadcastNode>("BroadcastNode");
    ComponentRegistry::Register<ReceptionUpgrade>("ReceptionUpgrade");
    ComponentRegistry::Register<ProcessNodeUpgrade>("ProcessNodeUpgrade");
    // The factory captures nothing and builds a new object on each call, so two users of this kind
    // do not share a rule through it.
    BaseQueueRule::RegisterKind("SingleReceptionRule", [] { return std::make_unique<SingleReceptionRule>(); });
    IProcessComplete::RegisterKind("TextProcess", [] { return std::make_unique<TextProcess>(); });
    // When the process completes, this kind hides the guest's timer, moves its behaviour to the
    // next order and then calls PayAndLeaveCounter; with a null guest or station it does nothing.
    IProcessComplete::RegisterKind("NackItemProcess", [] { return std::make_unique<NackItemProcess>(); });

    // Production stations, order tables and their pictures.
    ComponentRegistry::Register<SuppliesNode>("SuppliesNode");
    ComponentRegistry::Register<DispenserNode>("DispenserNode");
    ComponentRegistry::Register<CookNode>("CookNode");
    ComponentRegistry::Register<OrderNode>("OrderNode");
    ComponentRegistry::Register<OrderDeliveryNode>("OrderDeliveryNode");
    ComponentRegistry::Register<ItemRenderHelper>("ItemRenderHelper");
    ComponentRegistry::Register<SupplyUpgrade>("SupplyUpgrade");
    ComponentRegistry::Register<DispenserUpgrade>("DispenserUpgrade");
    ComponentRegistry::Register<CookUpgrade>("CookUpgrade");
    ComponentRegistry::Register<OrderNodeUpgrade>("OrderNodeUpgrade");

    BaseNodeAnimations::RegisterKind("NodeAnimatorAnimation", [] { return std::make_unique<NodeAnimatorAnimation>(); });
    BaseNodeAnimations::RegisterKind("NodeUpgradeAnimation", [] { return std::make_unique<NodeUpgradeAnimation>(); });
    BaseNodeAnimations::RegisterKind("NodeParticleAnimation", [] { return std::make_unique<NodeParticleAnimation>(); });

    // Engine animation stand-ins; the engine's own registration may take them over.
    RegisterIfMissing<Animator>("Animator");
    RegisterIfMissing<ParticleSystem>("ParticleSystem");
    RegisterIfMissing<TextRenderer>("TextRenderer");
}

}  // namespace bellhop
