#pragma once

namespace bellhop {
// Registers the map screens' component types by their authored names.
void RegisterMetaComponents();
}  // namespace bellhop
