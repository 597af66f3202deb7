/*
 * Runs one guest through its stay. Four stage behaviours supply the stations to visit, and
 * handlers keyed by station kind react when a walk is ordered, when the next station changes and
 * on arrival. Init with a config prepares the guest and its handlers, while Start prepares the
 * stages. SetNode begins a walk and OnPathEnd closes it, returning the wait that the handler asks
 * for. The patience bubble reports back through OnTimerStateChange, and the stored timerState then
 * shapes the idle, payments, likes and smiles. Reset and destruction rewind handlers and stages
 * together.
 */
#include "floor/characters/CustomerCharacterController.h"

#include <nlohmann/json.hpp>

#include "core/IPatienceTimer.h"
#include "floor/characters/BaseCustomerBehaviour.h"
#include "floor/characters/CustomerAfterCheckInBehavior.h"
#include "floor/characters/CustomerAfterCheckOutBehaviour.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerBeforeCheckInBehaviour.h"
#include "floor/characters/CustomerBeforeCheckOutBehaviour.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/CustomerQueueNode.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/Floor.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Meta.h"
#include "interfaces/Presentation.h"
#include "interfaces/Tutorial.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// In world units. A guest 0.05 away from its slot counts as arrived and stays where it is; it is
// not snapped into place.
constexpr float kSlotArrivalDistance = 0.1f;
}

CustomerCharacterController::CustomerCharacterController()
    : beforeCheckInBehaviour(std::make_unique<CustomerBeforeCheckInBehaviour>()),
      afterCheckInBehaviour(std::make_unique<CustomerAfterCheckInBehavior>()),
      afterCheckOutBehaviour(std::make_unique<CustomerAfterCheckOutBehaviour>()),
      beforeCheckOutBehaviour(std::make_unique<CustomerBeforeCheckOutBehaviour>()) {
    characterType = CharacterType::Customer;
}

// Defaulted here, where the types that the owning pointers delete are complete.
CustomerCharacterController::~CustomerCharacterController() = default;

CustomerAnimationController* CustomerCharacterController::GetCustomerAnimationController() const {
    return customerAnimationController.Get();
}
BaseNode* CustomerCharacterController::CurrentNode() const { return currentNode.Get(); }
BaseNode* CustomerCharacterController::AssignRoomNode() const { return assignRoomNode.Get(); }

// Gives null for a station kind without a handler; the callers then keep to the plain character
// behaviour.
CustomerBaseNodeHandler* CustomerCharacterController::GetHandler(NodeType nodeType) const {
    auto it = nodeHandlers.find(nodeType);
    return it == nodeHandlers.end() ? nullptr : it->second.get();
}

void CustomerCharacterController::Awake() {
    CharacterController::Awake();
    if (!buttonObject) buttonObject.Reset(Owner()->Find("Button"));
    // Guest templates extend a common one, so the bubble is found in the tree, not named.
    if (!timer) {
        if (auto* bubble = Owner()->GetComponentInChildren<IPatienceTimer>(true)) {
            // The handle stores a Component, so the interface pointer is cast across here and back
            // again in GetTimer.
            timer.Reset(dynamic_cast<Component*>(bubble));
        }
    }
}

// Repeats the base start, Init() and then SetStartPosition(), instead of calling it, so that the
// stages can be prepared last, once the guest is in place.
void CustomerCharacterController::Start() {
    // Stays null when the driver is of another type.
    customerAnimationController.Reset(dynamic_cast<CustomerAnimationController*>(AnimationController()));
    customerStatus = CustomerStatus::UNSERVED;
    CharacterController::Init();
    SetStartPosition();
    InitBehaviours();
}

void CustomerCharacterController::InitBehaviours() {
    for (BaseCustomerBehaviour* behaviour : {beforeCheckInBehaviour.get(), beforeCheckOutBehaviour.get(),
                                             afterCheckOutBehaviour.get(), afterCheckInBehaviour.get()}) {
        if (behaviour) behaviour->Init(this);
    }
}

void CustomerCharacterController::ResetHandlers() {
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Reset();
    }
}

