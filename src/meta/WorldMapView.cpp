/*
 * Shows the row of hotel cards and the coin balance, and plays the coins flying in after a claim.
 * ShowView rebuilds the cards from the world data and subscribes to the coin currency; HideView
 * and OnDisable end that subscription. A card calls PlayCoinAnimation once its claim has been
 * paid, and the balance label then counts up to the new total. The label therefore has two
 * writers: the currency listener and the counting routine.
 */
#include "meta/WorldMapView.h"

#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/WorldData.h"
#include "interfaces/Presentation.h"
#include "levelrun/GameplayManager.h"
#include "meta/WorldMapHotelItem.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/CoinFlight.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void WorldMapView::DeclareFields(Fields<WorldMapView>& fields) {
    fields.Base<BaseView>()
        .Path("coinText", &WorldMapView::coinText)
        .Describe("the coin balance")
        .Path("coinsCountTargetTransform", &WorldMapView::coinsCountTarget)
        .Describe("where the flying coins land")
        .Value("hotelItem", &WorldMapView::hotelItem)
        .Describe("template of one hotel card")
        .Path("hotelItemParent", &WorldMapView::hotelItemParent)
        .Value("cardSpacing", &WorldMapView::cardSpacing)
        .Describe("canvas units from one card's centre to the next")
        .Path("nextWoldButton", &WorldMapView::nextWorldButton)
        .Describe("placed after the last card")
        .Path("coinFlight", &WorldMapView::coinFlight)
        .Value("coinAnimationObject", &WorldMapView::coinAnimationObject)
        .Describe("template of one flying coin, handed to the coin flight")
        .Value("coinSFX", &WorldMapView::coinSFX)
        .Path("backButton", &WorldMapView::backButton);
}

void WorldMapView::Init() {
    BaseView::Init();
    // While still hidden: the map's world button shows once the world map is there.
    if (!registration_.Active()) registration_ = Services().Scoped<IWorldMapScreen>(*this);
}

void WorldMapView::Awake() {
    BaseView::Awake();
    Bind();
}

// Runs once, from Awake or from ShowView, whichever comes first. The flying coin's template is
// handed over only when one is authored; otherwise the flight keeps its own.
void WorldMapView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<WorldMapView> self(this);
    levelscreens::OnClick(backButton.Get(), [self] {
        if (WorldMapView* live = self.Get()) live->OnBackButton();
    });
    if (CoinFlight* flight = coinFlight.Get(); flight != nullptr && !coinAnimationObject.empty()) {
        flight->coinTemplate = coinAnimationObject;
    }
}

void WorldMapView::ShowView(std::function<void()> action) {
    Bind();
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    // If the base class did not activate the view, no cards are built and no listener is
    // registered.
    if (!IsActive()) return;
    RebuildCards();
    const Currency* coins = DataAsset(*this, &DataManager::Coin);
    // Written directly because the listener registered next is there for later changes, not for
    // the balance at opening.
    SetCoinValue(coins != nullptr ? coins->Value() : 0);
    Follow(true);
}

// A repeated call returns at once, so the cleanup runs once per hide. RecycleAll acts on the
// world's shared pool, not on one belonging to this view. A count stopped halfway leaves a partial
// number in the label, which the next ShowView overwrites.
void WorldMapView::HideView() {
    if (HideCalled()) return;
    BaseView::HideView();
    ObjectPool::In(GetWorld()).RecycleAll();
    if (CoinFlight* flight = coinFlight.Get()) flight->Stop();
    StopRoutine(counting_);
    Follow(false);
}

// Covers being disabled without HideView. After a normal hide it finds nothing left to remove.
void WorldMapView::OnDisable() { Follow(false); }

void WorldMapView::OnBackButton() { HideView(); }

// Always drops the old subscription first, so calling it twice with true still leaves one
// listener. followed_ remembers the very currency that was registered on, so removal does not
// depend on looking it up again.
void WorldMapView::Follow(bool follow) {
    if (followed_ != nullptr) {
        followed_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &WorldMapView::SetCoinValue));
        followed_ = nullptr;
    }
    if (!follow) return;
    if (Currency* coins = DataAsset(*this, &DataManager::Coin)) {
        followed_ = coins;
        coins->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &WorldMapView::SetCoinValue));
    }
}

