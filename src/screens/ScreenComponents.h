#pragma once

namespace bellhop {
// Registers the screen component types by their authored names.
void RegisterScreenComponents();
}  // namespace bellhop
