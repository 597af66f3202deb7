/*
 * Builds a station's look from the saved level of its upgrade line, filters the taps on it and
 * keeps the task numbers its badges show. InitNode binds the template through UpgradeItem, then
 * plays a pending item effect and clears both badges. One-time effects are remembered in the
 * player prefs under keys made of hotel, line and level, and StationEffectState is marked while
 * one runs. A tap passes from OnPointerClick through CanAcceptTap to OnItemClick, which is empty
 * here for subclasses to fill. Both badges draw from the single pointNumbers list.
 */
#include "floor/stations/BaseNode.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EventSystemHelper.h"
#include "core/TimedActionRunner.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/TickMark.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "floor/upgrades/UpgradeManager.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "interfaces/Tutorial.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// A fixed span: the effect's own length is not asked for.
constexpr double kOneTimeEffectSeconds = 1.0;

// A second of game time after an effect started, stores its flag and clears
// the running mark. The key is fixed now: the level may change meanwhile.
void FinishOneTimeEffect(World& world, const std::string& storeKey) {
    // Without a runner nothing could lower the mark later, so the flag is stored and the mark
    // cleared at once.
    TimedActionRunner* runner = TimedActionRunner::In(world);
    if (runner == nullptr) {
        PlayerPrefsHelper::SetBool(storeKey, true);
        world.SceneLocal<StationEffectState>().isParticlePlaying = false;
        return;
    }
    // The runner belongs to this world, so the world outlives the wait.
    runner->Wait(kOneTimeEffectSeconds, [storeKey, &world] {
        PlayerPrefsHelper::SetBool(storeKey, true);
        world.SceneLocal<StationEffectState>().isParticlePlaying = false;
    });
}

}  // namespace

// ---- derived ----

int BaseNode::CurrentLevelOf(const std::string& upgradeKey) const {
    // Level 0 is a usable level here: paths and keys are built with it like any other.
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    return upgrades != nullptr ? upgrades->GetUpgradeLevel(upgradeKey) : 0;
}

std::string BaseNode::RunningHotelName() const {
    const IGameFlow* gameplay = Require<IGameFlow>();
    return gameplay != nullptr ? gameplay->HotelName() : std::string();
}

std::string BaseNode::TemplatePath(const std::string& hotelName, const std::string& upgradeKey, int level) {
    return hotelName + "/" + TemplatesFolder + "/" + upgradeKey + "/" + upgradeKey + "-" + std::to_string(level);
}

std::string BaseNode::UpgradePath() const {
    return TemplatePath(RunningHotelName(), upgradeName, CurrentLevelOf(upgradeName));
}

bool BaseNode::IsSuperMachineActive() const {
    const IBoosterManager* boosters = Require<IBoosterManager>();
    return boosters != nullptr && boosters->IsSuperMachineActive();
}

// Uses upgradeId, the level the look was built for, so UpgradeItem must set that before
// PlayUpgradeAnimation asks for the key.
std::string BaseNode::ParticlePlayKey() const {
    return "ParticlePlayed " + RunningHotelName() + "-" + upgradeName + "-" + std::to_string(upgradeId);
}

// Reads the item line's saved level at the moment of the call, so a raised item level gives a new
// key and its effect may play again.
std::string BaseNode::ItemParticleKey() const {
    BaseUpgrade* attached = upgrade.Get();
    if (attached == nullptr || attached->ItemUpgradeName().empty()) return {};
    const std::string& itemKey = attached->ItemUpgradeName();
    return "ItemParticle " + RunningHotelName() + "-" + itemKey + "-" + std::to_string(CurrentLevelOf(itemKey));
}

const UpgradeConfig* BaseNode::GetUpgradeConfig() const {
    BaseUpgrade* attached = upgrade.Get();
    return attached != nullptr ? attached->GetUpgradeConfig() : nullptr;
}

BaseItem* BaseNode::Item() const {
    BaseUpgrade* attached = upgrade.Get();
    return attached != nullptr ? attached->Item() : nullptr;
}

// A station with no upgrade attached is clickable; otherwise the upgrade decides.
bool BaseNode::CanClick() const {
    BaseUpgrade* attached = upgrade.Get();
    return attached == nullptr || attached->CanClick();
}

// An empty walkerType list admits nobody.
bool BaseNode::Admits(CharacterType characterType) const {
    return std::find(walkerType.begin(), walkerType.end(), characterType) != walkerType.end();
}

// ---- virtual operations ----

void BaseNode::InitNode() {
    // Must come before the item effect, which takes its item line and its animation from the
    // upgrade attached here.
    UpgradeItem();
    PlayItemUpgradeParticle();
    if (TickMark* badge = tickMark.Get()) badge->ClearTick();
    if (TickMark* badge = receptionistTickMark.Get()) badge->ClearTick();
}

bool BaseNode::MeasureDistance(CharacterType characterType, const GameObject& characterTransform, int slot) const {
    (void)characterType;
    (void)slot;
    // Compares squares, which saves a root: 0.02 * 0.02 = 0.0004, so a character has arrived when
    // it is less than 0.02 world units away.
    return (characterTransform.WorldPosition() - Owner()->WorldPosition()).SqrLength() < DISTANCE_FACTOR;
}

