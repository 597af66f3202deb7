/*
 * Keeps guests in three lists: onWayCustomer for those assigned here, customerQueue for those
 * standing in line and unServedCustomer for those still waiting for service. A guest has to pass
 * SetOnWayCustomer before EnqueueCustomer accepts it. Being served and leaving are separate steps:
 * RemoveCustomerFromUnServed ends the wait for service, while DequeueCustomer frees the place and
 * the capacity and can start the step-up. Lists hold handles, so destroyed guests are pruned or
 * skipped as the lists are used.
 */
#include "floor/stations/CustomerQueueNode.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "floor/characters/CustomerCharacterController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

using GuestList = CustomerQueueNode::GuestList;

// A null guest is never contained, whatever the list holds.
bool Contains(const GuestList& list, const CustomerCharacterController* guest) {
    return guest != nullptr && std::any_of(list.begin(), list.end(), [guest](const auto& h) { return h == guest; });
}

// Null would pass the check and be appended, so callers rule it out first.
void AppendOnce(GuestList& list, CustomerCharacterController* guest) {
    if (!Contains(list, guest)) list.emplace_back(guest);
}

// The remaining guests keep their order, which matters because an index in customerQueue is a
// standing place.
void Remove(GuestList& list, const CustomerCharacterController* guest) {
    list.erase(std::remove_if(list.begin(), list.end(), [guest](const auto& h) { return h == guest; }), list.end());
}

// Guests destroyed while in a line (a level reset) leave without a word.
void Prune(GuestList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return !h; }), list.end());
}

}  // namespace

CustomerQueueNode::CustomerQueueNode() = default;
CustomerQueueNode::~CustomerQueueNode() = default;

int CustomerQueueNode::OnWayCustomerCount() const {
    return static_cast<int>(
        std::count_if(onWayCustomer.begin(), onWayCustomer.end(), [](const auto& h) { return bool(h); }));
}

// With startPoint.x at 100 and customerDistance at -60, slots 0, 1 and 2 stand at x 100, 40 and
// -20.
Vec2 CustomerQueueNode::PlacePosition(int slot) const {
    return {startPoint.x + static_cast<float>(slot) * customerDistance, startPoint.y};
}

bool CustomerQueueNode::IsInQueue(const CustomerCharacterController* guest) const {
    return Contains(customerQueue, guest);
}

void CustomerQueueNode::JoinOnArrival(CustomerCharacterController* guest) {
    if (guest == nullptr || IsInQueue(guest)) return;
    EnqueueCustomer(guest);
    // EnqueueCustomer turns away a guest that is not on its way here, so the guest walks only if
    // it really got a place.
    if (IsInQueue(guest)) guest->WalkToSlot(PlacePosition(guest->queueSlot));
}

// ---- queue operations ----

void CustomerQueueNode::EnqueueCustomer(CustomerCharacterController* guest) {
    // Also turns away null, which no list contains.
    if (!Contains(onWayCustomer, guest)) return;
    Prune(customerQueue);
    // A guest heading here a second time keeps the place it has.
    if (!Contains(customerQueue, guest)) {
        // The size before the append is the new index: with two guests in line the third gets slot
        // 2. Pruning first keeps destroyed guests from pushing it further back.
        guest->SetQueueSlot(static_cast<int>(customerQueue.size()));
        customerQueue.emplace_back(guest);
    }
    // A guest that was already served and enters again waits for service once more, behind those
    // now waiting.
    AppendOnce(unServedCustomer, guest);
}

// Anyone missing from the unserved list counts as served, including a guest that never joined this
// line.
bool CustomerQueueNode::IsServed(const CustomerCharacterController* guest) const {
    return !Contains(unServedCustomer, guest);
}

void CustomerQueueNode::RemoveCustomerFromUnServed(CustomerCharacterController* guest) {
    Remove(unServedCustomer, guest);
}

void CustomerQueueNode::PassTurnToNextCustomer() {
    Prune(customerQueue);
    // A copy: a guest's reaction may change the line.
    const GuestList line = customerQueue;
    for (const auto& handle : line) {
        CustomerCharacterController* guest = handle.Get();
        // Every unserved guest in the line is told, not just the front one. IsServed reads the
        // live list, so a guest served during an earlier guest's reaction is passed over.
        if (guest != nullptr && !IsServed(guest)) guest->SetTurn(this);
    }
}

void CustomerQueueNode::DequeueCustomer(CustomerCharacterController* guest, bool forwardCustomer) {
    if (guest == nullptr) return;
    // Slot -1 means no place; NodePosition then gives the guest the station's ordinary position.
    guest->SetQueueSlot(-1);
    Remove(customerQueue, guest);
    Remove(onWayCustomer, guest);
    // Without the step-up the guests behind keep their old slots and positions until a later one.
    // The unserved list is not touched here.
    if (forwardCustomer) ForwardCustomerList();
}

CustomerCharacterController* CustomerQueueNode::PeekCustomer() { return FrontCustomer(); }

CustomerCharacterController* CustomerQueueNode::FrontCustomer() const {
    for (const auto& handle : unServedCustomer) {
        if (CustomerCharacterController* guest = handle.Get()) return guest;
    }
    return nullptr;
}

