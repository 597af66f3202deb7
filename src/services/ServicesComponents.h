#pragma once

namespace bellhop {
// Registers the outside services' managers by their authored names.
void RegisterServicesComponents();
}  // namespace bellhop
