#pragma once

#include "actionstates/without_ball/running_states.h"

// The takers of restarts, waiting for the user. An AI taker is driven by his AI's states.
namespace soccer {

// The stick moves a mark on the grass, and the corner is aimed at it.
class Anim_CornerKickIdle : public RootedState {
 public:
  float f_signSpeed = 8;  // m/s

 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) override {
    OnJoyPass(joystick);
  }
  virtual void OnJoyPass(InputJoyStickBase& joystick);

 private:
  void MoveSign(Vec3 stick);
};

class Anim_Keeper_GoalKickIdle : public RootedState {
 protected:
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) override {
    OnJoyPass(joystick);
  }
  virtual void OnJoyPass(InputJoyStickBase& joystick);
};

// Holds the ball over his head and twists the way the stick says.
class Anim_ThrowInIdle : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Exit(const StateInfo& state) override;

 private:
  void SendAim(InputJoyStickBase& joystick);

  float currentDirection = 0;  // from -1, his left, to 1
};

}  // namespace soccer
