#pragma once

#include "actionstates/without_ball/without_ball_base.h"

namespace soccer {

// Knocked over or back. The command said what becomes of the ball; the state carries that out, and
// meanwhile the user can only switch to another player.
class KnockedState : public Anim_WithoutBallBase {
 protected:
  // A pass that is on its way to him is given up: always, or unless another has claimed it.
  void LoseControl(bool givesUpClaimedPass);
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) override {
    OnJoySwitchControlTeamMate(joystick);
  }
  void Exit(const StateInfo& state) override;
  bool HoldsOrHasClaimedBall() const;
};

// Charged by an opponent.
class Anim_BeHit : public KnockedState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  float f_animScaleStartTime = 0;  // match time from which he recovers at his own rate
};

// Felled by a tackle.
class Anim_FallDown : public KnockedState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  void GiveBallTo(const Ref<ZOR_ActorControllerEX>& tackler);

  // Between these match times he is on the ground, and the clip plays at his own rate.
  float f_animScaleStartTime = 0;
  float f_animScaleEndTime = 0;
};

// Felled by a banana peel or by lightning.
class Anim_FallDownBannanaThunder : public KnockedState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  float f_fallGroundTime = 0;  // match time
  bool isPlayAudioFallGround = false;
};

}  // namespace soccer
