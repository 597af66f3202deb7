/*
 * Starts or stops a whole list of animations in list order, skipping empty entries, so an unfilled
 * slot does no harm.
 */
#include "floor/stations/BaseNodeAnimations.h"

namespace bellhop {

void PlayNodeBaseAnimation(const NodeAnimationList& animations) {
    for (const auto& animation : animations) {
        if (animation) animation->StartAnimation();
    }
}

void StopNodeBaseAnimation(const NodeAnimationList& animations) {
    for (const auto& animation : animations) {
        if (animation) animation->StopAnimation();
    }
}

}  // namespace bellhop
