#pragma once
// The world map: a card per hotel of the current world (free coins to
// collect, travel to another open hotel), the coin balance, and a "more
// hotels coming" element after the last card. A claim sends eight coins from
// the card to the balance while it counts up.
//
// Authored fields (component "WorldMapView", besides the view's own; paths below the view):
//   coinText: the balance label; coinsCountTargetTransform: where the flying coins land
//   hotelItem: template of one card ("Screens/WorldMapHotelItem"); hotelItemParent: the row
//     the cards go in; cardSpacing: centre to centre (canvas units)
//   nextWoldButton: the element placed after the last card
//   coinFlight: the CoinFlight that flies the coins; coinAnimationObject: template of one
//     flying coin, handed to it ("Screens/FlyingCoin")
//   coinSFX: sound event name; backButton: the close button
#include <functional>
#include <string>
#include <vector>

#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class CoinFlight;
class Currency;
class GameObject;
class Text;
class WorldMapHotelItem;

class WorldMapView : public BaseView, public IWorldMapScreen {
public:
    static constexpr int CoinAnimationObjects = 8;
    static constexpr double CoinSpreadSeconds = 0.5;
    static constexpr double CoinSoundDelay = 0.25;

    Handle<Text> coinText;
    Handle<GameObject> coinsCountTarget;
    std::string hotelItem = "Screens/WorldMapHotelItem";
    Handle<GameObject> hotelItemParent;
    float cardSpacing = 400.0f;
    Handle<GameObject> nextWorldButton;
    Handle<CoinFlight> coinFlight;
    std::string coinAnimationObject = "Screens/FlyingCoin";
    std::string coinSFX;
    Handle<Button> backButton;

    // Registers it as the world map the hotel map's button opens.
    void Init() override;
    // Shows the screen, rebuilds the cards and follows the coin balance.
    void ShowView(std::function<void()> action = {}) override;
    void ShowWorldMap() override { ShowView(); }
    // Hides, puts every pooled object and flying coin away, stops following the balance.
    void HideView() override;
    void OnBackButton();
    void OnBackKey() override { OnBackButton(); }
    // A tap on the first card (for authored controls and tutorial steps).
    void ClaimFreeCoin();
    // `coinSize` coins fly from `start` to the balance over CoinSpreadSeconds while it counts up.
    void PlayCoinAnimation(int coinSize, const GameObject& start);
    void SetCoinValue(int value);

    const std::vector<Handle<WorldMapHotelItem>>& HotelItems() const { return hotelItems_; }
    // The balance's count-up is running.
    bool IsCounting() const { return static_cast<bool>(counting_); }

    static void DeclareFields(Fields<WorldMapView>& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();
    void RebuildCards();
    void ClearCards();
    void Follow(bool follow);
    void PlayCoinSound();
    Routine CountCoins(int coinSize, double seconds);

    std::vector<Handle<WorldMapHotelItem>> hotelItems_;
    Currency* followed_ = nullptr;  // the balance outlives the scene; let go of directly
    RoutineHandle counting_;
    ServiceRegistration registration_;
    bool bound_ = false;
};

}  // namespace bellhop
