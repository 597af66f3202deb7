#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterPlatformComponents() {}

}  // namespace bellhop