void CustomerCharacterController::Init(BaseNode* initialNode, const CustomerConfig& config, int customerId,
                                       float walkSpeed) {
    id = customerId;
    canGiveSmile = true;
    // Set ahead of the base Init, so that anything run from there already finds the start station.
    gameStartPoint = initialNode;
    CharacterController::Init();
    customerConfig = config;
    isLastOrderServed = true;
    // -1 stands for no place in a queue, which also leaves the bubble unlifted.
    SetQueueSlot(-1);
    speed = walkSpeed;
    // Handlers come after the config is copied in, because the handler base keeps a pointer to the
    // guest's own copy.
    for (auto& [kind, handler] : nodeHandlers) {
        if (handler) handler->Init(this);
    }
}

void CustomerCharacterController::StartBeforeCheckinBehaviour() {
    if (beforeCheckInBehaviour) beforeCheckInBehaviour->StartBehavior();
}

// Puts the guest at a station without a walk. A station that is not a RoomNode still gets the move
// and the arrival, but is not recorded as the assigned room.
void CustomerCharacterController::SetRoomDirectly(BaseNode* room) {
    if (!room) return;
    if (auto* roomNode = dynamic_cast<RoomNode*>(room)) {
        // Taken at once, as a check-in would have done.
        roomNode->SetCustomer(this);
        roomNode->SetRoomState(RoomState::Full);
        assignRoomNode = room;
    }
    Owner()->SetWorldPosition(room->NodePosition(characterType, GetQueueSlot()));
    SetStartNode(room);
    // No walk leads here, so the arrival hook is called by hand and the wait it returns is
    // dropped.
    OnPathEnd(room);
}

void CustomerCharacterController::ResetTimer() {
    if (IPatienceTimer* bubble = GetTimer(); bubble && bubble->IsActive()) bubble->ResetTimer();
}

bool CustomerCharacterController::IsTimerActive() const {
    const IPatienceTimer* bubble = GetTimer();
    return bubble && bubble->IsActive();
}

void CustomerCharacterController::StartAfterCheckinBehaviour(BaseNode* room) {
    // Stored before the stage starts, because MoveToAssignRoom reads it when the stage ends.
    assignRoomNode = room;
    // The room's handler is told at check-in already, before the guest visits any stations on the
    // way; the later walk to the room reports it again through SetNode.
    if (CustomerBaseNodeHandler* handler = GetHandler(NodeType::RoomNode); handler && room) handler->OnNodeSet(room);
    if (afterCheckInBehaviour) afterCheckInBehaviour->StartBehavior();
}

void CustomerCharacterController::StartBeforeCheckOutBehaviour() {
    if (beforeCheckOutBehaviour) beforeCheckOutBehaviour->StartBehavior();
}

void CustomerCharacterController::StartAfterCheckOutBehaviour() {
    if (afterCheckOutBehaviour) afterCheckOutBehaviour->StartBehavior();
}

void CustomerCharacterController::MoveNextOrderOfBehavior() {
    for (BaseCustomerBehaviour* behaviour : {beforeCheckInBehaviour.get(), afterCheckInBehaviour.get(),
                                             beforeCheckOutBehaviour.get(), afterCheckOutBehaviour.get()}) {
        if (behaviour && behaviour->IsBehaviorActive()) {
            behaviour->MoveToNextOrder();
            // Stops after one stage, so a single call never advances two, even if this step makes
            // a later stage active.
            return;
        }
    }
}

void CustomerCharacterController::MoveToAssignRoom() { SetNode(assignRoomNode.Get()); }

void CustomerCharacterController::StartTimer(const IntVector3& waitTime, std::function<void()> onWaitComplete,
                                             const std::string& itemSprite, bool isRoundedTimer, bool canShowItem,
                                             bool showSmile) {
    PlaySound(orderSFX);
    IPatienceTimer* bubble = GetTimer();
    // The order sound has played by now, but without a bubble no wait starts and onWaitComplete is
    // never called.
    if (!bubble) return;
    // The callbacks fire later, so they hold a handle and test it instead of keeping `this`.
    Handle<CustomerCharacterController> self(this);
    bubble->StartTimer(
        waitTime,
        [self, onWaitComplete = std::move(onWaitComplete)] {
            // Raised wherever the guest waited, before the station reacts.
            if (ICustomerManager* customers = self ? self->Require<ICustomerManager>() : nullptr)
                customers->RaiseCustomerOrderNotServed();
            if (onWaitComplete) onWaitComplete();
        },
        [self](TimerState state) {
            if (CustomerCharacterController* guest = self.Get()) guest->OnTimerStateChange(state);
        },
        itemSprite, isRoundedTimer, canShowItem, showSmile, freezeTimer);
}

