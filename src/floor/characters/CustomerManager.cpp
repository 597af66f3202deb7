/*
 * Builds every guest of the running level up front, parks them at the arrival station and sends
 * them out one by one. SpawnCustomer has to run before StartSendingCustomer, because sending only
 * walks lists that are already filled. The main chain waits out a guest's delay, holds while the
 * check-in line is full, dispatches the guest, advances customerIndex and starts again for the
 * next one; a second chain does the same for the extra guests with its own index and no line
 * check. customerIndex splits the main list into guests already sent and guests still waiting, and
 * the counter, the hiding and the end of the level all rely on it. Guests in play are tracked
 * apart, and the level manager is told once none are waiting and none are in play.
 */
#include "floor/characters/CustomerManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "floor/characters/BaseCustomerBehaviour.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

using GuestList = std::vector<Handle<CustomerCharacterController>>;

// Handles whose guest is already gone are skipped, and the list is emptied so that no index can
// reach a destroyed guest afterwards.
void DestroyAll(GuestList& guests) {
    for (const Handle<CustomerCharacterController>& handle : guests) {
        if (CustomerCharacterController* guest = handle.Get()) guest->Owner()->Destroy();
    }
    guests.clear();
}

// A null guest would match any handle whose guest is gone, so null has to be ruled out before
// asking.
bool Contains(const GuestList& guests, const CustomerCharacterController* guest) {
    return std::any_of(guests.begin(), guests.end(), [guest](const auto& handle) { return handle.Get() == guest; });
}

// The guest's start hook binds its stages; before that a stage cannot start.
bool HasStarted(const CustomerCharacterController* guest) {
    // A guest without a first stage counts as started, since there is no binding to wait for and a
    // loop polling this would never end.
    const BaseCustomerBehaviour* stage = guest->beforeCheckInBehaviour.get();
    return stage == nullptr || stage->customerCharacterController == guest;
}

// Polled in a loop: a lambda holding a Handle inside a co_await expression is
// destroyed twice by this compiler, which breaks the handle's reference count.
Routine StartStageOnceStarted(Handle<CustomerCharacterController> guest) {
    // At least one frame passes before the first check. The guest may be destroyed during any of
    // these waits, so the handle is read anew each time and once more before the stage starts.
    do {
        co_await NextFrame();
    } while (guest.Get() != nullptr && !HasStarted(guest.Get()));
    if (CustomerCharacterController* ready = guest.Get()) ready->StartBeforeCheckinBehaviour();
}

}  // namespace

// With 5 guests of which 2 are sent this gives 3. Extra guests are not counted, and booster guests
// count only once they have joined the main list.
int CustomerManager::RemainingCustomerCount() const {
    return std::max(0, static_cast<int>(customers.size()) - customerIndex);
}

BaseNode* CustomerManager::InitialNode() const { return initialNode.Get(); }
BaseNode* CustomerManager::ExitNode() const { return exitNode.Get(); }
BaseNode* CustomerManager::ReceptionEnterNode() const { return receptionEnterNode.Get(); }
BaseNode* CustomerManager::ReceptionExitNode() const { return receptionExitNode.Get(); }

void CustomerManager::Awake() {
    Manager::Awake();
    // Only a registered manager listens; a rejected duplicate would otherwise handle each arrival
    // a second time.
    if (!IsRegistered()) return;
    GetWorld().SceneLocal<CharacterEvents>().onCharacterReachAtNode.RegisterEvent(
        Action<CharacterController*, int>::Of(this, &CustomerManager::OnCharacterReachAtNode));
}

