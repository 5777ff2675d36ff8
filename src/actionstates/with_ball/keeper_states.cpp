/*
 * Takes the keeper through a save, the gathering of a ball and the time he holds it. For a save or
 * a gather, Enter fits the play rate to the time left before contact and starts a slide that makes
 * up for the gap to the ball. OnMove takes the steps of that slide, and Update acts once match
 * time reaches the contact. Close to the goal line both give up movement along x and keep only z.
 * The holding states send the keeper's own move orders and use the yaw of his goal as the way up
 * the pitch.
 */
#include "actionstates/with_ball/keeper_states.h"

#include <cmath>

#include "actionstates/state_support.h"
#include "foundation/record_json.h"
#include "match/commentary_manager.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/soccer_field.h"
#include "match/tools/distances.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kBallNearLine = 0.5f;  // metres
constexpr float kSlowestGather = 0.75f;
constexpr float kQuickestGather = 2;

// Goal lines lie at a fixed x, so a step that keeps only z cannot take him any nearer to the line.
void SlideAlongGoalLine(ZOR_ActorControllerEX& keeper) {
  keeper.AddPosition({0, 0, keeper.animator->DeltaPosition().z});
}

}  // namespace

void Anim_KeeperCatchBall::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  // Left over from an earlier save, these would skip the contact or hold him on the line from the
  // start.
  isFreesX = isEndTouchBallTime = false;
  slide = {};
  AI().TranslateState(AIStateKey::P_守门员扑球中);
  Anim().SetFloat(Key::AnimRate, 1);

  const int id = Anim().GetInteger(Key::GoalKeeperSaveAction);
  VormDebug::Log("进入扑球动作: actionID: {}  time:{}", id, Now());
  if (id != state.variant) VormDebug::LogError("错误:没有这个扑球ID{}", id);
  const SaveBallInfo& row = ShopDatas::DicSaveBall().at(state.variant);
  f_animScaleStartTime = Now() + FramesToSeconds(row.standUpFrame);
  // A row with 0 has no moment for getting up, so the step counts as done and Update leaves the
  // rate alone.
  isStartAnimScale = row.standUpFrame == 0;

  ZOR_ActorControllerEX& keeper = Player();
  // The facing is taken once, from the current order, whereas his position is read anew at each
  // call.
  const auto fromKeeper = [&, facing = ToVector3(CurrentOrder(keeper).lastforward())](Vec3 offset) {
    return GameCommonTool::GetWorldPointByLocalDeltaPosition(keeper.Position(), facing, offset);
  };
  keeper.SetStopTargetPos(fromKeeper({row.playerx, 0, row.playerz}));

  const Shared<protobuf::KEEPER_SAVE_BALL_PARAM> save = keeper.currentGoalKeeperSaveInfo;
  // A miss needs no slide and no special rate. The ball is no longer promised to him, and the clip
  // plays at the rate of 1 set above.
  if (!save || save->saveballstate() == protobuf::MissBall) {
    return Ball().SetPreGetByPlayer(0, false);
  }
  const float timeLeft = TimeToContact(save->f_touchballtime());
  // The gap lies between the ball's target and the point that the clip would reach by itself. Only
  // its flat part is used, and it is spread over the time left.
  slide.Begin(Flat(keeper.vec3_GetBallTarget - fromKeeper({row.x, 0, row.z})), timeLeft);
  const float clipTime = FramesToSeconds(row.touchFrame);
  // Brings the touch frame onto the moment of contact: 0.6 seconds of clip with 0.8 left play at
  // 0.75, and with 0.4 left at 1.5.
  Anim().SetFloat(Key::AnimRate, clipTime / timeLeft);
  if (IsDeveloperLine()) {
    VormDebug::Log("扑球时间: clip {:.3f}s  real {:.3f}s  AnimRate {:.3f}  slide {}", clipTime,
                   timeLeft, clipTime / timeLeft, VectorText(slide.vec3_deltaGetBallPosition));
  }
}

