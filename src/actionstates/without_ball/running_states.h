#pragma once

#include "actionstates/without_ball/without_ball_base.h"

namespace soccer {

// Standing or running: the states in which a player looks out for the ball.
class LocomotionState : public Anim_WithoutBallBase {
 protected:
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;

  // Goes to the marker without turning to it. False when he is there.
  bool SidestepToMarker();
  // Tells the pose which way he is going, and turns him to the ball, or to a save's facing.
  void WatchWhileMoving();
};

class Anim_IdleWithoutBall : public LocomotionState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
};

class Anim_RunWithoutBall : public LocomotionState {
 protected:
  void Enter(const StateInfo& state) override;
  // "Y" blends the pose from the jog at 0 to the sprint at 1, and "X" leans it into a bend.
  void Update(const StateInfo& state) override;

 private:
  float lastYaw = 0;
};

class Anim_RunWithoutStepByStep : public LocomotionState {
 protected:
  void OnMove(const StateInfo& state) override;
};

// A keeper never tackles from here, and his AI's own states make his saves and first touches.
class KeeperLocomotionState : public LocomotionState {
 protected:
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnAIUpdate(const StateInfo& state) override;
};

class Anim_IdleWithoutBallGoalKeeper : public KeeperLocomotionState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
};

class Anim_RunWithoutBallGoalKeeeper : public KeeperLocomotionState {
 protected:
  void OnMove(const StateInfo& state) override;
};

// A state that the clip alone moves him through.
class RootedState : public Anim_WithoutBallBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo&) override { FollowAnimation(); }
  void Exit(const StateInfo& state) override;
};

class Anim_Keeper_Idle : public RootedState {};

}  // namespace soccer
