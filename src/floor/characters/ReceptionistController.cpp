#include "floor/characters/ReceptionistController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/IWorkTimer.h"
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
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

ReceptionistController::ReceptionistController() {
    characterType = CharacterType::Receptionist;
    nodeHandlers[NodeType::ProcessNode] = std::make_unique<ReceptionistProcessNodeHandler>();
    nodeHandlers[NodeType::BroadcastNode] = std::make_unique<ReceptionistBroadcastNodeHandler>();
}

ReceptionistController::~ReceptionistController() = default;

BaseNode* ReceptionistController::CurrentNode() const { return currentNode.Get(); }

void ReceptionistController::SetCurrentNode(BaseNode* node) { currentNode.Reset(node); }

ReceptionistAnimationController* ReceptionistController::GetReceptionistAnimationController() const {
    return receptionistAnimationController.Get();
}

IWorkTimer* ReceptionistController::WorkTimer() const { return dynamic_cast<IWorkTimer*>(singleTimer.Get()); }

ReceptionistController::NodeHandler* ReceptionistController::GetHandler(NodeType nodeType) const {
    auto it = nodeHandlers.find(nodeType);
    return it == nodeHandlers.end() ? nullptr : it->second.get();
}

// ---- lifecycle ----

void ReceptionistController::Awake() {
    CharacterController::Awake();
    if (originalSpeed <= 0.0f) originalSpeed = speed;
    if (!imaginePopup) {
        for (Component* component : Owner()->GetComponentsInChildren<Component>(true)) {
            if (dynamic_cast<IThoughtBubble*>(component) != nullptr) {
                imaginePopup.Reset(component);
                break;
            }
        }
    }
    if (!singleTimer) {
        for (Component* component : Owner()->GetComponentsInChildren<Component>(true)) {
            if (dynamic_cast<IWorkTimer*>(component) != nullptr) {
                singleTimer.Reset(component);
                break;
            }
        }
    }
}

void ReceptionistController::Start() {
    if (!listening_) {
        GetWorld().SceneLocal<GameFlowEvents>().onGameStart.RegisterEvent(
            Action<>::Of(this, &ReceptionistController::OnGameStart));
        listening_ = true;
    }
    receptionistAnimationController.Reset(dynamic_cast<ReceptionistAnimationController*>(AnimationController()));
    CharacterController::Start();
}

void ReceptionistController::OnDestroy() {
    if (listening_) {
        GetWorld().SceneLocal<GameFlowEvents>().onGameStart.DeRegisterEvent(
            Action<>::Of(this, &ReceptionistController::OnGameStart));
        listening_ = false;
    }
    CharacterController::OnDestroy();
}

void ReceptionistController::ApplySettingDirection() {
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetCharacterFacing(settingDirection);
}

void ReceptionistController::Init() {
    CharacterController::Init();
    ApplySettingDirection();
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Init(this);
    }
    if (const IBoosterManager* boosters = Require<IBoosterManager>();
        boosters != nullptr && boosters->IsSuperBootActive()) {
        speed *= 2.0f;
    }
}

void ReceptionistController::Reset() {
    CharacterController::Reset();
    ApplySettingDirection();
    currentNode.Reset();
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Reset();
    }
    StopWorking();
    if (ReceptionistAnimationController* driver = receptionistAnimationController.Get()) {
        driver->CheckForSuperBootsBooster();
    }
}

void ReceptionistController::OnLevelWin() {
    CharacterController::OnLevelWin();
    StopWorking();
    ClearPath();
    if (ReceptionistAnimationController* driver = receptionistAnimationController.Get()) driver->PlayWinAnimation();
}

void ReceptionistController::OnGameStart() {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    speed = boosters != nullptr && boosters->IsSuperBootActive() ? 2.0f * originalSpeed : originalSpeed;
    if (ReceptionistAnimationController* driver = receptionistAnimationController.Get()) {
        driver->CheckForSuperBootsBooster();
    }
}

// ---- tasks ----

