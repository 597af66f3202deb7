/*
 * Loads achievements, counts progress through their tiers and pays their gems. Load reads and
 * checks the authored record, Init ties it to its saved data and starts its controller, and
 * Destroy stops the controller. A reported count goes to UpdateTask, where the controller and the
 * hotel may refuse it; a reached target is entered in unclaimRewards, from which GiveReward later
 * pays. Controllers watch game events to decide whether a count is valid, and find actions lead
 * the player to a screen or to play. Saved data is shared with the manager, which writes it out.
 */
#include "meta/AchievementConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerManager.h"
#include "interfaces/LevelRun.h"
#include "meta/AchievementManager.h"
#include "meta/MapView.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "screens/GameplayUiManager.h"
#include "screens/GlobalUIManager.h"

namespace bellhop {

// ---- saved progress ----------------------------------------------------------------

nlohmann::ordered_json AchievementDataConfig::ToJson() const {
    nlohmann::ordered_json rewards = nlohmann::ordered_json::object();
    // JSON object keys are strings, so tier 2 is written under "2"; FromJson parses it back. The
    // value is true once the tier's gems were claimed and false while they wait.
    for (const auto& [tierIndex, claimed] : unclaimRewards) rewards[std::to_string(tierIndex)] = claimed;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unclaimRewards"] = std::move(rewards);
    json["tier"] = tier;
    json["progress"] = progress;
    json["isComplete"] = isComplete;
    return json;
}

// A damaged save is reported and read as far as possible instead of being refused. Something other
// than an object gives a fresh record, and a bad unclaimRewards still keeps the tier, progress and
// completion read before it.
AchievementDataConfig AchievementDataConfig::FromJson(const nlohmann::ordered_json& json, std::string_view where) {
    AchievementDataConfig data;
    if (!json.is_object()) {
        ReportWrongType({where, ""}, "an object", json.type_name());
        return data;
    }
    const JsonPlace place{where, ""};
    // Negative numbers become 0 because the tier is used as an index into the tier list. Its upper
    // end is not known here; Init limits it.
    data.tier = std::max(IntMember(json, "tier", 0, place), 0);
    data.progress = std::max(IntMember(json, "progress", 0, place), 0);
    data.isComplete = BoolMember(json, "isComplete", false, place);
    if (auto it = json.find("unclaimRewards"); it != json.end()) {
        if (!it->is_object()) {
            ReportWrongType({where, "/unclaimRewards"}, "an object", it->type_name());
            return data;
        }
        for (const auto& [key, claimed] : it->items()) {
            int tierIndex = -1;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), tierIndex);
            // The whole key must be a number: "2" passes, while "2x" stops early, "-1" is negative
            // and an empty key fails to parse. Only the bad entry is dropped; the others are still
            // read.
            if (error != std::errc() || end != key.data() + key.size() || tierIndex < 0 || !claimed.is_boolean()) {
                ReportWrongType({where, JsonPointer("/unclaimRewards", key)}, "a tier index to true or false",
                                claimed.type_name());
                continue;
            }
            data.unclaimRewards[tierIndex] = claimed.get<bool>();
        }
    }
    return data;
}

// ---- controllers -------------------------------------------------------------------

void AchievementController::Init(AchievementConfig& config, World& owner) {
    // Both are kept as plain pointers, so the config and the world must outlive the controller or
    // at least its Destroy.
    achievementConfig = &config;
    world = &owner;
}

void WaiterItemDiscardController::Init(AchievementConfig& config, World& owner) {
    // The base call comes first because it stores the world that Destroy needs to unregister.
    AchievementController::Init(config, owner);
    owner.SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>::Of(this, &WaiterItemDiscardController::OnLevelStart));
    owner.SceneLocal<CharacterEvents>().onCharacterItemDiscard.RegisterEvent(
        Action<CharacterType>::Of(this, &WaiterItemDiscardController::OnItemDiscard));
    listening_ = true;
}

