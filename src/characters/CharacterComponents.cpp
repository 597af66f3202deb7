/*
 * Ties the names used for character parts to the C++ types that implement them. Three kinds of
 * table are filled: the component registry, the guest tables for stage behaviours and node
 * handlers, and the receptionist's own handler table. The component registry takes the type
 * itself, while the others take a small factory that builds a new object on each call.
 * Registration has to come before anything looks a name up, since a guest node handler asked for
 * by an unregistered name comes back as null.
 */
#include "characters/CharacterComponents.h"

#include "characters/BaseCharacterAnimationController.h"
#include "characters/CharacterController.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterTrail.h"
#include "characters/CustomerAfterCheckInBehavior.h"
#include "characters/CustomerAfterCheckOutBehaviour.h"
#include "characters/CustomerAnimationController.h"
#include "characters/CustomerBeforeCheckInBehaviour.h"
#include "characters/CustomerBeforeCheckOutBehaviour.h"
#include "characters/CustomerCharacterController.h"
#include "characters/CustomerManager.h"
#include "characters/CustomerOrderNodeHelper.h"
#include "characters/CustomerProcessNodeHandler.h"
#include "characters/CustomerReceptionNodeHandler.h"
#include "characters/CustomerRoomNodeHandler.h"
#include "characters/CustomerTapTarget.h"
#include "characters/CustomerTaxiWaitNodeHandler.h"
#include "characters/ExtraCustomerBeforeCheckInBehavior.h"
#include "characters/FloorPreview.h"
#include "characters/LayeredCharacterRig.h"
#include "characters/PathFollower.h"
#include "characters/ReceptionistAnimationController.h"
#include "characters/ReceptionistBroadcastNodeHandler.h"
#include "characters/ReceptionistController.h"
#include "characters/ReceptionistProcessNodeHandler.h"
#include "characters/Taxi.h"
#include "characters/TrailLine.h"
#include "characters/TruckAnimation.h"
#include "characters/WaiterCharacterController.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/BezierPath.h"
#include "presentation/ThoughtBubble.h"

namespace bellhop {
namespace {

// Registers T as a guest behaviour under the given name. The lambda captures nothing and returns a
// new T each time, so guests built from the same kind share no state through it. T must be default
// constructible and convertible to what the behaviour factory returns.
template <typename T>
void RegisterBehaviour(const char* name) {
    BaseCustomerBehaviour::RegisterKind(name, [] { return std::make_unique<T>(); });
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
    ComponentRegistry::Register<BaseCharacterAnimationController>("BaseCharacterAnimationController");
    ComponentRegistry::Register<CustomerAnimationController>("CustomerAnimationController");
    ComponentRegistry::Register<LayeredCharacterRig>("LayeredCharacterRig");
    ComponentRegistry::Register<CharacterTrail>("CharacterTrail");
    ComponentRegistry::Register<FloorPreview>("FloorPreview");
    ComponentRegistry::Register<TrailLine>("TrailLine");
    ComponentRegistry::Register<PathFollower>("PathFollower");
    // This type belongs to the platform's render code, so another module may have registered it
    // already. The check keeps the earlier registration and makes this function independent of
    // whether that happened.
    if (!ComponentRegistry::Has("BezierPath")) ComponentRegistry::Register<BezierPath>("BezierPath");

    ComponentRegistry::Register<ReceptionistController>("ReceptionistController");
    ComponentRegistry::Register<ReceptionistAnimationController>("ReceptionistAnimationController");
    ComponentRegistry::Register<ThoughtBubble>("ThoughtBubble");

    // The names are lookup keys, so each string has to match the one asked for exactly, including
    // the mixed "Behavior" and "Behaviour" endings. Making the spelling uniform here would break
    // lookups by the present names.
    RegisterBehaviour<CustomerBeforeCheckInBehaviour>("CustomerBeforeCheckInBehaviour");
    RegisterBehaviour<ExtraCustomerBeforeCheckInBehavior>("ExtraCustomerBeforeCheckInBehavior");
    RegisterBehaviour<CustomerAfterCheckInBehavior>("CustomerAfterCheckInBehavior");
    RegisterBehaviour<CustomerBeforeCheckOutBehaviour>("CustomerBeforeCheckOutBehaviour");
    RegisterBehaviour<CustomerAfterCheckOutBehaviour>("CustomerAfterCheckOutBehaviour");

    // These two handlers carry their key as a Kind constant on the class, so code that refers to
    // the constant follows a change of name. The handlers below are registered under literal
    // strings, which must be changed by hand wherever they are used.
    CustomerBaseNodeHandler::RegisterKind(CustomerRoomNodeHandler::Kind,
                                          [] { return std::make_unique<CustomerRoomNodeHandler>(); });
    CustomerBaseNodeHandler::RegisterKind(CustomerOrderNodeHelper::Kind,
                                          [] { return std::make_unique<CustomerOrderNodeHelper>(); });

    CustomerBaseNodeHandler::RegisterKind("CustomerReceptionNodeHandler",
                                          [] { return std::make_unique<CustomerReceptionNodeHandler>(); });
    CustomerBaseNodeHandler::RegisterKind("CustomerProcessNodeHandler",
                                          [] { return std::make_unique<CustomerProcessNodeHandler>(); });
    CustomerBaseNodeHandler::RegisterKind("CustomerTaxiWaitNodeHandler",
                                          [] { return std::make_unique<CustomerTaxiWaitNodeHandler>(); });
    // Receptionist handlers go into a separate table from the guests' handlers, so
    // CustomerBaseNodeHandler::Create does not find them by these names.
    ReceptionistController::RegisterHandlerKind("ReceptionistProcessNodeHandler",
                                                [] { return std::make_unique<ReceptionistProcessNodeHandler>(); });
    ReceptionistController::RegisterHandlerKind("ReceptionistBroadcastNodeHandler",
                                                [] { return std::make_unique<ReceptionistBroadcastNodeHandler>(); });
    // The waiter's parts are registered by a function of their own; calling it here means one call
    // covers guests, receptionists and waiters alike.
    RegisterWaiterComponents();
}

}  // namespace bellhop
