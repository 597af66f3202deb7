#pragma once

namespace bellhop {

// Registers the character component types, guest stage behaviours and the curve follower.
void RegisterCharacterComponents();

}  // namespace bellhop
