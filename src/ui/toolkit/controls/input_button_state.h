#pragma once

namespace soccer {

// A press reads Down for one frame, Stay while held, and Up in the frame of the release.
enum class InputButtonState { Down = 0, Stay = 1, Up = 2, Empty = 3 };

}  // namespace soccer
