/*
 * Gives the states without the ball their shared behaviour: running to the marker, looking at the
 * ball, and turning input into commands. Tackles and charges pass one common test and leave
 * through Bus, while the stick becomes a move message, adjusted when the other side is taking a
 * restart. OnMove then carries the player towards ts_target at the speed set for him, unless a
 * clip is moving him. Looking works by a weight that is eased each frame towards a target set by
 * whether the ball is in front.
 */
#include "actionstates/without_ball/without_ball_base.h"

#include <limits>

#include "actionstates/state_support.h"
#include "actionstates/touch_rules.h"
#include "proto/contact.pb.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kKeepOffDistance = 10;  // metres from the ball, at the other side's restarts
constexpr float kRunTurnRate = 20;

// The run cycle is made for 4 m/s, and still looks like running between these rates.
constexpr float kRunRatePerSpeed = 0.25f;
constexpr float kSlowestRunRate = 0.7f;
constexpr float kQuickestRunRate = 2;

// The index lets a victim tell a second touch of one challenge from a new challenge.
protobuf::AttackParam NewChallenge(Vec3 direction) {
  protobuf::AttackParam challenge;
  // Drawn at random, so no counter has to be shared between players or devices.
  challenge.set_attackindex(GameRandom().Range(0, std::numeric_limits<int>::max()));
  *challenge.mutable_moveinfo()->mutable_turnangle() = ToVector3EX(direction);
  return challenge;
}

}  // namespace

void Anim_WithoutBallBase::OnAIUpdate(const StateInfo&) {
  Player().OnAIAutoIdleMoveWithoutBall();
  OnAIStop_Pass_Shot();
}

void Anim_WithoutBallBase::OnMove(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  if (!player.ts_target || player.isMoveByAnim) return;
  // Pins his targets to where he stands and takes away his speed. The rest of the method still
  // runs, but adds no distance at zero speed.
  if (Match().matchState == ENUM_MATCH_STATE::restAfterTimeOut) {
    AI().SetMoveAIMoveTarget(player.Position());
    AI().aiMoveInfo.fmoveSpeed = 0;
    player.f_realMoveSpeed = 0;
    player.SetStopTargetPos(player.Position());
  }

  const Vec3 toMarker = player.ts_target->Position() - player.Position();
  // He also keeps running while moveTarget is on the move, or a player who has caught up with it
  // would flicker between running and standing.
  const bool isRunning = SqrLength(toMarker) >= Square(kAtMarker) || player.moveTarget->isMove;
  SetRunning(player, isRunning);
  if (!isRunning) return;
  // A speed of 6 m/s plays the clip at 1.5. Below 2.8 m/s and above 8 m/s the rate stays at its
  // limit.
  Anim().SetFloat(Key::RunSpeed, Clamp(player.f_realMoveSpeed * kRunRatePerSpeed, kSlowestRunRate,
                                       kQuickestRunRate));
  player.AddPosition(Flat(Normalized(toMarker) * player.f_realMoveSpeed) * MatchDelta());
  EaseTowardsMarkerFacing(kRunTurnRate);
}

void Anim_WithoutBallBase::Look() {
  const Vec3 toBall = Ball().GetObject().Position() - Player().Position();
  // A positive dot product means that the ball is in the half of the pitch ahead of him, so he
  // does not twist his head to look behind.
  if (isLookTheBall && Dot(Player().Forward(), toBall) > 0) {
    SetIKOn();
  } else {
    SetIKOff();
  }
  UpdateIKWeight();
}

void Anim_WithoutBallBase::UpdateIKWeight() {
  f_ikWeitght = MoveTowards(f_ikWeitght, f_targetIKWeight, Time().Delta());
  const MatchBall& ball = Ball();
  // The ball is the point watched unless a case below replaces it. A held ball is watched at a
  // fixed height, and a passer looks at his receiver while the pass is in the air. If that
  // receiver is not found, he looks at the ball.
  Vec3 point = ball.GetObject().Position();
  if (ball.BallState == protobuf::KeepByPlayer) {
    point.y = kHeldBallLookHeight;
  } else if (ball.BallState == protobuf::passAir && ball.passData &&
             ball.passData->l_passplayerid() == Player().playerID) {
    if (const auto receiver = Match().FindPlayer(ball.passData->l_catchplayerid())) {
      point = WithY(receiver->Position(), kHeldBallLookHeight);
    }
  }
  // One eased weight scales all three parts, so overall, body and head fade in and out together.
  Anim().LookAt(point, {kWatchBall.overall * f_ikWeitght, kWatchBall.body * f_ikWeitght,
                        kWatchBall.head * f_ikWeitght});
}

