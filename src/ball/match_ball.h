#pragma once

#include "ball/ball_base.h"

namespace soccer {

// The ball of a match. Add it to an object that has a rigid body and a sphere collider, as the
// template "NotToBundle/Prefabs/Ball" does.
class MatchBall : public BallBase {
 public:
  void OnCreate() override { Init(); }
  void Init() override;
  void OnUpdate() override;

  // Launches `shootData`. Every device does so from the same record.
  void ShootOut(Player shootPlayer);
  // Launches the passer's `currentMovePassInfo`.
  void Pass(Player passPlayer);
  // A marker in the test log for a jump ball, which this game never throws up.
  void PopForJumpBall();

  void SetDontMove();
  void SetPosDontMove(Vec3 position);
  // Marks where a pass just launched from `launchPoint` will come down.
  void CheckShowBallSign(Vec3 launchPoint);

 private:
  void DropStaleReservation();
  void CheckFreeKickCameBack();
  void CheckFreeKickOutAtRest();
  void PlaceForKick(Vec3 launchPoint, Vec3 velocity);
  void TimeGroundPass(protobuf::TransferDataPass& pass);
  void CheckCollickBillBoard();
  void ReboundFromBoard(Vec3 position, Vec3 across);
  void CheckBALL_HIT_FREE_KICK_WALL();
};

}  // namespace soccer
