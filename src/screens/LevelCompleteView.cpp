/*
 * Presents a won level: it adds up the coins from goal rows and constraint bonus, then counts them
 * into a balance that already contains them. ShowView runs SetReward first, since totalCoin_ and
 * difficulty_ decide the numbers that follow, and then starts Present, which plays the steps in
 * order and ends by showing Continue, with the double-coin offer beside it if it applies.
 * Accepting the offer leads through the advert to OnDoubleCoinReward, which pays before
 * DoubleCoins animates. OnMapButton leaves for the map.
 */
#include "screens/LevelCompleteView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/HotelDataConfig.h"
#include "content/LevelConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Floor.h"
#include "interfaces/Meta.h"
#include "interfaces/Presentation.h"
#include "interfaces/Screens.h"
#include "levelrun/ConstraintAdjuster.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CoinFlight.h"
#include "screens/LevelCompleteRewardItem.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

// The goal counters a win shows, in the order of the rows.
constexpr LevelType kRewardRows[] = {LevelType::Coin, LevelType::Like, LevelType::Smile, LevelType::Room,
                                     LevelType::RoomType};

// A missing coin asset reads as a balance of 0.
int Balance(const Component& asker) {
    const Currency* coins = DataAsset(asker, &DataManager::Coin);
    return coins != nullptr ? coins->Value() : 0;
}

}  // namespace

// These curves are defaults; both are declared as fields, so authored ones can replace them.
LevelCompleteView::LevelCompleteView()
    // A swell and a settle: the coin grows as the total doubles.
    : doubleCoinAnimationCurve{{0.0f, 1.0f}, {0.5f, 1.35f}, {1.0f, 1.0f}},
      // Fast in, a small overshoot, rest.
      girlMoveInCurve{{0.0f, 0.0f}, {0.7f, 1.06f}, {1.0f, 1.0f}} {}

void LevelCompleteView::DeclareFields(Fields<LevelCompleteView>& fields) {
    fields.Base<BaseView>()
        .Path("coin", &LevelCompleteView::coin)
        .Describe("the level's coins")
        .Path("coinObject", &LevelCompleteView::coinObject)
        .Path("coinTxt", &LevelCompleteView::coinTxt)
        .Describe("the balance")
        .Path("coinsCountTargetTransform", &LevelCompleteView::coinsCountTarget)
        .Path("rewardItemParent", &LevelCompleteView::rewardItemParent)
        .Value("rewardItem", &LevelCompleteView::rewardItem)
        .Describe("template of one reward row")
        .Value("rowSpacing", &LevelCompleteView::rowSpacing)
        .Path("panel", &LevelCompleteView::panel)
        .Value("panelBaseHeight", &LevelCompleteView::panelBaseHeight)
        .Describe("the panel's height without rows; each row adds rowSpacing")
        .Path("constraintAdjuster", &LevelCompleteView::constraintAdjuster)
        .Path("constraintSlots", &LevelCompleteView::constraintSlots)
        .Describe("replace the adjuster's constraint images when given")
        .Path("constraintCoinText", &LevelCompleteView::constraintCoinText)
        .Path("doubleCoinButton", &LevelCompleteView::doubleCoinButton)
        .Path("continueButton", &LevelCompleteView::continueButton)
        .Path("background", &LevelCompleteView::background)
        .Path("hardRewardTag", &LevelCompleteView::hardRewardTag)
        .Path("hardRewardAnimation", &LevelCompleteView::hardRewardAnimation)
        .Describe("the part that pops; left out: the tag")
        .Path("coinFlight", &LevelCompleteView::coinFlight)
        .Value("totalCoinAnimationObjects", &LevelCompleteView::totalCoinAnimationObjects)
        .Value("doubleCoinAnimationDuration", &LevelCompleteView::doubleCoinAnimationDuration)
        .Value("doubleCoinAnimationCurve", &LevelCompleteView::doubleCoinAnimationCurve)
        .Path("girlImage", &LevelCompleteView::girlImage)
        .Path("girlPose", &LevelCompleteView::girlPose)
        .Value("idleAnimation", &LevelCompleteView::idleAnimation)
        .Value("clappingAnimation", &LevelCompleteView::clappingAnimation)
        .Value("clapCount", &LevelCompleteView::clapCount)
        .Value("girlMoveInCurve", &LevelCompleteView::girlMoveInCurve)
        .Value("coinSFX", &LevelCompleteView::coinSFX);
}

void LevelCompleteView::Awake() {
    BaseView::Awake();
    Bind();
}

