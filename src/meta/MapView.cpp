/*
 * Runs the screen between levels: balances, the lives timer, the play button, badges and the
 * timers of upgrades and offers. OnEnable subscribes to the currencies, achievements and world
 * data and reads the badges once; after that, events keep the labels current until OnDisable
 * unsubscribes. ShowView fills in the level, hotel and balances through SetDetail. The lives timer
 * label has two writers, the normal countdown and the infinite-lives countdown, and IsInfiniteOn
 * decides which of them may write. Play leads through the lives check to the level info screen,
 * not straight into a level.
 */
#include "meta/MapView.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "content/HotelDataConfig.h"
#include "content/LevelConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/WorldData.h"
#include "interfaces/Screens.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "meta/GiftProgressionBar.h"
#include "meta/UpgradeTimerItem.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/HotelNoticeViews.h"
#include "screens/LevelInfoView.h"
#include "screens/LevelScreenParts.h"
#include "screens/LifeView.h"
#include "screens/LoadingView.h"

namespace bellhop {
namespace {

void SetText(const Handle<Text>& label, const std::string& text) { levelscreens::SetText(label.Get(), text); }

void Show(const Handle<GameObject>& object, bool shown) { levelscreens::SetActive(object, shown); }

// Switches the button's whole object, so its picture and children go with it; an unset handle is
// skipped.
void ShowButton(const Handle<Button>& button, bool shown) {
    if (button) levelscreens::SetActive(button->Owner(), shown);
}

}  // namespace

void MapView::AnimationObjectConfig::DeclareFields(Fields<AnimationObjectConfig>& fields) {
    fields.Path("targetPoint", &AnimationObjectConfig::targetPoint)
        .Describe("where the fly-in ends")
        .Value("endSize", &AnimationObjectConfig::endSize);
}

// The strings are the keys of the authored data, so they must match it as spelled,
// "wordMapNotification" included, even if a member is renamed.
void MapView::DeclareFields(Fields<MapView>& fields) {
    fields.Base<BaseView>()
        .Path("levelButtonText", &MapView::levelButtonText)
        .Path("livesCountText", &MapView::livesCountText)
        .Path("liveTimerText", &MapView::liveTimerText)
        .Path("infiniteLivesImage", &MapView::infiniteLivesImage)
        .Path("coinCountText", &MapView::coinCountText)
        .Path("gemsCountText", &MapView::gemsCountText)
        .Path("giftProgressionBar", &MapView::giftProgressionBar)
        .Path("dropdown", &MapView::dropdown)
        .Describe("the debug level selector")
        .Value("upgradeTimerItem", &MapView::upgradeTimerItem)
        .Describe("template of one upgrade timer")
        .Path("upgradeTimerItemParent", &MapView::upgradeTimerItemParent)
        .Path("playButton", &MapView::playButton)
        .Value("difficultySprites", &MapView::difficultySprites)
        .Describe("button pictures by difficulty: the first for Easy and Medium, the third for Hard")
        .Path("hardLevelGlow", &MapView::hardLevelGlow)
        .Path("normalLevelGlow", &MapView::normalLevelGlow)
        .Path("normalLevelParticle", &MapView::normalLevelParticle)
        .Path("hardLevelParticle", &MapView::hardLevelParticle)
        .Path("offerTimerParent", &MapView::offerTimerParent)
        .Path("achievementNotification", &MapView::achievementNotification)
        .Path("wordMapNotification", &MapView::wordMapNotification)
        .Describe("the world map button's badge")
        .Value("animationObjectConfigs", &MapView::animationObjectConfigs)
        .Value("defaultPlacementConfig", &MapView::defaultPlacementConfig)
        .Path("hotelNameText", &MapView::hotelNameText)
        .Path("difficultyText", &MapView::difficultyText)
        .Path("upgradeButton", &MapView::upgradeButton)
        .Path("settingsButton", &MapView::settingsButton)
        .Path("addGemsButton", &MapView::addGemsButton)
        .Path("worldMapButton", &MapView::worldMapButton)
        .Path("achievementButton", &MapView::achievementButton)
        .Path("backButton", &MapView::backButton)
        .Describe("the way back to the title; the back key presses it");
}

void MapView::Init() {
    BaseView::Init();
    // Registered while the screen is still hidden: the flow's first ShowMapView comes through it.
    if (!registration_.Active()) registration_ = Services().Scoped<IMapScreen>(*this);
}

void MapView::Awake() {
    BaseView::Awake();
    Bind();
}

// Called from Awake and from ShowView, whichever comes first. The selector's listener is appended
// to a list, so without the bound_ check a second call would make one change run OnLevelSelected
// twice. The handlers keep a handle, not this, and do nothing once the view is gone.
void MapView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<MapView> self(this);
    auto on = [self](void (MapView::*method)()) {
        return [self, method] {
            if (MapView* live = self.Get()) (live->*method)();
        };
    };
    levelscreens::OnClick(playButton.Get(), on(&MapView::OnPlayButton));
    levelscreens::OnClick(upgradeButton.Get(), on(&MapView::OnUpgradeButton));
    levelscreens::OnClick(settingsButton.Get(), on(&MapView::OnSettingsButton));
    levelscreens::OnClick(addGemsButton.Get(), on(&MapView::OnAddGemsButton));
    levelscreens::OnClick(worldMapButton.Get(), on(&MapView::OnWorldMapButton));
    levelscreens::OnClick(achievementButton.Get(), on(&MapView::OnAchievementButton));
    if (Stepper* selector = dropdown.Get()) {
        selector->onValueChanged.push_back([self](int index) {
            if (MapView* live = self.Get()) live->OnLevelSelected(index);
        });
    }
}