void CustomerCharacterController::SetFigureShown(bool shown) {
    figureShown_ = shown;
    // Needs figureShown_ already updated, since the bubble's height depends on it.
    PlaceBubble();
    // Folded away rather than switched off, so the rig's animations keep running.
    for (const char* part : {"Rig", "Shadow"}) {
        if (GameObject* object = Owner()->Find(part)) {
            object->transform.localScale = shown ? Vec2{1.0f, 1.0f} : Vec2{0.0f, 0.0f};
        }
    }
}

void CustomerCharacterController::HideTimer() {
    if (IPatienceTimer* bubble = GetTimer()) bubble->Hide();
}

// A cast of null gives null, so one test by the caller covers both a missing bubble and one of the
// wrong type.
IPatienceTimer* CustomerCharacterController::GetTimer() const { return dynamic_cast<IPatienceTimer*>(timer.Get()); }

void CustomerCharacterController::SetItemSize(const Rect& rect) {
    if (IPatienceTimer* bubble = GetTimer()) bubble->SetImageSizeAndPosition(rect);
}

void CustomerCharacterController::OnTimerStateChange(TimerState state) {
    // Compared before timerState is overwritten, so the sound marks only the step into Red: Yellow
    // to Red plays it, Red to Red does not.
    if (state == TimerState::Red && timerState != TimerState::Red) PlaySound(patienceRedSFX);
    // Stored before the idle is chosen, because the driver reads the mood back from the guest.
    timerState = state;
    // The mood shows in the idle; a walk re-asserts its own animation every frame.
    if (!isOnPath) {
        if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
    }
    // A later return to Green does not restore the smile here; Init does.
    if (state != TimerState::Green) canGiveSmile = false;
}

void CustomerCharacterController::SpendMoney(const UpgradeConfig* upgradeConfig, ValueType valueType, int extraCoin,
                                             bool isDish) {
    if (!upgradeConfig) {
        Log::Warning("Guest ", id, " has no price to pay for ", EnumName(valueType));
        return;
    }
    // Any fraction of the cost is cut off before the extra coins are added: a cost of 20 with 5
    // extra gives 25.
    int amount = extraCoin + static_cast<int>(upgradeConfig->GetCost(valueType, timerState));
    const IBoosterManager* boosters = Require<IBoosterManager>();
    const bool doubleCoin = boosters && boosters->IsDoubleCoinActive();
    PlaySound(coinSFX);
    if (IEffects* effects = Require<IEffects>()) {
        if (doubleCoin) {
            // Takes the single and the doubled amount, 25 and 50, so it has to run before amount
            // itself is doubled.
            effects->ShowDoubleCoinMessage(Owner(), amount, amount * 2);
        } else {
            effects->ShowCoinMessage(Owner(), amount);
        }
    }
    // From here on amount is what was really paid, so the coin event, the level goal and the coin
    // achievements all count the 50.
    if (doubleCoin) amount *= 2;
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->RaiseCustomerSpendCoin(amount);
    if (ILevelManager* level = Require<ILevelManager>()) level->OnConstraintValueChange(this, LevelType::Coin, amount);
    if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
        // The keys are built from the upgrade's own: "Tea" would report to "TeaCount" and
        // "TeaCoin".
        achievements->ReportAchievement(upgradeConfig->upgradeKey + "Count", 1);
        achievements->ReportAchievement(upgradeConfig->upgradeKey + "Coin", amount);
        if (isDish) {
            achievements->ReportAchievement("Dish", 1);
            achievements->ReportAchievement("DishCoin", amount);
        }
    }
}

void CustomerCharacterController::GiveLike() {
    // Only the patience at this moment counts: a guest that turned Yellow and came back to Green
    // still gives its like.
    if (timerState != TimerState::Green) return;
    if (ILevelManager* level = Require<ILevelManager>()) level->OnConstraintValueChange(this, LevelType::Like, 1);
}

void CustomerCharacterController::CheckForSmile() {
    if (timerState != TimerState::Green) canGiveSmile = false;
}

void CustomerCharacterController::ShowThankYouMessage() {
    PlaySound(thankYouSFX);
    if (IEffects* effects = Require<IEffects>()) effects->ShowThankYouMessage(Owner());
}

