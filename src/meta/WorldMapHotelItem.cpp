/*
 * Draws one hotel card from its own copy of a WorldConfig plus the hotel's saved record, and
 * decides what a tap on it does. SetDetail is the one redraw path: it sets the lock and grey
 * state, shows progress and starts a countdown routine that finally swaps the timer for the coins.
 * A tap tries the free coins first, then closing the map, then Travel. The saved record is looked
 * up again on each use instead of being kept, so a claim made in between is seen.
 */
#include "meta/WorldMapHotelItem.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "core/Icons.h"
#include "core/TimeManager.h"
#include "economy/DataManager.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "meta/WorldMapView.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void WorldMapHotelItem::DeclareFields(Fields<WorldMapHotelItem>& fields) {
    fields.Base<Component>()
        .Path("hotelImage", &WorldMapHotelItem::hotelImage)
        .Path("hotelTitleText", &WorldMapHotelItem::hotelTitleText)
        .Path("levelText", &WorldMapHotelItem::levelText)
        .Describe("levels done of the hotel's levels")
        .Path("freeCoinTimerText", &WorldMapHotelItem::freeCoinTimerText)
        .Path("freeCoinText", &WorldMapHotelItem::freeCoinText)
        .Path("lockObject", &WorldMapHotelItem::lockObject)
        .Path("levelCompleteObject", &WorldMapHotelItem::levelCompleteObject)
        .Path("freeCoinTimerObject", &WorldMapHotelItem::freeCoinTimerObject)
        .Path("freeCoinObject", &WorldMapHotelItem::freeCoinObject)
        .Path("coinIconTransform", &WorldMapHotelItem::coinIconTransform)
        .Describe("where collected coins take off")
        .Path("uiGrayScale", &WorldMapHotelItem::uiGrayScale)
        .Describe("pictures drawn grey while the hotel is not open")
        .PathOrSelf("button", &WorldMapHotelItem::button);
}

void WorldMapHotelItem::Awake() { Bind(); }

// Reached from both Awake and SetDetail, whichever runs first; the flag keeps a second call from
// attaching the click handler twice. The handler holds a Handle rather than a bare pointer and
// resolves it at click time.
void WorldMapHotelItem::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<WorldMapHotelItem> self(this);
    levelscreens::OnClick(button.Get(), [self] {
        if (WorldMapHotelItem* live = self.Get()) live->OnButtonClick();
    });
}

WorldData* WorldMapHotelItem::Data() const { return DataAsset(*this, &DataManager::GetWorldData); }

const HotelUnlockDataConfig* WorldMapHotelItem::HotelUnlockData() const {
    const WorldData* data = Data();
    return data != nullptr ? data->GetHotelUnlockDataConfig(worldConfig_.hotelId) : nullptr;
}

// Can be called repeatedly on the same card. OnButtonClick passes the card's own worldConfig_ back
// in after a claim, which is why the copy is skipped when both are the same object.
void WorldMapHotelItem::SetDetail(const WorldConfig& config) {
    Bind();
    if (&config != &worldConfig_) worldConfig_ = config;
    Owner()->SetActive(true);
    if (Image* picture = hotelImage.Get()) picture->image = worldConfig_.hotelSprite;
    levelscreens::SetText(hotelTitleText.Get(), worldConfig_.hotelName);
    const WorldData* data = Data();
    const bool open = data != nullptr && data->IsHotelOpen(worldConfig_.hotelId);
    levelscreens::SetActive(lockObject, !open);
    for (const Handle<Image>& picture : uiGrayScale) {
        if (Image* live = picture.Get()) live->grayscale = !open;
    }
    // Must come before the early return below: a countdown left from an earlier call would turn
    // the coin objects back on for a card without a record, or write the same label as the new
    // one.
    StopRoutine(countdown_);
    const HotelUnlockDataConfig* record = HotelUnlockData();
    if (record == nullptr) {
        levelscreens::SetActive(levelCompleteObject, false);
        levelscreens::SetActive(freeCoinTimerObject, false);
        levelscreens::SetActive(freeCoinObject, false);
        return;
    }
    levelscreens::SetText(freeCoinText.Get(), "<size=50>" + std::string(Icons::Coin) + "</size>" +
                                                  std::to_string(worldConfig_.freeCoinSize));
    levelscreens::SetActive(levelCompleteObject, true);
    levelscreens::SetText(levelText.Get(),
                          std::to_string(record->levelCompleted) + "/" + std::to_string(worldConfig_.totalLevelSize));
    countdown_ = StartRoutine(FreeCoinCountdown(record->freeCoinEndTime));
}