void WorldMapView::ClearCards() {
    for (const Handle<WorldMapHotelItem>& card : hotelItems_) {
        if (WorldMapHotelItem* live = card.Get()) live->Owner()->Destroy();
    }
    hotelItems_.clear();
}

// Old cards go before the checks, so missing data or a missing parent leaves the map without cards
// rather than with stale ones. Cards follow the order of the world's configs.
void WorldMapView::RebuildCards() {
    ClearCards();
    const WorldData* data = DataAsset(*this, &DataManager::GetWorldData);
    const GameplayManager* flow = Require<GameplayManager>();
    GameObject* parent = hotelItemParent.Get();
    if (data == nullptr || flow == nullptr || parent == nullptr) return;
    std::vector<GameObject*> row;
    for (const WorldConfig& config : data->GetWorldConfigs(flow->WorldName())) {
        GameObject* object = GetWorld().Instantiate(hotelItem, parent);
        WorldMapHotelItem* card = object != nullptr ? object->GetComponent<WorldMapHotelItem>() : nullptr;
        // A template that yields no card is logged and its object destroyed, so no stray object
        // stays under the parent; the remaining hotels are still built.
        if (card == nullptr) {
            Log::Warning("WorldMapView: no hotel card from ", hotelItem);
            if (object != nullptr) object->Destroy();
            continue;
        }
        object->SetName(config.hotelId);  // "Cards/Hotel-2" for scripted taps
        card->SetDetail(config);
        hotelItems_.emplace_back(card);
        row.push_back(object);
    }
    // The button is not in hotelItems_, so it survives ClearCards and is reused. It joins the row
    // to be centred with the cards: three hotels give a row of four.
    if (GameObject* next = nextWorldButton.Get()) {
        next->SetAsLastSibling();
        row.push_back(next);
    }
    levelscreens::CenterRow(row, cardSpacing);
}

// Taps the first card still alive and goes no further. It is the full tap, so without ready coins
// the card's other outcomes apply.
void WorldMapView::ClaimFreeCoin() {
    for (const Handle<WorldMapHotelItem>& card : hotelItems_) {
        if (WorldMapHotelItem* live = card.Get()) {
            live->OnButtonClick();
            return;
        }
    }
}

// Expects coinSize to be in the balance already. With no flight or target the flight time stays 0,
// and the sound and the count still play, the count lasting CoinSpreadSeconds.
void WorldMapView::PlayCoinAnimation(int coinSize, const GameObject& start) {
    if (!IsActive()) return;
    double flightTime = 0.0;
    CoinFlight* flight = coinFlight.Get();
    if (const GameObject* target = coinsCountTarget.Get(); flight != nullptr && target != nullptr) {
        flightTime = flight->flightTime;
        flight->Fly(start, *target, CoinAnimationObjects, CoinSpreadSeconds / CoinAnimationObjects);
    }
    After(CoinSoundDelay, RoutineClock::Real, [this] { PlayCoinSound(); });
    // Two counts at once would both write the label, so a new claim replaces the running one.
    StopRoutine(counting_);
    counting_ = StartRoutine(CountCoins(coinSize, CoinSpreadSeconds + flightTime));
}

// The balance is read once, at the start. With 500 coins after a claim of 200 it counts from 300:
// a third of the way gives 300 + 66 = 366, the fraction being cut off, and the end gives exactly
// 500.
Routine WorldMapView::CountCoins(int coinSize, double seconds) {
    const Currency* coins = DataAsset(*this, &DataManager::Coin);
    const int to = coins != nullptr ? coins->Value() : 0;
    const int from = to - coinSize;
    // The whole-number part of the way from the old balance to the new.
    auto count = [this, from, to](float t) {
        levelscreens::SetText(coinText.Get(),
                              std::to_string(from + static_cast<int>(static_cast<float>(to - from) * t)));
    };
    co_await Tween(seconds, RoutineClock::Real, count);
    counting_ = {};
}

void WorldMapView::SetCoinValue(int value) { levelscreens::SetText(coinText.Get(), std::to_string(value)); }

void WorldMapView::PlayCoinSound() {
    if (coinSFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(coinSFX);
}

}  // namespace bellhop
