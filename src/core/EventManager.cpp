#include "core/EventManager.h"

namespace bellhop {

// Out of line so the vtable lives in one object file.
EventManager::~EventManager() = default;

}  // namespace bellhop