// Takes the end time by value, so the routine does not depend on the saved record while it waits.
// The time left is recomputed from the clock on each pass, so late wake-ups do not add up. With
// 2.5 seconds left the label is written at about 2.5, 1.5 and 0.5; the next pass finds a negative
// span, leaves the label alone and the coins appear. An end time already past skips the loop, and
// the coins show without a wait.
Routine WorldMapHotelItem::FreeCoinCountdown(DateTime end) {
    TimeSpan remaining = end - TimeManager::Now();
    auto showRemaining = [this, &remaining] {
        // A long-ready hotel's time is far in the past; its label is hidden anyway.
        if (remaining > TimeSpan::Zero())
            levelscreens::SetText(freeCoinTimerText.Get(), Extension::TimespanFormatInHours(remaining, false));
    };
    showRemaining();
    levelscreens::SetActive(freeCoinObject, false);
    levelscreens::SetActive(freeCoinTimerObject, true);
    while (remaining > TimeSpan::Zero()) {
        co_await RealSeconds(1.0);
        remaining = end - TimeManager::Now();
        showRemaining();
    }
    levelscreens::SetActive(freeCoinObject, true);
    levelscreens::SetActive(freeCoinTimerObject, false);
    countdown_ = {};
}

void WorldMapHotelItem::OnButtonClick() {
    WorldData* data = Data();
    const std::string hotelId = worldConfig_.hotelId;
    if (data == nullptr || !data->IsHotelOpen(hotelId)) return;
    const GameplayManager* flow = Require<GameplayManager>();
    WorldMapView* view = Owner()->GetComponentInParent<WorldMapView>();
    // Asked before and after the claim, so it fetches the record anew each time. An end time equal
    // to now counts as ready, matching the countdown, which stops at zero.
    const auto ready = [data, &hotelId] {
        const HotelUnlockDataConfig* record = data->GetHotelUnlockDataConfig(hotelId);
        return record != nullptr && record->freeCoinEndTime <= TimeManager::Now();
    };
    if (ready()) {
        // The claim comes before the animation because the view's coin count reads the new balance
        // and works back from it by subtracting freeCoinSize.
        data->ClaimFreeCoin(hotelId, flow != nullptr ? flow->WorldName() : std::string());
        // Nothing was paid (no purse, a world that does not list the hotel): no coins to show.
        if (ready()) return;
        if (const GameObject* icon = coinIconTransform.Get(); view != nullptr && icon != nullptr) {
            view->PlayCoinAnimation(worldConfig_.freeCoinSize, *icon);
        }
        // Redraws from the updated record, which restarts the countdown towards the new end time.
        SetDetail(worldConfig_);
        return;
    }
    // Reached only when no coins are ready. The hotel being played needs no scene load, so hiding
    // the map is enough.
    if (flow != nullptr && hotelId == flow->HotelName()) {
        if (view != nullptr) view->HideView();
        return;
    }
    Travel();
}

void WorldMapHotelItem::Travel() {
    World& world = GetWorld();
    const std::string scene = worldConfig_.hotelId;
    // Checked first: a scene we cannot open must not become the hotel the title opens.
    if (!world.SceneExists(scene)) {
        Log::Error(LoadFailedText, " : ", scene);
        return;
    }
    DataManager::SetLastPlayedHotel(scene);
    // May run later, from the loading screen, so it captures the world and its own copy of the
    // scene name but nothing of the card.
    auto load = [&world, scene] {
        if (!world.LoadScene(scene)) Log::Error(LoadFailedText, " : ", scene);
    };
    // Behind the loading screen, which outlives this scene and hides itself on the next one.
    if (IGameScreens* screens = Require<IGameScreens>()) {
        screens->ShowLoading(load);
    } else {
        load();
    }
}

}  // namespace bellhop
