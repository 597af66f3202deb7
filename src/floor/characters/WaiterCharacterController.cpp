#include "floor/characters/WaiterCharacterController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/ContentTypes.h"
#include "core/GameState.h"
#include "core/IWorkTimer.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/WaiterAnimationController.h"
#include "floor/characters/WaiterCookNodeHandler.h"
#include "floor/characters/WaiterDispenserNodeHandler.h"
#include "floor/characters/WaiterOrderDeliveryNodeHandler.h"
#include "floor/characters/WaiterRoomNodeHandler.h"
#include "floor/characters/WaiterSimpleNodeHandler.h"
#include "floor/characters/WaiterSuppliesNodeHandler.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"

namespace bellhop {

WaiterCharacterController::WaiterCharacterController() {
    characterType = CharacterType::Waiter;
    nodeHandlers[NodeType::BaseNode] = std::make_unique<WaiterSimpleNodeHandler>();
    nodeHandlers[NodeType::RoomNode] = std::make_unique<WaiterRoomNodeHandler>();
    nodeHandlers[NodeType::SuppliesNode] = std::make_unique<WaiterSuppliesNodeHandler>();
    nodeHandlers[NodeType::DispenserNode] = std::make_unique<WaiterDispenserNodeHandler>();
    nodeHandlers[NodeType::CookNode] = std::make_unique<WaiterCookNodeHandler>();
    nodeHandlers[NodeType::OrderDeliveryNode] = std::make_unique<WaiterOrderDeliveryNodeHandler>();
}

WaiterCharacterController::~WaiterCharacterController() = default;

// ---- properties ----

bool WaiterCharacterController::IsAnyHandEmpty() const { return !leftHand || !rightHand; }

BaseItem* WaiterCharacterController::LeftHand() const { return leftHand.Get(); }

BaseItem* WaiterCharacterController::RightHand() const { return rightHand.Get(); }

void WaiterCharacterController::SetLeftHand(BaseItem* item) {
    leftHand.Reset(item);
    ShowHand(true);
}

void WaiterCharacterController::SetRightHand(BaseItem* item) {
    rightHand.Reset(item);
    ShowHand(false);
}

IGamePlayView* WaiterCharacterController::GamePlayView() const { return Require<IGamePlayView>(); }

BaseNode* WaiterCharacterController::LastVisitedNode() const { return lastVisitedNode.Get(); }

WaiterAnimationController* WaiterCharacterController::GetWaiterAnimationController() const {
    return waiterAnimationController.Get();
}

IWorkTimer* WaiterCharacterController::WorkTimer() const { return dynamic_cast<IWorkTimer*>(singleTimer.Get()); }

WaiterCharacterController::NodeHandler* WaiterCharacterController::GetHandler(NodeType nodeType) const {
    auto it = nodeHandlers.find(nodeType);
    return it == nodeHandlers.end() ? nullptr : it->second.get();
}

void WaiterCharacterController::ShowHand(bool left) {
    BaseItem* item = left ? LeftHand() : RightHand();
    if (IGamePlayView* view = GamePlayView()) {
        if (left) {
            view->SetLeftHandItem(item);
        } else {
            view->SetRightHandItem(item);
        }
    }
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) {
        const char* slot = left ? LeftHandSlot : RightHandSlot;
        driver->SetAnimationSprite(slot, slot, item, 1.0f);
    }
}

// ---- lifecycle ----

void WaiterCharacterController::Awake() {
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
    if (!cleaningBubbles) cleaningBubbles.Reset(Owner()->GetComponentInChildren<ParticleSystem>(true));
}

void WaiterCharacterController::Start() {
    if (!listening_) {
        GetWorld().SceneLocal<GameFlowEvents>().onGameStart.RegisterEvent(
            Action<>::Of(this, &WaiterCharacterController::OnGameStart));
        GetWorld().SceneLocal<GameFlowEvents>().onGameStateChange.RegisterEvent(
            Action<GameState>::Of(this, &WaiterCharacterController::OnGameStateChange));
        listening_ = true;
    }
    // Taken before the base start so the first idle pose already looks at the hands.
    waiterAnimationController.Reset(dynamic_cast<WaiterAnimationController*>(AnimationController()));
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) {
        if (!driver->waiterCharacterController) driver->waiterCharacterController.Reset(this);
    }
    CharacterController::Start();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Init(this);
    }
}

void WaiterCharacterController::OnDestroy() {
    if (listening_) {
        GetWorld().SceneLocal<GameFlowEvents>().onGameStart.DeRegisterEvent(
            Action<>::Of(this, &WaiterCharacterController::OnGameStart));
        GetWorld().SceneLocal<GameFlowEvents>().onGameStateChange.DeRegisterEvent(
            Action<GameState>::Of(this, &WaiterCharacterController::OnGameStateChange));
        listening_ = false;
    }
    CharacterController::OnDestroy();
}

