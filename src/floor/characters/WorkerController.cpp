/*
 * Takes a worker from queued taps through walks to work, as one template for both workers.
 * QueueWalk adds a walk and numbers it on the station's badge; OnPathEnd brings the badges up to
 * date and passes the arrival to the handler for the station's kind, whose result is the wait it
 * returns. A handler may call StartWork or SetQuestionMarkAnimation, which stop the walk, wait in
 * a routine and then resume it. workSequence and puzzledPause_ hold those routines so that they
 * can be ended early.
 */
#include "floor/characters/WorkerController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/GameState.h"
#include "core/IWorkTimer.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/characters/WorkerAnimationController.h"
#include "floor/stations/BaseNode.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// Each worker numbers its walks on a badge of its own on every station.
template <typename Worker>
struct Badge;

template <>
struct Badge<WaiterCharacterController> {
    static void Number(BaseNode& station, int number) { station.SetPointNumber(number); }
    static void Arrived(BaseNode& station) { station.RemoveFirstPoint(); }
    static void MoveUp(BaseNode& station) { station.ReduceNodeCount(); }
    static void Full(BaseNode& station) { station.PlayMaxTickAnimation(); }
};

template <>
struct Badge<ReceptionistController> {
    static void Number(BaseNode& station, int number) { station.ReceptionistSetPointNumber(number); }
    static void Arrived(BaseNode& station) { station.ReceptionistRemoveFirstPoint(); }
    static void MoveUp(BaseNode& station) { station.ReceptionistReduceNodeCount(); }
    static void Full(BaseNode& station) { station.ReceptionistPlayMaxTickAnimation(); }
};

// The first component under `owner` that implements I.
template <typename I>
Component* FirstUnder(GameObject& owner) {
    // The interface is found by casting each component in turn, and the result stays a Component
    // so that a handle can hold it.
    for (Component* component : owner.GetComponentsInChildren<Component>(true)) {
        if (dynamic_cast<I*>(component) != nullptr) return component;
    }
    return nullptr;
}

}  // namespace

template <typename Worker>
WorkerController<Worker>::~WorkerController() = default;

template <typename Worker>
IWorkTimer* WorkerController<Worker>::WorkTimer() const {
    // The timer is held as a plain component and cast on each use; callers must expect null when
    // there is none.
    return dynamic_cast<IWorkTimer*>(singleTimer.Get());
}

template <typename Worker>
typename WorkerController<Worker>::NodeHandler* WorkerController<Worker>::GetHandler(NodeType nodeType) const {
    auto it = nodeHandlers.find(nodeType);
    return it == nodeHandlers.end() ? nullptr : it->second.get();
}

// ---- lifecycle ----

template <typename Worker>
void WorkerController<Worker>::Awake() {
    CharacterController::Awake();
    // Taken from the authored speed before any game start can double it, unless a positive value
    // was authored.
    if (originalSpeed <= 0.0f) originalSpeed = speed;
    if (!imaginePopup) imaginePopup.Reset(FirstUnder<IThoughtBubble>(*Owner()));
    if (!singleTimer) singleTimer.Reset(FirstUnder<IWorkTimer>(*Owner()));
}

template <typename Worker>
void WorkerController<Worker>::Start() {
    // listening_ keeps a second Start from registering the listeners twice, and tells OnDestroy
    // whether there is anything to deregister.
    if (!listening_) {
        GetWorld().template SceneLocal<GameFlowEvents>().onGameStart.RegisterEvent(
            Action<>::Of(this, &WorkerController::OnGameStart));
        GetWorld().template SceneLocal<GameFlowEvents>().onGameStateChange.RegisterEvent(
            Action<GameState>::Of(this, &WorkerController::OnGameStateChange));
        listening_ = true;
    }
    // Taken before the base start, whose Init already poses the rig.
    workerAnimation_.Reset(dynamic_cast<WorkerAnimationController*>(AnimationController()));
    CharacterController::Start();
}

template <typename Worker>
void WorkerController<Worker>::OnDestroy() {
    if (listening_) {
        GetWorld().template SceneLocal<GameFlowEvents>().onGameStart.DeRegisterEvent(
            Action<>::Of(this, &WorkerController::OnGameStart));
        GetWorld().template SceneLocal<GameFlowEvents>().onGameStateChange.DeRegisterEvent(
            Action<GameState>::Of(this, &WorkerController::OnGameStateChange));
        listening_ = false;
    }
    CharacterController::OnDestroy();
}

