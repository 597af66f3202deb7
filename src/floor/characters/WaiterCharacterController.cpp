/*
 * Controls a waiter that walks to tapped stations and carries up to two items. SetNode queues the
 * walk and then tells the handler registered for the station's type, which holds the work specific
 * to that station. Items enter through FillHand and leave through DiscardHand or Reset, and all of
 * these go through the hand setters, which keep the play view and the rig in step with the stored
 * items. The animation driver reads the same hands to choose its poses, so the hands must be
 * updated before an animation is requested.
 */
#include "floor/characters/WaiterCharacterController.h"

#include <nlohmann/json.hpp>

#include "content/ContentTypes.h"
#include "core/IWorkTimer.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/WaiterAnimationController.h"
#include "floor/characters/WaiterCookNodeHandler.h"
#include "floor/characters/WaiterDispenserNodeHandler.h"
#include "floor/characters/WaiterOrderDeliveryNodeHandler.h"
#include "floor/characters/WaiterRoomNodeHandler.h"
#include "floor/characters/WaiterSimpleNodeHandler.h"
#include "floor/characters/WaiterSuppliesNodeHandler.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNode.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"

namespace bellhop {

WaiterCharacterController::WaiterCharacterController() {
    characterType = CharacterType::Waiter;
    // One default handler per station type. A type without an entry can still be walked to, but
    // SetNode then has no handler to tell.
    nodeHandlers[NodeType::BaseNode] = std::make_unique<WaiterSimpleNodeHandler>();
    nodeHandlers[NodeType::RoomNode] = std::make_unique<WaiterRoomNodeHandler>();
    nodeHandlers[NodeType::SuppliesNode] = std::make_unique<WaiterSuppliesNodeHandler>();
    nodeHandlers[NodeType::DispenserNode] = std::make_unique<WaiterDispenserNodeHandler>();
    nodeHandlers[NodeType::CookNode] = std::make_unique<WaiterCookNodeHandler>();
    nodeHandlers[NodeType::OrderDeliveryNode] = std::make_unique<WaiterOrderDeliveryNodeHandler>();
}

WaiterCharacterController::~WaiterCharacterController() = default;

// ---- properties ----

bool WaiterCharacterController::IsAnyHandEmpty() const { return !leftHand || !rightHand; }

BaseItem* WaiterCharacterController::LeftHand() const { return leftHand.Get(); }

BaseItem* WaiterCharacterController::RightHand() const { return rightHand.Get(); }

// Hand changes go through the setters: resetting the handle directly would leave the old picture
// in the view and on the rig.
void WaiterCharacterController::SetLeftHand(BaseItem* item) {
    leftHand.Reset(item);
    ShowHand(true);
}

void WaiterCharacterController::SetRightHand(BaseItem* item) {
    rightHand.Reset(item);
    ShowHand(false);
}

IGamePlayView* WaiterCharacterController::GamePlayView() const { return Require<IGamePlayView>(); }

WaiterAnimationController* WaiterCharacterController::GetWaiterAnimationController() const {
    // Gives null when the driver is of another type, so callers check the result.
    return dynamic_cast<WaiterAnimationController*>(WorkerAnimation());
}

// Also runs for an empty hand, where the null item is passed on to both displays. The view and the
// driver are updated independently, so either may be absent.
void WaiterCharacterController::ShowHand(bool left) {
    BaseItem* item = left ? LeftHand() : RightHand();
    if (IGamePlayView* view = GamePlayView()) {
        if (left) {
            view->SetLeftHandItem(item);
        } else {
            view->SetRightHandItem(item);
        }
    }
    if (WaiterAnimationController* driver = GetWaiterAnimationController()) {
        const char* slot = left ? LeftHandSlot : RightHandSlot;
        // The slot name is given as the attachment name too, because SetAnimationSprite ignores a
        // call whose attachment name is empty.
        driver->SetAnimationSprite(slot, slot, item, 1.0f);
    }
}

// ---- lifecycle ----

void WaiterCharacterController::Awake() {
    WorkerController::Awake();
    // An authored reference wins; the search only fills an empty one.
    if (!cleaningBubbles) cleaningBubbles.Reset(Owner()->GetComponentInChildren<ParticleSystem>(true));
}

void WaiterCharacterController::Start() {
    // Before the base start, so the first idle pose already looks at the hands.
    if (auto* driver = dynamic_cast<WaiterAnimationController*>(AnimationController())) {
        // A waiter the driver already has is kept.
        if (!driver->waiterCharacterController) driver->waiterCharacterController.Reset(this);
    }
    WorkerController::Start();
}

void WaiterCharacterController::Init() {
    WorkerController::Init();
    // Both hands are shown even when nothing has changed, so the view and the rig start out
    // matching the stored items.
    ShowHand(true);
    ShowHand(false);
}

void WaiterCharacterController::Reset() {
    // A level reset takes the items away; nothing counts as thrown away.
    if (BaseItem* item = RightHand()) item->RemoveItem();
    if (BaseItem* item = LeftHand()) item->RemoveItem();
    // The hands are cleared after RemoveItem, since the handles are the way to reach the items.
    SetRightHand(nullptr);
    SetLeftHand(nullptr);
    WorkerController::Reset();
    // The time is irrelevant when stopping; this call only halts the bubbles.
    StartCleaningParticle(0.0f, false);
}

// ---- tasks ----

void WaiterCharacterController::SetNode(BaseNode* station) {
    if (station == nullptr) return;
    // A dropped tap is not the handler's business.
    if (!QueueWalk(station)) return;
    // Told only after the walk was accepted, so a handler's stored node does not change for a tap
    // that was refused.
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) handler->OnNodeSet(station);
}