void WaiterCharacterController::Init() {
    CharacterController::Init();
    isWorking = false;
    ShowHand(true);
    ShowHand(false);
}

void WaiterCharacterController::Reset() {
    // A level reset takes the items away; nothing counts as thrown away.
    if (BaseItem* item = RightHand()) item->RemoveItem();
    if (BaseItem* item = LeftHand()) item->RemoveItem();
    SetRightHand(nullptr);
    SetLeftHand(nullptr);
    CharacterController::Reset();
    isWorking = false;
    puzzledPause_ = {};
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Reset();
    }
    StartCleaningParticle(0.0f, false);
    if (IWorkTimer* timer = WorkTimer()) timer->Hide();
    workSequence = {};
    lastVisitedNode.Reset();
    SetIdleAnimation();
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) driver->CheckForSuperBootsBooster();
}

void WaiterCharacterController::OnLevelWin() {
    CharacterController::OnLevelWin();
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->StopWorking();
    }
    StopWorking();
    ClearPath();
    StopRoutine(puzzledPause_);
    puzzledPause_ = {};
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) driver->PlayWinAnimation();
}

void WaiterCharacterController::OnGameStart() {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    speed = boosters != nullptr && boosters->IsSuperBootActive() ? 2.0f * originalSpeed : originalSpeed;
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) driver->CheckForSuperBootsBooster();
}

void WaiterCharacterController::OnGameStateChange(GameState state) {
    for (auto& [kind, handler] : nodeHandlers) {
        if (!handler) continue;
        if (state == GameState::Running) {
            handler->OnGameRestart();
        } else {
            handler->OnGamePause();
        }
    }
}

// ---- tasks ----

void WaiterCharacterController::SetNode(BaseNode* station) {
    if (station == nullptr) return;
    // The walk in progress still counts until the waiter arrives.
    if (static_cast<int>(path.size()) >= maxPathSize) {
        station->PlayMaxTickAnimation();
        return;
    }
    const size_t before = path.size();
    CharacterController::SetNode(station);
    if (path.size() <= before) return;
    station->SetPointNumber(static_cast<int>(path.size()));
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) handler->OnNodeSet(station);
}

float WaiterCharacterController::OnPathEnd(BaseNode* station) {
    if (station == nullptr) return CharacterController::OnPathEnd(station);
    station->RemoveFirstPoint();
    lastVisitedNode.Reset(station);
    std::vector<BaseNode*> renumbered;
    for (const auto& walk : path) {
        if (walk.empty()) continue;
        BaseNode* end = walk.back().Get();
        if (end == nullptr || std::find(renumbered.begin(), renumbered.end(), end) != renumbered.end()) continue;
        renumbered.push_back(end);
        end->ReduceNodeCount();
    }
    if (NodeHandler* handler = GetHandler(station->GetNodeType())) return handler->OnNode(station);
    return CharacterController::OnPathEnd(station);
}

float WaiterCharacterController::BaseOnPathEnd(BaseNode* station) { return CharacterController::OnPathEnd(station); }

// ---- hands ----

void WaiterCharacterController::FillHand(BaseItem* item) {
    if (item == nullptr) return;
    const bool left = !leftHand;
    if (!left && rightHand) return;
    // Carried: drawn in the hand on the rig, not where the station made it.
    if (GameObject* object = item->Owner()) {
        object->SetParent(Owner());
        object->transform.localPosition = {};
        object->SetActive(false);
    }
    if (left) {
        SetLeftHand(item);
    } else {
        SetRightHand(item);
    }
}

void WaiterCharacterController::DiscardHand(bool left) {
    BaseItem* item = left ? LeftHand() : RightHand();
    if (item != nullptr) {
        item->RemoveItem();
        if (ILevelManager* level = Require<ILevelManager>()) level->CheckConstraints(ConstraintIcon::NoTrash, {});
        GetWorld().SceneLocal<CharacterEvents>().onCharacterItemDiscard.Invoke(CharacterType::Waiter);
    }
    if (left) {
        SetLeftHand(nullptr);
    } else {
        SetRightHand(nullptr);
    }
    if (!isWorking) SetIdleAnimation();
}

void WaiterCharacterController::RemoveLeftHandItem() { DiscardHand(true); }

void WaiterCharacterController::RemoveRightHandItem() { DiscardHand(false); }

// ---- work ----

void WaiterCharacterController::StartWork(float workTime, std::function<void()> onWorkFinish) {
    // Work outlasts a puzzled look that was still holding the waiter.
    StopRoutine(puzzledPause_);
    puzzledPause_ = {};
    StopRoutine(workSequence);
    workSequence = {};
    RoutineHandle handle = StartRoutine(WaitForWork(workTime, std::move(onWorkFinish)));
    if (GetWorld().Routines().IsRunning(handle)) workSequence = handle;
}

