#pragma once

namespace bellhop {
// Registers the level-run component types (game flow, level manager, boosters...) by their authored names.
void RegisterLevelRunComponents();
}  // namespace bellhop
