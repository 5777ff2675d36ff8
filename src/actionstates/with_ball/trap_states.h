#pragma once

#include "actionstates/with_ball/with_ball_base.h"

namespace soccer {

struct StopBallInfo;

// Takes a moving ball. The clip is stretched, and the player slid, so that he meets it exactly when
// and where his claim said.
class ReceivingState : public Anim_WithBallBase {
 protected:
  // Faces the ball, plans where he ends, and makes the ball his. Returns the gap from the clip's
  // contact point to the real one.
  Vec3 SquareUpToBall(const StopBallInfo& row);
  void Exit(const StateInfo& state) override;

  ContactSlide slide;
};

// With foot, thigh or chest.
class Anim_StopBall : public ReceivingState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void OnAIUpdate(const StateInfo& state) override;
  void OnMove(const StateInfo&) override { FollowAnimation(slide.Step()); }
  void Exit(const StateInfo& state) override;

 private:
  bool WillPlayFirstTime() const;
};

// Turns to a pass that is on its way.
class Anim_CatchBallReady : public Anim_WithBallBase {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  bool isWaittingCatch = false;
};

class Anim_WaittingForGetBallBase : public ZOR_ActionBase {};

}  // namespace soccer
