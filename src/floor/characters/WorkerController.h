#pragma once
// What the waiter and the receptionist share: the player's taps queue walks
// for them (a bounded list, numbered on their own badge of each station);
// where they arrive they act through the handler for the station's kind; a
// handler may hold them for a piece of work (with the work timer over their
// head) or give them a puzzled look (with a picture in the thought bubble);
// the boots booster doubles their speed.
//
// Worker is the worker's own class (its handlers are BaseNodeHandler<Worker>);
// it provides:
//   QuestionMarkSeconds: how long the puzzled look holds it in place
//   QuestionMarkWait: the arrival wait a puzzled look asks for
//   WalksOnAfterAnyStop: whether stopping work lets it walk on even when no work held it
// and overrides OnPuzzled() with its puzzled animation (and sound). The
// members are defined in WorkerController.cpp for the two workers only: a new
// worker adds its badge there and an instantiation.
//
// Authored fields (a base of the workers), besides the character ones:
//   imaginePopup: path to the object of its thought bubble, an IThoughtBubble (default: the first one under it)
//   singleTimer: path to the object of its work timer, an IWorkTimer (default: the first one under it)
//   maxPathSize: most pending walks accepted
//   originalSpeed: walking speed without boosters (default: speed)
//   nodeHandlers: { "<NodeType>": { "kind": "<handler class>", ...fields }, ... }
//     (default: the worker's own table)
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "floor/characters/BaseNodeHandler.h"
#include "floor/characters/CharacterController.h"
#include "floor/stations/NodeType.h"

namespace bellhop {

class IWorkTimer;
class WorkerAnimationController;
enum class GameState;

template <typename Worker>
class WorkerController : public CharacterController {
public:
    using NodeHandler = BaseNodeHandler<Worker>;

    ~WorkerController() override;

    // Fields, in declaration order.
    Handle<Component> imaginePopup;  // its IThoughtBubble
    Handle<Component> singleTimer;   // an IWorkTimer
    int maxPathSize = 4;
    float originalSpeed = 0.0f;
    std::map<NodeType, std::unique_ptr<NodeHandler>> nodeHandlers;
    bool isWorking = false;
    RoutineHandle workSequence;
    Handle<BaseNode> lastVisitedNode;

    BaseNode* LastVisitedNode() const { return lastVisitedNode.Get(); }
    IWorkTimer* WorkTimer() const;
    NodeHandler* GetHandler(NodeType nodeType) const;
    template <typename T>
    T* GetNodeHelper(NodeType nodeType) const {
        return dynamic_cast<T*>(GetHandler(nodeType));
    }

    // Stops walking, works `workTime` seconds, runs onWorkFinish, walks on.
    void StartWork(float workTime, std::function<void()> onWorkFinish);
    bool IsWorking() const { return isWorking; }
    // The work timer over its head for `time` seconds, in the booster look while the super machine is on.
    void ShowTimer(float time);
    // Ends the work in progress and hides the timer; walking resumes where work held it, or always
    // where Worker::WalksOnAfterAnyStop.
    void StopWorking();
    // Nothing to do here: a puzzled look (with `picture` in the bubble when
    // given), held for Worker::QuestionMarkSeconds, then the plain arrival at
    // `station`; returns the arrival wait. A second look restarts the hold.
    float SetQuestionMarkAnimation(BaseNode* station, std::string_view picture);
    bool IsPuzzled() const;
    void SetIdleAnimation();
    // The plain arrival (idle while walking is allowed), for handlers.
    float BaseOnPathEnd(BaseNode* station);
    // Speed for the level: doubled while the boots booster is on.
    void OnGameStart();
    void OnGameStateChange(GameState state);

    // Overrides of the character.
    void Init() override;
    float OnPathEnd(BaseNode* station) override;
    void Reset() override;
    void OnLevelWin() override;

    static void DeclareFields(Fields<WorkerController>& fields);

protected:
    WorkerController() = default;

    void Awake() override;
    // The start hook.
    void Start() override;
    void OnDestroy() override;

    // Queues a walk unless the list is full (the badge shakes then) and
    // numbers it on the badge; true when a walk was queued.
    bool QueueWalk(BaseNode* station);
    WorkerAnimationController* WorkerAnimation() const { return workerAnimation_.Get(); }
    virtual void OnPuzzled() = 0;

private:
    Routine WaitForWork(float wait, std::function<void()> action);
    Routine QuestionMarkPause(Handle<BaseNode> station);
    void StopPuzzledPause();

    Handle<WorkerAnimationController> workerAnimation_;
    RoutineHandle puzzledPause_;
    bool listening_ = false;
};

class WaiterCharacterController;
class ReceptionistController;
extern template class WorkerController<WaiterCharacterController>;
extern template class WorkerController<ReceptionistController>;

}  // namespace bellhop
