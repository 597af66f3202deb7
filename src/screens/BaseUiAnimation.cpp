/*
 * Stores the latest callback for each direction, replacing the one kept before it.
 */
#include "screens/BaseUiAnimation.h"

namespace bellhop {

void BaseUiAnimation::ShowAnimation(std::function<void()> onShow) { onShowComplete = std::move(onShow); }

void BaseUiAnimation::HideAnimation(std::function<void()> onHide) { onHideComplete = std::move(onHide); }

}  // namespace bellhop
