#pragma once
// The waiter at a guest room. A dirty room is cleaned with the soap it
// wants: the soap is used up, the waiter scrubs for the room's cleaning
// time (halved by the machine-speed booster) with its work timer and soap
// bubbles, and the room is then empty again. A room whose guest asks for an
// item gets it from the waiter's hand (left first). Without the wanted item
// the stations that supply it pulse green and the waiter looks puzzled at
// its picture; a room being cleaned or acknowledging an order gets a plain
// puzzled look; an empty or quietly occupied room, nothing.
//
// Authored inline on the waiter:
//   {"kind": "WaiterRoomNodeHandler", "roomCleaningStart": "<loop sound>", "roomCleaningOver": "<sound>"}
#include <string>

#include "floor/characters/BaseNodeHandler.h"
#include "platform/Handle.h"

namespace bellhop {

class RoomNode;
class WaiterCharacterController;

class WaiterRoomNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    std::string roomCleaningStart;  // looping while cleaning
    std::string roomCleaningOver;
    bool isWorkingOnRoom = false;
    Handle<RoomNode> roomNode;  // the room being served

    void Init(WaiterCharacterController* waiter) override;
    float OnNode(BaseNode* baseNode) override;
    // The magic wand cleaned the rooms: the scrubbing ends now.
    void StopWorking() override;
    void OnGamePause() override;
    void OnGameRestart() override;
    void Reset() override;

    static void DeclareFields(Fields<WaiterRoomNodeHandler>& fields);

private:
    float Clean(RoomNode* room);
    void OnCleanFinish();
    void StopLoop() const;
};

}  // namespace bellhop
