/*
 * Runs a level from loading to its win or loss: resets the floor, counts what the guests bring in,
 * runs the clock and pays the coins. LoadLevel prepares the scene, StartTimer sets the clock
 * going, and results arrive through OnConstraintValueChange. Time running out and guests running
 * out both lead to EndLevel, which judges the counters and takes the win or the loss path. A
 * broken level constraint instead pauses play without ending the level. The level itself is read
 * from GameplayManager, and delayed steps share one pending list that LoadLevel and ResetLevel
 * cancel.
 */
#include "levelrun/LevelManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "content/HotelDataConfig.h"
#include "core/EventSystemHelper.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/RoomManager.h"
#include "interfaces/Floor.h"
#include "interfaces/Meta.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/World.h"

namespace bellhop {
namespace {

bool HasConstraint(const LevelConfig& level, ConstraintCheck type) {
    switch (type) {
        case ConstraintCheck::NoTrash:
            return level.noTrash;
        case ConstraintCheck::NoRoom:
            return level.noRoom;
        case ConstraintCheck::NoOrder:
            return level.noOrder;
    }
    // Reached only by a value outside the three cases, which then forbids nothing.
    return false;
}

int PlayerLevel(const Component& asker) {
    const LevelCurrency* progress = DataAsset(asker, &DataManager::GetLevelCurrency);
    // Without progress data the player counts as level 0, so goal types with an unlock level above
    // 0 stay locked.
    return progress != nullptr ? progress->Value() : 0;
}

}  // namespace

// NoRoom leaves the switch and shares the final return, which also serves as the fallback for a
// value outside the enum.
LevelManager::ConstraintFailure LevelManager::FailureText(ConstraintCheck type) {
    switch (type) {
        case ConstraintCheck::NoTrash:
            return {"Item Thrown Away!", "Don't Discard a single item until the \n end of the level!"};
        case ConstraintCheck::NoOrder:
            return {"Order Skipped!", "Don't miss a single order until the \n end of the level!"};
        case ConstraintCheck::NoRoom:
            break;
    }
    return {"Guests are leaving!", "No Customer should leave without a Room"};
}

// fill is the share of the clock already used, so the bar goes from green to red as time passes.
// It is plain green up to 0.4, then blends over two stretches of 0.3: 0.55 is halfway from green
// to yellow, 0.85 halfway from yellow to red. The clamp to 1 keeps rounding at the end of the bar
// from blending past red.
Color LevelManager::TimerFillColor(float fill, Color green, Color yellow, Color red) {
    if (fill <= 0.4f) return green;
    if (fill < 0.7f) return Color::Lerp(green, yellow, (fill - 0.4f) / 0.3f);
    return Color::Lerp(yellow, red, std::min((fill - 0.7f) / 0.3f, 1.0f));
}

// The keys are what the authored data is read by, and some are spelled differently from their
// members, such as levelConstrains and constrainUnlockMapping. Renaming a member is harmless, but
// changing a key cuts it off from data that uses the old spelling.
void LevelManager::DeclareFields(Fields<LevelManager>& fields) {
    fields.Base<Component>()
        .Value("levelConstrains", &LevelManager::levelConstraints)
        .Describe("one counter per goal type in use")
        .Value("constrainUnlockMapping", &LevelManager::constraintUnlockMapping)
        .Describe("overall player level from which a goal type counts")
        .Value("extraCustomerCount", &LevelManager::extraCustomerCount)
        .Describe("guests added by the guests-over second chance")
        .Value("extraTimeInSeconds", &LevelManager::extraTimeInSeconds)
        .Describe("seconds added by the time-over second chance")
        .Value("levelCompleteSFX", &LevelManager::levelCompleteSFX)
        .Value("levelFailedSFX", &LevelManager::levelFailedSFX)
        .Value("likeSFX", &LevelManager::likeSFX)
        .Value("smileSFX", &LevelManager::smileSFX)
        .Value("timeRunningOutSFX", &LevelManager::timeRunningOutSFX)
        .Value("levelSpriteConfig", &LevelManager::levelSpriteConfig)
        .Value("greenFillColor", &LevelManager::greenFillColor)
        .Value("yellowFillColor", &LevelManager::yellowFillColor)
        .Value("redFillColor", &LevelManager::redFillColor);
}

void LevelManager::OnFieldsLoaded(const nlohmann::json&, LoadContext&) {
    // A counter counts the goal type it is filed under.
    for (auto& [type, counter] : levelConstraints) counter.levelType = type;
}

void LevelManager::Awake() { Manager::Awake(); }

void LevelManager::OnDestroy() { Manager::OnDestroy(); }

GameplayManager* LevelManager::Gameplay() const { return Require<GameplayManager>(); }

const LevelConfig* LevelManager::Level() const {
    // The level is asked for anew at each use and not stored here, so a change made by
    // GameplayManager takes effect at the next call. The result is null without a manager or a
    // current level, and callers have to check for it.
    const GameplayManager* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->CurrentLevel() : nullptr;
}

LevelConfig* LevelManager::CurrentLevelConfig() {
    const LevelConfig* level = Level();
    HotelDataConfig* hotel = Gameplay() != nullptr ? Gameplay()->GetHotelDataConfig() : nullptr;
    if (level == nullptr || hotel == nullptr) return nullptr;
    // GameplayManager gives out the level as const, so the writable one is found by comparing
    // addresses within the hotel's own list. A current level that is not an element of that list
    // gives nullptr, even if an equal one is there.
    for (LevelConfig& candidate : hotel->levels) {
        if (&candidate == level) return &candidate;
    }
    return nullptr;
}

bool LevelManager::IsGameStarted() const {
    const GameplayManager* gameplay = Gameplay();
    return gameplay != nullptr && gameplay->IsGameStarted;
}

void LevelManager::LoadLevel() {
    // Whatever ran for the previous level must not reach this one.
    StopTimer();
    // A cancelled win or loss step may have been the one due to switch input back on, so input is
    // restored here. Without this, loading a level during that delay would leave the screen dead.
    if (StopPendingSteps()) EventSystemHelper::SetInteractable(GetWorld(), true);
    HideObjectiveMessage();
    GameplayManager* gameplay = Gameplay();
    // Free unlock upgrades first: the stations bind their upgrade levels when they initialise.
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) {
        upgrades->CheckForUpgrade();
    } else if (HotelDataConfig* hotel = gameplay != nullptr ? gameplay->GetHotelDataConfig() : nullptr) {
        hotel->UpgradeIfUnlock();
    }
    if (CharacterManager* characters = Require<CharacterManager>()) characters->ResetCharacter();
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->SpawnCustomer();
    if (PathManager* paths = Require<PathManager>()) {
        paths->InitAllNodes();
        paths->ResetAllNodes();
    }
    if (RoomManager* rooms = Require<RoomManager>()) rooms->DeHighlightRooms();
    const LevelConfig* level = Level();
    // Both problems are only logged and loading goes on. With no counter for the goal,
    // IsLevelSuccess later counts the level as lost.
    if (level == nullptr) {
        Log::Error("LevelManager: no level to load");
    } else if (levelConstraints.find(level->levelType) == levelConstraints.end()) {
        Log::Error("LevelManager: level ", level->name, " has goal ", EnumName(level->levelType),
                   " but no counter for it; it cannot be won");
    }
    // Sets the full time before the clock runs; StartTimer sets it again when play begins, and the
    // countdown then lowers it.
    remainSeconds_ = level != nullptr ? level->levelTimeInSeconds : 0;
    if (IGamePlayView* hud = Require<IGamePlayView>(); hud != nullptr && level != nullptr) {
        hud->SetGamePlayDetail(*level);
        ShowTimerText(level->levelTimeInSeconds);
        hud->SetTimerFill(0.0f, greenFillColor);
    }
    for (auto& [type, counter] : levelConstraints) counter.Reset();
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        analytics->LogEvent_LevelEntry();
        const IBoosterManager* boosters = Require<IBoosterManager>();
        // One event is logged however many of the three boosters are active.
        if (boosters != nullptr &&
            (boosters->IsSuperBootActive() || boosters->IsSuperMachineActive() || boosters->IsDoubleCoinActive())) {
            analytics->LogEvent_BoosterUsed();
        }
    }
}

