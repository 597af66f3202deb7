/*
 * Switches the owning object on and off; only IsActive tolerates a missing owner.
 */
#include "screens/SubView.h"

#include "platform/GameObject.h"

namespace bellhop {

void SubView::Show() { Owner()->SetActive(true); }

void SubView::Hide() { Owner()->SetActive(false); }

bool SubView::IsActive() const { return Owner() != nullptr && Owner()->ActiveSelf(); }

}  // namespace bellhop