// Wires the buttons and records the authored positions once, before the presentation moves
// anything. It runs from Awake and ShowView, so either may come first.
void LevelCompleteView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<LevelCompleteView> self(this);
    levelscreens::OnClick(doubleCoinButton.Get(), [self] {
        if (LevelCompleteView* live = self.Get()) live->OnDoubleCoinButton();
    });
    levelscreens::OnClick(continueButton.Get(), [self] {
        if (LevelCompleteView* live = self.Get()) live->OnMapButton();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (LevelCompleteView* live = self.Get()) live->OnBackgroundClick();
    });
    // ShowContinue later moves the button to the middle, so its authored x has to be remembered
    // now.
    if (auto* rect = (continueButton ? continueButton->GetComponent<RectTransform>() : nullptr)) {
        continueHomeX_ = rect->anchoredPosition.x;
    }
    if (auto* adjuster = constraintAdjuster.Get()) {
        // An empty list leaves the adjuster's own images in place. Slots that resolve to nothing
        // are skipped.
        if (!constraintSlots.empty()) {
            adjuster->constraintImages.clear();
            for (const Handle<Image>& slot : constraintSlots) {
                if (slot) adjuster->constraintImages.push_back(slot);
            }
        }
        if (Text* text = constraintCoinText.Get()) {
            adjuster->coinCountText.Reset(text);
        }
    }
    // Read before SlideGirlIn shifts her; a position taken during the slide would become her
    // resting place.
    if (GameObject* girl = girlImage.Get()) {
        if (const RectTransform* rect = girl->GetComponent<RectTransform>()) girlHome_ = rect->anchoredPosition;
    }
}

// What the win added to the balance: 120 level coins count as 240 on a Hard level and 120
// otherwise. Subtracting it gives the balance to count up from.
int LevelCompleteView::PaidCoins() const { return difficulty_ == LevelDifficulty::Hard ? 2 * totalCoin_ : totalCoin_; }

void LevelCompleteView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    totalCoin_ = 0;
    // Has to precede the balance text, because PaidCoins depends on the total and difficulty set
    // here. With 500 in the balance and 120 level coins, the screen starts at 380, or at 260 on a
    // Hard level.
    SetReward();
    SetPose(idleAnimation);
    // The coins are in the balance already; the screen counts them in.
    levelscreens::SetText(coinTxt.Get(), std::to_string(Balance(*this) - PaidCoins()));
    // Both buttons stay hidden until Present has finished counting.
    levelscreens::SetActive(doubleCoinButton.Get(), false);
    levelscreens::SetActive(continueButton.Get(), false);
    // Makes the offer claimable again for this win; OnDoubleCoinReward takes it away.
    canClaimDoubleCoin_ = true;
    // A presentation left from an earlier show would write to the same texts and buttons.
    StopRoutine(presentation_);
    presentation_ = StartRoutine(Present());
}

void LevelCompleteView::ClearRows() {
    for (const Handle<LevelCompleteRewardItem>& row : rewardItems_) {
        if (LevelCompleteRewardItem* live = row.Get()) live->Owner()->Destroy();
    }
    rewardItems_.clear();
}