void LevelManager::ResetLevel(bool resetBooster) {
    // The clock and the delayed steps are stopped before anything is torn down, so neither can end
    // the level or open a screen while guests and paths are being cleared.
    StopTimer();
    if (StopPendingSteps()) EventSystemHelper::SetInteractable(GetWorld(), true);
    HideObjectiveMessage();
    // A wand waved just before quitting must not go on sparkling over the map.
    if (IEffects* effects = Require<IEffects>()) effects->StopMagicWandAnimation();
    if (GameplayManager* gameplay = Gameplay()) gameplay->ResetGame();
    if (PathManager* paths = Require<PathManager>()) paths->ResetAllNodes();
    if (ICustomerManager* customers = Require<ICustomerManager>()) customers->RemoveAllCustomer();
    if (CharacterManager* characters = Require<CharacterManager>()) characters->ResetCharacter();
    if (RoomManager* rooms = Require<RoomManager>()) rooms->DeHighlightRooms();
    // With resetBooster false the boosters are left as they are, while guests, paths, characters
    // and counters are still cleared.
    if (resetBooster) {
        if (BoosterManager* boosters = Require<BoosterManager>()) boosters->ResetAllBooster();
    }
    for (auto& [type, counter] : levelConstraints) counter.Reset();
}

// --- Timer -----------------------------------------------------------------