void ReceptionistController::SetNode(BaseNode* station) {
    if (station == nullptr) return;
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) handler->OnNodeSet(station);
    if (static_cast<int>(path.size()) >= maxPathSize) {
        // A full list drops the tap.
        station->ReceptionistPlayMaxTickAnimation();
    } else {
        const size_t before = path.size();
        CharacterController::SetNode(station);
        if (path.size() > before) station->ReceptionistSetPointNumber(static_cast<int>(path.size()));
    }
    // Sent elsewhere: a check-in offer in progress is withdrawn.
    if (station != currentNode.Get()) {
        if (RoomManager* rooms = Require<RoomManager>()) rooms->DeHighlightRooms();
    }
}

float ReceptionistController::OnPathEnd(BaseNode* station) {
    if (station == nullptr) return CharacterController::OnPathEnd(station);
    station->ReceptionistRemoveFirstPoint();
    std::vector<BaseNode*> renumbered;
    for (const auto& walk : path) {
        if (walk.empty()) continue;
        BaseNode* end = walk.back().Get();
        if (end == nullptr || std::find(renumbered.begin(), renumbered.end(), end) != renumbered.end()) continue;
        renumbered.push_back(end);
        end->ReceptionistReduceNodeCount();
    }
    currentNode.Reset(station);
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) return handler->OnNode(station);
    return CharacterController::OnPathEnd(station);
}

float ReceptionistController::BaseOnPathEnd(BaseNode* station) { return CharacterController::OnPathEnd(station); }

// ---- reactions and work ----

float ReceptionistController::SetQuestionMarkAnimation(BaseNode* station, std::string_view picture) {
    StopWalk();
    if (ReceptionistAnimationController* driver = receptionistAnimationController.Get()) {
        driver->PlayQuestionMarkAnimation();
    }
    if (!picture.empty()) {
        if (auto* bubble = dynamic_cast<IThoughtBubble*>(imaginePopup.Get())) bubble->Show(picture);
    }
    StartRoutine(QuestionMarkPause(Handle<BaseNode>(station)));
    return QuestionMarkWait;
}

Routine ReceptionistController::QuestionMarkPause(Handle<BaseNode> station) {
    co_await Seconds(QuestionMarkSeconds);
    ResumeWalk();
    BaseOnPathEnd(station.Get());
}

void ReceptionistController::StartWork(float workTime, std::function<void()> onWorkFinish) {
    StopRoutine(workSequence);
    workSequence = {};
    RoutineHandle handle = StartRoutine(WaitForWork(workTime, std::move(onWorkFinish)));
    if (GetWorld().Routines().IsRunning(handle)) workSequence = handle;
}

Routine ReceptionistController::WaitForWork(float wait, std::function<void()> action) {
    StopWalk();
    if (ReceptionistAnimationController* driver = receptionistAnimationController.Get()) {
        driver->SetCleaningAnimation();
    }
    co_await Seconds(wait);
    if (action) action();
    ResumeWalk();
    workSequence = {};
}

bool ReceptionistController::IsWorking() const { return workSequence && GetWorld().Routines().IsRunning(workSequence); }

void ReceptionistController::ShowTimer(float time) {
    IWorkTimer* timer = WorkTimer();
    if (timer == nullptr) return;
    const IBoosterManager* boosters = Require<IBoosterManager>();
    timer->Show(time, true, boosters != nullptr && boosters->IsSuperMachineActive());
}

void ReceptionistController::StopWorking() {
    if (IsWorking()) {
        StopRoutine(workSequence);
        ResumeWalk();
    }
    workSequence = {};
    if (IWorkTimer* timer = WorkTimer()) timer->Hide();
}

void ReceptionistController::OnNoRoomAvailable() {
    if (auto* bubble = dynamic_cast<IThoughtBubble*>(imaginePopup.Get())) bubble->Show(RenderConstant::NO_ROOM_RENDER);
}

// ---- authoring ----

void ReceptionistController::DeclareFields(Fields<ReceptionistController>& fields) {
    fields.Base<CharacterController>()
        .Value("settingDirection", &ReceptionistController::settingDirection)
        .Implementing<IThoughtBubble>("imaginePopup", &ReceptionistController::imaginePopup, "thought bubble")
        .Implementing<IWorkTimer>("singleTimer", &ReceptionistController::singleTimer, "work timer")

        .Value("originalSpeed", &ReceptionistController::originalSpeed)
        .Value("maxPathSize", &ReceptionistController::maxPathSize)
        .Value("nodeHandlers", &ReceptionistController::nodeHandlers)
        .Describe("one handler per station kind; an authored table replaces the defaults");
}

}  // namespace bellhop