void BaseNode::OnItemClick() {}

// Empties only the list; the badges keep what they show until they are next cleared or redrawn.
void BaseNode::Reset() { pointNumbers.clear(); }

Vec2 BaseNode::NodePosition(CharacterType characterType, int slot) const {
    (void)characterType;
    (void)slot;
    return Owner()->WorldPosition();
}

void BaseNode::ShowGreenIndicator() {
    IEffects* effects = Require<IEffects>();
    if (effects == nullptr || Owner() == nullptr) return;
    Vec2 local;
    if (TickMark* badge = tickMark.Get(); badge != nullptr && badge->Owner() != nullptr) {
        // Where the badge sits, measured from the station (the badge may be nested deeper).
        local = Owner()->LocalToWorldMatrix().Inverse().Apply(badge->Owner()->WorldPosition());
    }
    effects->ShowGreenIndicator(Owner(), local);
}

void BaseNode::UpgradeItem() {
    const int level = CurrentLevelOf(upgradeName);
    // A station without an upgrade line has no template to look for.
    std::shared_ptr<const Template> source;
    if (!upgradeName.empty()) {
        const std::string path = UpgradePath();
        source = GetWorld().GetResources().LoadTemplate(path);
        if (!source) {
            Log::Error(upgradeName, " Not Found");
            Log::Error(path);
        }
    }
    BaseUpgrade* attached = upgrade.Get();
    // Keeps the present upgrade and only refreshes it when there is no template or the level is
    // already built. With upgradeId 2 and saved level 2 it is refreshed; with saved level 3 it is
    // replaced. A missing template leaves upgradeId as it was, so a later call tries the new level
    // again.
    if (!source || (level == upgradeId && attached != nullptr)) {
        if (attached != nullptr) attached->Upgrade(this, upgradeName);
        return;
    }
    if (attached != nullptr) {
        // An upgrade authored on the station's own object takes only itself away.
        if (attached->Owner() == Owner()) {
            Destroy(attached);
        } else {
            // Here the upgrade has an object of its own, so the whole object goes, picture and
            // children included.
            attached->Owner()->Destroy();
        }
    }
    // Emptied before anything below can fail. If the build fails, upgradeId already equals the
    // level, but the empty handle makes the next call build again.
    upgrade.Reset();
    upgradeId = level;
    GameObject* created = GetWorld().Instantiate(*source, Owner());
    if (created == nullptr) return;
    // Puts the new look on the station's origin, whatever position the template was authored with.
    created->transform.localPosition = {};
    upgrade.Reset(created->GetComponentInChildren<BaseUpgrade>(true));
    if (!upgrade) {
        Log::Warning(UpgradePath(), " has no BaseUpgrade");
        return;
    }
    upgrade->Upgrade(this, upgradeName);
    // Reached only after a new build, so refreshing the same level never starts the level effect.
    PlayUpgradeAnimation();
}

void BaseNode::OnGameWin() {}

// ---- taps ----

bool BaseNode::CanAcceptTap() const {
    const ITutorialManager* tutorial = Optional<ITutorialManager>();
    // While a tutorial runs, the interface test below is skipped, so a tap over an interface
    // object can still reach the station. No tutorial manager counts as no tutorial.
    const bool tutorialRunning = tutorial != nullptr && tutorial->IsTutorialRunning();
    if (!tutorialRunning && EventSystemHelper::IsPointerOverUIObject(GetWorld())) return false;
    const IGameFlow* gameplay = Require<IGameFlow>();
    // A missing game flow or registry refuses the tap. WantsHandCursor asks the same guards, so
    // the cursor and the tap agree.
    if (gameplay == nullptr || !gameplay->IsGameGoingOn()) return false;
    const PathManager* registry = Require<PathManager>();
    if (registry == nullptr || !registry->CanTouchNode()) return false;
    return CanClick();
}

void BaseNode::OnPointerClick(const PointerEventData& data) {
    (void)data;
    if (CanAcceptTap()) OnItemClick();
}

// ---- path search scratch ----

void BaseNode::ResetWeightAndParent() {
    // Search results are stored on the station itself, so they stay from one search to the next
    // until this clears them.
    weight = UnreachedWeight;
    parentNode.Reset();
}

// ---- task numbers ----

void BaseNode::SetPointNumberOn(TickMark* badge, int number) {
    // Added at the end, so the front is the oldest entry, the one RemoveFirstPointOn takes. The
    // number is kept even when there is no badge to show it.
    pointNumbers.push_back(number);
    if (badge != nullptr) badge->SetTickCount(pointNumbers);
}

void BaseNode::RemoveFirstPointOn(TickMark* badge) {
    if (!pointNumbers.empty()) pointNumbers.erase(pointNumbers.begin());
    // The badge goes blank even when numbers are left; ReduceNodeCountOn draws them again. From
    // {1, 3} this leaves {3}, and the reduction then shows {2}.
    if (badge != nullptr) badge->ClearTick();
}