void LevelManager::StartTimer() {
    const LevelConfig* level = Level();
    if (level == nullptr) return;
    StartLevelTimer(level->levelTimeInSeconds);
}

// Builds on what the stopped clock left in remainSeconds_: with 12 s left and 30 s extra the new
// clock runs 42 s, and its bar starts again from empty. After a time-over the remainder is 0, so
// the extra time is all there is.
void LevelManager::StartExtraTimer() { StartLevelTimer(remainSeconds_ + extraTimeInSeconds); }

// Stops a running clock first, so two countdowns never lower remainSeconds_ together.
void LevelManager::StartLevelTimer(int seconds) {
    StopTimer();
    remainSeconds_ = seconds;
    if (IGamePlayView* hud = Require<IGamePlayView>()) hud->SetTimerFill(0.0f, greenFillColor);
    if (seconds <= 0) {
        Log::Warning("LevelManager: a timer of ", seconds, " s ends the level at once");
        // Ending goes through a pending step, so LoadLevel or ResetLevel can still cancel it like
        // the other delayed steps.
        Schedule(0.0, false, [this] { OnTimeOver(); });
        return;
    }
    // The two routines run side by side from the same number of seconds. Countdown alone decides
    // when time is over; TimerFill just moves the bar.
    countdown_ = StartRoutine(Countdown());
    fill_ = StartRoutine(TimerFill(seconds));
}

void LevelManager::StopTimer() {
    StopRoutine(countdown_);
    StopRoutine(fill_);
}

void LevelManager::ShowTimerText(int seconds) {
    if (IGamePlayView* hud = Require<IGamePlayView>()) {
        hud->SetTimerText(Extension::TimespanFormatInMinutes(TimeSpan::FromSeconds(seconds)));
    }
}

