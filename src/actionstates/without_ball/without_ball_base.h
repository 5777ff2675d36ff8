#pragma once

#include <optional>

#include "actionstates/action_base.h"

namespace protobuf {
class StopOrStealBallInfo;
class TransferDataPass;
}  // namespace protobuf

namespace soccer {

// A state in which the player does not hold the ball. Unless a subclass says otherwise he follows
// his marker, watches the ball, and does what his AI wants.
class Anim_WithoutBallBase : public ZOR_ActionBase {
 public:
  bool isLookTheBall = true;

 protected:
  void OnAIUpdate(const StateInfo& state) override;
  void OnMove(const StateInfo& state) override;
  void Look() override;

  void OnJoySwitchControlTeamMate(InputJoyStickBase& joystick);
  virtual void OnJoyTackle(InputJoyStickBase& joystick);
  virtual void OnJoyAttack(InputJoyStickBase& joystick);
  virtual void OnJoyIdleMove(InputJoyStickBase& joystick);
  // Flips the match's defensive-move switch while the button is down, and returns it.
  bool CheckIsDefendMove(InputJoyStickBase& joystick);
  // Lets a ball that he holds in his hands fall.
  void CheckDropTheBall();

  void SetIKOn() { f_targetIKWeight = 1; }
  void SetIKOff() { f_targetIKWeight = 0; }
  void UpdateIKWeight();

  // The first touch, in first_touch.cpp. The check arms it when he can get to the ball; the user
  // or the AI then chooses what it is to be. With `isNeedCheck` the master has the last word.
  virtual void CheckToGetBall_PassOrShoot();
  virtual void OnAIStop_Pass_Shot();
  virtual void OnJoyStop_Pass_Shot(InputJoyStickBase& joystick, bool isNeedCheck);
  void OnStop_Pass_Shoot(Vec3 direction, bool isNeedCheck, bool isStopBallWithHands);
  void OnStop_Pass_ShootForHightBall(Vec3 direction, bool isStopBallWithHands);
  void OnBlockShootBall(bool isNeedCheck);

  // The user's dive at a free kick, in free_kick_save.cpp.
  virtual void OnJoyGoalKeeperSaveFreeKick(InputJoyStickBase& joystick);

 private:
  // Where he expects to meet the ball.
  struct Meeting {
    Vec3 point;
    float seconds;
    bool isForced = false;     // the pass was played for this very meeting
    bool isStealBall = false;  // it was played for somebody else
  };

  bool MayChallenge() const;
  bool MustKeepOff() const;

  bool MayGoForBall() const;
  Meeting PredictMeeting() const;
  std::optional<Meeting> MeetPass();
  std::optional<Meeting> MeetOwnPass(protobuf::TransferDataPass& pass);
  std::optional<Meeting> MeetLooseBall() const;
  void GiveUpPass(protobuf::TransferDataPass& pass);
  bool CanReach(const Meeting& meeting) const;
  void ArmTouch(const Meeting& meeting);
  void CheckBlock();
  // True when the moment has passed or the ball has gone to another, and the touch is forgotten.
  bool DropStaleTouch();
  void ReadFirstTimeButtons();
  void SendFirstTimeShot(bool isHighBall, bool isNeedCheck);
  void SendFirstTimePass(const Ref<ZOR_ActorControllerEX>& receiver, Vec3 direction,
                         bool isHighBall, bool isNeedCheck);
  // False when neither a shot nor a pass has been chosen.
  bool SendChosenKick(Vec3 direction, bool isHighBall, bool isNeedCheck);
  const protobuf::StopOrStealBallInfo& PlanTrap(Vec3 direction, bool withHands);

  float f_ikWeitght = 1;
  float f_targetIKWeight = 1;
};

}  // namespace soccer
