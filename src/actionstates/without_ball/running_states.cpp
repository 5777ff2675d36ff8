/*
 * Moves players who stand or run without the ball, and feeds the animator the values that pose
 * them. Update looks out for a touch of the ball, the stick update offers the input to one action
 * after another, and OnMove brings the player to his marker. Those who sidestep are posed by their
 * direction of travel, since they do not face it. Marker and clip never both move a player here:
 * isMoveByAnim decides, and a rooted state sets it on entering and clears it on leaving.
 */
#include "actionstates/without_ball/running_states.h"

#include "actionstates/state_support.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kLeanPerTurnRate = 0.07f;  // degrees for each degree a second
constexpr float kSteepestLean = 20;        // degrees
constexpr float kLeanEasing = 10;          // a second

void RelaxPose(engine::Animator& animator) {
  animator.SetBool(Key::ShootOverUnground, false);
  animator.SetFloat(Key::Y, 0);
}

bool FollowsMarker(const ZOR_ActorControllerEX& player) {
  return player.ts_target && !player.isMoveByAnim;
}

// Needs a marker. The OnMove methods that lead here test FollowsMarker first.
Vec3 ToMarker(const ZOR_ActorControllerEX& player) {
  return player.ts_target->Position() - player.Position();
}

}  // namespace

void LocomotionState::Update(const StateInfo& state) {
  Anim_WithoutBallBase::Update(state);
  CheckToGetBall_PassOrShoot();
}

void LocomotionState::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoySwitchControlTeamMate(joystick);
  OnJoyTackle(joystick);
  OnJoyAttack(joystick);
  OnJoyStop_Pass_Shot(joystick, true);
  OnJoyIdleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

bool LocomotionState::SidestepToMarker() {
  ZOR_ActorControllerEX& player = Player();
  const Vec3 toMarker = ToMarker(player);
  const bool isRunning = Length(toMarker) >= kAtMarker;
  SetRunning(player, isRunning);
  if (isRunning) {
    player.AddPosition(Flat(Normalized(toMarker) * player.f_realMoveSpeed) * MatchDelta());
  }
  return isRunning;
}

void LocomotionState::WatchWhileMoving() {
  const ZOR_ActorControllerEX& player = Player();
  // Taken into the player's own axes, so that the pose depends on how he travels relative to his
  // facing: a marker behind him gives a backward step.
  const Vec3 way = player.GetObject().InverseTransformDirection(ToMarker(player));
  Anim().SetFloat(Key::Direction, CommonTool::GetEulerTo8Direction(way));
  // A save in progress decides the facing before the ball does.
  if (player.currentGoalKeeperSaveInfo) {
    FaceToMoveTarget();
  } else if (player.ballBase) {
    FaceToBall();
  }
}

void Anim_IdleWithoutBall::Enter(const StateInfo&) {
  RelaxPose(Anim());
  Anim().SetFloat(Key::AnimRate, 1);
}

void Anim_IdleWithoutBall::OnMove(const StateInfo& state) {
  LocomotionState::OnMove(state);
  OnTurnAngle();
}

void Anim_RunWithoutBall::Enter(const StateInfo&) {
  Anim().SetBool(Key::LeftSide, !Anim().GetBool(Key::LeftSide));
  Anim().SetFloat(Key::X, 0);
  // Without this the first update would measure the turn since his last run and lean him for it.
  lastYaw = Yaw();
}

void Anim_RunWithoutBall::Update(const StateInfo& state) {
  LocomotionState::Update(state);
  const float sprint = Anim().GetBool(Key::IsSprint) ? 1 : 0;
  // Moves one unit per second of match time, so jog to sprint takes a full second.
  Anim().SetFloat(Key::Y, MoveTowards(Anim().GetFloat(Key::Y), sprint, MatchDelta()));

  const float dt = MatchDelta();
  // A stopped match clock would mean a division by zero. lastYaw is left alone too, so a turn made
  // meanwhile counts in the next moving frame.
  if (dt <= 0) return;
  const float turnRate = engine::DeltaAngle(lastYaw, Yaw()) / dt;
  lastYaw = Yaw();
  // A turn of 100 degrees a second leans him 7 degrees, and the limit is met at about 286.
  const float lean = Clamp(turnRate * kLeanPerTurnRate, -kSteepestLean, kSteepestLean);
  Anim().SetFloat(Key::X, Lerp(Anim().GetFloat(Key::X), lean, kLeanEasing * dt));
}

void Anim_RunWithoutStepByStep::OnMove(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  if (!FollowsMarker(player)) return;
  // The ordered facing is applied before WatchWhileMoving, which may then turn him to the save or
  // the ball.
  if (SidestepToMarker()) Face(player, CurrentOrder(player).forward());
  WatchWhileMoving();
}

void KeeperLocomotionState::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoySwitchControlTeamMate(joystick);
  if (MatchManager::IsFreeKickMatch()) {
    OnJoyGoalKeeperSaveFreeKick(joystick);
  } else {
    OnJoyStop_Pass_Shot(joystick, true);
  }
  OnJoyIdleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void KeeperLocomotionState::OnAIUpdate(const StateInfo&) { Player().OnAIAutoIdleMoveWithoutBall(); }

void Anim_IdleWithoutBallGoalKeeper::Enter(const StateInfo&) { RelaxPose(Anim()); }

void Anim_IdleWithoutBallGoalKeeper::OnMove(const StateInfo& state) {
  KeeperLocomotionState::OnMove(state);
  if (FollowsMarker(Player())) WatchWhileMoving();
}

void Anim_RunWithoutBallGoalKeeeper::OnMove(const StateInfo&) {
  if (!FollowsMarker(Player())) return;
  // The result is not needed: he goes on watching after he has arrived.
  SidestepToMarker();
  WatchWhileMoving();
}

void RootedState::Enter(const StateInfo&) {
  Player().SetIsMoveByAnim(true);
  Player().SetRun(false);
}

void RootedState::Exit(const StateInfo&) { Player().SetIsMoveByAnim(false); }

}  // namespace soccer