void LevelCompleteView::SetReward() {
    ClearRows();
    totalCoin_ = 0;
    const LevelManager* level = Require<LevelManager>();
    const LevelConfig* config = levelscreens::CurrentLevel(*this);
    GameObject* parent = rewardItemParent.Get();
    CoinFlight* flight = coinFlight.Get();
    GameObject* levelCoins = coinObject.Get();
    // Counts the rows actually placed, so skipped goals leave no gap. It also sets the panel's
    // height, with room for at least one row.
    int rowIndex = 0;
    // Only y changes; x stays as the template has it. With a spacing of 60 the rows sit at 0, -60
    // and -120.
    auto place = [this, &rowIndex](GameObject* row) {
        if (RectTransform* rect = row->GetComponent<RectTransform>()) rect->anchoredPosition.y = -rowSpacing * rowIndex;
        ++rowIndex;
    };
    if (level != nullptr && parent != nullptr) {
        for (LevelType type : kRewardRows) {
            const int count = level->GetConstraintValue(type);
            if (count <= 0) continue;
            const int reward = level->GetConstraintReward(type);
            // Added before the row is created, so a template that fails to load costs the player a
            // picture but no coins in the total.
            totalCoin_ += reward;
            GameObject* object = GetWorld().Instantiate(rewardItem, parent);
            LevelCompleteRewardItem* row =
                object != nullptr ? object->GetComponent<LevelCompleteRewardItem>() : nullptr;
            if (row == nullptr) {
                Log::Warning("LevelCompleteView: no reward row from ", rewardItem);
                // An object without the row component is of no use here and must not stay under
                // the parent.
                if (object != nullptr) object->Destroy();
                continue;
            }
            row->SetDetail(levelscreens::GoalPicture(*this, type), count, level->GetConstraintRate(type), reward);
            row->SetFlight(flight, levelCoins);
            place(object);
            rewardItems_.emplace_back(row);
        }
    }
    if (ConstraintAdjuster* adjuster = constraintAdjuster.Get()) {
        // The adjuster works out its own bonus. Zero hides it; anything else places it as the last
        // row, below the goals, and joins the total.
        const int bonus = config != nullptr ? adjuster->SetDetail(*config) : 0;
        if (bonus == 0) {
            adjuster->Owner()->SetActive(false);
        } else {
            place(adjuster->Owner());
        }
        totalCoin_ += bonus;
    }
    // The panel is as tall as its rows: no empty half under a short list.
    if (RectTransform* box = panel.Get()) box->sizeDelta.y = panelBaseHeight + rowSpacing * std::max(1, rowIndex);
    // Without a level config the win counts as Easy, so nothing is doubled.
    difficulty_ = config != nullptr ? config->levelDifficulty : LevelDifficulty::Easy;
    // The tag appears only when Present reaches the Hard doubling, and the level's coin text stays
    // blank until its count starts.
    levelscreens::SetActive(hardRewardTag.Get(), false);
    levelscreens::SetText(coin.Get(), "");
    // Cloud saving is optional, and nothing is sent unless the current hotel's data can be found.
    if (ICloudSave* cloud = Optional<ICloudSave>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
        if (hotel != nullptr) cloud->SetCurrencyAndHotelData(flow->HotelName(), hotel->GetJsonData());
    }
}

// Runs the whole show as one routine; each awaited step finishes before the next begins, while
// routines started without waiting run alongside.
Routine LevelCompleteView::Present() {
    co_await SlideGirlIn();
    // Clap goes on into the breathing loop, so the one from an earlier show is stopped before
    // another starts on the same picture.
    StopRoutine(idle_);
    idle_ = StartRoutine(Clap());
    // Each row sends its coins into the total, then the total goes to the balance.
    for (const Handle<LevelCompleteRewardItem>& row : rewardItems_) {
        if (LevelCompleteRewardItem* live = row.Get()) live->PlayAnimation();
    }
    if (auto* adjuster = constraintAdjuster.Get()) {
        adjuster->PlayAnimation();
        CoinFlight* flight = coinFlight.Get();
        GameObject* total = coinObject.Get();
        // SetReward switches the adjuster off when there is no bonus, so coins leave it only if it
        // earned some.
        if (adjuster->Owner()->ActiveSelf() && adjuster->coinCountText && flight != nullptr && total != nullptr) {
            flight->Fly(*adjuster->coinCountText->Owner(), *total, LevelCompleteRewardItem::FlightCoins, 0.07);
        }
    }
    // The rows' coins land before the total starts to move.
    co_await RealSeconds(0.35);
    // Taken from the real balance again. For 500 coins and a Hard total of 120, this is 260; the
    // first count reaches 380 and the doubling below reaches 500.
    int balanceFrom = Balance(*this) - PaidCoins();
    co_await CoinSequence(0, totalCoin_, balanceFrom);
    if (difficulty_ == LevelDifficulty::Hard) {
        balanceFrom += totalCoin_;
        co_await RealSeconds(StepPause);
        GameObject* tag = hardRewardTag.Get();
        levelscreens::SetActive(tag, true);
        // The tag itself pops when no separate part is given.
        GameObject* pop = hardRewardAnimation ? hardRewardAnimation.Get() : tag;
        if (pop != nullptr) StartRoutine(levelscreens::Pop(Handle<GameObject>(pop), 1.3f, 0.4));
        co_await CoinSequence(totalCoin_, 2 * totalCoin_, balanceFrom);
    }
    co_await RealSeconds(StepPause);
    const IAdsManager* ads = Optional<IAdsManager>();
    // A Hard win has been doubled already, so it gets no offer. Otherwise there must be coins to
    // double, an unclaimed offer, an advert ready to play and DataManager's consent.
    const bool offerDouble = difficulty_ != LevelDifficulty::Hard && canClaimDoubleCoin_ && totalCoin_ > 0 &&
                             ads != nullptr && ads->IsRewardVideoAvailable() && DataManager::IsDoubleCoinAvailable();
    if (GameObject* button = doubleCoinButton.Get(); button != nullptr && offerDouble) {
        button->SetActive(true);
        StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.1f, 0.3));
    }
    ShowContinue(offerDouble);
    // Cleared at the end so that the next show does not try to stop a finished routine.
    presentation_ = {};
}

