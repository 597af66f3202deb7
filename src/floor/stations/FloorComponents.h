#pragma once

namespace bellhop {
// Registers the floor's component types (stations, badges, items, the
// registry), the station upgrade base and the upgrade manager, the station
// animation kinds, and the engine's animation stand-ins they use.
void RegisterFloorComponents();
}  // namespace bellhop
