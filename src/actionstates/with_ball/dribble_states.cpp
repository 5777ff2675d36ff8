/*
 * Runs the states of an outfield player with the ball at his feet: standing, setting off, running,
 * turning, being jostled and hurdling. On entry they set his facing, flags and target points,
 * partly from the current order and partly from table rows chosen by sprint or by the state's
 * variant. The joystick and AI hooks then pass wishes on to the base class, which sends the move
 * orders. Those orders read what is kept here, above all the end point of the clip and the flag
 * for running on. Movement by animation, where a state switches it on at entry, is switched off
 * again in Exit.
 */
#include "actionstates/with_ball/dribble_states.h"

#include <algorithm>

#include "actionstates/state_support.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kIdleBlendEnd = 2;
constexpr float kIdleBlendSpeed = 2;  // a second
constexpr int kHitThatLosesTheBall = 2;

// Shares of a clip.
constexpr float kTurnIsOver = 0.85f;
constexpr float kJumpHasLanded = 0.8f;

}  // namespace

void FreeDribbleState::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) {
  // Jump and kicks are looked at before steering, since OnJoyDribbleMove sends nothing once a kick
  // is about to come.
  OnJoyJumpWithBall(joystick);
  OnJoyShootAndPass(joystick, state);
  OnJoyDribbleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void FreeDribbleState::OnAIUpdate(const StateInfo&) {
  OnAIPassOrShoot();
  OnAIAutoIdleMoveWithBall();
}

void Anim_IdleDribble::Enter(const StateInfo& state) {
  FreeDribbleState::Enter(state);
  f_dribbleTypeValue = 0;
  ZOR_ActorControllerEX& player = Player();
  if (player.currentMoveData) Face(player, player.currentMoveData->forward());
  player.SetChangeDirection(0);
  player.isDribbleMoveBack = player.isDribbleMoveBackLastFrame = true;
  player.SetDribbleSide(isLeftAction);
}

void Anim_IdleDribble::Update(const StateInfo& state) {
  if (Anim().GetFloat(Key::Y) != kIdleBlendEnd) {
    FreeDribbleState::Update(state);
    // At 2 a second this takes one second of match time. Y stays at 0 for the first half: after
    // 0.75 seconds the value is 1.5 and Y is 0.5.
    f_dribbleTypeValue =
        MoveTowards(f_dribbleTypeValue, kIdleBlendEnd, kIdleBlendSpeed * MatchDelta());
    Anim().SetFloat(Key::Y, std::max(0.f, f_dribbleTypeValue - 1));
  }
  TakeQueuedOrder();
}

// Looks at one order per update. A front order with a direction starts the run and is left in the
// queue; one without a direction asks for a stop, which he has already made, so it is thrown away.
void Anim_IdleDribble::TakeQueuedOrder() {
  auto& queue = Player().listGetMoveTargetData;
  if (queue.empty()) return;
  if (!IsZero(ToVector3(queue.front()->forward()))) return Player().SetRun(true);
  queue.erase(queue.begin());
  VormDebug::Log("Remove：{}", queue.size());
}

void Anim_ReadyForDribbleRun::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  Player().PlayAnimDribbleRun(true);
}

void Anim_DribbleRun::Enter(const StateInfo& state) {
  FreeDribbleState::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  player.isHadDribble = true;
  player.f_moveSpeedTypeValue = -1;
  // Takes the side opposite to the one the animator holds.
  player.SetDribbleSide(!Anim().GetBool(Key::LeftSide));
  // He is turned first, because the target facing is copied from his Forward just below.
  if (player.currentMoveData) Face(player, player.currentMoveData->forward());
  player.SetTargetFaceFoward(player.Forward());
  // No guess here at where the run ends: every order to run on works out its own speed and
  // target when it is sent, and nothing else reads one.
  BeginCycle(0);
}

void Anim_DribbleRun::Update(const StateInfo& state) {
  FreeDribbleState::Update(state);
  // Whole clips are counted: 1.02 gives cycle 1, which differs from the 0 set in Enter and so
  // opens the second cycle.
  const int cycle = ToInt(state.normalized_time);
  if (cycle != lastUpdateEndPosTime) BeginCycle(cycle);
}

// Allows SendRunOn one more order and fixes the spot at which SendStop would let him come to rest.
// Sprint is read at this moment only, so a change in mid-cycle moves that spot from the next cycle
// on.
void Anim_DribbleRun::BeginCycle(int cycle) {
  lastUpdateEndPosTime = cycle;
  isSendMoveForwardMessage = false;
  const DribbleBallInfo& row = ShopDatas::DicDribbleBall().at(
      Anim().GetBool(Key::IsSprint) ? kDribbleSprintId : kDribbleJogId);
  vec3PosTargetEndThisAnim = Local(row.posx, 0, row.posz);
}

