#pragma once

namespace bellhop {

// Registers the core runtime's component types under their class names.
void RegisterCoreComponents();

}  // namespace bellhop
