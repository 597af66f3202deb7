#pragma once
// Marks a scene object as a debug aid: it stays hidden unless the scene's
// DataManager has IsDebugEnable set.
#include "platform/Component.h"

namespace bellhop {

class DebugOnly final : public Component {
protected:
    void Start() override;
};

}  // namespace bellhop
