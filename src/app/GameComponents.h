#pragma once

namespace bellhop {
// Registers every component type of the engine and the game, and the game's text icons, once.
void RegisterAllComponents();
}  // namespace bellhop