void WaiterItemDiscardController::Destroy() {
    // Only a listening controller unregisters, so a second Destroy, or one without Init, does
    // nothing.
    if (!listening_ || world == nullptr) return;
    listening_ = false;
    // Actions are rebuilt from the same object and method as in Init; a handler added there needs
    // its counterpart here, or the event would keep a call into a dead controller.
    world->SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
        Action<int>::Of(this, &WaiterItemDiscardController::OnLevelStart));
    world->SceneLocal<CharacterEvents>().onCharacterItemDiscard.DeRegisterEvent(
        Action<CharacterType>::Of(this, &WaiterItemDiscardController::OnItemDiscard));
}

// Each level starts with a clean record, so a discard in an earlier level does not count against
// this one.
void WaiterItemDiscardController::OnLevelStart(int) {
    levelStarted_ = true;
    discarded_ = false;
}

void WaiterItemDiscardController::OnItemDiscard(CharacterType characterType) {
    // Items discarded by other character types leave the flag alone.
    if (characterType == CharacterType::Waiter) discarded_ = true;
}

void ServeAllCustomerController::Init(AchievementConfig& config, World& owner) {
    AchievementController::Init(config, owner);
    owner.SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>::Of(this, &ServeAllCustomerController::OnLevelStart));
    owner.SceneLocal<CustomerEvents>().onCustomerOrderNotServed.RegisterEvent(
        Action<>::Of(this, &ServeAllCustomerController::OnOrderNotServed));
    listening_ = true;
}

void ServeAllCustomerController::Destroy() {
    if (!listening_ || world == nullptr) return;
    listening_ = false;
    world->SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
        Action<int>::Of(this, &ServeAllCustomerController::OnLevelStart));
    world->SceneLocal<CustomerEvents>().onCustomerOrderNotServed.DeRegisterEvent(
        Action<>::Of(this, &ServeAllCustomerController::OnOrderNotServed));
}

// Forgets orders missed in the previous level; from here a single unserved order marks the whole
// level as missed.
void ServeAllCustomerController::OnLevelStart(int) {
    levelStarted_ = true;
    missed_ = false;
}

void ServeAllCustomerController::OnOrderNotServed() { missed_ = true; }

void WinStreakController::Init(AchievementConfig& config, World& owner) {
    AchievementController::Init(config, owner);
    GameFlowEvents& events = owner.SceneLocal<GameFlowEvents>();
    events.onLevelWin.RegisterEvent(Action<>::Of(this, &WinStreakController::OnLevelWin));
    events.onLevelLoss.RegisterEvent(Action<>::Of(this, &WinStreakController::OnLevelLoss));
    listening_ = true;
}

void WinStreakController::Destroy() {
    if (!listening_ || world == nullptr) return;
    listening_ = false;
    GameFlowEvents& events = world->SceneLocal<GameFlowEvents>();
    events.onLevelWin.DeRegisterEvent(Action<>::Of(this, &WinStreakController::OnLevelWin));
    events.onLevelLoss.DeRegisterEvent(Action<>::Of(this, &WinStreakController::OnLevelLoss));
}

void WinStreakController::OnLevelWin() { lastLevelWon_ = true; }

// A loss breaks the streak: the count within the current tier returns to 0, while the tiers
// already reached and their rewards stay.
void WinStreakController::OnLevelLoss() {
    lastLevelWon_ = false;
    if (achievementConfig != nullptr) achievementConfig->ResetCurrentProgress();
}

// ---- find actions ------------------------------------------------------------------

void OpenViewFindAction::DeclareFields(Fields<OpenViewFindAction>& fields) {
    fields.Value("viewType", &OpenViewFindAction::viewType)
        .Describe("the screen's component name, e.g. \"UpgradeView\"")
        .Value("isGlobalView", &OpenViewFindAction::isGlobalView);
}

