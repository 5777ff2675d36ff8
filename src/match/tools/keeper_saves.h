#pragma once

#include "foundation/vocabulary.h"
#include "proto/ball_play.pb.h"

namespace soccer {

class ZOR_ActorControllerEX;

// How a keeper meets a shot. `preTouchTime` is the match time at which the ball reaches
// `hitPoint`; the caller fills in `l_playerGKID`.
namespace GameCommonTool {

// A dive that comes too late. Leaves the keeper's move target on him, facing the ball.
Shared<protobuf::KEEPER_SAVE_BALL_PARAM> GetGoalKeeperSaveMissInfo(
    Ref<ZOR_ActorControllerEX> goalKeeper, Vec3 hitPoint, float preTouchTime);
// Decides between a catch, a parry and a miss. The first distance is the length of the shot, the
// second how far the keeper has to go; `reactiveSaveTime` is for the log.
Shared<protobuf::KEEPER_SAVE_BALL_PARAM> GetGoalKeeperSaveCatchInfo(
    float f_ditanceHitPointToShootPointWithoutBal, float reactiveSaveTime, bool isLessReactionTime,
    Ref<ZOR_ActorControllerEX> goalKeeper, Vec3 hitPoint, float preTouchTime,
    float distanceToHitPointWithoutY, bool isNeedMoveForCatch);

// The save animations form a grid: columns 1 to 9 from the keeper's right to his left, and rows
// 1 to 5 from high to low (0 to 6 for a catch on the move).
int GetSaveBallID_X(float posX);
int GetSaveBallID_Y(float posY);
int GetSaveBallID_YEX(float posY);

}  // namespace GameCommonTool
}  // namespace soccer
