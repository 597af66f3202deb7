#pragma once
// The registry of a hotel scene's screens: map, HUD, level screens, upgrade
// screen, gifts, the out-of-lives popup.
#include "screens/UIManager.h"

namespace bellhop {

class GameplayUiManager final : public UIManager<GameplayUiManager> {};

}  // namespace bellhop