namespace {

BaseView* ViewNamed(const std::vector<Handle<BaseView>>& views, const std::string& name) {
    for (const Handle<BaseView>& view : views) {
        // Dereferencing inside typeid gives the object's real class and not BaseView, so the
        // authored name must equal the concrete screen class. Views that no longer exist are
        // skipped, and the first match wins.
        if (BaseView* live = view.Get(); live != nullptr && ReadableTypeName(typeid(*live)) == name) return live;
    }
    return nullptr;
}

}  // namespace

// The isGlobalView flag picks which of the two screen registries is searched; the other is not
// tried. A missing registry and an unknown name both end in the warning below.
void OpenViewFindAction::Find(World& world) {
    BaseView* view = nullptr;
    if (isGlobalView) {
        if (auto* registry = world.Services().Require<GlobalUIManager>("OpenViewFindAction"))
            view = ViewNamed(registry->Views(), viewType);
    } else if (auto* registry = world.Services().Require<GameplayUiManager>("OpenViewFindAction")) {
        view = ViewNamed(registry->Views(), viewType);
    }
    if (view == nullptr) {
        Log::Warning("OpenViewFindAction: no screen ", viewType);
        return;
    }
    view->ShowView();
}

void PlayLevelFindAction::Find(World& world) {
    auto* registry = world.Services().Require<GameplayUiManager>("PlayLevelFindAction");
    // Acts as if the map's play button were pressed, and does nothing when the registry or the map
    // is not there.
    if (MapView* map = registry != nullptr ? registry->GetView<MapView>() : nullptr) map->OnPlayButton();
}

// ---- the achievement ---------------------------------------------------------------

void AchievementTaskConfig::DeclareFields(Fields<AchievementTaskConfig>& fields) {
    fields.Value("taskCount", &AchievementTaskConfig::taskCount)
        .Describe("target count of the tier")
        .Value("gemsReward", &AchievementTaskConfig::gemsReward)
        .Check([](AchievementTaskConfig& task, FieldReading& reading) {
            // A target of 0 would count as reached at any update and would be the divisor of the
            // card's fill bar.
            if (task.taskCount <= 0) reading.Fail("taskCount", "must be above 0");
            if (task.gemsReward < 0) reading.Fail("gemsReward", "must not be negative");
        });
}

void AchievementConfig::DeclareFields(Fields<AchievementConfig>& fields) {
    fields.Value("id", &AchievementConfig::id)
        .Value("achievementKey", &AchievementConfig::achievementKey)
        .Describe("the progress key the game reports")
        .Value("title", &AchievementConfig::title)
        .Value("icon", &AchievementConfig::icon)
        .Describe("picture resource path")
        .Value("detail", &AchievementConfig::detail)
        .Describe("\"#value#\" reads as the current tier's target")
        .Value("hotelName", &AchievementConfig::hotelName)
        .Describe("counts only in this hotel when set")
        .Value("findAction", &AchievementConfig::findAction)
        .Value("achievementController", &AchievementConfig::achievementController)
        .Value("achievementTaskConfigs", &AchievementConfig::achievementTaskConfigs)
        .Describe("the tiers, in order")
        .Check([](AchievementConfig& config, FieldReading& reading) {
            // The key is what progress is reported under, and at least one tier is needed because
            // Init and the tier arithmetic index from the last one.
            if (config.achievementKey.empty()) reading.Fail("achievementKey", "must not be empty");
            if (config.achievementTaskConfigs.empty()) reading.Fail("achievementTaskConfigs", "needs a tier");
            if (!config.achievementController) reading.Fail("achievementController", "is missing");
        });
}

AchievementConfig::AchievementConfig() = default;
AchievementConfig::~AchievementConfig() = default;
AchievementConfig::AchievementConfig(AchievementConfig&&) noexcept = default;
AchievementConfig& AchievementConfig::operator=(AchievementConfig&&) noexcept = default;

std::string AchievementConfig::ResourcePath(int id) { return std::string(PathPrefix) + std::to_string(id); }