void CustomerManager::OnDestroy() {
    // Read before the base class cleans up, so that the check further down still knows whether
    // this was the live manager.
    const bool registered = IsRegistered();
    GetWorld().SceneLocal<CharacterEvents>().onCharacterReachAtNode.DeRegisterEvent(
        Action<CharacterController*, int>::Of(this, &CustomerManager::OnCharacterReachAtNode));
    Manager::OnDestroy();
    // A rejected duplicate leaves the live manager's listeners alone.
    if (!registered) return;
    // Drops every listener of these three events, not just those added by one object, so whoever
    // still needs them has to register again.
    CustomerEvents& events = Events();
    events.onCustomerLeaveRoom.ClearEvents();
    events.onCustomerSpendCoin.ClearEvents();
    events.onCustomerOrderNotServed.ClearEvents();
}

// ---- Level set-up ----

void CustomerManager::SpawnCustomer() {
    // The order matters. Sending stops before its guests are destroyed, the pool of looks is
    // complete before looks are dealt, and the main guests come before the extra ones, which read
    // the level copy made there, and before the booster guests, whose ids start at the main list's
    // size. The counter is set once the lists are final.
    StopSending();
    AddOtherCustomer(extraCustomerList);
    ClearAllCustomer();
    InstantiateCustomer();
    InstantiateExtraCustomer();
    SpawnBoosterCustomer();
    SetCustomerCount();
    HideWaitingCustomersLater();
}

// Unlocks looks by name: a path moves into the main pool when its template name is asked for.
// Paths already in the pool are skipped, so spawning again does not make a look more frequent.
void CustomerManager::AddOtherCustomer(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        for (const std::string& path : otherCustomerTemplates) {
            if (TemplateName(path) != name) continue;
            if (std::find(customerTemplates.begin(), customerTemplates.end(), path) != customerTemplates.end())
                continue;
            customerTemplates.push_back(path);
        }
    }
}

// The guests in play also stand in one of the destroyed lists, so their own list only needs
// emptying.
void CustomerManager::ClearAllCustomer() {
    DestroyAll(customers);
    DestroyAll(boosterCustomers);
    DestroyAll(extraCustomer);
    inGameCustomer.clear();
}

void CustomerManager::InstantiateCustomer() {
    customerIndex = 0;
    isCustomerOver = false;
    canSendCustomer = true;
    ILevelManager* level = Require<ILevelManager>();
    LevelConfig* running = level != nullptr ? level->CurrentLevelConfig() : nullptr;
    if (running == nullptr) {
        Log::Warning("No running level to create guests for");
        // An emptied level also keeps InstantiateExtraCustomer from creating guests out of the
        // previous level's entries.
        currentLevel = {};
        return;
    }
    Random& random = Random::Global();
    // Dealt from the shuffled pool; the level keeps the shuffled order.
    random.Shuffle(running->dynamicOrders.begin(), running->dynamicOrders.end());
    // Shuffled in place, so the first entry, which stands in for an unknown name, also changes
    // from one spawn to the next.
    random.Shuffle(customerTemplates.begin(), customerTemplates.end());
    characterIndex = 0;

    size_t dealt = 0;
    for (size_t id = 0; id < running->customers.size(); ++id) {
        CustomerConfig& entry = running->customers[id];
        const int look = GetCustomerTemplateIndex(entry.specificCustomer);
        // Guests with a fixed order keep it and use up none of the pool. With shuffled orders A
        // and B and three guests of whom the second is fixed, the first gets A and the third gets
        // B. Once the pool is used up, an entry keeps the order it already has. The entry is a
        // reference, so the dealt order is written into the running level itself.
        if (!entry.hasFixOrder && dealt < running->dynamicOrders.size()) {
            entry.order = running->dynamicOrders[dealt++].GetClone();
        }
        if (look < 0) continue;
        // The id is the position in the level's entries, not in the guest list; the two differ
        // after an entry for which no guest could be created.
        if (CustomerCharacterController* guest =
                CreateCustomer(customerTemplates[static_cast<size_t>(look)], entry, static_cast<int>(id))) {
            customers.emplace_back(guest);
        }
    }
    // Copied only after dealing, so the copy holds the orders the guests really got.
    currentLevel = *running;
}

