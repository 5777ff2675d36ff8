/*
 * Lists the parameters that drive the players' animator, grouped by kind, from the keys of
 * ZOR_AnimParamKey. MatchAnimatorGraph puts the list into the graph, where the conditions of
 * routes refer to the parameters by name. Triggers ask for a change of state, booleans and
 * integers are compared in conditions, and the floats include the playback rates.
 */
#include "actionstates/controller/player_parameters.h"

#include <initializer_list>

#include "actionstates/anim_param_key.h"

namespace soccer {

std::vector<engine::AnimatorParameter> PlayerParameters() {
  using namespace ZOR_AnimParamKey;
  using enum engine::ParameterType;

  std::vector<engine::AnimatorParameter> parameters;
  // Copies `like` for each key and replaces just the name, so a group shares its kind, its initial
  // value and whether it overrules.
  const auto add = [&](const engine::AnimatorParameter& like,
                       std::initializer_list<engine::AnimatorKey> keys) {
    for (const engine::AnimatorKey& key : keys) parameters.emplace_back(like).name = key.name;
  };
  // clang-format off
  // A restart must not be followed by whatever he was about to do.
  add({.type = kTrigger, .overrules = true}, {ForceIdle, ForceGetBall});
  add({.type = kTrigger}, {
      Celebrate, Dejection, Jump, FallDown, FallDownUnground, HitByPlayer, StartDribbleRun,
      ShootReady, PassBall, StopBall, GetPassBall, GetShootBall, JumpWithBall,
      PickUpBallOrWeapon, StealBall, Block, PumpFake, IsDodge, Attack, Tackle, DropBall,
      CatchBallWaitting, GoalKeeperCatchBall, GoalKeeperHitBall, GetCupHold, GetCupCaculate,
      GetCupCongratulation, EndGameDraw, EndGameLose, EndGameWin, StandUp, FreeKickIdle,
      FreeKickWallIdle});
  add({.type = kBool}, {
      Idle, Run, IsSprint, IsCanFinishRun, JumpBallReady, JumpBallJump, JumpBallTouch,
      HitPickControl, PickControl, Post, ShootGiveUp, ShootJump, ShootOut, ShootToPass,
      ShootOverUnground, Unground, HadBall, LeftSide, IsDelayCelebrate, IsChangingDirection,
      IsDelayForPass, PickUpBallGiveUp, HoldBall, Beat, StealPassBallWatting, StealPassBall,
      BeStolen, ShotBeStolen, LayUpOrDunkBeStolen, BlockWaveHands, ReboundJump, ReboundCatch,
      ReboundMiss, ReboundDunk, CatchBallReady, CatchBallGiveUp, IsBackToHoop, IsDefenceMove,
      IsDefencePost, IsBackDribble, IsMoveShot, IsContinuLayUpOrDunk, IsWaittingCatchBall,
      RunTurnAround, DefendWaveHand});
  // Conditions compare these with action ids, and some also pick the clip through State::By:
  // SubActionType 5000 leads a pass to KeeperThrow and then selects its clip.
  add({.type = kInteger}, {
      ActionType, MoveOrIdleActionType, StopActionType, SubActionType, RandomAction,
      ChangeDirectionID, HitActionType, UngroundActionType, ShootType, GoalKeeperSaveAction});
  // The rates below are a group of their own because they start at 1 and these at the default.
  add({.type = kFloat}, {
      TurnAngle, Direction, DistanceToHoop, AngleToHoop, X, Y, Z, W});
  // Playback rates.
  add({.type = kFloat, .initial = 1}, {
      RunSpeed, AnimRate, TurnSpeed, ShotAnimSpeed, DribbleAnimSpeed});
  // clang-format on
  return parameters;
}

}  // namespace soccer