void MapView::Start() {
    if (const GameplayManager* flow = Require<GameplayManager>()) {
        if (const HotelDataConfig* hotel = flow->GetHotelDataConfig()) {
            // The options go in before the value, since the value is an index into them: level
            // index 4 picks the entry "5".
            AddLevel(static_cast<int>(hotel->levels.size()));
            if (Stepper* selector = dropdown.Get()) selector->SetValue(flow->LevelIndex(), false);
        }
    }
}

void MapView::ShowView(std::function<void()> action) {
    Bind();
    SetInfiniteLiveIcon();
    BaseView::ShowView(std::move(action));
    // Filled in after the base has shown the view, because HandlePlayButton starts the glow's
    // pulse only when the glow is active in the hierarchy.
    SetDetail();
    if (GiftProgressionBar* bar = GiftBar()) bar->SetFill();
}

GiftProgressionBar* MapView::GiftBar() const {
    return giftProgressionBar ? giftProgressionBar->GetComponent<GiftProgressionBar>() : nullptr;
}

void MapView::SetGiftBoxProgression() {
    if (GiftProgressionBar* bar = GiftBar()) bar->SetProgression();
}

void MapView::OnBackKey() {
    // A screen over the map that keeps the key to itself (loading, a notice) keeps it from the map too.
    const std::vector<std::type_index> opened = BaseView::OpenedViews(GetWorld());
    // The map reacts only when it is the last entry in the list of opened views; with nothing
    // open, or another view there, the key is left alone.
    if (opened.empty() || opened.back() != Type()) return;
    if (Button* back = backButton.Get()) back->Click();
}

void MapView::OnEnable() {
    // Listening brings only later changes, so the calls below read the present state once, to
    // catch what changed while the view was disabled.
    Listen(true);
    if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
        Show(achievementNotification, achievements->CanShowNotification());
    } else {
        Show(achievementNotification, false);
    }
    OnWorldDataChange();
    UpdateOfferTimer();
    ShowLaterScreenButtons();
    SetGiftBoxProgression();
}

void MapView::OnDisable() {
    Listen(false);
    // The pulse is started again by HandlePlayButton, which the next ShowView reaches through
    // SetDetail.
    StopRoutine(glowPulse_);
}

