/*
 * Plays a hotel's levels by pushing pointer events into the world's input and reports a result for
 * each level. PlayHotel puts a memory store in place, shops once in a world of its own, then has
 * PlayLevel build a fresh world per level. While a level runs, FloorView reads the stations and
 * LevelPlayer picks the next tap; afterwards Shopper buys upgrades through WorldDriver, which
 * steps the same world on. Progress passes between levels through the store, so they are played in
 * order from the first. Store, clock source and random seed are process-wide, so two runs must not
 * overlap.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/RunWatcher.h"
#include "content/HotelDataConfig.h"
#include "core/Constant.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerManager.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/OrderNode.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/ProcessNode.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/RoomManager.h"
#include "floor/stations/RoomNode.h"
#include "floor/stations/SuppliesNode.h"
#include "floor/upgrades/UpgradeManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "meta/DailyRewardView.h"
#include "meta/GemsConvertView.h"
#include "meta/GiftView.h"
#include "meta/RateUsView.h"
#include "meta/RewardView.h"
#include "meta/UpgradeUIItem.h"
#include "meta/UpgradeView.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/InputReplay.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/GameplayUiManager.h"

namespace bellhop {
namespace {

// The clock and the world advance by this same step each frame. Other code here turns seconds into
// frames by multiplying by 60, so a different step would need those places changed too.
constexpr double FrameSeconds = 1.0 / 60.0;
// Longest a level may run past its clock (end sequences, a second chance declined).
constexpr double LevelOvertimeSeconds = 30.0;
// The way into a level: the frontmost shown "Play" button (a popup's over the map's).
GameObject* FindPlayButton(const World& world) {
    GameObject* found = nullptr;
    std::function<void(GameObject*)> visit = [&](GameObject* object) {
        // A hidden object hides its children, so the search turns back here. ActiveSelf is enough,
        // since the parents were checked on the way down.
        if (!object->ActiveSelf()) return;
        if (object->Name() == "Play" && object->GetComponent<Button>() != nullptr) found = object;
        for (GameObject* child : object->Children()) visit(child);
    };
    // Later roots and later children draw on top, so the last match is the frontmost.
    for (GameObject* root : world.RootObjects()) visit(root);
    return found;
}

// An empty hand or a missing item gives the empty id, and two empty ids compare equal. Holds would
// therefore answer true for an empty id as soon as one hand is free, so callers should pass a real
// one.
std::string ItemIdOf(const BaseItem* item) { return item != nullptr ? item->ItemId() : std::string(); }

// The autoplayer is no component: it asks the world it plays in.
template <typename T>
T* Service(World& world) {
    // Test the result for null unless an earlier lookup in the same flow has already proved the
    // service is there, as Pick does for Buy.
    return world.Services().Require<T>("Autoplayer");
}

// The upgrade screen the map opens on authored levels, while it stands between the player and the level.
// The first screens of a launch, as a player meets them: the privacy screen's Agree (once a save),
// then the intro's Play, which goes into the hotel last played. Nothing while a screen moves.
GameObject* TitleTap(World& world) {
    if (!BaseView::ViewsInProgress(world).empty()) return nullptr;
    // The order matters: the privacy button is looked for first, and once it is gone or hidden the
    // search falls through to the title's Play.
    for (const char* path : {"PrivacyCanvas/PrivacyPolicyView/Panel/Agree", "TitleCanvas/PlayButton"}) {
        const std::string_view whole(path);
        // The part before the first slash names a root object and the rest is a path below it:
        // "TitleCanvas/PlayButton" looks for PlayButton under TitleCanvas.
        const size_t slash = whole.find('/');
        GameObject* root = world.FindObject(std::string(whole.substr(0, slash)));
        GameObject* button = root != nullptr ? root->Find(std::string(whole.substr(slash + 1))) : nullptr;
        if (button != nullptr && button->ActiveInHierarchy()) return button;
    }
    return nullptr;
}

// Answers the screen as long as it is active, even while it moves. PlayLevel needs that so it does
// not tap a Play button lying beneath; whether the screen takes a tap yet is decided by
// UpgradeScreenClose.
const UpgradeView* UpgradeScreenInTheWay(World& world) {
    const GameplayUiManager* screens = Service<GameplayUiManager>(world);
    const UpgradeView* view = screens != nullptr ? screens->GetView<UpgradeView>() : nullptr;
    return view != nullptr && view->IsActive() ? view : nullptr;
}

// Its close button once it takes taps (nullptr while it moves in or out).
GameObject* UpgradeScreenClose(const UpgradeView& view) {
    const Button* close = view.closeButton.Get();
    if (view.IsAnimationInProgress() || close == nullptr || !close->Owner()->ActiveInHierarchy()) return nullptr;
    return close->Owner();
}

// What a player reads off the floor in one glance.
class FloorView {
public:
    FloorView() = default;

    void Collect(World& world) {
        // The lists are rebuilt from nothing at each decision, because stations can be switched on
        // or off between two taps. The pointers are meant for the current frame and should not be
        // kept.
        supplies_.clear();
        dispensers_.clear();
        cooks_.clear();
        tables_.clear();
        counters_.clear();
        desks_.clear();
        PathManager* paths = Service<PathManager>(world);
        if (paths == nullptr) return;
        for (const Handle<BaseNode>& handle : paths->nodes) {
            BaseNode* found = handle.Get();
            if (found == nullptr || !found->Owner()->ActiveInHierarchy()) continue;
            BaseNode& node = *found;
            // Separate tests, not an else chain, so a station that is of more than one kind lands
            // on each fitting list.
            if (auto* shelf = dynamic_cast<SuppliesNode*>(&node)) supplies_.push_back(shelf);
            if (auto* machine = dynamic_cast<DispenserNode*>(&node)) dispensers_.push_back(machine);
            if (auto* stove = dynamic_cast<CookNode*>(&node)) cooks_.push_back(stove);
            if (auto* table = dynamic_cast<OrderNode*>(&node)) tables_.push_back(table);
            if (auto* counter = dynamic_cast<ProcessNode*>(&node)) counters_.push_back(counter);
            if (auto* desk = dynamic_cast<ReceptionNode*>(&node)) desks_.push_back(desk);
        }
    }

    // The station that hands out `itemId` right now, or absent.
    BaseNode* ProducerOf(const std::string& itemId, const WaiterCharacterController& waiter, bool& needsIngredient,
                         std::string& ingredient) const {
        // Shelves are asked first, then dispensers, then stoves. A nullptr with needsIngredient
        // set means a stove could make the item if the waiter brought `ingredient`; a nullptr
        // without it means nobody can hand it out now.
        needsIngredient = false;
        for (SuppliesNode* shelf : supplies_) {
            if (shelf->CanClick() && ItemIdOf(shelf->SupplyItem()) == itemId) return shelf;
        }
        for (DispenserNode* machine : dispensers_) {
            if (!machine->CanClick() || ItemIdOf(machine->ItemTemplate()) != itemId) continue;
            for (const auto& place : machine->ItemPlace()) {
                // A dispenser counts only while an item lies on one of its places; an empty one is
                // passed over and the search goes on.
                if (place && machine->ItemAt(place.Get()) != nullptr) return machine;
            }
        }
        for (CookNode* stove : cooks_) {
            if (!stove->CanClick() || ItemIdOf(stove->ItemTemplate()) != itemId) continue;
            // The search continues after noting the ingredient, since another stove may be ready
            // as it is. With several stoves refusing, the last one's ingredient is reported.
            // needsIngredient may stay true beside a found producer, so callers check the producer
            // first.
            if (stove->RequiredAnyItem() && !Holds(waiter, stove->RequiredItemId())) {
                needsIngredient = true;
                ingredient = stove->RequiredItemId();
                continue;
            }
            return stove;
        }
        return nullptr;
    }

    static bool Holds(const WaiterCharacterController& waiter, const std::string& itemId) {
        return ItemIdOf(waiter.LeftHand()) == itemId || ItemIdOf(waiter.RightHand()) == itemId;
    }

    const std::vector<OrderNode*>& Tables() const { return tables_; }
    const std::vector<ProcessNode*>& Counters() const { return counters_; }
    const std::vector<ReceptionNode*>& Desks() const { return desks_; }

private:
    std::vector<SuppliesNode*> supplies_;
    std::vector<DispenserNode*> dispensers_;
    std::vector<CookNode*> cooks_;
    std::vector<OrderNode*> tables_;
    std::vector<ProcessNode*> counters_;
    std::vector<ReceptionNode*> desks_;
};

// One level's play: decides the next tap each time the player's hand is free.
class LevelPlayer {
public:
    explicit LevelPlayer(World& world) : world_(world) {}

    // The object to tap now, or nullptr to wait.
    GameObject* NextTap() {
        // Each helper returns nullptr when its worker is busy or has nothing to do, and that lets
        // the next one try. With four nullptrs the player waits and asks again on the next free
        // frame.
        floor_.Collect(world_);
        if (GameObject* room = RoomToCheckIn()) return room;
        // Both workers are kept busy: the waiter's errand first, it is the one guests wait on longest.
        if (GameObject* errand = WaiterTask()) return errand;
        if (GameObject* desk = DeskToServe()) return desk;
        return CounterToServe();
    }

private:
    RoomManager* Rooms() const { return Service<RoomManager>(world_); }

    // The guest at the check-in desk waits for a room: a fitting empty one.
    GameObject* RoomToCheckIn() {
        RoomManager* rooms = Rooms();
        // Rooms can be chosen only while they are highlighted; at other times the tap is left to
        // the workers' errands.
        if (rooms == nullptr || !rooms->IsHighlightingRooms()) return nullptr;
        // None stands for no known wish, and then the first assignable room is taken.
        RoomType wanted = RoomType::None;
        if (CustomerManager* guests = Service<CustomerManager>(world_)) {
            if (auto* desk = dynamic_cast<ReceptionNode*>(guests->ReceptionEnterNode())) {
                if (CustomerCharacterController* front = desk->FrontCustomer()) {
                    wanted = front->GetCustomerConfig().roomType;
                }
            }
        }
        RoomNode* any = nullptr;
        for (const auto& handle : rooms->RoomNodes()) {
            RoomNode* room = handle.Get();
            if (room == nullptr || !room->CanBeAssigned()) continue;
            if (wanted == RoomType::None || room->GetRoomType() == wanted) return room->Owner();
            // Remembers the first free room of another type as a fallback. If the guest wants type
            // A and the free rooms are B, B, A, the third is returned; with just B, B it is the
            // first.
            if (any == nullptr) any = room;
        }
        return any != nullptr ? any->Owner() : nullptr;
    }

    GameObject* DeskToServe() {
        CharacterManager* characters = Service<CharacterManager>(world_);
        auto* receptionist = dynamic_cast<ReceptionistController*>(
            characters != nullptr ? characters->ReceptionistController() : nullptr);
        // A tap is worth making only when the receptionist is idle. Returning nullptr here lets
        // NextTap go on to the counters.
        if (receptionist == nullptr || receptionist->HasPendingPath() || receptionist->IsWorking()) return nullptr;
        RoomManager* rooms = Rooms();
        for (ReceptionNode* desk : floor_.Desks()) {
            CustomerCharacterController* front = desk->FrontCustomer();
            // A player taps once the guest stands at the desk.
            if (front == nullptr || front->IsPathSequenceRunning()) continue;
            // Check-in only helps while a room is free.
            if (front->GetCustomerStatus() == CustomerStatus::UNSERVED && rooms != nullptr &&
                !rooms->IsAnyRoomEmpty()) {
                continue;
            }
            return desk->Owner();
        }
        return nullptr;
    }

    GameObject* CounterToServe() {
        CharacterManager* characters = Service<CharacterManager>(world_);
        auto* receptionist = characters != nullptr ? characters->ReceptionistController() : nullptr;
        // The counters are tapped on the receptionist's behalf, so nothing is chosen while a path
        // of theirs is still pending.
        if (receptionist == nullptr || receptionist->HasPendingPath()) return nullptr;
        for (ProcessNode* counter : floor_.Counters()) {
            if (counter->FrontCustomer() != nullptr && counter->CanClick()) return counter->Owner();
        }
        return nullptr;
    }

    struct Demand {
        std::string itemId;
        GameObject* target = nullptr;  // where the item goes: a room or a table
    };

    // One entry for each room or table that wants something now, the most pressing first.
    // WaiterTask walks this list twice, so its order decides both what is delivered and what is
    // fetched.
    std::vector<Demand> Demands() const {
        std::vector<Demand> demands;
        if (RoomManager* rooms = Rooms()) {
            for (const auto& handle : rooms->RoomNodes()) {
                RoomNode* room = handle.Get();
                if (room == nullptr) continue;
                if (room->GetRoomState() == RoomState::Demand && !room->DemandItem().empty()) {
                    demands.push_back({room->DemandItem(), room->Owner()});
                } else if (room->GetRoomState() == RoomState::Dirty) {
                    // A dirty room asks for nothing itself; it is entered as a demand for soap so
                    // that cleaning goes through the same fetch and deliver steps as an order.
                    demands.push_back({std::string(Constant::SOAP), room->Owner()});
                }
            }
        }
        for (OrderNode* table : floor_.Tables()) {
            if (table->IsItemDemand()) demands.push_back({table->DeliveryNode()->DemandItem(), table->Owner()});
        }
        // Guests first, then the dirty rooms; but a guest waiting at the desk with no
        // room to give makes cleaning the most pressing errand.
        const bool cleanFirst = GuestWaitsForARoom();
        // The sort moves soap as a group and, being stable, keeps room and table order inside each
        // group. With R1 soap, R2 order, R3 soap the result is R2, R1, R3 normally and R1, R3, R2
        // when cleaning comes first.
        std::stable_sort(demands.begin(), demands.end(), [cleanFirst](const Demand& a, const Demand& b) {
            const bool aSoap = a.itemId == Constant::SOAP, bSoap = b.itemId == Constant::SOAP;
            return cleanFirst ? aSoap > bSoap : aSoap < bSoap;
        });
        return demands;
    }

    bool GuestWaitsForARoom() const {
        RoomManager* rooms = Rooms();
        CustomerManager* guests = Service<CustomerManager>(world_);
        // With one empty room left the guest can be checked in, so cleaning is not urgent and the
        // normal order holds.
        if (rooms == nullptr || guests == nullptr || rooms->IsAnyRoomEmpty()) return false;
        auto* desk = dynamic_cast<ReceptionNode*>(guests->ReceptionEnterNode());
        return desk != nullptr && desk->FrontCustomer() != nullptr;
    }

    GameObject* WaiterTask() {
        CharacterManager* characters = Service<CharacterManager>(world_);
        auto* waiter = characters != nullptr
                           ? dynamic_cast<WaiterCharacterController*>(characters->WaiterCharacterController())
                           : nullptr;
        // A waiter who is walking, working or puzzled gets no new errand, and the turn passes to
        // the receptionist.
        if (waiter == nullptr || waiter->HasPendingPath() || waiter->IsWorking() || waiter->IsPuzzled()) {
            return nullptr;
        }
        const std::vector<Demand> demands = Demands();
        // Deliver what is in hand.
        for (const Demand& demand : demands) {
            // Delivery comes before fetching, even when the held item answers a lower demand than
            // the top one. That frees a hand for the next errand.
            if (FloorView::Holds(*waiter, demand.itemId)) return demand.target;
        }
        // Both hands are full and nobody asks for either item, so fetching could not succeed; the
        // waiter stands until a demand fits.
        if (!waiter->IsAnyHandEmpty()) return nullptr;
        // Fetch for the most pressing demand that a free hand can serve.
        for (const Demand& demand : demands) {
            bool needsIngredient = false;
            std::string ingredient;
            if (BaseNode* producer = floor_.ProducerOf(demand.itemId, *waiter, needsIngredient, ingredient)) {
                return producer->Owner();
            }
            if (needsIngredient) {
                // One step back along the chain: the producer of the missing ingredient is tapped
                // now, and once it is in hand a later call finds the stove ready. What the
                // ingredient itself may need lands in `deeper` and `none` and is not followed up.
                bool deeper = false;
                std::string none;
                if (BaseNode* producer = floor_.ProducerOf(ingredient, *waiter, deeper, none)) return producer->Owner();
            }
        }
        // A demand nobody can serve does not block the ones behind it; this is reached after the
        // whole list was tried.
        return nullptr;
    }

    World& world_;
    FloorView floor_;
};

void SetLevelIndex(Resources& resources, const std::string& hotel, int levelIndex) {
    auto asset = HotelDataConfig::Load(resources, hotel);
    std::shared_ptr<HotelDataConfig> progress = asset ? asset->GetData() : nullptr;
    // A hotel that does not load, or a save already at this level, is left untouched and nothing
    // is written.
    if (!progress || progress->levelIndex == levelIndex) return;
    progress->levelIndex = levelIndex;
    // The index counts from 0, so level 1 is stored as 0. Both indices move together, and the
    // change is saved at once because the world built next loads its data through Resources of its
    // own.
    progress->extraLevelIndex = levelIndex;
    progress->SaveData();
}

Vec2 ScreenPoint(const World& world, GameObject* object) {
    // UI is laid out in screen space and needs no camera. A floor object is projected through the
    // main camera, from its collider's centre where it has one, since that is what a tap has to
    // hit and it may lie off the object's own position.
    if (const auto* rect = object->GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    const CameraView view = Camera::MainView(world);
    if (const auto* collider = object->GetComponent<Collider2D>()) return view.WorldToScreen(collider->WorldCenter());
    return view.WorldToScreen(object->WorldPosition());
}

// Frames of a world after its level, with the taps a player makes between levels. Nothing here is
// counted in the level's result.
class WorldDriver {
public:
    // `frame` is the last frame already played. Counting on from it keeps the recorder's frame
    // numbers rising across the change from PlayLevel's loop to this driver.
    WorldDriver(World& world, FakeClock& clock, InputRecorder& recorder, RunWatcher* watcher, uint64_t frame)
        : world_(world), clock_(clock), recorder_(recorder), watcher_(watcher), frame_(frame) {}

    uint64_t Frame() const { return frame_; }

    void Step(std::optional<PointerEvent> event = std::nullopt) {
        ++frame_;
        Input& input = world_.GetInput();
        // The same order as in PlayLevel's loop: clear the input, push the event, record, advance
        // the clock, step. Recording before the push would lose the event from the replay.
        input.BeginFrame();
        if (event) input.Push(*event);
        recorder_.Record(frame_, input);
        clock_.Advance(TimeSpan::FromSeconds(FrameSeconds));
        world_.Step(FrameSeconds);
        if (watcher_ != nullptr) watcher_->AfterFrame(world_);
    }

    void Tap(GameObject* object) {
        // The point is taken once, before the press, so press and release land on the same spot
        // even if the object moves in between. A tap costs two frames.
        const Vec2 point = ScreenPoint(world_, object);
        Step(PointerEvent{PointerPhase::Down, point, 0});
        Step(PointerEvent{PointerPhase::Up, point, 0});
    }

    // A finger on `from` moved to `to` in small steps, then lifted.
    void Drag(Vec2 from, Vec2 to) {
        Step(PointerEvent{PointerPhase::Down, from, 0});
        constexpr int Moves = 10;
        // Twelve frames in all: press, ten moves, lift. The tenth move has t = 1, so the finger is
        // already at `to` when it lifts.
        for (int move = 1; move <= Moves; ++move) {
            const float t = static_cast<float>(move) / Moves;
            Step(PointerEvent{PointerPhase::Move, from + (to - from) * t, 0});
        }
        Step(PointerEvent{PointerPhase::Up, to, 0});
    }

    // Frames until `done` answers true, at most `seconds` of them.
    template <typename Predicate>
    bool StepUntil(const Predicate& done, double seconds) {
        // The condition is tested before each step and once more after the last, so one that
        // already holds costs no frame. Five seconds allow at most 300 steps.
        for (uint64_t left = static_cast<uint64_t>(seconds * 60.0); left > 0; --left) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    void Wait(double seconds) {
        for (uint64_t left = static_cast<uint64_t>(seconds * 60.0); left > 0; --left) Step();
    }

    // Time that passes between two frames, as a player would wait it out.
    void WaitWallClock(TimeSpan span) { clock_.Advance(span); }

    World& GetWorld() { return world_; }

private:
    World& world_;
    FakeClock& clock_;
    InputRecorder& recorder_;
    RunWatcher* watcher_;
    uint64_t frame_;
};

// Paths are relative to the GameplayUI root. A missing object and a hidden one both give nullptr,
// so callers can treat the answer as "can be seen now".
GameObject* ShownUi(World& world, const std::string& path) {
    GameObject* root = world.FindObject("GameplayUI");
    GameObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

// The express-delivery screen's Ok once it takes taps.
GameObject* DeliveryOk(World& world) {
    const GameplayUiManager* screens = Service<GameplayUiManager>(world);
    const ExpressDeliveryView* view = screens != nullptr ? screens->GetView<ExpressDeliveryView>() : nullptr;
    if (view == nullptr || !view->IsActive() || view->IsAnimationInProgress() || !view->IsOkShown()) return nullptr;
    return ShownUi(world, "ExpressDeliveryView/Panel/Ok");
}

bool DeliveryOpen(World& world) { return BaseView::IsViewOpen<ExpressDeliveryView>(world); }

// The gift box, the single reward and the daily reward stand between the map and the level until
// tapped away; the daily reward is closed unclaimed, so a run pays the same whatever the date.
bool RewardPopupOpen(World& world) {
    // Still in the way while it fades out: a tap then would land on it.
    const GameplayUiManager* screens = Service<GameplayUiManager>(world);
    if (screens == nullptr) return false;
    auto shown = [](const BaseView* view) { return view != nullptr && view->IsActive(); };
    return shown(screens->GetView<GiftView>()) || shown(screens->GetView<RewardView>()) ||
           shown(screens->GetView<DailyRewardView>());
}

// What takes the tap that moves a reward popup on; nullptr while it is busy.
GameObject* RewardPopupTap(World& world) {
    const GameplayUiManager* screens = Service<GameplayUiManager>(world);
    if (screens == nullptr) return nullptr;
    // A popup that is still moving fails its own test and the next kind is tried. If none is ready
    // the caller gets nullptr and asks again on the next frame.
    if (const GiftView* gift = screens->GetView<GiftView>();
        gift != nullptr && gift->IsActive() && !gift->IsAnimationInProgress() && !gift->IsGiftAnimationInProgress()) {
        return ShownUi(world, "GiftView/Dim");
    }
    if (const RewardView* reward = screens->GetView<RewardView>();
        reward != nullptr && reward->IsActive() && !reward->IsAnimationInProgress() && reward->tapButton &&
        reward->tapButton->interactable) {
        return ShownUi(world, "RewardView/Dim");
    }
    if (const DailyRewardView* daily = screens->GetView<DailyRewardView>();
        daily != nullptr && daily->IsActive() && !daily->IsAnimationInProgress()) {
        return ShownUi(world, "DailyRewardView/Panel/Close");
    }
    return nullptr;
}

// Taps Ok on the express-delivery screen until it is gone.
bool TakeDeliveries(WorldDriver& driver) {
    World& world = driver.GetWorld();
    // One delivery can follow another on the same screen, so the loop goes on until the screen is
    // closed, not for a single Ok.
    while (DeliveryOpen(world)) {
        // Also true when the screen closes by itself, which is why the Ok is looked up again
        // before it is tapped.
        auto ready = [&world] { return !DeliveryOpen(world) || DeliveryOk(world) != nullptr; };
        // False tells the caller that the screen stayed open for ten seconds without offering its
        // Ok.
        if (!driver.StepUntil(ready, 10.0)) return false;
        if (GameObject* ok = DeliveryOk(world)) driver.Tap(ok);
        auto gone = [&world] { return !DeliveryOpen(world) || DeliveryOk(world) != nullptr; };
        driver.StepUntil(gone, 5.0);
    }
    return true;
}

// Active includes the time the screen slides in or out, so callers that mean to tap it also test
// IsAnimationInProgress.
UpgradeView* OpenUpgradeScreen(World& world) {
    const GameplayUiManager* screens = Service<GameplayUiManager>(world);
    UpgradeView* view = screens != nullptr ? screens->GetView<UpgradeView>() : nullptr;
    return view != nullptr && view->IsActive() ? view : nullptr;
}

// Buys what the coins allow through the map's upgrade screen, in the hotel's own order, cheapest
// step first; every delivery is waited out before the next purchase.
class Shopper {
public:
    explicit Shopper(WorldDriver& driver) : driver_(driver), world_(driver.GetWorld()) {}

    // fromLevelEnd: the world stands on the level's end screen, else on the map.
    void Shop(bool fromLevelEnd) {
        if (fromLevelEnd && !LeaveForTheMap()) {
            Log::Debug("Autoplay: no way from the level's end to the map; nothing bought");
            return;
        }
        UpgradeView* view = OpenScreen();
        if (view == nullptr) {
            Log::Debug("Autoplay: the upgrade screen did not open; nothing bought");
            return;
        }
        // A line that failed once is not tried again in this visit. Together with purchases
        // lowering the balance, this is what brings the loop to an end.
        std::set<std::string> skipped;
        // Picking afresh after each purchase takes in the new balance and the next step's price.
        // An empty key means nothing more can be bought.
        for (std::string key = Pick(skipped); !key.empty(); key = Pick(skipped)) {
            if (!Buy(*view, key)) skipped.insert(key);
        }
        Close(*view);
    }

private:
    // The level-complete screen's Continue, or the failed screen's way to the map.
    bool LeaveForTheMap() {
        World& world = world_;
        auto exit = [&world] {
            if (GameObject* next = ShownUi(world, "LevelCompleteView/Panel/Continue")) return next;
            return ShownUi(world, "LevelFailedView/Panel/Map");
        };
        auto found = [&exit] { return exit() != nullptr; };
        // Twenty seconds, because the end screen may still be on its way when PlayLevel hands
        // over. On success exit() still answers an object, since no frame runs between the test
        // and the tap.
        if (!driver_.StepUntil(found, 20.0)) return false;
        driver_.Tap(exit());
        auto onMap = [&world] {
            // Any one of three signs will do: the map's button, an upgrade screen already open, or
            // a delivery screen.
            return ShownUi(world, "MapView/Buttons/Upgrade") != nullptr || OpenUpgradeScreen(world) != nullptr ||
                   DeliveryOpen(world);
        };
        return driver_.StepUntil(onMap, 20.0);
    }

    UpgradeView* OpenScreen() {
        World& world = world_;
        auto settled = [&world] {
            const UpgradeView* view = OpenUpgradeScreen(world);
            // Settled means one of three states: a delivery to accept, an upgrade screen at rest,
            // or no upgrade screen and a visible button to open it. A moving screen is none of
            // them.
            return DeliveryOpen(world) || (view != nullptr && !view->IsAnimationInProgress()) ||
                   (view == nullptr && ShownUi(world, "MapView/Buttons/Upgrade") != nullptr);
        };
        // Accepting deliveries uses up a try as well, so a row of interruptions ends in a missing
        // screen, not in an endless wait.
        for (int tries = 0; tries < 4; ++tries) {
            if (!driver_.StepUntil(settled, 10.0)) return nullptr;
            if (DeliveryOpen(world)) {
                TakeDeliveries(driver_);
                continue;
            }
            if (UpgradeView* view = OpenUpgradeScreen(world)) return view;
            // The button is known to be shown here: `settled` held, and the delivery and
            // open-screen cases were handled just above.
            driver_.Tap(ShownUi(world, "MapView/Buttons/Upgrade"));
            auto opened = [&world] {
                const UpgradeView* view = OpenUpgradeScreen(world);
                return view != nullptr && !view->IsAnimationInProgress();
            };
            driver_.StepUntil(opened, 5.0);
        }
        return OpenUpgradeScreen(world);
    }

    // Coin-only lines the balance covers, the cheapest next level first.
    std::string Pick(const std::set<std::string>& skipped) const {
        UpgradeManager* upgrades = Service<UpgradeManager>(world_);
        const DataManager* data = Service<DataManager>(world_);
        const HotelUpgradeDataConfig* lines = upgrades != nullptr ? upgrades->GetHotelUpgradeDataConfig() : nullptr;
        // No loaded upgrade list or no coin balance yields an empty key, which Shop reads as
        // nothing to buy.
        if (lines == nullptr || data == nullptr || data->Coin() == nullptr) return {};
        const int balance = data->Coin()->Value();
        std::string best;
        int bestCost = 0;
        for (const std::string& key : lines->upgradeOrder) {
            if (skipped.count(key) != 0 || !upgrades->IsUpgradeUnlock(key)) continue;
            const UpgradeConfig* next = upgrades->GetNextUpgradeConfig(key);
            // Skips a line without a next step, one that costs gems at all, and one dearer than
            // the balance.
            if (next == nullptr || next->gems > 0 || next->coin > balance) continue;
            // Strictly cheaper, so equal prices keep the hotel's order. With costs 300, 200, 200
            // and a balance of 250 the first is too dear and the second wins.
            if (best.empty() || next->coin < bestCost) {
                best = key;
                bestCost = next->coin;
            }
        }
        return best;
    }

    bool Buy(UpgradeView& view, const std::string& key) {
        UpgradeManager* upgrades = Service<UpgradeManager>(world_);
        // Success is judged by this level going up, not by the tap having been made.
        const int levelBefore = upgrades->GetUpgradeLevel(key);
        if (!Select(view, key)) {
            Log::Debug("Autoplay: ", key, " cannot be selected on the upgrade screen");
            return false;
        }
        GameObject* buy = ShownUi(world_, "UpgradeView/Panel/Details/Buttons/Upgrade");
        if (buy == nullptr) {
            Log::Debug("Autoplay: no buy button for ", key);
            return false;
        }
        driver_.Tap(buy);
        // One more frame after the tap gives the conversion popup a chance to open before it is
        // looked for.
        driver_.Step();
        // The popup offers to convert gems. It is closed and the purchase counts as failed, so
        // Shop skips this line from now on.
        if (BaseView::IsViewOpen<GemsConvertView>(world_)) {
            Log::Debug("Autoplay: ", key, " asks for a conversion; left");
            if (GameObject* close = ShownUi(world_, "GemsConvertView/Panel/Close")) driver_.Tap(close);
            World& world = world_;
            auto gone = [&world] { return !BaseView::IsViewOpen<GemsConvertView>(world); };
            driver_.StepUntil(gone, 5.0);
            return false;
        }
        if (upgrades->IsItemOrdered(key)) {
            // Waited out on the wall clock, with the screen open.
            const TimeSpan remaining = upgrades->GetRemainUpgradeTime(key);
            // The clock jumps past the delivery time in one go, with a second to spare: 300 s
            // remaining advances it by 301 s without stepping a frame. The frames that follow let
            // the game notice.
            if (remaining > TimeSpan::Zero()) driver_.WaitWallClock(remaining + TimeSpan::FromSeconds(1.0));
        }
        World& world = world_;
        auto delivered = [&world, upgrades, &key, levelBefore] {
            // Either the delivery screen opens or the level rises without one; both mean the order
            // has arrived.
            return DeliveryOpen(world) || upgrades->GetUpgradeLevel(key) > levelBefore;
        };
        driver_.StepUntil(delivered, 10.0);
        TakeDeliveries(driver_);
        driver_.Wait(0.5);
        auto settled = [&view] { return !view.IsAnimationInProgress(); };
        driver_.StepUntil(settled, 5.0);
        // The deliveries are accepted and the screen is at rest by now, so a level that has not
        // risen is reported as a failure and the line is skipped.
        if (upgrades->GetUpgradeLevel(key) <= levelBefore) {
            Log::Debug("Autoplay: ", key, " was bought but not delivered");
            return false;
        }
        return true;
    }

    // Taps the line's row, dragging the list first while the row is out of sight.
    bool Select(UpgradeView& view, const std::string& key) {
        UpgradeUIItem* row = view.Row(key);
        GameObject* list = ShownUi(world_, "UpgradeView/Panel/List");
        if (row == nullptr || list == nullptr) return false;
        const auto* window = list->GetComponent<RectTransform>();
        if (window == nullptr) return false;
        // The row's centre must lie inside the list's window, or a tap there would miss it. Eight
        // drags bound the search.
        for (int drags = 0; drags < 8 && !window->ScreenRect().Contains(ScreenPoint(world_, row->Owner())); ++drags) {
            const Rect rect = window->ScreenRect();
            const Vec2 centre = rect.Center();
            const float away = ScreenPoint(world_, row->Owner()).y - centre.y;
            const float reach = rect.height * 0.4f;
            // The finger moves against the row's offset, at most 40% of the window at a time. In a
            // window 500 high, a row 350 below the centre is clamped to 200, which leaves it about
            // 150 away if the list follows the finger.
            driver_.Drag(centre, centre - Vec2{0.0f, std::clamp(away, -reach, reach)});
            // A second for the scrolling to settle before the row's position is measured again.
            driver_.Wait(1.0);
        }
        // Needed again because the loop may have ended by running out of drags with the row still
        // out of sight.
        if (!window->ScreenRect().Contains(ScreenPoint(world_, row->Owner()))) return false;
        auto chosen = [&view, &key] {
            const UpgradeUIItem* selected = view.SelectedRow();
            // Compares the upgrade key of the selected row, so Buy cannot go on to press the
            // button for a different line.
            return selected != nullptr && selected->CurrentUpgradeKey() == key;
        };
        // A tap while the screen still settles from the last delivery may go unheard: a second one.
        for (int taps = 0; taps < 2 && !chosen(); ++taps) {
            driver_.Tap(row->Owner());
            auto still = [&view] { return !view.IsScrolling(); };
            driver_.StepUntil(still, 2.0);
            driver_.Wait(0.25);
        }
        return chosen();
    }

    void Close(const UpgradeView& view) {
        World& world = world_;
        for (int tries = 0; tries < 4 && OpenUpgradeScreen(world) != nullptr; ++tries) {
            auto closable = [&view] { return UpgradeScreenClose(view) != nullptr; };
            // When this succeeds the close button was found with no frame run since, so the lookup
            // in the tap below cannot answer nullptr.
            if (!driver_.StepUntil(closable, 5.0)) break;
            driver_.Tap(UpgradeScreenClose(view));
            auto closed = [&world] { return OpenUpgradeScreen(world) == nullptr; };
            driver_.StepUntil(closed, 5.0);
        }
        driver_.Wait(0.5);
        // Leaving the upgrade screen can uncover a delivery screen, which is accepted here so it
        // does not stay open.
        TakeDeliveries(driver_);
    }

    WorldDriver& driver_;
    World& world_;
};

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options) : options_(std::move(options)) {
    if (options_.soundLog) soundLog_.Open(*options_.soundLog);
}

std::vector<std::string> Autoplayer::Hotels() const {
    Resources resources(options_.dataFolder);
    return WorldHotels(resources);
}

int Autoplayer::LevelCount(const std::string& hotel) const {
    Resources resources(options_.dataFolder);
    auto asset = HotelDataConfig::Load(resources, hotel);
    // Zero covers a hotel that did not load as well as one without levels; PlayHotel refuses both.
    return asset ? static_cast<int>(asset->levels.size()) : 0;
}

std::vector<AutoplayLevelResult> Autoplayer::PlayHotel(const std::string& hotel, int firstLevel, int lastLevel,
                                                       const std::function<void(const AutoplayLevelResult&)>& onLevel) {
    std::vector<AutoplayLevelResult> results;
    // Cleared before the first early return, so a call that plays nothing does not leave the
    // previous call's outcome behind.
    recordedOutcome_.reset();
    const int count = LevelCount(hotel);
    if (count == 0) {
        Log::Error("Autoplay: no levels for hotel ", hotel);
        return results;
    }
    // Zero, a negative number or one past the end means the hotel's last level. With 10 levels, 0
    // and 0 become 1 to 10, and 12 and 5 become 5 to 5. count is at least 1 here, so the clamp
    // below has valid bounds.
    if (lastLevel <= 0 || lastLevel > count) lastLevel = count;
    firstLevel = std::clamp(firstLevel, 1, lastLevel);

    // The caller's store is put back at the end. The memory store is local to this call and must
    // not stay installed after it.
    KeyValueStore* previousStore = PlayerPrefsHelper::Store();
    MemoryStore store;
    PlayerPrefsHelper::SetStore(&store);
    // A player who answered the rating prompt long ago: it would only stand in front of the map.
    PlayerPrefsHelper::SetBool(RateUsView::ReviewGivenKey, true);
    Resources resources(options_.dataFolder);
    const DateTime start(2026, 1, 1, 12, 0, 0, DateTimeKind::Local);

    // The first level's upgrades are bought on the map the day before, in a world of their own.
    SetLevelIndex(resources, hotel, 0);
    ShopOnTheMap(hotel, start.AddDays(-1));

    for (int level = 1; level <= lastLevel; ++level) {
        // Earlier levels are played too, just not reported, since their coins and upgrades shape
        // the save a later level starts from. For levels 3 to 5 the loop plays 1 to 5 and returns
        // three results.
        const bool report = level >= firstLevel;
        // Where a player would be: at this level, with the upgrades bought on the map after the last one.
        SetLevelIndex(resources, hotel, level - 1);
        // Lives refill between sittings.
        PlayerPrefsHelper::DeleteKey("Lives");

        // Every level starts from a known seed, save and clock, so its taps replay exactly. A day
        // passes between two levels, so what was ordered after one is due when the next begins.
        const DateTime levelStart = start.AddDays(level - 1);
        // Seed 7 and level 12 give 7012. Runs with neighbouring seeds share no level seed as long
        // as a hotel has fewer than 1000 levels.
        const uint64_t seed = options_.seed * 1000 + static_cast<uint64_t>(level);
        InputRecorder recorder;
        // Recorded only when a single level is asked for, since the one output path holds one run.
        // Levels played on the way there are not recorded.
        const bool recording = report && options_.record && firstLevel == lastLevel;
        RunWatcher watcher;
        if (recording) {
            ReplaySetup setup;
            setup.scene = "Title";
            setup.seed = seed;
            // Scene, size, seed and clock must match what PlayLevel uses below, including its 1280
            // by 720 screen, or the recorded taps would land elsewhere on replay.
            setup.size = std::make_pair(1280, 720);
            setup.clock = levelStart.ToRoundTripString();
            // Taken after the level index was set and the lives removed, so a replay starts from
            // the same save as this level.
            setup.store = SnapshotStore(store);
            recorder.Open(*options_.record, setup);
        }
        // The last level is not followed by shopping, as nothing would be played with what was
        // bought.
        AutoplayLevelResult result =
            PlayLevel(hotel, level, seed, levelStart, level < lastLevel, recorder, recording ? &watcher : nullptr);
        recorder.Close(result.frames);
        // Read once the level's world is gone, as a replay reads it once its world is.
        if (recording) recordedOutcome_ = RunOutcome::Read(resources, Hotels(), watcher.Levels());
        if (report) {
            // The callback comes as each level finishes, so a long run can be followed before the
            // full list is returned.
            if (onLevel) onLevel(result);
            results.push_back(result);
        }
    }
    PlayerPrefsHelper::SetStore(previousStore);
    return results;
}

void Autoplayer::ShopOnTheMap(const std::string& hotel, const DateTime& start) {
    auto clock = std::make_shared<FakeClock>(start);
    // The clock source is global. It is set before the world is built and reset after the inner
    // block has destroyed that world.
    Clock::SetSource(clock);
    {
        World world(options_.dataFolder);
        world.SetScreenSize({1280.0f, 720.0f});
        soundLog_.Follow(world, hotel + " map, before level 1");
        if (world.LoadScene(hotel)) {
            // The driver needs a recorder, but this visit is not part of a replay, so it gets one
            // that was never opened.
            InputRecorder unrecorded;
            WorldDriver driver(world, *clock, unrecorded, nullptr, 0);
            Shopper(driver).Shop(false);
        }
    }
    Clock::ResetSource();
}

AutoplayLevelResult Autoplayer::PlayLevel(const std::string& hotel, int level, uint64_t seed, const DateTime& start,
                                          bool shopAfter, InputRecorder& recorder, RunWatcher* watcher) {
    AutoplayLevelResult result;
    result.hotel = hotel;
    result.level = level;
    // Wall time covers building the world, the title and map, the level, any shopping and tearing
    // the world down, not just the play itself.
    const auto wallStart = std::chrono::steady_clock::now();

    auto clock = std::make_shared<FakeClock>(start);
    Clock::SetSource(clock);
    // Seeded before the world exists, so random draws made while it is built and loaded belong to
    // the repeatable run too.
    Random::SeedGlobal(seed);
    {
        World world(options_.dataFolder);
        world.SetScreenSize({1280.0f, 720.0f});
        soundLog_.Follow(world, hotel + " level " + std::to_string(level));
        // The hook and the service folder are applied before the scene loads, so what starts with
        // the scene already finds them.
        if (options_.prepareLevelWorld) options_.prepareLevelWorld(world);
        if (options_.serviceFolder) ServiceSettingsOf(world).folder = *options_.serviceFolder;
        // Every sitting starts at the title and goes on into the hotel last played.
        DataManager::SetLastPlayedHotel(hotel);
        if (!world.LoadScene("Title")) {
            Clock::ResetSource();
            // A title that does not load gives a result with just hotel and level filled in.
            return result;
        }
        bool ended = false;
        bool won = false;
        int coinsPaid = 0, lost = 0, served = 0;
        // These handlers write to locals of this block by reference, so they have to be
        // deregistered before it ends.
        const Action<> onWin(this, "autoplay-win", [&] { ended = won = true; });
        const Action<> onLoss(this, "autoplay-loss", [&] { ended = true; });
        const Action<int> onCoin(this, "autoplay-coin", [&](int amount) { coinsPaid += amount; });
        const Action<> onNotServed(this, "autoplay-lost", [&] { ++lost; });
        const Action<> onLeftRoom(this, "autoplay-served", [&] { ++served; });
        bool subscribed = false;

        LevelPlayer player(world);
        // Rounded to the nearest frame and at least one: 0.25 s gives 15 frames, 0 gives 1.
        const uint64_t tapGap = std::max<uint64_t>(1, static_cast<uint64_t>(options_.tapInterval * 60.0 + 0.5));
        uint64_t nextTapFrame = 0;
        // Where the finger went down. It is lifted at this same point on the next frame.
        std::optional<Vec2> release;
        bool started = false;
        uint64_t endFrame = 0;
        const LevelConfig* config = nullptr;
        uint64_t limit = 60 * 60;  // until the level is known: one minute to get in

        // Buying is not the autoplayer's way yet: it closes the upgrade screen the map opened on an
        // authored level, and the level's count of frames and taps starts with the frame it goes in.
        uint64_t upgradeScreenFrames = 0;
        // The limit moves while the loop runs: an hour's worth of seconds in frames to get in,
        // then the level's own time once it starts, then a short tail once it has ended.
        for (uint64_t frame = 1; frame <= limit; ++frame) {
            Input& input = world.GetInput();
            input.BeginFrame();
            // Until the hotel is in, the title's screens are all there is.
            const bool onTitle = world.SceneName() != hotel;
            // Looked for only on the map. Once the level has started or while the title is shown,
            // this stays nullptr.
            const UpgradeView* upgradeScreen = started || onTitle ? nullptr : UpgradeScreenInTheWay(world);
            // Deliveries that fell due overnight greet the player on the map.
            const bool deliveryInTheWay = !started && !onTitle && DeliveryOpen(world);
            const bool rewardInTheWay = !started && !onTitle && RewardPopupOpen(world);
            if (upgradeScreen != nullptr || deliveryInTheWay || rewardInTheWay || onTitle) {
                // Holds the frames that do not count as play. If the last frame with something in
                // the way is 400, then 399 are left out and counting begins at 400 itself.
                upgradeScreenFrames = frame - 1;
            }
            if (release) {
                // The release comes before any new decision, so a press is lifted even if the
                // level ended in between.
                input.Push(PointerEvent{PointerPhase::Up, *release, 0});
                release.reset();
            } else if (frame >= nextTapFrame && !ended) {
                GameObject* target = nullptr;
                // Taps on the title, popups and the upgrade screen are neither counted nor paced.
                // Press at frame 10, release at 11, and the next such press may come at 12.
                bool counted = true;
                if (onTitle) {
                    target = TitleTap(world);
                    counted = false;
                } else if (deliveryInTheWay) {
                    target = DeliveryOk(world);
                    counted = false;
                } else if (rewardInTheWay) {
                    target = RewardPopupTap(world);
                    counted = false;
                } else if (!started && upgradeScreen != nullptr) {
                    target = UpgradeScreenClose(*upgradeScreen);
                    counted = false;
                } else if (!started) {
                    // The Play tap is counted and paced like a tap in the level.
                    target = FindPlayButton(world);
                } else if (GameplayManager* flow = Service<GameplayManager>(world);
                           flow != nullptr && flow->IsGameGoingOn()) {
                    target = player.NextTap();
                }
                if (target != nullptr) {
                    const Vec2 point = ScreenPoint(world, target);
                    input.Push(PointerEvent{PointerPhase::Down, point, 0});
                    release = point;
                    if (counted) {
                        // With a gap of 15, a press at frame 100 allows the next at 115. With a
                        // gap of 1 frame 101 still goes to the release, so the next press comes at
                        // 102.
                        nextTapFrame = frame + tapGap;
                        ++result.taps;
                    }
                }
            }
            // Recorded after the push and before the step, so the replay holds exactly the input
            // this frame's step sees.
            recorder.Record(frame, input);
            clock->Advance(TimeSpan::FromSeconds(FrameSeconds));
            const auto stepStart = std::chrono::steady_clock::now();
            world.Step(FrameSeconds);
            const double stepMicroseconds =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepStart).count();
            // `started` is set further down and `ended` inside the step, so neither the frame that
            // starts the level nor one that ends it through an event counts towards the peak.
            // Loading is left out the same way.
            if (started && !ended)
                result.peakFrameMicroseconds = std::max(result.peakFrameMicroseconds, stepMicroseconds);

            GameplayManager* flow = world.SceneName() == hotel ? Service<GameplayManager>(world) : nullptr;
            // Done once, after the first step that leaves the hotel scene loaded with its
            // GameplayManager. On the title these events would be another scene's.
            if (!subscribed && flow != nullptr) {
                // The hotel scene's own events.
                GameFlowEvents& flowEvents = world.SceneLocal<GameFlowEvents>();
                flowEvents.onLevelWin.RegisterEvent(onWin);
                flowEvents.onLevelLoss.RegisterEvent(onLoss);
                CustomerEvents& guestEvents = world.SceneLocal<CustomerEvents>();
                guestEvents.onCustomerSpendCoin.RegisterEvent(onCoin);
                guestEvents.onCustomerOrderNotServed.RegisterEvent(onNotServed);
                guestEvents.onCustomerLeaveRoom.RegisterEvent(onLeftRoom);
                subscribed = true;
            }
            if (watcher != nullptr) watcher->AfterFrame(world);
            if (!started && flow != nullptr && flow->IsGameStarted) {
                started = true;
                config = flow->CurrentLevel();
                const int seconds = config != nullptr ? config->levelTimeInSeconds : 0;
                // The level's time plus 33 seconds, counted from now: 60 s of play starting at
                // frame 500 gives 500 + 93 * 60 = 6080. Without a config the level gets just the
                // 33 seconds.
                limit = frame + static_cast<uint64_t>((seconds + 3 + LevelOvertimeSeconds) * 60.0);
            }
            // A broken constraint stops the level and offers a second chance; this player declines it.
            if (started && !ended && flow != nullptr && flow->IsGamePause) {
                // A pause alone is not a loss, so the failure is confirmed with LevelManager.
                // `ended` stops further taps, and that is how the second chance is declined.
                if (const LevelManager* levels = Service<LevelManager>(world);
                    levels != nullptr && levels->IsLastLevelFailed()) {
                    ended = true;
                    result.constraintBroken = true;
                }
            }
            // Runs once, as endFrame is 0 only until the first end. Ending at frame 3000 sets the
            // limit to 3240, which may shorten or lengthen what was left.
            if (ended && endFrame == 0) {
                endFrame = frame;
                // Let the level's end run its course (payments, saving) before leaving.
                limit = frame + 60 * 4;
            }
        }
        if (LevelManager* levels = Service<LevelManager>(world)) {
            const LevelConfig* played = levels->CurrentLevelConfig();
            if (played != nullptr) {
                result.goal = levels->GetConstraintValue(played->levelType);
                result.target = played->targetValue;
            }
            // The reward is the level's payment and is 0 unless the level was won. Coins spent by
            // guests are counted apart in `coins`.
            result.reward = won ? levels->LevelCoins() : 0;
        }
        // The loop runs right up to the final limit, so this is the last frame played and
        // recorded.
        result.frames = limit;
        if (const DataManager* data = Service<DataManager>(world); data != nullptr && data->Coin() != nullptr) {
            result.balance = data->Coin()->Value();
        }
        result.won = won;
        result.coins = coinsPaid;
        result.lost = lost;
        result.served = served;
        // Measured to the frame the level ended, without the four-second tail; a level that never
        // ended is measured to the limit.
        result.gameSeconds =
            static_cast<double>((endFrame != 0 ? endFrame : limit) - upgradeScreenFrames) * FrameSeconds;
        if (!ended) {
            const LevelManager* levels = Service<LevelManager>(world);
            const GameplayManager* flow = Service<GameplayManager>(world);
            Log::Warning("Autoplay: ", hotel, " level ", level, " did not end in time (clock ",
                         levels != nullptr ? levels->RemainTime() : -1, " s, playing ",
                         flow != nullptr && flow->IsGameStarted, ", paused ", flow != nullptr && flow->IsGamePause,
                         ")");
        }
        // Taken off before shopping steps the same world further, so nothing that happens then can
        // touch the counters. It runs even when nothing was registered.
        GameFlowEvents& flowEvents = world.SceneLocal<GameFlowEvents>();
        flowEvents.onLevelWin.DeRegisterEvent(onWin);
        flowEvents.onLevelLoss.DeRegisterEvent(onLoss);
        CustomerEvents& guestEvents = world.SceneLocal<CustomerEvents>();
        guestEvents.onCustomerSpendCoin.DeRegisterEvent(onCoin);
        guestEvents.onCustomerOrderNotServed.DeRegisterEvent(onNotServed);
        guestEvents.onCustomerLeaveRoom.DeRegisterEvent(onLeftRoom);
        if (shopAfter) {
            // Continues from the last frame with the same clock, recorder and watcher, so a
            // recording would hold the shopping as well.
            WorldDriver driver(world, *clock, recorder, watcher, limit);
            Shopper(driver).Shop(true);
            // PlayHotel closes the recorder with this number, so it must include the shopping
            // frames.
            result.frames = driver.Frame();
        }
    }
    // Reset only after the block above has destroyed the world, which ran on this clock.
    Clock::ResetSource();
    result.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

std::string AutoplayLevelResult::ToJsonLine() const {
    // An ordered object keeps the keys as listed here, and dump without an indent puts them on one
    // line. Balance, frame count and peak frame time are part of the result but not of this line.
    nlohmann::ordered_json line = {{"hotel", hotel},
                                   {"level", level},
                                   {"won", won},
                                   {"goal", goal},
                                   {"target", target},
                                   {"coins", coins},
                                   {"reward", reward},
                                   {"served", served},
                                   {"lost", lost},
                                   {"constraintBroken", constraintBroken},
                                   {"taps", taps},
                                   {"gameSeconds", gameSeconds},
                                   {"wallMs", wallMilliseconds}};
    return line.dump();
}

}  // namespace bellhop
