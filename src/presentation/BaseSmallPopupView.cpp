/*
 * Shows and hides a popup by switching its owner's active flag; an owner queued for destruction
 * isn't switched on and counts as inactive.
 */
#include "presentation/BaseSmallPopupView.h"

#include "platform/GameObject.h"

namespace bellhop {

void BaseSmallPopupView::Show() {
    if (Owner() != nullptr && !Owner()->IsDestroyQueued()) Owner()->SetActive(true);
}

void BaseSmallPopupView::Hide() {
    if (Owner() != nullptr) Owner()->SetActive(false);
}

bool BaseSmallPopupView::IsActive() const {
    return Owner() != nullptr && !Owner()->IsDestroyQueued() && Owner()->ActiveSelf();
}

}  // namespace bellhop
