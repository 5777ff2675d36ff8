#pragma once

#include "actionstates/with_ball/with_ball_base.h"

namespace soccer {

// An outfield state in which the user, or the AI, may do anything with the ball.
class FreeDribbleState : public Anim_WithBallBase {
 protected:
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnAIUpdate(const StateInfo& state) override;
};

// Standing over the ball.
class Anim_IdleDribble : public FreeDribbleState {
 public:
  bool isLeftAction = false;  // the foot on the ball

 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;

 private:
  void TakeQueuedOrder();

  float f_dribbleTypeValue = 0;  // runs from 0 to 2; the second half blends the pose to rest
};

class Anim_ReadyForDribbleRun : public Anim_WithBallBase {
 protected:
  void Enter(const StateInfo& state) override;
};

// Running straight, one touch a cycle.
class Anim_DribbleRun : public FreeDribbleState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;

 private:
  void BeginCycle(int cycle);

  int lastUpdateEndPosTime = -1;  // the cycle whose end is known
};

// A turn with the ball, or a start.
class Anim_CrossSide : public FreeDribbleState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Exit(const StateInfo& state) override;
};

// Jostled while dribbling.
class Anim_DefendHitByPlayer : public Anim_WithBallBase {
 public:
  bool isCanDribble = true;
  bool isCanShootOrPass = true;
  bool isMoveByAnim = true;
  float f_setCanPassOrShootNormalizeTime = 1;  // from here on the jostle no longer holds him

 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Exit(const StateInfo& state) override;
};

// Scoops the ball up and hurdles a tackle. A kick pressed meanwhile is left to the next state.
class Anim_JumpWithBall : public Anim_WithBallBase {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnMove(const StateInfo&) override { FollowAnimation(); }
  void Exit(const StateInfo& state) override;

 private:
  float f_ballOutTime = 0;  // match time
  int ballFlyFrames = 0;
  bool isBallOut = false;
  bool isBeHitOrFallDown = false;
  bool isCleanAIMoveInfo = false;
};

}  // namespace soccer