bool CustomerQueueNode::IsEntryValid(CustomerCharacterController* guest) {
    // A rule replaces the capacity check altogether, so queueSize counts only without one. With
    // queueSize 5, a guest is let in while at most four live guests are on their way or in line.
    if (queueRule) return queueRule->EntryRule(guest);
    return OnWayCustomerCount() < queueSize;
}

bool CustomerQueueNode::IsExitValid(CustomerCharacterController* guest) {
    if (queueRule) return queueRule->ExitRule(guest);
    return OnWayCustomerCount() < queueSize;
}

void CustomerQueueNode::SetOnWayCustomer(CustomerCharacterController* guest) {
    if (guest == nullptr) return;
    // Pruned before adding, so the list does not grow with destroyed guests; adding once keeps a
    // guest assigned twice from using up two places.
    Prune(onWayCustomer);
    AppendOnce(onWayCustomer, guest);
}

int CustomerQueueNode::GetRenderingOrder() const {
    // With queueSize 5 and renderingOrder 10, the result is 13 for two guests in line and 12 for
    // three.
    return queueSize + renderingOrder - static_cast<int>(customerQueue.size());
}

// ---- step-up ----

void CustomerQueueNode::ForwardCustomerList() {
    StopRoutine(forwardSequence);
    forwardSequence = {};
    // An inactive station starts no step-up; the guests keep their slots until the next call.
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy()) return;
    RoutineHandle handle = StartRoutine(StepUp());
    // StepUp can end inside StartRoutine, as it does for an empty line. Keeping the handle only
    // while it runs avoids storing one that is already finished.
    if (GetWorld().Routines().IsRunning(handle)) forwardSequence = handle;
}

Routine CustomerQueueNode::StepUp() {
    Vec2 target = startPoint;
    // The length is read again at every step: guests joining meanwhile step up too.
    for (size_t index = 0;; ++index) {
        Prune(customerQueue);
        if (index >= customerQueue.size()) break;
        CustomerCharacterController* guest = customerQueue[index].Get();
        guest->SetQueueSlot(static_cast<int>(index));
        // The target moves on for served guests too, so each place matches PlacePosition for its
        // index even when the guest there does not walk.
        if (index > 0) target = {target.x + customerDistance, target.y};
        // A served guest keeps standing where it is, but keeps its index.
        if (!IsServed(guest)) guest->WalkToSlot(target);
        // The pause also follows the last guest, so one that joins during it is still reached by
        // the loop.
        co_await Seconds(Random::Global().Range(StepUpMinSeconds, StepUpMaxSeconds));
    }
    forwardSequence = {};
}

// ---- station overrides ----

Vec2 CustomerQueueNode::NodePosition(CharacterType characterType, int slot) const {
    if (characterType == CharacterType::Customer && slot != -1) return PlacePosition(slot);
    return BaseNode::NodePosition(characterType, slot);
}

bool CustomerQueueNode::MeasureDistance(CharacterType characterType, const GameObject& characterTransform,
                                        int slot) const {
    // Goes through NodePosition, so a customer with a slot is measured against its own place and
    // anyone else against the station.
    return Vec2::Distance(characterTransform.WorldPosition(), NodePosition(characterType, slot)) < PlaceArrivalDistance;
}

void CustomerQueueNode::InitNode() {
    BaseNode::InitNode();
    if (queueRule) queueRule->Init(this);
}

void CustomerQueueNode::Reset() {
    BaseNode::Reset();
    // Stopped before the lists are emptied, so no step-up from the old round carries on with
    // guests of the new one.
    StopRoutine(forwardSequence);
    forwardSequence = {};
    customerQueue = GuestList();
    unServedCustomer = GuestList();
    onWayCustomer = GuestList();
}

void CustomerQueueNode::Awake() {
    BaseNode::Awake();
    // A flag is needed because [0, 0] is a valid authored point and could not be told from an
    // unset one.
    if (!startPointAuthored_) startPoint = Owner()->WorldPosition();
}

void CustomerQueueNode::DeclareFields(Fields<CustomerQueueNode>& fields) {
    fields.Base<BaseNode>()
        .Custom(
            "startPoint", [](CustomerQueueNode& line) -> CustomerQueueNode& { return line; },
            [](const nlohmann::json& value, CustomerQueueNode& line, FieldReading& reading) {
                if (!FieldValue<Vec2>::Read(value, line.startPoint)) {
                    reading.Bad("is not [x, y]");
                    return false;
                }
                // Set only after a successful read; a malformed value is reported and the line
                // falls back to the station's position in Awake.
                line.startPointAuthored_ = true;
                return true;
            },
            "[x, y]; left out: the station's own position")
        .Describe("where the first guest of the line stands")
        .Value("customerDistance", &CustomerQueueNode::customerDistance)
        .Value("queueSize", &CustomerQueueNode::queueSize)
        .Value("queueRule", &CustomerQueueNode::queueRule);
}

void CustomerQueueNode::OnFieldsLoaded(const nlohmann::json&, LoadContext&) {
    // Usable before the first level load.
    if (queueRule) queueRule->Init(this);
}

}  // namespace bellhop
