/*
 * Keeps a card offering the hotel's next level in step with the game flow. A map load shows the
 * card with the map objects, and a level start hides both. Play first needs a shown card and a
 * level to play, then checks lives, then hands over to the level-start screen, and starts the
 * level itself only when there is no such screen. Update takes the card down under a hotel notice
 * and puts it back afterwards, with hiddenForNotice_ carrying that between frames.
 */
#include "screens/LevelListPanel.h"

#include <nlohmann/json.hpp>

#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/HotelNoticeViews.h"
#include "screens/LevelInfoView.h"
#include "screens/LevelScreenParts.h"
#include "screens/LifeView.h"

namespace bellhop {

void LevelListPanel::DeclareFields(Fields<LevelListPanel>& fields) {
    fields.Base<Component>()
        .Ref("card", &LevelListPanel::card)
        .Ref("mapObjects", &LevelListPanel::mapObjects)
        .Ref("levelText", &LevelListPanel::levelText)
        .Ref("playButton", &LevelListPanel::playButton);
}

void LevelListPanel::Awake() {
    // Awake, before the flow's first ShowMap in its Start.
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(Action<int>::Of(this, &LevelListPanel::OnMapLoad));
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>::Of(this, &LevelListPanel::OnLevelStart));
    subscribed_ = true;
    if (Button* button = playButton.Get()) {
        // The listener stays in the button's list, so it holds a handle instead of this: a press
        // after the panel is gone finds nothing and does nothing.
        Handle<LevelListPanel> self(this);
        button->onClick.push_back([self] {
            if (LevelListPanel* live = self.Get()) live->Play();
        });
    } else {
        Log::Warning("LevelListPanel on ", Owner()->Name(), ": no play button");
    }
    // The card stays down until the first map load names a level for it.
    Hide();
}

void LevelListPanel::OnDestroy() {
    // Without a completed subscription in Awake there is nothing to take back, and clearing the
    // flag makes a second call harmless.
    if (!subscribed_) return;
    subscribed_ = false;
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(
        Action<int>::Of(this, &LevelListPanel::OnMapLoad));
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
        Action<int>::Of(this, &LevelListPanel::OnLevelStart));
}

// A panel with no card counts as not shown, which also makes Play do nothing.
bool LevelListPanel::IsShown() const { return card && card->ActiveSelf(); }

void LevelListPanel::Play() {
    GameplayManager* flow = Require<GameplayManager>();
    // A second press while the level loads must not start it twice.
    if (flow == nullptr || !IsShown() || flow->CurrentLevel() == nullptr) return;
    // The registry may be null here; both uses below allow for that. Zero lives do not stop play
    // while an infinite period is running, nor does a missing lives asset.
    GameplayUiManager* registry = Require<GameplayUiManager>();
    // Out of lives: the out-of-lives popup instead of a level.
    if (const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
        lives != nullptr && lives->Value() <= 0 && !lives->IsInfiniteOnGoing()) {
        levelscreens::ShowOnTop<LifeView>(registry);
        return;
    }
    // The level-start screen's Play starts the level; the card stays under it
    // so closing that screen finds the map as it was.
    if (LevelInfoView* info = registry != nullptr ? registry->GetView<LevelInfoView>() : nullptr) {
        info->ShowView();
        return;
    }
    // Hiding comes first, so a further press fails the IsShown check above.
    Hide();
    flow->StartLevel();
}

void LevelListPanel::Update() {
    // "Hotel Complete!" and "coming soon" must not sit over a card still offering the level just won.
    World& world = GetWorld();
    const bool notice = BaseView::IsViewOpen<HotelCompleteView>(world) || BaseView::IsViewOpen<ComingSoonView>(world);
    // Only a card that was up sets the flag, so a notice that arrives with the card already hidden
    // does not bring one up when it closes.
    if (notice && IsShown()) {
        Hide();
        hiddenForNotice_ = true;
    } else if (!notice && hiddenForNotice_) {
        hiddenForNotice_ = false;
        // The index is read again from the flow, since it may have moved on while the notice was
        // up.
        if (const GameplayManager* flow = Require<GameplayManager>(); flow != nullptr && !flow->IsGameStarted) {
            Show(flow->LevelIndex());
        }
    }
}

void LevelListPanel::OnMapLoad(int levelIndex) { Show(levelIndex); }

void LevelListPanel::OnLevelStart(int levelIndex) {
    (void)levelIndex;
    // Drops any pending return, so a notice closing later does not bring the card back for this
    // level.
    hiddenForNotice_ = false;
    Hide();
    // The level's own HUD takes the screen.
    for (const Handle<GameObject>& object : mapObjects) {
        if (object) object->SetActive(false);
    }
}

// The index counts from 0, so index 4 reads "Level 5". With no level left the card still appears,
// but with the closing text and a button that cannot be pressed.
void LevelListPanel::Show(int levelIndex) {
    const GameplayManager* flow = Require<GameplayManager>();
    const bool playable = flow != nullptr && flow->CurrentLevel() != nullptr;
    if (Text* text = levelText.Get()) {
        text->text = playable ? "Level " + std::to_string(levelIndex + 1) : std::string("All levels done");
    }
    if (Button* button = playButton.Get()) button->interactable = playable;
    if (GameObject* shown = card.Get()) shown->SetActive(true);
    for (const Handle<GameObject>& object : mapObjects) {
        if (object) object->SetActive(true);
    }
}

// The map objects are left alone: a notice removes just the card, while OnLevelStart switches
// those off itself.
void LevelListPanel::Hide() {
    if (GameObject* shown = card.Get()) shown->SetActive(false);
}

}  // namespace bellhop
