#include "match/hazards/contact.h"

#include "actors/actor_controller_ex.h"
#include "ball/match_ball.h"
#include "match/match_manager.h"

namespace soccer {

Ref<ZOR_ActorControllerEX> PlayerInPlay(const Ref<engine::Collider>& collider) {
  if (collider->GetObject().Tag() != "Player") return nullptr;
  if (MatchManager::Instance().matchState != ENUM_MATCH_STATE::matching) return nullptr;
  return collider->GetObject().GetComponentInParent<ZOR_ActorControllerEX>();
}

bool OwnsBall(const ZOR_ActorControllerEX& player) {
  const MatchBall& ball = *player.ballBase;
  return ball.playerActor == &player ||
         (ball.isPreGetByPlayer && ball.uPreGetBallPlayerID == player.playerID);
}

}  // namespace soccer