void Anim_WithoutBallBase::OnJoySwitchControlTeamMate(InputJoyStickBase& joystick) {
  if (MatchManager::IsFreeKickMatch() || !IsDown(joystick, kButtonJump)) return;
  Match().SwitchControl1Player();
  // Called after the switch, so that listeners are given the player now controlled.
  Call(Match().OnSwitchEvent, Team().playerControlling);
}

bool Anim_WithoutBallBase::MayChallenge() const {
  using enum AIStateKey;
  // actorAI is tested before AI() is used. Beyond the team and player states that rule a challenge
  // out, he must be able to play the ball and have no first touch already chosen.
  return actorAI && Team().teamState != ENUM_TEAM_STATE::OFFENCE &&
         !IsOneOf(Team().currentStateKey, T_追球, T_争抢高空球, T_防守球门球, T_防守角球,
                  T_防守界外球, T_对方守门员手抛球) &&
         !IsOneOf(AI().currentStateKey, P_接球移动, P_一脚触球停球, P_一脚触球传球, P_一脚触球射门,
                  P_一脚触球挡射门) &&
         CanPlayBall() && Player().actionAfterGetBall == Touch::None;
}

void Anim_WithoutBallBase::OnJoyTackle(InputJoyStickBase& joystick) {
  if (!MayChallenge() || !IsDown(joystick, kButtonShoot)) return;
  // A tackle goes where he faces, rounded to one of eight directions, and ignores the stick. The
  // charge below follows the stick and sends his position too.
  const Vec3 direction = CommonTool::GetVectorTo8Direction(Player().Forward());
  Bus::SendCommondTackle(actorController, 0, NewChallenge(direction), 0);
}

void Anim_WithoutBallBase::OnJoyAttack(InputJoyStickBase& joystick) {
  if (!MayChallenge() || !IsDown(joystick, kButtonPass)) return;
  protobuf::AttackParam charge = NewChallenge(StickOrForward(joystick));
  *charge.mutable_moveinfo()->mutable_pos() = CommonTool::ToVector3EXWithoutY(Player().Position());
  Bus::SendCommondAttack(actorController, 0, charge);
}

bool Anim_WithoutBallBase::MustKeepOff() const {
  using enum AIStateKey;
  return IsOneOf(Team().currentStateKey, T_等待对方开球, T_防守球门球, T_防守界外球, T_防守角球,
                 T_对方守门员手抛球) &&
         FlatDistance(Player().Position(), Ball().GetObject().Position()) < kKeepOffDistance;
}

void Anim_WithoutBallBase::OnJoyIdleMove(InputJoyStickBase& joystick) {
  ZOR_ActorControllerEX& player = Player();
  // The stick is ignored while his AI moves him, while he stops the ball and when a kick is about
  // to come.
  if (!actorAI || AI().aiMoveInfo.isControlByAI ||
      player.currentActionName == ENUM_ANIM::stopBall || IsAboutToKick()) {
    return;
  }
  // A dead ball empties the direction but does not end the method, so a zero move is still sent
  // and he can still be kept off the ball.
  Vec3 direction = IsDeadBall() ? kZero : StickDirection(joystick);
  player.playerCursor->SetMoveArrow(direction);
  int moveType = player.CheckIsGoalKeeperWithoutBallMove() ? kMoveTypeKeeper : kMoveTypeNormal;
  if (MustKeepOff()) {
    const Vec3 toBall = FlatDirection(player.Position(), Ball().GetObject().Position());
    direction = KeepOffDirection(direction, toBall);
    // He backs away facing the ball, which needs the step-by-step movement. It replaces the
    // keeper's type as well.
    AI().aiMoveInfo.vec3_faceForward = toBall;
    moveType = kMoveTypeStepByStep;
  }
  player.OnSendWithoutBallMoveMessage(direction, moveType, WantsSprint(joystick));
}

bool Anim_WithoutBallBase::CheckIsDefendMove(InputJoyStickBase& joystick) {
  bool& isOn = Match().isControllerDefenseMove;
  if (IsDownOrHeld(joystick.GetButtonState(kButtonJump))) isOn = !isOn;
  return isOn;
}

void Anim_WithoutBallBase::CheckDropTheBall() {
  MatchBall& ball = Ball();
  Object& object = ball.GetObject();
  // Acts just for the player who has the ball, and while it still hangs under him. After the first
  // call it no longer does, so a second call changes nothing.
  if (ball.playerActor != actorController || !object.IsUnder(Player().GetObject())) return;
  // The ball leaves his hierarchy before physics takes over, or his movement would go on carrying
  // it.
  object.SetParent(Match().Root());
  ball.SetPreGetByPlayer(0, false);
  ball.lastPlayerActor = actorController;
  ball.SetBallState(protobuf::idle, actorController);
  ball.EnableRigidBodyEffect(Player().Forward());
}

}  // namespace soccer
