#pragma once
// One row of the level-complete screen: a goal's picture, how many were
// collected times the coins each is worth, and the coins they earned
// ("[like] 24 x 5 = 120 [coin]"), with a few coins that fly off to the
// level's total when it is counted in.
//
// Authored fields (component "LevelCompleteRewardItem"; paths below the row):
//   rewardIcon (Image), countText, coinCountText, coinIcon (where its coins take off)
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class CoinFlight;
class GameObject;
class Image;
class Text;

class LevelCompleteRewardItem : public Component {
public:
    static constexpr int FlightCoins = 3;

    Handle<Image> rewardIcon;
    Handle<Text> countText, coinCountText;
    Handle<GameObject> coinIcon;  // where the coins fly from

    // `rate` is the coins one collected unit is worth.
    void SetDetail(const std::string& icon, int count, double rate, int coinSize);
    // "5", "0.5", "0.25": the rate as a player reads it.
    static std::string RateText(double rate);
    // Where PlayAnimation's coins go, on which flight.
    void SetFlight(CoinFlight* flight, GameObject* target);
    void PlayAnimation();

    int Count() const { return count_; }
    int Coins() const { return coins_; }

    static void DeclareFields(Fields<LevelCompleteRewardItem>& fields);

private:
    Handle<CoinFlight> flight_;
    Handle<GameObject> target_;
    int count_ = 0;
    int coins_ = 0;
};

}  // namespace bellhop
