#pragma once
// The level's two workers and the character events. Taps on stations reach
// the workers through here; level load, reset and win are passed on to both.
//
// Authored fields (component "CharacterManager"):
//   characterSize: [x, y] local scale given to every character
//   waiterCharacterController, receptionistController: paths to the workers
#include "core/ActionSystem.h"
#include "core/CharacterType.h"
#include "core/Manager.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class BaseNode;
class CharacterController;

// The characters' events, one set per scene (World::SceneLocal).
struct CharacterEvents {
    // A character finished a walk: the character and the destination's nodeId.
    ActionSystem<CharacterController*, int> onCharacterReachAtNode;
    // A worker threw an item away.
    ActionSystem<CharacterType> onCharacterItemDiscard;
};

class CharacterManager final : public Manager<CharacterManager> {
public:
    Vec2 characterSize{1.0f, 1.0f};
    Handle<CharacterController> waiterCharacterController;
    Handle<CharacterController> receptionistController;

    Vec2 CharacterSize() const { return characterSize; }
    CharacterController* WaiterCharacterController() const { return waiterCharacterController.Get(); }
    void SetWaiterCharacterController(CharacterController* waiter);
    CharacterController* ReceptionistController() const { return receptionistController.Get(); }
    void SetReceptionistController(CharacterController* receptionist);

    void SetWaiterNode(BaseNode* node);
    void SetReceptionistNode(BaseNode* node);
    // Level load and level reset: the waiter first, then the receptionist.
    void ResetCharacter();
    void OnLevelWin();

    static void DeclareFields(Fields<CharacterManager>& fields);

protected:
    void OnDestroy() override;
};

}  // namespace bellhop