// In the order the badges and labels depend on them; taken off in the same order.
void MapView::Listen(bool on) {
    // Makes repeated calls harmless: a second Listen(true) would otherwise register the same
    // listeners again.
    if (on == listening_) return;
    if (on) {
        // The assets are kept in members so that switching off removes the listeners from the very
        // objects they were added to. An asset that is missing here stays null and is skipped both
        // ways.
        lives_ = DataAsset(*this, &DataManager::Lives);
        coins_ = DataAsset(*this, &DataManager::Coin);
        gems_ = DataAsset(*this, &DataManager::Gems);
        worldData_ = DataAsset(*this, &DataManager::GetWorldData);
        if (lives_ != nullptr) {
            lives_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnLivesChange));
            lives_->RegisterTimerStartOrStop(
                CurrencyTimeBase::TimerStartOrStopListener::Of(this, &MapView::OnTimerStartOrStop));
            lives_->RegisterTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &MapView::SetTimer));
            lives_->RegisterOnInfiniteValueChangeEvent(
                Currency::InfiniteValueListener::Of(this, &MapView::SetInfiniteLivesTimer));
            lives_->RegisterOnInfiniteOverEvent(
                Currency::InfiniteOverListener::Of(this, &MapView::SetInfiniteLiveIcon));
        }
        if (coins_ != nullptr)
            coins_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnCoinChange));
        if (gems_ != nullptr)
            gems_->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnGemChange));
        if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
            achievements->OnAchievementDataChange().RegisterEvent(
                Action<>::Of(this, &MapView::OnAchievementDataChange));
        }
        if (worldData_ != nullptr)
            worldData_->OnDataChange.RegisterEvent(Action<>::Of(this, &MapView::OnWorldDataChange));
        listening_ = true;
        return;
    }
    // Each removal must name the same method as its registration above; a listener added there
    // needs its counterpart here, or it would outlive the disabled view.
    if (lives_ != nullptr) {
        lives_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnLivesChange));
        lives_->RemoveTimerStartOrStop(
            CurrencyTimeBase::TimerStartOrStopListener::Of(this, &MapView::OnTimerStartOrStop));
        lives_->RemoveTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &MapView::SetTimer));
        lives_->RemoveOnInfiniteValueChangeEvent(
            Currency::InfiniteValueListener::Of(this, &MapView::SetInfiniteLivesTimer));
        lives_->RemoveOnInfiniteOverEvent(Currency::InfiniteOverListener::Of(this, &MapView::SetInfiniteLiveIcon));
    }
    if (coins_ != nullptr)
        coins_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnCoinChange));
    if (gems_ != nullptr) gems_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &MapView::OnGemChange));
    // The achievement manager, a scene object, may already be gone; then so is its event.
    if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
        achievements->OnAchievementDataChange().DeRegisterEvent(Action<>::Of(this, &MapView::OnAchievementDataChange));
    }
    if (worldData_ != nullptr)
        worldData_->OnDataChange.DeRegisterEvent(Action<>::Of(this, &MapView::OnWorldDataChange));
    // Dropped so that no pointer is held while not listening; the next Listen(true) looks the
    // assets up again.
    lives_ = nullptr;
    coins_ = gems_ = nullptr;
    worldData_ = nullptr;
    listening_ = false;
}

void MapView::Update() {
    // "Hotel Complete!" and "coming soon" must not sit over a button still offering the level just won.
    World& world = GetWorld();
    const bool notice = BaseView::IsViewOpen<HotelCompleteView>(world) || BaseView::IsViewOpen<ComingSoonView>(world);
    // Acts only on the frame a notice opens or closes; on the frames between, the remembered state
    // equals the current one and nothing is touched.
    if (notice == levelButtonAside_) return;
    levelButtonAside_ = notice;
    // The level may have changed behind the notice, so the difficulty look is refreshed before the
    // button comes back.
    if (!notice) HandlePlayButton();
    ShowButton(playButton, !notice);
}

// Without a lives asset the answer is false, which leaves the label to the normal timer.
bool MapView::IsInfiniteOn() const {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    return lives != nullptr && lives->IsInfiniteOnGoing();
}

