#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// What the referee tells a side about the play. The team AI picks its state from it.
// clang-format off
ENGINE_ENUM(ENUM_TEAM_STATE,
  STOP_MATCH = 0,
  DEATH_BALL_STATE = 1,
  WAITTING_OPP_KICK_OFF = 2,
  READY_KICK_OFF = 3,
  KICK_OFF = 4,
  OFFENCE = 5,
  DEFENCE = 6,
  CHASE = 7,
  HIGH_BALL = 8,
  GO_BACK_DEFENCE = 9,
  BLOCK_BALL = 10,
  OFFENCE_GOAL_KICK = 11,
  DEFENCE_GOAL_KICK = 12,
  OFFENCE_THROW_IN = 13,
  DEFENCE_THROW_IN = 14,
  OFFENCE_CORNER_KICK = 15,
  DEFENCE_CORNER_KICK = 16,
  OFFENCE_FREE_KICK = 17,
  DEFENCE_FREE_KICK = 18,
  本方守门员手抛球 = 19,  // our keeper holds the ball
  对方守门员手抛球 = 20,  // their keeper holds the ball
  MATCH_OVER_DRAW = 21,
  MATCH_OVER_WIN = 22,
  MATCH_OVER_LOSS = 23
);
// clang-format on

}  // namespace soccer
