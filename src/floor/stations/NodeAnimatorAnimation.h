#pragma once
// Plays an animator state while the station works and idles it (or switches
// the animator off) when it stops.
#include <string>

#include "floor/stations/BaseNodeAnimations.h"
#include "platform/Handle.h"

namespace bellhop {

class Animator;

class NodeAnimatorAnimation : public BaseNodeAnimations {
public:
    Handle<Animator> animator;
    std::string startAnimation = "PlayingAnimation";
    std::string stopAnimation = "IdleAnimation";
    bool disableAnimatorOnStop = true;

    void StartAnimation() override;
    void StopAnimation() override;
    static void DeclareFields(Fields<NodeAnimatorAnimation>& fields);
};

}  // namespace bellhop
