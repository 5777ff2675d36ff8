// Stopping shots: saves, blocks and the free-kick wall.

#include "actors/actor_dummy_points.h"
#include "actors/controller/common.h"
#include "actors/hud/hud_player_cursor.h"
#include "actors/player_move_target.h"
#include "foundation/sounds_manager.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/const_value.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"

namespace soccer {

using namespace controller;
using protobuf::KEEPER_SAVE_BALL_PARAM;

namespace {

constexpr int kBowledOverAction = 100;
constexpr float kWallTravel = 2;  // metres to either side of the goal's centre

// What the teams make of a ball that has just been deflected.
ENUM_TEAM_STATE SituationAfterDeflection(const MatchBall& ball) {
  if (MatchManager::IsFreeKickMatch()) return ENUM_TEAM_STATE::DEATH_BALL_STATE;
  const float apex =
      ball.ballMoveLine->ballJumpInfo->listJumpElement.at(0).hightPointInfo.vec3BallPos.y;
  return apex > ConstValue::Instance().f_maxHightGetBall ? ENUM_TEAM_STATE::HIGH_BALL
                                                         : ENUM_TEAM_STATE::CHASE;
}

// Two men of the wall stand on the ball's side of its centre and one on the other. The rest of the
// side is not in it.
std::optional<float> PlaceInWall(size_t index, float ballZ) {
  switch (index) {
    case 2:
      return ballZ > 0 ? 1.5f : -1.5f;
    case 3:
      return ballZ > 0 ? 2.1f : -2.1f;
    case 4:
      return ballZ < 0 ? 1.5f : -1.5f;
    default:
      return std::nullopt;
  }
}

}  // namespace

void Actor::PlayerAnimGetSaveBall(int, Shared<KEEPER_SAVE_BALL_PARAM> save) {
  if (!ballBase->isPreGetByPlayer) ballBase->SetPreGetByPlayer(playerID, true);
  SetGoalKeeperSaveInfo(save);
  VormDebug::Log("  收到扑球消息  currentActionName{}  {}  {}", Match().Now(),
                 EnumName(currentActionName), EnumName(preActionName));
  aiPlayer->TranslateState(AIStateKey::P_守门员检测准备扑球);
}

void Actor::PlayAnimGoalKeeperMissSaveBall(int, Shared<KEEPER_SAVE_BALL_PARAM> save) {
  SetGoalKeeperSaveInfo(save);
  aiPlayer->TranslateState(AIStateKey::P_守门员检测准备扑球);
}

void Actor::SaveFreeKickBall(int action, Shared<KEEPER_SAVE_BALL_PARAM> save) {
  if (save->saveballstate() == protobuf::MissBall)
    return PlayAnimGoalKeeperMissSaveBall(action, save);
  PlayerAnimGetSaveBall(action, save);
}

void Actor::PlayerAnimGetBlockShoot(int, Shared<protobuf::BLOCK_SHOOT_BALL_PARAM> block) {
  ballBase->SetPreGetByPlayer(playerID, true);
  Actor& keeper = *aiPlayer->ourTeam->playerGK->playerAnimBase;
  keeper.SetPreGetBallPointAndTime(kZero, 0, false);
  keeper.SetActionAfterGetBall(EENUM_AFTER_GET_BALL::None);
  currentBlockShootBall = block;
  aiPlayer->TranslateState(AIStateKey::P_一脚触球挡射门);
}

void Actor::GKCatchBall(int catchBallSoundID) {
  if (catchBallSoundID != 0) {
    PlayAudioGKHitBall(1);
  } else {
    PlayAudioGKCatchBall(1);
  }
  Ground::Instance().PlaySurpriseNoGoal();
  SoccerField::Instance().SetIsEnableNet(false);

  // The ball is in his hands on every device. A move order still on its way from the device that
  // drives him may have put him back in the outfield stance, and then the director would give his
  // side open play on this device and the hand throw on the other.
  SetMoveOrIdleActionType(kMoveTypeKeeper);
  ballBase->GetByPlayer(this, false);
  Call(Match().matchEventManager.onEventGKSuccessSave, this);
  ballBase->UnableRigidBodyEffect();
  ballBase->SetDontMove();  // or a half would not end while he holds it
  ballBase->SetBallState(protobuf::KeepByPlayer, this);
  moveTarget->SetIsMove(false);
  CommonTool::AddGameObjectAtParentDontModifyScale(actorDummyPoints->ts_propPoint1,
                                                   ballBase->GetObject());
  if (controlState == Control::AI && isRedTeam == Match().IsMeRedTeam) {
    Match().SwitchControl1PlayerByPlayer(this);
  }
}

void Actor::HitShootBall(Vec3 hitBallPos, Vec3 hitBallVelocity, bool isGK) {
  VormDebug::Log("HitShootBall:({}, {}, {})  hitBallVelocity:  ({}, {}, {})  {}", hitBallPos.x,
                 hitBallPos.y, hitBallPos.z, hitBallVelocity.x, hitBallVelocity.y,
                 hitBallVelocity.z, Match().Now());
  if (isGK) {
    PlayAudioGKHitBall(1);
    Ground::Instance().PlaySurpriseNoGoal();
    if (IsOneOf(currentGoalKeeperSaveInfo->saveballstate(), protobuf::HitBallInHitGK,
                protobuf::HitBallOutHitGK)) {
      animator->SetInteger(Key::HitActionType, kBowledOverAction);
      animator->SetTrigger(Key::Block);
      SetPreActionName(ENUM_ANIM::ReadyHitByAttack);
    }
  } else {
    PlayAudioPassOrShootBall(Clamp(ballBase->f_currentSpeed * 0.05f, 0.3f, 1));
  }

  ballBase->lastPlayerActor = this;
  KnockBallLoose(*ballBase, hitBallPos, hitBallVelocity);
  const ENUM_TEAM_STATE situation = SituationAfterDeflection(*ballBase);
  Match().redAIT_->SetTeamState(situation);
  Match().blueAIT_->SetTeamState(situation);
}

void Actor::PlayAnimGKDropBall(int) {
  SetMoveOrIdleActionType(kMoveTypeNormal);
  animator->SetTrigger(Key::DropBall);
  playerCursor->ClearClockEvent();
  aiPlayer->ourTeam->SetTeamState(ENUM_TEAM_STATE::OFFENCE);
  aiPlayer->opponentTeam->SetTeamState(ENUM_TEAM_STATE::DEFENCE);
}

void Actor::PlayerAnimFinshiedSettingFreeKickWall(int action,
                                                  Shared<protobuf::SetFreeKickWall> wall) {
  SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::口哨1,
                                        ZOR_UIManager::Instance().GetObject());
  TellMatchScreen(isRedTeam == Match().IsMeRedTeam ? WndMessaeID::UIMatch_等待对方任意球射门
                                                   : WndMessaeID::UIMatch_本方任意球射门操作);
  aiPlayer->ourTeam->TranslateState(AIStateKey::T_防守任意球);
  aiPlayer->opponentTeam->TranslateState(AIStateKey::T_进攻任意球);
  PlayAnimMoveFreeKickWall(action, wall->f_valuewallpos());
}

void Actor::PlayAnimMoveFreeKickWall(int, float slider) {
  const float centre = (2 * slider - 1) * kWallTravel;
  const float ballZ = ballBase->GetObject().Position().z;
  const AITeamBase::Players& side = aiPlayer->ourTeam->listMyTeamPlayer;
  for (size_t i = 0; i < side.size(); ++i) {
    Actor& player = *side[i]->playerAnimBase;
    Vec3 target = player.Position();
    if (const std::optional<float> place = PlaceInWall(i, ballZ)) {
      target = {target.x, 0, centre + *place};
    }
    side[i]->SetMoveAIMoveTarget(target);
    player.SetMoveTsTargetPos(target, player.Forward());
  }
}

void Actor::PlaySetBALL_HIT_FREE_KICK_WALL(int, Shared<protobuf::BALL_HIT_FREE_KICK_WALL> hit) {
  ballBase->ballMoveLine->SetHitFreeKickInfo(hit);
}

}  // namespace soccer