// Returns nullptr when the file can't be loaded, a field fails its check or the id differs, so a
// caller gets either a fully checked config or none.
std::unique_ptr<AchievementConfig> AchievementConfig::Load(Resources& resources, int id) {
    const std::string path = ResourcePath(id);
    auto root = resources.LoadJson(path);
    if (!root) return nullptr;
    FieldReading reading{path};
    auto config = std::make_unique<AchievementConfig>();
    ReadRecord(*root, *config, reading);
    if (!reading.Ok()) {
        // Errors are gathered during reading, so one run logs all that were found.
        for (const std::string& error : reading.Errors()) Log::Warning(path, ": ", error);
        return nullptr;
    }
    // The id is also part of the path; a file copied without changing its id is refused here
    // instead of appearing under another achievement's id.
    if (config->id != id) {
        Log::Warning(path, ": id ", config->id, " is not the file's ", id);
        return nullptr;
    }
    return config;
}

// Must run before progress is counted. The data stays owned by the caller and is changed in place.
// The controller receives this config's address, so the config must not be moved after this call.
void AchievementConfig::Init(AchievementDataConfig& data, AchievementManager& owner, World& world) {
    achievementData = &data;
    manager = &owner;
    const int last = static_cast<int>(achievementTaskConfigs.size()) - 1;
    // A save from a longer tier list must not point past this one.
    if (data.tier > last) data.tier = last;
    // Started last, so that the controller meets a config whose data and manager are set and whose
    // tier is in range.
    if (achievementController) achievementController->Init(*this, world);
}

void AchievementConfig::Destroy() {
    if (achievementController) achievementController->Destroy();
}

const AchievementTaskConfig* AchievementConfig::CurrentTask() const {
    if (achievementTaskConfigs.empty()) return nullptr;
    // The index is held to the last tier, which therefore stays current after completion.
    const size_t index = std::min<size_t>(static_cast<size_t>(Tier()), achievementTaskConfigs.size() - 1);
    return &achievementTaskConfigs[index];
}

// An entry in the map means the tier was reached, and false means its gems wait. Callers must have
// checked achievementData.
void AchievementConfig::MarkReached(int tierIndex) {
    // The last tier can pass its target again on later updates. Without this test a claimed entry
    // would go back to false and be paid a second time, and the manager would be told again.
    if (achievementData->unclaimRewards.contains(tierIndex)) return;
    achievementData->unclaimRewards[tierIndex] = false;
    if (manager != nullptr) manager->OnAchievementComplete(*this);
}

// Adds to the current tier and settles what that completes. Before Init, or when the controller
// rejects the count, nothing changes and nothing is saved.
void AchievementConfig::UpdateTask(int value) {
    if (achievementData == nullptr || achievementTaskConfigs.empty()) return;
    if (achievementController && !achievementController->IsValidForUpdate()) return;
    // An empty hotelName counts in every hotel. With a name set, the count is dropped if the
    // current hotel can't be determined.
    if (!hotelName.empty()) {
        const IGameFlow* flow = manager != nullptr ? manager->Require<IGameFlow>() : nullptr;
        if (flow == nullptr || flow->HotelName() != hotelName) return;
    }
    AchievementDataConfig& data = *achievementData;
    data.progress += value;
    const int last = static_cast<int>(achievementTaskConfigs.size()) - 1;
    if (data.tier < last) {
        const int target = achievementTaskConfigs[static_cast<size_t>(data.tier)].taskCount;
        // The surplus carries over: with targets 10 and 20, progress 8 plus 5 makes 13, so tier 0
        // is marked, the tier becomes 1 and progress 3. The tier must be marked before the index
        // moves on.
        if (data.progress - target >= 0) {
            MarkReached(data.tier);
            ++data.tier;
            data.progress -= target;
        }
    } else {
        // The last tier has nothing to carry into, so the tier index stays and progress stops at
        // the target: with a target of 50, 48 plus 5 is marked as reached, cut to 50 and set
        // complete.
        const int target = achievementTaskConfigs[static_cast<size_t>(last)].taskCount;
        if (data.progress >= target) MarkReached(last);
        data.progress = std::clamp(data.progress, 0, target);
        data.isComplete = data.progress >= target;
    }
    // Listeners run before the save, so they see the new numbers while the stored ones are still
    // old.
    if (manager != nullptr) manager->onAchievementDataChange.Invoke();
    SaveData();
}

