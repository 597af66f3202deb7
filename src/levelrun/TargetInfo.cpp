/*
 * Turns the current level's goal into popup data and hands it to the Clickable on the same object.
 * Refresh does the work and runs on enable, at each level start and before a tap opens the popup,
 * so the text follows the level being played. Without a level or a Clickable it leaves things as
 * they are.
 */
#include "levelrun/TargetInfo.h"

#include <string>

#include "content/GoalWording.h"
#include "content/LevelConfig.h"
#include "levelrun/GameplayManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

InfoData TargetInfo::InfoFor(LevelType goalType, int targetValue) {
    struct Entry {
        const char* id;
        float width;
    };
    // The coin entry doubles as the default, so a goal type without a case of its own would show
    // the coin popup.
    Entry entry{"COIN_TARGET_INFO", 300.0f};
    switch (goalType) {
        case LevelType::Coin:
            break;
        case LevelType::Smile:
            entry = {"SMILE_TARGET_INFO", 300.0f};
            break;
        case LevelType::Like:
            entry = {"LIKE_TARGET_INFO", 300.0f};
            break;
        case LevelType::Room:
            entry = {"ROOM_TARGET_INFO", 320.0f};
            break;
        case LevelType::RoomType:
            entry = {"ROOMTYPE_TARGET_INFO", 400.0f};
            break;
    }
    InfoData info;
    info.id = entry.id;
    info.textString = std::string(GoalWording(goalType)) + ": " + std::to_string(targetValue);
    info.infoPopupOutPosition = InfoPopupOutPosition::TOP_MIDDLE;
    info.positionAdjustment = Vec2{0.0f, -0.25f};
    info.sizeDelta = Vec2{entry.width, PopupHeight};
    return info;
}

Clickable* TargetInfo::FindClickable() {
    Clickable* clickable = Owner()->GetComponent<Clickable>();
    if (clickable == nullptr) Log::Warning("TargetInfo on ", Owner()->Name(), " has no Clickable beside it");
    return clickable;
}

void TargetInfo::Refresh() {
    const GameplayManager* gameplay = Require<GameplayManager>();
    const LevelConfig* level = gameplay != nullptr ? gameplay->CurrentLevel() : nullptr;
    if (level == nullptr) return;
    Clickable* clickable = FindClickable();
    if (clickable == nullptr) return;
    const InfoData info = InfoFor(level->levelType, level->targetValue);
    clickable->SetInfoData(info.id, info.textString, info.infoPopupOutPosition, info.positionAdjustment,
                           info.sizeDelta);
}

void TargetInfo::OnTargetClick() {
    // Refreshing first matters: OnClicked opens whatever data the Clickable holds at that moment.
    Refresh();
    if (Clickable* clickable = FindClickable()) clickable->OnClicked();
}

void TargetInfo::OnEnable() {
    // Covers being enabled in the middle of a level, when the start event has already gone by.
    Refresh();
    // The Clickable opens on its own button: its text must already be this level's.
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>(this, "TargetInfo", [this](int) { Refresh(); }));
}

void TargetInfo::OnDisable() {
    // The empty lambda is not the registered one; the owner and the name "TargetInfo" identify the
    // entry, so both must equal those used in OnEnable.
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(Action<int>(this, "TargetInfo", [](int) {}));
}

}  // namespace bellhop
