#pragma once

#include "foundation/vocabulary.h"

// Where and when a keeper expects to meet a ball in flight.
namespace soccer {

class BallBase;

namespace ai {

struct ShotContact {
  Vec3 point;
  float seconds = 0;  // from now
};

// Where the ball's course crosses the line through the keeper, square to his view of the ball. The
// ball's own position, now, when its flight never gets there.
ShotContact ContactAbreastOf(Vec3 keeper, BallBase& ball);

// For a ball that passes him too high or out of play: where it is just short of the goal line at
// `goalX`, or where it ends before that.
ShotContact GetPrePosThroughGoal(float goalX, float seconds, BallBase& ball);

}  // namespace ai
}  // namespace soccer
