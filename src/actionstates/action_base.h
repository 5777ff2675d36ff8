#pragma once

#include "actors/actor_types.h"
#include "engine/animation/state_behaviour.h"
#include "foundation/vocabulary.h"

namespace soccer {

class AIPlayerBase;
class AITeamBase;
class InputJoyStickBase;
class MatchBall;
class ZOR_ActorControllerEX;

using engine::StateInfo;

// What a player does in one state of his animator. States turn the user's controls and the AI's
// wishes into commands, and animation into movement. They never choose the next state: a command's
// handler does that, on every device, through the animator's parameters.
class ZOR_ActionBase : public engine::StateBehaviour {
 public:
  // On an object that is no player these do nothing.
  void OnEnter(engine::Animator& animator, const StateInfo& state) final;
  void OnClipEvent(engine::Animator& animator, const engine::ClipEvent& event) final;
  void OnUpdate(engine::Animator& animator, const StateInfo& state) final;
  void OnRootMotion(engine::Animator& animator, const StateInfo& state) final;
  void OnLookAt(engine::Animator& animator, const StateInfo& state) final;
  void OnExit(engine::Animator& animator, const StateInfo& state) final;
  void OnMachineEnter(engine::Animator& animator, std::int32_t machine) final;
  void OnMachineExit(engine::Animator& animator, std::int32_t machine) final;

  // Published on the player at every entry, which is what ends a "ready" action.
  ENUM_ANIM currentActionName = ENUM_ANIM::None;
  // On a machine: entering it leaves a "ready" action standing.
  bool isEgnorePreActionName = false;

 protected:
  virtual void Enter(const StateInfo&) {}
  // Runs the controls of the user's player and the AI hook of the AI's.
  virtual void Update(const StateInfo& state);
  virtual void OnJoyStickUpdate(InputJoyStickBase&, const StateInfo&) {}
  virtual void OnAIUpdate(const StateInfo&) {}
  // The state's movement. It goes on while the players' logic is stopped.
  virtual void OnMove(const StateInfo&) {}
  // Only while drawing: it must change nothing that the match depends on.
  virtual void Look() {}
  virtual void Exit(const StateInfo&) {}

  // Controls.
  virtual void OnJoystickPropLaunch(InputJoyStickBase& joystick);
  virtual bool CheckIsAnyButtonActive(InputJoyStickBase& joystick);
  // These tell the cursor, which counts the clicks and gathers the power.
  void FeedPassButton(InputJoyStickBase& joystick);
  void FeedKickButtons(InputJoyStickBase& joystick);
  bool CanShootMagic() const;
  bool WantsSprint(InputJoyStickBase& joystick) const;
  // Where the stick points in the world, or the way he faces when it is let go.
  Vec3 StickOrForward(InputJoyStickBase& joystick) const;

  // Turning.
  virtual void OnTurnAngle();
  virtual void GetAngleToGoal(Vec3 point);
  void FaceToOffenceGoal(float yaw);
  void FaceToBall();
  void FaceToMoveTarget();
  void TurnTowards(float yaw, float degreesPerSecond);
  // Covers the share `rate` a second of the angle to his marker's facing.
  void EaseTowardsMarkerFacing(float rate);
  void SendTurnAngleCommond(Vec3 position, Vec3 eulerAngles);
  void ResetTargetPosition();

  // Root motion.
  void RotateAnimator();
  void MoveAnimator();
  void MoveAnimatorWithoutY(Vec3 extra = kZero);
  // The turn and the ground travel together.
  void FollowAnimation(Vec3 extra = kZero);

  bool CheckIsCurrentStateInfo(const StateInfo& state) const;
  bool CheckIsInPreActionName() const;
  bool CanPlayBall() const;
  // A pass, a shot or a jump of his is on its way through the bus.
  bool IsAboutToKick() const;
  bool IsDeadBall() const;
  // Sends his AI back to open play: a run, or the goal line for a keeper.
  void ResumeOpenPlay();

  // The world point at an offset from him: x to his right, z ahead.
  Vec3 Local(float x, float y, float z) const;
  float Yaw() const;

  // Each throws when there is none.
  ZOR_ActorControllerEX& Player() const;
  AIPlayerBase& AI() const;
  AITeamBase& Team() const;
  MatchBall& Ball() const;
  engine::Animator& Anim() const { return *animator_; }

  Ref<ZOR_ActorControllerEX> actorController;
  Ref<AIPlayerBase> actorAI;  // empty while the match is loading
  float f_engleToGoal = 0;

 private:
  bool Bind(engine::Animator& animator);
  void Publish();

  engine::Animator* animator_ = nullptr;  // owns this behaviour
};

// The gap between where a clip meets the ball and where the ball really is. The player slides
// across it while the clip plays.
struct ContactSlide {
  void Begin(Vec3 gap, float seconds);
  // The part of the gap that this frame closes.
  Vec3 Step();

  Vec3 vec3_deltaGetBallPosition = kZero;  // still to go
  float f_deltaPosMoveSpeed = 0;           // m/s
};

// The match time left until a contact. Never so little that a clip cannot be fitted into it.
float TimeToContact(float contactTime);

}  // namespace soccer
