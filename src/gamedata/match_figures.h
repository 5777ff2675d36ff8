#pragma once

// A side's shots and saves in one match as the end screen shows them. The career statistics add up
// the same figures, so that they are always the sum of the end screens.
//
// The counts are each device's own view of the play: a goal can come of a shot planned wide, or of
// a cross that nobody shot at all, and a keeper's catch of a cross counts as a catch. Goals are the
// side's score.

#include <algorithm>
#include <cstdint>

namespace soccer {

struct ShotFigures {
  int64_t shots, onTarget;
};

// Every goal was on target, and every shot on target was a shot.
inline ShotFigures ShotFiguresOf(int64_t shots, int64_t onTarget, int64_t goals) {
  shots = std::max<int64_t>(shots, 0);
  onTarget = std::max(std::clamp<int64_t>(onTarget, 0, shots), std::max<int64_t>(goals, 0));
  return {std::max(shots, onTarget), onTarget};
}

// A save answers a shot on target of the other side that did not go in.
inline int64_t SavesOf(int64_t catches, ShotFigures against, int64_t goalsAgainst) {
  return std::clamp<int64_t>(catches, 0, std::max<int64_t>(against.onTarget - goalsAgainst, 0));
}

}  // namespace soccer
