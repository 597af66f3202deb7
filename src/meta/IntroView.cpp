/*
 * Shows the intro screen and wires its buttons, with testing aids that overwrite or top up the
 * coin and gem balances. Awake and ShowView both call Bind, which hooks the clicks once. The debug
 * flag is read from DataManager when the view is shown, to show or hide the aids, and again on
 * each aid's click.
 */
#include "meta/IntroView.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void IntroView::DeclareFields(Fields<IntroView>& fields) {
    fields.Base<BaseView>()
        .Path("playButton", &IntroView::playButton)
        .Path("testingAids", &IntroView::testingAids)
        .Describe("shown only in debug runs")
        .Path("coin", &IntroView::coin)
        .Path("gems", &IntroView::gems)
        .Path("setButton", &IntroView::setButton)
        .Path("addGemsButton", &IntroView::addGemsButton);
}

// Parses the whole text or nothing: from_chars takes no plus sign, so one is stripped first, and
// parsing must end exactly at the last character. "+25" gives 25, while "12a", "" and a number too
// large for an int give no value.
std::optional<int> IntroView::WholeNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void IntroView::Awake() {
    BaseView::Awake();
    Bind();
}

void IntroView::Bind() {
    if (bound_) return;
    bound_ = true;
    // The click handlers hold a handle, not this, so a click that comes after the view is gone
    // finds nothing and does nothing.
    Handle<IntroView> self(this);
    auto on = [self](void (IntroView::*action)()) {
        return [self, action] {
            if (IntroView* live = self.Get()) (live->*action)();
        };
    };
    levelscreens::OnClick(playButton.Get(), on(&IntroView::OnPlayButton));
    levelscreens::OnClick(setButton.Get(), on(&IntroView::OnSetCurrencyButton));
    levelscreens::OnClick(addGemsButton.Get(), on(&IntroView::OnAddGemsButton));
}

bool IntroView::DebugOn() const {
    const DataManager* data = Require<DataManager>();
    return data != nullptr && data->IsDebugEnable;
}

bool IntroView::AidsShown() const {
    const GameObject* aids = testingAids.Get();
    return aids != nullptr && aids->ActiveInHierarchy();
}

void IntroView::ShowView(std::function<void()> action) {
    // Binds here too, in case the view is shown before Awake has run; bound_ makes the second call
    // a no-op.
    Bind();
    levelscreens::SetActive(testingAids, DebugOn());
    BaseView::ShowView(std::move(action));
}

void IntroView::OnBackKey() {
    if (Button* button = Button::BackKeyButton(GetWorld())) button->Click();
}

void IntroView::OnPlayButton() {
    // The play button's own component opens the hotel; the screen only makes way.
    HideView();
}

void IntroView::OnSetCurrencyButton() {
    // The aid is a debug tool: out of a debug run it does nothing, whatever reaches it.
    if (!DebugOn()) return;
    // Handles one field and its balance apart from the other: with "50" in coin and "abc" in gems,
    // coins become 50 and gems stay as they were.
    auto set = [this](const Handle<InputField>& field, Currency* (DataManager::*asset)() const) {
        const InputField* input = field.Get();
        Currency* currency = DataAsset(*this, asset);
        if (input == nullptr || currency == nullptr) return;
        const std::optional<int> value = WholeNumber(input->text);
        if (value && *value >= 0) currency->SetValue(*value);
    };
    set(coin, &DataManager::Coin);
    set(gems, &DataManager::Gems);
}

void IntroView::OnAddGemsButton() {
    if (!DebugOn()) return;
    if (Currency* currency = DataAsset(*this, &DataManager::Gems)) currency->Add(AddedGems);
}

}  // namespace bellhop
