#pragma once

namespace bellhop {
// The view framework's component types: registries, loading screens, the lives screens, the info bubble.
void RegisterViewComponents();
}  // namespace bellhop