Routine LevelManager::Countdown() {
    // Once per run of the clock, also for a clock that starts inside its last seconds.
    bool warned = false;
    // The second is waited out before it is taken off, so a clock of 2 s shows 1, then 0, and ends
    // after two full seconds. The test for more than 0 keeps the warning sound from playing at the
    // moment time is up.
    while (remainSeconds_ > 0) {
        co_await Seconds(1.0);
        --remainSeconds_;
        ShowTimerText(remainSeconds_);
        if (!warned && remainSeconds_ > 0 && remainSeconds_ <= TimeRunningOutSeconds) {
            warned = true;
            PlaySound(timeRunningOutSFX);
        }
    }
    // The handle is cleared before OnTimeOver because a win reaches StopTimer from there, which
    // would otherwise stop the routine that is still executing. OnTimeOver stays last, as its
    // listeners may tear down this manager and nothing here may touch a member afterwards.
    countdown_ = {};
    StopRoutine(fill_);
    OnTimeOver();
}

Routine LevelManager::TimerFill(int seconds) {
    auto show = [this](float fill) {
        if (IGamePlayView* hud = Require<IGamePlayView>()) {
            hud->SetTimerFill(fill, TimerFillColor(fill, greenFillColor, yellowFillColor, redFillColor));
        }
    };
    // Runs on the game clock, so the bar stands still when the time scale pauses play.
    co_await Tween(seconds, RoutineClock::Game, show);
}

// --- Goal counters ---------------------------------------------------------

bool LevelManager::IsConstraintUnlocked(LevelType type) const {
    // A goal type missing from the mapping counts as locked, not as free from the start. With an
    // entry of 5, the type starts to count at player level 5.
    auto it = constraintUnlockMapping.find(type);
    return it != constraintUnlockMapping.end() && PlayerLevel(*this) >= it->second;
}

void LevelManager::OnConstraintValueChange(LevelType type, int value) { OnConstraintValueChange(nullptr, type, value); }

void LevelManager::OnConstraintValueChange(CustomerCharacterController* customer, LevelType type, int value) {
    auto it = levelConstraints.find(type);
    // Units of a locked type or one without a counter are dropped here, before any sound or
    // feedback, so they also earn no coins at the end.
    if (it == levelConstraints.end() || !IsConstraintUnlocked(type)) return;
    it->second.AddTargetValue(value);
    if (type == LevelType::Like) PlaySound(likeSFX);
    if (type == LevelType::Smile) PlaySound(smileSFX);
    const LevelConfig* level = Level();
    // The counter has already been raised, so the display gets the new total. The level's own goal
    // moves the target bar; other types show at most a message over the guest.
    if (level != nullptr && type == level->levelType) {
        OnTargetValueChange(customer, level->targetValue, it->second.targetValue);
    } else {
        OnNonTargetValueChanged(customer, type);
    }
}

void LevelManager::OnNonTargetValueChanged(CustomerCharacterController* customer, LevelType type) {
    IEffects* effects = Require<IEffects>();
    // The overload without a guest passes null, and then there is nobody to show the message over.
    // The count itself has already been made.
    if (effects == nullptr || customer == nullptr) return;
    if (type == LevelType::Like) effects->ShowLikeMessage(customer->Owner());
    if (type == LevelType::Smile) effects->ShowSmileMessage(customer->Owner());
}

void LevelManager::OnTargetValueChange(CustomerCharacterController* customer, int targetValue, int archiveValue) {
    IGamePlayView* hud = Require<IGamePlayView>();
    const LevelConfig* level = Level();
    if (hud == nullptr || level == nullptr) return;
    // With 3 of 4 collected the bar stands at 0.75. A target of 0 or less shows as full, which
    // also avoids a division by zero.
    const float fill = targetValue > 0 ? static_cast<float>(archiveValue) / static_cast<float>(targetValue) : 1.0f;
    hud->SetTargetValues(fill, archiveValue);
    hud->SpawnTargetCollectedFeedback(customer, level->levelType);
}

int LevelManager::GetConstraintValue(LevelType type) const {
    auto it = levelConstraints.find(type);
    return it != levelConstraints.end() ? it->second.targetValue : 0;
}

