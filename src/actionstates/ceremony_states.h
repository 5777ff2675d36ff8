#pragma once

#include "actionstates/action_ids.h"
#include "actionstates/without_ball/without_ball_base.h"

// After a goal and after the final whistle.
namespace soccer {

class Anim_Celebrate : public Anim_WithoutBallBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo&) override { FollowAnimation(); }
};

class Anim_Dejection : public Anim_Celebrate {
 protected:
  void Enter(const StateInfo& state) override;
};

// Each player draws his own variant and pace, so that the team does not move in step.
class Anim_EndMatch : public Anim_WithoutBallBase {
 public:
  int actionCount = 2;

 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo&) override {}
  void Look() override {}
};

// Takes the trophy and lifts it.
class Anim_GetCup : public Anim_WithoutBallBase {
 public:
  float f_getCupTime = kSecondsToTakeCup;

 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  void Look() override {}

 private:
  float f_timeToGetCup = 0;  // game time
  bool isGetCup = false;
};

// Stands by while the trophy is presented.
class Anim_GetCupCaculate : public Anim_WithoutBallBase {
 protected:
  void Update(const StateInfo&) override {}
};

}  // namespace soccer
