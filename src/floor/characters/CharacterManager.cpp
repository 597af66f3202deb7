/*
 * Keeps handles to the level's two workers and passes walk orders, resets and the win on to them.
 * Each call resolves the handle again and skips a worker that gives null, so the callers need no
 * check of their own. On destruction the registered manager also clears the scene's character
 * events.
 */
#include "floor/characters/CharacterManager.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CharacterController.h"
#include "platform/Fields.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void CharacterManager::SetWaiterCharacterController(CharacterController* waiter) {
    waiterCharacterController.Reset(waiter);
}

void CharacterManager::SetReceptionistController(CharacterController* receptionist) {
    receptionistController.Reset(receptionist);
}

void CharacterManager::SetWaiterNode(BaseNode* node) {
    if (CharacterController* waiter = waiterCharacterController.Get()) waiter->SetNode(node);
}

void CharacterManager::SetReceptionistNode(BaseNode* node) {
    if (CharacterController* receptionist = receptionistController.Get()) receptionist->SetNode(node);
}

void CharacterManager::ResetCharacter() {
    if (CharacterController* waiter = waiterCharacterController.Get()) waiter->Reset();
    if (CharacterController* receptionist = receptionistController.Get()) receptionist->Reset();
}

void CharacterManager::OnLevelWin() {
    if (CharacterController* waiter = waiterCharacterController.Get()) waiter->OnLevelWin();
    if (CharacterController* receptionist = receptionistController.Get()) receptionist->OnLevelWin();
}

void CharacterManager::OnDestroy() {
    // Read before the base teardown runs, so that nothing done there can change the answer.
    const bool registered = IsRegistered();
    Manager::OnDestroy();
    // A rejected duplicate leaves the live manager's listeners alone.
    if (!registered) return;
    // The events belong to the scene and not to this object, so their listeners would stay
    // subscribed if they were not cleared here.
    CharacterEvents& events = GetWorld().SceneLocal<CharacterEvents>();
    events.onCharacterReachAtNode.ClearEvents();
    events.onCharacterItemDiscard.ClearEvents();
}

void CharacterManager::DeclareFields(Fields<CharacterManager>& fields) {
    // Component is named as the base because the Manager layer between adds no authored fields
    // here.
    fields.Base<Component>()
        .Value("characterSize", &CharacterManager::characterSize)
        .Ref("waiterCharacterController", &CharacterManager::waiterCharacterController)
        .Ref("receptionistController", &CharacterManager::receptionistController);
}

}  // namespace bellhop
