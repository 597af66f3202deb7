#pragma once
// The show and hide animation a screen plays (its viewAnimation). Each call
// runs its callback once the animation has ended; the base plays nothing
// and only keeps the callback, so a kind decides when to call it.
#include <functional>

#include "platform/Component.h"

namespace bellhop {

class BaseUiAnimation : public Component {
public:
    std::function<void()> onShowComplete;
    std::function<void()> onHideComplete;

    virtual void ShowAnimation(std::function<void()> onShow);
    virtual void HideAnimation(std::function<void()> onHide);
};

}  // namespace bellhop