Routine LevelCompleteView::SlideGirlIn() {
    GameObject* girl = girlImage.Get();
    RectTransform* rect = girl != nullptr ? girl->GetComponent<RectTransform>() : nullptr;
    // With no picture to move, this ends at once and the presentation carries on.
    if (rect == nullptr) co_return;
    auto slide = [this, rect](float t) {
        // Only the lower side is limited, so the overshoot survives: a curve value of 0.5 leaves
        // her half the slide distance left of home, and 1.06 carries her 6 percent past it.
        const float travelled = std::max(0.0f, girlMoveInCurve.Evaluate(t));
        rect->anchoredPosition = {girlHome_.x - GirlSlideDistance * (1.0f - travelled), girlHome_.y};
    };
    co_await Tween(GirlSlideSeconds, RoutineClock::Real, slide);
    // An authored curve need not end at 1, so the resting place is set exactly.
    rect->anchoredPosition = girlHome_;
}

// A clap is two poses of 0.13 seconds each. With a clapCount of 0 she goes straight to breathing.
Routine LevelCompleteView::Clap() {
    for (int i = 0; i < clapCount; ++i) {
        SetPose(clappingAnimation);
        co_await RealSeconds(0.13);
        SetPose(idleAnimation);
        co_await RealSeconds(0.13);
    }
    SetPose(idleAnimation);
    // Back to idle: she breathes.
    co_await levelscreens::Pulse(girlImage, 1.015f, 1.8);
}

void LevelCompleteView::SetPose(const std::string& picture) {
    // An empty picture name keeps the current pose.
    if (picture.empty()) return;
    if (Image* pose = girlPose.Get()) pose->image = picture;
}

