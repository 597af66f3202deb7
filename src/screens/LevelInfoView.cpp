#include "screens/LevelInfoView.h"

#include <nlohmann/json.hpp>

#include "content/LevelConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Interfaces.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {
namespace {

constexpr BoosterType kPreLevelBoosters[] = {BoosterType::SuperBoot, BoosterType::SuperMachine,
                                             BoosterType::DoubleCoin};

std::string GoalDescription(LevelType type) {
    switch (type) {
        case LevelType::Smile:
            return "Make guests smile";
        case LevelType::Like:
            return "Collect likes";
        case LevelType::Room:
            return "Check guests in";
        case LevelType::RoomType:
            return "Give the rooms asked for";
        case LevelType::Coin:
            break;
    }
    return "Earn coins";
}

}  // namespace

void LevelInfoView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "levelText", levelTextPath, *this);
    screenfields::ReadPath(json, "objectiveCount", objectiveCountPath, *this);
    screenfields::ReadPath(json, "goalText", goalTextPath, *this);
    screenfields::ReadPath(json, "objectiveImage", objectiveImagePath, *this);
    screenfields::ReadPath(json, "noTrash", noTrashPath, *this);
    screenfields::ReadPath(json, "noRoom", noRoomPath, *this);
    screenfields::ReadPath(json, "noOrder", noOrderPath, *this);
    fields::Read(json, "constraintSpacing", constraintSpacing, *this);
    screenfields::ReadPath(json, "hardRewardTag", hardRewardTagPath, *this);
    screenfields::ReadPath(json, "hardRewardAnimation", hardRewardAnimationPath, *this);
    screenfields::ReadPath(json, "HardText", hardTextPath, *this);
    screenfields::ReadPath(json, "playButton", playButtonPath, *this);
    screenfields::ReadPath(json, "closeButton", closeButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
    if (auto it = json.find("boosters"); it != json.end() && it->is_array()) {
        boosters.clear();
        for (const auto& entry : *it) {
            BoosterSlot slot;
            std::string type;
            fields::Read(entry, "type", type, *this);
            auto parsed = EnumFromName<BoosterType>(type);
            if (!parsed) {
                fields::ReportBadField(*this, "boosters", "entries with a booster \"type\"");
                continue;
            }
            slot.type = *parsed;
            fields::Read(entry, "button", slot.button, *this);
            fields::Read(entry, "checkMark", slot.checkMark, *this);
            fields::Read(entry, "countBadge", slot.countBadge, *this);
            fields::Read(entry, "plusMark", slot.plusMark, *this);
            fields::Read(entry, "countText", slot.countText, *this);
            fields::Read(entry, "selected", slot.selected, *this);
            fields::Read(entry, "lock", slot.lock, *this);
            boosters.push_back(slot);
        }
    }
    if (auto it = json.find("variants"); it != json.end() && it->is_array()) {
        variants.clear();
        for (const auto& entry : *it) {
            PictureVariant variant;
            fields::Read(entry, "image", variant.image, *this);
            fields::Read(entry, "normal", variant.normal, *this);
            fields::Read(entry, "hard", variant.hard, *this);
            variants.push_back(variant);
        }
    }
    if (auto it = json.find("textStyles"); it != json.end() && it->is_array()) {
        textStyles.clear();
        for (const auto& entry : *it) {
            TextStyle style;
            fields::Read(entry, "text", style.text, *this);
            fields::Read(entry, "normalColor", style.normalColor, *this);
            fields::Read(entry, "hardColor", style.hardColor, *this);
            fields::Read(entry, "normalOutline", style.normalOutline, *this);
            fields::Read(entry, "hardOutline", style.hardOutline, *this);
            textStyles.push_back(style);
        }
    }
}

void LevelInfoView::Awake() {
    BaseView::Awake();
    Bind();
}

void LevelInfoView::OnDestroy() {
    // The stocks outlive the scene.
    Listen(false);
    BaseView::OnDestroy();
}

void LevelInfoView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<LevelInfoView> self(this);
    auto on = [self](void (LevelInfoView::*action)()) {
        return [self, action] {
            if (LevelInfoView* live = self.Get()) (live->*action)();
        };
    };
    screenfields::BindButton(*this, playButtonPath, on(&LevelInfoView::OnPlayButton));
    screenfields::BindButton(*this, closeButtonPath, on(&LevelInfoView::OnCloseButton));
    screenfields::BindButton(*this, backgroundPath, on(&LevelInfoView::OnBackgroundClick));
    for (const BoosterSlot& slot : boosters) {
        const BoosterType type = slot.type;
        screenfields::BindButton(*this, slot.button, [self, type] {
            if (LevelInfoView* live = self.Get()) live->OnBoosterButton(type);
        });
    }
}

void LevelInfoView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    SetDetail();
    ResetBoosters();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->HideMapView();
    Listen(true);
}

void LevelInfoView::HideView() {
    BaseView::HideView();
    Listen(false);
}

void LevelInfoView::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    const auto listener = Currency::ChangeListener::Of(this, &LevelInfoView::SetBoosterCount);
    for (BoosterType type : kPreLevelBoosters) {
        Currency* stock = BoosterStock(Require<DataManager>(), type);
        if (stock == nullptr) continue;
        if (on) {
            stock->RegisterOnCurrencyChangeEvent(listener);
        } else {
            stock->RemoveOnCurrencyChangeEvent(listener);
        }
    }
}