int LevelManager::GetConstraintReward(LevelType type) const {
    auto it = levelConstraints.find(type);
    return it != levelConstraints.end() ? it->second.GetReward() : 0;
}

double LevelManager::GetConstraintRate(LevelType type) const {
    auto it = levelConstraints.find(type);
    return it != levelConstraints.end() ? it->second.rewardMultiplier : 0.0;
}

bool LevelManager::IsLevelSuccess() const {
    const LevelConfig* level = Level();
    if (level == nullptr) return false;
    bool success = true;
    bool counted = false;
    for (const auto& [type, counter] : levelConstraints) {
        // Counters of other goal types take no part, so a poor count of smiles cannot lose a level
        // that asks for coins.
        if (!counter.IsValid(*level)) continue;
        counted = true;
        success = success && counter.IsTargetComplete(*level);
    }
    if (!counted) {
        // Nothing could ever count toward this goal: a win here would be a gift.
        Log::Error("LevelManager: level ", level->name, " ends without a counter for its goal ",
                   EnumName(level->levelType), "; counted as lost");
        return false;
    }
    return success;
}

// --- Level end -------------------------------------------------------------

void LevelManager::OnTimeOver() { EndLevel(); }

void LevelManager::OnCustomerOver() { EndLevel(); }

void LevelManager::EndLevel() {
    GameplayManager* gameplay = Gameplay();
    // Clearing IsGameStarted makes the end happen once. The clock can still run out during the
    // loss delay, or the last guest leave as time ends, and the second call returns here.
    if (gameplay == nullptr || !gameplay->IsGameStarted) return;
    gameplay->IsGameStarted = false;
    if (IEffects* effects = Require<IEffects>()) effects->StopMagicWandAnimation();
    if (IsLevelSuccess()) {
        // The win event reaches listeners that may destroy this manager. The handle tells whether
        // it still exists, and the payout is skipped if it does not.
        Handle<LevelManager> self(this);
        RunWinSequence();
        if (self) OnLevelSuccess();
        return;
    }
    // Input stays off until ShowLevelFailed restores it, so the player cannot act on a level that
    // is already lost.
    EventSystemHelper::SetInteractable(GetWorld(), false);
    Handle<LevelManager> self(this);
    GetWorld().SceneLocal<GameFlowEvents>().onLevelLoss.Invoke();
    if (!self) return;
    // The level timer runs on until the failure presentation stops it.
    Schedule(LossPresentationDelaySeconds, false, [this] { ShowLevelFailed(); });
}

void LevelManager::RunWinSequence() {
    GameplayManager* gameplay = Gameplay();
    if (HotelDataConfig* hotel = gameplay != nullptr ? gameplay->GetHotelDataConfig() : nullptr) {
        hotel->MarkAsPlayedLevel();
    }
    if (CharacterManager* characters = Require<CharacterManager>()) characters->OnLevelWin();
    if (PathManager* paths = Require<PathManager>()) paths->OnGameWin();
    PlayLevelWinSound();
    // Input is off until the win screen opens. The step is scheduled before onLevelWin is raised,
    // so a listener that resets the level also cancels the screen and gets input back through
    // StopPendingSteps.
    EventSystemHelper::SetInteractable(GetWorld(), false);
    // The routine is this manager's own, so it never outlives it.
    Schedule(WinScreenDelaySeconds, false, [this] {
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowLevelComplete();
        EventSystemHelper::SetInteractable(GetWorld(), true);
    });
    StopTimer();
    isLastLevelFailed_ = false;
    GetWorld().SceneLocal<GameFlowEvents>().onLevelWin.Invoke();
}