void MapView::SetDetail() {
    // Writes the normal timer text, or returns at once while infinite lives run; in that case the
    // block below writes the infinite time, so one of the two fills the label.
    OnTimerStartOrStop(false);
    if (IsInfiniteOn()) {
        if (const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives))
            SetInfiniteLivesTimer(lives->InfiniteTime());
    }
    HandlePlayButton();
    const GameplayManager* flow = Require<GameplayManager>();
    // With no current level, as when the hotel's levels are used up, the button stays visible with
    // the all-done text but can't be pressed.
    const bool playable = flow != nullptr && flow->CurrentLevel() != nullptr;
    // The index counts from zero and the label from one: index 0 reads as level 1.
    SetText(levelButtonText,
            playable ? std::string(LevelPrefix) + std::to_string(flow->LevelIndex() + 1) : std::string(AllDoneText));
    if (Button* button = playButton.Get()) button->interactable = playable;
    if (flow != nullptr) {
        // The flow's hotel name doubles as the lookup key. The name from the world config replaces
        // it for display, and the key itself is shown if no config is found.
        std::string title = flow->HotelName();
        if (const WorldData* world = DataAsset(*this, &DataManager::GetWorldData)) {
            if (const WorldConfig* config = world->FindWorldConfig(flow->HotelName())) title = config->hotelName;
        }
        SetText(hotelNameText, title);
    }
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    // A dash stands for a balance whose asset is missing, so it can't be taken for a real zero.
    SetText(livesCountText, lives != nullptr ? std::to_string(lives->Value()) : "-");
    const Currency* coins = DataAsset(*this, &DataManager::Coin);
    SetText(coinCountText, coins != nullptr ? std::to_string(coins->Value()) : "-");
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    SetText(gemsCountText, gems != nullptr ? std::to_string(gems->Value()) : "-");
}

// Dresses the play button for the current level's difficulty. Hard and Easy each have their own
// glow and particles, while Medium shows neither set. With no current level the button looks as
// for Easy.
void MapView::HandlePlayButton() {
    const LevelConfig* level = levelscreens::CurrentLevel(*this);
    const LevelDifficulty difficulty = level != nullptr ? level->levelDifficulty : LevelDifficulty::Easy;
    const bool hard = difficulty == LevelDifficulty::Hard;
    const bool easy = difficulty == LevelDifficulty::Easy;
    Show(hardLevelGlow, hard);
    Show(hardLevelParticle, hard);
    Show(normalLevelGlow, easy);
    Show(normalLevelParticle, easy);
    if (Image* picture = playButton ? playButton->Owner()->GetComponent<Image>() : nullptr) {
        // Hard takes the third picture, Easy and Medium the first. If the list is too short for
        // the index, the button keeps the picture it has.
        const size_t index = hard ? 2 : 0;
        if (index < difficultySprites.size()) picture->image = difficultySprites[index];
    }
    SetText(difficultyText, hard ? "Hard" : difficulty == LevelDifficulty::Medium ? "Medium" : "");
    // The halo breathes while it shows.
    StopRoutine(glowPulse_);
    const Handle<GameObject>& glow = hard ? hardLevelGlow : normalLevelGlow;
    // For Medium the glow picked is the normal one, hidden just above, so no pulse starts.
    if (glow && glow->ActiveInHierarchy()) glowPulse_ = StartRoutine(levelscreens::Pulse(glow, 1.06f, 1.6));
}

// More than a query: with no lives left and no infinite time running it also opens the life
// screen. With 0 lives but infinite time on, play is allowed, and a missing lives asset doesn't
// block it either.
bool MapView::CanPlay() {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives == nullptr || lives->Value() > 0 || lives->IsInfiniteOnGoing()) return true;
    levelscreens::ShowOnTop<LifeView>(Require<GameplayUiManager>());
    return false;
}

void MapView::OnPlayButton() {
    // Under the loading screen a level is on its way already.
    if (BaseView::IsViewOpen<LoadingView>(GetWorld())) return;
    const GameplayManager* flow = Require<GameplayManager>();
    if (flow == nullptr || flow->CurrentLevel() == nullptr) return;
    // Boosters are reset before the lives check, so earlier choices are dropped even when the tap
    // ends at the life screen.
    if (BoosterManager* boosters = Require<BoosterManager>()) boosters->ResetAllBooster();
    if (!CanPlay()) return;
    GameplayUiManager* registry = Require<GameplayUiManager>();
    if (LevelInfoView* info = registry != nullptr ? registry->GetView<LevelInfoView>() : nullptr) info->ShowView();
}

void MapView::OnLivesChange(int value) { SetText(livesCountText, std::to_string(value)); }
void MapView::OnCoinChange(int value) { SetText(coinCountText, std::to_string(value)); }
void MapView::OnGemChange(int value) { SetText(gemsCountText, std::to_string(value)); }

// Repeats the rule OnEnable uses for the badge; with no achievement manager the badge is hidden.
void MapView::OnAchievementDataChange() {
    IAchievementManager* achievements = Optional<IAchievementManager>();
    Show(achievementNotification, achievements != nullptr && achievements->CanShowNotification());
}