void Anim_CrossSide::Enter(const StateInfo& state) {
  FreeDribbleState::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  player.SetIsMoveByAnim(true);
  player.SetSendBreakActionCommond(false);
  Anim().SetFloat(Key::RunSpeed, player.actorAbility->f_speedDribbleChangeDirection);
  if (player.changeDirectionMoveData) Face(player, player.changeDirectionMoveData->lastforward());

  // Steering is dead until the id is back at zero, so that comes first.
  const int id = Anim().GetInteger(Key::ChangeDirectionID);
  player.SetChangeDirection(0);
  // A mismatch is only logged. The row below goes by the state's variant, so the target still fits
  // the state that was entered.
  if (id != state.variant) VormDebug::LogError("错误:无此id:{}", id);
  const DribbleBallInfo& row = ShopDatas::DicDribbleBall().at(state.variant);
  vec3PosTargetEndThisAnim = Local(row.posx, 0, row.posz);
  player.SetMoveTsTargetPos(vec3PosTargetEndThisAnim);
}

void Anim_CrossSide::Update(const StateInfo& state) {
  FreeDribbleState::Update(state);
  // The name is checked as well because a pass may have taken over in this state; the flag is then
  // left alone.
  if (currentActionName == ENUM_ANIM::drible_changeSide && state.normalized_time > kTurnIsOver) {
    Anim().SetBool(Key::IsChangingDirection, false);
  }
}

void Anim_CrossSide::OnMove(const StateInfo&) {
  // During a pass the turn no longer carries him along.
  if (currentActionName != ENUM_ANIM::pass) FollowAnimation();
}

void Anim_CrossSide::Exit(const StateInfo&) { Player().SetIsMoveByAnim(false); }

void Anim_DefendHitByPlayer::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  ZOR_ActorControllerEX& player = Player();
  player.isSendDefendHitByPlayer = true;
  if (!isCanDribble) player.isCanDribble = false;
  // Read here and put back to 0 in Exit, so the kind of hit must be set before the state is
  // entered.
  if (Anim().GetInteger(Key::HitActionType) == kHitThatLosesTheBall) {
    player.PlayAudioOuch();
    player.SetHadBall(false);
  }
}

void Anim_DefendHitByPlayer::Update(const StateInfo& state) {
  Anim_WithBallBase::Update(state);
  // With the clock standing still there is no step to take, so neither his rotation nor his target
  // is touched.
  if (!isMoveByAnim || Time().Delta() <= 0) return;
  RotateAnimator();
  Player().SetMoveTsTargetPos(Local(0, 0, 1), Player().Forward());
}

void Anim_DefendHitByPlayer::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) {
  // This one setting shuts out steering and props as well as kicks.
  if (!isCanShootOrPass) return;
  OnJoyShootAndPass(joystick, state);
  OnJoyDribbleMove(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_DefendHitByPlayer::OnMove(const StateInfo& state) {
  // With the default of 1 he is held until the clip has played through; with 0.6 he would be free
  // after six tenths of it.
  if (isCanShootOrPass && state.normalized_time >= f_setCanPassOrShootNormalizeTime) {
    Player().isSendDefendHitByPlayer = false;
  }
}

void Anim_DefendHitByPlayer::Exit(const StateInfo&) {
  Player().ResetShootPassState();
  Anim().SetInteger(Key::HitActionType, 0);
  if (!isCanDribble) ResetTargetPosition();
}

void Anim_JumpWithBall::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  isBallOut = isBeHitOrFallDown = isCleanAIMoveInfo = false;
  const JumpWithBallInfo& row = ShopDatas::DicJumpWithBall().at(state.variant);
  // A moment on the match clock, not a share of the clip. Update compares it with Now(), and
  // isBallOut makes the lift happen once.
  f_ballOutTime = Now() + FramesToSeconds(row.jumpFrame);
  ballFlyFrames = row.ballFlyFrame;

  ZOR_ActorControllerEX& player = Player();
  player.DribbleTarget(Local(row.getx, BallRadius(), row.getz), static_cast<float>(row.jumpFrame));
  player.SetIsMoveByAnim(true);
  Face(player, CurrentOrder(player).lastforward());
  player.SetTargetFaceFoward(player.Forward());
  VormDebug::Log("StateBehaviouJumpWithBall:  {}", VectorText(player.Forward()));
  player.SetStopTargetPos(Local(row.playerx, 0, row.playerz));
  player.SetChangeDirection(0);
}

void Anim_JumpWithBall::Update(const StateInfo& state) {
  Anim_WithBallBase::Update(state);
  if (!isBallOut && Now() > f_ballOutTime) {
    isBallOut = true;
    Player().DribbleWithHeight(static_cast<float>(ballFlyFrames));
  }
  // Asked on each update from the lift on, until the first yes; after that the answer stands.
  if (isBallOut && !isBeHitOrFallDown) isBeHitOrFallDown = Player().CheckHitAfterPassOrShoot();

  // The path that his AI had planned lies behind him now.
  if (!isCleanAIMoveInfo && state.normalized_time > kJumpHasLanded) {
    // Set so that a path planned during the last fifth of the clip is not wiped as well.
    isCleanAIMoveInfo = true;
    AI().SetCurrentMoveTargetSpot(nullptr);
    AI().list_movePosPoints.clear();
  }
}

void Anim_JumpWithBall::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoyDribbleMove(joystick);
  FeedKickButtons(joystick);
  OnJoystickPropLaunch(joystick);
}

void Anim_JumpWithBall::Exit(const StateInfo&) { Player().SetIsMoveByAnim(false); }

}  // namespace soccer
