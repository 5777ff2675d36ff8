#pragma once

#include "actionstates/action_base.h"

namespace soccer {

// A state in which the player has the ball at his feet or in his hands. He never moves by himself:
// every start, turn and stop is a command, and the clip that answers it carries him and the ball.
class Anim_WithBallBase : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
  // Smooths away network corrections, and moves a running dribbler or a keeper with the ball.
  void OnMove(const StateInfo& state) override;
  virtual void OnByAnimatorMove() { MoveAnimator(); }

  // A chosen pass waits until the clip is past `f_sendNormalTime`.
  virtual void OnJoyShootAndPass(InputJoyStickBase& joystick, const StateInfo& state,
                                 float f_sendNormalTime = 0);
  virtual void OnJoyGoalKeeperHoldBallPass(InputJoyStickBase& joystick);
  virtual void OnJoyJumpWithBall(InputJoyStickBase& joystick);
  virtual void OnJoyStartOrStopPostMovement(InputJoyStickBase& joystick);
  void OnAIPassOrShoot();
  void SendShotCommond();

  // Steering, in dribble_orders.cpp.
  virtual void OnJoyDribbleMove(InputJoyStickBase& joystick, bool isGoalKeeperHoldBallMove = false);
  void OnAIAutoIdleMoveWithBall(bool isGoalKeeperHoldBallMove = false);
  void OnSendWithBallMoveMessage(Vec3 direction, bool isSprint, bool isAI);
  void OnSendGoalKeeperHoldBallMoveMessage(Vec3 direction);

  // A state sends each kind of order once.
  bool isSendMoveForwardMessage = false;
  bool isSendChangeDirectionOrStartMessage = false;
  bool isSendStopMoveMessage = false;

  float targetSpeed = 0;                  // m/s, of the last order to run on
  Vec3 vec3PosTargetEndThisAnim = kZero;  // where a stop would leave him

 private:
  void StandStill();
  void RunWithBallInHands();
  void ChoosePassType();
  void SendChosenPass(InputJoyStickBase& joystick);

  bool IsUnderWay() const;
  Vec3 Debounced(Vec3 direction);
  void SendStop(bool isSprint, bool isAI);
  void SendStart(Vec3 direction, int turn, bool isSprint);
  void SendRunOn(Vec3 direction, bool isSprint, float cyclePhase);
  void SendTurn(Vec3 direction, int turn, bool isSprint);
};

}  // namespace soccer