void LevelManager::OnLevelSuccess() {
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_LevelSuccess();
    // The whole win or none of it: a crash between the coins and the record would pay the level twice.
    PlayerPrefsHelper::Batch batch;
    // Coins come first and IncreaseLevel last, so the payout and the achievements are worked out
    // for the level just played and not for the next one.
    AddLevelCoin();
    // The life taken when play started comes back; a level started without one gives none.
    const GameplayManager* flow = Gameplay();
    if (CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
        lives != nullptr && !lives->IsInfiniteOnGoing() && flow != nullptr && flow->LifeTakenForLevel()) {
        lives->Add(1);
    }
    UpdateAchievements();
    // Moving the hotel on belongs to the same batch as the coins, so it has to stay inside this
    // function, while batch is still alive.
    GameplayManager* gameplay = Gameplay();
    if (HotelDataConfig* hotel = gameplay != nullptr ? gameplay->GetHotelDataConfig() : nullptr) {
        hotel->IncreaseLevel(Require<DataManager>());
    }
}

int LevelManager::LevelCoins() const {
    int sum = 0;
    // Each goal type is truncated on its own before adding: two types of 3 units at 0.5 pay 1 + 1
    // = 2, not 3. A type without a counter adds 0.
    for (LevelType type : {LevelType::Coin, LevelType::Like, LevelType::Smile, LevelType::RoomType, LevelType::Room}) {
        sum += GetConstraintReward(type);
    }
    const LevelConfig* level = Level();
    if (level == nullptr) return sum;
    for (bool constrained : {level->noOrder, level->noRoom, level->noTrash}) {
        if (constrained) sum += ConstraintBonusCoins;
    }
    // Doubling comes after the bonuses, so they are doubled too. A Hard level with 20 coins of
    // rewards and two constraints pays 2 x (20 + 2 x ConstraintBonusCoins).
    if (level->levelDifficulty == LevelDifficulty::Hard) sum *= 2;
    return sum;
}

// Returns what was really added, so 0 when there is no balance to pay into, whatever the level
// earned.
int LevelManager::AddLevelCoin() {
    const int coins = LevelCoins();
    Currency* balance = DataAsset(*this, &DataManager::Coin);
    if (balance == nullptr) {
        Log::Warning("LevelManager: no coin balance in this scene; ", coins, " level coins lost");
        return 0;
    }
    if (coins != 0) balance->Add(coins);
    return coins;
}

void LevelManager::UpdateAchievements() {
    IAchievementManager* achievements = Optional<IAchievementManager>();
    if (achievements == nullptr) return;
    // Likes and smiles are reported whichever goal the level had. The counters must still hold
    // this level's values, so this has to run before LoadLevel or ResetLevel clears them.
    const int likes = GetConstraintValue(LevelType::Like);
    const int smiles = GetConstraintValue(LevelType::Smile);
    achievements->ReportAchievement("WarmWelcome", 1);
    achievements->ReportAchievement("Thrifty", 1);
    achievements->ReportAchievement("BestService", likes);
    achievements->ReportAchievement("HappyGuest", smiles);
    achievements->ReportAchievement("WinningStreak", 1);
    achievements->ReportAchievement("UpTheAvenue", 1);
    achievements->ReportAchievement("Like", likes);
}

void LevelManager::PlayLevelWinSound() { PlaySound(levelCompleteSFX); }

