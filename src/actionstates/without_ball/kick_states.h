#pragma once

#include "actionstates/without_ball/without_ball_base.h"

namespace soccer {

struct PassBallInfo;

// A pass or a shot. The ball leaves at its row's frame, counted on the match clock so that every
// device lets it go at the same moment, and a blow taken during the wind-up plays only afterwards.
class KickState : public Anim_WithoutBallBase {
 public:
  bool useIK = true;  // he looks where the ball is to go

 protected:
  void Enter(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Look() override;
  void Exit(const StateInfo& state) override;

  // True once: when the release time has passed and `isLineKnown`. The caller then sends the ball.
  bool TakeRelease(bool isLineKnown);
  // Sends the ball when its time has come; false while play is stopped. Runs every frame and once
  // more on leaving, since one long frame can play the clip out before an update saw that time.
  virtual bool ReleaseWhenDue() { return true; }
  // True while play is stopped, in which case the ball is never sent.
  bool AbandonOnDeadBall();
  void PlayHeldBackHit();
  // The line of a pass that was missed or cut short must not be taken for that of the next.
  void ForgetPassLine();

  float f_releaseTime = 0;  // match time
  ContactSlide slide;

 private:
  bool isBeHitOrFallDown = false;
};

// A pass whose line is planned at the start of the wind-up, on the device that drives the passer.
class PassState : public KickState {
 protected:
  void Enter(const StateInfo& state) final;
  void Exit(const StateInfo& state) override;

  // Sets the player up and says where the ball will leave him.
  virtual Vec3 WindUp(const PassBallInfo& row) = 0;
  // The ball waits for a line that is late.
  bool TakeRelease();
  void PlanEnd(const PassBallInfo& row);
  Vec3 TouchPoint(const PassBallInfo& row) const;
  Ref<ZOR_ActorControllerEX> Receiver() const;
};

class Anim_Pass : public PassState {
 protected:
  Vec3 WindUp(const PassBallInfo& row) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
};

// The keeper rolls the ball out.
class Anim_TrowPass : public PassState {
 protected:
  Vec3 WindUp(const PassBallInfo& row) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void Exit(const StateInfo& state) override;
};

// The keeper's punt.
class Anim_KickLong_FromHand : public PassState {
 protected:
  Vec3 WindUp(const PassBallInfo& row) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void Exit(const StateInfo& state) override;
};

// A pass that restarts play, from where the ball lies.
class RestartPassState : public PassState {
 protected:
  Vec3 WindUp(const PassBallInfo& row) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void Exit(const StateInfo& state) override;
  virtual void Release();
};

class Anim_CornerKickPass : public RestartPassState {};

class Anim_GoalKickPass : public RestartPassState {
 protected:
  void Update(const StateInfo& state) override;
  void Release() override;
  void Exit(const StateInfo& state) override;
};

class Anim_ThrowInPass : public RestartPassState {
 protected:
  Vec3 WindUp(const PassBallInfo& row) override;
  void Release() override;
  void Exit(const StateInfo& state) override;

 private:
  Vec3 preBallLaunchPos = kZero;
};

// A kick at a moving ball. The clip is stretched, and the player slid, to meet it.
class FirstTimeState : public KickState {
 protected:
  struct Timing {
    int allFrame;
    int getFrame;
    int releaseFrame;
    Vec3 contact;  // from the player
  };

  // After a miss he goes through the motions and never touches the ball.
  void MeetBall(float yaw, const Timing& timing, bool isMissed);
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void Exit(const StateInfo& state) override;
  virtual void Release() = 0;

  bool isMiss = false;
  float f_getBallTime = 0;  // match time
};

class Anim_GetPass : public FirstTimeState {
 protected:
  void Enter(const StateInfo& state) override;
  void Release() override;
  void Exit(const StateInfo& state) override;
};

class Anim_GetShoot : public FirstTimeState {
 protected:
  void Enter(const StateInfo& state) override;
  void Release() override;
  void Look() override { Anim_WithoutBallBase::Look(); }
  void Exit(const StateInfo& state) override;
};

// A shot out of a dribble. Its line is planned here, on the device that drives the shooter.
class Anim_ShootNormall : public KickState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void Exit(const StateInfo& state) override;

 private:
  void SendLine(int actionID, Vec3 launchPoint);
};

// A shooting movement that keeps the ball.
class Anim_ShootNormall2 : public KickState {
 protected:
  void Enter(const StateInfo& state) override;
  void OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) override;
  void Exit(const StateInfo& state) override;
};

// The free kick's line came with its command.
class Anim_FreeKickShoot : public KickState {
 protected:
  void Enter(const StateInfo& state) override;
  void Update(const StateInfo& state) override;
  bool ReleaseWhenDue() override;
  void Look() override { Anim_WithoutBallBase::Look(); }
  void Exit(const StateInfo& state) override;
};

}  // namespace soccer
