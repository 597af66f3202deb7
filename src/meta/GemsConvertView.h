#pragma once
// The popup that tops up a purchase the player lacks coins for: every coin
// the player has goes in and the rest is paid in gems. It says how far short
// the player is and what will be paid; OK pays and hands back what it took,
// or opens the shop when even the gems fall short.
//
// Authored fields (component "GemsConvertView", besides the view's own; paths below the view):
//   needCurrencyText: the shortfall ("<coin> 400"); needObject: the row it sits in, hidden
//     when nothing is short; currencyText: what will be paid; okButton, closeButton, background.
#include <functional>
#include <string>

#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class Text;

class GemsConvertView : public BaseView, public IGemsConvertScreen {
public:
    // The shop's reason when the gems do not reach.
    static constexpr const char* ShopReason = "GemsConvert";

    Handle<Text> needCurrencyText;
    Handle<GameObject> needObject;
    Handle<Text> currencyText;
    Handle<Button> okButton;
    Handle<Button> closeButton;
    Handle<Button> background;

    // What OK will pay.
    int coin = 0;
    int gems = 0;

    // Registers it as the scene's coin-to-gem popup.
    void Init() override;
    void Show(int coinPrice, int gemsPrice, std::function<void(int coin, int gems)> onOk);
    void ShowConvert(int coinPrice, int gemsPrice, std::function<void(int coin, int gems)> onOk) override {
        Show(coinPrice, gemsPrice, std::move(onOk));
    }
    using BaseView::ShowView;
    void OnOkButton();

    // "<size=60><sprite=1></size>600 + <size=60><sprite=0></size>8"
    static std::string PaymentText(int coin, int gems);
    static std::string NeedText(int need);

    static void DeclareFields(Fields<GemsConvertView>& fields);

protected:
    void Awake() override;

private:
    void Bind();

    std::function<void(int, int)> onOkButton_;
    ServiceRegistration registration_;
    bool bound_ = false;
};

}  // namespace bellhop