Routine WaiterCharacterController::WaitForWork(float wait, std::function<void()> action) {
    StopWalk();
    isWorking = true;
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) driver->SetCleaningAnimation();
    co_await Seconds(wait);
    if (action) action();
    isWorking = false;
    ResumeWalk();
    workSequence = {};
}

void WaiterCharacterController::StopWorking() {
    if (workSequence && GetWorld().Routines().IsRunning(workSequence)) StopRoutine(workSequence);
    isWorking = false;
    ResumeWalk();
    workSequence = {};
    if (IWorkTimer* timer = WorkTimer()) timer->Hide();
}

void WaiterCharacterController::StartCleaningParticle(float time, bool startPlay) {
    ParticleSystem* bubbles = cleaningBubbles.Get();
    if (!startPlay) {
        if (bubbles != nullptr) bubbles->Stop();
        return;
    }
    if (IWorkTimer* timer = WorkTimer()) {
        const IBoosterManager* boosters = Require<IBoosterManager>();
        timer->Show(time, true, boosters != nullptr && boosters->IsSuperMachineActive());
    }
    if (bubbles != nullptr) bubbles->Play();
}

void WaiterCharacterController::StopRoomCleaning() {
    const BaseNode* last = lastVisitedNode.Get();
    if (last != nullptr && last->GetNodeType() != NodeType::RoomNode) return;
    StopWorking();
    if (NodeHandler* rooms = GetHandler(NodeType::RoomNode)) rooms->StopWorking();
}

// ---- reactions ----

void WaiterCharacterController::SetQuestionMarkAnimation(BaseNode* station, std::string_view picture) {
    StopWalk();
    if (WaiterAnimationController* driver = waiterAnimationController.Get()) driver->SetQuestionMarkAnimation();
    PlaySound(IsAnyHandEmpty() ? questionMarkSFX : handFullSFX);
    if (!picture.empty()) {
        if (auto* bubble = dynamic_cast<IThoughtBubble*>(imaginePopup.Get())) bubble->Show(picture);
    }
    // A second look restarts the second.
    StopRoutine(puzzledPause_);
    puzzledPause_ = {};
    RoutineHandle handle = StartRoutine(QuestionMarkPause(Handle<BaseNode>(station)));
    if (GetWorld().Routines().IsRunning(handle)) puzzledPause_ = handle;
}

Routine WaiterCharacterController::QuestionMarkPause(Handle<BaseNode> station) {
    co_await Seconds(QuestionMarkSeconds);
    puzzledPause_ = {};
    ResumeWalk();
    BaseOnPathEnd(station.Get());
}

bool WaiterCharacterController::IsPuzzled() const {
    return puzzledPause_ && GetWorld().Routines().IsRunning(puzzledPause_);
}

void WaiterCharacterController::SetIdleAnimation() {
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
}

void WaiterCharacterController::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

// ---- authoring ----

void WaiterCharacterController::DeclareFields(Fields<WaiterCharacterController>& fields) {
    fields.Base<CharacterController>()
        .Implementing<IThoughtBubble>("imaginePopup", &WaiterCharacterController::imaginePopup, "thought bubble")
        .Implementing<IWorkTimer>("singleTimer", &WaiterCharacterController::singleTimer, "work timer")

        .Value("maxPathSize", &WaiterCharacterController::maxPathSize)
        .Value("originalSpeed", &WaiterCharacterController::originalSpeed)
        .Ref("cleaningBubbles", &WaiterCharacterController::cleaningBubbles)
        .Value("questionMarkSFX", &WaiterCharacterController::questionMarkSFX)
        .Value("handFullSFX", &WaiterCharacterController::handFullSFX)
        .Value("nodeHandlers", &WaiterCharacterController::nodeHandlers)
        .Describe("one handler per station kind; an authored table replaces the defaults");
}

namespace {
template <typename T>
void RegisterHandler(const char* kind) {
    Kinds<WaiterCharacterController::NodeHandler>::Register<T>(kind);
}
}  // namespace

void RegisterWaiterComponents() {
    ComponentRegistry::Register<WaiterCharacterController>("WaiterCharacterController");
    ComponentRegistry::Register<WaiterAnimationController>("WaiterAnimationController");
    RegisterHandler<WaiterSimpleNodeHandler>("WaiterSimpleNodeHandler");
    RegisterHandler<WaiterSuppliesNodeHandler>("WaiterSuppliesNodeHandler");
    RegisterHandler<WaiterDispenserNodeHandler>("WaiterDispenserNodeHandler");
    RegisterHandler<WaiterCookNodeHandler>("WaiterCookNodeHandler");
    RegisterHandler<WaiterOrderDeliveryNodeHandler>("WaiterOrderDeliveryNodeHandler");
    RegisterHandler<WaiterRoomNodeHandler>("WaiterRoomNodeHandler");
}

}  // namespace bellhop