void LevelInfoView::SetDetail() {
    const LevelConfig* level = levelscreens::CurrentLevel(*this);
    screenfields::SetText(*this, levelTextPath,
                          LevelPrefix + std::to_string(levelscreens::CurrentLevelIndex(*this) + 1));
    if (level == nullptr) {
        Log::Warning("LevelInfoView: no level to show");
        return;
    }
    screenfields::SetText(*this, objectiveCountPath, std::to_string(level->targetValue));
    screenfields::SetText(*this, goalTextPath, GoalDescription(level->levelType));
    if (Image* goal = screenfields::ResolveComponent<Image>(*this, objectiveImagePath)) {
        goal->image = levelscreens::GoalPicture(*this, level->levelType);
    }
    levelscreens::SetActive(screenfields::Resolve(*this, noTrashPath), level->noTrash);
    levelscreens::SetActive(screenfields::Resolve(*this, noRoomPath), level->noRoom);
    levelscreens::SetActive(screenfields::Resolve(*this, noOrderPath), level->noOrder);
    if (constraintSpacing > 0.0f) {
        levelscreens::CenterRow({screenfields::Resolve(*this, noTrashPath), screenfields::Resolve(*this, noRoomPath),
                                 screenfields::Resolve(*this, noOrderPath)},
                                constraintSpacing);
    }
    ApplyDifficulty(level->levelDifficulty == LevelDifficulty::Hard);
    SetBoosterCount();
}

void LevelInfoView::ApplyDifficulty(bool hard) {
    hardStyle_ = hard;
    for (const PictureVariant& variant : variants) {
        if (Image* image = screenfields::ResolveComponent<Image>(*this, variant.image)) {
            image->image = hard ? variant.hard : variant.normal;
        }
    }
    for (const TextStyle& style : textStyles) {
        if (Text* text = screenfields::ResolveComponent<Text>(*this, style.text)) {
            text->color = hard ? style.hardColor : style.normalColor;
            text->outlineColor = hard ? style.hardOutline : style.normalOutline;
        }
    }
    GameObject* tag = screenfields::Resolve(*this, hardRewardTagPath);
    levelscreens::SetActive(tag, hard);
    levelscreens::SetActive(screenfields::Resolve(*this, hardTextPath), hard);
    StopRoutine(hardPulse_);
    GameObject* pulsing = hardRewardAnimationPath.empty() ? tag : screenfields::Resolve(*this, hardRewardAnimationPath);
    if (pulsing != nullptr) {
        pulsing->transform.localScale = {1.0f, 1.0f};
        if (hard) hardPulse_ = StartRoutine(levelscreens::Pulse(Handle<GameObject>(pulsing), 1.08f, 1.2));
    }
}

void LevelInfoView::ResetBoosters() {
    if (BoosterManager* manager = Require<BoosterManager>()) manager->ResetAllBooster();
    for (const BoosterSlot& slot : boosters) ShowChoice(slot);
    SetBoosterButtonMark();
}

void LevelInfoView::ShowChoice(const BoosterSlot& slot) {
    const BoosterManager* manager = Require<BoosterManager>();
    const bool chosen = manager != nullptr && manager->IsBoosterActive(slot.type);
    levelscreens::SetActive(screenfields::Resolve(*this, slot.checkMark), chosen);
    levelscreens::SetActive(screenfields::Resolve(*this, slot.selected), chosen);
}

void LevelInfoView::SetBoosterCount(int) {
    for (const BoosterSlot& slot : boosters) {
        const Currency* stock = BoosterStock(Require<DataManager>(), slot.type);
        screenfields::SetText(*this, slot.countText, std::to_string(stock != nullptr ? stock->Value() : 0));
    }
    SetBoosterButtonMark();
}

void LevelInfoView::SetBoosterButtonMark() {
    const BoosterManager* manager = Require<BoosterManager>();
    for (const BoosterSlot& slot : boosters) {
        GameObject* plus = screenfields::Resolve(*this, slot.plusMark);
        GameObject* badge = screenfields::Resolve(*this, slot.countBadge);
        levelscreens::SetActive(plus, false);
        levelscreens::SetActive(badge, false);
        const bool unlocked = manager != nullptr && manager->IsBoosterUnlock(slot.type);
        levelscreens::SetActive(screenfields::Resolve(*this, slot.lock), !unlocked);
        if (!unlocked) continue;
        const Currency* stock = BoosterStock(Require<DataManager>(), slot.type);
        if (stock == nullptr || stock->Value() <= 0) {
            levelscreens::SetActive(plus, true);
        } else if (!manager->IsBoosterActive(slot.type)) {
            levelscreens::SetActive(badge, true);
        }
    }
}

const LevelInfoView::BoosterSlot* LevelInfoView::Slot(BoosterType type) const {
    for (const BoosterSlot& slot : boosters) {
        if (slot.type == type) return &slot;
    }
    return nullptr;
}

void LevelInfoView::OnBoosterButton(BoosterType type) {
    BoosterManager* manager = Require<BoosterManager>();
    const BoosterSlot* slot = Slot(type);
    if (manager == nullptr || slot == nullptr) return;
    if (manager->OnBoosterButton(type) != BoosterManager::ChoiceResult::Toggled) return;
    ShowChoice(*slot);
    SetBoosterButtonMark();
    if (GameObject* button = screenfields::Resolve(*this, slot->button)) {
        StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.12f, 0.25));
    }
}

void LevelInfoView::OnPlayButton() {
    // One press starts one level, however fast the taps come.
    if (HideCalled()) return;
    HideView();
    if (GameplayManager* flow = Require<GameplayManager>()) flow->StartLevel();
}

void LevelInfoView::OnCloseButton() {
    if (HideCalled()) return;
    HideView();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowMapView();
}

}  // namespace bellhop
