#pragma once
// A small popup outside the screen protocol (a bubble over a guest, a work
// timer): showing it switches its object on, hiding switches it off.
#include "platform/Component.h"

namespace bellhop {

class BaseSmallPopupView : public Component {
public:
    virtual void Show();
    virtual void Hide();
    // False while hidden and once the object is gone.
    virtual bool IsActive() const;
};

}  // namespace bellhop
