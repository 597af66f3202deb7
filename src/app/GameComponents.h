#pragma once

namespace bellhop {
// Registers every component type of the engine and the game, once.
void RegisterAllComponents();
}  // namespace bellhop