void Anim_KeeperCatchBall::Update(const StateInfo& state) {
  Anim_WithBallBase::Update(state);
  ZOR_ActorControllerEX& keeper = Player();
  const Shared<protobuf::KEEPER_SAVE_BALL_PARAM> save = keeper.currentGoalKeeperSaveInfo;
  // The info is cleared at the end of this block, after a miss too, so each save is settled once.
  if (!isEndTouchBallTime && save && Now() > save->f_touchballtime()) {
    VormDebug::LogError("扑球{}", VormDebug::RecordJson(*save));
    if (save->saveballstate() != protobuf::MissBall) MeetBall(*save);
    keeper.SetGoalKeeperSaveInfo(nullptr);
  }
  // Stands after the contact test: if both moments fall into one update, the rate for getting up
  // replaces the 1 that MeetBall has just set.
  if (!isStartAnimScale && Now() >= f_animScaleStartTime) {
    isStartAnimScale = true;
    Anim().SetFloat(Key::AnimRate, keeper.actorAbility->f_speedRateForGKStandUp);
  }
}

void Anim_KeeperCatchBall::MeetBall(const protobuf::KEEPER_SAVE_BALL_PARAM& save) {
  isEndTouchBallTime = true;
  Anim().SetFloat(Key::AnimRate, 1);
  if (save.saveballstate() == protobuf::SaveBall) {
    Player().GKCatchBall(catchBallSoundID);
    return CommentaryManager::PlayOneShot(EnumCommentaryKey::守门员扑到球, true);
  }
  // Other outcomes still send the ball off below, only without a word from the commentator.
  if (IsOneOf(save.saveballstate(), protobuf::HitBallOut, protobuf::HitBallOutHitGK)) {
    CommentaryManager::PlayOneShot(EnumCommentaryKey::守门员扑出球, true);
  }
  Ball().AddHitShootPlayer(actorController);
  Player().HitShootBall(ToVector3(save.v3_poshitball()), ToVector3(save.v3_speedafterhitball()),
                        true);
  if (MatchManager::IsFreeKickMatch()) AI().TranslateState(AIStateKey::P_守门员扑出任意球庆祝);
}

void Anim_KeeperCatchBall::OnMove(const StateInfo&) {
  RotateAnimator();
  // Once set, the freeze holds until the next Enter, since the test below is no longer reached.
  if (isFreesX) return SlideAlongGoalLine(Player());
  MoveAnimatorWithoutY(slide.Step());

  const float goalX = Player().ts_defenceGoal->Position().x;
  // The goals lie on opposite sides of x = 0, so a step with the same sign as goalX leads towards
  // his own line. With the goal at -50, the ball at -49.7 and a step of -0.02, the distance is 0.3
  // and the product 1: he freezes from the next call on.
  isFreesX = std::abs(Ball().GetObject().Position().x - goalX) < kBallNearLine &&
             Anim().DeltaPosition().x * goalX > 0;
}

void Anim_KeeperCatchBall::Exit(const StateInfo&) {
  // Otherwise the next state would play at the rate of the save or of getting up.
  Anim().SetFloat(Key::AnimRate, 1);
  Anim().SetBool(Key::IsDelayCelebrate, false);
  Player().SetIsMoveByAnim(false);
  // Only an AI still busy with the save is sent back to his position; the free-kick celebration
  // chosen in MeetBall is not cut short.
  if (Match().matchState == ENUM_MATCH_STATE::matching &&
      AI().currentStateKey == AIStateKey::P_守门员扑球中) {
    AI().TranslateState(AIStateKey::P_守门员移动到有利位置);
  }
}

