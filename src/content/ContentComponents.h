#pragma once

namespace bellhop {
// Registers the content component types (game flow...) by their authored names.
void RegisterContentComponents();
}  // namespace bellhop
