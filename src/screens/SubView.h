#pragma once
// A part of a screen that is simply switched on and off (a tab, a state
// panel). Screens map their sub-views by type.
#include "platform/Component.h"

namespace bellhop {

class SubView : public Component {
public:
    virtual void Show();
    virtual void Hide();
    // The object's own active flag.
    bool IsActive() const;
};

}  // namespace bellhop
