/*
 * Makes the character side of the floor creatable by name: components, the stages of a guest's
 * stay and the handlers that run at stations. Components go into ComponentRegistry, while stages
 * and handlers go into Kinds under the base class their owner holds them by.
 * RegisterCharacterComponents is the single entry point and ends by calling the waiter's own
 * registration. It has to run before templates that use these names are loaded.
 */
#include "floor/characters/CharacterComponents.h"

#include "floor/characters/BaseCharacterAnimationController.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CharacterTrail.h"
#include "floor/characters/CustomerAfterCheckInBehavior.h"
#include "floor/characters/CustomerAfterCheckOutBehaviour.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerBeforeCheckInBehaviour.h"
#include "floor/characters/CustomerBeforeCheckOutBehaviour.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerManager.h"
#include "floor/characters/CustomerOrderNodeHelper.h"
#include "floor/characters/CustomerProcessNodeHandler.h"
#include "floor/characters/CustomerReceptionNodeHandler.h"
#include "floor/characters/CustomerRoomNodeHandler.h"
#include "floor/characters/CustomerTapTarget.h"
#include "floor/characters/CustomerTaxiWaitNodeHandler.h"
#include "floor/characters/ExtraCustomerBeforeCheckInBehavior.h"
#include "floor/characters/FloorPreview.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/PathFollower.h"
#include "floor/characters/ReceptionistAnimationController.h"
#include "floor/characters/ReceptionistBroadcastNodeHandler.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/characters/ReceptionistProcessNodeHandler.h"
#include "floor/characters/Taxi.h"
#include "floor/characters/TrailLine.h"
#include "floor/characters/TruckAnimation.h"
#include "floor/characters/WaiterCharacterController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/render/BezierPath.h"

namespace bellhop {
namespace {

// Fixes the base class to BaseCustomerBehaviour, so a class that does not derive from it cannot be
// registered as a guest stage by mistake.
template <typename T>
void RegisterBehaviour(const char* name) {
    Kinds<BaseCustomerBehaviour>::Register<T>(name);
}

}  // namespace

void RegisterCharacterComponents() {
    ComponentRegistry::Register<CharacterController>("CharacterController");
    ComponentRegistry::Register<CharacterManager>("CharacterManager");
    ComponentRegistry::Register<CustomerCharacterController>("CustomerCharacterController");
    ComponentRegistry::Register<CustomerTapTarget>("CustomerTapTarget");
    ComponentRegistry::Register<CustomerManager>("CustomerManager");
    ComponentRegistry::Register<Taxi>("Taxi");
    ComponentRegistry::Register<TruckAnimation>("TruckAnimation");
    // The base driver is usable by itself, as it has no pure virtual methods; a character that
    // needs just idle and walk can name it directly.
    ComponentRegistry::Register<BaseCharacterAnimationController>("BaseCharacterAnimationController");
    ComponentRegistry::Register<CustomerAnimationController>("CustomerAnimationController");
    ComponentRegistry::Register<LayeredCharacterRig>("LayeredCharacterRig");
    ComponentRegistry::Register<CharacterTrail>("CharacterTrail");
    ComponentRegistry::Register<FloorPreview>("FloorPreview");
    ComponentRegistry::Register<TrailLine>("TrailLine");
    ComponentRegistry::Register<PathFollower>("PathFollower");
    // This name may already be taken by an earlier registration, which is then kept. The other
    // components here are registered without such a test.
    if (!ComponentRegistry::Has("BezierPath")) ComponentRegistry::Register<BezierPath>("BezierPath");

    ComponentRegistry::Register<ReceptionistController>("ReceptionistController");
    ComponentRegistry::Register<ReceptionistAnimationController>("ReceptionistAnimationController");

    // Guest templates pick the class for each stage slot by these strings. Some end in "Behaviour"
    // and others in "Behavior", and a template has to use the exact spelling of the one it wants.
    RegisterBehaviour<CustomerBeforeCheckInBehaviour>("CustomerBeforeCheckInBehaviour");
    RegisterBehaviour<ExtraCustomerBeforeCheckInBehavior>("ExtraCustomerBeforeCheckInBehavior");
    RegisterBehaviour<CustomerAfterCheckInBehavior>("CustomerAfterCheckInBehavior");
    RegisterBehaviour<CustomerBeforeCheckOutBehaviour>("CustomerBeforeCheckOutBehaviour");
    RegisterBehaviour<CustomerAfterCheckOutBehaviour>("CustomerAfterCheckOutBehaviour");

    // These two classes supply their own key through a Kind constant, so a change of name is made
    // in the class and not here.
    Kinds<CustomerBaseNodeHandler>::Register<CustomerRoomNodeHandler>(CustomerRoomNodeHandler::Kind);
    Kinds<CustomerBaseNodeHandler>::Register<CustomerOrderNodeHelper>(CustomerOrderNodeHelper::Kind);

    Kinds<CustomerBaseNodeHandler>::Register<CustomerReceptionNodeHandler>("CustomerReceptionNodeHandler");
    Kinds<CustomerBaseNodeHandler>::Register<CustomerProcessNodeHandler>("CustomerProcessNodeHandler");
    Kinds<CustomerBaseNodeHandler>::Register<CustomerTaxiWaitNodeHandler>("CustomerTaxiWaitNodeHandler");
    // Receptionist handlers are registered under a different base from the guest ones, because
    // BaseNodeHandler is a separate type for each character class.
    Kinds<ReceptionistController::NodeHandler>::Register<ReceptionistProcessNodeHandler>(
        "ReceptionistProcessNodeHandler");
    Kinds<ReceptionistController::NodeHandler>::Register<ReceptionistBroadcastNodeHandler>(
        "ReceptionistBroadcastNodeHandler");
    RegisterWaiterComponents();
}

}  // namespace bellhop