void BaseNode::ReduceNodeCountOn(TickMark* badge) {
    // Moves each pending number one place forward, {2, 4} to {1, 3}, whether or not a badge
    // exists. There is no lower limit.
    for (int& number : pointNumbers) --number;
    if (badge == nullptr) return;
    if (pointNumbers.empty()) {
        badge->ClearTick();
    } else {
        badge->SetTickCount(pointNumbers);
    }
}

void BaseNode::SetPointNumber(int number) { SetPointNumberOn(tickMark.Get(), number); }
void BaseNode::RemoveFirstPoint() { RemoveFirstPointOn(tickMark.Get()); }
void BaseNode::ReduceNodeCount() { ReduceNodeCountOn(tickMark.Get()); }
void BaseNode::PlayMaxTickAnimation() {
    if (TickMark* badge = tickMark.Get()) badge->MaxTickAnimation();
}

void BaseNode::ReceptionistSetPointNumber(int number) { SetPointNumberOn(receptionistTickMark.Get(), number); }
void BaseNode::ReceptionistRemoveFirstPoint() { RemoveFirstPointOn(receptionistTickMark.Get()); }
void BaseNode::ReceptionistReduceNodeCount() { ReduceNodeCountOn(receptionistTickMark.Get()); }
void BaseNode::ReceptionistPlayMaxTickAnimation() {
    if (TickMark* badge = receptionistTickMark.Get()) badge->MaxTickAnimation();
}

// ---- one-time animations ----

bool BaseNode::IsParticlePlayed() const {
    // Without an upgrade line there is no level effect to wait for, so it counts as played.
    if (upgradeName.empty()) return true;
    return PlayerPrefsHelper::GetBool(ParticlePlayKey(), false);
}

void BaseNode::PlayUpgradeAnimation() {
    BaseUpgrade* attached = upgrade.Get();
    const std::string key = ParticlePlayKey();
    // A level without an animation is stored as played too, so the prefs are not left open for it.
    if (IsParticlePlayed() || attached == nullptr || !attached->HasAnimation()) {
        PlayerPrefsHelper::SetBool(key, true);
        return;
    }
    // Raised before the effect starts; FinishOneTimeEffect lowers it and only then stores the key,
    // so until that moment the effect still counts as unplayed.
    GetWorld().SceneLocal<StationEffectState>().isParticlePlaying = true;
    attached->PlayUpgradeParticle();
    FinishOneTimeEffect(GetWorld(), key);
}

bool BaseNode::IsItemParticlePlayed() const {
    const std::string key = ItemParticleKey();
    // No item line gives an empty key and the answer false, the opposite of IsParticlePlayed;
    // PlayItemUpgradeParticle therefore returns before asking.
    return !key.empty() && PlayerPrefsHelper::GetBool(key, false);
}

void BaseNode::MakeAsItemParticlePlayed() {
    const std::string key = ItemParticleKey();
    if (!key.empty()) PlayerPrefsHelper::SetBool(key, true);
}

void BaseNode::PlayItemUpgradeParticle() {
    BaseUpgrade* attached = upgrade.Get();
    if (attached == nullptr || attached->ItemUpgradeName().empty()) return;
    // Also marks an item level that has no animation, as PlayUpgradeAnimation does for the
    // station's level.
    if (IsItemParticlePlayed() || !attached->HasItemAnimation()) {
        MakeAsItemParticlePlayed();
        return;
    }
    GetWorld().SceneLocal<StationEffectState>().isParticlePlaying = true;
    attached->PlayItemUpgradeParticle();
    FinishOneTimeEffect(GetWorld(), ItemParticleKey());
}

// ---- authoring ----

void BaseNode::DeclareFields(Fields<BaseNode>& fields) {
    // pointNumbers, parentNode and weight are left out because they are working state, filled
    // while the level runs rather than authored.
    fields.Base<Component>()
        .Value("nodeType", &BaseNode::nodeType)
        .Value("nodeId", &BaseNode::nodeId)
        .Value("standFacing", &BaseNode::standFacing)
        .Value("wakerType", &BaseNode::walkerType)
        .Describe("who may pass or stop here")
        .Ref("neighbourNodeBaseNodes", &BaseNode::neighbourNodeBaseNodes)
        .Describe("outgoing edges only")
        .Value("upgradeName", &BaseNode::upgradeName)
        .Describe("upgrade line whose level template builds the look")
        .Value("weightFector", &BaseNode::weightFactor)
        .Describe("path cost of passing here")
        .Value("renderingOrder", &BaseNode::renderingOrder)
        .Describe("sorting order of a character standing here")
        .Ref("tickMark", &BaseNode::tickMark)
        .Describe("the waiter's task numbers")
        .Ref("receptionistTickMark", &BaseNode::receptionistTickMark)
        .Describe("the receptionist's")
        .Ref("upgrade", &BaseNode::upgrade)
        .Describe("owned: its object goes when it is replaced")
        .Describe("the upgrade authored on the station; replaced when a level is bound")
        .Value("upgradeId", &BaseNode::upgradeId)
        .Describe("the level `upgrade` was built for");
}

}  // namespace bellhop
