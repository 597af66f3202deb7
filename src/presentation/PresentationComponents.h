#pragma once

namespace bellhop {

// Registers the patience bubble, work timer, feedback messages and the effects manager.
void RegisterPresentationComponents();

}  // namespace bellhop