void LevelCompleteView::PlayCoinSound() {
    if (coinSFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(coinSFX);
}

// Counts the level's coins and the balance at the same time while coins fly between them. The two
// move by the same amount: going from 120 to 240 with a balance of 380 ends at 500.
Routine LevelCompleteView::CoinSequence(int from, int to, int balanceFrom) {
    Handle<Text> levelCoins(coin.Get());
    Handle<Text> balance(coinTxt.Get());
    // Not awaited, so it runs beside the balance count below, which decides when this routine
    // ends.
    StartRoutine(levelscreens::CountUp(levelCoins, from, to, CountSeconds));
    CoinFlight* flight = coinFlight.Get();
    GameObject* source = coinObject.Get();
    GameObject* target = coinsCountTarget.Get();
    double flightTime = 0.0;
    // No coins fly when the count does not rise, and flightTime then stays 0.
    if (flight != nullptr && source != nullptr && target != nullptr && to > from) {
        flightTime = flight->flightTime;
        // At least one coin, which also keeps the division of CountSeconds below from dividing by
        // zero.
        const int coins = std::max(1, totalCoinAnimationObjects);
        flight->Fly(*source, *target, coins, CountSeconds / coins);
    }
    After(CoinSoundDelay, RoutineClock::Real, [this] { PlayCoinSound(); });
    // Runs longer than the level's count by the flight time, so the balance is still rising while
    // the last coins are in the air.
    co_await levelscreens::CountUp(balance, balanceFrom, balanceFrom + (to - from), CountSeconds + flightTime);
}

void LevelCompleteView::OnDoubleCoinButton() {
    // Only while it is offered: never on a Hard level, once per win.
    const GameObject* button = doubleCoinButton.Get();
    if (!canClaimDoubleCoin_ || HideCalled() || button == nullptr || !button->ActiveSelf()) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_DoubleCoinsClicked();
    IAdsManager* ads = Optional<IAdsManager>();
    if (ads == nullptr) return;
    // The advert may answer after the view is gone, so the callback holds a handle. An unrewarded
    // answer changes nothing, and the offer stays open for another try.
    Handle<LevelCompleteView> self(this);
    ads->ShowRewardAd(
        [self](bool rewarded) {
            LevelCompleteView* live = self.Get();
            if (rewarded && live != nullptr) live->OnDoubleCoinReward();
        },
        AdLocation);
}

void LevelCompleteView::OnDoubleCoinReward() {
    // An advert that answers twice pays once.
    if (!canClaimDoubleCoin_) return;
    // Dropped before the coins are added, so a second answer already finds the offer claimed.
    canClaimDoubleCoin_ = false;
    {
        PlayerPrefsHelper::Batch batch;  // the coins and the count that limits the offer
        DataManager::UpdateDoubleCoinDate();
        // The win itself has paid totalCoin_ once, so adding it again doubles it: 120 becomes 240
        // altogether.
        if (Currency* coins = DataAsset(*this, &DataManager::Coin)) coins->Add(totalCoin_);
    }
    levelscreens::SetActive(doubleCoinButton.Get(), false);
    levelscreens::SetActive(continueButton.Get(), false);
    // The coins are paid by now; an inactive view only misses the animation.
    if (IsActive()) StartRoutine(DoubleCoins());
}

Routine LevelCompleteView::DoubleCoins() {
    Handle<Text> levelCoins(coin.Get());
    Handle<Text> balance(coinTxt.Get());
    GameObject* coinPicture = coinObject.Get();
    GameObject* target = coinsCountTarget.Get();
    // The reward is in the balance already, so it is subtracted for display: 620 with a total of
    // 120 counts from 500 back up to 620.
    const int balanceFrom = Balance(*this) - totalCoin_;
    double flightTime = 0.0;
    if (CoinFlight* flight = coinFlight.Get(); flight != nullptr && coinPicture != nullptr && target != nullptr) {
        flightTime = flight->flightTime;
        const int coins = std::max(1, totalCoinAnimationObjects);
        flight->Fly(*coinPicture, *target, coins, CountSeconds / coins);
    }
    PlayCoinSound();
    // Started without waiting, so Continue depends on the tween below and not on the balance
    // count.
    StartRoutine(levelscreens::CountUp(balance, balanceFrom, balanceFrom + totalCoin_, CountSeconds + flightTime));
    // One t drives both the number, from totalCoin_ to twice that, and the coin's size, so the
    // swell stays in step with the count.
    auto count = [this, levelCoins, coinPicture](float t) {
        if (Text* label = levelCoins.Get())
            label->text = std::to_string(levelscreens::CountAt(totalCoin_, 2 * totalCoin_, t));
        if (coinPicture != nullptr) {
            const float scale = doubleCoinAnimationCurve.Evaluate(t);
            coinPicture->transform.localScale = {scale, scale};
        }
    };
    // The lower bound gives the tween a positive length even if the authored duration is 0 or
    // less.
    co_await Tween(std::max(0.01f, doubleCoinAnimationDuration), RoutineClock::Real, count);
    if (Text* label = levelCoins.Get()) label->text = std::to_string(2 * totalCoin_);
    // Undoes whatever scale the curve ended on.
    if (coinPicture != nullptr) coinPicture->transform.localScale = {1.0f, 1.0f};
    // The offer has been used, so Continue comes back alone in the middle.
    ShowContinue(false);
}

// The x is written on every call, since an earlier show may have left the button in the other
// place.
void LevelCompleteView::ShowContinue(bool besideDoubleCoin) {
    GameObject* button = continueButton.Get();
    if (button == nullptr) return;
    // Alone, it takes the middle.
    if (RectTransform* rect = button->GetComponent<RectTransform>()) {
        rect->anchoredPosition.x = besideDoubleCoin ? continueHomeX_ : 0.0f;
    }
    button->SetActive(true);
    StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.1f, 0.3));
}

void LevelCompleteView::OnBackgroundClick() {
    GameObject* button = continueButton.Get();
    // A tap on the background works as Continue only once that button is up, so it cannot cut the
    // counting short.
    if (button != nullptr && button->ActiveSelf()) OnMapButton();
}

void LevelCompleteView::OnMapButton() {
    // A second press during the close would otherwise start the trip to the map again.
    if (HideCalled()) return;
    HideView();
    // The world, not this view: the loading screen outlives the scene's views.
    auto toMap = [&services = Services()] {
        if (IGameScreens* screens = services.Require<IGameScreens>("LevelCompleteView (to the map)"))
            screens->HideGamePlay();
        if (GameplayManager* flow = services.Require<GameplayManager>("LevelCompleteView (to the map)"))
            flow->ShowMap(true);
        if (ICustomerManager* customers = services.Require<ICustomerManager>("LevelCompleteView (to the map)")) {
            customers->RemoveAllCustomer();
        }
    };
    if (IGameScreens* screens = Require<IGameScreens>()) {
        // The loading screen receives the switch to the map as a callback. Without a screens
        // service the same steps run directly, so the player still gets to the map.
        screens->ShowLoading(toMap);
    } else {
        toMap();
    }
}

}  // namespace bellhop
