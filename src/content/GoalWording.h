#pragma once
// The words that name a level's goal: the level-start screen, the goal
// presentation and the HUD's goal pop-out all say the same.
#include <string_view>

#include "content/ContentTypes.h"

namespace bellhop {

std::string_view GoalWording(LevelType type);

}  // namespace bellhop
