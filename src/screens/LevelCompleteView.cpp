#include "screens/LevelCompleteView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/HotelDataConfig.h"
#include "content/LevelConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "floor/Interfaces.h"
#include "levelrun/ConstraintAdjuster.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "meta/Interfaces.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Interfaces.h"
#include "screens/CoinFlight.h"
#include "screens/Interfaces.h"
#include "screens/LevelCompleteRewardItem.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {
namespace {

// The goal counters a win shows, in the order of the rows.
constexpr LevelType kRewardRows[] = {LevelType::Coin, LevelType::Like, LevelType::Smile, LevelType::Room,
                                     LevelType::RoomType};

double RealDelta() {
    const World* world = World::Current();
    return world != nullptr ? world->Time().unscaledDeltaTime : 0.0;
}

int Balance(const Component& asker) {
    const Currency* coins = DataAsset(asker, &DataManager::Coin);
    return coins != nullptr ? coins->Value() : 0;
}

}  // namespace

LevelCompleteView::LevelCompleteView()
    // A swell and a settle: the coin grows as the total doubles.
    : doubleCoinAnimationCurve{{0.0f, 1.0f}, {0.5f, 1.35f}, {1.0f, 1.0f}},
      // Fast in, a small overshoot, rest.
      girlMoveInCurve{{0.0f, 0.0f}, {0.7f, 1.06f}, {1.0f, 1.0f}} {}

void LevelCompleteView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "coin", coinPath, *this);
    screenfields::ReadPath(json, "coinObject", coinObjectPath, *this);
    screenfields::ReadPath(json, "coinTxt", coinTxtPath, *this);
    screenfields::ReadPath(json, "coinsCountTargetTransform", coinsCountTargetPath, *this);
    screenfields::ReadPath(json, "rewardItemParent", rewardItemParentPath, *this);
    fields::Read(json, "rewardItem", rewardItem, *this);
    fields::Read(json, "rowSpacing", rowSpacing, *this);
    screenfields::ReadPath(json, "constraintAdjuster", constraintAdjusterPath, *this);
    screenfields::ReadPaths(json, "constraintSlots", constraintSlots, *this);
    screenfields::ReadPath(json, "constraintCoinText", constraintCoinTextPath, *this);
    screenfields::ReadPath(json, "doubleCoinButton", doubleCoinButtonPath, *this);
    screenfields::ReadPath(json, "continueButton", continueButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
    screenfields::ReadPath(json, "hardRewardTag", hardRewardTagPath, *this);
    screenfields::ReadPath(json, "hardRewardAnimation", hardRewardAnimationPath, *this);
    screenfields::ReadPath(json, "coinFlight", coinFlightPath, *this);
    fields::Read(json, "totalCoinAnimationObjects", totalCoinAnimationObjects, *this);
    fields::Read(json, "doubleCoinAnimationDuration", doubleCoinAnimationDuration, *this);
    AnimationCurve::Read(json, "doubleCoinAnimationCurve", doubleCoinAnimationCurve, *this);
    screenfields::ReadPath(json, "girlImage", girlImagePath, *this);
    screenfields::ReadPath(json, "girlPose", girlPosePath, *this);
    fields::Read(json, "idleAnimation", idleAnimation, *this);
    fields::Read(json, "clappingAnimation", clappingAnimation, *this);
    fields::Read(json, "clapCount", clapCount, *this);
    AnimationCurve::Read(json, "girlMoveInCurve", girlMoveInCurve, *this);
    fields::Read(json, "coinSFX", coinSFX, *this);
}

void LevelCompleteView::Awake() {
    BaseView::Awake();
    Bind();
}