// Extra guests use their own templates, without shuffle or rotation: an entry with no name, or
// with an unknown one, gets the first template. Their ids count from 0 again, so an id alone does
// not tell an extra guest from a main one.
void CustomerManager::InstantiateExtraCustomer() {
    extraCustomerIndex = 0;
    if (currentLevel.extraCustomerConfigs.empty() || extraCustomerTemplates.empty()) return;
    for (size_t id = 0; id < currentLevel.extraCustomerConfigs.size(); ++id) {
        const CustomerConfig& entry = currentLevel.extraCustomerConfigs[id];
        std::string path = extraCustomerTemplates.front();
        for (const std::string& candidate : extraCustomerTemplates) {
            if (!entry.specificCustomer.empty() && TemplateName(candidate) == entry.specificCustomer) {
                path = candidate;
                break;
            }
        }
        if (CustomerCharacterController* guest = CreateCustomer(path, entry, static_cast<int>(id))) {
            extraCustomer.emplace_back(guest);
        }
    }
}

void CustomerManager::SpawnBoosterCustomer() {
    ILevelManager* level = Require<ILevelManager>();
    if (level == nullptr) return;
    const std::vector<CustomerConfig> entries = level->GetExtraCustomer();
    // With 12 main guests, two booster guests get the ids 12 and 13.
    const size_t firstId = customers.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int look = GetCustomerTemplateIndex(entries[i].specificCustomer);
        if (look < 0) continue;
        if (CustomerCharacterController* guest = CreateCustomer(customerTemplates[static_cast<size_t>(look)],
                                                                entries[i], static_cast<int>(firstId + i))) {
            boosterCustomers.emplace_back(guest);
        }
    }
    // Needed here as well, because StartSendingExtraCustomer can create these guests in the middle
    // of a level, long after the pass asked for by SpawnCustomer.
    if (!entries.empty()) HideWaitingCustomersLater();
}

// Gives an index into the shuffled pool. Only an empty pool gives -1, which callers take as a
// reason to skip the guest; an unknown name falls back to 0.
int CustomerManager::GetCustomerTemplateIndex(const std::string& name) {
    const int size = static_cast<int>(customerTemplates.size());
    if (size == 0) {
        Log::Warning("No guest templates on ", Owner()->Name());
        return -1;
    }
    if (name.empty()) {
        // Advanced before use: after a shuffle the first guest without a name takes the second look.
        characterIndex = (characterIndex + 1) % size;
        return characterIndex;
    }
    for (int i = 0; i < size; ++i) {
        if (TemplateName(customerTemplates[static_cast<size_t>(i)]) == name) return i;
    }
    Log::Warning("No guest template named ", name, "; using ", customerTemplates.front());
    return 0;
}

