#pragma once
// Keeps its object (its root, in fact) alive when the scene is replaced.
#include "platform/Component.h"

namespace bellhop {

class DoNotDestroy : public Component {
protected:
    void Awake() override;
};

}  // namespace bellhop
