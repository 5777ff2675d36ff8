#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// Who drives a player.
enum class ENUM_PLAYER_CONTROL_STATE {
  Local = 0,    // this device's user, through the input panel
  Network = 1,  // another device, through its commands
  AI = 2,
  Replay = 3,  // the recorded commands alone
};

// What a player is doing, or is about to do. Action states publish these on entry; senders set the
// "ready" ones, which hold off other actions until the command comes back and a state is entered.
// clang-format off
ENGINE_ENUM(ENUM_ANIM,
  None = 0,
  withoutBall_idle = 1,
  withoutBall_run = 2,
  drible_idle = 3,
  drible_startRun = 4,
  drible_run = 5,
  drible_changeSide = 6,
  stopBall = 7,
  readyForShoot = 8,
  pass = 9,
  keeperHoldBallIdle = 10,
  keeperHoldBallRun = 11,
  readyPass = 12,
  readyShoot = 13,
  shooting = 14,
  readyHitByTackle = 15,
  beHitByTackle = 16,
  readyForTackle = 17,
  Tackle = 18,
  readyThrowIn = 19,
  jumpWithBall = 20,
  readyJumpWithBall = 21,
  ReadyAttack = 22,
  ReadyHitByAttack = 23,
  BeHiting = 24,
  attacking = 25,
  GKReadyForSave = 26,
  GKsaveBall = 27
);
// clang-format on

// What a player does with the ball when it reaches him.
// clang-format off
ENGINE_ENUM(EENUM_AFTER_GET_BALL,
  None = 0,
  canSendMessage = 1,
  canSendHighBall = 2,
  canSendBlock = 3,
  stopBall = 4,
  pass = 5,
  shoot = 6,
  block = 7,
  hitByBall = 8,
  finishAction = 9
);
// clang-format on

// Values of a move order's type and of the animator's "MoveOrIdleActionType".
inline constexpr int kMoveTypeNormal = 0;
inline constexpr int kMoveTypeStepByStep = 1;
inline constexpr int kMoveTypeSprint = 2;
inline constexpr int kMoveTypeKeeper = 10;

// Values of a move order's action.
inline constexpr int kMoveActionStop = -1;
inline constexpr int kMoveActionRun = 0;
inline constexpr int kMoveActionStart = 1;  // a turn out of a standing start

// Added to a turn's angle in "ChangeDirectionID" when the turn starts a run.
inline constexpr int kStartRunDirectionOffset = 1000;

}  // namespace soccer
