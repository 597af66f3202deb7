/*
 * Binds the names written in authored data to the C++ types of the floor. Component types go into
 * the component registry, helpers picked by name go into a Kinds registry of their base class, and
 * one record goes into the field catalogue by its schema alone. The string in each call is the
 * authored spelling, so it has to stay the same when a class is renamed. The calls make types
 * known and create no stations, so they have to run before floor data that names these types is
 * loaded.
 */
#include "floor/stations/FloorComponents.h"

#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/BroadcastNode.h"
#include "floor/stations/Clickable.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/CustomerQueueNode.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/stations/NackItemProcess.h"
#include "floor/stations/NodeAnimatorAnimation.h"
#include "floor/stations/NodeIDMapping.h"
#include "floor/stations/NodeParticleAnimation.h"
#include "floor/stations/NodeUpgradeAnimation.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/ProcessNode.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "floor/stations/SingleReceptionRule.h"
#include "floor/stations/SuppliesNode.h"
#include "floor/stations/TaxiWaitNode.h"
#include "floor/stations/TextProcess.h"
#include "floor/stations/TickMark.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "floor/upgrades/CookUpgrade.h"
#include "floor/upgrades/DispenserUpgrade.h"
#include "floor/upgrades/OrderNodeUpgrade.h"
#include "floor/upgrades/ProcessNodeUpgrade.h"
#include "floor/upgrades/ReceptionUpgrade.h"
#include "floor/upgrades/RoomUpgrade.h"
#include "floor/upgrades/SupplyUpgrade.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"

namespace bellhop {
namespace {

// Registers T only while the name is still free, so a type registered earlier under that name
// stays in place. If "Animator" is already known, for example, the call for it changes nothing.
template <typename T>
void RegisterIfMissing(const char* name) {
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}

}  // namespace

void RegisterFloorComponents() {
    // Authored in files of their own, for the field list.
    FieldCatalogue::AddRecord(SchemaOf<NodeIDMapping>());
    ComponentRegistry::Register<BaseNode>("BaseNode");
    ComponentRegistry::Register<TickMark>("TickMark");
    ComponentRegistry::Register<BaseItem>("BaseItem");
    ComponentRegistry::Register<Clickable>("Clickable");
    ComponentRegistry::Register<PathManager>("PathManager");
    ComponentRegistry::Register<BaseUpgrade>("BaseUpgrade");
    // ItemRenderHelper asks this component for the current level of an item key and falls back to
    // level 0 when there is none.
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
    // Kinds are kept per base class, so this rule is registered under BaseQueueRule and not as a
    // component.
    Kinds<BaseQueueRule>::Register<SingleReceptionRule>("SingleReceptionRule");
    // A service counter names one of these inline: {"kind": "TextProcess"} selects TextProcess,
    // and its OnProcessComplete then handles the guest who has been served.
    Kinds<IProcessComplete>::Register<TextProcess>("TextProcess");
    Kinds<IProcessComplete>::Register<NackItemProcess>("NackItemProcess");

    // Production stations, order tables and their pictures.
    ComponentRegistry::Register<SuppliesNode>("SuppliesNode");
    ComponentRegistry::Register<DispenserNode>("DispenserNode");
    ComponentRegistry::Register<CookNode>("CookNode");
    ComponentRegistry::Register<OrderNode>("OrderNode");
    ComponentRegistry::Register<OrderDeliveryNode>("OrderDeliveryNode");
    ComponentRegistry::Register<ItemRenderHelper>("ItemRenderHelper");
    ComponentRegistry::Register<SupplyUpgrade>("SupplyUpgrade");
    // DispenserNode gets its places, timers, item and production time from this upgrade, so the
    // two names belong together.
    ComponentRegistry::Register<DispenserUpgrade>("DispenserUpgrade");
    ComponentRegistry::Register<CookUpgrade>("CookUpgrade");
    ComponentRegistry::Register<OrderNodeUpgrade>("OrderNodeUpgrade");

    // The common base is the key here because stations hold these as BaseNodeAnimations pointers;
    // DispenserNode, for one, keeps lists of them without knowing the concrete kind.
    Kinds<BaseNodeAnimations>::Register<NodeAnimatorAnimation>("NodeAnimatorAnimation");
    Kinds<BaseNodeAnimations>::Register<NodeUpgradeAnimation>("NodeUpgradeAnimation");
    Kinds<BaseNodeAnimations>::Register<NodeParticleAnimation>("NodeParticleAnimation");

    // Engine animation stand-ins; the engine's own registration may take them over.
    RegisterIfMissing<Animator>("Animator");
    RegisterIfMissing<ParticleSystem>("ParticleSystem");
    RegisterIfMissing<TextRenderer>("TextRenderer");
}

}  // namespace bellhop
