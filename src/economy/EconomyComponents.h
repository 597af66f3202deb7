#pragma once

namespace bellhop {
// Registers the component types of the economy (store-backed managers).
void RegisterEconomyComponents();
}  // namespace bellhop
