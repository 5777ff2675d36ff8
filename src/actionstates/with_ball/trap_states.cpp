/*
 * Takes a player from waiting for a moving ball to having it at his feet. The waiting state turns
 * him towards the ball and triggers the brace shortly before it arrives. The stopping state looks
 * up its clip's row by variant, plans his end position, claims the ball unless he is to play it
 * first time, and stretches the clip so that its contact frame falls at the moment of contact. Its
 * moves then apply the slide begun on entry, and its input handler opens kicks and steering at
 * different shares of the clip.
 */
#include "actionstates/with_ball/trap_states.h"

#include "actionstates/state_support.h"

namespace soccer {

using namespace actionstates;

namespace {

// Shares of the trap's clip.
constexpr float kSteeringOpens = 0.5f;
constexpr float kPassingOpens = 0.7f;
constexpr float kTrapIsOver = 0.85f;

constexpr float kFreezeFrameTime = 2;  // seconds, when developers have switched it on

constexpr float kBraceTime = 0.3f;       // seconds before a pass arrives
constexpr float kTurnToBallSpeed = 720;  // degrees a second
constexpr int kContestedCatch = 4;
constexpr int kMissedCatch = -1;

}  // namespace

Vec3 ReceivingState::SquareUpToBall(const StopBallInfo& row) {
  ZOR_ActorControllerEX& player = Player();
  const protobuf::StopOrStealBallInfo& claim = *player.currentStopOrStealBallInfo;
  AI().SetIsControlByAI(false);
  player.SetIsMoveByAnim(true);

  // Stopping him starts both orders afresh unless he has had one: a ball stop may be his first, and
  // the facing written here must outlast the stop.
  if (!player.lastMoveDada) player.SetLastMoveData(MakeShared<protobuf::MoveTargetData>());
  // Two facings are kept apart: lastforward and the body take the claim's stopping yaw now, while
  // forward holds the heading after the clip, which Exit gives to ts_target.
  const Vec3 facing = CommonTool::GetDirectionByEuler(claim.f_facestopeuler());
  protobuf::MoveTargetData& order = CurrentOrder(player);
  *order.mutable_lastforward() = ToVector3EX(facing);
  *order.mutable_forward() = claim.vec3_forwardafteranim();
  player.vec3_dribbleDirection = ToVector3(order.forward());
  player.SetFoward(facing);

  player.SetStopTargetPos(Local(row.playerPosX, 0, row.playerPosZ));
  player.SetLastMoveData(player.currentMoveData);
  player.SetHadBall(true);
  player.SetChangeDirection(0);
  return player.vec3_GetBallTarget - Local(row.ballX, row.ballY, row.ballZ);
}

void ReceivingState::Exit(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  player.SetIsMoveByAnim(false);
  player.ts_target->SetForward(ToVector3(CurrentOrder(player).forward()));
  player.SetActionAfterGetBall(Touch::None);
  // Enter stretches the rate to meet the ball, and the next clip must not inherit it.
  Anim().SetFloat(Key::AnimRate, 1);
}

bool Anim_StopBall::WillPlayFirstTime() const {
  return IsOneOf(AI().currentStateKey, AIStateKey::P_一脚触球传球, AIStateKey::P_一脚触球射门);
}

void Anim_StopBall::Enter(const StateInfo& state) {
  ReceivingState::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  // The ball can go out between the grant of the stop and its start: it is then the restart's.
  const bool isBallDead = IsDeadBall();
  // A first-time pass or shot goes without this claim, as he is to kick the ball on rather than
  // keep it.
  if (!WillPlayFirstTime() && !isBallDead) Ball().GetByPlayer(actorController, false);
  Match().StopTimeScale(kFreezeFrameTime);
  player.SetMoveOrIdleActionType(kMoveTypeNormal);
  player.SetRun(false);

  const StopBallInfo& row = ShopDatas::DicStopBall().at(state.variant);
  const float timeLeft = TimeToContact(player.currentStopOrStealBallInfo->f_touchballtime());
  slide.Begin(SquareUpToBall(row), timeLeft);
  if (isBallDead) {
    // SquareUpToBall has just set this flag, so the undoing must come after it. With the flag
    // down, Exit leaves the reservation alone, which is why his own is dropped here.
    player.SetHadBall(false);
    if (IsReservedFor(Ball(), player)) Ball().SetPreGetByPlayer(0, false);
  }
  player.SetTargetFaceFoward(player.Forward());
  // The rate is clip time to contact over real time to contact: a contact frame 0.6 s into the
  // clip with the ball 0.3 s away gives 0.6 / 0.3 = 2.
  Anim().SetFloat(Key::AnimRate, FramesToSeconds(row.passFrame) / timeLeft);
}

void Anim_StopBall::Update(const StateInfo& state) {
  ReceivingState::Update(state);
  if (state.normalized_time > kTrapIsOver) {
    Anim().SetBool(Key::IsChangingDirection, false);
    Player().SetDelayForPass(false);
  }
}

void Anim_StopBall::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) {
  OnJoyJumpWithBall(joystick);
  // The share holds back only a chosen pass; a shot is sent without waiting for it.
  OnJoyShootAndPass(joystick, state, kPassingOpens);
  if (state.normalized_time <= kSteeringOpens) return;
  OnJoyDribbleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_StopBall::OnAIUpdate(const StateInfo&) {
  OnAIPassOrShoot();
  OnAIAutoIdleMoveWithBall();
}

void Anim_StopBall::Exit(const StateInfo& state) {
  ReceivingState::Exit(state);
  if (Player().HadBall() && !WillPlayFirstTime()) Ball().SetPreGetByPlayer(0, false);
}

void Anim_CatchBallReady::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  Player().InitSmallCollider();
  isWaittingCatch = false;
  const Ref<MatchBall>& ball = Player().ballBase;
  // With no ball or no pass data the sub-action stays as it was.
  if (ball && ball->passData && IsOneOf(ball->passData->f_ballstealtime(), -2.f, -3.f)) {
    Player().SetSubActionID(kContestedCatch);
  }
}

void Anim_CatchBallReady::Update(const StateInfo& state) {
  Anim_WithBallBase::Update(state);
  const float timeLeft = Ball().f_passMoveTimeToFoot;
  // The flag lets the brace fire once and opens the way to the second branch: 0.25 s braces him,
  // and a later update at 0 or below marks the miss. If the first update is already below 0, it
  // braces, and the miss follows one update later.
  if (!isWaittingCatch && timeLeft < kBraceTime) {
    isWaittingCatch = true;
    Anim().SetTrigger(Key::CatchBallWaitting);
  } else if (timeLeft <= 0) {
    Player().SetSubActionID(kMissedCatch);
    Anim().SetTrigger(Key::CatchBallWaitting);
  }
}

void Anim_CatchBallReady::OnMove(const StateInfo&) {
  if (!Anim().GetBool(Key::Run)) TurnTowards(Player().f_weittingForBallAngle, kTurnToBallSpeed);
}

}  // namespace soccer
