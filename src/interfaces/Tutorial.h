#pragma once
// The first-time tutorial (not built yet, so optional).
#include "platform/Services.h"

namespace bellhop {

class ITutorialManager : public OptionalService {
public:
    virtual ~ITutorialManager() = default;
    // True when a tutorial was started.
    virtual bool StartFirstTimeTutorial() = 0;
    virtual bool IsTutorialRunning() const = 0;
};

}  // namespace bellhop
