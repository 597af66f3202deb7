#pragma once
// Opens the game's info popup for what it sits on (lives counter, booster
// buttons, goal icons, gift items). A Button on the same object opens it on
// click; code can call OnClicked too. The popup itself is the info-popup
// manager's, reached through the world's services as IInfoPopup.
//
// Authored fields (component "Clickable"):
//   infoData: {id, textString, infoPopupOutPosition ("TOP_LEFT".. or 0..5),
//              positionAdjustment [x, y], sizeDelta [w, h]}
#include <functional>
#include <string>

#include "content/ContentTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

// Which way the popup opens from the item.
enum class InfoPopupOutPosition {
    TOP_LEFT = 0,
    TOP_MIDDLE = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_MIDDLE = 4,
    BOTTOM_RIGHT = 5
};

template <>
struct EnumNames<InfoPopupOutPosition> {
    static constexpr std::array<std::string_view, 6> names{"TOP_LEFT",    "TOP_MIDDLE",    "TOP_RIGHT",
                                                           "BOTTOM_LEFT", "BOTTOM_MIDDLE", "BOTTOM_RIGHT"};
};

struct InfoData {
    std::string id;
    std::string textString;
    InfoPopupOutPosition infoPopupOutPosition = InfoPopupOutPosition::TOP_LEFT;
    // Where the trigger is: canvas units (y up) for an interface element,
    // world units otherwise. Refreshed on every open.
    Vec2 itemPosition;
    Vec2 positionAdjustment;
    Vec2 sizeDelta;

    static void DeclareFields(Fields<InfoData>& fields);
};

class Clickable : public Component {
public:
    InfoData infoData;

    void SetInfoData(std::string id, std::string text, InfoPopupOutPosition position, Vec2 adjustment, Vec2 size);
    void OnClicked();
    void OnClicked(std::function<void()> onHide);
    // New text for the popup while it is open.
    void UpdateInfo(const std::string& text);

    static void DeclareFields(Fields<Clickable>& fields);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void RefreshItemPosition();
};

}  // namespace bellhop
