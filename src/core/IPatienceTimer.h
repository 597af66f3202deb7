#pragma once
// What a guest asks of its patience bubble. The bubble component implements
// it; a guest without one (a test floor, a template still being drawn) skips
// every call.
#include <functional>
#include <string>

#include "core/IntVector3.h"
#include "core/TimerState.h"
#include "platform/Math.h"

namespace bellhop {

class IPatienceTimer {
public:
    virtual ~IPatienceTimer() = default;
    // Runs green, yellow, red; onStateChange hears every stage, onAllOver runs when red ends.
    virtual void StartTimer(const IntVector3& time, std::function<void()> onAllOver,
                            std::function<void(TimerState)> onStateChange, const std::string& sprite,
                            bool isRoundSprite, bool canShowItem, bool showSmile, bool freezeTimer) = 0;
    // Back to a full green stage.
    virtual void ResetTimer() = 0;
    virtual void ShowItem() = 0;
    virtual void Hide() = 0;
    virtual bool IsActive() const = 0;
    // Placement of the round item pictures.
    virtual void SetImageSizeAndPosition(const Rect& rect) = 0;
};

}  // namespace bellhop
