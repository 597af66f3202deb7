/*
 * Adds the receptionist's own behaviour to the shared worker: its default handlers, its starting
 * direction, the speed boost and its reactions. A tap enters through SetNode, which informs the
 * station's handler, queues the walk and may withdraw a room offer. Reactions go to the animation
 * driver, the sound manager and the thought bubble, each skipped when absent.
 */
#include "floor/characters/ReceptionistController.h"

#include <nlohmann/json.hpp>

#include "core/RenderConstant.h"
#include "floor/characters/ReceptionistAnimationController.h"
#include "floor/characters/ReceptionistBroadcastNodeHandler.h"
#include "floor/characters/ReceptionistProcessNodeHandler.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/RoomManager.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

// Sets defaults that authored fields can replace; an authored handler table clears these two
// entries before adding its own.
ReceptionistController::ReceptionistController() {
    characterType = CharacterType::Receptionist;
    maxPathSize = 3;
    nodeHandlers[NodeType::ProcessNode] = std::make_unique<ReceptionistProcessNodeHandler>();
    nodeHandlers[NodeType::BroadcastNode] = std::make_unique<ReceptionistBroadcastNodeHandler>();
}

ReceptionistController::~ReceptionistController() = default;

ReceptionistAnimationController* ReceptionistController::GetReceptionistAnimationController() const {
    // Gives nullptr when the worker's driver is of another type, so callers must check.
    return dynamic_cast<ReceptionistAnimationController*>(WorkerAnimation());
}

// ---- lifecycle ----

void ReceptionistController::ApplySettingDirection() {
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetCharacterFacing(settingDirection);
}

void ReceptionistController::Init() {
    WorkerController::Init();
    // The direction and the idle animation are applied after the base Init, so they have the last
    // word over anything it sets.
    ApplySettingDirection();
    SetIdleAnimation();
    if (const IBoosterManager* boosters = Require<IBoosterManager>();
        boosters != nullptr && boosters->IsSuperBootActive()) {
        // Multiplies whatever speed the base Init left, for example 100 to 200. The booster is
        // read only here, so one starting later does not change the speed through this class.
        speed *= 2.0f;
    }
}

void ReceptionistController::Reset() {
    // The base goes first so that the authored direction is the one that remains after a reset.
    WorkerController::Reset();
    ApplySettingDirection();
}

// ---- tasks ----

void ReceptionistController::SetNode(BaseNode* station) {
    if (station == nullptr) return;
    // Told of every tap, a dropped one included.
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) handler->OnNodeSet(station);
    QueueWalk(station);
    // Sent elsewhere: a check-in offer in progress is withdrawn.
    if (station != LastVisitedNode()) {
        if (RoomManager* rooms = Require<RoomManager>()) rooms->DeHighlightRooms();
    }
}

// ---- reactions ----

void ReceptionistController::OnPuzzled() {
    if (ReceptionistAnimationController* driver = GetReceptionistAnimationController()) {
        driver->PlayQuestionMarkAnimation();
    }
}

void ReceptionistController::OnNoRoomAvailable() {
    // The sound is optional and separate from the bubble: with no manager or no sound set, the
    // bubble still appears.
    if (ISoundManager* sound = Optional<ISoundManager>(); sound != nullptr && !noRoomSFX.empty()) {
        sound->PlayOneShot(noRoomSFX);
    }
    if (auto* bubble = dynamic_cast<IThoughtBubble*>(imaginePopup.Get())) bubble->Show(RenderConstant::NO_ROOM_RENDER);
}

// ---- authoring ----

void ReceptionistController::DeclareFields(Fields<ReceptionistController>& fields) {
    fields.Base<WorkerController<ReceptionistController>>()
        .Value("settingDirection", &ReceptionistController::settingDirection)
        .Value("noRoomSFX", &ReceptionistController::noRoomSFX);
}

}  // namespace bellhop
