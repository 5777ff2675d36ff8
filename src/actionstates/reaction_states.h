#pragma once

#include <string>

#include "actionstates/action_base.h"

// Thrown about by the ball or by one of the pitch's hazards. None of these reads any control.
namespace soccer {

// Moved by the clip.
class Anim_MoveByAnim : public ZOR_ActionBase {
 public:
  bool isMoveWithAnim = true;
  bool isRotateWithAnim = true;
  bool isMoveY = false;

 protected:
  void OnMove(const StateInfo& state) override;
};

class Anim_MoveByMagicBallUp : public Anim_MoveByAnim {};

class Anim_AddVelocityY : public ZOR_ActionBase {};

// Clears a bool on entry.
class Anim_EnterClose : public ZOR_ActionBase {
 public:
  std::string animKey;

 protected:
  void Enter(const StateInfo& state) override;
};

// Sent flying by the ball, until he fires "FallDownUnground".
class Anim_HitByBallUp : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  Vec3 velocity = kZero;
  bool isNextState = false;
};

class Anim_HitByBallDown : public Anim_MoveByAnim {
 protected:
  void Enter(const StateInfo& state) override;
};

// On the ground, until he fires "StandUp".
class LyingState : public ZOR_ActionBase {
 protected:
  virtual float SecondsDown() const = 0;
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  float f_standUpTime = 0;  // match time
  bool isStandUp = false;
};

// The frailer he is, the longer he lies.
class Anim_HitByBallLying : public LyingState {
 protected:
  float SecondsDown() const override;
};

class Anim_HitByMagicBallUp : public LyingState {
 protected:
  float SecondsDown() const override { return 5; }
};

class Anim_MoveByLandMine : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;

 private:
  Vec3 vec3MoveDirection = kZero;
  float f_speed = 0;
};

// Drawn in by the storm and whirled round it.
class Anim_MoveByStormUp : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Exit(const StateInfo& state) override;

 private:
  float stormRadium = 2.5f;
};

class Anim_MoveByStormDown : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
};

// Gets up where he lies.
class Anim_MoveByStormStandUp : public ZOR_ActionBase {
 protected:
  void Enter(const StateInfo& state) override;
};

}  // namespace soccer