void AchievementConfig::ResetCurrentProgress() {
    if (achievementData == nullptr) return;
    achievementData->progress = 0;
    SaveData();
}

std::string AchievementConfig::GetDetail() const {
    const AchievementTaskConfig* task = CurrentTask();
    const std::string value = task != nullptr ? std::to_string(task->taskCount) : std::string();
    std::string text = detail;
    // The search resumes behind the inserted number, so inserted text is not scanned again and
    // every tag is replaced. With a target of 60, "Serve #value# guests" reads "Serve 60 guests";
    // without a tier the tag just disappears.
    for (size_t at = text.find(ValueTag); at != std::string::npos; at = text.find(ValueTag, at + value.size())) {
        text.replace(at, ValueTag.size(), value);
    }
    return text;
}

// True while at least one reached tier is unclaimed, even if counting has moved on to a later
// tier.
bool AchievementConfig::HasReward() const {
    if (achievementData == nullptr) return false;
    for (const auto& [tierIndex, claimed] : achievementData->unclaimRewards) {
        if (!claimed) return true;
    }
    return false;
}

// Gives the gems of the first waiting tier or, when none waits, those of the current tier, which
// the card shows as still to come.
int AchievementConfig::GetReward() const {
    if (achievementData != nullptr) {
        for (const auto& [tierIndex, claimed] : achievementData->unclaimRewards) {
            if (!claimed && tierIndex < static_cast<int>(achievementTaskConfigs.size()))
                return achievementTaskConfigs[static_cast<size_t>(tierIndex)].gemsReward;
        }
    }
    const AchievementTaskConfig* task = CurrentTask();
    return task != nullptr ? task->gemsReward : 0;
}

// Pays one waiting tier per call; further ones stay for the next claim. With nothing waiting no
// gems are added.
void AchievementConfig::GiveReward() {
    if (achievementData == nullptr) return;
    // The gems and the claim are kept together or not at all.
    PlayerPrefsHelper::Batch batch;
    for (auto& [tierIndex, claimed] : achievementData->unclaimRewards) {
        if (claimed) continue;
        const int gems = tierIndex < static_cast<int>(achievementTaskConfigs.size())
                             ? achievementTaskConfigs[static_cast<size_t>(tierIndex)].gemsReward
                             : 0;
        if (manager != nullptr) {
            if (Currency* wallet = DataAsset(*manager, &DataManager::Gems)) wallet->Add(gems);
        }
        claimed = true;
        break;
    }
    // Saving must come before the commit, so that the claim mark lands in the same batch as the
    // gems.
    SaveData();
    batch.Commit();
    // Listeners are told only after the commit, when both the gems and the claim are settled.
    if (manager != nullptr) manager->onAchievementDataChange.Invoke();
}

void AchievementConfig::SaveData() {
    if (manager != nullptr) manager->SaveData();
}

// The strings are the kind names for controllers and find actions, kept equal to the class names.
// A new kind needs its own entry here.
void RegisterAchievementKinds() {
    Kinds<AchievementController>::Register<CountAchievementController>("CountAchievementController");
    Kinds<AchievementController>::Register<WaiterItemDiscardController>("WaiterItemDiscardController");
    Kinds<AchievementController>::Register<ServeAllCustomerController>("ServeAllCustomerController");
    Kinds<AchievementController>::Register<WinStreakController>("WinStreakController");
    Kinds<IFindAction>::Register<OpenViewFindAction>("OpenViewFindAction");
    Kinds<IFindAction>::Register<PlayLevelFindAction>("PlayLevelFindAction");
}

}  // namespace bellhop