// Prefers the name written in the template's root object. Failing that, it takes the part after
// the last slash, so "guests/clerk" gives "clerk"; a file ending would stay part of the name.
std::string CustomerManager::TemplateName(const std::string& templatePath) const {
    if (auto source = GetWorld().GetResources().LoadTemplate(templatePath)) {
        const nlohmann::json& root = source->Root();
        if (root.is_object() && root.contains("name") && root["name"].is_string()) return root["name"];
    }
    const size_t slash = templatePath.find_last_of('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

CustomerCharacterController* CustomerManager::CreateCustomer(const std::string& templatePath,
                                                             const CustomerConfig& entry, int id) {
    GameObject* object = GetWorld().Instantiate(templatePath);
    if (object == nullptr) return nullptr;
    auto* guest = object->GetComponent<CustomerCharacterController>();
    if (guest == nullptr) {
        Log::Warning("Guest template ", templatePath, " has no CustomerCharacterController");
        // The object is already in the world at this point, so it has to be removed or it would
        // stand there with no list owning it.
        object->Destroy();
        return nullptr;
    }
    BaseNode* start = initialNode.Get();
    if (start != nullptr) object->SetWorldPosition(start->Owner()->WorldPosition());
    // The start may be null when no arrival station is set; the guest then keeps its template's
    // position.
    guest->Init(start, entry, id, customerSpeed);
    return guest;
}

void CustomerManager::SetCustomerCount() {
    if (IGamePlayView* view = Require<IGamePlayView>()) view->SetCustomerCount(RemainingCustomerCount());
}

// ---- Sending ----

void CustomerManager::StartSendingCustomer() {
    // The two chains run side by side and do not wait for each other.
    SendCustomer();
    SendExtraCustomer();
}

// Starts the wait for the guest at customerIndex, or marks the chain as over. That mark tells
// StartSendingExtraCustomer whether it has to start the chain again after adding guests.
void CustomerManager::SendCustomer() {
    // One chain at a time: a guest sent by hand restarts it for the next one.
    StopRoutine(sendSequence_);
    if (customerIndex < static_cast<int>(customers.size())) {
        isCustomerOver = false;
        sendSequence_ = StartRoutine(SendCustomerRoutine());
    } else {
        isCustomerOver = true;
    }
}

Routine CustomerManager::SendCustomerRoutine() {
    // Paused by a tutorial step: the guest's wait only begins once sending is allowed.
    while (!canSendCustomer) co_await NextFrame();
    // Looked up anew after each wait, because the index may move and the guest may be destroyed
    // while the routine is suspended.
    auto next = [this]() -> CustomerCharacterController* {
        return customerIndex < static_cast<int>(customers.size()) ? customers[static_cast<size_t>(customerIndex)].Get()
                                                                  : nullptr;
    };
    const CustomerCharacterController* waiting = next();
    // Each delay counts from the previous dispatch, not from the level's start: delays of 5 and 3
    // seconds send the second guest 8 seconds in, if the line has room. A guest that is gone costs
    // no wait.
    co_await Seconds(waiting != nullptr ? waiting->GetCustomerConfig().checkinWaitInSeconds : 0);
    // A full check-in line holds the chain.
    while (true) {
        CustomerCharacterController* guest = next();
        ReceptionNode* desk = receptionEnterNode.Get();
        // A missing guest or desk ends the hold; otherwise the chain would hang here and the
        // guests behind would never be sent.
        if (guest == nullptr || desk == nullptr || desk->IsEntryValid(guest)) break;
        co_await NextFrame();
    }
    // Has to stay the last step: dispatching goes through SendCustomer, which stops this very
    // routine and puts a new one in its place.
    DispatchCustomer();
}

// Sends the guest at customerIndex at once, without looking at canSendCustomer or the check-in
// line; those checks belong to the routine. A call with nobody left does nothing.
void CustomerManager::DispatchCustomer() {
    if (customerIndex >= static_cast<int>(customers.size())) return;
    CustomerCharacterController* guest = customers[static_cast<size_t>(customerIndex)].Get();
    if (guest != nullptr) {
        Show(guest);
        guest->PlaySound(guest->arriveSFX);
        // A guest dispatched right after its creation has not bound its stages yet, so its first
        // stage is put off until it has.
        if (HasStarted(guest)) {
            guest->StartBeforeCheckinBehaviour();
        } else {
            StartRoutine(StartStageOnceStarted(Handle<CustomerCharacterController>(guest)));
        }
        inGameCustomer.emplace_back(guest);
    }
    // Advanced even when the guest is gone, so one lost guest cannot block the chain. It comes
    // before the two calls below because both read it.
    ++customerIndex;
    SetCustomerCount();
    SendCustomer();
}

// Waits only for the guest's own delay; neither canSendCustomer nor a full check-in line holds
// this chain.
void CustomerManager::SendExtraCustomer() {
    StopRoutine(extraSendSequence_);
    if (extraCustomerIndex >= static_cast<int>(extraCustomer.size())) return;
    const CustomerCharacterController* guest = extraCustomer[static_cast<size_t>(extraCustomerIndex)].Get();
    const double wait = guest != nullptr ? guest->GetCustomerConfig().checkinWaitInSeconds : 0;
    extraSendSequence_ = After(wait, RoutineClock::Game, [this] { DispatchExtraCustomer(); });
}

void CustomerManager::DispatchExtraCustomer() {
    if (extraCustomerIndex >= static_cast<int>(extraCustomer.size())) return;
    if (CustomerCharacterController* guest = extraCustomer[static_cast<size_t>(extraCustomerIndex)].Get()) {
        Show(guest);
        guest->PlaySound(guest->arriveSFX);
        if (HasStarted(guest)) {
            guest->StartBeforeCheckinBehaviour();
        } else {
            StartRoutine(StartStageOnceStarted(Handle<CustomerCharacterController>(guest)));
        }
    }
    // Unlike in DispatchCustomer, the guest is not added to the guests in play, so extra guests
    // never hold up the end of the level.
    ++extraCustomerIndex;
    SendExtraCustomer();
}

void CustomerManager::StartSendingExtraCustomer() {
    if (boosterCustomers.empty()) SpawnBoosterCustomer();
    // Booster guests go to the end of the main list, behind everyone still waiting. If 10 guests
    // were all sent and 2 join, the remaining count goes from 0 to 2 and the chain starts again at
    // index 10; a chain still running gets to them by itself.
    for (const Handle<CustomerCharacterController>& guest : boosterCustomers) customers.push_back(guest);
    boosterCustomers.clear();
    SetCustomerCount();
    if (isCustomerOver) SendCustomer();
}

// The indexes stay as they are, so sending can go on later with the same guest, whose delay then
// starts over.
void CustomerManager::StopSending() {
    StopRoutine(sendSequence_);
    StopRoutine(extraSendSequence_);
}

void CustomerManager::HideWaitingCustomersLater() {
    // One pending pass is enough: it reads the lists when it runs, so guests added in the meantime
    // are covered too.
    if (hideSequence_ && GetWorld().Routines().IsRunning(hideSequence_)) return;
    // A frame later every new guest has run its start hook (which binds its stages).
    hideSequence_ = After(0.0, RoutineClock::Game, [this] {
        hideSequence_ = {};
        HideWaitingCustomers();
    });
}

void CustomerManager::HideWaitingCustomers() {
    auto hide = [this](const Handle<CustomerCharacterController>& handle) {
        CustomerCharacterController* guest = handle.Get();
        // Guests in play stay visible, and so does one whose stages are not bound yet.
        if (guest == nullptr || Contains(inGameCustomer, guest) || !HasStarted(guest)) return;
        guest->Owner()->SetActive(false);
    };
    // Starts at the first guest not yet sent: with customerIndex 3 the guests 0 to 2 are left
    // alone. The lower bound of 0 keeps a negative index from turning into a huge unsigned one.
    for (size_t i = static_cast<size_t>(std::max(customerIndex, 0)); i < customers.size(); ++i) hide(customers[i]);
    for (const auto& guest : boosterCustomers) hide(guest);
    for (size_t i = static_cast<size_t>(std::max(extraCustomerIndex, 0)); i < extraCustomer.size(); ++i) {
        hide(extraCustomer[i]);
    }
}

void CustomerManager::Show(CustomerCharacterController* customer) {
    if (customer != nullptr && !customer->Owner()->ActiveSelf()) customer->Owner()->SetActive(true);
}

void CustomerManager::OnCharacterReachAtNode(CharacterController* character, int nodeId) {
    // The event reports every character in the scene, so anything that is not a guest at the exit
    // or the arrival station is filtered out first.
    if (character == nullptr || character->characterType != CharacterType::Customer) return;
    const BaseNode* exit = exitNode.Get();
    const BaseNode* arrival = initialNode.Get();
    const bool leavingPoint =
        (exit != nullptr && exit->NodeId() == nodeId) || (arrival != nullptr && arrival->NodeId() == nodeId);
    if (!leavingPoint) return;
    const auto ours = [character](const GuestList& list) {
        return std::any_of(list.begin(), list.end(), [character](const Handle<CustomerCharacterController>& guest) {
            return guest.Get() == character;
        });
    };
    // Finding the pointer in one of these guest lists also proves the type, which the cast below
    // relies on.
    if (!ours(customers) && !ours(extraCustomer)) return;
    // The walk is still winding down inside the guest's own sequence: look again once it stands still.
    auto* guest = static_cast<CustomerCharacterController*>(character);
    if (guest->isOnPath && HasLeft(guest))
        StartRoutine(HideOnceStillRoutine(Handle<CustomerCharacterController>(guest)));
}

CustomerEvents& CustomerManager::Events() const { return GetWorld().SceneLocal<CustomerEvents>(); }

// True for a visible guest that was sent out, stands at the exit or the arrival station and has no
// active stage left that could still walk it somewhere.
bool CustomerManager::HasLeft(const CustomerCharacterController* customer) const {
    if (!customer->Owner()->ActiveSelf()) return false;
    const BaseNode* at = customer->StartPoint();
    if (at == nullptr || (at != exitNode.Get() && at != initialNode.Get())) return false;
    // Still waiting to be sent: it stands at the arrival because it never left.
    const auto sent = [customer](const GuestList& list, int sentCount) {
        // Only the first sentCount entries have been sent: with a count of 2 these are entries 0
        // and 1. The smaller of count and size keeps the loop inside the list.
        for (int i = 0; i < std::min(sentCount, static_cast<int>(list.size())); ++i) {
            if (list[static_cast<size_t>(i)].Get() == customer) return true;
        }
        return false;
    };
    if (!sent(customers, customerIndex) && !sent(extraCustomer, extraCustomerIndex)) return false;
    for (const BaseCustomerBehaviour* stage :
         {customer->beforeCheckInBehaviour.get(), customer->afterCheckInBehaviour.get(),
          customer->beforeCheckOutBehaviour.get(), customer->afterCheckOutBehaviour.get()}) {
        if (stage != nullptr && stage->IsBehaviorActive()) return false;
    }
    return true;
}

Routine CustomerManager::HideOnceStillRoutine(Handle<CustomerCharacterController> customer) {
    // Polled, not awaited with Until: see StartStageOnceStarted.
    do {
        co_await NextFrame();
    } while (customer.Get() != nullptr && (customer->isOnPath || customer->HasPendingPath()));
    CustomerCharacterController* guest = customer.Get();
    // Asked again, since the guest may have started another stage while it was coming to rest. It
    // is switched off rather than destroyed, so its place in the list and all later indexes stay
    // valid.
    if (guest != nullptr && HasLeft(guest)) guest->Owner()->SetActive(false);
}

// ---- Tutorial ----

void CustomerManager::SendSingleCustomer() { DispatchCustomer(); }

// Takes the next guest out of the queue and counts it as in play, but starts no stage, plays no
// sound and does not restart the chain; moving the guest is left to the caller. Gives null when
// nobody is left, or when the guest at that place is gone.
CustomerCharacterController* CustomerManager::GetCustomer() {
    if (customerIndex >= static_cast<int>(customers.size())) return nullptr;
    CustomerCharacterController* guest = customers[static_cast<size_t>(customerIndex)].Get();
    if (guest != nullptr) {
        Show(guest);
        inGameCustomer.emplace_back(guest);
    }
    ++customerIndex;
    SetCustomerCount();
    return guest;
}

void CustomerManager::SetCustomerAtNodeDirectly(CustomerCharacterController* customer, BaseNode* station) {
    if (customer == nullptr || customerIndex >= static_cast<int>(customers.size())) return;
    // Accepts nothing but a room; a null station fails this cast too.
    if (dynamic_cast<RoomNode*>(station) == nullptr) return;
    Show(customer);
    customer->SetRoomDirectly(station);
}

// ---- In play ----

void CustomerManager::RemoveFromInGameCustomer(CustomerCharacterController* customer) {
    auto it = std::find_if(inGameCustomer.begin(), inGameCustomer.end(),
                           [customer](const auto& handle) { return handle.Get() == customer; });
    // A guest leaves play once: the taxi stand and the exit may both report it.
    if (customer == nullptr || it == inGameCustomer.end()) return;
    inGameCustomer.erase(it);
    // Besides a destroyed guest dropping out, this is how the guests in play run out, so the end
    // of the level is checked after each removal.
    IsAllCustomerServed();
}

// Does not just ask but acts: it tells the level manager that the guests are finished. Handles of
// destroyed guests go first, or one of them would keep the list from ever being empty. With 8
// guests, that means customerIndex is 8 and the last of them has left play.
void CustomerManager::IsAllCustomerServed() {
    std::erase_if(inGameCustomer, [](const auto& handle) { return handle.Get() == nullptr; });
    if (customerIndex < static_cast<int>(customers.size()) || !inGameCustomer.empty()) return;
    if (ILevelManager* level = Require<ILevelManager>()) level->OnCustomerFinish();
}

// Empties the level without reporting it as finished. The chains and the pending hide pass stop
// first, so none of them runs on emptied lists.
void CustomerManager::RemoveAllCustomer() {
    StopSending();
    StopRoutine(hideSequence_);
    customerIndex = 0;
    extraCustomerIndex = 0;
    isCustomerOver = false;
    DestroyAll(customers);
    DestroyAll(boosterCustomers);
    DestroyAll(extraCustomer);
    // Destroyed guests are no longer in play either.
    inGameCustomer.clear();
    SetCustomerCount();
}

// Reaches guests still waiting or already hidden as well, since both stay in these lists. Booster
// guests are included only after joining the main list.
void CustomerManager::ResetAllCustomerTimer() {
    for (const auto& handle : customers) {
        if (CustomerCharacterController* guest = handle.Get()) guest->ResetTimer();
    }
    for (const auto& handle : extraCustomer) {
        if (CustomerCharacterController* guest = handle.Get()) guest->ResetTimer();
    }
}

void CustomerManager::GiveLollipopToCustomer() {
    // The confetti does not depend on the view, so it comes before the check that may end the
    // function.
    if (IEffects* effects = Require<IEffects>()) effects->GenerateLollipopConfetti();
    IGamePlayView* view = Require<IGamePlayView>();
    if (view == nullptr) return;
    // Copies: a lollipop may change who is in play.
    for (const GuestList& list : {GuestList(inGameCustomer), GuestList(extraCustomer)}) {
        for (const auto& handle : list) {
            CustomerCharacterController* guest = handle.Get();
            if (guest != nullptr && guest->IsTimerActive()) view->GenerateAndGiveLollipop(guest);
        }
    }
}

// These three go through the scene's shared event object, the one OnDestroy empties, so listeners
// need no pointer to this manager.
void CustomerManager::RaiseCustomerSpendCoin(int amount) { Events().onCustomerSpendCoin.Invoke(amount); }
void CustomerManager::RaiseCustomerOrderNotServed() { Events().onCustomerOrderNotServed.Invoke(); }
void CustomerManager::RaiseCustomerLeaveRoom() { Events().onCustomerLeaveRoom.Invoke(); }

void CustomerManager::DeclareFields(Fields<CustomerManager>& fields) {
    // Only the authored set-up is bound here; the guest lists, indexes and running sequences are
    // filled during play.
    fields.Base<Component>()
        .Value("customerSpeed", &CustomerManager::customerSpeed)
        .Ref("initialNode", &CustomerManager::initialNode)
        .Ref("exitNode", &CustomerManager::exitNode)
        .Ref("receptionEnterNode", &CustomerManager::receptionEnterNode)
        .Ref("receptionExitNode", &CustomerManager::receptionExitNode)
        .Value("customerTemplates", &CustomerManager::customerTemplates)
        .Value("otherCustomerTemplates", &CustomerManager::otherCustomerTemplates)
        .Value("extraCustomerTemplates", &CustomerManager::extraCustomerTemplates);
}

}  // namespace bellhop
