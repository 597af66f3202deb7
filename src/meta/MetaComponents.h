#pragma once

namespace bellhop {
// Registers the component types between levels (maps, world map) by their authored names.
void RegisterMetaComponents();
}  // namespace bellhop
