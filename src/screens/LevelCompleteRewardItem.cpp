/*
 * Fills one reward row and later sends a few coins from it to the level's total. SetDetail writes
 * the texts and keeps the numbers, SetFlight supplies the flight and its target, and PlayAnimation
 * needs both calls to have been made, or it does nothing.
 */
#include "screens/LevelCompleteRewardItem.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CoinFlight.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void LevelCompleteRewardItem::DeclareFields(Fields<LevelCompleteRewardItem>& fields) {
    fields.Base<Component>()
        .Path("rewardIcon", &LevelCompleteRewardItem::rewardIcon)
        .Path("countText", &LevelCompleteRewardItem::countText)
        .Path("coinCountText", &LevelCompleteRewardItem::coinCountText)
        .PathOrSelf("coinIcon", &LevelCompleteRewardItem::coinIcon);
}

// Keeps three significant digits and drops trailing zeros: 2.0 reads "2" and a third reads
// "0.333".
std::string LevelCompleteRewardItem::RateText(double rate) {
    std::ostringstream out;
    out << std::setprecision(3) << rate;
    return out.str();
}

// The coins come from the caller and are not recomputed from count and rate.
void LevelCompleteRewardItem::SetDetail(const std::string& icon, int count, double rate, int coinSize) {
    count_ = count;
    coins_ = coinSize;
    if (Image* picture = rewardIcon.Get()) picture->image = icon;
    // The sum a player can check: what was collected, what each is worth, what it made.
    levelscreens::SetText(countText.Get(), std::to_string(count) + " \u00d7 " + RateText(rate));
    levelscreens::SetText(coinCountText.Get(), "= " + std::to_string(coinSize));
    Owner()->SetActive(true);
}

void LevelCompleteRewardItem::SetFlight(CoinFlight* flight, GameObject* target) {
    flight_.Reset(flight);
    target_.Reset(target);
}

void LevelCompleteRewardItem::PlayAnimation() {
    CoinFlight* flight = flight_.Get();
    GameObject* target = target_.Get();
    // Without a coin icon the coins take off from the row itself.
    GameObject* from = coinIcon ? coinIcon.Get() : Owner();
    if (flight == nullptr || target == nullptr || from == nullptr || coins_ <= 0) return;
    flight->Fly(*from, *target, FlightCoins, 0.07);
}

}  // namespace bellhop
