#pragma once

#include "actionstates/with_ball/trap_states.h"

namespace protobuf {
class KEEPER_SAVE_BALL_PARAM;
}

namespace soccer {

// A save. Its outcome was decided by the command; this times the dive to it and carries it out.
class Anim_KeeperCatchBall : public Anim_WithBallBase {
 public:
  int catchBallSoundID = 0;

 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Exit(const StateInfo& state) override;

 private:
  void MeetBall(const protobuf::KEEPER_SAVE_BALL_PARAM& save);

  ContactSlide slide;
  float f_animScaleStartTime = 0;  // match time at which he starts to get up
  bool isStartAnimScale = false;
  bool isEndTouchBallTime = false;
  bool isFreesX = false;  // any further and he would carry the ball over his line
};

// Gathers a loose ball or a pass with his hands.
class Anim_KeeperPounceCatch : public ReceivingState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  bool isCatchBall = false;
  bool isFreezeXZ = false;  // any further and he would carry the ball over his line
};

// The keeper has the ball in his hands.
class HoldBallState : public Anim_WithBallBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnAIUpdate(const StateInfo&) override { OnAIAutoIdleMoveWithBall(true); }

  float f_targetForwardEuler = 0;  // up the pitch
};

class Anim_IdleHoldBallGoalKeeper : public HoldBallState {
 protected:
  void OnMove(const StateInfo& state) override;
};

// Heading out of his area, he puts the ball down.
class Anim_MoveHoldBallGoalKeeper : public HoldBallState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;

 private:
  bool isDropBall = false;
};

}  // namespace soccer