// Serves both as the event handler and as the first read in OnEnable. The badge tells that a free
// coin is available in the world data.
void MapView::OnWorldDataChange() {
    const WorldData* world = DataAsset(*this, &DataManager::GetWorldData);
    Show(wordMapNotification, world != nullptr && world->IsFreeCoinAvailable());
}

void MapView::OnTimerStartOrStop(bool isTimerStart) {
    // While infinite lives run, the label belongs to SetInfiniteLivesTimer, and a normal timer
    // starting or stopping must not overwrite it.
    if (IsInfiniteOn()) return;
    if (!isTimerStart) SetText(liveTimerText, std::string(FullText));
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives != nullptr && lives->Value() <= FullLives) {
        SetText(liveTimerText, Extension::TimespanFormatInMinutes(lives->GetRemainTime()));
    }
}

void MapView::SetTimer(TimeSpan tick) {
    // Infinite time holds back only the label: the tick is still stored and passed on to the
    // registered callback.
    if (!IsInfiniteOn()) SetText(liveTimerText, Extension::TimespanFormatInMinutes(tick));
    liveTimeSpan_ = tick;
    if (onLiveTimerTick_) onLiveTimerTick_(tick);
}

void MapView::SetInfiniteLivesTimer(TimeSpan remaining) {
    const bool on = IsInfiniteOn();
    Show(infiniteLivesImage, on);
    // Once the infinite time is over the label is left as it is here; SetInfiniteLiveIcon, which
    // handles the over event, hands it back to the normal timer.
    if (!on) return;
    // Under an hour "m:ss"; from an hour on, hours and minutes.
    SetText(liveTimerText, remaining < TimeSpan::FromHours(1) ? Extension::TimespanFormatInMinutes(remaining)
                                                              : Extension::TimespanFormatInHours(remaining, false));
}

// Used when infinite time ends and when the view is shown. The second call restores the normal
// timer text, or returns early if infinite time is still running.
void MapView::SetInfiniteLiveIcon() {
    Show(infiniteLivesImage, IsInfiniteOn());
    OnTimerStartOrStop(false);
}

// There is one slot, so a new callback replaces the previous one, and DeregisterOnLiveTimerTick
// clears it whoever set it.
void MapView::RegisterOnLiveTimerTick(std::function<void(TimeSpan)> callback) {
    onLiveTimerTick_ = std::move(callback);
}

void MapView::DeregisterOnLiveTimerTick() { onLiveTimerTick_ = nullptr; }

// Needs both the template and the parent; if either is missing, no timer is made.
void MapView::AddUpgradeItem(const UpgradeConfig& config) {
    GameObject* parent = upgradeTimerItemParent.Get();
    if (!upgradeTimerItem || parent == nullptr) return;
    GameObject* made = GetWorld().Instantiate(*upgradeTimerItem, parent);
    UpgradeTimerItem* item = made != nullptr ? made->GetComponent<UpgradeTimerItem>() : nullptr;
    if (item == nullptr) {
        Log::Warning("MapView: the upgrade timer template has no UpgradeTimerItem");
        // An object built from a template without the component couldn't be found by its key
        // later, so it is removed at once and not left under the parent.
        if (made != nullptr) made->Destroy();
        return;
    }
    item->Init(config);
    upgradeTimerItems_.emplace_back(item);
    StackUpgradeItems();
}

// One above the other from the parent's bottom, in the order they came.
void MapView::StackUpgradeItems() {
    // The first item sits at 0 and each next one above the height of those before it plus the
    // spacing: with heights 80 and 60, the second is at 80 plus one spacing and a third at 140
    // plus two. Items that are gone or have no rectangle take up no room, and x is kept.
    float y = 0.0f;
    for (const Handle<UpgradeTimerItem>& item : upgradeTimerItems_) {
        RectTransform* rect = item ? item->Owner()->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        rect->anchoredPosition = {rect->anchoredPosition.x, y};
        y += rect->sizeDelta.y + UpgradeItemSpacing;
    }
}

void MapView::RemoveUpgradeItem(const UpgradeConfig& config) { RemoveUpgradeItem(config.upgradeKey); }

