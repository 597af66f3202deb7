#pragma once
// The HUD's goal icon: a tap opens the info popup with the level's goal in
// the words every screen uses ("Collect coins: 60"). Sits next to a Clickable,
// whose data it keeps in step with the level being played.
#include "content/ContentTypes.h"
#include "floor/stations/Clickable.h"
#include "platform/Component.h"

namespace bellhop {

class TargetInfo : public Component {
public:
    static constexpr float PopupHeight = 60.0f;

    // The popup for a goal of `targetValue` units of `goalType`.
    static InfoData InfoFor(LevelType goalType, int targetValue);

    // Sets the Clickable's popup from the current level.
    void Refresh();
    // Refreshes and opens the popup.
    void OnTargetClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Clickable* FindClickable();
};

}  // namespace bellhop
