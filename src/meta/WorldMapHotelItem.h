#pragma once
// One hotel's card on the world map: its picture and title, grey with a lock
// until the hotel is open, the levels done, and its free coins (ready to
// collect, or a countdown to when they are). A tap collects ready coins,
// closes the map on the hotel being played, or travels to the hotel.
//
// Authored fields (component "WorldMapHotelItem"; paths below the card):
//   hotelImage, hotelTitleText, levelText, freeCoinTimerText, freeCoinText
//   lockObject, levelCompleteObject, freeCoinTimerObject, freeCoinObject
//   coinIconTransform: where the collected coins take off
//   uiGrayScale: the pictures drawn grey while the hotel is not open
//   button: the card's control ("" = the card)
#include <string>
#include <string_view>
#include <vector>

#include "economy/WorldData.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class GameObject;
class Image;
class Text;
class WorldMapView;

class WorldMapHotelItem : public Component {
public:
    static constexpr std::string_view LoadFailedText = "Failed To load Scene";

    Handle<Image> hotelImage;
    Handle<Text> hotelTitleText;
    Handle<Text> levelText;
    Handle<Text> freeCoinTimerText;
    Handle<Text> freeCoinText;
    Handle<GameObject> lockObject;
    Handle<GameObject> levelCompleteObject;
    Handle<GameObject> freeCoinTimerObject;
    Handle<GameObject> freeCoinObject;
    Handle<GameObject> coinIconTransform;
    std::vector<Handle<Image>> uiGrayScale;
    Handle<Button> button;

    void SetDetail(const WorldConfig& config);
    void OnButtonClick();

    const WorldConfig& Config() const { return worldConfig_; }
    // The hotel's saved record now; nullptr for a hotel never reached.
    const HotelUnlockDataConfig* HotelUnlockData() const;

    static void DeclareFields(Fields<WorldMapHotelItem>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    WorldData* Data() const;
    Routine FreeCoinCountdown(DateTime end);
    void Travel();

    WorldConfig worldConfig_;
    RoutineHandle countdown_;
    bool bound_ = false;
};

}  // namespace bellhop