void MapView::RemoveUpgradeItem(const std::string& upgradeKey) {
    // Dead handles must go first, since the search below reads the key through each handle without
    // checking it.
    std::erase_if(upgradeTimerItems_, [](const Handle<UpgradeTimerItem>& item) { return !item; });
    auto it = std::find_if(upgradeTimerItems_.begin(), upgradeTimerItems_.end(),
                           [&](const Handle<UpgradeTimerItem>& item) { return item->UpgradeKey() == upgradeKey; });
    if (it == upgradeTimerItems_.end()) return;
    // The pointer is taken before the erase, which invalidates the iterator. The list is then
    // restacked to close the gap; an unknown key returns earlier and moves nothing.
    UpgradeTimerItem* item = it->Get();
    upgradeTimerItems_.erase(it);
    item->Owner()->Destroy();
    StackUpgradeItems();
}

void MapView::UpdateOfferTimer() {
    IOfferManager* offers = Optional<IOfferManager>();
    GameObject* parent = offerTimerParent.Get();
    if (offers == nullptr || parent == nullptr) return;
    for (const std::string& offerId : offers->OfferIds()) {
        // An offer whose timer object still exists is skipped, so repeated calls make no
        // duplicates. If the object has been destroyed, its entry is filled with a new one. Timers
        // of offers no longer listed stay until RemoveOfferTimerItem is called.
        if (auto it = offerTimerItems_.find(offerId); it != offerTimerItems_.end() && it->second) continue;
        if (GameObject* item = offers->CreateOfferTimerItem(offerId, parent)) {
            offerTimerItems_[offerId] = Handle<GameObject>(item);
            item->SetActive(true);
        }
    }
}

void MapView::RemoveOfferTimerItem(const std::string& offerId) {
    auto it = offerTimerItems_.find(offerId);
    if (it == offerTimerItems_.end()) return;
    if (GameObject* item = it->second.Get()) item->Destroy();
    // The entry goes even if its object was already destroyed. Should the offer still be listed,
    // the next UpdateOfferTimer builds its timer again.
    offerTimerItems_.erase(it);
}

// Reward types without an entry of their own share the default placement. The result is a
// reference into this view, so it must not be kept beyond the view's life.
const MapView::AnimationObjectConfig& MapView::GetAnimationObjectConfig(RewardType type) const {
    auto it = animationObjectConfigs.find(type);
    return it != animationObjectConfigs.end() ? it->second : defaultPlacementConfig;
}

void MapView::AddLevel(int size) {
    Stepper* selector = dropdown.Get();
    if (selector == nullptr) return;
    std::vector<std::string> options;
    // The options are the level numbers as players see them: a size of 3 gives "1", "2" and "3",
    // and 0 gives an empty list.
    for (int level = 1; level <= size; ++level) options.push_back(std::to_string(level));
    selector->SetOptions(std::move(options));
}

void MapView::OnLevelSelected(int index) {
    Log::Info("Values changes : ", index);
    // The selector's index is passed on unchanged, counting from zero, so "5" asks for index 4.
    // SetDetail then reads the level back from the flow and redraws the button and labels.
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ChangeLevelDebug(index);
    SetDetail();
}

// A later feature's button shows once its screen exists.
void MapView::ShowLaterScreenButtons() {
    // Checked on enable, so a service that registers while the map is already showing gets its
    // button the next time the view is enabled.
    ShowButton(upgradeButton, Optional<IUpgradeScreen>() != nullptr);
    ShowButton(settingsButton, Optional<ISettingsScreen>() != nullptr);
    ShowButton(addGemsButton, Optional<IShop>() != nullptr);
    ShowButton(worldMapButton, Optional<IWorldMapScreen>() != nullptr);
    ShowButton(achievementButton, Optional<IAchievementManager>() != nullptr);
}

void MapView::OnUpgradeButton() {
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowUpgradeView("");
}

void MapView::OnSettingsButton() {
    // Looked up again at the click, because the service found when the button was shown may be
    // gone by now; then the tap does nothing.
    if (ISettingsScreen* settings = Optional<ISettingsScreen>()) settings->ShowSettings();
}

void MapView::OnAddGemsButton() { levelscreens::OpenShop(*this, ShopReason); }

void MapView::OnWorldMapButton() {
    if (IWorldMapScreen* worldMap = Optional<IWorldMapScreen>()) worldMap->ShowWorldMap();
}

void MapView::OnAchievementButton() {
    if (IAchievementManager* achievements = Optional<IAchievementManager>()) achievements->ShowAchievementScreen();
}

}  // namespace bellhop