void LevelManager::PlaySound(const std::string& eventName) const {
    // An empty event name means no sound is set for this occasion.
    if (eventName.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

void LevelManager::ShowLevelFailed() {
    EventSystemHelper::SetInteractable(GetWorld(), true);
    PlaySound(levelFailedSFX);
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_LevelFail();
    // Pausing stops the game clock, so whatever is scheduled after this point must use real time
    // to run at all.
    if (GameplayManager* gameplay = Gameplay()) gameplay->PauseGame();
    isLastLevelFailed_ = true;
    const LevelConfig* level = Level();
    std::string icon;
    // A level without a sprite for its goal still shows the message, with an empty icon.
    if (level != nullptr) icon = levelSpriteConfig.GetSprite(level->levelType).value_or("");
    ShowObjectiveMessage(ObjectiveNotCompletedText, icon);
    // Real time is needed because the game was paused above; on the game clock the message would
    // stay and the second-chance screen would never open.
    Schedule(ObjectiveMessageSeconds, true, [this] {
        HideObjectiveMessage();
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowCustomerOverTimesUp(GuestsOverTitle);
    });
    // Stopping the clock keeps remainSeconds_, which StartExtraTimer adds to if the player buys
    // more time.
    StopTimer();
}

void LevelManager::ShowObjectiveMessage(const std::string& message, const std::string& icon) {
    // The flag is set even if no screen service is found, because OnConstraintFailed also uses it
    // to tell that a failure is already being handled.
    objectiveMessageShowing_ = true;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowObjectiveMessage(message, icon);
}

void LevelManager::HideObjectiveMessage() {
    // Makes the call harmless when nothing is showing, so LoadLevel and ResetLevel can call it
    // without asking first.
    if (!objectiveMessageShowing_) return;
    objectiveMessageShowing_ = false;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->HideObjectiveMessage();
}

void LevelManager::WinLevel() {
    const LevelConfig* level = Level();
    if (!IsGameStarted() || level == nullptr) return;
    for (auto& [type, counter] : levelConstraints) {
        // The goal counter is raised to the target and the level then ends the ordinary way, so
        // coins, lives and progress are handled as in a played win. The coins follow from the
        // target value, not from what was collected before.
        if (counter.IsValid(*level)) counter.SetWinValue(*level);
    }
    OnCustomerOver();
}

void LevelManager::LossLevel() {
    if (!IsGameStarted()) return;
    // Ends the level with the counters as they stand and leaves the verdict to EndLevel.
    OnCustomerOver();
}

// --- Constraints -----------------------------------------------------------

void LevelManager::CheckConstraints(ConstraintIcon type, std::function<void()> onConstraintsPass) {
    // Translates the icon's type into the matching check, so that the rule itself is kept in one
    // place, the overload below.
    switch (type) {
        case ConstraintIcon::NoTrash:
            CheckConstraints(ConstraintCheck::NoTrash, std::move(onConstraintsPass));
            return;
        case ConstraintIcon::NoOrder:
            CheckConstraints(ConstraintCheck::NoOrder, std::move(onConstraintsPass));
            return;
        case ConstraintIcon::NoRoom:
            CheckConstraints(ConstraintCheck::NoRoom, std::move(onConstraintsPass));
            return;
    }
}

void LevelManager::CheckConstraints(ConstraintCheck type, std::function<void()> onConstraintsPass) {
    const LevelConfig* level = Level();
    // Outside play (after a win or a loss) nothing is forbidden any more.
    if (level == nullptr || !HasConstraint(*level, type) || !IsGameStarted()) {
        // The callback carries the action being asked about. It runs at once when the action is
        // allowed and is dropped when it breaks a constraint, so callers must put the action
        // inside it and not after the call.
        if (onConstraintsPass) onConstraintsPass();
        return;
    }
    const ConstraintFailure text = FailureText(type);
    std::string icon;
    switch (type) {
        case ConstraintCheck::NoTrash:
            icon = levelSpriteConfig.noTrash;
            break;
        case ConstraintCheck::NoRoom:
            icon = levelSpriteConfig.noRoom;
            break;
        case ConstraintCheck::NoOrder:
            icon = levelSpriteConfig.noOrder;
            break;
    }
    OnConstraintFailed(text.title, text.message, icon);
}

void LevelManager::OnConstraintFailed(const std::string& title, const std::string& message, const std::string& icon) {
    if (IEffects* effects = Require<IEffects>()) effects->StopMagicWandAnimation();
    // A second break while the first is being explained is part of the first.
    if (objectiveMessageShowing_) return;
    // The clock stops but IsGameStarted stays true, unlike in EndLevel: the level is interrupted,
    // not over, and a bought second chance can carry on with the same guests and counters.
    StopTimer();
    if (GameplayManager* gameplay = Gameplay()) gameplay->PauseGame();
    isLastLevelFailed_ = true;
    ShowObjectiveMessage(message, icon);
    PlaySound(levelFailedSFX);
    // The wait runs in real time because PauseGame has stopped the game clock. The title is copied
    // into the step, since the reference may be gone by the time it runs.
    Schedule(ObjectiveMessageSeconds, true, [this, title] {
        HideObjectiveMessage();
        if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowConstraintFail(title);
    });
}

// --- Second chances --------------------------------------------------------

bool LevelManager::PaySecondChance() {
    Currency* gems = DataAsset(*this, &DataManager::Gems);
    // A balance of exactly SecondChanceGems is enough. Nothing is taken when the answer is false.
    if (gems == nullptr || gems->Value() < SecondChanceGems) return false;
    gems->Add(-SecondChanceGems);
    return true;
}

bool LevelManager::BuyExtraTimeAndCustomer() {
    GameplayManager* gameplay = Gameplay();
    // The manager is checked before paying, so gems are never taken when there is nothing to
    // resume play with.
    if (gameplay == nullptr || !PaySecondChance()) return false;
    gameplay->StartWithExtraTimeAndCustomer();
    return true;
}

bool LevelManager::BuyConstraintSecondChance() {
    GameplayManager* gameplay = Gameplay();
    // The same order as for extra time: no gems are spent unless play can go on afterwards.
    if (gameplay == nullptr || !PaySecondChance()) return false;
    gameplay->ResumeGameWithBooster();
    return true;
}

std::vector<CustomerConfig> LevelManager::GetExtraCustomer() {
    std::vector<CustomerConfig> extra;
    if (extraCustomerCount <= 0) return extra;
    const LevelConfig* level = Level();
    if (level == nullptr || level->customers.empty()) {
        Log::Warning("LevelManager: no guests to draw extra guests from");
        return extra;
    }
    // Works on a copy, so sorting and shuffling leave the level's own guest list in its order.
    std::vector<CustomerConfig> pool = level->customers;
    std::stable_sort(pool.begin(), pool.end(), [](const CustomerConfig& a, const CustomerConfig& b) {
        return a.order.OrderCount() < b.order.OrderCount();
    });
    Random::Global().Shuffle(pool.begin(), pool.end());
    extra.reserve(static_cast<size_t>(extraCustomerCount));
    // Walks through the shuffled pool and starts over at its end, so no entry is repeated before
    // all have been used. Five extra guests from a pool of three take entries 0, 1, 2, 0, 1. The
    // pool cannot be empty here, which the remainder depends on.
    for (int i = 0; i < extraCustomerCount; ++i) extra.push_back(pool[static_cast<size_t>(i) % pool.size()]);
    return extra;
}

// --- Delayed steps ---------------------------------------------------------

void LevelManager::Schedule(double seconds, bool realTime, std::function<void()> action) {
    RoutineScheduler& routines = GetWorld().Routines();
    // Finished steps are dropped before a new one is added, so the list does not keep growing over
    // a long session.
    std::erase_if(pending_, [&routines](RoutineHandle handle) { return !routines.IsRunning(handle); });
    pending_.push_back(After(seconds, realTime ? RoutineClock::Real : RoutineClock::Game, std::move(action)));
}

bool LevelManager::StopPendingSteps() {
    RoutineScheduler& routines = GetWorld().Routines();
    bool stopped = false;
    for (RoutineHandle& handle : pending_) {
        // The state is read before the stop, since afterwards no step would count as running. The
        // result tells callers whether something was really cut short, and finished steps do not
        // count.
        if (routines.IsRunning(handle)) stopped = true;
        StopRoutine(handle);
    }
    pending_.clear();
    return stopped;
}

}  // namespace bellhop
