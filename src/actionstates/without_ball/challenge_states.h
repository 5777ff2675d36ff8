#pragma once

#include <string>

#include "actionstates/without_ball/running_states.h"

namespace soccer {

// A tackle or a charge. While its window is open the attack collider reports the opponents whom it
// touches; each is judged by the device that drives him.
class ChallengeState : public RootedState {
 protected:
  void OpenWindow(float seconds);
  // He is to end at that offset, turned by `turn` degrees.
  void PlanEnd(float x, float z, float turn);
  // `judge` gets each such opponent whose body, or whose ball, has that tag.
  void OnContact(const std::string& tag, Action<ZOR_ActorControllerEX&> judge);
  // True once, when the window's time is up.
  bool CloseWindowWhenDue();
  void Exit(const StateInfo& state) override;

 private:
  void CloseWindow();

  float f_endHitTime = 0;  // match time
  bool isEndHitTime = true;
};

class Anim_Tackle : public ChallengeState {
 public:
  bool isGKPounce = false;  // a keeper's dive at the feet

 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override {
    OnJoyShootAndPass(joystick, state);
  }
  // Only notes the buttons, so that a kick is ready if he comes up with the ball.
  virtual void OnJoyShootAndPass(InputJoyStickBase& joystick, const StateInfo& state);
  void Exit(const StateInfo& state) override;

 private:
  bool HasBall() const;

  // Only the run-up plays at the tackler's own rate.
  float f_resetAnimRateTime = 0;  // match time
  bool isResetAnimRate = false;
};

class Anim_AttackBump : public ChallengeState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
};

// A kick at the air.
class Anim_BeatKick : public Anim_WithoutBallBase {
 public:
  bool isUseIK = false;
  bool isCanMove = false;

 protected:
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Look() override;
  void Exit(const StateInfo& state) override;
};

}  // namespace soccer
