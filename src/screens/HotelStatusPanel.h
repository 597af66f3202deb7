#pragma once
// The hotel scene's status strip until the real map screens exist: hotel
// title, the level to play next, coins, gems, lives and the lives refill
// countdown. Kept current by the balances' change listeners, the lives
// timer tick and each return to the map.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class Currency;
class CurrencyTimeBase;
class Text;

class HotelStatusPanel : public Component {
public:
    static constexpr std::string_view FullText = "Full";

    // Authored references ("hotelNameText": "Path/To/Object"); any may be left out.
    Handle<Text> hotelNameText;
    Handle<Text> levelText;
    Handle<Text> coinText;
    Handle<Text> gemText;
    Handle<Text> livesText;
    Handle<Text> livesTimerText;

    // Fills every text from the current state.
    void Refresh();

    static void DeclareFields(Fields<HotelStatusPanel>& fields);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCoinChange(int value);
    void OnGemChange(int value);
    void OnLivesChange(int value);
    void OnLivesTick(TimeSpan remaining);
    void OnLivesTimerStartOrStop(bool running);
    void OnMapLoad(int levelIndex);
    void RefreshHotel();
    void RefreshLivesTimer();

    // The assets subscribed to (they live for the run).
    Currency* coins_ = nullptr;
    Currency* gems_ = nullptr;
    CurrencyTimeBase* lives_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace bellhop