void Anim_KeeperPounceCatch::Enter(const StateInfo& state) {
  ReceivingState::Enter(state);
  isCatchBall = isFreezeXZ = false;
  ZOR_ActorControllerEX& keeper = Player();
  keeper.SetMoveOrIdleActionType(kMoveTypeKeeper);
  Team().SetTeamState(ENUM_TEAM_STATE::本方守门员手抛球);
  AI().opponentTeam->SetTeamState(ENUM_TEAM_STATE::对方守门员手抛球);

  const StopBallInfo& row = ShopDatas::DicStopBall().at(state.variant);
  const float clipTime = FramesToSeconds(row.passFrame);
  slide.Begin(SquareUpToBall(row) - kUp * BallRadius(), clipTime);
  keeper.SetStopBallType(0);
  keeper.SetTargetFaceFoward(keeper.vec3_dribbleDirection);

  const float timeLeft = keeper.currentStopOrStealBallInfo->f_touchballtime() - Now();
  // With 0.6 seconds of clip and 0.2 left the rate would be 3 and is held at 2; with 1.2 left, 0.5
  // is raised to 0.75. At these limits touch frame and contact drift apart, but the catch goes by
  // the match clock in Update.
  Anim().SetFloat(Key::AnimRate, Clamp(clipTime / timeLeft, kSlowestGather, kQuickestGather));
}

void Anim_KeeperPounceCatch::Update(const StateInfo& state) {
  ReceivingState::Update(state);
  // The info must be there until the catch; after it the flag keeps it from being read again.
  if (isCatchBall || Now() < Player().currentStopOrStealBallInfo->f_touchballtime()) return;
  isCatchBall = true;
  Player().GKCatchBall(0);
  // Looks one metre ahead of him. The absolute value lets the right goal serve for both ends: with
  // that goal at 50, a point at -50.3 freezes him too.
  isFreezeXZ = std::abs(Local(0, 0, 1).x) > SoccerField::Instance().goalGate_Right->Position().x;
  if (isFreezeXZ) VormDebug::Log("继续移动会进乌龙球");
}

void Anim_KeeperPounceCatch::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo& state) {
  OnJoyShootAndPass(joystick, state);
  OnJoyDribbleMove(joystick, true);
  OnJoystickPropLaunch(joystick);
}

void Anim_KeeperPounceCatch::OnMove(const StateInfo&) {
  RotateAnimator();
  if (isFreezeXZ) {
    SlideAlongGoalLine(Player());
  } else {
    MoveAnimatorWithoutY(slide.Step());
  }
  Player().ts_target->SetRotation(Player().GetObject().Rotation());
}

void HoldBallState::Enter(const StateInfo& state) {
  Anim_WithBallBase::Enter(state);
  // Kept as well as written to the animator, because the idle state turns him towards it on every
  // OnMove.
  f_targetForwardEuler = YawOf(Player().ts_defenceGoal->Forward());
  Player().SetChangeDirection(0);
  Anim().SetFloat(Key::Direction, f_targetForwardEuler);
}

void HoldBallState::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  OnJoyGoalKeeperHoldBallPass(joystick);
  // The true picks the keeper's orders, with their own speed and stride, instead of the dribbling
  // ones.
  OnJoyDribbleMove(joystick, true);
  OnJoystickPropLaunch(joystick);
}

void Anim_IdleHoldBallGoalKeeper::OnMove(const StateInfo& state) {
  HoldBallState::OnMove(state);
  FaceToOffenceGoal(f_targetForwardEuler);
}

void Anim_MoveHoldBallGoalKeeper::Enter(const StateInfo& state) {
  HoldBallState::Enter(state);
  isDropBall = false;
}

void Anim_MoveHoldBallGoalKeeper::OnJoyStickUpdate(InputJoyStickBase& joystick,
                                                   const StateInfo& state) {
  const ZOR_ActorControllerEX& keeper = Player();
  // Judged by where his current order ends, not by where he stands, so the ball can go down before
  // he is out of the area. The flag allows one command per entry, and without a current order
  // nothing is dropped.
  if (!isDropBall && CanPlayBall() && keeper.currentMoveData &&
      !GameCommonTool::CheckInFobbidenArea(keeper.ts_defenceGoal,
                                           ToVector3(keeper.currentMoveData->targetpos()))) {
    isDropBall = true;
    Bus::SendCommondGKDropBall(actorController);
  }
  HoldBallState::OnJoyStickUpdate(joystick, state);
}

}  // namespace soccer