void LevelCompleteView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<LevelCompleteView> self(this);
    screenfields::BindButton(*this, doubleCoinButtonPath, [self] {
        if (LevelCompleteView* live = self.Get()) live->OnDoubleCoinButton();
    });
    screenfields::BindButton(*this, continueButtonPath, [self] {
        if (LevelCompleteView* live = self.Get()) live->OnMapButton();
    });
    screenfields::BindButton(*this, backgroundPath, [self] {
        if (LevelCompleteView* live = self.Get()) live->OnBackgroundClick();
    });
    if (auto* rect = screenfields::ResolveComponent<RectTransform>(*this, continueButtonPath)) {
        continueHomeX_ = rect->anchoredPosition.x;
    }
    if (auto* adjuster = screenfields::ResolveComponent<ConstraintAdjuster>(*this, constraintAdjusterPath)) {
        if (!constraintSlots.empty()) {
            adjuster->constraintImages.clear();
            for (const std::string& path : constraintSlots) {
                if (Image* slot = screenfields::ResolveComponent<Image>(*this, path))
                    adjuster->constraintImages.emplace_back(slot);
            }
        }
        if (Text* text = screenfields::ResolveComponent<Text>(*this, constraintCoinTextPath)) {
            adjuster->coinCountText.Reset(text);
        }
    }
    girl_.Reset(screenfields::Resolve(*this, girlImagePath));
    if (GameObject* girl = girl_.Get()) {
        if (const RectTransform* rect = girl->GetComponent<RectTransform>()) girlHome_ = rect->anchoredPosition;
    }
}

int LevelCompleteView::PaidCoins() const { return difficulty_ == LevelDifficulty::Hard ? 2 * totalCoin_ : totalCoin_; }

void LevelCompleteView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    totalCoin_ = 0;
    SetReward();
    SetPose(idleAnimation);
    // The coins are in the balance already; the screen counts them in.
    screenfields::SetText(*this, coinTxtPath, std::to_string(Balance(*this) - PaidCoins()));
    levelscreens::SetActive(screenfields::Resolve(*this, doubleCoinButtonPath), false);
    levelscreens::SetActive(screenfields::Resolve(*this, continueButtonPath), false);
    canClaimDoubleCoin_ = true;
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
    GameObject* parent = screenfields::Resolve(*this, rewardItemParentPath);
    CoinFlight* flight = screenfields::ResolveComponent<CoinFlight>(*this, coinFlightPath);
    GameObject* levelCoins = screenfields::Resolve(*this, coinObjectPath);
    int rowIndex = 0;
    auto place = [this, &rowIndex](GameObject* row) {
        if (RectTransform* rect = row->GetComponent<RectTransform>()) rect->anchoredPosition.y = -rowSpacing * rowIndex;
        ++rowIndex;
    };
    if (level != nullptr && parent != nullptr) {
        for (LevelType type : kRewardRows) {
            const int count = level->GetConstraintValue(type);
            if (count <= 0) continue;
            const int reward = level->GetConstraintReward(type);
            totalCoin_ += reward;
            GameObject* object = GetWorld().Instantiate(rewardItem, parent);
            LevelCompleteRewardItem* row =
                object != nullptr ? object->GetComponent<LevelCompleteRewardItem>() : nullptr;
            if (row == nullptr) {
                Log::Warning("LevelCompleteView: no reward row from ", rewardItem);
                if (object != nullptr) object->Destroy();
                continue;
            }
            row->SetDetail(levelscreens::GoalPicture(*this, type), count, reward);
            row->SetFlight(flight, levelCoins);
            place(object);
            rewardItems_.emplace_back(row);
        }
    }
    if (ConstraintAdjuster* adjuster =
            screenfields::ResolveComponent<ConstraintAdjuster>(*this, constraintAdjusterPath)) {
        const int bonus = config != nullptr ? adjuster->SetDetail(*config) : 0;
        if (bonus == 0) {
            adjuster->Owner()->SetActive(false);
        } else {
            place(adjuster->Owner());
        }
        totalCoin_ += bonus;
    }
    difficulty_ = config != nullptr ? config->levelDifficulty : LevelDifficulty::Easy;
    levelscreens::SetActive(screenfields::Resolve(*this, hardRewardTagPath), false);
    screenfields::SetText(*this, coinPath, "");
    if (ICloudSave* cloud = Optional<ICloudSave>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
        if (hotel != nullptr) cloud->SetCurrencyAndHotelData(flow->HotelName(), hotel->GetJsonData());
    }
}

