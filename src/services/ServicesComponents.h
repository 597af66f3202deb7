#pragma once

namespace bellhop {
// Registers the outside services' managers by their authored names, and keeps the install id
// out of recordings.
void RegisterServicesComponents();
}  // namespace bellhop