// ---- hands ----

void WaiterCharacterController::FillHand(BaseItem* item) {
    if (item == nullptr) return;
    // The left hand is filled first and the right hand only when the left is taken. With both full
    // the method returns before touching the item, without a sound or any word to the caller, so
    // check IsAnyHandEmpty beforehand if that matters.
    const bool left = !leftHand;
    if (!left && rightHand) return;
    // Carried: drawn in the hand on the rig, not where the station made it.
    if (GameObject* object = item->Owner()) {
        // The item's object becomes a child of the waiter and so moves along with it.
        object->SetParent(Owner());
        object->transform.localPosition = {};
        object->SetActive(false);
    }
    if (left) {
        SetLeftHand(item);
    } else {
        SetRightHand(item);
    }
    PlaySound(pickUpSFX);
}

void WaiterCharacterController::DiscardHand(bool left) {
    BaseItem* item = left ? LeftHand() : RightHand();
    // Discarding from an empty hand makes no sound, does not touch the no-trash constraint and
    // raises no event; only the display and the pose are refreshed.
    if (item != nullptr) {
        item->RemoveItem();
        PlaySound(trashSFX);
        if (ILevelManager* level = Require<ILevelManager>()) level->CheckConstraints(ConstraintIcon::NoTrash, {});
        GetWorld().SceneLocal<CharacterEvents>().onCharacterItemDiscard.Invoke(CharacterType::Waiter);
    }
    if (left) {
        SetLeftHand(nullptr);
    } else {
        SetRightHand(nullptr);
    }
    // The hands changed, so the idle pose has to be picked again. During work this is skipped, as
    // it would replace the working animation.
    if (!isWorking) SetIdleAnimation();
}

void WaiterCharacterController::RemoveLeftHandItem() { DiscardHand(true); }

void WaiterCharacterController::RemoveRightHandItem() { DiscardHand(false); }

// ---- work ----

void WaiterCharacterController::StartCleaningParticle(float time, bool startPlay) {
    ParticleSystem* bubbles = cleaningBubbles.Get();
    // Stopping returns before ShowTimer, so only a start shows a timer.
    if (!startPlay) {
        if (bubbles != nullptr) bubbles->Stop();
        return;
    }
    ShowTimer(time);
    if (bubbles != nullptr) bubbles->Play();
}

void WaiterCharacterController::StopRoomCleaning() {
    const BaseNode* last = LastVisitedNode();
    // Does nothing when the last visited node is another kind of station, so work there is not
    // interrupted. With no last node the stop still goes ahead.
    if (last != nullptr && last->GetNodeType() != NodeType::RoomNode) return;
    StopWorking();
    // The room handler is stopped separately, after the controller itself.
    if (NodeHandler* rooms = GetHandler(NodeType::RoomNode)) rooms->StopWorking();
}

// ---- reactions ----

void WaiterCharacterController::OnPuzzled() {
    if (WaiterAnimationController* driver = GetWaiterAnimationController()) driver->SetQuestionMarkAnimation();
    // The sound tells the two cases apart: with a hand free it is the question mark sound, with
    // both full the one for full hands.
    PlaySound(IsAnyHandEmpty() ? questionMarkSFX : handFullSFX);
}

void WaiterCharacterController::PlaySound(const std::string& eventName) const {
    // An unauthored sound has an empty name and is skipped.
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

// ---- authoring ----

void WaiterCharacterController::DeclareFields(Fields<WaiterCharacterController>& fields) {
    fields.Base<WorkerController<WaiterCharacterController>>()
        .Ref("cleaningBubbles", &WaiterCharacterController::cleaningBubbles)
        .Value("questionMarkSFX", &WaiterCharacterController::questionMarkSFX)
        .Value("handFullSFX", &WaiterCharacterController::handFullSFX)
        .Value("pickUpSFX", &WaiterCharacterController::pickUpSFX)
        .Value("trashSFX", &WaiterCharacterController::trashSFX);
}

namespace {
// Registers a handler type under the name that authored data gives as its kind.
template <typename T>
void RegisterHandler(const char* kind) {
    Kinds<WaiterCharacterController::NodeHandler>::Register<T>(kind);
}
}  // namespace

// Must run before data naming these components or handlers is loaded. The six handler types are
// the ones the constructor installs by default, so a new default handler needs a line here as well
// if it is to be authored by name.
void RegisterWaiterComponents() {
    ComponentRegistry::Register<WaiterCharacterController>("WaiterCharacterController");
    ComponentRegistry::Register<WaiterAnimationController>("WaiterAnimationController");
    RegisterHandler<WaiterSimpleNodeHandler>("WaiterSimpleNodeHandler");
    RegisterHandler<WaiterSuppliesNodeHandler>("WaiterSuppliesNodeHandler");
    RegisterHandler<WaiterDispenserNodeHandler>("WaiterDispenserNodeHandler");
    RegisterHandler<WaiterCookNodeHandler>("WaiterCookNodeHandler");
    RegisterHandler<WaiterOrderDeliveryNodeHandler>("WaiterOrderDeliveryNodeHandler");
    RegisterHandler<WaiterRoomNodeHandler>("WaiterRoomNodeHandler");
}

}  // namespace bellhop
