#pragma once
// Knows every room of the floor (the registry's RoomNode stations, in its
// order), offers them for check-in (free rooms green with their arrow, the
// others red), checks the front guest of the check-in line into the room
// the player taps, and acts on all rooms at once for the boosters.
//
// The check-in line is the desk that asked for the offer, else the arrival
// manager's check-in desk; it must be an ICustomerQueue.
//
// Authored (component "RoomManager"): nothing; one per hotel floor.
#include <vector>

#include "core/Manager.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseNode;
class RoomNode;

class RoomManager : public Manager<RoomManager> {
public:
    std::vector<Handle<RoomNode>> rooms;

    const std::vector<Handle<RoomNode>>& RoomNodes();
    bool IsHighlightingRooms() const { return isHighlightingRooms_; }

    // Taken rooms red, free rooms green with their arrow; then rooms are offered.
    // `checkInDesk`: the desk whose front guest a tap on a free room checks in.
    void HighlightAvailableRooms(BaseNode* checkInDesk = nullptr);
    void HighlightEmptyRooms(BaseNode* checkInDesk = nullptr) { HighlightAvailableRooms(checkInDesk); }
    bool IsAnyRoomEmpty();
    // Every dirty room pulses its green indicator (nowhere free: clean one).
    void ShowCleanRoomIndicators();
    void DeHighlightRooms();
    // The check-in of the check-in line's front guest into `room`.
    void SetSelectedRoom(RoomNode* room);
    // The magic wand.
    void CleanAllDirtyRooms();
    void MakeAllRoomDirty();

    // Takes the rooms from the station registry again (a floor built after start).
    void CollectRooms();

protected:
    void Start() override;

private:
    void EnsureRooms();
    BaseNode* CheckInLine() const;

    bool isHighlightingRooms_ = false;
    bool collected_ = false;
    Handle<BaseNode> checkInDesk_;
};

}  // namespace bellhop
