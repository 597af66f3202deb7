#pragma once
// Everyone who walks the hotel floor: the waiter, the receptionist and every
// guest. A character is told to go to a station (SetNode); it searches the
// station path from where it last arrived, queues the walk behind any walks
// already pending, steps along the stations frame by frame, turns toward the
// station it heads for, takes its drawing order from the stations it reaches,
// and on arrival asks its arrival hook how long to wait before the next walk
// (a wait that SkipWait cuts short). Subclasses act at stations through the
// hooks.
//
// Authored fields (component "CharacterController" or a subclass):
//   characterType ("Waiter"|"Receptionist"|"Customer" or 0..2),
//   gameStartPoint (path to a station), sortingGroup (path; default this object's),
//   animationController (path; default the first driver in this object's tree),
//   facing (1 or -1), speed (world units per second)
#include <cstdint>
#include <vector>

#include "core/CharacterType.h"
#include "floor/stations/NodeStandFacing.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class BaseCharacterAnimationController;
class BaseNode;
class SortingGroup;

class CharacterController : public Component {
public:
    // Fields, in declaration order.
    CharacterType characterType = CharacterType::Waiter;
    Handle<BaseNode> gameStartPoint;
    Handle<SortingGroup> sortingGroup;
    Handle<BaseCharacterAnimationController> animationController;
    int facing = 1;
    Handle<BaseNode> startPoint;  // last station arrived at; origin of the next search
    RoutineHandle pathSequence;
    bool canSkipWait = false;
    float speed = 1.0f;
    // Pending walks, oldest first; each runs from its origin station to its destination, both included.
    std::vector<std::vector<Handle<BaseNode>>> path;
    bool isOnPath = false;
    bool isWalking = true;  // walking allowed

    BaseCharacterAnimationController* AnimationController() const;
    bool HasPendingPath() const { return !path.empty(); }
    float Speed() const { return speed; }
    CharacterType GetCharacterType() const { return characterType; }
    BaseNode* StartPoint() const;
    BaseNode* GameStartPoint() const;

    // Virtual operations, in slot order (the start hook is Start()).
    virtual void Init();
    // Queues a walk to `point`.
    virtual void SetNode(BaseNode* point);
    virtual void OnPathStart(BaseNode* firstTarget);
    // Seconds to wait at `endNode` before the next walk starts.
    virtual float OnPathEnd(BaseNode* endNode);
    virtual void OnNodeChange(BaseNode* next);
    virtual void OnNodeReach(BaseNode* node);
    virtual int GetQueueSlot() const;
    virtual void Reset();
    // True when some pending walk ends at the station with that id.
    virtual bool IsNodeAssign(int nodeID) const;
    virtual void OnLevelWin();
    virtual void OnLevelFailed();
    // The path-following sequence; started only by SetNode and ResumeWalk.
    virtual Routine PathFollower();

    void SetStartPosition();
    void SetCharacterFacing(Vec2 position);
    void SetStandCharacterFacing(NodeStandFacing standFacing, Vec2 position);
    void SetStartNode(BaseNode* node);
    void SetInitialNode(BaseNode* node);
    void SetRenderOrder(int order);
    int RenderOrder() const;
    void StopWalk();
    void ResumeWalk();
    void SkipWait();
    void ClearPath();
    // The arrival wait: game time counted from the arrival frame's own, in float steps, until it is
    // past `seconds` (at least one frame); SkipWait ends it.
    Routine WaitFor(float seconds);

    bool IsPathSequenceRunning() const;

    static void DeclareFields(Fields<CharacterController>& fields);

protected:
    void Awake() override;
    // The start hook: Init(), then SetStartPosition().
    void Start() override;

    void StartPathSequence();
    void StopPathSequence();
    // False once the sequence that began as `run` was stopped or replaced.
    bool IsCurrentRun(uint64_t run) const { return run == pathRun_; }

private:
    uint64_t pathRun_ = 0;
};

}  // namespace bellhop
