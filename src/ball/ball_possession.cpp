// Who has the ball, and what it tells the referee when it leaves the pitch.

#include <cmath>

#include "actors/actor_controller_ex.h"
#include "actors/actor_dummy_points.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_base.h"
#include "ball/ball_log.h"
#include "foundation/vorm_debug.h"
#include "match/match_manager.h"
#include "match/pitch/ground.h"
#include "match/tools/scene_tools.h"

namespace soccer {
namespace {

constexpr float kRousingAttack = 7;  // metres into the other half
constexpr float kCrowdRise = 2;      // seconds
constexpr float kCrowdFall = 5;

}  // namespace

void BallBase::SetPreGetByPlayer(std::uint64_t playerID, bool isPreGet) {
  f_lastPreGetTime = MatchManager::Instance().Now();
  if (isPreGetByPlayer && (!isPreGet || playerID != uPreGetBallPlayerID)) {
    f_lastReleaseTime = f_lastPreGetTime;
  }
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    const Player reserver = playerID ? MatchManager::Instance().FindPlayer(playerID) : nullptr;
    VormDebug::Log("球被球员预定控制{}  isPreGet: {}{}  {}", playerID, isPreGet,
                   reserver ? EnumName(reserver->currentActionName) : "", f_lastPreGetTime);
  }
  uPreGetBallPlayerID = playerID;
  isPreGetByPlayer = isPreGet && playerID != 0;
}

void BallBase::SetPlayer(Player player) {
  playerActor = player;
  if (!player) return;
  CheckPlayerOffenceAudio(player);
  lastPlayerActor = player;
}

void BallBase::CheckPlayerOffenceAudio(Player player) {
  Ground& stadium = Ground::Instance();
  if (!player->isRedTeam && DecorRandom().Range(0, 2) == 0) return stadium.PlayChant();
  const float x = player->Position().x;
  if (x * player->ts_offenseGoal->Position().x > 0 && std::abs(x) > kRousingAttack) {
    stadium.PlayAudioUpOffence(kCrowdRise);
  } else {
    stadium.PlayAudioDownOffence(kCrowdFall);
  }
}

void BallBase::GetByPlayer(Player player, bool isAttachToHand) {
  preGoalPlayer = player;
  player->SetHadBall(true);
  SetPlayer(player);
  ballMoveLine->SetHitPostInfo(nullptr);
  if (isAttachToHand) {
    UnableRigidBodyEffect();
    AttachToPlayer(player);
  }
  onEventBallGetByPlayer(player);
}

void BallBase::ForceGetByPlayer(Player player) {
  SetBallState(protobuf::KeepByPlayer, player);
  ballMoveLine->SetHitPostInfo(nullptr);
  UnableRigidBodyEffect();
  player->SetHadBall(true);
  SetPlayer(player);
  AttachToPlayer(player);
}

Sequence BallBase::GetByPlayerDelay(Player player, float delayTime, bool addToPropPoint) {
  VormDebug::Log("GetByPlayerDelay{}", delayTime);
  GetByPlayer(player, false);
  co_await Seconds(delayTime);
  if (!player) co_return;
  if (!IsHeldBy(player)) {
    VormDebug::Log("{}中途被抢走", player->playerID);
    player->SetHadBall(false);
    co_return;
  }
  if (addToPropPoint) AttachToPlayer(player);
  player->isMissBall = false;
  SetBallState(protobuf::KeepByPlayer, player);
}

// The ball keeps its size in the world, whatever the player's.
void BallBase::AttachToPlayer(Player player) {
  m_transform->SetParent(player->actorDummyPoints->ts_propPoint1, Keep::kWorld);
  m_transform->SetLocalPosition(kZero);
  m_transform->SetLocalRotation(kNoRotation);
}

void BallBase::MissBall(Player player, Vec3 target, float moveTime) {
  player->SetHadBall(false);
  MoveToTargetIdle(target, moveTime, player);
  SendChasing(player->aiPlayer->ourTeam);
  SendChasing(player->aiPlayer->opponentTeam);
}

void BallBase::AddEventBallGetByPlayer(Action<Player> handler) {
  VormDebug::Log("AddEventBallGetByPlayer");
  onEventBallGetByPlayer.Add(this, std::move(handler));
}

void BallBase::CheckOutSideEvent() {
  const MatchManager& match = MatchManager::Instance();
  if (!match.isActiveEventBallOutOrGoal || match.matchState == ENUM_MATCH_STATE::kickOff ||
      match.matchState == ENUM_MATCH_STATE::waitting_kickOff) {
    return;
  }
  const Vec3 position = m_transform->Position();
  // A ball that was wholly over between the posts stays a goal when something in the net (a
  // keeper felled behind his line) sends it straight back: nobody would go for it out there.
  const bool isBackFromGoal = isOverGoalLine_ && ActualVelocity().x * position.x < 0;
  if (std::abs(position.x) > Rules().outX || isBackFromGoal) {
    isOverGoalLine_ = false;
    const EnumThroughLineInfo result = JudgeGoalLine(position);
    if (result == EnumThroughLineInfo::Goal) {
      Call(OnEventCheckGoalIn);
    } else if (result != EnumThroughLineInfo::DontThrough) {
      Call(OnEventCheckGoalKickOrCornerKick);
    }
  } else if (std::abs(position.z) > Rules().outZ) {
    Call(OnEventCheckThrowIn);
  }
}

// A flight is judged by its plan, which is the same on every device; a ball that is carried, passed
// or dribbled over the line, by where it is.
EnumThroughLineInfo BallBase::JudgeGoalLine(Vec3 position) {
  if (const Shared<BallHitPostInfo>& planned = ballMoveLine->hitPostInfo) {
    if (VormDebug::IsShown(DebugFilterType::TEST)) {
      VormDebug::Log("{}", ForLog(*planned));
      GameCommonTool::ShowTestPoint(planned->vec3PosThroughGoalLine, {1, 0, 0}, 4, "经过球门线点",
                                    0.2f);
      GameCommonTool::ShowTestPoint(position, {0, 0, 1}, 4, "", 0.2f);
    }
  } else {
    ballMoveLine->SetHitPostInfo(MakeShared<BallHitPostInfo>());
  }
  BallHitPostInfo& result = *ballMoveLine->hitPostInfo;

  const bool isFlying = BallState == protobuf::shootAir || BallState == protobuf::idleEX ||
                        BallState == protobuf::shootMagicAir;
  if (isFlying || BallState == protobuf::idle) {
    if (result.CrossesLine()) return result.enumThroughLine;
    // The plan did not see this coming. Nobody fetches a ball that is out, so it must be judged
    // here, unless it is on its way back or has yet to strike the frame.
    const bool isComingBack = ActualVelocity().x * position.x < 0;
    if (isComingBack || (isFlying && result.HitsFrame())) return EnumThroughLineInfo::DontThrough;
  }
  result.SetThroughType(ballMoveLine->GetThroughInfo(position));
  result.vec3PosThroughGoalLine = position;
  return result.enumThroughLine;
}

}  // namespace soccer
