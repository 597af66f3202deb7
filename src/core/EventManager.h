#pragma once
// Scene-wide hub that other systems reach for its presence; it carries no
// state of its own.
#include "core/Manager.h"

namespace bellhop {

class EventManager : public Manager<EventManager> {
public:
    ~EventManager() override;
};

}  // namespace bellhop
