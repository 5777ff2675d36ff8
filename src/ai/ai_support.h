#pragma once

#include "actionstates/anim_param_key.h"
#include "actors/actor_ability.h"
#include "actors/actor_controller_ex.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ballistics.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/tools/action_rules.h"
#include "match/tools/distances.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"

// The words in which the AI's source files are written. Not for use outside this folder.
namespace soccer::ai {

namespace Param = ZOR_AnimParamKey;
using Bus = PlayerBehaviourManager;
using Control = ENUM_PLAYER_CONTROL_STATE;
using Key = AIStateKey;
using CommonTool::ToVector3, CommonTool::ToVector3EX, CommonTool::ToVector3EXWithoutY;

// How old a measured distance may be, in seconds.
inline constexpr float kFresh = 0.1f;

inline MatchManager& Match() { return MatchManager::Instance(); }
inline MatchBall& Ball() { return *Match().ballBase; }
inline SoccerField& Field() { return SoccerField::Instance(); }
inline float Now() { return Match().Now(); }

inline Vec3 PositionOf(const Ref<AIPlayerBase>& player) { return player->m_transform->Position(); }
inline Vec3 BallPosition() { return Ball().GetObject().Position(); }
inline bool IsBallOut() { return Field().CheckOutSide(BallPosition()); }
// Only the master blows for a ball that is out. Another device waits for his whistle, since its own
// copy of a dribbled ball may lie a little to one side of his, and the line between the two.
inline bool IsBallOutByOurWhistle() { return MatchManager::IsMasterClientMe() && IsBallOut(); }
inline bool IsUserSide(bool isRedTeam) { return isRedTeam == Match().IsMeRedTeam; }
inline bool CoinToss() { return GameRandom().Range(0, 2) == 0; }

// The unit vector along the pitch towards the goal that the team attacks.
inline Vec3 AttackDirection(const AITeamBase& team) {
  return team.isOffenceLeftToRight ? kRight : -kRight;
}

// `x`, moved towards the halfway line.
inline float TowardsCentre(float x, float metres) { return x > 0 ? x - metres : x + metres; }

inline float DistanceToBall(const Ref<AIPlayerBase>& player) {
  return GameCommonTool::GetDistanceToBallWithoutY(player->playerAnimBase, kFresh);
}
inline float DistanceBetween(const Ref<AIPlayerBase>& a, const Ref<AIPlayerBase>& b) {
  return GameCommonTool::GetDistanceWithoutY(a->playerAnimBase, b->playerAnimBase, kFresh);
}
inline float DistanceToTheirGoal(const Ref<AIPlayerBase>& player, float freshTime = kFresh) {
  return GameCommonTool::GetDistanceToGoalWithoutY(player->playerAnimBase, true, freshTime);
}
inline float DistanceToOwnGoal(const Ref<AIPlayerBase>& player, float freshTime = kFresh) {
  return GameCommonTool::GetDistanceToGoalWithoutY(player->playerAnimBase, false, freshTime);
}
inline float BallDistanceTo(const Ref<Object>& goal) {
  return GameCommonTool::GetDistanceBallToGoalWithoutY(Match().ballBase, goal, kFresh);
}
// Metres along the pitch to the goal line that he attacks.
inline float DepthToTheirGoal(const ZOR_ActorControllerEX& actor) {
  return std::abs(actor.ts_offenseGoal->Position().x - actor.Position().x);
}

inline bool CanPlayBall(const Ref<AIPlayerBase>& player) {
  return GameCommonTool::CheckCurrentActionCanOneTouchBall(player->playerAnimBase);
}
// Standing or running, without the ball.
inline bool IsFree(const ZOR_ActorControllerEX& actor) {
  return IsOneOf(actor.currentActionName, ENUM_ANIM::withoutBall_idle, ENUM_ANIM::withoutBall_run);
}
inline bool IsKnockedDown(const ZOR_ActorControllerEX& actor) {
  return IsOneOf(actor.currentActionName, ENUM_ANIM::beHitByTackle, ENUM_ANIM::BeHiting);
}
inline bool IsKeeperDown(const AITeamBase& team) {
  return team.playerGK && team.playerGK->playerAnimBase->currentActionName == ENUM_ANIM::BeHiting;
}

inline bool WasLastTouchedBy(bool isRedTeam) {
  const auto& toucher = Ball().lastPlayerActor;
  return toucher && toucher->isRedTeam == isRedTeam;
}
// Whom the ball's pass record names; may be empty.
inline Ref<ZOR_ActorControllerEX> PassReceiver() {
  const auto& pass = Ball().passData;
  if (!pass || pass->l_catchplayerid() == 0) return {};
  return Match().FindPlayer(pass->l_catchplayerid());
}
// Whether the planned flight strikes the goal frame before a match time.
inline bool HitsFrameBefore(float time) {
  const auto& hit = Ball().ballMoveLine->hitPostInfo;
  return hit && hit->HitsFrame() && hit->f_hitPostElapseTime < time;
}
// What the planned flight does at the goal line that he defends.
inline EnumThroughLineInfo CrossingOfOwnGoalLine(const ZOR_ActorControllerEX& actor) {
  const auto& hit = Ball().ballMoveLine->hitPostInfo;
  const bool atHisEnd =
      hit && Sign(hit->vec3PosThroughGoalLine.x) == Sign(actor.ts_defenceGoal->Position().x);
  return atHisEnd ? hit->enumThroughLine : EnumThroughLineInfo::DontThrough;
}

inline bool HasProps(const AITeamBase& team) {
  return Match().isCurrentLottoryMode && team.m_attackPropManager;
}
inline bool CanLaunch(const AITeamBase& team, protobuf::ENUM_ATTACK_PROP_TYPE type) {
  return HasProps(team) && team.m_attackPropManager->CheckIsCanLaunchProp(type);
}
// True, and struck from the team's plan, when a launch of the type is both possible and due.
inline bool TakePlannedLaunch(const AITeamBase& team, protobuf::ENUM_ATTACK_PROP_TYPE type) {
  if (!CanLaunch(team, type) || !team.m_attackPropManager->CheckAITimeCanLaunch(type)) return false;
  team.m_attackPropManager->RemoveAITimeLaunch(type);
  return true;
}

template <class State, class... Args>
void Register(AIEntity& host, Key key, Args... args) {
  host.AddStateMachine(key, std::make_unique<State>(args...));
}

}  // namespace soccer::ai
