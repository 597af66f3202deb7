/*
 * Walks a character along queued routes between stations. SetNode asks PathManager for a route and
 * appends it to path; the PathFollower routine takes the walks in order, moves the character each
 * frame, and calls the hooks for start, turn, reach and end. Hooks may queue, stop or restart
 * walks, so each start or stop draws a new number in pathRun_, and a follower with an older number
 * leaves. StopWalk and ResumeWalk only switch movement, while ClearPath and Reset also discard the
 * queue.
 */
#include "floor/characters/CharacterController.h"

#include <nlohmann/json.hpp>

#include "floor/characters/BaseCharacterAnimationController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/SortingGroup.h"

namespace bellhop {

BaseCharacterAnimationController* CharacterController::AnimationController() const { return animationController.Get(); }
BaseNode* CharacterController::StartPoint() const { return startPoint.Get(); }
BaseNode* CharacterController::GameStartPoint() const { return gameStartPoint.Get(); }

// References set in the authored data win; the object is searched only for those left empty.
void CharacterController::Awake() {
    if (!sortingGroup) sortingGroup.Reset(Owner()->GetComponent<SortingGroup>());
    if (!animationController) {
        animationController.Reset(Owner()->GetComponentInChildren<BaseCharacterAnimationController>(true));
    }
}

void CharacterController::Start() {
    Init();
    SetStartPosition();
}

void CharacterController::Init() {
    if (CharacterManager* manager = Require<CharacterManager>())
        Owner()->transform.localScale = manager->CharacterSize();
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    isOnPath = false;
    isWalking = true;
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetCharacterFacing(facing);
}

void CharacterController::SetNode(BaseNode* point) {
    if (!point) return;
    // Queued walks chain end to start.
    if (!path.empty() && !path.back().empty() && path.back().back()) startPoint = path.back().back();
    PathManager* paths = Require<PathManager>();
    if (!paths) {
        Log::Warning("No PathManager: ", Owner()->Name(), " cannot walk to station ", point->NodeId());
        return;
    }
    std::vector<BaseNode*> found = paths->FindShortestPath(startPoint.Get(), point, characterType);
    if (found.empty()) return;  // no route at all: the walk is dropped
    std::vector<Handle<BaseNode>> walk;
    walk.reserve(found.size());
    for (BaseNode* node : found) walk.emplace_back(node);
    path.push_back(std::move(walk));
    // While the character is halted the walk just stays queued, and ResumeWalk starts the sequence
    // later.
    if (!IsPathSequenceRunning() && isWalking && !path.empty()) StartPathSequence();
}

void CharacterController::OnPathStart(BaseNode* firstTarget) {
    (void)firstTarget;
    if (!isWalking) return;
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetWalkingState();
}

float CharacterController::OnPathEnd(BaseNode* endNode) {
    (void)endNode;
    if (isWalking) {
        if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    }
    return 0.0f;
}

void CharacterController::OnNodeChange(BaseNode* next) {
    if (next) SetCharacterFacing(next->NodePosition(characterType, GetQueueSlot()));
}

void CharacterController::OnNodeReach(BaseNode* node) {
    if (node) SetRenderOrder(node->RenderingOrder());
}

int CharacterController::GetQueueSlot() const { return 0; }

void CharacterController::Reset() {
    // The follower is stopped before its queue is replaced, and StopAllRoutines below then ends
    // whatever else this component runs.
    StopPathSequence();
    path = {};
    isWalking = true;
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    StopAllRoutines();
    SetStartPosition();
    isOnPath = false;
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetCharacterFacing(facing);
}

// Looks only at the last station of each walk, so stations passed on the way do not count. The
// walk under way does count, since it stays in path until its last station is reached.
bool CharacterController::IsNodeAssign(int nodeID) const {
    for (const auto& walk : path) {
        if (walk.empty()) continue;
        const BaseNode* destination = walk.back().Get();
        if (destination && destination->NodeId() == nodeID) return true;
    }
    return false;
}

void CharacterController::OnLevelWin() {}

void CharacterController::OnLevelFailed() {}

Routine CharacterController::PathFollower() {
    // The number drawn by StartPathSequence. It is compared again after the hooks, because a hook
    // that stops or restarts the sequence makes this follower outdated.
    const uint64_t run = pathRun_;
    isOnPath = true;
    for (;;) {
        if (path.empty()) {
            isOnPath = false;
            pathSequence = {};
            co_return;
        }
        // A copy: hooks may queue more walks while this one runs.
        const std::vector<Handle<BaseNode>> walk = path.front();
        if (walk.empty()) {
            path.erase(path.begin());
            continue;
        }
        // Station 0 is where the character already stands.
        size_t index = walk.size() > 1 ? 1 : 0;
        BaseNode* target = walk[index].Get();
        OnPathStart(target);
        if (!IsCurrentRun(run)) co_return;
        if (target) SetCharacterFacing(target->NodePosition(characterType, GetQueueSlot()));

        while (index < walk.size()) {
            target = walk[index].Get();
            if (!target) {  // a station removed under the walk is stepped over
                ++index;
                continue;
            }
            if (isWalking) {
                // Speed is distance per second: speed 3 with a frame of 0.02 s allows a step of
                // 0.06.
                const float step = static_cast<float>(GetWorld().Time().deltaTime) * speed;
                // Asked every frame: a queue place may move while the character walks to it.
                const Vec2 goal = target->NodePosition(characterType, GetQueueSlot());
                Owner()->SetWorldPosition(Vec2::MoveTowards(Owner()->WorldPosition(), goal, step));
                if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetWalkingState();
            }
            // Asked even while stopped, so a character halted right on a station still reaches it.
            if (target->MeasureDistance(characterType, *Owner(), GetQueueSlot())) {
                ++index;
                if (index < walk.size()) {
                    // The turn toward the next station comes before OnNodeReach for the one just
                    // reached. The last station has no next one and gets only OnNodeReach.
                    if (BaseNode* next = walk[index].Get()) OnNodeChange(next);
                    if (!IsCurrentRun(run)) co_return;
                }
                OnNodeReach(target);
                if (!IsCurrentRun(run)) co_return;
            }
            co_await NextFrame();
        }

        // Removed before the arrival hooks run, so to them IsNodeAssign no longer counts this
        // walk.
        if (!path.empty()) path.erase(path.begin());
        BaseNode* last = walk.back().Get();
        // If the destination is gone, there is no arrival event, facing or wait; the next walk
        // follows one frame later.
        if (!last) {
            co_await NextFrame();
            continue;
        }
        // Set before the event, so a listener that calls SetNode with nothing else queued gets a
        // route from this station.
        startPoint = last;
        GetWorld().SceneLocal<CharacterEvents>().onCharacterReachAtNode.Invoke(this, last->NodeId());
        if (!IsCurrentRun(run)) co_return;
        // Passes the station's own position, not the character's place at it, so a character
        // standing beside the station turns to face it.
        SetStandCharacterFacing(last->StandFacing(), last->Owner()->WorldPosition());
        const float wait = OnPathEnd(last);
        if (!IsCurrentRun(run)) co_return;
        co_await WaitFor(wait);
    }
}

Routine CharacterController::WaitFor(float seconds) {
    // Kept a frame loop: it counts the arrival frame in float steps and ends only past the wait, a frame
    // off Seconds(seconds) (4.5 s: 270 frames, not 271; 3.1 s: 187, not 186), and play depends on that frame.
    float progress = 0.0f;
    // A SkipWait made before the wait begins is lost; it works only on a wait in progress.
    canSkipWait = false;
    while (progress <= 1.0f && !canSkipWait) {
        const float dt = static_cast<float>(GetWorld().Time().deltaTime);
        // A wait of zero or less adds 2 and so ends after one frame. With 2 seconds and frames of
        // 0.5 s, progress goes 0.25, 0.5, 0.75, 1.0, 1.25: five frames, because exactly 1.0 still
        // continues.
        progress += seconds > 0.0f ? dt / seconds : 2.0f;
        co_await NextFrame();
    }
}

void CharacterController::SetStartPosition() {
    BaseNode* start = gameStartPoint.Get();
    // Without a game start point, the position, the draw order and startPoint all stay as they
    // are.
    if (!start) return;
    SetRenderOrder(start->RenderingOrder());
    Owner()->SetWorldPosition(start->Owner()->WorldPosition());
    startPoint = start;
}

void CharacterController::SetCharacterFacing(Vec2 position) {
    // A target at the same x counts as being to the right.
    const int toward = position.x < Owner()->WorldPosition().x ? -1 : 1;
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetCharacterFacing(toward);
}

void CharacterController::SetStandCharacterFacing(NodeStandFacing standFacing, Vec2 position) {
    BaseCharacterAnimationController* driver = AnimationController();
    switch (standFacing) {
        case NodeStandFacing::Left:
            if (driver) driver->SetCharacterFacing(-1);
            break;
        case NodeStandFacing::Right:
            if (driver) driver->SetCharacterFacing(1);
            break;
        case NodeStandFacing::Auto:
            SetCharacterFacing(position);
            break;
    }
}

// Changes where the next route starts and the draw order, but does not move the character.
void CharacterController::SetStartNode(BaseNode* node) {
    startPoint = node;
    if (node) SetRenderOrder(node->RenderingOrder());
}

// Takes effect at the next SetStartPosition, which Start and Reset call.
void CharacterController::SetInitialNode(BaseNode* node) { gameStartPoint = node; }

void CharacterController::SetRenderOrder(int order) {
    if (SortingGroup* group = sortingGroup.Get()) group->sortingOrder = order;
}

int CharacterController::RenderOrder() const {
    const SortingGroup* group = sortingGroup.Get();
    return group ? group->sortingOrder : 0;
}

// The follower keeps running and still checks for arrival each frame; only the movement stops.
void CharacterController::StopWalk() { isWalking = false; }

void CharacterController::ResumeWalk() {
    isWalking = true;
    BaseCharacterAnimationController* driver = AnimationController();
    if (path.empty()) {
        if (driver) driver->SetIdleState();
        return;
    }
    if (driver) driver->SetWalkingState();
    // Needed for walks queued during the halt, when SetNode does not start a sequence.
    if (!IsPathSequenceRunning()) StartPathSequence();
}

void CharacterController::SkipWait() { canSkipWait = true; }

// Unlike Reset, this leaves the character where it stands and does not touch its animation or
// startPoint.
void CharacterController::ClearPath() {
    StopPathSequence();
    isOnPath = false;
    isWalking = true;
    path.clear();
}

bool CharacterController::IsPathSequenceRunning() const {
    // A handle alone does not tell whether its routine is still alive, so the scheduler is asked
    // too.
    return pathSequence && Owner() && GetWorld().Routines().IsRunning(pathSequence);
}

void CharacterController::StartPathSequence() {
    const uint64_t run = ++pathRun_;
    RoutineHandle handle = StartRoutine(PathFollower());
    // The first step runs inside StartRoutine; a hook there may already have
    // stopped this sequence and started another.
    if (IsCurrentRun(run)) pathSequence = handle;
}

void CharacterController::StopPathSequence() {
    // Raised even when no sequence is running, so a follower that got here through one of its own
    // hooks leaves at its next check.
    ++pathRun_;
    StopRoutine(pathSequence);
}

void CharacterController::DeclareFields(Fields<CharacterController>& fields) {
    fields.Base<Component>()
        .Value("characterType", &CharacterController::characterType)
        .Ref("gameStartPoint", &CharacterController::gameStartPoint)
        .Ref("sortingGroup", &CharacterController::sortingGroup)
        .Ref("animationController", &CharacterController::animationController)
        .Value("facing", &CharacterController::facing)
        .Value("speed", &CharacterController::speed);
}

}  // namespace bellhop