template <typename Worker>
void WorkerController<Worker>::Init() {
    CharacterController::Init();
    isWorking = false;
    for (auto& [kind, handler] : nodeHandlers) {
        // The cast is valid because Worker itself derives from this template. An entry in the
        // table may be null, so each loop over the handlers checks for it.
        if (handler) handler->Init(static_cast<Worker*>(this));
    }
}

template <typename Worker>
void WorkerController<Worker>::Reset() {
    CharacterController::Reset();
    isWorking = false;
    puzzledPause_ = {};
    workSequence = {};
    lastVisitedNode.Reset();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Reset();
    }
    if (IWorkTimer* timer = WorkTimer()) timer->Hide();
    SetIdleAnimation();
    if (WorkerAnimationController* driver = WorkerAnimation()) driver->CheckForSuperBootsBooster();
}

template <typename Worker>
void WorkerController<Worker>::OnLevelWin() {
    // The order matters. Handlers stop first, while their own flags still tell what they were
    // doing, and may set the idle pose. StopWorking may resume the walk, so the path is cleared
    // after it, and the win animation comes last so that nothing above replaces it.
    CharacterController::OnLevelWin();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->StopWorking();
    }
    StopWorking();
    ClearPath();
    // A puzzled look ending now would cut the win animation short.
    StopPuzzledPause();
    if (WorkerAnimationController* driver = WorkerAnimation()) driver->PlayWinAnimation();
}

template <typename Worker>
void WorkerController<Worker>::OnGameStart() {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    // Worked out from originalSpeed and not from the current speed, so repeated starts do not add
    // up: 3 becomes 6 with the boots on, and 6 again at the next start.
    speed = boosters != nullptr && boosters->IsSuperBootActive() ? 2.0f * originalSpeed : originalSpeed;
    if (WorkerAnimationController* driver = WorkerAnimation()) driver->CheckForSuperBootsBooster();
}

template <typename Worker>
void WorkerController<Worker>::OnGameStateChange(GameState state) {
    for (auto& [kind, handler] : nodeHandlers) {
        if (!handler) continue;
        // Running is the only state that counts as a restart; each other state is a pause to the
        // handlers.
        if (state == GameState::Running) {
            handler->OnGameRestart();
        } else {
            handler->OnGamePause();
        }
    }
}

// ---- tasks ----

template <typename Worker>
bool WorkerController<Worker>::QueueWalk(BaseNode* station) {
    // The walk in progress still counts until the worker arrives.
    if (static_cast<int>(path.size()) >= maxPathSize) {
        // With a maxPathSize of 3, a fourth tap while three walks are held ends here and leaves
        // the queue as it was.
        Badge<Worker>::Full(*station);
        return false;
    }
    // The base may turn the station down without saying so, so growth of the path is the sign of
    // success. The badge shows the new length: with two walks held, the next one gets number 3.
    const size_t before = path.size();
    CharacterController::SetNode(station);
    if (path.size() <= before) return false;
    Badge<Worker>::Number(*station, static_cast<int>(path.size()));
    return true;
}

template <typename Worker>
float WorkerController<Worker>::OnPathEnd(BaseNode* station) {
    if (station == nullptr) return CharacterController::OnPathEnd(station);
    // The finished walk gives up its number before the remaining ones move up.
    Badge<Worker>::Arrived(*station);
    lastVisitedNode.Reset(station);
    // A station moves up once per arrival, however many walks end there: with walks to B, C and B
    // left, B and C are each called once.
    std::vector<BaseNode*> renumbered;
    for (const auto& walk : path) {
        if (walk.empty()) continue;
        BaseNode* end = walk.back().Get();
        if (end == nullptr || std::find(renumbered.begin(), renumbered.end(), end) != renumbered.end()) continue;
        renumbered.push_back(end);
        Badge<Worker>::MoveUp(*end);
    }
    // A station kind without a handler gets the base arrival instead.
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) return handler->OnNode(station);
    return CharacterController::OnPathEnd(station);
}

template <typename Worker>
float WorkerController<Worker>::BaseOnPathEnd(BaseNode* station) {
    // The qualified call skips this class's OnPathEnd; a handler that called that one instead
    // would be handed the same station again.
    return CharacterController::OnPathEnd(station);
}

// ---- work ----

template <typename Worker>
void WorkerController<Worker>::StartWork(float workTime, std::function<void()> onWorkFinish) {
    // Work outlasts a puzzled look that was still holding the worker.
    StopPuzzledPause();
    // Only one piece of work runs at a time. Work replaced here is stopped midway, so its finish
    // callback does not run.
    StopRoutine(workSequence);
    workSequence = {};
    RoutineHandle handle = StartRoutine(WaitForWork(workTime, std::move(onWorkFinish)));
    // Work that has ended by now has already cleared workSequence, and storing its handle would
    // bring a finished routine back.
    if (GetWorld().Routines().IsRunning(handle)) workSequence = handle;
}