Routine LevelCompleteView::Present() {
    co_await SlideGirlIn();
    StopRoutine(idle_);
    idle_ = StartRoutine(Clap());
    // Each row sends its coins into the total, then the total goes to the balance.
    for (const Handle<LevelCompleteRewardItem>& row : rewardItems_) {
        if (LevelCompleteRewardItem* live = row.Get()) live->PlayAnimation();
    }
    if (auto* adjuster = screenfields::ResolveComponent<ConstraintAdjuster>(*this, constraintAdjusterPath)) {
        adjuster->PlayAnimation();
        CoinFlight* flight = screenfields::ResolveComponent<CoinFlight>(*this, coinFlightPath);
        GameObject* total = screenfields::Resolve(*this, coinObjectPath);
        if (adjuster->Owner()->ActiveSelf() && adjuster->coinCountText && flight != nullptr && total != nullptr) {
            flight->Fly(*adjuster->coinCountText->Owner(), *total, LevelCompleteRewardItem::FlightCoins, 0.07);
        }
    }
    // The rows' coins land before the total starts to move.
    co_await RealSeconds(0.35);
    int balanceFrom = Balance(*this) - PaidCoins();
    co_await CoinSequence(0, totalCoin_, balanceFrom);
    if (difficulty_ == LevelDifficulty::Hard) {
        balanceFrom += totalCoin_;
        co_await RealSeconds(StepPause);
        GameObject* tag = screenfields::Resolve(*this, hardRewardTagPath);
        levelscreens::SetActive(tag, true);
        GameObject* pop = hardRewardAnimationPath.empty() ? tag : screenfields::Resolve(*this, hardRewardAnimationPath);
        if (pop != nullptr) StartRoutine(levelscreens::Pop(Handle<GameObject>(pop), 1.3f, 0.4));
        co_await CoinSequence(totalCoin_, 2 * totalCoin_, balanceFrom);
    }
    co_await RealSeconds(StepPause);
    const IAdsManager* ads = Optional<IAdsManager>();
    const bool offerDouble = difficulty_ != LevelDifficulty::Hard && canClaimDoubleCoin_ && totalCoin_ > 0 &&
                             ads != nullptr && ads->IsRewardVideoAvailable() && DataManager::IsDoubleCoinAvailable();
    if (GameObject* button = screenfields::Resolve(*this, doubleCoinButtonPath); button != nullptr && offerDouble) {
        button->SetActive(true);
        StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.1f, 0.3));
    }
    ShowContinue(offerDouble);
    presentation_ = {};
}

Routine LevelCompleteView::SlideGirlIn() {
    GameObject* girl = girl_.Get();
    RectTransform* rect = girl != nullptr ? girl->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) co_return;
    double elapsed = 0.0;
    while (true) {
        const float t = static_cast<float>(std::min(1.0, elapsed / GirlSlideSeconds));
        const float travelled = std::max(0.0f, girlMoveInCurve.Evaluate(t));
        rect->anchoredPosition = {girlHome_.x - GirlSlideDistance * (1.0f - travelled), girlHome_.y};
        if (t >= 1.0f) break;
        co_await NextFrame();
        elapsed += RealDelta();
    }
    rect->anchoredPosition = girlHome_;
}

Routine LevelCompleteView::Clap() {
    for (int i = 0; i < clapCount; ++i) {
        SetPose(clappingAnimation);
        co_await RealSeconds(0.13);
        SetPose(idleAnimation);
        co_await RealSeconds(0.13);
    }
    SetPose(idleAnimation);
    // Back to idle: she breathes.
    co_await levelscreens::Pulse(girl_, 1.015f, 1.8);
}

void LevelCompleteView::SetPose(const std::string& picture) {
    if (picture.empty()) return;
    if (Image* pose = screenfields::ResolveComponent<Image>(*this, girlPosePath)) pose->image = picture;
}

