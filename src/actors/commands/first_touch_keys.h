#pragma once

// The rows of the animation tables for playing a moving ball. A turn is in degrees clockwise, from
// -180 to 180, and a height is the ball's at the touch.
namespace soccer {

int FirstTimeShotKey(float turn, float height);
int FirstTimePassKey(float turn, float height, bool isRunning);

// Above this, in metres, the ball is headed.
inline constexpr float kHeaderHeight = 1.4f;

}  // namespace soccer
