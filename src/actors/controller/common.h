#pragma once

// Shared by the source files of ZOR_ActorControllerEX.

#include "actionstates/anim_param_key.h"
#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "actors/player_behaviour_manager.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/match_ball.h"
#include "engine/animation/animator.h"

namespace soccer::controller {

using Actor = ZOR_ActorControllerEX;
using Bus = PlayerBehaviourManager;
using Control = ENUM_PLAYER_CONTROL_STATE;
namespace Key = ZOR_AnimParamKey;

inline bool IsBeingHit(const Actor& player) {
  return IsOneOf(player.currentActionName, ENUM_ANIM::beHitByTackle, ENUM_ANIM::BeHiting);
}

inline bool IsAboutToBeHit(const Actor& player) {
  return IsOneOf(player.preActionName, ENUM_ANIM::readyHitByTackle, ENUM_ANIM::ReadyHitByAttack);
}

// Sends the ball off on a straight flight of its own, promised to nobody.
inline void KnockBallLoose(MatchBall& ball, Vec3 from, Vec3 velocity) {
  ball.UnableRigidBodyEffect();  // a late parry finds it over the line already
  ball.GetObject().SetPosition(from);
  ball.SetPreGetByPlayer(0, false);
  ball.SetBallState(protobuf::idleEX);
  ball.SetVelocity(velocity);
  ball.curveType = protobuf::curveTypeNone;
  ball.GenerateBallJumpInfo(velocity, from, ball.BallState);
}

}  // namespace soccer::controller