void LevelCompleteView::PlayCoinSound() {
    if (coinSFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(coinSFX);
}

Routine LevelCompleteView::CoinSequence(int from, int to, int balanceFrom) {
    Handle<Text> levelCoins(screenfields::ResolveComponent<Text>(*this, coinPath));
    Handle<Text> balance(screenfields::ResolveComponent<Text>(*this, coinTxtPath));
    StartRoutine(levelscreens::CountUp(levelCoins, from, to, CountSeconds));
    CoinFlight* flight = screenfields::ResolveComponent<CoinFlight>(*this, coinFlightPath);
    GameObject* source = screenfields::Resolve(*this, coinObjectPath);
    GameObject* target = screenfields::Resolve(*this, coinsCountTargetPath);
    double flightTime = 0.0;
    if (flight != nullptr && source != nullptr && target != nullptr && to > from) {
        flightTime = flight->flightTime;
        const int coins = std::max(1, totalCoinAnimationObjects);
        flight->Fly(*source, *target, coins, CountSeconds / coins);
    }
    Handle<LevelCompleteView> self(this);
    StartRoutine([](Handle<LevelCompleteView> view) -> Routine {
        co_await RealSeconds(CoinSoundDelay);
        if (LevelCompleteView* live = view.Get()) live->PlayCoinSound();
    }(self));
    co_await levelscreens::CountUp(balance, balanceFrom, balanceFrom + (to - from), CountSeconds + flightTime);
}

void LevelCompleteView::OnDoubleCoinButton() {
    // Only while it is offered: never on a Hard level, once per win.
    const GameObject* button = screenfields::Resolve(*this, doubleCoinButtonPath);
    if (!canClaimDoubleCoin_ || HideCalled() || button == nullptr || !button->ActiveSelf()) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_DoubleCoinsClicked();
    IAdsManager* ads = Optional<IAdsManager>();
    if (ads == nullptr) return;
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
    canClaimDoubleCoin_ = false;
    DataManager::UpdateDoubleCoinDate();
    if (Currency* coins = DataAsset(*this, &DataManager::Coin)) coins->Add(totalCoin_);
    levelscreens::SetActive(screenfields::Resolve(*this, doubleCoinButtonPath), false);
    levelscreens::SetActive(screenfields::Resolve(*this, continueButtonPath), false);
    if (IsActive()) StartRoutine(DoubleCoins());
}

Routine LevelCompleteView::DoubleCoins() {
    Handle<Text> levelCoins(screenfields::ResolveComponent<Text>(*this, coinPath));
    Handle<Text> balance(screenfields::ResolveComponent<Text>(*this, coinTxtPath));
    GameObject* coinPicture = screenfields::Resolve(*this, coinObjectPath);
    GameObject* target = screenfields::Resolve(*this, coinsCountTargetPath);
    const int balanceFrom = Balance(*this) - totalCoin_;
    double flightTime = 0.0;
    if (CoinFlight* flight = screenfields::ResolveComponent<CoinFlight>(*this, coinFlightPath);
        flight != nullptr && coinPicture != nullptr && target != nullptr) {
        flightTime = flight->flightTime;
        const int coins = std::max(1, totalCoinAnimationObjects);
        flight->Fly(*coinPicture, *target, coins, CountSeconds / coins);
    }
    PlayCoinSound();
    StartRoutine(levelscreens::CountUp(balance, balanceFrom, balanceFrom + totalCoin_, CountSeconds + flightTime));
    const double duration = std::max(0.01f, doubleCoinAnimationDuration);
    double elapsed = 0.0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += RealDelta();
        const float t = static_cast<float>(std::min(1.0, elapsed / duration));
        if (Text* label = levelCoins.Get())
            label->text = std::to_string(levelscreens::CountAt(totalCoin_, 2 * totalCoin_, t));
        if (coinPicture != nullptr) {
            const float scale = doubleCoinAnimationCurve.Evaluate(t);
            coinPicture->transform.localScale = {scale, scale};
        }
    }
    if (Text* label = levelCoins.Get()) label->text = std::to_string(2 * totalCoin_);
    if (coinPicture != nullptr) coinPicture->transform.localScale = {1.0f, 1.0f};
    ShowContinue(false);
}

void LevelCompleteView::ShowContinue(bool besideDoubleCoin) {
    GameObject* button = screenfields::Resolve(*this, continueButtonPath);
    if (button == nullptr) return;
    // Alone, it takes the middle.
    if (RectTransform* rect = button->GetComponent<RectTransform>()) {
        rect->anchoredPosition.x = besideDoubleCoin ? continueHomeX_ : 0.0f;
    }
    button->SetActive(true);
    StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.1f, 0.3));
}

void LevelCompleteView::OnBackgroundClick() {
    GameObject* button = screenfields::Resolve(*this, continueButtonPath);
    if (button != nullptr && button->ActiveSelf()) OnMapButton();
}

void LevelCompleteView::OnMapButton() {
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
        screens->ShowLoading(toMap);
    } else {
        toMap();
    }
}

}  // namespace bellhop