void CustomerCharacterController::PlaySound(const std::string& eventName) const {
    // An empty name means that no sound was authored for this event.
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

// Moves the guest straight to a point, without the station path and without touching isOnPath. A
// new call replaces the walk under way; for an inactive guest the old walk stops and none begins.
void CustomerCharacterController::WalkToSlot(Vec2 position) {
    StopRoutine(receptionWalkSequence);
    if (!Owner()->ActiveInHierarchy()) return;
    receptionWalkSequence = StartRoutine(WalkToSlotRoutine(position));
}

Routine CustomerCharacterController::WalkToSlotRoutine(Vec2 position) {
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetWalkingState();
    while (Vec2::Distance(Owner()->WorldPosition(), position) >= kSlotArrivalDistance) {
        // Scaled by frame time: at speed 2 a frame of 0.02 seconds moves the guest 0.04 units.
        const float step = static_cast<float>(GetWorld().Time().deltaTime) * speed;
        Owner()->SetWorldPosition(Vec2::MoveTowards(Owner()->WorldPosition(), position, step));
        co_await NextFrame();
    }
    // Suspends at least once even when there was no step to take, so WalkToSlot has stored the
    // handle before the next line clears it.
    co_await EndOfFrame();
    receptionWalkSequence = {};
    if (BaseCharacterAnimationController* driver = AnimationController()) driver->SetIdleState();
}

void CustomerCharacterController::SetTurn(const CustomerQueueNode* queueStation) {
    // A missing queue yields a null front guest, which never equals this one, so nothing happens.
    SetTurn(queueStation != nullptr ? queueStation->FrontCustomer() : nullptr);
}

void CustomerCharacterController::SetTurn(const CustomerCharacterController* frontGuest) {
    if (frontGuest != this) return;
    // A repeated call during the wait is ignored, so one arrival shows the item once.
    if (receptionReachSequence && GetWorld().Routines().IsRunning(receptionReachSequence)) return;
    RoutineHandle handle = StartRoutine(WaitForArrivalAtFront());
    // Already standing: the routine finished inside StartRoutine.
    if (handle) receptionReachSequence = handle;
}

// Holds the item back until the station walk is over. Only isOnPath is watched, so a short
// WalkToSlot move does not delay it.
Routine CustomerCharacterController::WaitForArrivalAtFront() {
    while (isOnPath) co_await NextFrame();
    // Cleared before the item is shown, so that a later SetTurn can start a fresh wait.
    receptionReachSequence = {};
    if (IPatienceTimer* bubble = GetTimer()) bubble->ShowItem();
}

void CustomerCharacterController::OnCustomerClick() {
    if (const ITutorialManager* tutorial = Optional<ITutorialManager>(); tutorial && tutorial->IsTutorialRunning()) {
        return;
    }
    // A walking guest stands nowhere, so its tap does nothing.
    if (BaseNode* station = currentNode.Get()) station->OnItemClick();
}

void CustomerCharacterController::SetQueueSlot(int slot) {
    queueSlot = slot;
    // The lift depends on the slot, so the bubble has to be placed again.
    PlaceBubble();
}

void CustomerCharacterController::PlaceBubble() {
    Component* bubble = timer.Get();
    // A bubble on the guest's own object is left alone, because moving that transform would move
    // the guest.
    if (bubble == nullptr || bubble->Owner() == nullptr || bubble->Owner() == Owner()) return;
    Transform& place = bubble->Owner()->transform;
    // The resting height is recorded once, before the first change. Every later placement starts
    // from it, so repeated calls do not add up.
    if (!bubbleRestY_) bubbleRestY_ = place.localPosition.y;
    // The front place stands before the worker at the desk: its bubble goes over the worker's head,
    // and the places behind alternate so neighbouring bubbles never sit side by side.
    const bool lifted = queueSlot >= 0 && queueSlot % 2 == 0;
    // Inside a room the bubble comes down over the door, clear of the room's number.
    const float drop = figureShown_ ? 0.0f : RoomBubbleDrop;
    // Slot 2 with the figure hidden gives rest plus lift minus drop; slot 1 or -1 with the figure
    // shown gives the resting height.
    place.localPosition.y = *bubbleRestY_ + (lifted ? QueueBubbleLift : 0.0f) - drop;
}

// Asks the same questions as OnCustomerClick, in the same order, but without acting on the
// station.
bool CustomerCharacterController::WouldAcceptTap() const {
    if (const ITutorialManager* tutorial = Optional<ITutorialManager>(); tutorial && tutorial->IsTutorialRunning()) {
        return false;
    }
    const BaseNode* station = currentNode.Get();
    return station != nullptr && station->CanAcceptTap();
}

// Lets a handler run the plain arrival. Calling OnPathEnd from its OnNode would lead straight back
// to the same handler.
float CustomerCharacterController::BaseOnPathEnd(BaseNode* station) { return CharacterController::OnPathEnd(station); }

void CustomerCharacterController::SetTapTargetVisible(bool visible) {
    if (GameObject* button = buttonObject.Get()) button->SetActive(visible);
}

void CustomerCharacterController::SetNode(BaseNode* station) {
    // Cleared before the walk is queued, so taps find no station until OnPathEnd sets one.
    currentNode.Reset();
    SetTapTargetVisible(false);
    CharacterController::SetNode(station);
    // The base has received the null as well; only the handler lookup needs a real station.
    if (!station) return;
    if (CustomerBaseNodeHandler* handler = GetHandler(station->GetNodeType())) handler->OnNodeSet(station);
}

void CustomerCharacterController::OnNodeChange(BaseNode* next) {
    CharacterController::OnNodeChange(next);
    if (!next) return;
    // Chosen by the kind of the next station on the way, which need not be the kind the walk ends
    // at.
    if (CustomerBaseNodeHandler* handler = GetHandler(next->GetNodeType())) handler->OnNodeChange(next);
}

float CustomerCharacterController::OnPathEnd(BaseNode* station) {
    currentNode = station;
    SetTapTargetVisible(true);
    if (station) {
        // The handler's answer replaces the base hook, which runs only for kinds without a handler
        // or when a handler calls BaseOnPathEnd.
        if (CustomerBaseNodeHandler* handler = GetHandler(station->GetNodeType())) return handler->OnNode(station);
    }
    return BaseOnPathEnd(station);
}

void CustomerCharacterController::Reset() {
    CharacterController::Reset();
    SetFigureShown(true);
    // The base reset stopped every routine of the guest: queue walks and delayed calls with them.
    receptionWalkSequence = {};
    receptionReachSequence = {};
    // Handlers are reset before the stages are initialised again; OnDestroy keeps the same order.
    ResetHandlers();
    InitBehaviours();
}

void CustomerCharacterController::OnDestroy() {
    // Done ahead of the base teardown, while the guest is still whole for whatever the handlers
    // and stages touch.
    ResetHandlers();
    InitBehaviours();
    CharacterController::OnDestroy();
}

void CustomerCharacterController::DeclareFields(Fields<CustomerCharacterController>& fields) {
    // The timer field is a plain Component handle, so the interface it has to implement is named
    // here.
    fields.Base<CharacterController>()
        .Implementing<IPatienceTimer>("timer", &CustomerCharacterController::timer, "patience bubble")
        .Describe("the patience bubble (an IPatienceTimer)")
        .Value("orderSFX", &CustomerCharacterController::orderSFX)
        .Value("arriveSFX", &CustomerCharacterController::arriveSFX)
        .Value("coinSFX", &CustomerCharacterController::coinSFX)
        .Value("thankYouSFX", &CustomerCharacterController::thankYouSFX)
        .Value("patienceRedSFX", &CustomerCharacterController::patienceRedSFX)
        .Value("angrySFX", &CustomerCharacterController::angrySFX)
        .Value("nodeHandlers", &CustomerCharacterController::nodeHandlers)
        .Describe("one handler per station kind; an authored table replaces the defaults")
        .Value("beforeCheckInBehaviour", &CustomerCharacterController::beforeCheckInBehaviour)
        .Value("afterCheckInBehaviour", &CustomerCharacterController::afterCheckInBehaviour)
        .Value("afterCheckOutBehaviour", &CustomerCharacterController::afterCheckOutBehaviour)
        .Value("beforeCheckOutBehaviour", &CustomerCharacterController::beforeCheckOutBehaviour)
        .Ref("buttonObject", &CustomerCharacterController::buttonObject);
}

}  // namespace bellhop
