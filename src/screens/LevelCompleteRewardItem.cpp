#include "screens/LevelCompleteRewardItem.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/CoinFlight.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void LevelCompleteRewardItem::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    screenfields::ReadPath(json, "rewardIcon", rewardIconPath, *this);
    screenfields::ReadPath(json, "countText", countTextPath, *this);
    screenfields::ReadPath(json, "coinCountText", coinCountTextPath, *this);
    screenfields::ReadPath(json, "coinIcon", coinIconPath, *this);
}

void LevelCompleteRewardItem::SetDetail(const std::string& icon, int count, int coinSize) {
    count_ = count;
    coins_ = coinSize;
    if (Image* picture = screenfields::ResolveComponent<Image>(*this, rewardIconPath)) picture->image = icon;
    screenfields::SetText(*this, countTextPath, "x" + std::to_string(count));
    screenfields::SetText(*this, coinCountTextPath, std::to_string(coinSize));
    Owner()->SetActive(true);
}

void LevelCompleteRewardItem::SetFlight(CoinFlight* flight, GameObject* target) {
    flight_.Reset(flight);
    target_.Reset(target);
}

void LevelCompleteRewardItem::PlayAnimation() {
    CoinFlight* flight = flight_.Get();
    GameObject* target = target_.Get();
    GameObject* from = screenfields::ResolveOrSelf(*this, coinIconPath);
    if (flight == nullptr || target == nullptr || from == nullptr || coins_ <= 0) return;
    flight->Fly(*from, *target, FlightCoins, 0.07);
}

}  // namespace bellhop
