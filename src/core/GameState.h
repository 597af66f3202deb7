#pragma once
// Payload of the gameplay pause/resume event.

namespace bellhop {

enum class GameState { Running = 0, Pause = 1 };

}  // namespace bellhop