template <typename Worker>
Routine WorkerController<Worker>::WaitForWork(float wait, std::function<void()> action) {
    StopWalk();
    isWorking = true;
    if (WorkerAnimationController* driver = WorkerAnimation()) driver->SetCleaningAnimation();
    co_await Seconds(wait);
    // The callback runs while the worker still counts as working and stands still, so a handler
    // has its product or its room settled before the next walk starts.
    if (action) action();
    isWorking = false;
    ResumeWalk();
    workSequence = {};
}

template <typename Worker>
void WorkerController<Worker>::ShowTimer(float time) {
    IWorkTimer* timer = WorkTimer();
    if (timer == nullptr) return;
    // A missing booster manager counts as no booster.
    const IBoosterManager* boosters = Require<IBoosterManager>();
    timer->Show(time, true, boosters != nullptr && boosters->IsSuperMachineActive());
}

template <typename Worker>
void WorkerController<Worker>::StopWorking() {
    // Read before the routine is stopped, since afterwards the answer would be false. The finish
    // callback is not run on this path. The waiter walks on even if no work was running; a worker
    // whose WalksOnAfterAnyStop is false does so only if some was.
    const bool working = workSequence && GetWorld().Routines().IsRunning(workSequence);
    if (working) StopRoutine(workSequence);
    isWorking = false;
    if (working || Worker::WalksOnAfterAnyStop) ResumeWalk();
    workSequence = {};
    if (IWorkTimer* timer = WorkTimer()) timer->Hide();
}

// ---- the puzzled look ----

template <typename Worker>
float WorkerController<Worker>::SetQuestionMarkAnimation(BaseNode* station, std::string_view picture) {
    StopWalk();
    OnPuzzled();
    if (!picture.empty()) {
        if (auto* bubble = dynamic_cast<IThoughtBubble*>(imaginePopup.Get())) bubble->Show(picture);
    }
    // A new look replaces the one in progress, so the full QuestionMarkSeconds count again from
    // here.
    StopPuzzledPause();
    // The station travels as a handle because it may be gone when the pause ends; the base arrival
    // then gets null.
    RoutineHandle handle = StartRoutine(QuestionMarkPause(Handle<BaseNode>(station)));
    if (GetWorld().Routines().IsRunning(handle)) puzzledPause_ = handle;
    return Worker::QuestionMarkWait;
}

template <typename Worker>
Routine WorkerController<Worker>::QuestionMarkPause(Handle<BaseNode> station) {
    co_await Seconds(Worker::QuestionMarkSeconds);
    // Cleared before the walk resumes, so that IsPuzzled is already false for whatever follows.
    puzzledPause_ = {};
    ResumeWalk();
    BaseOnPathEnd(station.Get());
}

template <typename Worker>
void WorkerController<Worker>::StopPuzzledPause() {
    // Stopping the pause also drops its ResumeWalk, so the caller has to see to the walk:
    // StartWork resumes it when the work ends, and OnLevelWin has cleared the path.
    StopRoutine(puzzledPause_);
    puzzledPause_ = {};
}

template <typename Worker>
bool WorkerController<Worker>::IsPuzzled() const {
    return puzzledPause_ && GetWorld().Routines().IsRunning(puzzledPause_);
}

template <typename Worker>
void WorkerController<Worker>::SetIdleAnimation() {
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
}

// ---- authoring ----

template <typename Worker>
void WorkerController<Worker>::DeclareFields(Fields<WorkerController>& fields) {
    fields.template Base<CharacterController>()
        .template Implementing<IThoughtBubble>("imaginePopup", &WorkerController::imaginePopup, "thought bubble")
        .template Implementing<IWorkTimer>("singleTimer", &WorkerController::singleTimer, "work timer")
        .Value("maxPathSize", &WorkerController::maxPathSize)
        .Value("originalSpeed", &WorkerController::originalSpeed)
        .Value("nodeHandlers", &WorkerController::nodeHandlers)
        .Describe("one handler per station kind; an authored table replaces the defaults");
}

// The member bodies are in this source file, so other files can link only against the workers
// instantiated here. Another worker needs a line here and a Badge specialisation above.
template class WorkerController<WaiterCharacterController>;
template class WorkerController<ReceptionistController>;

}  // namespace bellhop
