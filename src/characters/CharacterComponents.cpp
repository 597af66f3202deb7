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
#include "characters/CustomerTapTarget.h"
#include "characters/ExtraCustomerBeforeCheckInBehavior.h"
#include "characters/FloorPreview.h"
#include "characters/LayeredCharacterRig.h"
#include "characters/PathFollower.h"
#include "characters/TrailLine.h"
#include "platform/ComponentRegistry.h"
#include "platform/render/BezierPath.h"

namespace bellhop {
namespace {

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
    ComponentRegistry::Register<BaseCharacterAnimationController>("BaseCharacterAnimationController");
    ComponentRegistry::Register<CustomerAnimationController>("CustomerAnimationController");
    ComponentRegistry::Register<LayeredCharacterRig>("LayeredCharacterRig");
    ComponentRegistry::Register<CharacterTrail>("CharacterTrail");
    ComponentRegistry::Register<FloorPreview>("FloorPreview");
    ComponentRegistry::Register<TrailLine>("TrailLine");
    ComponentRegistry::Register<PathFollower>("PathFollower");
    if (!ComponentRegistry::Has("BezierPath")) ComponentRegistry::Register<BezierPath>("BezierPath");

    RegisterBehaviour<CustomerBeforeCheckInBehaviour>("CustomerBeforeCheckInBehaviour");
    RegisterBehaviour<ExtraCustomerBeforeCheckInBehavior>("ExtraCustomerBeforeCheckInBehavior");
    RegisterBehaviour<CustomerAfterCheckInBehavior>("CustomerAfterCheckInBehavior");
    RegisterBehaviour<CustomerBeforeCheckOutBehaviour>("CustomerBeforeCheckOutBehaviour");
    RegisterBehaviour<CustomerAfterCheckOutBehaviour>("CustomerAfterCheckOutBehaviour");
}

}  // namespace bellhop
