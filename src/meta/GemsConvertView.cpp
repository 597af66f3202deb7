/*
 * Offers to cover a coin price with the coins at hand plus gems, and carries out that payment.
 * Show works out the split from the current balances, keeps it in coin and gems and displays it;
 * OnOkButton later checks those kept amounts against the balances again, then opens the shop or
 * takes the payment and reports it to the caller's callback.
 */
#include "meta/GemsConvertView.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/Extension.h"
#include "core/Icons.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

// An icon drawn larger than the numbers beside it.
std::string BigIcon(std::string_view icon) { return "<size=60>" + std::string(icon) + "</size>"; }

}  // namespace

// A zero part is still written out, so no coins and 8 gems read as 0 + 8 beside their icons.
std::string GemsConvertView::PaymentText(int coin, int gems) {
    return BigIcon(Icons::Coin) + std::to_string(coin) + " + " + BigIcon(Icons::Gems) + std::to_string(gems);
}

std::string GemsConvertView::NeedText(int need) { return BigIcon(Icons::Coin) + std::to_string(need); }

void GemsConvertView::DeclareFields(Fields<GemsConvertView>& fields) {
    fields.Base<BaseView>()
        .Path("needCurrencyText", &GemsConvertView::needCurrencyText)
        .Describe("how many coins the player is short")
        .Path("needObject", &GemsConvertView::needObject)
        .Describe("the shortfall's row, hidden when nothing is short")
        .Path("currencyText", &GemsConvertView::currencyText)
        .Describe("the coins and gems OK pays")
        .Path("okButton", &GemsConvertView::okButton)
        .Path("closeButton", &GemsConvertView::closeButton)
        .Path("background", &GemsConvertView::background);
}

void GemsConvertView::Init() {
    BaseView::Init();
    if (!registration_.Active()) registration_ = Services().Scoped<IGemsConvertScreen>(*this);
}

void GemsConvertView::Awake() {
    BaseView::Awake();
    Bind();
}

// Reached from both Awake and Show, whichever comes first; bound_ keeps the buttons from getting a
// second set of handlers.
void GemsConvertView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<GemsConvertView> self(this);
    levelscreens::OnClick(okButton.Get(), [self] {
        if (GemsConvertView* live = self.Get()) live->OnOkButton();
    });
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (GemsConvertView* live = self.Get()) live->HideView();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (GemsConvertView* live = self.Get()) live->OnBackgroundClick();
    });
}

void GemsConvertView::Show(int coinPrice, int gemsPrice, std::function<void(int coin, int gems)> onOk) {
    Bind();
    // The request is dropped whole here: coin, gems and the earlier callback stay as they were.
    if (ShowCalled()) return;
    const DataManager* data = Require<DataManager>();
    const Currency* coins = data != nullptr ? data->Coin() : nullptr;
    const Currency* gemBalance = data != nullptr ? data->Gems() : nullptr;
    // A negative balance counts as zero; otherwise the minimum below would make the coin payment
    // negative.
    const int coinsHeld = coins != nullptr ? std::max(coins->Value(), 0) : 0;
    const int gemsHeld = gemBalance != nullptr ? gemBalance->Value() : 0;
    const float rate = data != nullptr ? data->CoinValueForGems() : DataManager::DefaultCoinValueForGems;

    // Every coin held goes in when they fall short; the rest is paid in gems.
    coin = std::min(coinPrice, coinsHeld);
    gems = Extension::GetTopUpGems(coinPrice, gemsPrice, coinsHeld, rate);
    // The gems still missing after the conversion count in coins too.
    int need = coinPrice - coinsHeld;
    // With a price of 1000 and 600 coins held, need starts at 400. If gems came to 8 with 5 held
    // at a rate of 50, the 3 missing gems add 150, making 550. The rate is cut to a whole number
    // first, so 12.5 counts as 12.
    if (const int gemNeed = gems - gemsHeld; gemNeed > 0) need += gemNeed * static_cast<int>(rate);
    // A shortfall from an earlier opening must not stay on screen.
    levelscreens::SetActive(needObject, need > 0);
    if (need > 0) levelscreens::SetText(needCurrencyText.Get(), NeedText(need));
    levelscreens::SetText(currencyText.Get(), PaymentText(coin, gems));
    onOkButton_ = std::move(onOk);
    levelscreens::BringToFront(*this);
    ShowView();
}

void GemsConvertView::OnOkButton() {
    if (HideCalled()) return;
    // The popup closes whatever follows: payment, shop or missing currencies.
    HideView();
    DataManager* data = Require<DataManager>();
    Currency* coins = data != nullptr ? data->Coin() : nullptr;
    Currency* gemBalance = data != nullptr ? data->Gems() : nullptr;
    if (coins == nullptr || gemBalance == nullptr) return;
    // The balances may have changed since Show. Both are compared before either is touched, so a
    // payment is not left half taken.
    if (gemBalance->Value() < gems || coins->Value() < coin) {
        levelscreens::OpenShop(*this, ShopReason);
        return;
    }
    // Taken out of the member before it runs, so a callback that opens this popup again can store
    // a new one without replacing the function being executed.
    std::function<void(int, int)> onOk = std::move(onOkButton_);
    onOkButton_ = nullptr;
    {
        // The payment and what it buys are saved together.
        PlayerPrefsHelper::Batch batch;
        // Zero amounts are skipped. A split of 600 coins and 8 gems adds -600 and -8, then calls
        // onOk(600, 8), so the callback runs after the payment.
        if (coin != 0) coins->Add(-coin);
        if (gems != 0) gemBalance->Add(-gems);
        if (onOk) onOk(coin, gems);
    }
}

}  // namespace bellhop
